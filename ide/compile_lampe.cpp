#include "ide/compile_lampe.h"

#include <QPainter>

#include "ide/bilder.h"

namespace tivora {

Compile_Lampe::Compile_Lampe(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Panel3"));
  setFixedSize(40, 20);
  for (int code = 1; code <= 4; ++code) bilder_[static_cast<std::size_t>(code - 1)] = Lampenbild(code);
}

void Compile_Lampe::Compile_Status_setzen(int code) {
  if (code < 1 || code > 4) return;
  status_ = code;
  repaint();
}

void Compile_Lampe::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, bilder_[static_cast<std::size_t>(status_ - 1)]);
  gezeichnet_ = status_;
  emit Gezeichnet(status_);
}

}  // namespace tivora
