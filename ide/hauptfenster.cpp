/*
 * Builds the main window and carries the IDE's work through it. Construction lays out the tool
 * bar, the search row and a vertical splitter, with TABS editor tabs above the shared message
 * list. FormCreate then reads the settings file and loads the main source, and FormDestroy writes
 * sources and settings back at the end. File indices map to tabs through Tab_der_Datei: 1 is the
 * main source and 2..INCLUDE_TABS+1 the include files. Loading, error positions and line marks all
 * go through that mapping. Compiler_starten brings the debugger's line marks up to date before a
 * compile and updates the shared controller selection after it.
 */
#include "ide/hauptfenster.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "compiler/frontend/compiler.h"
#include "ide/bilder.h"
#include "ide/compile_lampe.h"
#include "ide/editor.h"
#include "ide/hilfe_anbindung.h"
#include "ide/kern/einstellungen.h"
#include "ide/kern/meldungsliste.h"
#include "ide/kern/schriftgroessen.h"
#include "ide/meldungsliste_ansicht.h"
#include "ide/schluesselwort_lexer.h"
#include "platform/pfade.h"
#include "tools/controller_auswahl.h"
#include "tools/debug_marken.h"
#include "tools/fenster/nebenfenster.h"

namespace tivora {

namespace {

namespace fs = std::filesystem;

// Decodes UTF-8 with an explicit length, so the view needs no terminating zero.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
// The path is converted through its narrow string().
QString QP(const fs::path& p) { return QString::fromStdString(p.string()); }

struct Knopfbeschreibung {
  Werkzeugknopf knopf;
  const char* name;
  const char* hinweis;
  // When true, a separator goes onto the tool bar before this button.
  bool trenner_davor;
};

// The tool bar, left to right, with the hints the buttons show.
constexpr std::array<Knopfbeschreibung, 11> kWerkzeuge = {{
    {Werkzeugknopf::Datei_neu, "ToolButton_Datei_neu", "Datei Neu", false},
    {Werkzeugknopf::Datei_oeffnen, "ToolButton_Datei_oeffnen", "Datei oeffnen", false},
    {Werkzeugknopf::Speichern, "ToolButton_Speichern", "Speichern", false},
    {Werkzeugknopf::Device, "ToolButton_Device", "Device", true},
    {Werkzeugknopf::Compilieren, "ToolButton_Compilieren", "Kompilieren", true},
    {Werkzeugknopf::Prommer, "ToolButton_Prommer", "Prommer", false},
    {Werkzeugknopf::Compile_and_Run, "ToolButton_Compile_and_Run", "Kompilieren und Programmieren", false},
    {Werkzeugknopf::Debugger, "ToolButton_Debugger", "Debugger", true},
    {Werkzeugknopf::Einstellungen, "ToolButton_Einstellungen", "Einstellungen", true},
    {Werkzeugknopf::Hilfe, "ToolButton_Hilfe", "Keyword Hilfe", false},
    {Werkzeugknopf::Beenden, "ToolButton_Beenden", "Beenden", true},
}};

// The fixed-pitch font of the editors, the message list and the search
// field: DejaVu Sans Mono (Debian's fonts-dejavu-core), else the system's
// fixed font.
QFont Festbreitenschrift(int punkte) {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace, QFont::PreferDefault);
  f.setFixedPitch(true);
  // QFontInfo reports the font actually matched. If that font is not fixed-pitch, the system's
  // fixed font replaces it, and the point size is then set on whichever font is kept.
  if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSize(punkte);
  return f;
}

}  // namespace

// Qt file-dialog filters separated by ";;": first the .pas files, then all files.
const char* TForm_TV::Dateifilter() { return "TIVORA-Dateien (*.pas);;alle Dateien (*)"; }

TForm_TV::TForm_TV(Programm_Kontext& kontext, Uebersetzung& uebersetzung, const Startdaten& start)
    : QMainWindow(nullptr), kontext_(kontext), uebersetzung_(uebersetzung) {
  setObjectName(QStringLiteral("Form_TV"));
  // Oberflaeche_bauen must run first, since FormCreate fills the editors, tabs and label it
  // creates.
  Oberflaeche_bauen();
  FormCreate(start);
}

TForm_TV::~TForm_TV() = default;

// ---------------------------------------------------------------------------
// Layout

void TForm_TV::Oberflaeche_bauen() {
  // These bounds stay in force on a first start; when a settings file exists, Fenster_anordnen
  // replaces them.
  setGeometry(427, 168, 1106, 801);
  setMinimumSize(200, 150);
  Werkzeugleiste_bauen();

  auto* mitte = new QWidget(this);
  auto* spalte = new QVBoxLayout(mitte);
  spalte->setContentsMargins(2, 2, 2, 2);
  spalte->setSpacing(2);

  auto* panel2 = new QWidget(mitte);
  panel2->setObjectName(QStringLiteral("Panel2"));
  Suchzeile_bauen(panel2);
  spalte->addWidget(panel2);

  // With collapsing switched off, neither pane can be dragged down to zero height.
  splitter_ = new QSplitter(Qt::Vertical, mitte);
  splitter_->setObjectName(QStringLiteral("Splitter1"));
  splitter_->setChildrenCollapsible(false);
  page_control_ = new QTabWidget(splitter_);
  page_control_->setObjectName(QStringLiteral("PageControl1"));
  page_control_->setUsesScrollButtons(true);

  // The source word list starts with no controller names; Controller_Namen_setzen later adds them.
  pas_listen_ = std::make_shared<const Wortlisten>(PAS_Wortlisten({}));
  const auto asm_listen = std::make_shared<const Wortlisten>(ASM_Wortlisten());
  const auto lst_listen = std::make_shared<const Wortlisten>(LST_Wortlisten());
  // Every tab except ASM and TRC, the include tabs among them, shares the one source word-list
  // object.
  for (int tab = 0; tab < TABS; ++tab) {
    QString name, titel;
    std::shared_ptr<const Wortlisten> listen = pas_listen_;
    if (tab == TAB_PAS) {
      name = QStringLiteral("PAS");
      titel = name;
    } else if (tab == TAB_ASM) {
      name = titel = QStringLiteral("ASM");
      listen = asm_listen;
    } else if (tab == TAB_TRC) {
      name = titel = QStringLiteral("TRC");
      listen = lst_listen;
    } else {
      // An include tab is named after its tab index, so tab 1 is INC1, which holds file index 2.
      name = QStringLiteral("INC%1").arg(tab);
      titel = name;
    }
    auto* seite = new QWidget(page_control_);
    seite->setObjectName(QStringLiteral("TabSheet_") + name);
    auto* rahmen = new QVBoxLayout(seite);
    rahmen->setContentsMargins(0, 0, 0, 0);
    auto* editor = new Editor(seite);
    editor->setObjectName(QStringLiteral("SynEdit_") + name);
    // The lexer's parent is the editor, so it is deleted together with it.
    auto* lexer = new Schluesselwort_Lexer(listen, editor);
    editor->setLexer(lexer);
    rahmen->addWidget(editor);
    page_control_->addTab(seite, titel);
    // Both arrays are indexed by tab position. That matches the QTabWidget index because the tabs
    // are added in order from 0 to TABS-1.
    editoren_[static_cast<std::size_t>(tab)] = editor;
    lexer_[static_cast<std::size_t>(tab)] = lexer;
    // F1 on the main editor and the first twenty include editors.
    if (tab <= 20) {
      editor->F1_abfangen(true);
      // F1 first writes a green note to the message list and then opens the keyword help.
      connect(editor, &Editor::F1_gedrueckt, this, [this] {
        kontext_.meldungen.Meldung_ausgeben("... F1 Taste gedrückt", FARBE_GRUEN);
        Keyword_Hilfe();
      });
    }
  }
  // Only the main editor reports margin clicks, and each click toggles a debugger line mark.
  SynEdit_PAS().Randklicks_melden(true);
  connect(&SynEdit_PAS(), &Editor::Rand_geklickt, this, [this](int zeile) { SynEdit_PASGutterClick(zeile); });
  // Changing tabs moves the keyboard focus into the editor now on show.
  connect(page_control_, &QTabWidget::currentChanged, this, [this](int) { Aktiven_Editor_fokussieren(); });

  meldungen_ansicht_ = new Meldungsliste_Ansicht(kontext_.meldungen, splitter_);
  splitter_->addWidget(page_control_);
  splitter_->addWidget(meldungen_ansicht_);
  // On resize, the editors take all extra height and the message list keeps its own.
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  // Starts the split at 600 over 133 pixels. Fenster_anordnen later replaces the first value from
  // the settings file.
  splitter_->setSizes({600, 133});
  spalte->addWidget(splitter_, 1);
  setCentralWidget(mitte);
  Befehle_verbinden();

  // The fonts come last because they need every editor, lexer and the message view to exist.
  Editor_Font_setzen();
  Meldungen_Font_setzen();
}

void TForm_TV::Werkzeugleiste_bauen() {
  toolbar_ = new QToolBar(QStringLiteral("ToolBar1"), this);
  toolbar_->setObjectName(QStringLiteral("ToolBar1"));
  toolbar_->setIconSize(QSize(48, 48));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
  for (const Knopfbeschreibung& k : kWerkzeuge) {
    if (k.trenner_davor) toolbar_->addSeparator();
    // The icon is chosen by the enum value, and the hint serves as both action text and tool tip.
    QAction* a = toolbar_->addAction(QIcon(Werkzeugbild(static_cast<int>(k.knopf))), QString::fromUtf8(k.hinweis));
    a->setObjectName(QString::fromLatin1(k.name));
    a->setToolTip(QString::fromUtf8(k.hinweis));
    // Indexed by enum value, so Werkzeug(knopf) finds an action whatever its place on the tool
    // bar.
    werkzeuge_[static_cast<std::size_t>(k.knopf)] = a;
  }
  addToolBar(Qt::TopToolBarArea, toolbar_);
  setContextMenuPolicy(Qt::NoContextMenu);

  // The window pointer is read when the button is pressed, so a window stored in nebenfenster_
  // after construction is still found. A null pointer makes the press do nothing.
  connect(Werkzeug(Werkzeugknopf::Datei_neu), &QAction::triggered, this,
          [this] { Nebenfenster_zeigen(nebenfenster_.Form_Neu); });
  connect(Werkzeug(Werkzeugknopf::Device), &QAction::triggered, this,
          [this] { Nebenfenster_zeigen(nebenfenster_.Form_Device); });
  connect(Werkzeug(Werkzeugknopf::Prommer), &QAction::triggered, this,
          [this] { Nebenfenster_zeigen(nebenfenster_.Form_Prommer); });
  connect(Werkzeug(Werkzeugknopf::Debugger), &QAction::triggered, this, [this] { Debugger_zeigen(); });
  connect(Werkzeug(Werkzeugknopf::Einstellungen), &QAction::triggered, this,
          [this] { Nebenfenster_zeigen(nebenfenster_.Einstellungen_Form); });
  // Beenden closes the window the same way the title-bar button does.
  connect(Werkzeug(Werkzeugknopf::Beenden), &QAction::triggered, this, [this] { close(); });
}

void TForm_TV::Suchzeile_bauen(QWidget* panel) {
  auto* zeile = new QHBoxLayout(panel);
  zeile->setContentsMargins(2, 2, 2, 2);
  const QFont fest = Festbreitenschrift(10);

  edit_suchen_ = new QLineEdit(panel);
  edit_suchen_->setObjectName(QStringLiteral("Edit_Suchen"));
  edit_suchen_->setFont(fest);
  edit_suchen_->setFixedWidth(200);
  knopf_suchen_ = new QPushButton(QStringLiteral("Suchen"), panel);
  knopf_suchen_->setObjectName(QStringLiteral("BitBtn_Suchen"));
  knopf_suchen_->setToolTip(QStringLiteral("Suchen"));
  edit_ersetzen_ = new QLineEdit(panel);
  edit_ersetzen_->setObjectName(QStringLiteral("Edit_Ersetzen"));
  edit_ersetzen_->setFont(fest);
  edit_ersetzen_->setFixedWidth(200);
  knopf_ersetzen_ = new QPushButton(QStringLiteral("Ersetzen"), panel);
  knopf_ersetzen_->setObjectName(QStringLiteral("BitBtn_Suchen_und_Ersetzen"));
  label3_ = new QLabel(QStringLiteral("Quell-Pfad: "), panel);
  label3_->setObjectName(QStringLiteral("Label3"));
  label3_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long path takes only the room left; it never pushes the search row
  // over its buttons.
  label3_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  lampe_ = new Compile_Lampe(panel);

  zeile->addWidget(edit_suchen_);
  zeile->addWidget(knopf_suchen_);
  zeile->addSpacing(12);
  zeile->addWidget(edit_ersetzen_);
  zeile->addWidget(knopf_ersetzen_);
  zeile->addSpacing(12);
  // The path label, with stretch 1, takes the room left in the row; the lamp sits at the right
  // end.
  zeile->addWidget(label3_, 1);
  zeile->addWidget(lampe_);
}

// ---------------------------------------------------------------------------
// Creation and destruction

void TForm_TV::FormCreate(const Startdaten& start) {
  Einstellungen& e = kontext_.einstellungen;
  datei_waehlen_ = start.Datei_waehlen;
  // Both are stored as callables. FormDestroy reports failed writes through beenden_meldung_.
  beenden_meldung_ = [this](const std::string& text) {
    QMessageBox::warning(this, QStringLiteral("TIVORA"), Q(text));
  };
  beenden_frage_ = [this](const std::string& frage) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("TIVORA"), Q(frage), QMessageBox::Yes | QMessageBox::No,
                    this);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    // Enter alone never breaks off a write.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  };
  Hilfe_Anbindung_setzen(nullptr, nullptr);

  // The editors and the message list are emptied first, so the start message is the list's first
  // line.
  SynEdit_PAS().Leeren();
  SynEdit_ASM().Leeren();
  SynEdit_TRC().Leeren();
  kontext_.meldungen.Meldungen_loeschen();
  kontext_.meldungen.Meldung_ausgeben("TIVORA wurde gestartet ...", FARBE_GRUEN);

  // The program folder must be set before the settings file's path is derived from it.
  e.Programmverzeichnis = start.Programmordner.Ordner;
  for (const auto& m : start.Programmordner.Meldungen) kontext_.meldungen.Meldung_ausgeben(m.text, m.farbe);

  ini_pfad_ = Einstellungsdatei_Pfad(e.Programmverzeichnis);
  std::string ini_meldung;
  // A damaged file gets a red message, and its keys are still read like those of an intact file.
  // Only a missing file takes the first-start branch.
  const Einstellungsdatei_Stand ini_stand = Einstellungsdatei_laden(ini_, ini_pfad_, ini_meldung);
  if (ini_stand == Einstellungsdatei_Stand::beschaedigt) kontext_.meldungen.Meldung_ausgeben(ini_meldung, FARBE_ROT);
  if (ini_stand != Einstellungsdatei_Stand::fehlt) {
    Einstellungen_einlesen(ini_, start.Argument, e, gelesen_);
    Fenster_anordnen(gelesen_);
  } else {
    // First start: the main source named on the command line, otherwise
    // the one the user picks. No key is read; the fields keep their
    // initial values and the window its design bounds.
    fs::path datei = start.Argument;
    if (datei.empty() && start.Datei_waehlen) datei = start.Datei_waehlen(e.Programmverzeichnis);
    if (!datei.empty()) Quelle_setzen(e, datei);
  }

  // Runs in both branches, once the settings or the first-start choice have named the main source.
  Quelldatei_laden();

  // Every include tab starts hidden; INC_Tab_anzeigen or Fehlerstelle_anzeigen show one when it is
  // needed.
  for (int k = 2; k <= INCLUDE_TABS + 1; ++k) page_control_->setTabVisible(Tab_der_Datei(k), false);
  TRC_Tab_anpassen();

  // The caret is placed only after the main source is loaded, so the editor holds the text it
  // points into.
  Caret_einlesen(ini_, gelesen_);
  SynEdit_PAS().Caret_setzen(gelesen_.CaretX, gelesen_.CaretY);
  page_control_->setCurrentIndex(TAB_PAS);
  Compile_Status_setzen(1);
}

namespace {

// Window bounds from the settings file may be any Int32; Qt computes a
// window's edges in int and overflows far beyond any screen. Positions and
// sizes are kept within a million pixels (Auf_Bildschirm_bringen then pulls
// the window onto a screen).
constexpr int32_t kFenster_Grenze = 1 << 20;
// Example: a Left of 2,000,000,000 becomes 1,048,576; a Width of -5 becomes 0 through Groesse.
int Koordinate(int32_t v) { return std::clamp(v, -kFenster_Grenze, kFenster_Grenze); }
int Groesse(int32_t v) { return std::clamp(v, 0, kFenster_Grenze); }

}  // namespace

void TForm_TV::Fenster_anordnen(const Fensterdaten& f) {
  move(Koordinate(f.Left), Koordinate(f.Top));
  resize(Groesse(f.Width), Groesse(f.Height));
  // Only the editor pane's height comes from the settings file; the message list is asked for 133
  // pixels.
  splitter_->setSizes({Groesse(f.PageControl1_Height), 133});
}

void TForm_TV::Auf_Bildschirm_bringen() {
  const QRect platz = Bildschirmflaeche(*this);
  // An empty area leaves the window exactly as it is.
  if (platz.isEmpty()) return;
  // boundedTo takes the smaller of each side. Example: a 1106x801 window and 1280x720 usable space
  // give 1106x720.
  const QSize groesse = size().boundedTo(platz.marginsRemoved(Fensterrahmen(*this)).size());
  if (groesse != size()) resize(groesse);
  Auf_Bildschirm_schieben(*this);
}

void TForm_TV::FormDestroy() {
  // The flag makes the shutdown work run once, however many paths call FormDestroy.
  if (beendet_) return;
  beendet_ = true;
  std::vector<fs::path> fehlgeschlagen;
  // Closed by the user, the sources were saved (or left, as chosen) then;
  // otherwise no one is there to ask.
  if (!quellen_gesichert_) {
    Keine_Rueckfragen niemand;
    Quellen_sichern(true, {.beim_beenden = true, .neu_anlegen = false}, niemand, &fehlgeschlagen);
  }

  // Starting from the values read at start keeps keys not updated here, such as the editor pane's
  // height, as they were read.
  Fensterdaten f = gelesen_;
  // A maximized or minimized window stores its normal size, while the position always comes from
  // pos().
  const QRect r = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  f.Left = pos().x();
  f.Top = pos().y();
  f.Width = r.width();
  f.Height = r.height();
  f.CaretX = SynEdit_PAS().Caret_Spalte();
  f.CaretY = SynEdit_PAS().Caret_Zeile();
  Einstellungen_schreiben(ini_, kontext_.einstellungen, f);
  bool einstellungen_geschrieben = ini_.Speichern(ini_pfad_);
  if (!einstellungen_geschrieben)
    kontext_.meldungen.Meldung_ausgeben(
        "*** Fehler: die Einstellungsdatei " + ini_pfad_.string() + " konnte nicht geschrieben werden ***", FARBE_ROT);
  // Nothing is reported when every source and the settings file were written.
  if (fehlgeschlagen.empty() && einstellungen_geschrieben) return;

  std::string text = "*** Fehler beim Beenden: diese Dateien konnten nicht geschrieben werden:\n";
  for (const fs::path& p : fehlgeschlagen) text += "    " + p.string() + "\n";
  if (!einstellungen_geschrieben) text += "    " + ini_pfad_.string() + " (Einstellungen)\n";
  text += "Die Dateien sind unveraendert geblieben; was seit dem letzten Speichern geaendert wurde, ist verloren.";
  // The collected failures appear once, in a single message, and only when a message callable is
  // set.
  if (beenden_meldung_) beenden_meldung_(text);
}

// ---------------------------------------------------------------------------
// Focus: the active editor takes it when the tab changes, when the window is
// shown and when it becomes active, never on a mere repaint.

Editor* TForm_TV::Aktiven_Editor_fokussieren() {
  const int tab = page_control_->currentIndex();
  // currentIndex is -1 when there is no tab, and then nothing takes the focus.
  if (tab < 0 || tab >= TABS) return nullptr;
  Editor& e = Editor_in_Tab(tab);
  e.setFocus(Qt::OtherFocusReason);
  return &e;
}

void TForm_TV::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Only shows the program asked for run this; spontaneous ones from the window system do not move
  // the focus or reset the flag.
  if (!e->spontaneous()) {
    SynEdit_PAS().setFocus(Qt::OtherFocusReason);
    // Shown again after a close: edits from now on are saved at the next.
    quellen_gesichert_ = false;
  }
}

void TForm_TV::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Aktiven_Editor_fokussieren();
}

// ---------------------------------------------------------------------------
// Tabs

int TForm_TV::Tab_der_Datei(int32_t datei_index) const {
  // Example: file 5 maps to tab 4, while file 0, or any file beyond INCLUDE_TABS+1, gives -1.
  if (datei_index == 1) return TAB_PAS;
  if (datei_index >= 2 && datei_index <= INCLUDE_TABS + 1) return datei_index - 1;
  return -1;
}

Editor* TForm_TV::Editor_der_Datei(int32_t datei_index) {
  const int tab = Tab_der_Datei(datei_index);
  return tab < 0 ? nullptr : &Editor_in_Tab(tab);
}

// The path comes from the host's settings snapshot, so it follows the settings fields as they
// stand at this call.
fs::path TForm_TV::PAS_Datei_Pfad() const { return tivora::PAS_Datei_Pfad(kontext_.host.Einstellungen()); }

bool TForm_TV::Quelldatei_laden() {
  const fs::path p = PAS_Datei_Pfad();
  bool geladen = false;
  // A missing name or file only gives a dark blue note, and the editor keeps the text it had.
  if (kontext_.einstellungen.source_name.empty() || !plattform::Datei_existiert(p))
    kontext_.meldungen.Meldung_ausgeben("Datei: " + p.string() + " nicht gefunden ...", FARBE_DUNKELBLAU);
  else
    geladen = Editor_laden(SynEdit_PAS(), p);
  // The ASM and TRC editors are cleared only after a successful load, since their text belonged to
  // the previous source.
  if (geladen) {
    Schreibschutz_melden(p);
    SynEdit_ASM().Leeren();
    SynEdit_TRC().Leeren();
    // Nothing of this program is assembled yet.
    Compile_Status_setzen(1);
  }
  // The title is set even after a failed load, so it names the source the settings now point to.
  Titel_setzen();
  return geladen;
}

void TForm_TV::Titel_setzen() {
  const Einstellungen& e = kontext_.einstellungen;
  setWindowTitle(QStringLiteral("TIVORA64 - Version 1.7 - ") + Q(e.source_name) + QStringLiteral(".pas"));
  label3_->setText(QStringLiteral("Quell-Pfad: ") + QP(e.source_path));
}

bool TForm_TV::Editor_speichern(Editor& editor, const fs::path& pfad) {
  // On failure the red message names the path, and false tells the caller the editor was not
  // saved.
  if (editor.Speichern(pfad)) return true;
  kontext_.meldungen.Meldung_ausgeben("*** Fehler: die Datei " + pfad.string() + " konnte nicht gespeichert werden ***",
                                      FARBE_ROT);
  return false;
}

bool TForm_TV::Editor_laden(Editor& editor, const fs::path& pfad) {
  if (editor.Laden(pfad)) return true;
  kontext_.meldungen.Meldung_ausgeben("*** Fehler: die Datei " + pfad.string() + " konnte nicht gelesen werden ***",
                                      FARBE_ROT);
  return false;
}

void TForm_TV::INC_Tab_anzeigen(int32_t k) {
  // Any k outside the include range is ignored.
  if (k >= 2 && k <= INCLUDE_TABS + 1) page_control_->setTabVisible(Tab_der_Datei(k), true);
}

void TForm_TV::INC_Datei_laden(int32_t k, const INCLUDE_RECORD& eintrag) {
  // Excluding k below 2 keeps an include from ever being loaded into the main source's editor.
  Editor* e = k >= 2 ? Editor_der_Datei(k) : nullptr;
  if (e == nullptr) return;
  // An explicit path wins; otherwise the name is joined to the include's folder.
  const fs::path pfad = eintrag.Pfad.empty() ? eintrag.Ordner / plattform::Pfad_aus_Text(eintrag.Name) : eintrag.Pfad;
  if (Editor_laden(*e, pfad)) Schreibschutz_melden(pfad);
  // The tab takes the include's name even when loading failed.
  page_control_->setTabText(Tab_der_Datei(k), Q(eintrag.Name));
}

void TForm_TV::INC_Dateien_schliessen() {
  Compiler_class& c = uebersetzung_.Compiler();
  // Bounded by both the compiler's count and the number of tabs. Each cleared tab gets back the
  // INC name the layout gave it.
  for (int32_t k = 2; k <= c.INCLUDE_zaehler && k <= INCLUDE_TABS + 1; ++k) {
    if (!c.INCLUDE_ARR[static_cast<std::size_t>(k)].Geladen) continue;
    Editor_der_Datei(k)->Leeren();
    page_control_->setTabVisible(Tab_der_Datei(k), false);
    page_control_->setTabText(Tab_der_Datei(k), QStringLiteral("INC%1").arg(k - 1));
  }
  // The compiler closes its own include records after the tabs are reset.
  c.INCLUDE_Dateien_schliessen();
}

std::string TForm_TV::Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile) {
  const int tab = Tab_der_Datei(datei_index);
  if (tab < 0) return {};
  Editor& e = Editor_in_Tab(tab);
  // A line the editor does not have (the debugger may ask for one of an
  // older build) is neither selected nor returned; the view goes to the
  // nearest line.
  const int32_t zeilen = e.Zeilenanzahl();
  const bool vorhanden = zeile >= 0 && zeile < zeilen;
  const int32_t sicht = std::clamp(zeile, 0, std::max(0, zeilen - 1));
  e.Caret_setzen(1, sicht + 15);
  e.ensureLineVisible(std::min(sicht + 14, std::max(0, zeilen - 1)));
  std::string text;
  if (vorhanden) {
    e.Zeile_markieren(zeile + 1);
    text = e.Zeile(zeile);
  }
  // The tab is shown even if it was hidden, as an include tab would be.
  page_control_->setTabVisible(tab, true);
  page_control_->setCurrentIndex(tab);
  return text;
}

void TForm_TV::TRC_Tab_anpassen() {
  page_control_->setTabVisible(TAB_TRC, kontext_.einstellungen.TRC_Datei_erzeugen);
}

// ---------------------------------------------------------------------------
// Compile road, lamp, assembler output

Uebersetzungs_Ergebnis TForm_TV::Compiler_starten(const Uebersetzungs_Optionen& optionen) {
  // Marks are brought up to date only when debugging is active, so the compile reads them against
  // the current text.
  if (kontext_.debug_marken.DBG_aktiv) Debug_Marken_nachfuehren();
  // The lamp of an earlier compile would tell about another text: grey
  // until the assembler runs, and grey it stays when the compiler stops
  // with an error.
  Compile_Status_setzen(1);
  const Uebersetzungs_Ergebnis ergebnis = uebersetzung_.Kompilieren(optionen);
  // The controller the DEVICE clause named becomes the selection of the
  // device and programmer windows, as the program's choice: Device_Index
  // stays the user's.
  kontext_.auswahl.DEFINE_Index_uebernehmen(ergebnis.DEFINE_Index);
  return ergebnis;
}

void TForm_TV::Compile_Status_setzen(int32_t lampe) { lampe_->Compile_Status_setzen(lampe); }

void TForm_TV::Assembler_Ausgabe_zeigen(const std::vector<std::string>& zeilen, std::string_view grund) {
  // Built once on first use and reused afterwards; the later calls find its children again.
  if (asm_dialog_ == nullptr) {
    asm_dialog_ = new QDialog(this);
    asm_dialog_->setObjectName(QStringLiteral("Assembler_Ausgabe"));
    asm_dialog_->setWindowTitle(QStringLiteral("Ausgabe des Assemblers"));
    asm_dialog_->resize(760, 420);
    auto* spalte = new QVBoxLayout(asm_dialog_);
    // The assembler may have ended as if it had succeeded: what failed
    // stands above its own lines, wrapped and in the error colour.
    auto* grund_zeile = new QLabel(asm_dialog_);
    grund_zeile->setObjectName(QStringLiteral("Assembler_Grund"));
    grund_zeile->setWordWrap(true);
    grund_zeile->setTextFormat(Qt::PlainText);
    grund_zeile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette rot = grund_zeile->palette();
    rot.setColor(QPalette::WindowText, Meldungsliste_Ansicht::Farbe(FARBE_ROT));
    grund_zeile->setPalette(rot);
    spalte->addWidget(grund_zeile);
    auto* text = new QPlainTextEdit(asm_dialog_);
    text->setObjectName(QStringLiteral("Assembler_Text"));
    text->setReadOnly(true);
    text->setFont(Festbreitenschrift(10));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    spalte->addWidget(text);
    auto* knoepfe = new QDialogButtonBox(asm_dialog_);
    knoepfe->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::rejected, asm_dialog_, &QDialog::hide);
    spalte->addWidget(knoepfe);
  }
  // The label is found by object name, and the text box by type, which works because the dialog
  // holds exactly one QPlainTextEdit.
  auto* grund_zeile = asm_dialog_->findChild<QLabel*>(QStringLiteral("Assembler_Grund"));
  grund_zeile->setText(Q(grund));
  // An empty reason hides the label.
  grund_zeile->setVisible(!grund.empty());
  QString text;
  // Each line ends with a newline, and an empty vector gives empty text.
  for (const std::string& z : zeilen) text += Q(z) + QLatin1Char('\n');
  asm_dialog_->findChild<QPlainTextEdit*>()->setPlainText(text);
  asm_dialog_->show();
  asm_dialog_->raise();
}

// ---------------------------------------------------------------------------
// Line marks

void TForm_TV::Debug_Marke_setzen(int32_t zeile, int bild) { SynEdit_PAS().markerAdd(zeile - 1, bild); }

void TForm_TV::Debug_Marke_entfernen(int32_t zeile, int bild) {
  // Line numbers here count from 1, while the editor's markers count from 0.
  SynEdit_PAS().markerDelete(zeile - 1, bild);
}

void TForm_TV::Debug_Zeilen_eintragen() {
  Editor& e = SynEdit_PAS();
  // Both marker kinds are removed first, so marks left from an earlier text do not stay.
  e.markerDeleteAll(Editor::MARKE_MARKIERBAR);
  e.markerDeleteAll(Editor::MARKE_MARKIERT);
  // The include files for the symbols they define: a file loaded in its
  // tab as the editor holds it (a compile saves it before it reads it),
  // any other from disk, as the precompiler will find it.
  const INC_Leser platte = INC_Dateien_von_Platte(kontext_.einstellungen.source_path);
  // An include name is resolved against the source folder. If a loaded include tab holds the same
  // resolved path, that editor's lines are used instead of the file on disk.
  const INC_Leser lesen = [this, &platte](const std::string& name) -> std::optional<std::vector<std::string>> {
    const Compiler_class& c = uebersetzung_.Compiler();
    if (const auto datei = plattform::Datei_finden(kontext_.einstellungen.source_path, name)) {
      const fs::path pfad = plattform::Aufgeloester_Pfad(*datei);
      for (int32_t k = 2; k <= c.INCLUDE_zaehler && k <= INCLUDE_TABS + 1; ++k) {
        const INCLUDE_RECORD& eintrag = c.INCLUDE_ARR[static_cast<std::size_t>(k)];
        if (eintrag.Geladen && eintrag.Pfad == pfad) return Editor_der_Datei(k)->Zeilen();
      }
    }
    return platte(name);
  };
  Debug_Marken& d = kontext_.debug_marken;
  d.Debug_Zeilen_eintragen(e.Zeilen(), lesen);
  // Each entry equal to Leer gets the markable marker; entry i stands for line i+1.
  for (std::size_t i = 0; i < d.Debug_Zeilen.size(); ++i)
    if (d.Debug_Zeilen[i] == static_cast<char>(Zeilen_Marke::Leer))
      Debug_Marke_setzen(static_cast<int32_t>(i) + 1, Editor::MARKE_MARKIERBAR);
}

void TForm_TV::SynEdit_PASGutterClick(int32_t zeile) {
  Meldungsliste& m = kontext_.meldungen;
  // Umschalten decides the outcome; ignoriert returns before the list is scrolled.
  switch (kontext_.debug_marken.Umschalten(zeile)) {
    case Marken_Klick::ignoriert:
      return;
    case Marken_Klick::abgelehnt:
      m.Meldung_ausgeben("*** Fehler im Debugger: die zu markierenden Zeile muss eine Leerzeile sein ***",
                         FARBE_ROT);
      break;
    case Marken_Klick::gesperrt:
      m.Meldung_ausgeben("*** Fehler im Debugger: hier haelt das Programm nie an (" +
                             std::string(kontext_.debug_marken.Sperrgrund(zeile)) + ") ***",
                         FARBE_ROT);
      break;
    case Marken_Klick::markiert:
      Debug_Marke_entfernen(zeile, Editor::MARKE_MARKIERBAR);
      Debug_Marke_setzen(zeile, Editor::MARKE_MARKIERT);
      m.Meldung_ausgeben("... Zeile markiert", FARBE_GRUEN);
      break;
    case Marken_Klick::aufgehoben:
      Debug_Marke_entfernen(zeile, Editor::MARKE_MARKIERT);
      Debug_Marke_setzen(zeile, Editor::MARKE_MARKIERBAR);
      m.Meldung_ausgeben("... Markierung aufgehoben", FARBE_DUNKELBLAU);
      break;
  }
  // Each outcome except ignoriert ends with the newest message in view.
  m.Ans_Ende_scrollen();
}

void TForm_TV::Debug_Marken_nachfuehren() {
  Debug_Marken& d = kontext_.debug_marken;
  if (d.Debug_Zeilen.empty()) return;  // never built: there are no marks
  Editor& e = SynEdit_PAS();
  std::vector<int32_t> markiert;
  // The mask selects only the marked kind; the found lines are stored counting from 1.
  for (int zeile = e.markerFindNext(0, 1 << Editor::MARKE_MARKIERT); zeile >= 0;
       zeile = e.markerFindNext(zeile + 1, 1 << Editor::MARKE_MARKIERT))
    markiert.push_back(zeile + 1);
  // Rebuilding removes every marker, so the marked lines collected above are set again below.
  Debug_Zeilen_eintragen();
  for (int32_t zeile : markiert) {
    // Only a toggle that answers markiert gets the marked marker back; any other answer leaves the
    // line as the rebuild left it.
    if (d.Umschalten(zeile) != Marken_Klick::markiert) continue;
    Debug_Marke_entfernen(zeile, Editor::MARKE_MARKIERBAR);
    Debug_Marke_setzen(zeile, Editor::MARKE_MARKIERT);
  }
}

// ---------------------------------------------------------------------------
// Fonts and highlighting

void TForm_TV::Editor_Font_setzen() {
  // One font, sized from the stored index, goes to every tab's editor and lexer.
  const QFont f = Festbreitenschrift(Schriftgroesse(kontext_.einstellungen.Item_Index_FontGroesse));
  for (int tab = 0; tab < TABS; ++tab) {
    Editor_in_Tab(tab).Schrift_setzen(f);
    Lexer_in_Tab(tab).Schrift_setzen(f);
  }
}

void TForm_TV::Meldungen_Font_setzen() {
  const int punkte = Schriftgroesse(kontext_.einstellungen.Item_Index_Meldungen_FontGroesse);
  meldungen_ansicht_->Schrift_setzen(Festbreitenschrift(punkte), Meldungen_Zeilenhoehe(punkte));
}

void TForm_TV::Controller_Namen_setzen(const std::vector<std::string>& namen) {
  // The lists are copied and then changed, not edited in place, so a lexer still holding the old
  // pointer keeps a whole list.
  auto listen = std::make_shared<Wortlisten>(*pas_listen_);
  listen->Objekte = Wortliste(namen);
  pas_listen_ = listen;
  for (int tab = 0; tab <= INCLUDE_TABS; ++tab) Lexer_in_Tab(tab).Wortlisten_setzen(pas_listen_);
}

// ---------------------------------------------------------------------------
// Secondary windows

void TForm_TV::Nebenfenster_zeigen(Nebenfenster* fenster) {
  // A null window is ignored.
  if (fenster != nullptr) fenster->Anzeigen();
}

void TForm_TV::Debugger_zeigen() {
  if (Nebenfenster* d = nebenfenster_.Form_Debugger) {
    // Placed first, so that showing it keeps it on the screen.
    d->move(Koordinate(kontext_.einstellungen.Debugger_Left), Koordinate(kontext_.einstellungen.Debugger_Top));
    d->Anzeigen();
  }
  // The marks are rebuilt even when no debugger window exists.
  Debug_Zeilen_eintragen();
}

}  // namespace tivora
