// The main window's commands: open, save, compile, compile and program,
// keyword help, search and replace.
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <memory>
#include <system_error>

#include "compiler/frontend/compiler.h"
#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/hilfe_anbindung.h"
#include "ide/kern/brenndauer.h"
#include "ide/kern/dateistand.h"
#include "ide/kern/einstellungen.h"
#include "ide/kern/meldungsliste.h"
#include "ide/meldungsliste_ansicht.h"
#include "platform/pfade.h"

namespace tivora {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKeine_Quelle =
    "*** Fehler: es ist keine Quelldatei geöffnet - bitte eine Datei öffnen oder neu anlegen ***";
constexpr std::string_view kNicht_kompiliert =
    "*** Fehler: es wurde nicht kompiliert, weil nicht alle Quelltexte gespeichert werden konnten ***";
constexpr std::string_view kNicht_gespeichert_gewaehlt =
    "*** Hinweis: es wurde nicht kompiliert, weil der Text im Editor auf Wunsch nicht gespeichert wurde ***";

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// The ".hex" of this compile is there to be programmed: no error recorded
// and the assembler wrote it.
bool Hex_bereit(const Uebersetzungs_Ergebnis& e) { return !e.Fehler_vorhanden && e.Assembler_erfolgreich; }

// Marks a compile as running, and has the message list paint each new line
// at once, for as long as it lives.
class Laufmarke {
 public:
  Laufmarke(bool& laeuft, Meldungsliste_Ansicht& liste) : laeuft_(laeuft), liste_(liste) { laeuft_ = true; }
  ~Laufmarke() {
    liste_.Sofort_zeichnen(false);
    laeuft_ = false;
  }
  Laufmarke(const Laufmarke&) = delete;
  Laufmarke& operator=(const Laufmarke&) = delete;

  void Sofort_zeichnen() { liste_.Sofort_zeichnen(true); }

 private:
  bool& laeuft_;
  Meldungsliste_Ansicht& liste_;
};

}  // namespace

void TForm_TV::Befehle_verbinden() {
  connect(Werkzeug(Werkzeugknopf::Datei_oeffnen), &QAction::triggered, this, [this] { Datei_oeffnen(); });
  connect(Werkzeug(Werkzeugknopf::Speichern), &QAction::triggered, this, [this] { ToolButton_SpeichernClick(); });
  connect(Werkzeug(Werkzeugknopf::Compilieren), &QAction::triggered, this,
          [this] { ToolButton_CompilierenClick(); });
  connect(Werkzeug(Werkzeugknopf::Compile_and_Run), &QAction::triggered, this,
          [this] { ToolButton_Compile_and_RunClick(); });
  connect(Werkzeug(Werkzeugknopf::Hilfe), &QAction::triggered, this, [this] { Keyword_Hilfe(); });
  connect(knopf_suchen_, &QPushButton::clicked, this, [this] { BitBtn_SuchenClick(); });
  connect(knopf_ersetzen_, &QPushButton::clicked, this, [this] { BitBtn_Suchen_und_ErsetzenClick(); });
}

bool TForm_TV::Quelle_vorhanden(Textanlass anlass) {
  Einstellungen& e = kontext_.einstellungen;
  if (!e.source_name.empty()) return true;
  Meldungsliste& m = kontext_.meldungen;
  const Sicherung s = Text_ohne_Datei_sichern(anlass, {}, Speicherfragen());
  if (s == Sicherung::gesichert) {
    if (!e.source_name.empty()) return true;
    m.Meldung_ausgeben(kKeine_Quelle, FARBE_ROT);
  } else if (anlass == Textanlass::kompilieren && s == Sicherung::abgelehnt) {
    // The user's own choice, no failure: a notice, and the lamp stays.
    m.Meldung_ausgeben(kNicht_gespeichert_gewaehlt, FARBE_DUNKELBLAU);
  } else if (anlass == Textanlass::kompilieren) {
    m.Meldung_ausgeben(kNicht_kompiliert, FARBE_ROT);
  }
  m.Ans_Ende_scrollen();
  return false;
}

// ---------------------------------------------------------------------------
// Open and save

void TForm_TV::Datei_oeffnen() {
  Einstellungen& e = kontext_.einstellungen;
  if (!datei_waehlen_) return;
  const fs::path datei = datei_waehlen_(e.source_path.empty() ? e.Programmverzeichnis : e.source_path);
  if (datei.empty()) return;

  // A file that cannot be loaded leaves the program as it is: a compile
  // must never write the shown text under another program's name.
  Compiler_Einstellungen neu;
  {
    Einstellungen gewaehlt = e;
    Quelle_setzen(gewaehlt, datei);
    neu.source_path = gewaehlt.source_path;
    neu.source_name = gewaehlt.source_name;
  }
  const fs::path pas = tivora::PAS_Datei_Pfad(neu);
  if (neu.source_name.empty() || !plattform::Datei_existiert(pas)) {
    kontext_.meldungen.Meldung_ausgeben("Datei: " + pas.string() + " nicht gefunden ...", FARBE_DUNKELBLAU);
    kontext_.meldungen.Ans_Ende_scrollen();
    return;
  }
  Hauptquelle_wechseln(pas);
  kontext_.meldungen.Ans_Ende_scrollen();
}

bool TForm_TV::Hauptquelle_wechseln(const fs::path& pas_datei, bool neu_geschrieben) {
  Einstellungen& e = kontext_.einstellungen;
  // The edits of the program shown so far and of its include files are
  // kept, as at exit: saved when its file still exists. One that is not
  // saved keeps it open. A program the user just chose to overwrite with a
  // new one is not saved over it, and a text without a file was saved or
  // dropped before the new one was written (Text_vor_neuem_Programm_sichern).
  std::error_code ec;
  const bool ersetzt = neu_geschrieben && !e.source_name.empty() && fs::equivalent(PAS_Datei_Pfad(), pas_datei, ec);
  const bool geklaert = neu_geschrieben && e.source_name.empty();
  if (!Quellen_sichern(!ersetzt && !geklaert, {.beim_beenden = false, .neu_anlegen = false}, Speicherfragen()))
    return false;
  INC_Dateien_schliessen();
  const fs::path alter_pfad = e.source_path;
  const std::string alter_name = e.source_name;
  Quelle_setzen(e, pas_datei);
  if (Quelldatei_laden()) return true;
  e.source_path = alter_pfad;
  e.source_name = alter_name;
  Titel_setzen();
  return false;
}

bool TForm_TV::Text_vor_neuem_Programm_sichern() {
  if (!kontext_.einstellungen.source_name.empty()) return true;
  const Sicherung s = Text_ohne_Datei_sichern(Textanlass::ersetzen, {}, Speicherfragen());
  kontext_.meldungen.Ans_Ende_scrollen();
  return s == Sicherung::gesichert || s == Sicherung::verworfen;
}

void TForm_TV::ToolButton_SpeichernClick() {
  if (!Quelle_vorhanden(Textanlass::speichern)) return;
  Quelle_sichern(1, {}, Speicherfragen());
  // After "Speichern unter" these follow the program's new name.
  const Compiler_Einstellungen& e = kontext_.host.Einstellungen();
  Editor_speichern(SynEdit_ASM(), Begleitdatei(e, ".asm"));
  Editor_speichern(SynEdit_TRC(), Begleitdatei(e, ".par"));
  kontext_.meldungen.Ans_Ende_scrollen();
}

// ---------------------------------------------------------------------------
// Compile

std::optional<Uebersetzungs_Ergebnis> TForm_TV::Kompilieren() {
  // Events are not processed while a compile runs; this only guards
  // against a compile started from inside one.
  if (kompiliert_gerade_) return std::nullopt;
  if (!Quelle_vorhanden(Textanlass::kompilieren)) return std::nullopt;
  Laufmarke laeuft(kompiliert_gerade_, *meldungen_ansicht_);
  Meldungsliste& m = kontext_.meldungen;

  meldungen_ansicht_->setFocus(Qt::OtherFocusReason);
  m.Meldungen_loeschen();
  uebersetzung_.Fehler() = Fehler_class{};

  if (!Quellen_sichern(true, {}, Speicherfragen())) {
    m.Meldung_ausgeben(kNicht_kompiliert, FARBE_ROT);
    m.Ans_Ende_scrollen();
    return std::nullopt;
  }

  const fs::path par = Begleitdatei(kontext_.host.Einstellungen(), ".par");
  const Dateistand trace_vorher = Dateistand_lesen(par);
  laeuft.Sofort_zeichnen();
  const Uebersetzungs_Ergebnis ergebnis = Compiler_starten(kompilier_optionen_);

  // A failed assembly is no recorded error: its ".asm" is shown all the same.
  if (!ergebnis.Fehler_vorhanden) Editor_laden(SynEdit_ASM(), ergebnis.ASM_Datei);
  if (kontext_.einstellungen.TRC_Datei_erzeugen) {
    // Only a trace this compile wrote; one left by an earlier compile would
    // describe another text.
    if (Neu_geschrieben(trace_vorher, Dateistand_lesen(par)))
      Editor_laden(SynEdit_TRC(), par);
    else
      SynEdit_TRC().Leeren();
  }
  if (ergebnis.Fehler_vorhanden) uebersetzung_.Fehler().Fehler_anzeigen(kontext_.host);
  m.Ans_Ende_scrollen();
  return ergebnis;
}

void TForm_TV::ToolButton_CompilierenClick() {
  const std::optional<Uebersetzungs_Ergebnis> e = Kompilieren();
  if (!e || !Hex_bereit(*e)) return;
  if (kontext_.programmer.Hex_Datei_setzen) kontext_.programmer.Hex_Datei_setzen();
  kontext_.meldungen.Ans_Ende_scrollen();
}

void TForm_TV::ToolButton_Compile_and_RunClick() {
  const auto anfang = std::chrono::steady_clock::now();
  const std::optional<Uebersetzungs_Ergebnis> e = Kompilieren();
  if (!e || !Hex_bereit(*e)) return;
  kontext_.einstellungen.PageControl_Index = 0;
  Programmieren(anfang);
}

void TForm_TV::Programmieren(std::chrono::steady_clock::time_point anfang) {
  // The programmer reports the end of its run through `fertig`, perhaps
  // long after this returns; the line is written once, and not at all when
  // the window is gone by then. The time is reported only for a flash that
  // was written.
  auto gemeldet = std::make_shared<bool>(false);
  QPointer<TForm_TV> fenster(this);
  auto fertig = [fenster, anfang, gemeldet](const Programmier_Ergebnis& ergebnis) {
    if (!fenster || *gemeldet) return;
    *gemeldet = true;
    Meldungsliste& m = fenster->kontext_.meldungen;
    if (ergebnis.Erfolgreich) {
      const auto dauer =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - anfang);
      m.Zeile_hinzufuegen(Brenndauer_Text(dauer));
    } else {
      m.Meldung_ausgeben(Programmierfehler_Text(ergebnis.Exit_Code, ergebnis.Signal), FARBE_ROT);
    }
    m.Ans_Ende_scrollen();
  };
  const auto& starten = kontext_.programmer.Programmer_starten;
  if (!starten || !starten(fertig)) fertig(Programmier_Ergebnis{});
}

// ---------------------------------------------------------------------------
// Keyword help

void TForm_TV::Hilfe_Anbindung_setzen(Hilfe_Oeffner* oeffner, Hilfe_Meldungsfenster* meldungsfenster) {
  // The desktop's opener tells a failure only when it ends, after the
  // command has returned.
  if (!eigener_oeffner_)
    eigener_oeffner_ = std::make_unique<Desktop_Hilfe_Oeffner>(
        [this](const fs::path& datei) { hilfe_->Seite_nicht_geoeffnet(datei); });
  if (!eigene_meldungsbox_) eigene_meldungsbox_ = std::make_unique<Hilfe_Meldungsbox>(this);
  hilfe_ = std::make_unique<Hilfe>(kontext_.einstellungen, kontext_.meldungen,
                                   oeffner != nullptr ? *oeffner : *eigener_oeffner_,
                                   meldungsfenster != nullptr ? *meldungsfenster : *eigene_meldungsbox_);
}

void TForm_TV::Keyword_Hilfe() { hilfe_->Keyword_Hilfe(Utf8(SynEdit_PAS().selectedText())); }

// ---------------------------------------------------------------------------
// Search and replace in the active tab

void TForm_TV::BitBtn_SuchenClick() {
  if (Editor* e = Aktiven_Editor_fokussieren()) e->Weitersuchen(Utf8(edit_suchen_->text()));
}

void TForm_TV::BitBtn_Suchen_und_ErsetzenClick() {
  if (Editor* e = Aktiven_Editor_fokussieren())
    e->Ersetzen(Utf8(edit_suchen_->text()), Utf8(edit_ersetzen_->text()));
}

}  // namespace tivora
