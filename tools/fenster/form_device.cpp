/*
 * Builds the device window as a fixed-size column: the picture area, the controller list with its
 * data-sheet button, the message list and the close button. The steering object is created and run
 * before the widgets exist. The observer registered afterwards calls Device_anzeigen on every
 * change, which refills the list, refits the picture and enables the button. The destructor clears
 * both observers so that no call reaches the destroyed widgets.
 */
#include "tools/fenster/form_device.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

#include "tools/fenster/bildflaeche.h"
#include "tools/fenster/listeneintraege.h"
#include "tools/fenster/meldungen_liste.h"

namespace tivora {

TForm_Device::TForm_Device(Programm_Kontext& kontext, QWidget* hauptfenster)
    : Nebenfenster(kontext, hauptfenster, QStringLiteral("Devices")),
      steuerung_(kontext.einstellungen, kontext.auswahl) {
  setObjectName(QStringLiteral("Form_Device"));
  steuerung_.Erzeugen();
  Oberflaeche_bauen();
  // The observer is set only after the widgets exist, so no change notice can reach null pointers.
  steuerung_.Beobachter_setzen([this] { Device_anzeigen(); });
  Device_anzeigen();
}

TForm_Device::~TForm_Device() {
  steuerung_.Beobachter_setzen({});
  steuerung_.Meldungen().Beobachter_setzen({});
}

void TForm_Device::Oberflaeche_bauen() {
  auto* spalte = Spalte_anlegen();
  spalte->setSizeConstraint(QLayout::SetFixedSize);

  bildbereich_ = new QScrollArea(this);
  bildbereich_->setObjectName(QStringLiteral("ScrollBox_ATMEGA"));
  bildbereich_->setFrameShape(QFrame::NoFrame);
  // The area keeps its fixed size while the label inside takes the fitted picture's size, which
  // Bild_einpassen makes at least this large; a larger picture scrolls.
  bildbereich_->setFixedSize(BILD_BREITE, BILD_HOEHE);
  bildbereich_->setAlignment(Qt::AlignCenter);
  image_atmega_ = new QLabel;
  image_atmega_->setObjectName(QStringLiteral("Image_ATMEGA"));
  image_atmega_->setFixedSize(BILD_BREITE, BILD_HOEHE);
  bildbereich_->setWidget(image_atmega_);
  spalte->addWidget(bildbereich_);

  auto* zeile = new QHBoxLayout;
  auto* beschriftung = new QLabel(QStringLiteral("ATMEGA-Typ"), this);
  combo_atmega_typ_ = new QComboBox(this);
  combo_atmega_typ_->setObjectName(QStringLiteral("ComboBox_ATMEGA_Typ"));
  combo_atmega_typ_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  beschriftung->setBuddy(combo_atmega_typ_);
  button_pdf_ = new QPushButton(QStringLiteral("ATMEGA PDF"), this);
  button_pdf_->setObjectName(QStringLiteral("Button_Device_PDF"));
  zeile->addWidget(beschriftung);
  zeile->addWidget(combo_atmega_typ_, 1);
  zeile->addWidget(button_pdf_);
  spalte->addLayout(zeile);

  meldungen_ = new Meldungen_Liste(steuerung_.Meldungen(), this);
  meldungen_->setObjectName(QStringLiteral("ListBox_Meldungen"));
  meldungen_->setFixedHeight(80);
  spalte->addWidget(meldungen_);

  auto* unten = new QHBoxLayout;
  button_close_ = new QPushButton(QStringLiteral("Schliessen"), this);
  button_close_->setObjectName(QStringLiteral("Button_Close"));
  unten->addStretch(1);
  unten->addWidget(button_close_);
  spalte->addLayout(unten);

  // Only the user's choice goes to the steering; its observer then redraws.
  connect(combo_atmega_typ_, &QComboBox::activated, this, [this](int i) { steuerung_.Controller_gewaehlt(i); });
  connect(button_pdf_, &QPushButton::clicked, this, [this] { Datenblatt_oeffnen(); });
  connect(button_close_, &QPushButton::clicked, this, &QWidget::hide);
}

void TForm_Device::Device_anzeigen() {
  // Blocked while the list is refilled and its index set from the steering's selection.
  QSignalBlocker sperre(combo_atmega_typ_);
  Eintraege_setzen(*combo_atmega_typ_, steuerung_.Controller_Eintraege());
  combo_atmega_typ_->setCurrentIndex(steuerung_.Auswahl());
  const QPixmap bild = Bild_einpassen(steuerung_.Bild_Pfad(), QSize(BILD_BREITE, BILD_HOEHE));
  image_atmega_->setFixedSize(bild.size());
  image_atmega_->setPixmap(bild);
  // Another picture starts at its top left corner (its title).
  if (steuerung_.Bild_Pfad() != bild_pfad_) {
    // Scroll positions reset only for a new path, so a redraw of the same picture keeps the place
    // the user scrolled to.
    bild_pfad_ = steuerung_.Bild_Pfad();
    bildbereich_->horizontalScrollBar()->setValue(0);
    bildbereich_->verticalScrollBar()->setValue(0);
  }
  button_pdf_->setEnabled(steuerung_.PDF_Button_aktiv());
}

void TForm_Device::Datenblatt_oeffnen() {
  // The desktop's own viewer; the path goes as a file address, never
  // through a command line.
  if (!steuerung_.PDF_Button_aktiv()) return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(steuerung_.PDF_Pfad().string())));
}

}  // namespace tivora
