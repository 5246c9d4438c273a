// The main window's saving of its source editors: before a compile, by the
// "Speichern" button, before another program is opened and when the window
// is closed. The rules are those of ide/kern/quelle_sichern.h; here are the
// editors they work on and the message boxes that ask.
#include <QCloseEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

#include <utility>

#include "compiler/frontend/compiler.h"
#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/kern/einstellungsdatei.h"
#include "ide/kern/meldungsliste.h"
#include "platform/pfade.h"
#include "platform/zeichen.h"

namespace tivora {

namespace {

namespace fs = std::filesystem;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A source editor and the file it belongs to.
class Editor_Quelle : public Sicherbare_Quelle {
 public:
  Editor_Quelle(Editor& editor, fs::path datei, std::function<bool()> laden,
                std::function<void(const fs::path&)> umbenennen, bool hauptquelle)
      : editor_(editor),
        datei_(std::move(datei)),
        laden_(std::move(laden)),
        umbenennen_(std::move(umbenennen)),
        hauptquelle_(hauptquelle) {}

  fs::path Datei() const override { return datei_; }
  // Without a file, a text typed and deleted again is nothing to keep.
  bool Bearbeitet() const override { return editor_.isModified() && (!datei_.empty() || editor_.length() > 0); }
  Datei_Abgleich::Befund Dateibefund() override {
    // An editor that last read or wrote another file knows nothing of this one.
    Datei_Abgleich& a = editor_.Abgleich();
    if (a.Pfad() != datei_) return Datei_Abgleich::Befund::unbekannt;
    return a.Pruefen();
  }
  int Schreiben(const fs::path& pfad) override {
    int fehler = 0;
    return editor_.Speichern(pfad, &fehler) ? 0 : fehler;
  }
  bool Neu_laden() override { return laden_(); }
  fs::path Speicherziel(const fs::path& gewaehlt) const override {
    // The main source is always "<name>.pas".
    if (!hauptquelle_ || plattform::Gleich_ohne_Gross_Klein(gewaehlt.extension().string(), ".pas")) return gewaehlt;
    fs::path ziel = gewaehlt;
    ziel += ".pas";
    return ziel;
  }
  void Umbenennen(const fs::path& pfad) override { umbenennen_(pfad); }

 private:
  Editor& editor_;
  fs::path datei_;
  std::function<bool()> laden_;
  std::function<void(const fs::path&)> umbenennen_;
  bool hauptquelle_;
};

// The questions as message boxes of the main window, "Speichern unter" as
// its file dialog.
class Speicher_Fragebox : public Speicher_Rueckfragen {
 public:
  explicit Speicher_Fragebox(QWidget& fenster) : fenster_(fenster) {}

  Speicherantwort Fragen(const Speicherfrage& frage) override {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("TIVORA"), Q(frage.text), QMessageBox::NoButton, &fenster_);
    box.setObjectName(QStringLiteral("Speicherfrage"));
    std::vector<std::pair<QAbstractButton*, Speicherantwort>> knoepfe;
    const auto knopf = [&](const char* text, QMessageBox::ButtonRole rolle, Speicherantwort antwort) {
      QPushButton* k = box.addButton(QString::fromUtf8(text), rolle);
      knoepfe.emplace_back(k, antwort);
      return k;
    };
    QPushButton* zurueck = nullptr;
    switch (frage.art) {
      case Speicherfrage::Art::fremde_aenderung:
        knopf("Neu laden", QMessageBox::AcceptRole, Speicherantwort::neu_laden);
        knopf("Überschreiben", QMessageBox::DestructiveRole, Speicherantwort::ueberschreiben);
        zurueck = knopf("Abbrechen", QMessageBox::RejectRole, Speicherantwort::abbrechen);
        box.setDefaultButton(zurueck);
        break;
      case Speicherfrage::Art::nicht_speicherbar:
        box.setDefaultButton(knopf("Speichern unter ...", QMessageBox::AcceptRole, Speicherantwort::speichern_unter));
        zurueck = knopf("Abbrechen", QMessageBox::RejectRole, Speicherantwort::abbrechen);
        break;
      case Speicherfrage::Art::beim_beenden:
        box.setDefaultButton(knopf("Speichern unter ...", QMessageBox::AcceptRole, Speicherantwort::speichern_unter));
        knopf("Ohne Speichern beenden", QMessageBox::DestructiveRole, Speicherantwort::ohne_speichern);
        zurueck = knopf("Zurück zum Fenster", QMessageBox::RejectRole, Speicherantwort::abbrechen);
        break;
      case Speicherfrage::Art::ohne_datei:
        box.setDefaultButton(knopf("Speichern unter ...", QMessageBox::AcceptRole, Speicherantwort::speichern_unter));
        knopf("Verwerfen", QMessageBox::DestructiveRole, Speicherantwort::ohne_speichern);
        zurueck = knopf("Abbrechen", QMessageBox::RejectRole, Speicherantwort::abbrechen);
        break;
      case Speicherfrage::Art::ohne_datei_kompilieren:
        box.setDefaultButton(knopf("Speichern unter ...", QMessageBox::AcceptRole, Speicherantwort::speichern_unter));
        zurueck = knopf("Abbrechen", QMessageBox::RejectRole, Speicherantwort::abbrechen);
        break;
    }
    box.setEscapeButton(zurueck);
    box.exec();
    for (const auto& [k, antwort] : knoepfe)
      if (box.clickedButton() == k) return antwort;
    return Speicherantwort::abbrechen;
  }

  std::optional<fs::path> Speichern_unter(const fs::path& vorschlag) override {
    // A folder is offered for the text of a main editor without a file.
    std::error_code ec;
    const bool pas = plattform::Gleich_ohne_Gross_Klein(vorschlag.extension().string(), ".pas") ||
                     fs::is_directory(vorschlag, ec);
    const QString datei = QFileDialog::getSaveFileName(
        &fenster_, QStringLiteral("Speichern unter"), QString::fromStdString(vorschlag.string()),
        pas ? QString::fromLatin1(TForm_TV::Dateifilter()) : QStringLiteral("alle Dateien (*)"));
    if (datei.isEmpty()) return std::nullopt;
    return fs::path(datei.toStdString());
  }

 private:
  QWidget& fenster_;
};

}  // namespace

void TForm_TV::Schreibschutz_melden(const fs::path& pfad) {
  const std::string hinweis = Schreibschutz_Hinweis(pfad);
  if (!hinweis.empty()) kontext_.meldungen.Meldung_ausgeben(hinweis, FARBE_DUNKELBLAU);
}

Speicher_Rueckfragen& TForm_TV::Speicherfragen() {
  if (fremde_fragen_ != nullptr) return *fremde_fragen_;
  if (!eigene_fragen_) eigene_fragen_ = std::make_unique<Speicher_Fragebox>(*this);
  return *eigene_fragen_;
}

Sicherung TForm_TV::Quelle_sichern(int32_t datei_index, Sicherungsart art, Speicher_Rueckfragen& rueckfragen) {
  if (datei_index == 1) {
    const fs::path pas = PAS_Datei_Pfad();
    Editor_Quelle quelle(
        SynEdit_PAS(), pas, [this, pas] { return Editor_laden(SynEdit_PAS(), pas); },
        [this](const fs::path& neu) {
          // The program is now the file it was saved as.
          Quelle_setzen(kontext_.einstellungen, neu);
          Titel_setzen();
        },
        true);
    return tivora::Quelle_sichern(quelle, art, rueckfragen, kontext_.meldungen);
  }
  Compiler_class& c = uebersetzung_.Compiler();
  Editor* editor = Editor_der_Datei(datei_index);
  if (editor == nullptr || datei_index > c.INCLUDE_zaehler) return Sicherung::gesichert;
  INCLUDE_RECORD& eintrag = c.INCLUDE_ARR[static_cast<std::size_t>(datei_index)];
  if (!eintrag.Geladen || eintrag.Pfad.empty()) return Sicherung::gesichert;
  Editor_Quelle quelle(
      *editor, eintrag.Pfad, [this, editor, pfad = eintrag.Pfad] { return Editor_laden(*editor, pfad); },
      [this, &eintrag, datei_index](const fs::path& neu) {
        // The tab shows the new file; a program that still includes the
        // old one gets it in a tab of its own at its next compile.
        eintrag.Pfad = plattform::Aufgeloester_Pfad(neu);
        eintrag.Ordner = neu.parent_path();
        eintrag.Name = neu.filename().string();
        page_control_->setTabText(Tab_der_Datei(datei_index), Q(eintrag.Name));
      },
      false);
  art.neu_anlegen = true;
  return tivora::Quelle_sichern(quelle, art, rueckfragen, kontext_.meldungen);
}

Sicherung TForm_TV::Text_ohne_Datei_sichern(Textanlass anlass, Sicherungsart art, Speicher_Rueckfragen& rueckfragen) {
  Einstellungen& e = kontext_.einstellungen;
  Editor_Quelle quelle(
      SynEdit_PAS(), {}, [] { return false; },
      [this](const fs::path& neu) {
        // The text is now the program, in the file it was saved as.
        Quelle_setzen(kontext_.einstellungen, neu);
        Titel_setzen();
      },
      true);
  return tivora::Text_ohne_Datei_sichern(quelle, anlass, art,
                                         e.source_path.empty() ? e.Programmverzeichnis : e.source_path, rueckfragen,
                                         kontext_.meldungen);
}

bool TForm_TV::Quellen_sichern(bool hauptquelle, Sicherungsart art, Speicher_Rueckfragen& rueckfragen,
                               std::vector<fs::path>* nicht_gesichert) {
  Keine_Rueckfragen keine;
  Speicher_Rueckfragen* fragen = &rueckfragen;
  bool alle = true;
  const auto sichern = [&](int32_t datei_index, const fs::path& pfad) {
    const Sicherung s = Quelle_sichern(datei_index, art, *fragen);
    if (s != Sicherung::gesichert && nicht_gesichert != nullptr) nicht_gesichert->push_back(pfad);
    if (s != Sicherung::abgebrochen) return;
    alle = false;
    fragen = &keine;
  };
  if (hauptquelle && !kontext_.einstellungen.source_name.empty()) {
    sichern(1, PAS_Datei_Pfad());
  } else if (hauptquelle) {
    const Sicherung s = Text_ohne_Datei_sichern(Textanlass::ersetzen, art, *fragen);
    if (s == Sicherung::abgebrochen || s == Sicherung::abgelehnt) {
      alle = false;
      fragen = &keine;
    }
  }
  const Compiler_class& c = uebersetzung_.Compiler();
  for (int32_t k = 2; k <= c.INCLUDE_zaehler && k <= INCLUDE_TABS + 1; ++k)
    sichern(k, c.INCLUDE_ARR[static_cast<std::size_t>(k)].Pfad);
  return alle;
}

void TForm_TV::closeEvent(QCloseEvent* e) {
  // Leaving the program ends a running programmer; a write broken off
  // leaves the controller half written.
  const auto& frage = kontext_.programmer.Beenden_Frage;
  const std::string text = frage ? frage() : std::string();
  if (!text.empty() && !(beenden_frage_ && beenden_frage_(text))) {
    e->ignore();
    return;
  }
  if (!beendet_ && !quellen_gesichert_) {
    if (!Quellen_sichern(true, {.beim_beenden = true, .neu_anlegen = false}, Speicherfragen())) {
      kontext_.meldungen.Ans_Ende_scrollen();
      e->ignore();
      return;
    }
    quellen_gesichert_ = true;
  }
  QMainWindow::closeEvent(e);
}

}  // namespace tivora
