/*
 * Builds the new-program dialog and keeps its widgets in step with a Neue_Datei object, which
 * holds the state and the messages. The constructor makes two adapters before Neue_Datei, which
 * gets references to both. One adapter passes main-window requests to TForm_TV and the shared
 * program context. The other sends the overwrite question and the folder choice either to Qt
 * dialogs or to a replacement set through Rueckfragen_setzen. User actions call Neue_Datei's event
 * methods. Each time Neue_Datei calls the observer set in Ereignisse_verbinden, Zustand_zeigen
 * rewrites the fields, lists and picture.
 */
#include "ide/form_neu.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>
#include <vector>

#include "ide/hauptfenster.h"
#include "ide/kern/einstellungen.h"
#include "ide/kern/neue_datei.h"
#include "ide/kern/schriftgroessen.h"
#include "ide/meldungsliste_ansicht.h"
#include "tools/controller_auswahl.h"
#include "tools/controller_tabelle.h"
#include "tools/fenster/listeneintraege.h"

namespace tivora {

namespace {

namespace fs = std::filesystem;

constexpr int BREITE = 928;
constexpr int HOEHE = 450;
// The picture area's full size. Its height is fixed, while its width may shrink to half, 300
// pixels, when the window is narrow.
constexpr QSize BILD_GROESSE(600, 260);
// Width in pixels of the frame that holds the board and controller column; it does not change with
// the window.
constexpr int RECHTE_SPALTE = 288;
constexpr int BEMERKUNG_HOEHE = 80;

// fromStdString reads the bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Sets the edit's text only when it differs, so the caret of a user who is
// typing stays where it is.
void Text_setzen(QLineEdit& edit, const std::string& text) {
  const QString neu = Q(text);
  if (edit.text() != neu) edit.setText(neu);
}

// Refills the combo box only when its entries differ, then selects `index`
// (-1: none).
void Liste_setzen(QComboBox& box, const std::vector<std::string>& eintraege, int32_t index) {
  // While the blocker lives the box emits no signals at all. Refilling and reselecting therefore
  // reach no slot connected to it.
  const QSignalBlocker still(box);
  Eintraege_setzen(box, eintraege);
  // An index of -1 leaves the box showing no selection.
  box.setCurrentIndex(index);
}

// Unlike the combo box, the remark list is cleared and refilled on every Zustand_zeigen call.
void Liste_setzen(QListWidget& liste, const std::vector<std::string>& zeilen) {
  liste.clear();
  for (const std::string& z : zeilen) liste.addItem(Q(z));
}

// The picture area: the picture fitted into the area with its proportions
// kept, fitted anew whenever the area changes its width (a narrow screen
// gives it less than its full width).
class Bildanzeige : public QLabel {
 public:
  using QLabel::QLabel;

  // The original is kept and every fit scales from it, so repeated resizes never scale an already
  // scaled copy. Example: a 1200x520 picture in a 450x260 area becomes 450x195, because fitting
  // the height would need 600 pixels of width.
  void Bild_setzen(const QPixmap& bild) {
    bild_ = bild;
    Einpassen();
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QLabel::resizeEvent(e);
    Einpassen();
  }

 private:
  void Einpassen() {
    // A null picture, for no file or a file that could not be read, clears the label so the
    // previous board's picture does not stay.
    if (bild_.isNull()) {
      clear();
      return;
    }
    setPixmap(bild_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }

  QPixmap bild_;
};

// The object name lets the label be found by name, for example with findChild.
QLabel* Beschriftung(const QString& text, const char* name, QWidget* eltern) {
  auto* l = new QLabel(text, eltern);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

// ---------------------------------------------------------------------------
// The main window's side of the dialog

class TForm_Neu::Hauptfenster_Anbindung : public Neu_Hauptfenster {
 public:
  // Only references are stored, so the program context and the main window must outlive the
  // adapter.
  Hauptfenster_Anbindung(Programm_Kontext& kontext, TForm_TV& fenster) : kontext_(kontext), fenster_(fenster) {}

  Einstellungen& Einstellungsfelder() override { return kontext_.einstellungen; }
  bool Text_ohne_Datei_sichern() override { return fenster_.Text_vor_neuem_Programm_sichern(); }
  bool Hauptquelle_wechseln(const std::filesystem::path& pas_datei) override {
    return fenster_.Hauptquelle_wechseln(pas_datei, true);
  }

  // The shared controller table is read again, and the shared selection is
  // made anew, so it stays valid when the table has shrunk. The messages
  // of the reading go to the device window's own list, not to the dialog.
  void ATMEGA_Array_einlesen() override { kontext_.auswahl.Tabelle_einlesen(kontext_.einstellungen.Programmverzeichnis); }

 private:
  Programm_Kontext& kontext_;
  TForm_TV& fenster_;
};

// ---------------------------------------------------------------------------
// The question box and the folder dialog, or the answers of a test

class TForm_Neu::Rueckfragen_Weiche : public Neu_Rueckfragen {
 public:
  explicit Rueckfragen_Weiche(QWidget& fenster) : fenster_(fenster) {}

  // When set, every question goes to this object and no Qt dialog opens; nullptr brings back the
  // window's own dialogs. It is not owned, so the caller keeps it alive while it is set.
  Neu_Rueckfragen* ersatz = nullptr;

  bool Ueberschreiben_bestaetigen(const std::string& frage) override {
    if (ersatz != nullptr) return ersatz->Ueberschreiben_bestaetigen(frage);
    // Each CRLF pair in the question becomes a single newline before the box shows it.
    QMessageBox box(QMessageBox::Question, fenster_.windowTitle(),
                    Q(frage).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::Yes | QMessageBox::Cancel, &fenster_);
    // Only the labels change; the result below is still compared with the Yes button's code.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    // Enter alone never overwrites a program.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    // Escape counts as Cancel, so any answer other than Ja returns false.
    return box.exec() == QMessageBox::Yes;
  }

  std::optional<fs::path> Ordner_waehlen(const fs::path& start) override {
    if (ersatz != nullptr) return ersatz->Ordner_waehlen(start);
    QFileDialog dialog(&fenster_, QStringLiteral("Ordner auswählen"), Q(start.string()));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Ordner:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Auswählen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    // Cancelling, or an accept with nothing selected, gives nullopt, meaning no folder was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // toStdString gives UTF-8 bytes, which fs::path takes as a narrow string.
    return fs::path(dialog.selectedFiles().front().toStdString());
  }

 private:
  QWidget& fenster_;
};

// ---------------------------------------------------------------------------

TForm_Neu::TForm_Neu(Programm_Kontext& kontext, TForm_TV& hauptfenster)
    : Nebenfenster(kontext, &hauptfenster, QStringLiteral("neue Datei erzeugen")),
      hauptfenster_(hauptfenster),
      anbindung_(std::make_unique<Hauptfenster_Anbindung>(kontext, hauptfenster)),
      rueckfragen_(std::make_unique<Rueckfragen_Weiche>(*this)),
      neue_datei_(std::make_unique<Neue_Datei>(kontext.einstellungen.Programmverzeichnis, kontext.controller,
                                               *anbindung_, *rueckfragen_)) {
  setObjectName(QStringLiteral("Form_Neu"));
  // The order matters: the connections need the widgets, and Zustand_zeigen needs both the widgets
  // and the observer link.
  Oberflaeche_bauen();
  Ereignisse_verbinden();
  // Fills the widgets once from the starting state, before any change has been reported.
  Zustand_zeigen();
}

// The list view leaves the dialog's message list before that list goes with
// the dialog object; the other widgets only hold Qt state.
TForm_Neu::~TForm_Neu() {
  // The observer is cleared first, so Neue_Datei can no longer call Zustand_zeigen on a window
  // that is being destroyed.
  neue_datei_->Beobachter_setzen({});
  delete listbox_meldungen_;
}

// Only the switch's replacement pointer changes; the Qt dialogs stay in place for nullptr.
void TForm_Neu::Rueckfragen_setzen(Neu_Rueckfragen* rueckfragen) { rueckfragen_->ersatz = rueckfragen; }

void TForm_Neu::Oberflaeche_bauen() {
  auto* spalte = Spalte_anlegen();
  spalte->setContentsMargins(8, 8, 8, 8);
  spalte->setSpacing(6);

  // The view shows Neue_Datei's message list, so neue_datei_ must already exist here. Stretch 1
  // gives the view all spare height.
  listbox_meldungen_ = new Meldungsliste_Ansicht(neue_datei_->Meldungen(), this);
  spalte->addWidget(listbox_meldungen_, 1);

  auto* felder = new QGridLayout;
  felder->setHorizontalSpacing(8);
  felder->setVerticalSpacing(4);
  edit_neu_pfad_ = new QLineEdit(this);
  edit_neu_pfad_->setObjectName(QStringLiteral("Edit_Neu_Pfad"));
  button_neu_name_ = new QPushButton(QStringLiteral("auswählen"), this);
  button_neu_name_->setObjectName(QStringLiteral("Button_Neu_Name"));
  edit_neu_name_ = new QLineEdit(this);
  edit_neu_name_->setObjectName(QStringLiteral("Edit_Neu_Name"));
  felder->addWidget(Beschriftung(QStringLiteral("Dateipfad:"), "Label1", this), 0, 0);
  felder->addWidget(edit_neu_pfad_, 0, 1);
  felder->addWidget(button_neu_name_, 0, 2);
  felder->addWidget(Beschriftung(QStringLiteral("Dateiname:"), "Label2", this), 1, 0);
  felder->addWidget(edit_neu_name_, 1, 1);
  // Only column 1, the two edits, takes spare width; the labels and the button keep their own
  // size.
  felder->setColumnStretch(1, 1);
  spalte->addLayout(felder);

  auto* unten = new QHBoxLayout;
  unten->setSpacing(16);
  image_board_device_ = new Bildanzeige(this);
  image_board_device_->setObjectName(QStringLiteral("Image_Board_Device"));
  // Its full width where there is room; on a narrow screen down to half.
  image_board_device_->setFixedHeight(BILD_GROESSE.height());
  // The width may range from 300 to 600 pixels, while the height stays at 260.
  image_board_device_->setMinimumWidth(BILD_GROESSE.width() / 2);
  image_board_device_->setMaximumWidth(BILD_GROESSE.width());
  image_board_device_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  image_board_device_->setAlignment(Qt::AlignCenter);
  // A stretch of 1000, against 1 for the trailing stretch, gives nearly all spare width to the
  // picture until it reaches 600 pixels. Width beyond that goes to the trailing stretch.
  unten->addWidget(image_board_device_, 1000, Qt::AlignTop);

  auto* rechts = new QVBoxLayout;
  rechts->setSpacing(4);
  combobox_board_ = new QComboBox(this);
  combobox_board_->setObjectName(QStringLiteral("ComboBox_Board"));
  combobox_uc_typ_ = new QComboBox(this);
  combobox_uc_typ_->setObjectName(QStringLiteral("ComboBox_uC_Typ"));
  listbox_bemerkung_ = new QListWidget(this);
  listbox_bemerkung_->setObjectName(QStringLiteral("ListBox_Bemerkung"));
  listbox_bemerkung_->setFixedHeight(BEMERKUNG_HOEHE);
  // The remark list only displays text: it allows no selection and takes no focus, so Tab skips
  // it.
  listbox_bemerkung_->setSelectionMode(QAbstractItemView::NoSelection);
  listbox_bemerkung_->setFocusPolicy(Qt::NoFocus);
  rechts->addWidget(Beschriftung(QStringLiteral("Board:"), "Label4", this));
  rechts->addWidget(combobox_board_);
  rechts->addSpacing(4);
  rechts->addWidget(Beschriftung(QStringLiteral("Controller:"), "Label3", this));
  rechts->addWidget(combobox_uc_typ_);
  rechts->addSpacing(8);
  rechts->addWidget(listbox_bemerkung_);
  rechts->addStretch(1);
  auto* knoepfe = new QHBoxLayout;
  button_datei_erzeugen_ = new QPushButton(QStringLiteral("Datei erzeugen"), this);
  button_datei_erzeugen_->setObjectName(QStringLiteral("Button_Datei_erzeugen"));
  button_schliessen_ = new QPushButton(QStringLiteral("Schliessen"), this);
  button_schliessen_->setObjectName(QStringLiteral("Button_Schliessen"));
  knoepfe->addWidget(button_datei_erzeugen_);
  knoepfe->addWidget(button_schliessen_);
  rechts->addLayout(knoepfe);

  auto* rechts_rahmen = new QWidget(this);
  rechts_rahmen->setFixedWidth(RECHTE_SPALTE);
  rechts->setContentsMargins(0, 0, 0, 0);
  rechts_rahmen->setLayout(rechts);
  unten->addWidget(rechts_rahmen);
  unten->addStretch(1);
  spalte->addLayout(unten);
  Fenstergroesse_festlegen(QSize(BREITE, HOEHE));
}

// User actions only: `activated` and `textEdited` are not emitted when the
// window itself sets a selection or a text.
void TForm_Neu::Ereignisse_verbinden() {
  // The lambdas capture a reference to Neue_Datei, which lives as long as the dialog. Each
  // connection has `this` as its context, so it ends with the window.
  Neue_Datei& d = *neue_datei_;
  connect(combobox_board_, &QComboBox::activated, this, [&d](int i) { d.Board_gewaehlt(i); });
  connect(combobox_uc_typ_, &QComboBox::activated, this, [&d](int i) { d.Controller_gewaehlt(i); });
  // The edited text reaches Neue_Datei as UTF-8 bytes.
  connect(edit_neu_pfad_, &QLineEdit::textEdited, this, [&d](const QString& t) { d.Pfad_geaendert(t.toStdString()); });
  connect(edit_neu_name_, &QLineEdit::textEdited, this, [&d](const QString& t) { d.Name_geaendert(t.toStdString()); });
  connect(button_neu_name_, &QPushButton::clicked, this, [&d] { d.Ordner_auswaehlen(); });
  connect(button_datei_erzeugen_, &QPushButton::clicked, this, [&d] { d.Datei_erzeugen(); });
  // Schliessen only hides the dialog; its object and state stay for the next Anzeigen.
  connect(button_schliessen_, &QPushButton::clicked, this, [this] { hide(); });
  d.Beobachter_setzen([this] { Zustand_zeigen(); });
}

void TForm_Neu::Anzeigen() {
  // FormShow runs only for a hidden dialog, so bringing a visible one to the front neither
  // recentres it nor resets its font.
  if (!isVisible()) FormShow();
  Nebenfenster::Anzeigen();
}

void TForm_Neu::FormShow() {
  Zentrieren();
  QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The size index is read from the settings fields each time the dialog is shown, so a new choice
  // reaches this list the next time it opens.
  const int punkte = Schriftgroesse(kontext_.einstellungen.Item_Index_Meldungen_FontGroesse);
  schrift.setPointSize(punkte);
  listbox_meldungen_->Schrift_setzen(schrift, Meldungen_Zeilenhoehe(punkte));
  neue_datei_->Anzeigen();
}

// Centred over the main window; showing it keeps it on the screen.
void TForm_Neu::Zentrieren() {
  // Integer halves of the size difference. Example: main window at x 100 and 1106 wide, dialog 928
  // wide, gives x = 100 + 178/2 = 189. A dialog wider than the main window gets a negative offset.
  move(hauptfenster_.x() + (hauptfenster_.width() - width()) / 2,
       hauptfenster_.y() + (hauptfenster_.height() - height()) / 2);
}

void TForm_Neu::Zustand_zeigen() {
  const Neue_Datei& d = *neue_datei_;
  Text_setzen(*edit_neu_pfad_, d.Pfad_Text());
  Text_setzen(*edit_neu_name_, d.Name_Text());
  Liste_setzen(*combobox_board_, d.Board_Liste(), d.Board_Auswahl());
  Liste_setzen(*combobox_uc_typ_, d.uC_Liste(), d.uC_Auswahl());
  // The controller box is refilled even while uC_Liste_aktiv disables it.
  combobox_uc_typ_->setEnabled(d.uC_Liste_aktiv());
  Liste_setzen(*listbox_bemerkung_, d.Bemerkung());
  Bild_zeigen();
  // Scrolling to the bottom after each state change keeps the newest message in view.
  listbox_meldungen_->scrollToBottom();
}

// The picture fills the area as far as its proportions allow.
void TForm_Neu::Bild_zeigen() {
  const std::string bild = neue_datei_->Bild().string();
  // An unchanged path skips reading and scaling the file again on every state change.
  if (bild == bild_) return;
  bild_ = bild;
  // The cast holds because Oberflaeche_bauen creates this label as a Bildanzeige. An empty path
  // gives a null pixmap, which clears the label.
  static_cast<Bildanzeige*>(image_board_device_)->Bild_setzen(bild.empty() ? QPixmap() : QPixmap(Q(bild)));
}

}  // namespace tivora
