// The compile lamp Panel3: four pictures on one spot (Image_COMPILE_grau,
// Image_COMPILE_gelb, Image_COMPILE_gruen, Image_COMPILE_rot), exactly one
// visible. A change is painted at once, also while a compile blocks the
// event loop, so the yellow lamp shows while the assembler runs.
#pragma once

#include <QLabel>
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
  // The picture of code 1..4.
  QLabel& Bild(int code) { return *bilder_[static_cast<std::size_t>(code - 1)]; }

  QSize sizeHint() const override { return {40, 20}; }

 signals:
  // The picture of `code` has just been painted.
  void Gezeichnet(int code);

 private:
  class Lampenbild_Anzeige;
  void Bild_gezeichnet(int code);

  std::array<QLabel*, 4> bilder_{};
  int status_ = 1;
  int gezeichnet_ = 0;
};

}  // namespace tivora
