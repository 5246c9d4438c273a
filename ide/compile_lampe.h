// The compile lamp: four pictures on one spot (Image_COMPILE_grau, _gelb,
// _gruen, _rot), exactly one visible. A change is painted at once, also while
// a compile blocks the event loop, so the yellow lamp shows while the
// assembler runs.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>

namespace tivora {

class Compile_Lampe : public QWidget {
  Q_OBJECT
 public:
  explicit Compile_Lampe(QWidget* parent = nullptr);

  // Codes 1 grey, 2 yellow, 3 green, 4 red; any other code changes nothing.
  void Compile_Status_setzen(int code);
  int Compile_Status() const { return status_; }
  // The code whose picture was painted last.
  int Gezeichneter_Status() const { return gezeichnet_; }

  QSize sizeHint() const override { return {40, 20}; }

 signals:
  // The picture of `code` has just been painted.
  void Gezeichnet(int code);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::array<QPixmap, 4> bilder_;
  int status_ = 1;
  int gezeichnet_ = 0;
};

}  // namespace tivora
