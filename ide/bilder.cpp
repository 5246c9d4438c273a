/*
 * Draws the IDE's images with QPainter instead of loading files: the 48×48 tool-bar images, the
 * 40×20 status lamps and the 14×14 margin marks. Each public function makes a transparent pixmap,
 * turns on antialiasing and hands the painter to a small drawing routine. The tool-bar routines
 * share helpers for sheets, text lines, labels, gears and bolts, and `kWerkzeugbilder` maps an
 * image number to its routine. Inside one image, later shapes cover earlier ones, so the drawing
 * order decides what shows.
 */
#include "ide/bilder.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace tivora {

namespace {

constexpr int kGroesse = 48;

// Starts transparent so anything not painted lets the tool bar or margin show through.
QPixmap Leer(int b, int h) {
  QPixmap p(b, h);
  p.fill(Qt::transparent);
  return p;
}

// Round caps and joins keep the short strokes and path corners soft at this small size.
void Stift(QPainter& p, const QColor& farbe, qreal breite = 2.0) {
  p.setPen(QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A sheet of paper with a folded corner.
void Blatt(QPainter& p, const QRectF& r) {
  QPainterPath pfad;
  // The fold is 30% of the width, so the 28-pixel sheet in `Neu` gets an 8.4-pixel fold.
  const qreal ecke = r.width() * 0.3;
  pfad.moveTo(r.topLeft());
  pfad.lineTo(r.right() - ecke, r.top());
  pfad.lineTo(r.right(), r.top() + ecke);
  pfad.lineTo(r.bottomRight());
  pfad.lineTo(r.bottomLeft());
  pfad.closeSubpath();
  Stift(p, QColor(70, 80, 95));
  p.setBrush(QColor(250, 250, 245));
  p.drawPath(pfad);
  // Left open: the fill closes it through the diagonal, while the stroke draws only the two inner
  // edges, since the sheet outline already has the diagonal.
  QPainterPath falz;
  falz.moveTo(r.right() - ecke, r.top());
  falz.lineTo(r.right() - ecke, r.top() + ecke);
  falz.lineTo(r.right(), r.top() + ecke);
  p.setBrush(QColor(215, 220, 228));
  p.drawPath(falz);
}

void Zeilen(QPainter& p, const QRectF& r, int anzahl) {
  Stift(p, QColor(120, 135, 160), 2.0);
  for (int i = 0; i < anzahl; ++i) {
    // The first line is 16 px below the top and each next one 6 px lower; with the top at 4 that
    // gives y = 20, 26 and 32, and every second line ends 6 px short.
    const qreal y = r.top() + 16 + i * 6;
    p.drawLine(QPointF(r.left() + 5, y), QPointF(r.right() - 6 - (i % 2) * 6, y));
  }
}

void Text(QPainter& p, const QRectF& r, const QString& text, const QColor& farbe, int punkt) {
  QFont f(QStringLiteral("DejaVu Sans"));
  // The size is in pixels, not points, so labels keep their size in the fixed 48-pixel image
  // whatever the screen's DPI.
  f.setPixelSize(punkt);
  f.setBold(true);
  p.setFont(f);
  p.setPen(farbe);
  p.drawText(r, Qt::AlignCenter, text);
}

void Neu(QPainter& p) {
  Blatt(p, QRectF(9, 4, 28, 38));
  Zeilen(p, QRectF(9, 4, 28, 38), 3);
  Stift(p, QColor(255, 255, 255), 1);
  p.setBrush(QColor(40, 160, 60));
  // The badge runs from 25 to 45 in x and y, so it stays inside the 48-pixel image while covering
  // the sheet's lower right corner.
  p.drawEllipse(QPointF(35, 36), 10, 10);
  Stift(p, Qt::white, 3);
  p.drawLine(QPointF(35, 30), QPointF(35, 42));
  p.drawLine(QPointF(29, 36), QPointF(41, 36));
}

void Oeffnen(QPainter& p) {
  Stift(p, QColor(150, 105, 20));
  p.setBrush(QColor(240, 190, 70));
  QPainterPath hinten;
  hinten.moveTo(4, 10);
  hinten.lineTo(18, 10);
  hinten.lineTo(22, 14);
  hinten.lineTo(40, 14);
  hinten.lineTo(40, 40);
  hinten.lineTo(4, 40);
  hinten.closeSubpath();
  p.drawPath(hinten);
  // The sheet sits between the folder's back and its front flap, so only its top shows above the
  // flap.
  Blatt(p, QRectF(12, 7, 22, 24));
  p.setBrush(QColor(250, 205, 90));
  Stift(p, QColor(150, 105, 20));
  QPainterPath vorne;
  vorne.moveTo(4, 40);
  vorne.lineTo(11, 21);
  vorne.lineTo(46, 21);
  vorne.lineTo(40, 40);
  vorne.closeSubpath();
  p.drawPath(vorne);
}

void Speichern(QPainter& p) {
  Stift(p, QColor(25, 45, 90));
  p.setBrush(QColor(55, 95, 170));
  p.drawRoundedRect(QRectF(6, 6, 36, 36), 4, 4);
  p.setBrush(QColor(235, 238, 242));
  p.drawRect(QRectF(12, 6, 24, 14));
  p.setBrush(QColor(55, 95, 170));
  p.drawRect(QRectF(28, 8, 5, 10));
  p.setBrush(QColor(250, 250, 250));
  p.drawRect(QRectF(12, 26, 24, 16));
  Stift(p, QColor(150, 160, 175), 1.5);
  p.drawLine(QPointF(15, 31), QPointF(33, 31));
  p.drawLine(QPointF(15, 36), QPointF(33, 36));
}

void Device(QPainter& p) {
  // The pins are drawn before the chip body, which covers their inner ends (pins reach 12 or 36,
  // the body spans 11 to 37).
  Stift(p, QColor(150, 155, 160), 2.5);
  for (int i = 0; i < 4; ++i) {
    const qreal x = 15 + i * 6;
    p.drawLine(QPointF(x, 6), QPointF(x, 12));
    p.drawLine(QPointF(x, 36), QPointF(x, 42));
    p.drawLine(QPointF(6, x), QPointF(12, x));
    p.drawLine(QPointF(36, x), QPointF(42, x));
  }
  Stift(p, QColor(20, 20, 25));
  p.setBrush(QColor(45, 45, 52));
  p.drawRoundedRect(QRectF(11, 11, 26, 26), 3, 3);
  p.setBrush(QColor(110, 110, 120));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(16.5, 16.5), 2.2, 2.2);
  Text(p, QRectF(11, 13, 26, 24), QStringLiteral("AVR"), QColor(230, 230, 235), 8);
}

void Zahnrad(QPainter& p, const QPointF& m, qreal r, const QColor& farbe) {
  QPainterPath rad;
  const int zaehne = 8;
  // There are 16 steps of 22.5°, each adding two points 9° either side of its angle. Even steps
  // lie on the tip radius and odd ones on the root, giving 8 teeth. With r = 12 the tips are at
  // 12, the roots at 9.36 and the hole at 3.84.
  for (int i = 0; i < zaehne * 2; ++i) {
    const qreal w1 = (i * 180.0 / zaehne - 9) * 3.14159265 / 180.0;
    const qreal w2 = (i * 180.0 / zaehne + 9) * 3.14159265 / 180.0;
    const qreal rr = (i % 2 == 0) ? r : r * 0.78;
    const QPointF a(m.x() + rr * std::cos(w1), m.y() + rr * std::sin(w1));
    const QPointF b(m.x() + rr * std::cos(w2), m.y() + rr * std::sin(w2));
    if (i == 0) rad.moveTo(a);
    else rad.lineTo(a);
    rad.lineTo(b);
  }
  rad.closeSubpath();
  QPainterPath loch;
  loch.addEllipse(m, r * 0.32, r * 0.32);
  Stift(p, farbe.darker(160), 1.5);
  p.setBrush(farbe);
  // Subtracting the hole, rather than painting it, keeps the centre transparent.
  p.drawPath(rad.subtracted(loch));
}

void Kompilieren(QPainter& p) {
  Blatt(p, QRectF(5, 4, 26, 36));
  Text(p, QRectF(5, 10, 26, 28), QStringLiteral("01"), QColor(40, 70, 140), 12);
  Zahnrad(p, QPointF(34, 34), 12, QColor(90, 150, 220));
}

void Prommer(QPainter& p) {
  Stift(p, QColor(40, 40, 40), 3);
  p.setBrush(Qt::NoBrush);
  QPainterPath kabel;
  // The cable goes first so the board, which reaches down to y = 32, hides where it starts.
  kabel.moveTo(24, 30);
  kabel.cubicTo(24, 44, 40, 36, 44, 46);
  p.drawPath(kabel);
  Stift(p, QColor(25, 60, 35));
  p.setBrush(QColor(45, 120, 70));
  p.drawRoundedRect(QRectF(6, 6, 36, 26), 4, 4);
  p.setBrush(QColor(30, 30, 35));
  p.drawRect(QRectF(12, 12, 14, 14));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 80, 60));
  p.drawEllipse(QPointF(34, 13), 2.6, 2.6);
  p.setBrush(QColor(120, 255, 120));
  p.drawEllipse(QPointF(34, 22), 2.6, 2.6);
}

void Blitz(QPainter& p, const QPointF& o) {
  QPainterPath b;
  // Points are offsets from `o` and span 14×24, so at (28, 20) the bolt fills x 28–42 and y 20–44.
  b.moveTo(o + QPointF(8, 0));
  b.lineTo(o + QPointF(0, 12));
  b.lineTo(o + QPointF(6, 12));
  b.lineTo(o + QPointF(2, 24));
  b.lineTo(o + QPointF(14, 9));
  b.lineTo(o + QPointF(8, 9));
  b.lineTo(o + QPointF(13, 0));
  b.closeSubpath();
  Stift(p, QColor(150, 60, 0), 1.5);
  p.setBrush(QColor(255, 190, 30));
  p.drawPath(b);
}

void Kompilieren_und_Programmieren(QPainter& p) {
  Blatt(p, QRectF(4, 4, 26, 36));
  Text(p, QRectF(4, 10, 26, 28), QStringLiteral("01"), QColor(40, 70, 140), 12);
  Blitz(p, QPointF(28, 20));
}

void Debugger(QPainter& p) {
  Stift(p, QColor(40, 40, 40), 2);
  for (int i = 0; i < 3; ++i) {
    const qreal y = 20 + i * 8;
    // The outer ends are at 16, 28 and 40 while the inner ends are at 20, 28 and 36, so the legs
    // fan out. The body drawn next covers their inner ends.
    p.drawLine(QPointF(14, y), QPointF(5, y - 4 + i * 4));
    p.drawLine(QPointF(34, y), QPointF(43, y - 4 + i * 4));
  }
  p.drawLine(QPointF(20, 11), QPointF(15, 4));
  p.drawLine(QPointF(28, 11), QPointF(33, 4));
  Stift(p, QColor(90, 20, 20), 1.5);
  p.setBrush(QColor(200, 50, 40));
  p.drawEllipse(QRectF(13, 14, 22, 30));
  p.setBrush(QColor(50, 35, 35));
  p.drawEllipse(QRectF(17, 8, 14, 11));
  Stift(p, QColor(90, 20, 20), 1.5);
  p.drawLine(QPointF(24, 16), QPointF(24, 44));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 20, 20));
  p.drawEllipse(QPointF(19, 26), 2.5, 2.5);
  p.drawEllipse(QPointF(29, 34), 2.5, 2.5);
}

void Einstellungen(QPainter& p) {
  for (int i = 0; i < 3; ++i) {
    const qreal y = 11 + i * 13;
    Stift(p, QColor(110, 115, 125), 3);
    p.drawLine(QPointF(6, y), QPointF(42, y));
    // Knobs at 16, 32 and 22 set the three sliders to different positions.
    const qreal x = (i == 0) ? 16 : (i == 1 ? 32 : 22);
    Stift(p, QColor(40, 60, 100), 1.5);
    p.setBrush(QColor(95, 140, 210));
    p.drawRoundedRect(QRectF(x - 4, y - 6, 8, 12), 2, 2);
  }
}

void Hilfe(QPainter& p) {
  // The gradient's centre is above and left of the circle's centre at (24, 24), giving a lit
  // top-left.
  QRadialGradient g(QPointF(20, 18), 26);
  g.setColorAt(0, QColor(110, 170, 240));
  g.setColorAt(1, QColor(30, 80, 170));
  Stift(p, QColor(20, 50, 120), 1.5);
  p.setBrush(g);
  p.drawEllipse(QRectF(5, 5, 38, 38));
  Text(p, QRectF(5, 5, 38, 38), QStringLiteral("?"), Qt::white, 28);
}

void Beenden(QPainter& p) {
  Stift(p, QColor(120, 20, 20), 1.5);
  p.setBrush(QColor(210, 50, 45));
  p.drawEllipse(QRectF(5, 5, 38, 38));
  Stift(p, Qt::white, 4);
  p.setBrush(Qt::NoBrush);
  // Qt measures angles in sixteenths of a degree with 90° at the top. Starting at 120° and
  // sweeping 300° leaves a 60° gap centred on the top, which the vertical line passes through.
  p.drawArc(QRectF(14, 14, 20, 20), 120 * 16, 300 * 16);
  p.drawLine(QPointF(24, 10), QPointF(24, 23));
}

// The painters of the tool-bar images, by image number.
constexpr std::array<void (*)(QPainter&), WERKZEUGBILDER> kWerkzeugbilder = {
    Neu,      Oeffnen,       Speichern, Device,  Kompilieren, Prommer, Kompilieren_und_Programmieren,
    Debugger, Einstellungen, Hilfe,     Beenden,
};

}  // namespace

QPixmap Werkzeugbild(int nr) {
  QPixmap bild = Leer(kGroesse, kGroesse);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  // A number outside the range returns the blank transparent image instead of failing.
  if (nr >= 0 && nr < WERKZEUGBILDER) kWerkzeugbilder[static_cast<std::size_t>(nr)](p);
  return bild;
}

QPixmap Lampenbild(int code) {
  QColor farbe;
  // Codes 2, 3 and 4 give yellow, green and red; any other code, including 0 or negative ones,
  // gives the grey of an unlit lamp.
  switch (code) {
    case 2: farbe = QColor(250, 210, 30); break;
    case 3: farbe = QColor(40, 190, 60); break;
    case 4: farbe = QColor(220, 40, 35); break;
    default: farbe = QColor(165, 165, 165); break;
  }
  QPixmap bild = Leer(40, 20);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  // The vertical gradient goes from lighter at the top to darker at the bottom, and the
  // half-transparent strip drawn after it adds a highlight.
  QLinearGradient g(0, 0, 0, 20);
  g.setColorAt(0, farbe.lighter(150));
  g.setColorAt(0.5, farbe);
  g.setColorAt(1, farbe.darker(140));
  Stift(p, farbe.darker(200), 1.2);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(1, 1, 38, 18), 8, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 110));
  p.drawRoundedRect(QRectF(6, 3, 28, 5), 2.5, 2.5);
  return bild;
}

QPixmap Randmarke(int bild) {
  QPixmap b = Leer(14, 14);
  QPainter p(&b);
  p.setRenderHint(QPainter::Antialiasing);
  // Only 1 gives the filled red dot; every other value gives the smaller open blue ring.
  if (bild == 1) {
    Stift(p, QColor(130, 15, 15), 1.2);
    p.setBrush(QColor(215, 35, 30));
    p.drawEllipse(QRectF(1.5, 1.5, 11, 11));
  } else {
    Stift(p, QColor(60, 110, 190), 1.5);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3, 3, 8, 8));
  }
  return b;
}

}  // namespace tivora
