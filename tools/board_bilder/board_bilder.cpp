// tv_board_bilder: draws the pictures of the boards of the board table
// (tv_device/picture/board_*.png, 600 x 260 like the dialog's picture area):
// a plain top view of the board with its headers, controller, crystal, USB
// socket and the LED the board programs blink, and beside it the board's
// facts.
//
//   tv_board_bilder <zielordner>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

// Size of every picture. The facts column in Bild_zeichnen starts at x = 410, and each board
// rectangle ends left of it: Uno at 340, Mega at 396, Nano at 380, Pro Mini at 340.
constexpr int kBreite = 600;
constexpr int kHoehe = 260;

// Chooses the drawing function in Bild_zeichnen. Several table rows share one form; Uno, Diecimila
// and NG all draw the same Uno outline.
enum class Form { Uno, Mega, Nano, Pro_Mini };

// One row of kBilder. datei is the file name appended to the target folder, the texts feed the
// facts column and the labels, and usb picks the last facts line.
struct Board_Bild {
  std::string_view datei;
  std::string_view name;
  std::string_view controller;
  std::string_view led;     // port pin of the LED
  std::string_view seriell; // pins of the serial link
  Form form;
  bool usb;
};

// Each entry becomes one PNG in main, in this order. Only the Pro Mini has usb false, so only it
// gets the line about the serial adapter.
constexpr std::array<Board_Bild, 7> kBilder{{
    {"board_uno.png", "Arduino Uno R3", "ATmega328P", "PB5 (D13)", "PD0/PD1", Form::Uno, true},
    {"board_nano.png", "Arduino Nano 3", "ATmega328P", "PB5 (D13)", "PD0/PD1", Form::Nano, true},
    {"board_promini.png", "Arduino Pro Mini 5 V", "ATmega328P", "PB5 (D13)", "PD0/PD1", Form::Pro_Mini, false},
    {"board_diecimila.png", "Arduino Diecimila", "ATmega168", "PB5 (D13)", "PD0/PD1", Form::Uno, true},
    {"board_ng.png", "Arduino NG", "ATmega8", "PB5 (D13)", "PD0/PD1", Form::Uno, true},
    {"board_mega2560.png", "Arduino Mega 2560", "ATmega2560", "PB7 (D13)", "PE0/PE1", Form::Mega, true},
    {"board_mega1280.png", "Arduino Mega", "ATmega1280", "PB7 (D13)", "PE0/PE1", Form::Mega, true},
}};

const QColor kPlatine(0x1f, 0x6f, 0x9f);
const QColor kPlatine_Rand(0x12, 0x46, 0x66);
const QColor kLeiste(0x22, 0x22, 0x22);
const QColor kMetall(0xb8, 0xbc, 0xc2);
const QColor kChip(0x30, 0x30, 0x34);
const QColor kLed(0xff, 0x9a, 0x1f);
const QColor kText(0x20, 0x20, 0x20);

// Passes the length explicitly, so the view need not end in a null character.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QFont Schrift(double punkte, bool fett = false) {
  QFont f("DejaVu Sans");
  f.setPointSizeF(punkte);
  f.setBold(fett);
  return f;
}

// A point of the board given as fractions of its width and height.
struct Platine {
  QRectF r;
  // Maps fractions to pixels; values outside 0..1 place parts beyond the board edge. For the Uno
  // board (40, 18, 300 x 233), p(0.20, 0.05) = (40 + 60, 18 + 11.65) = (100, 29.65).
  QPointF p(double x, double y) const { return {r.left() + x * r.width(), r.top() + y * r.height()}; }
  QRectF rechteck(double x1, double y1, double x2, double y2) const { return {p(x1, y1), p(x2, y2)}; }
};

// A pin header: a black strip with one square hole per pin.
void Leiste(QPainter& m, const QRectF& r, int pins) {
  m.setPen(Qt::NoPen);
  m.setBrush(kLeiste);
  m.drawRect(r);
  // A square strip counts as horizontal; the longer side sets the direction of the pins.
  const bool waagrecht = r.width() >= r.height();
  const double schritt = (waagrecht ? r.width() : r.height()) / pins;
  // The hole edge is 45 % of the smaller of pitch and strip thickness. For the Uno's top 10-pin
  // strip (81 x 13.98 px) the pitch is 8.1 and the hole 3.645.
  const double loch = std::min(schritt, waagrecht ? r.height() : r.width()) * 0.45;
  m.setBrush(QColor(0x8a, 0x8a, 0x8a));
  for (int i = 0; i < pins; ++i) {
    // Centres at (i + 0.5) pitches leave half a pitch free at both ends.
    const QPointF mitte = waagrecht ? QPointF(r.left() + (i + 0.5) * schritt, r.center().y())
                                    : QPointF(r.center().x(), r.top() + (i + 0.5) * schritt);
    m.drawRect(QRectF(mitte.x() - loch / 2, mitte.y() - loch / 2, loch, loch));
  }
}

// The largest font up to `punkte` in which `text` fits into `breite`.
QFont Passende_Schrift(const QString& text, double breite, double punkte, bool fett = false) {
  QFont f = Schrift(punkte, fett);
  // Shrinks until the text fits or the size reaches 5 pt. With the start sizes used here, all
  // multiples of 0.25, it stops at exactly 5, where a long text can still overflow.
  while (punkte > 5 && QFontMetricsF(f).horizontalAdvance(text) > breite) {
    punkte -= 0.25;
    f = Schrift(punkte, fett);
  }
  return f;
}

void Beschriftung(QPainter& m, const QRectF& r, const QString& text, double punkte,
                  const QColor& farbe = Qt::white) {
  m.setPen(farbe);
  // Leaves two pixels of margin on each side before the fit test.
  m.setFont(Passende_Schrift(text, r.width() - 4, punkte));
  m.drawText(r, Qt::AlignCenter, text);
}

// The controller: a DIP package (long, with a notch) or a square flat package.
void Chip(QPainter& m, const QRectF& r, const QString& name, bool dip) {
  m.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
  m.setBrush(kChip);
  if (dip) {
    m.drawRect(r);
    m.setBrush(QColor(0x55, 0x55, 0x5a));
    m.drawEllipse(QPointF(r.left() + 6, r.center().y()), 3.5, 3.5);
  } else {
    // pins on all four sides
    m.setPen(Qt::NoPen);
    m.setBrush(kMetall);
    const double b = 3;
    // The metal plates reach 3 px past the body on one axis and are inset 6 px on the other. The
    // body drawn over them leaves four pin strips with free corners.
    m.drawRect(r.adjusted(-b, b * 2, b, -b * 2));
    m.drawRect(r.adjusted(b * 2, -b, -b * 2, b));
    m.setBrush(kChip);
    m.drawRect(r);
    m.setBrush(QColor(0x55, 0x55, 0x5a));
    m.drawEllipse(QPointF(r.left() + 6, r.top() + 6), 2.5, 2.5);
  }
  // The label starts at 8 pt and shrinks to the chip's width.
  Beschriftung(m, r, name, 8);
}

void Quarz(QPainter& m, const QRectF& r) {
  m.setPen(QPen(QColor(0x80, 0x84, 0x8a), 1));
  m.setBrush(kMetall);
  // A radius of half the height gives fully round ends.
  m.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}

void USB(QPainter& m, const QRectF& r) {
  m.setPen(QPen(QColor(0x70, 0x74, 0x7a), 1));
  m.setBrush(kMetall);
  m.drawRect(r);
  m.setBrush(QColor(0x90, 0x94, 0x9a));
  m.drawRect(r.adjusted(r.width() * 0.2, r.height() * 0.25, -r.width() * 0.2, -r.height() * 0.25));
}

// The LED with a ring around it and its pin written beside it.
void Led(QPainter& m, const QPointF& ort, const QString& text, bool text_unten) {
  m.setPen(QPen(QColor(0xff, 0xe0, 0x40), 2));
  m.setBrush(Qt::NoBrush);
  m.drawEllipse(ort, 11, 11);
  m.setPen(Qt::NoPen);
  m.setBrush(kLed);
  m.drawRect(QRectF(ort.x() - 4, ort.y() - 2.5, 8, 5));
  // The label sits either centred below the 11 px ring or left-aligned to its right, starting 2 px
  // outside the ring.
  const QRectF feld = text_unten ? QRectF(ort.x() - 45, ort.y() + 12, 90, 16)
                                 : QRectF(ort.x() + 13, ort.y() - 8, 90, 16);
  m.setPen(QColor(0xff, 0xe0, 0x40));
  m.setFont(Schrift(8, true));
  m.drawText(feld, (text_unten ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, "LED " + text);
}

void Platine_zeichnen(QPainter& m, const Platine& p) {
  m.setPen(QPen(kPlatine_Rand, 2));
  m.setBrush(kPlatine);
  m.drawRoundedRect(p.r, 6, 6);
}

void Loch(QPainter& m, const QPointF& ort) {
  m.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), 2));
  m.setBrush(Qt::white);
  m.drawEllipse(ort, 5, 5);
}

// Boards in the size of the Uno (68.6 x 53.4 mm).
void Uno_zeichnen(QPainter& m, const Board_Bild& b) {
  // 300 x 233 keeps the board's ratio: 300 / 233 ≈ 1.287 against 68.6 / 53.4 ≈ 1.285.
  const Platine p{QRectF(40, 18, 300, 233)};
  Platine_zeichnen(m, p);
  Loch(m, p.p(0.20, 0.05));
  Loch(m, p.p(0.96, 0.18));
  Loch(m, p.p(0.96, 0.73));
  Loch(m, p.p(0.22, 0.95));
  // Starting at x = -0.06 lets the socket stick out 18 px (0.06 x 300) past the left edge; the
  // power jack below does the same.
  USB(m, p.rechteck(-0.06, 0.12, 0.16, 0.36));
  m.setPen(Qt::NoPen);
  m.setBrush(kLeiste);
  m.drawRect(p.rechteck(-0.04, 0.72, 0.14, 0.90));  // power jack
  Leiste(m, p.rechteck(0.37, 0.025, 0.64, 0.085), 10);
  Leiste(m, p.rechteck(0.66, 0.025, 0.93, 0.085), 8);
  Leiste(m, p.rechteck(0.42, 0.915, 0.66, 0.975), 8);
  Leiste(m, p.rechteck(0.70, 0.915, 0.93, 0.975), 6);
  Beschriftung(m, p.rechteck(0.37, 0.09, 0.93, 0.15), "DIGITAL", 7);
  Beschriftung(m, p.rechteck(0.42, 0.85, 0.66, 0.91), "POWER", 7);
  Beschriftung(m, p.rechteck(0.70, 0.85, 0.93, 0.91), "ANALOG IN", 7);
  Leiste(m, p.rechteck(0.86, 0.42, 0.93, 0.55), 2);  // ICSP
  Chip(m, p.rechteck(0.40, 0.62, 0.92, 0.76), Q(b.controller), true);
  Quarz(m, p.rechteck(0.30, 0.46, 0.44, 0.52));
  Beschriftung(m, p.rechteck(0.26, 0.53, 0.48, 0.59), "16 MHz", 6.5);
  Led(m, p.p(0.43, 0.24), Q(b.led), false);
}

// Boards in the size of the Mega (101.6 x 53.3 mm).
void Mega_zeichnen(QPainter& m, const Board_Bild& b) {
  // 380 / 199 ≈ 1.91 follows 101.6 / 53.3 ≈ 1.91.
  const Platine p{QRectF(16, 38, 380, 199)};
  Platine_zeichnen(m, p);
  Loch(m, p.p(0.10, 0.06));
  Loch(m, p.p(0.83, 0.07));
  Loch(m, p.p(0.10, 0.93));
  Loch(m, p.p(0.83, 0.93));
  USB(m, p.rechteck(-0.04, 0.12, 0.10, 0.36));
  m.setPen(Qt::NoPen);
  m.setBrush(kLeiste);
  m.drawRect(p.rechteck(-0.03, 0.72, 0.09, 0.90));
  Leiste(m, p.rechteck(0.25, 0.025, 0.43, 0.085), 10);
  Leiste(m, p.rechteck(0.45, 0.025, 0.60, 0.085), 8);
  Leiste(m, p.rechteck(0.62, 0.025, 0.77, 0.085), 8);
  Leiste(m, p.rechteck(0.28, 0.915, 0.43, 0.975), 8);
  Leiste(m, p.rechteck(0.46, 0.915, 0.61, 0.975), 8);
  Leiste(m, p.rechteck(0.63, 0.915, 0.78, 0.975), 8);
  // The strip is taller than wide (26.6 x 159.2 px), so Leiste lays its 18 holes out vertically.
  Leiste(m, p.rechteck(0.89, 0.10, 0.96, 0.90), 18);  // double row at the end
  Beschriftung(m, p.rechteck(0.25, 0.09, 0.77, 0.15), "PWM / COMMUNICATION", 7);
  Beschriftung(m, p.rechteck(0.28, 0.85, 0.78, 0.91), "POWER        ANALOG IN", 7);
  Beschriftung(m, QRectF(p.p(0.74, 0.45), p.p(0.885, 0.55)), "DIGITAL", 7);
  Chip(m, p.rechteck(0.44, 0.38, 0.66, 0.74), Q(b.controller), false);
  Quarz(m, p.rechteck(0.30, 0.52, 0.38, 0.58));
  Beschriftung(m, p.rechteck(0.26, 0.59, 0.42, 0.65), "16 MHz", 6.5);
  Led(m, p.p(0.30, 0.25), Q(b.led), false);
}

// The Nano (43 x 18 mm): pins along both long sides.
void Nano_zeichnen(QPainter& m, const Board_Bild& b) {
  // 350 / 146 ≈ 2.40 follows 43 / 18 ≈ 2.39.
  const Platine p{QRectF(30, 70, 350, 146)};
  Platine_zeichnen(m, p);
  USB(m, p.rechteck(-0.05, 0.32, 0.10, 0.68));
  Leiste(m, p.rechteck(0.14, 0.03, 0.97, 0.15), 15);
  Leiste(m, p.rechteck(0.14, 0.85, 0.97, 0.97), 15);
  Beschriftung(m, p.rechteck(0.14, 0.16, 0.97, 0.26), "D12 . . . . . . . . . . . . . . D1", 6.5);
  Beschriftung(m, p.rechteck(0.14, 0.74, 0.97, 0.84), "D13  3V3  REF  A0 . . . . A7  5V  RST  GND  VIN", 6.5);
  Chip(m, p.rechteck(0.46, 0.30, 0.68, 0.70), Q(b.controller), false);
  Quarz(m, p.rechteck(0.32, 0.40, 0.40, 0.50));
  Beschriftung(m, p.rechteck(0.28, 0.51, 0.44, 0.62), "16 MHz", 6.5);
  // The label goes below. Beside the LED at x 324 it would run to x 427, into the facts column at
  // 410.
  Led(m, p.p(0.84, 0.42), Q(b.led), true);
}

// The Pro Mini (33 x 18 mm): no USB; the serial adapter plugs into the
// six pins at its short side.
void Pro_Mini_zeichnen(QPainter& m, const Board_Bild& b) {
  // 270 / 147 ≈ 1.84 follows 33 / 18 ≈ 1.83.
  const Platine p{QRectF(70, 70, 270, 147)};
  Platine_zeichnen(m, p);
  // The six holes run down the left short side; the strip is 18.9 px wide and 88.2 px tall, hence
  // vertical.
  Leiste(m, p.rechteck(0.03, 0.20, 0.10, 0.80), 6);
  Beschriftung(m, p.rechteck(0.10, 0.30, 0.22, 0.70), "FTDI", 6.5);
  Leiste(m, p.rechteck(0.14, 0.03, 0.97, 0.15), 12);
  Leiste(m, p.rechteck(0.14, 0.85, 0.97, 0.97), 12);
  Chip(m, p.rechteck(0.38, 0.28, 0.64, 0.72), Q(b.controller), false);
  Quarz(m, p.rechteck(0.25, 0.42, 0.33, 0.52));
  Beschriftung(m, p.rechteck(0.20, 0.53, 0.37, 0.64), "16 MHz", 6.5);
  Led(m, p.p(0.82, 0.40), Q(b.led), true);
}

QImage Bild_zeichnen(const Board_Bild& b) {
  // RGB32 has no alpha, so the fill gives every picture an opaque background.
  QImage bild(kBreite, kHoehe, QImage::Format_RGB32);
  bild.fill(QColor(0xf4, 0xf4, 0xf0));
  QPainter m(&bild);
  m.setRenderHint(QPainter::Antialiasing);
  m.setRenderHint(QPainter::TextAntialiasing);

  // Every Form value has a case here. A new form needs one too, or only the facts are drawn.
  switch (b.form) {
    case Form::Uno: Uno_zeichnen(m, b); break;
    case Form::Mega: Mega_zeichnen(m, b); break;
    case Form::Nano: Nano_zeichnen(m, b); break;
    case Form::Pro_Mini: Pro_Mini_zeichnen(m, b); break;
  }

  // The facts beside the board.
  const double x = 410;
  m.setPen(kText);
  // The facts column is 180 px wide (600 - 410 - 10). The name starts at 12 pt bold and shrinks to
  // fit it.
  m.setFont(Passende_Schrift(Q(b.name), kBreite - x - 10, 12, true));
  m.drawText(QRectF(x, 30, kBreite - x - 10, 30), Qt::AlignLeft | Qt::AlignVCenter, Q(b.name));
  m.setFont(Schrift(9.5));
  // The clock line is fixed for all boards; the last line depends only on usb.
  const QString zeilen[] = {
      "Controller: " + Q(b.controller),
      "Takt: 16 MHz",
      "LED: " + Q(b.led),
      QString("Seriell: ") + Q(b.seriell),
      b.usb ? QString("USB-Seriell auf dem Board") : QString("serieller Adapter an FTDI"),
  };
  // Lines sit at y 95, 119, 143, 167 and 191, each 20 px high, so the last ends at 211, inside the
  // 260 px height.
  double y = 95;
  for (const QString& z : zeilen) {
    m.drawText(QRectF(x, y, kBreite - x - 10, 20), Qt::AlignLeft | Qt::AlignVCenter, z);
    y += 24;
  }
  // Ends painting on the image before it is returned.
  m.end();
  return bild;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: tv_board_bilder <zielordner>\n");
    return 64;
  }
  // Set before the QGuiApplication exists, so fonts and painting work without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString ordner = QString::fromLocal8Bit(argv[1]);
  int fehler = 0;
  for (const Board_Bild& b : kBilder) {
    const QString pfad = ordner + "/" + Q(b.datei);
    // A file that fails is reported and counted, and the remaining pictures are still drawn.
    if (Bild_zeichnen(b).save(pfad, "PNG")) {
      std::printf("%s geschrieben\n", pfad.toLocal8Bit().constData());
    } else {
      std::fprintf(stderr, "*** Fehler: %s konnte nicht geschrieben werden\n", pfad.toLocal8Bit().constData());
      ++fehler;
    }
  }
  // Exit status 1 when at least one picture could not be written.
  return fehler == 0 ? 0 : 1;
}
