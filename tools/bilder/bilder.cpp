// Draws the pictures that ship in the data folders: a pinout per controller
// (from the pin tables in pinbelegung.h) and a simple sketch per programmer.
//   tv_bilder <tv_device/picture folder> <tv_prommer/picture folder>
// Run it without a display: QT_QPA_PLATFORM=offscreen (scripts/bilder_erzeugen.sh).

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cstdio>
#include <string>

#include "tools/bilder/pinbelegung.h"

namespace tivora::bilder {
namespace {

// The drawings halve DIP tables and quarter QFP tables, so each table must hold exactly the pin
// count of its package.
static_assert(std::size(kATmega8_DIP28) == 28);
static_assert(std::size(kATmegaX8_DIP28) == 28);
static_assert(std::size(kATmega16_DIP40) == 40);
static_assert(std::size(kATmega644_DIP40) == 40);
static_assert(std::size(kATmega128_QFP64) == 64);
static_assert(std::size(kATmega1280_QFP100) == 100);

// fromUtf8 gets an explicit length because a string_view need not end in a null character.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

const QColor kHintergrund(255, 255, 255);
const QColor kGehaeuse(45, 45, 48);
const QColor kBeinchen(170, 170, 175);
const QColor kPort(20, 60, 150);
const QColor kFunktion(110, 110, 110);
const QColor kVersorgung(190, 30, 30);
const QColor kMasse(0, 0, 0);
const QColor kSteuerung(20, 120, 40);

// Only "P", a port letter A to L and a bit 0 to 7 count as a port pin. "PEN" fails the digit test
// and is drawn in the control colour, like "RESET" or "XTAL1".
QColor Farbe(const Pin& p) {
  if (p.Name == "GND") return kMasse;
  if (p.Name == "VCC" || p.Name == "AVCC" || p.Name == "AREF") return kVersorgung;
  if (p.Name.size() == 3 && p.Name[0] == 'P' && p.Name[1] >= 'A' && p.Name[1] <= 'L' &&
      p.Name[2] >= '0' && p.Name[2] <= '7')
    return kPort;
  return kSteuerung;
}

// The pixel size of the smallest text drawn since it was last set to 0. A
// pinout states it in its file ("Kleinste_Schrift"), so that the windows
// never show the drawing too small to be read.
int kleinste_schrift = 0;

// Every font of a picture goes through here, including the measuring in Breiteste_Beschriftung.
// After a controller drawing, kleinste_schrift therefore holds 12, the size of the pin functions,
// the legend and the pin numbers.
QFont Schrift(int pixel, bool fett = false) {
  if (kleinste_schrift == 0 || pixel < kleinste_schrift) kleinste_schrift = pixel;
  QFont f("DejaVu Sans");
  f.setPixelSize(pixel);
  f.setBold(fett);
  return f;
}

// The functions of a pin as written after its name: " (RXD/PCINT16)".
QString Funktion_Text(const Pin& pin) {
  // Pins without functions get an empty string, which measures zero width, so the name stands
  // alone.
  return pin.Funktion.empty() ? QString() : " (" + Q(pin.Funktion) + ")";
}

// Name and functions of a pin, drawn from `x` towards `rechts` (or leftwards
// ending at x), centred on y.
void Beschriftung(QPainter& p, const Pin& pin, qreal x, qreal y, bool nach_rechts) {
  const QFont name_schrift = Schrift(13, true);
  const QFont funktion_schrift = Schrift(12);
  const QString name = Q(pin.Name);
  const QString funktion = Funktion_Text(pin);
  const qreal b_name = QFontMetricsF(name_schrift).horizontalAdvance(name);
  const qreal b_funktion = QFontMetricsF(funktion_schrift).horizontalAdvance(funktion);
  // A leftward label starts at x minus its full width, so its last character ends at x, next to
  // the leg.
  const qreal start = nach_rechts ? x : x - b_name - b_funktion;
  // Adding half the ascent to y puts the visual middle of the text on the centre line of the leg.
  const qreal grundlinie = y + QFontMetricsF(name_schrift).ascent() / 2 - 1;
  p.setFont(name_schrift);
  p.setPen(Farbe(pin));
  p.drawText(QPointF(start, grundlinie), name);
  p.setFont(funktion_schrift);
  p.setPen(kFunktion);
  p.drawText(QPointF(start + b_name, grundlinie), funktion);
}

// Every pin is measured with the same fonts Beschriftung uses. The widest name plus functions sets
// the margin on each side of the picture.
qreal Breiteste_Beschriftung(const Gehaeuse& g) {
  qreal breite = 0;
  for (const Pin& pin : g.Pins) {
    breite = std::max(breite, QFontMetricsF(Schrift(13, true)).horizontalAdvance(Q(pin.Name)) +
                                  QFontMetricsF(Schrift(12)).horizontalAdvance(Funktion_Text(pin)));
  }
  return breite;
}

void Titel(QPainter& p, const QString& text, qreal breite) {
  p.setFont(Schrift(22, true));
  p.setPen(kGehaeuse);
  p.drawText(QRectF(0, 10, breite, 34), Qt::AlignCenter, text);
}

void Legende(QPainter& p, qreal breite, qreal y) {
  struct Eintrag {
    QColor farbe;
    const char* text;
  };
  const Eintrag eintraege[] = {{kPort, "Port-Pin"}, {kVersorgung, "Versorgung"}, {kMasse, "Masse"},
                               {kSteuerung, "Reset, Takt"}, {kFunktion, "(weitere Funktionen)"}};
  p.setFont(Schrift(12));
  qreal gesamt = 0;
  // Each entry takes a 12-pixel square, a 4-pixel gap, its text and 14 pixels of spacing. The sum
  // is used to centre the whole row.
  for (const Eintrag& e : eintraege) gesamt += 16 + QFontMetricsF(p.font()).horizontalAdvance(e.text) + 14;
  qreal x = (breite - gesamt) / 2;
  for (const Eintrag& e : eintraege) {
    p.setPen(Qt::NoPen);
    p.setBrush(e.farbe);
    p.drawRect(QRectF(x, y - 6, 12, 12));
    p.setPen(e.farbe);
    p.drawText(QPointF(x + 16, y + 5), e.text);
    // The step repeats the width summed in the first loop, so the row ends where the centring
    // expects.
    x += 16 + QFontMetricsF(p.font()).horizontalAdvance(e.text) + 14;
  }
}

QImage DIP_zeichnen(const Controller_Bild& bild) {
  const Gehaeuse& g = *bild.Gehaeuse_;
  // For example, 28 pins give reihe 14, a body height of 14*30+20 = 440 and a picture height of
  // 70+440+70 = 580.
  const int reihe = static_cast<int>(g.Pins.size()) / 2;
  const qreal raster = 30, koerper_breite = 150, bein = 22;
  // Labels sit outside the legs, so the margin is the widest label plus 20 pixels.
  const qreal rand = Breiteste_Beschriftung(g) + 20;
  const qreal breite = 2 * (rand + bein) + koerper_breite + 40;
  const qreal oben = 70;
  const qreal koerper_hoehe = reihe * raster + 20;
  const qreal hoehe = oben + koerper_hoehe + 70;
  QImage img(static_cast<int>(breite), static_cast<int>(hoehe), QImage::Format_RGB32);
  img.fill(kHintergrund);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Titel(p, Q(bild.Name) + "  (" + Q(g.Bezeichnung) + ")", breite);

  const qreal links = (breite - koerper_breite) / 2;
  const QRectF koerper(links, oben, koerper_breite, koerper_hoehe);
  for (int i = 0; i < reihe; ++i) {
    const qreal y = oben + 10 + raster * i + raster / 2;
    const Pin& l = g.Pins[static_cast<std::size_t>(i)];
    // The right column counts upwards, so row i pairs pin i+1 on the left with pin size−i on the
    // right. For 28 pins, row 0 shows pins 1 and 28.
    const Pin& r = g.Pins[g.Pins.size() - 1 - static_cast<std::size_t>(i)];
    p.setPen(QPen(kGehaeuse, 1));
    p.setBrush(kBeinchen);
    p.drawRect(QRectF(links - bein, y - 5, bein, 10));
    p.drawRect(QRectF(links + koerper_breite, y - 5, bein, 10));
    Beschriftung(p, l, links - bein - 8, y, false);
    Beschriftung(p, r, links + koerper_breite + bein + 8, y, true);
  }
  // The body is drawn after the legs and labels. The legs lie wholly outside its rectangle, so
  // none of them is covered.
  p.setPen(Qt::NoPen);
  p.setBrush(kGehaeuse);
  p.drawRoundedRect(koerper, 6, 6);
  // Notch at the top and the pin-1 mark.
  p.setBrush(kHintergrund);
  // The brush is the background colour and there is no pen, so the notch and the pin-1 dot look
  // cut out of the body.
  p.drawEllipse(QPointF(links + koerper_breite / 2, oben), 16, 16);
  p.drawEllipse(QPointF(links + 44, oben + 25), 5, 5);
  p.setFont(Schrift(12, true));
  p.setPen(Qt::white);
  for (int i = 0; i < reihe; ++i) {
    const qreal y = oben + 10 + raster * i + raster / 2;
    const QString nr_l = QString::number(i + 1);
    const QString nr_r = QString::number(static_cast<int>(g.Pins.size()) - i);
    p.drawText(QRectF(links + 4, y - 9, 30, 18), Qt::AlignLeft | Qt::AlignVCenter, nr_l);
    p.drawText(QRectF(links + koerper_breite - 34, y - 9, 30, 18), Qt::AlignRight | Qt::AlignVCenter, nr_r);
  }
  p.save();
  // Rotating 90 degrees about the centre of the body writes the name along the body's length.
  p.translate(links + koerper_breite / 2, oben + koerper_hoehe / 2);
  p.rotate(90);
  p.setFont(Schrift(20, true));
  p.drawText(QRectF(-koerper_hoehe / 2, -15, koerper_hoehe, 30), Qt::AlignCenter, Q(bild.Name));
  p.restore();
  Legende(p, breite, hoehe - 30);
  return img;
}

QImage QFP_zeichnen(const Controller_Bild& bild) {
  const Gehaeuse& g = *bild.Gehaeuse_;
  // For example, 64 pins give 16 per side and a side length of 16*24+40 = 424. The 100-pin table
  // gives 25 per side.
  const int je_seite = static_cast<int>(g.Pins.size()) / 4;
  const qreal raster = 24, bein = 18;
  const qreal seite = je_seite * raster + 40;
  const qreal rand = Breiteste_Beschriftung(g) + 16;
  const qreal breite = seite + 2 * (bein + rand) + 40;
  const qreal oben = 60;
  // The label margin is also added above and below, because the top and bottom labels are turned
  // to run vertically.
  const qreal hoehe = oben + seite + 2 * (bein + rand) + 50;
  QImage img(static_cast<int>(breite), static_cast<int>(hoehe), QImage::Format_RGB32);
  img.fill(kHintergrund);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Titel(p, Q(bild.Name) + "  (" + Q(g.Bezeichnung) + ")", breite);

  const qreal links = (breite - seite) / 2;
  const qreal kopf = oben + rand + bein;
  const QRectF koerper(links, kopf, seite, seite);
  for (int i = 0; i < je_seite * 4; ++i) {
    const Pin& pin = g.Pins[static_cast<std::size_t>(i)];
    // The pin index picks the side and the slot. For 64 pins, pin 17 (i = 16) is slot 0 of side 1,
    // the left end of the bottom.
    const int s = i / je_seite;   // 0 left, 1 bottom, 2 right, 3 top
    const int k = i % je_seite;
    // This is 20 pixels of inset plus half a grid step, so slot 0 sits 32 pixels from the corner
    // where its side starts counting.
    const qreal versatz = 20 + raster * k + raster / 2;
    QPointF mitte;
    QRectF bein_rechteck;
    switch (s) {
      case 0:  // left side, top to bottom
        mitte = {links, kopf + versatz};
        bein_rechteck = QRectF(links - bein, mitte.y() - 4, bein, 8);
        break;
      case 1:  // bottom, left to right
        mitte = {links + versatz, kopf + seite};
        bein_rechteck = QRectF(mitte.x() - 4, kopf + seite, 8, bein);
        break;
      case 2:  // right side, bottom to top
        mitte = {links + seite, kopf + seite - versatz};
        bein_rechteck = QRectF(links + seite, mitte.y() - 4, bein, 8);
        break;
      default:  // top, right to left
        mitte = {links + seite - versatz, kopf};
        bein_rechteck = QRectF(mitte.x() - 4, kopf - bein, 8, bein);
        break;
    }
    p.setPen(QPen(kGehaeuse, 1));
    p.setBrush(kBeinchen);
    p.drawRect(bein_rechteck);
    if (s == 0) Beschriftung(p, pin, links - bein - 6, mitte.y(), false);
    if (s == 2) Beschriftung(p, pin, links + seite + bein + 6, mitte.y(), true);
    if (s == 1 || s == 3) {
      p.save();
      // The origin lies 6 pixels beyond the outer end of the leg: below the body for side 1, above
      // it for side 3.
      p.translate(mitte.x(), s == 1 ? kopf + seite + bein + 6 : kopf - bein - 6);
      p.rotate(-90);
      // Rotated: "rightwards" runs up the picture. Bottom labels read
      // upwards away from the pin, so they end at the pin.
      Beschriftung(p, pin, 0, 0, s == 3);
      p.restore();
    }
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kGehaeuse);
  p.drawRect(koerper);
  p.setBrush(kHintergrund);
  // Pin-1 mark in the top-left corner of the body, next to pin 1 on the left side.
  p.drawEllipse(QPointF(links + 34, kopf + 34), 7, 7);
  p.setFont(Schrift(12, true));
  p.setPen(Qt::white);
  for (int i = 0; i < je_seite * 4; ++i) {
    const int s = i / je_seite;
    const int k = i % je_seite;
    const qreal versatz = 20 + raster * k + raster / 2;
    const QString nr = QString::number(i + 1);
    QRectF feld;
    switch (s) {
      case 0: feld = QRectF(links + 3, kopf + versatz - 8, 26, 16); break;
      case 1: feld = QRectF(links + versatz - 13, kopf + seite - 19, 26, 16); break;
      case 2: feld = QRectF(links + seite - 29, kopf + seite - versatz - 8, 26, 16); break;
      default: feld = QRectF(links + seite - versatz - 13, kopf + 3, 26, 16); break;
    }
    // Numbers align towards their legs on the left and right sides, and are centred on their legs
    // along the bottom and top.
    const Qt::Alignment ausrichtung =
        s == 0 ? Qt::AlignLeft : (s == 2 ? Qt::AlignRight : Qt::AlignHCenter);
    p.drawText(feld, ausrichtung | Qt::AlignVCenter, nr);
  }
  p.setFont(Schrift(26, true));
  // The name is centred 20 pixels above and the package 30 pixels below the middle of the body.
  p.drawText(koerper.adjusted(0, -20, 0, -20), Qt::AlignCenter, Q(bild.Name));
  p.setFont(Schrift(16));
  p.drawText(koerper.adjusted(0, 30, 0, 30), Qt::AlignCenter, Q(g.Bezeichnung));
  Legende(p, breite, hoehe - 25);
  return img;
}

// ---- Programmers ------------------------------------------------------------

enum class Form { Stick, Kasten, Platine, Chip };
// Selects the plug that Stecker draws to the left of the body.
enum class Anschluss { USB_A, USB_B, USB_Mini, Seriell_DB9 };

// One programmer picture: its file name in the second folder, the title above and subtitle below
// the sketch, the body shape, the plug, the ISP connector and the body colour.
struct Prommer_Bild {
  std::string_view Datei;
  std::string_view Titel;
  std::string_view Untertitel;
  Form Form_;
  Anschluss Anschluss_;
  // 10 gives a 44-pixel ribbon and any other non-zero count a 28-pixel one.
  int ISP_Pins;  // 6, 10 or 0 (no ISP cable)
  QColor Farbe;
};

// Each entry becomes one 320×220 PNG in the folder given as the second argument.
const Prommer_Bild kProgrammer[] = {
    {"usbasp.png", "USBasp", "ISP-Programmer am USB", Form::Stick, Anschluss::USB_A, 10, QColor(30, 90, 170)},
    {"usbtiny.png", "USBtinyISP", "ISP-Programmer am USB", Form::Stick, Anschluss::USB_Mini, 6, QColor(40, 120, 60)},
    {"avrisp2.png", "AVR ISP mkII", "ISP-Programmer am USB", Form::Kasten, Anschluss::USB_B, 6, QColor(60, 60, 70)},
    {"stk500.png", "STK500", "Entwicklungsplatine, seriell", Form::Platine, Anschluss::Seriell_DB9, 6, QColor(20, 100, 60)},
    {"arduino.png", "Arduino-Bootloader", "Platine mit USB-Seriell-Wandler", Form::Platine, Anschluss::USB_B, 0, QColor(0, 110, 140)},
    {"bootloader.png", "Bootloader", "Programm im Controller, seriell", Form::Chip, Anschluss::Seriell_DB9, 0, QColor(80, 80, 80)},
    {"jtagice.png", "JTAGICE", "Debugger im ISP-Betrieb", Form::Kasten, Anschluss::USB_B, 10, QColor(90, 90, 100)},
    {"atmelice.png", "Atmel-ICE", "Debugger im ISP-Betrieb", Form::Kasten, Anschluss::USB_Mini, 6, QColor(40, 70, 120)},
    {"dragon.png", "AVR Dragon", "Debugger im ISP-Betrieb", Form::Platine, Anschluss::USB_B, 6, QColor(120, 40, 40)},
    {"pickit4.png", "PICkit 4", "Programmer im ISP-Betrieb", Form::Kasten, Anschluss::USB_Mini, 6, QColor(150, 30, 40)},
};

// mitte is the left edge of the body at its vertical centre, and every plug is drawn to the left
// of that point.
void Stecker(QPainter& p, Anschluss a, QPointF mitte) {
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  p.setBrush(QColor(200, 200, 205));
  switch (a) {
    case Anschluss::USB_A:
      p.drawRect(QRectF(mitte.x() - 46, mitte.y() - 16, 46, 32));
      p.setBrush(QColor(60, 60, 60));
      p.drawRect(QRectF(mitte.x() - 38, mitte.y() - 6, 12, 5));
      p.drawRect(QRectF(mitte.x() - 20, mitte.y() - 6, 12, 5));
      break;
    case Anschluss::USB_B:
    case Anschluss::USB_Mini: {
      // USB-B is drawn taller (28 pixels) than mini USB (16). Both get the same cable curving away
      // to the left and down.
      const qreal h = a == Anschluss::USB_B ? 28 : 16;
      p.drawRect(QRectF(mitte.x() - 18, mitte.y() - h / 2, 18, h));
      p.setPen(QPen(QColor(40, 40, 40), 5, Qt::SolidLine, Qt::RoundCap));
      QPainterPath kabel;
      kabel.moveTo(mitte.x() - 18, mitte.y());
      kabel.cubicTo(mitte.x() - 40, mitte.y(), mitte.x() - 30, mitte.y() + 36, mitte.x() - 55, mitte.y() + 36);
      p.setBrush(Qt::NoBrush);
      p.drawPath(kabel);
      break;
    }
    case Anschluss::Seriell_DB9: {
      QPainterPath trapez;
      trapez.moveTo(mitte.x(), mitte.y() - 24);
      trapez.lineTo(mitte.x() - 22, mitte.y() - 18);
      trapez.lineTo(mitte.x() - 22, mitte.y() + 18);
      trapez.lineTo(mitte.x(), mitte.y() + 24);
      trapez.closeSubpath();
      p.drawPath(trapez);
      p.setBrush(QColor(60, 60, 60));
      // Nine dots in two offset rows of five and four.
      for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(mitte.x() - 14, mitte.y() - 14 + i * 7), 2, 2);
      for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(mitte.x() - 7, mitte.y() - 10 + i * 7), 2, 2);
      break;
    }
  }
}

void ISP_Kabel(QPainter& p, int pins, QPointF start) {
  // Programmers without an ISP cable draw nothing here, and Prommer_zeichnen reserves no width for
  // them either.
  if (pins == 0) return;
  const qreal breite = pins == 10 ? 44 : 28;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 150, 160));
  QPainterPath band;
  band.moveTo(start.x(), start.y() - breite / 2);
  // Two mirrored curves shift the ribbon 50 pixels down over 70 pixels, ending at the connector.
  band.cubicTo(start.x() + 40, start.y() - breite / 2, start.x() + 30, start.y() + 50 - breite / 2,
               start.x() + 70, start.y() + 50 - breite / 2);
  band.lineTo(start.x() + 70, start.y() + 50 + breite / 2);
  band.cubicTo(start.x() + 30, start.y() + 50 + breite / 2, start.x() + 40, start.y() + breite / 2,
               start.x(), start.y() + breite / 2);
  band.closeSubpath();
  p.drawPath(band);
  // The connector reaches 6 pixels beyond the ribbon at the top and bottom. Its label sits below
  // it.
  const QRectF stecker(start.x() + 70, start.y() + 50 - breite / 2 - 6, 30, breite + 12);
  p.setBrush(QColor(30, 30, 30));
  p.drawRect(stecker);
  p.setFont(Schrift(11, true));
  p.setPen(QColor(30, 30, 30));
  p.drawText(QRectF(stecker.left() - 20, stecker.bottom() + 2, 70, 16), Qt::AlignCenter,
             QString("ISP %1").arg(pins));
}

QImage Prommer_zeichnen(const Prommer_Bild& b) {
  // Fixed 320×220 canvas. The body's vertical centre sits at y = 95.
  QImage img(320, 220, QImage::Format_RGB32);
  img.fill(kHintergrund);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Plug, body and ISP cable side by side, centred.
  const QSizeF groesse = b.Form_ == Form::Stick    ? QSizeF(110, 48)
                         : b.Form_ == Form::Chip   ? QSizeF(80, 64)
                         : b.Form_ == Form::Kasten ? QSizeF(130, 80)
                                                   : QSizeF(140, 90);
  const qreal stecker = 55, kabel = b.ISP_Pins ? 100 : 0;
  // Plug, body and cable are centred as one row. For example, a stick with a cable gives (320 −
  // (55+110+100))/2 + 55 = 82.5.
  const qreal links = (img.width() - (stecker + groesse.width() + kabel)) / 2 + stecker;
  const QRectF gehaeuse(QPointF(links, 95 - groesse.height() / 2), groesse);
  // Plug and cable are drawn first, so the body lies on top where they meet it.
  Stecker(p, b.Anschluss_, QPointF(gehaeuse.left(), gehaeuse.center().y()));
  ISP_Kabel(p, b.ISP_Pins, QPointF(gehaeuse.right(), gehaeuse.center().y()));
  // Pen and brush for the body. The chip form replaces them with the package colours.
  p.setPen(QPen(b.Farbe.darker(150), 2));
  p.setBrush(b.Farbe);
  if (b.Form_ == Form::Chip) {
    p.setPen(QPen(kGehaeuse, 1));
    p.setBrush(kBeinchen);
    // Six legs at a 12-pixel pitch above and below the 80-pixel-wide chip body.
    for (int i = 0; i < 6; ++i) {
      p.drawRect(QRectF(gehaeuse.left() + 6 + i * 12, gehaeuse.top() - 10, 6, 10));
      p.drawRect(QRectF(gehaeuse.left() + 6 + i * 12, gehaeuse.bottom(), 6, 10));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kGehaeuse);
    p.drawRoundedRect(gehaeuse, 4, 4);
  } else if (b.Form_ == Form::Platine) {
    p.drawRect(gehaeuse);
    // A controller in its socket and two header strips.
    p.setPen(Qt::NoPen);
    p.setBrush(kGehaeuse);
    // The socket sits right of the board's centre, between two header strips along the top and
    // bottom edges.
    p.drawRect(QRectF(gehaeuse.center().x() - 10, gehaeuse.top() + 20, 60, 22));
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(gehaeuse.left() + 20, gehaeuse.top() + 4, gehaeuse.width() - 40, 8));
    p.drawRect(QRectF(gehaeuse.left() + 20, gehaeuse.bottom() - 12, gehaeuse.width() - 40, 8));
  } else {
    // Sticks get 8-pixel corners and boxes 12. Both carry a green status dot near the top-right
    // corner.
    p.drawRoundedRect(gehaeuse, b.Form_ == Form::Stick ? 8 : 12, b.Form_ == Form::Stick ? 8 : 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 220, 90));
    p.drawEllipse(QPointF(gehaeuse.right() - 14, gehaeuse.top() + 12), 4, 4);
  }
  p.setPen(kGehaeuse);
  p.setFont(Schrift(20, true));
  p.drawText(QRectF(0, 8, img.width(), 30), Qt::AlignCenter, Q(b.Titel));
  p.setFont(Schrift(13));
  p.drawText(QRectF(0, img.height() - 36, img.width(), 24), Qt::AlignCenter, Q(b.Untertitel));
  return img;
}

// Joins folder and name with "/". On success it prints the path; on failure it writes an error to
// stderr and returns false.
bool Speichern(const QImage& img, const std::string& ordner, std::string_view datei) {
  const std::string pfad = ordner + "/" + std::string(datei);
  if (!img.save(QString::fromStdString(pfad), "PNG")) {
    std::fprintf(stderr, "*** Fehler: %s konnte nicht geschrieben werden\n", pfad.c_str());
    return false;
  }
  std::printf("%s\n", pfad.c_str());
  return true;
}

}  // namespace
}  // namespace tivora::bilder

int main(int argc, char** argv) {
  using namespace tivora::bilder;
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: tv_bilder <tv_device/picture> <tv_prommer/picture>\n");
    // Exit code 64 for a wrong argument count, before Qt is started.
    return 64;
  }
  // The application object must exist before any font or painter is used.
  QGuiApplication app(argc, argv);
  bool ok = true;
  for (const Controller_Bild& b : kController_Bilder) {
    // Reset for each controller, so each picture records its own smallest text size.
    kleinste_schrift = 0;
    QImage img = b.Gehaeuse_->Art == Bauform::DIP ? DIP_zeichnen(b) : QFP_zeichnen(b);
    // Stored as a text entry of the PNG under the key "Kleinste_Schrift".
    img.setText(QStringLiteral("Kleinste_Schrift"), QString::number(kleinste_schrift));
    // Speichern comes first in the &&, so every picture is still written after an earlier failure.
    ok = Speichern(img, argv[1], b.Datei) && ok;
  }
  // The programmer pictures store no smallest-size entry, so kleinste_schrift is not reset for
  // them.
  for (const Prommer_Bild& b : kProgrammer) ok = Speichern(Prommer_zeichnen(b), argv[2], b.Datei) && ok;
  // Exit 1 if any picture failed to save, 0 otherwise.
  return ok ? 0 : 1;
}
