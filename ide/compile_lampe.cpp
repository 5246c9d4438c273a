/*
 * Shows the compile status as four full-size labels stacked on one spot, with only the one for
 * status_ visible. Compile_Status_setzen switches which label is visible and repaints right away.
 * Each label's paintEvent then calls back Bild_gezeichnet, which records the code and emits
 * Gezeichnet.
 */
#include "ide/compile_lampe.h"

#include "ide/bilder.h"

namespace tivora {

// One of the four pictures; tells the lamp each time it has been painted.
class Compile_Lampe::Lampenbild_Anzeige : public QLabel {
 public:
  Lampenbild_Anzeige(Compile_Lampe& lampe, int code) : QLabel(&lampe), lampe_(lampe), code_(code) {}

 protected:
  void paintEvent(QPaintEvent* e) override {
    QLabel::paintEvent(e);
    // The base class has already drawn the picture here, so Gezeichnet reports a picture that has
    // been painted.
    lampe_.Bild_gezeichnet(code_);
  }

 private:
  Compile_Lampe& lampe_;
  int code_;
};

Compile_Lampe::Compile_Lampe(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Panel3"));
  setFixedSize(40, 20);
  static constexpr const char* kNamen[] = {"Image_COMPILE_grau", "Image_COMPILE_gelb", "Image_COMPILE_gruen",
                                           "Image_COMPILE_rot"};
  for (int code = 1; code <= 4; ++code) {
    auto* bild = new Lampenbild_Anzeige(*this, code);
    bild->setObjectName(QString::fromLatin1(kNamen[code - 1]));
    bild->setGeometry(0, 0, 40, 20);
    bild->setPixmap(Lampenbild(code));
    // Only the label for the starting status_ (1, grey) begins visible.
    bild->setVisible(code == status_);
    bilder_[static_cast<std::size_t>(code - 1)] = bild;
  }
}

void Compile_Lampe::Compile_Status_setzen(int code) {
  if (code < 1 || code > 4) return;
  status_ = code;
  for (int c = 1; c <= 4; ++c) Bild(c).setVisible(c == code);
  // repaint() rather than update(): the visible label is painted before this call returns.
  repaint();
}

void Compile_Lampe::Bild_gezeichnet(int code) {
  gezeichnet_ = code;
  emit Gezeichnet(code);
}

}  // namespace tivora
