/*
 * Builds the programmer window and keeps it a view of the programmer steering. Each control calls
 * one of its methods, and its observer calls Aktualisieren, which copies its state into the head
 * fields, port list, flash page, fuse lists, presets and command line, and then enables the
 * command controls. The constructor installs hooks in the program context so the main window can
 * set the hex file, start a run with a completion callback, ask before quitting and ask whether a
 * port is in use; the destructor resets them. While a run lasts, a timer polls the steering.
 */
#include "tools/fenster/form_prommer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "compiler/frontend/host.h"
#include "ide/kern/meldungsliste.h"
#include "tools/fenster/bildflaeche.h"
#include "tools/fenster/listeneintraege.h"
#include "tools/fenster/meldungen_liste.h"
#include "tools/fenster/qt_port_quelle.h"

namespace tivora {

namespace {

// Fixed size of the programmer picture's label; Aktualisieren fits the picture file into the
// label's size.
constexpr int kBildBreite = 256;
constexpr int kBildHoehe = 176;
// The images a preset may show: one, a chip with its fuse bits.
constexpr int kPresetBilder = 1;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Sets the text only when it differs, so an unchanged field keeps its cursor and selection.
void Text_setzen(QLineEdit& edit, const std::string& text) {
  if (edit.text() != Q(text)) edit.setText(Q(text));
}

// Image 0 of the window's image list: a chip whose fuse bits are set.
QPixmap Preset_Bild() {
  // A 40 x 28 chip: four pins at top and bottom, a dark body and four bit cells, green for set.
  QPixmap bild(40, 28);
  bild.fill(Qt::transparent);
  QPainter maler(&bild);
  maler.setRenderHint(QPainter::Antialiasing);
  maler.setPen(QColor(0x99, 0x99, 0x99));
  for (int i = 0; i < 4; ++i) {
    maler.drawLine(10 + 7 * i, 1, 10 + 7 * i, 5);
    maler.drawLine(10 + 7 * i, 23, 10 + 7 * i, 27);
  }
  maler.setPen(Qt::NoPen);
  maler.setBrush(QColor(0x2b, 0x2b, 0x2b));
  maler.drawRoundedRect(QRectF(5, 5, 30, 18), 3, 3);
  // A fixed pattern used only for this picture.
  const bool bits[] = {true, false, true, true};
  for (int i = 0; i < 4; ++i) {
    maler.setBrush(bits[i] ? QColor(0x2e, 0xa0, 0x43) : QColor(0xdd, 0xdd, 0xdd));
    maler.drawRect(QRectF(8.5 + 6 * i, 11, 4, 6));
  }
  return bild;
}

}  // namespace

// Without a given source, the Qt port list is used.
TForm_Prommer::TForm_Prommer(Programm_Kontext& kontext, QWidget* hauptfenster,
                             std::shared_ptr<Port_Liste_Quelle> ports)
    : Nebenfenster(kontext, hauptfenster, QStringLiteral("TIVORA64 - Version 1.7 - ")),
      ports_(ports ? std::move(ports) : std::make_shared<Qt_Port_Liste_Quelle>()),
      steuerung_(kontext.einstellungen, kontext.auswahl, *ports_) {
  setObjectName(QStringLiteral("Form_Prommer"));
  // Kept in a member that Flash_Quelle_suchen calls; an empty result counts as a cancelled dialog.
  datei_dialog_ = [this](const QString& startordner) {
    return QFileDialog::getOpenFileName(this, QStringLiteral("Hex-Datei öffnen"), startordner,
                                        QStringLiteral("Hex-Dateien (*.hex);;alle Dateien (*)"));
  };
  // The picture count and the port query are set before Erzeugen, so the creation steps already
  // have them.
  steuerung_.Preset_Bilder_Anzahl_setzen(kPresetBilder);
  // Asks the debugger's hook, and gets false while no debugger window has filled it.
  steuerung_.Port_belegt_Abfrage_setzen([this](const std::string& port) {
    return kontext_.debugger.Port_belegt && kontext_.debugger.Port_belegt(port);
  });
  steuerung_.Erzeugen();

  // Befehle_freigeben runs this timer only while a run lasts; each tick polls the steering with
  // Pruefen.
  lauf_timer_ = new QTimer(this);
  lauf_timer_->setInterval(LAUF_TAKT_MS);
  connect(lauf_timer_, &QTimer::timeout, this, [this] { steuerung_.Pruefen(); });

  Oberflaeche_bauen();
  Verbinden();
  steuerung_.Beobachter_setzen([this] { Aktualisieren(); });
  steuerung_.Lauf_Ende_Beobachter_setzen([this] {
    // The callback is moved out and the member cleared before the call, so a new run started
    // inside the callback keeps its own callback. A run started in this window has no callback and
    // ends without a message in the main window.
    std::function<void(const Programmier_Ergebnis&)> fertig = std::move(fertig_);
    fertig_ = nullptr;
    if (!fertig) return;
    // Started from the main window: why a run failed is told there too,
    // where the user is looking.
    if (!steuerung_.Lauffehler().empty())
      kontext_.meldungen.Meldung_ausgeben(steuerung_.Lauffehler(), FARBE_ROT);
    // The result passes success, exit code and signal from the steering to the caller.
    fertig({steuerung_.Lauf_erfolgreich(), steuerung_.Exit_Code(), steuerung_.Signal()});
  });
  Haken_fuer_Hauptfenster_setzen();
  Aktualisieren();
}

TForm_Prommer::~TForm_Prommer() {
  // The context's programmer hooks are emptied first, then the observers, so neither the main
  // window nor the steering calls into this window afterwards.
  kontext_.programmer = {};
  steuerung_.Beobachter_setzen({});
  steuerung_.Lauf_Ende_Beobachter_setzen({});
  steuerung_.Meldungen().Beobachter_setzen({});
}

void TForm_Prommer::Haken_fuer_Hauptfenster_setzen() {
  kontext_.programmer.Hex_Datei_setzen = [this] { steuerung_.Hex_Datei_setzen(); };
  kontext_.programmer.Programmer_starten = [this](std::function<void(const Programmier_Ergebnis&)> fertig) {
    // One run at a time: a start request during a run is refused with a message in the main
    // window.
    if (steuerung_.Laeuft()) {
      // The run goes on in the programmer window, perhaps hidden: the main
      // window says why nothing was started.
      kontext_.meldungen.Meldung_ausgeben(steuerung_.Laeuft_noch_Text(), FARBE_ROT);
      return false;
    }
    // Stored before the start so the run-end observer finds it. On refusal it is dropped again, so
    // it is never called for a run that did not begin.
    fertig_ = std::move(fertig);
    if (steuerung_.Programmer_starten()) return true;
    fertig_ = nullptr;
    // Refused (no programmer, no port ...): the reason goes to the main window too.
    kontext_.meldungen.Meldung_ausgeben(steuerung_.Lauffehler(), FARBE_ROT);
    return false;
  };
  kontext_.programmer.Beenden_Frage = [this] { return steuerung_.Beenden_Frage(); };
  // The debugger window asks through this hook whether the programmer holds a port.
  kontext_.programmer.Port_belegt = [this](const std::string& port) { return steuerung_.Port_in_Gebrauch(port); };
}

// At exit the steering stores its state together with the tab that is shown now.
void TForm_Prommer::Felder_zurueckschreiben() { steuerung_.Beenden(page_control_->currentIndex()); }

// ---- Layout -------------------------------------------------------------------

void TForm_Prommer::Oberflaeche_bauen() {
  auto* spalte = Spalte_anlegen();
  // The window takes the size of its contents and cannot be resized.
  spalte->setSizeConstraint(QLayout::SetFixedSize);
  spalte->addWidget(Kopf_bauen());

  page_control_ = new QTabWidget(this);
  page_control_->setObjectName(QStringLiteral("PageControl_Prommer"));
  page_control_->addTab(Flash_Seite_bauen(), QStringLiteral("Flash"));
  page_control_->addTab(Fuse_Seite_bauen(), QStringLiteral("HL FUSES"));
  spalte->addWidget(page_control_);

  auto* befehlszeile = new QHBoxLayout;
  edit_avrdude_ = new QLineEdit(this);
  edit_avrdude_->setObjectName(QStringLiteral("Edit_AVRDUDE"));
  edit_avrdude_->setReadOnly(true);
  edit_avrdude_->setFocusPolicy(Qt::ClickFocus);
  button_send_line_ = new QPushButton(QStringLiteral("Ausfuerhren"), this);
  button_send_line_->setObjectName(QStringLiteral("Button_Send_Line"));
  befehlszeile->addWidget(edit_avrdude_, 1);
  befehlszeile->addWidget(button_send_line_);
  spalte->addLayout(befehlszeile);

  meldungen_ = new Meldungen_Liste(steuerung_.Meldungen(), this);
  meldungen_->setObjectName(QStringLiteral("ListBox_Meldungen"));
  meldungen_->setFixedHeight(150);
  spalte->addWidget(meldungen_);

  auto* unten = new QHBoxLayout;
  button_close_ = new QPushButton(QStringLiteral("Schließen"), this);
  button_close_->setObjectName(QStringLiteral("Button_Close"));
  unten->addStretch(1);
  unten->addWidget(button_close_);
  spalte->addLayout(unten);

  // Controls that Befehle_freigeben enables and disables together. The preset buttons exist
  // already, since Fuse_Seite_bauen ran above, and are added after.
  befehle_ = {combo_prommer_typ_, combo_port_,        button_ports_,       edit_flash_quelle_,
              button_suchen_,     button_write_flash_, button_read_signature_, check_h_,
              check_l_,           button_read_fuses_,  button_write_fuses_,  button_send_line_};
  for (const Preset_Elemente& p : presets_) befehle_.push_back(p.Button);
}

QWidget* TForm_Prommer::Kopf_bauen() {
  auto* kopf = new QWidget(this);
  auto* zeile = new QHBoxLayout(kopf);
  zeile->setContentsMargins(0, 0, 0, 0);
  auto* felder = new QGridLayout;

  edit_atmega_typ_ = new QLineEdit(kopf);
  edit_atmega_typ_->setObjectName(QStringLiteral("Edit_ATMEGA_Typ"));
  edit_atmega_typ_->setReadOnly(true);
  edit_atmega_typ_->setFocusPolicy(Qt::ClickFocus);
  combo_prommer_typ_ = new QComboBox(kopf);
  combo_prommer_typ_->setObjectName(QStringLiteral("ComboBox_PrommerTyp"));
  combo_prommer_typ_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  combo_port_ = new QComboBox(kopf);
  combo_port_->setObjectName(QStringLiteral("ComboBoxPort"));
  combo_port_->setEditable(true);
  combo_port_->setInsertPolicy(QComboBox::NoInsert);
  // Room for about 28 characters of a long port path.
  combo_port_->setMinimumContentsLength(28);
  button_ports_ = new QPushButton(QStringLiteral("Ports neu einlesen"), kopf);
  button_ports_->setObjectName(QStringLiteral("Button_Ports_neu_einlesen"));

  const auto beschriftung = [kopf](const QString& text, QWidget* feld) {
    auto* l = new QLabel(text, kopf);
    l->setBuddy(feld);
    return l;
  };
  felder->addWidget(beschriftung(QStringLiteral("Device"), edit_atmega_typ_), 0, 0);
  felder->addWidget(edit_atmega_typ_, 1, 0);
  felder->addWidget(beschriftung(QStringLiteral("PROMMER-Typ"), combo_prommer_typ_), 0, 1);
  felder->addWidget(combo_prommer_typ_, 1, 1);
  // The port label and the port row span both columns; row 4 takes the spare height, so the fields
  // stay at the top.
  felder->addWidget(beschriftung(QStringLiteral("Port"), combo_port_), 2, 0, 1, 2);
  auto* port_zeile = new QHBoxLayout;
  port_zeile->addWidget(combo_port_, 1);
  port_zeile->addWidget(button_ports_);
  felder->addLayout(port_zeile, 3, 0, 1, 2);
  felder->setColumnStretch(1, 1);
  felder->setRowStretch(4, 1);
  zeile->addLayout(felder, 1);

  image_prommer_ = new QLabel(kopf);
  image_prommer_->setObjectName(QStringLiteral("Image_PROMMER"));
  image_prommer_->setFixedSize(kBildBreite, kBildHoehe);
  zeile->addWidget(image_prommer_, 0, Qt::AlignTop);
  return kopf;
}

QWidget* TForm_Prommer::Flash_Seite_bauen() {
  auto* seite = new QWidget;
  auto* raster = new QGridLayout(seite);
  edit_flash_quelle_ = new QLineEdit(seite);
  edit_flash_quelle_->setObjectName(QStringLiteral("Edit_Flash_Quelle"));
  button_suchen_ = new QPushButton(QStringLiteral("suchen"), seite);
  button_suchen_->setObjectName(QStringLiteral("Button_Flash_Quelle_suchen"));
  button_write_flash_ = new QPushButton(QStringLiteral("Schreibe Flash"), seite);
  button_write_flash_->setObjectName(QStringLiteral("Button_Write_Flash"));
  button_read_signature_ = new QPushButton(QStringLiteral("Lese Signatur"), seite);
  button_read_signature_->setObjectName(QStringLiteral("Button_Read_Signature"));
  edit_device_signature_ = new QLineEdit(seite);
  edit_device_signature_->setObjectName(QStringLiteral("Edit_Device_Signature"));
  edit_device_signature_->setReadOnly(true);
  edit_device_signature_->setFocusPolicy(Qt::ClickFocus);
  edit_device_signature_->setMaximumWidth(120);

  raster->addWidget(new QLabel(QStringLiteral("Hex-Datei"), seite), 0, 0);
  raster->addWidget(edit_flash_quelle_, 0, 1, 1, 2);
  raster->addWidget(button_suchen_, 0, 3);
  raster->addWidget(button_write_flash_, 1, 1, Qt::AlignLeft);
  raster->addWidget(new QLabel(QStringLiteral("Device Signature"), seite), 2, 0);
  raster->addWidget(edit_device_signature_, 2, 1, Qt::AlignLeft);
  raster->addWidget(button_read_signature_, 3, 1, Qt::AlignLeft);
  raster->setColumnStretch(2, 1);
  raster->setRowStretch(4, 1);
  return seite;
}

QListWidget* TForm_Prommer::Fuse_Liste_bauen(Fuse_Liste liste, const QString& name) {
  // The items start with empty text and no check; Fuses_anzeigen sets texts, flags and states
  // later.
  auto* l = new QListWidget;
  l->setObjectName(name);
  l->setSelectionMode(QAbstractItemView::NoSelection);
  l->setUniformItemSizes(true);
  for (std::size_t i = 0; i < FUSE_BITS; ++i) {
    auto* eintrag = new QListWidgetItem(l);
    eintrag->setCheckState(Qt::Unchecked);
  }
  // The height shows all rows without scrolling: FUSE_BITS rows of the first row's height, the
  // frame on both sides and 2 px. With n rows of 18 px and a 1 px frame that is 18n + 4.
  l->setFixedHeight(l->sizeHintForRow(0) * static_cast<int>(FUSE_BITS) + 2 * l->frameWidth() + 2);
  l->setMinimumWidth(390);
  // The captured liste tells which byte a toggle belongs to, so one handler serves both lists.
  connect(l, &QListWidget::itemChanged, this, [this, l, liste](QListWidgetItem* eintrag) {
    Haken_geklickt(liste, l->row(eintrag), eintrag->checkState() == Qt::Checked);
  });
  return l;
}

QWidget* TForm_Prommer::Fuse_Seite_bauen() {
  auto* seite = new QWidget;
  auto* spalte = new QVBoxLayout(seite);
  auto* oben = new QHBoxLayout;

  const auto gruppe = [seite, oben](const QString& titel, QListWidget* liste, QLineEdit*& edit,
                                    const QString& edit_name) {
    auto* box = new QGroupBox(titel, seite);
    auto* innen = new QVBoxLayout(box);
    // The list is made without a parent and is reparented into its group box here.
    liste->setParent(box);
    innen->addWidget(liste);
    auto* wert = new QHBoxLayout;
    edit = new QLineEdit(box);
    edit->setObjectName(edit_name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    // Room for four wide characters plus a margin, enough for a byte's hex text.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);
    wert->addWidget(new QLabel(QStringLiteral("Hex"), box));
    wert->addWidget(edit);
    wert->addStretch(1);
    innen->addLayout(wert);
    oben->addWidget(box);
  };
  check_h_ = Fuse_Liste_bauen(Fuse_Liste::H, QStringLiteral("CheckListBox_HFuses"));
  check_l_ = Fuse_Liste_bauen(Fuse_Liste::L, QStringLiteral("CheckListBox_LFuses"));
  gruppe(QStringLiteral("Fuse High-Byte"), check_h_, edit_hfuse_, QStringLiteral("Edit_FUSE_Hfuse"));
  gruppe(QStringLiteral("Fuse Low-Byte"), check_l_, edit_lfuse_, QStringLiteral("Edit_FUSE_Lfuse"));

  auto* knoepfe = new QVBoxLayout;
  button_read_fuses_ = new QPushButton(QStringLiteral("Lese Fuses"), seite);
  button_read_fuses_->setObjectName(QStringLiteral("Button_Read_Fuses"));
  button_write_fuses_ = new QPushButton(QStringLiteral("Schreibe Fuses"), seite);
  button_write_fuses_->setObjectName(QStringLiteral("Button_Write_Fuses"));
  // "Uebernehmen" is a button of the fuse editor that changes nothing: the
  // bytes follow the check lists at once, and the hexadecimal edits only
  // show them.
  button_change_fuses_ = new QPushButton(QStringLiteral("Uebernehmen"), seite);
  button_change_fuses_->setObjectName(QStringLiteral("Button_Change_Fuses"));
  knoepfe->addSpacing(14);
  knoepfe->addWidget(button_read_fuses_);
  knoepfe->addWidget(button_write_fuses_);
  knoepfe->addWidget(button_change_fuses_);
  knoepfe->addStretch(1);
  oben->addLayout(knoepfe);
  spalte->addLayout(oben);

  auto* voreinstellungen = new QHBoxLayout;
  // One field per preset; each fills its entry of presets_, which Oberflaeche_bauen then adds to
  // befehle_.
  for (std::size_t p = 0; p < FUSE_PRESETS; ++p) voreinstellungen->addWidget(Preset_bauen(p));
  voreinstellungen->addStretch(1);
  spalte->addLayout(voreinstellungen);
  return seite;
}

QWidget* TForm_Prommer::Preset_bauen(std::size_t preset) {
  // The button with its picture below it, the value label and the text
  // labels to its right.
  const QString buchstabe(QChar::fromLatin1(PRESET_BUCHSTABEN[preset]));
  auto* feld = new QWidget;
  auto* raster = new QGridLayout(feld);
  raster->setContentsMargins(0, 4, 12, 0);
  raster->setVerticalSpacing(0);
  Preset_Elemente& e = presets_[preset];
  e.Button = new QPushButton(feld);
  e.Button->setObjectName(QStringLiteral("Button_") + buchstabe);
  e.Button->setMinimumWidth(120);
  // The button spans rows 0–1 and the picture rows 2–4, with one label per row in column 1; the
  // row after the last label takes the spare height.
  raster->addWidget(e.Button, 0, 0, 2, 1, Qt::AlignTop);
  e.Bild = new QLabel(feld);
  e.Bild->setObjectName(QStringLiteral("Image_") + buchstabe);
  e.Bild->setPixmap(Preset_Bild());
  raster->addWidget(e.Bild, 2, 0, 3, 1, Qt::AlignTop | Qt::AlignHCenter);
  for (std::size_t i = 0; i < e.Labels.size(); ++i) {
    e.Labels[i] = new QLabel(feld);
    e.Labels[i]->setObjectName(QStringLiteral("Label_%1%2").arg(buchstabe).arg(i + 1));
    raster->addWidget(e.Labels[i], static_cast<int>(i), 1);
  }
  raster->setRowStretch(static_cast<int>(e.Labels.size()), 1);
  connect(e.Button, &QPushButton::clicked, this, [this, preset] { steuerung_.Preset_schreiben(preset); });
  return feld;
}

void TForm_Prommer::Verbinden() {
  // activated reports only the user's choices, not the index Aktualisieren sets.
  connect(combo_prommer_typ_, &QComboBox::activated, this, [this](int i) { steuerung_.Prommer_gewaehlt(i); });
  connect(combo_port_, &QComboBox::activated, this, [this](int i) { steuerung_.Port_gewaehlt(i); });
  // A typed port (a pseudo-terminal, a by-id link) counts when Enter is
  // pressed or the field is left.
  const auto eingegeben = [this] { steuerung_.Port_eingegeben(combo_port_->currentText().toStdString()); };
  // Enter fires both returnPressed and editingFinished, so Port_eingegeben can be called twice
  // with the same text.
  connect(combo_port_->lineEdit(), &QLineEdit::returnPressed, this, eingegeben);
  connect(combo_port_->lineEdit(), &QLineEdit::editingFinished, this, eingegeben);
  connect(button_ports_, &QPushButton::clicked, this, [this] { steuerung_.Ports_neu_einlesen(); });
  // Aktualisieren blocks this signal while it sets the page, so only the user's tab changes reach
  // the steering.
  connect(page_control_, &QTabWidget::currentChanged, this, [this](int i) { steuerung_.Seite_gewechselt(i); });
  // textEdited reports only typing, not the setText calls made by Text_setzen.
  connect(edit_flash_quelle_, &QLineEdit::textEdited, this,
          [this](const QString& t) { steuerung_.Flash_Quelle_setzen(t.toStdString()); });
  connect(button_suchen_, &QPushButton::clicked, this, [this] { Flash_Quelle_suchen(); });
  connect(button_write_flash_, &QPushButton::clicked, this, [this] { steuerung_.Schreibe_Flash(); });
  connect(button_read_signature_, &QPushButton::clicked, this, [this] { steuerung_.Lese_Signatur(); });
  connect(button_read_fuses_, &QPushButton::clicked, this, [this] { steuerung_.Lese_Fuses(); });
  connect(button_write_fuses_, &QPushButton::clicked, this, [this] { steuerung_.Schreibe_Fuses(); });
  connect(button_send_line_, &QPushButton::clicked, this, [this] { steuerung_.Ausfuehren(); });
  connect(button_close_, &QPushButton::clicked, this, [this] { Schliessen(); });
}

// ---- Events -------------------------------------------------------------------

void TForm_Prommer::showEvent(QShowEvent* e) {
  Nebenfenster::showEvent(e);
  // The base class goes first, then the steering is told that the window is shown.
  steuerung_.Anzeigen();
}

void TForm_Prommer::closeEvent(QCloseEvent* e) {
  // The title bar's close stores the state with the current tab and accepts the event; the Close
  // button's Schliessen does the same and then hides.
  steuerung_.Schliessen(page_control_->currentIndex());
  e->accept();
}

void TForm_Prommer::Schliessen() {
  steuerung_.Schliessen(page_control_->currentIndex());
  hide();
}

void TForm_Prommer::Haken_geklickt(Fuse_Liste liste, int eintrag, bool gesetzt) {
  // A refused click (an unused bit, a running tool) puts the box back.
  if (!steuerung_.Fuse_Haken_setzen(liste, static_cast<std::size_t>(eintrag), gesetzt)) Fuses_anzeigen();
}

void TForm_Prommer::Flash_Quelle_suchen() {
  // The dialog starts in the program folder from the settings; a cancel leaves the source
  // unchanged.
  const QString datei = datei_dialog_(Q(kontext_.einstellungen.Programmverzeichnis.string()));
  if (!datei.isEmpty()) steuerung_.Flash_Quelle_setzen(datei.toStdString());
}

// ---- State to widgets ---------------------------------------------------------

void TForm_Prommer::Aktualisieren() {
  Text_setzen(*edit_atmega_typ_, steuerung_.Edit_ATMEGA_Typ());
  {
    QSignalBlocker sperre(combo_prommer_typ_);
    Eintraege_setzen(*combo_prommer_typ_, steuerung_.Prommer_Eintraege());
    combo_prommer_typ_->setCurrentIndex(steuerung_.Prommer_Auswahl());
  }
  Ports_anzeigen();
  // Refitted on every refresh into the label's fixed size.
  image_prommer_->setPixmap(Bild_einpassen(steuerung_.Bild_Pfad(), image_prommer_->size()));
  Text_setzen(*edit_flash_quelle_, steuerung_.Edit_Flash_Quelle());
  Text_setzen(*edit_device_signature_, steuerung_.Edit_Device_Signature());
  Text_setzen(*edit_avrdude_, steuerung_.Edit_AVRDUDE());
  Fuses_anzeigen();
  Presets_anzeigen();
  {
    QSignalBlocker sperre(page_control_);
    // The stored page is clamped to the two pages, so an out-of-range value shows the nearest one.
    page_control_->setCurrentIndex(std::clamp(steuerung_.Aktive_Seite(), SEITE_FLASH, SEITE_FUSES));
  }
  // Last, so that the enabled state and the poll timer follow the state after all fields are set.
  Befehle_freigeben();
}

void TForm_Prommer::Ports_anzeigen() {
  const Port_Liste& ports = steuerung_.Ports();
  QSignalBlocker sperre(combo_port_);
  // The line edit is blocked as well, so setting its text is not reported as typing.
  QSignalBlocker sperre_edit(combo_port_->lineEdit());
  Eintraege_setzen(*combo_port_, ports.Listeneintraege());
  // Typing is allowed only when the list holds serial ports.
  combo_port_->lineEdit()->setReadOnly(ports.Listenart() != Port_Liste::Art::seriell);
  combo_port_->setCurrentIndex(ports.Auswahl());
  // No entry selected (index below 0): the typed port is shown as the field's text.
  if (ports.Auswahl() < 0) combo_port_->setEditText(Q(ports.Eingegebener_Port()));
}

void TForm_Prommer::Fuses_anzeigen() {
  const std::pair<Fuse_Liste, QListWidget*> listen[] = {{Fuse_Liste::H, check_h_}, {Fuse_Liste::L, check_l_}};
  for (const auto& [liste, widget] : listen) {
    QSignalBlocker sperre(widget);
    const Fuse_Eintraege& eintraege = steuerung_.Fuse_Liste_Eintraege(liste);
    const Fuse_Haken haken = steuerung_.Fuse_Liste_Haken(liste);
    // An unknown byte: every box half set, no bit of any controller shown.
    const bool bekannt = steuerung_.Fuse_Liste_bekannt(liste);
    for (std::size_t i = 0; i < FUSE_BITS; ++i) {
      QListWidgetItem* eintrag = widget->item(static_cast<int>(i));
      eintrag->setText(Q(eintraege[i].Text));
      // Inactive bits stay checkable but are not enabled, so they show greyed and the user cannot
      // toggle them.
      eintrag->setFlags(eintraege[i].Aktiv ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled : Qt::ItemIsUserCheckable);
      // Unknown byte: every box is PartiallyChecked; known byte: each box follows its bit in
      // haken.
      eintrag->setCheckState(!bekannt ? Qt::PartiallyChecked : haken[i] ? Qt::Checked : Qt::Unchecked);
    }
    widget->viewport()->update();
  }
  Text_setzen(*edit_hfuse_, steuerung_.Edit_FUSE_Hfuse());
  Text_setzen(*edit_lfuse_, steuerung_.Edit_FUSE_Lfuse());
}

void TForm_Prommer::Presets_anzeigen() {
  const std::array<bool, FUSE_PRESETS> gezeigt = steuerung_.Gezeigte_Presets();
  for (std::size_t p = 0; p < FUSE_PRESETS; ++p) {
    const Preset_Elemente& e = presets_[p];
    const REC_Button_Fuses& werte = steuerung_.Preset(p);
    e.Button->setVisible(gezeigt[p]);
    e.Bild->setVisible(gezeigt[p]);
    e.Button->setText(Q(werte.Caption));
    for (std::size_t i = 0; i < e.Labels.size(); ++i) {
      // Label 0 shows the preset's value text and labels 1 onward show T[0], T[1] and so on. A
      // hidden preset gets empty texts, and empty labels are hidden, so short presets leave no
      // gaps.
      const std::string text = !gezeigt[p] ? std::string()
                               : i == 0    ? Preset_Werte_Text(werte)
                                           : werte.T[i - 1];
      e.Labels[i]->setText(Q(text));
      e.Labels[i]->setVisible(!text.empty());
    }
  }
}

void TForm_Prommer::Befehle_freigeben() {
  const bool frei = steuerung_.Befehle_aktiv();
  for (QWidget* w : befehle_) w->setEnabled(frei);
  // The poll timer runs exactly while the steering reports a run. It is started only when stopped,
  // so its interval is not restarted on every refresh.
  if (steuerung_.Laeuft() && !lauf_timer_->isActive()) lauf_timer_->start();
  if (!steuerung_.Laeuft()) lauf_timer_->stop();
}

}  // namespace tivora
