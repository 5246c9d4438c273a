// Saving the sources through the main window's commands when the file on
// disk is no longer what the editor last read or wrote: another program
// changed it, it cannot be written (read-only, a full disk, its folder
// removed). At a compile and at exit, in the main and in an include editor,
// nothing the user typed and nothing another program wrote is lost without
// the user choosing it. What a compile built is proven in the simulator.
#include <signal.h>
#include <sys/resource.h>

#include <QTabWidget>
#include <QTest>

#include "compiler/frontend/compiler.h"
#include "ide/compile_lampe.h"
#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/kern/datei_schreiben.h"
#include "tests/ide/ide_fixture.h"
#include "tests/ide/strasse_programm.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;
using Art = Speicherfrage::Art;
using A = Speicherantwort;

constexpr int GRUEN = 3;
constexpr const char* kHaupt = kStrasse_Haupt;
constexpr const char* kRechnen = kStrasse_Rechnen;

std::string Ersetzt(std::string text, const std::string& alt, const std::string& neu) {
  return text.replace(text.find(alt), alt.size(), neu);
}

class Speichern : public IDE_Test {
 protected:
  // p/test.pas with p/rechnen.inc, compiled once so the include tab is open.
  void Mit_Programm(const std::string& ini_zusatz = "") {
    Datei("p/rechnen.inc", kRechnen);
    const fs::path pas = Datei("p/test.pas", kHaupt);
    Datei("bin/TIVORA.ini", "[SYSTEM]\nsource_path=" + pas.parent_path().string() + "\nsource_name=test\n" +
                                ini_zusatz + "[IDE]\nLeft=10\nTop=10\nWidth=1000\nHeight=700\n");
    Starten();
    p_->Anzeigen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F()));
    Klicken(Werkzeugknopf::Compilieren);
    ASSERT_EQ(F().Lampe().Compile_Status(), GRUEN);
    ASSERT_EQ(PORTB_nach_Lauf(), 42);
  }
  TForm_TV& F() { return p_->Form_TV(); }
  fs::path Hex() const {
    const Einstellungen& e = p_->Einstellungen();
    return e.source_path / (e.source_name + ".hex");
  }
  // Runs the ".hex" of the program shown now; PORTB at its end.
  int PORTB_nach_Lauf() const { return test::PORTB_nach_Lauf(Hex()); }
  std::string Text(Editor& e) { return std::string(e.Text()); }
  bool Gemeldet(const std::string& teil) const {
    for (const std::string& z : p_->Meldungen().Zeilen())
      if (z.find(teil) != std::string::npos) return true;
    return false;
  }
};

// ---------------------------------------------------------------------------
// One table for the shared shape: a save at a compile or at exit, in the
// main or in the include editor, meets a file another program changed or
// one that cannot be written; each answer the question offers.

enum class Stoerung { fremd_geaendert, schreibgeschuetzt, platte_voll, ordner_entfernt };
enum class Inhalt { alt, editor, fremd };

TEST_F(Speichern, ASaveThatMeetsAChangedOrUnwritableFileAsksAndDoesWhatTheUserChose) {
  const struct Fall {
    const char* was;
    bool beim_beenden;  // else a compile
    bool include;       // else the main editor
    Stoerung stoerung;
    std::vector<A> antworten;
    const char* speichern_als;  // the file picked in "Speichern unter", below p/
    // Expected:
    Art frage;
    const char* grund;  // part of the question, when it names a reason
    Inhalt datei;       // what the file holds afterwards
    Inhalt editor;      // what the editor holds afterwards
    bool weiter;        // compiled, or the window closed
    int portb;          // the compiled program's PORTB
  } faelle[] = {
      // A compile: another program changed the file while the editor holds edits.
      {"compile, main, changed, reload", false, false, Stoerung::fremd_geaendert, {A::neu_laden}, nullptr,
       Art::fremde_aenderung, nullptr, Inhalt::fremd, Inhalt::fremd, true, 62},
      {"compile, main, changed, overwrite", false, false, Stoerung::fremd_geaendert, {A::ueberschreiben}, nullptr,
       Art::fremde_aenderung, nullptr, Inhalt::editor, Inhalt::editor, true, 52},
      {"compile, main, changed, cancel", false, false, Stoerung::fremd_geaendert, {A::abbrechen}, nullptr,
       Art::fremde_aenderung, nullptr, Inhalt::fremd, Inhalt::editor, false, 0},
      {"compile, include, changed, reload", false, true, Stoerung::fremd_geaendert, {A::neu_laden}, nullptr,
       Art::fremde_aenderung, nullptr, Inhalt::fremd, Inhalt::fremd, true, 47},
      {"compile, include, changed, overwrite", false, true, Stoerung::fremd_geaendert, {A::ueberschreiben}, nullptr,
       Art::fremde_aenderung, nullptr, Inhalt::editor, Inhalt::editor, true, 45},
      {"compile, include, changed, cancel", false, true, Stoerung::fremd_geaendert, {A::abbrechen}, nullptr,
       Art::fremde_aenderung, nullptr, Inhalt::fremd, Inhalt::editor, false, 0},
      // A compile: the file cannot be written.
      {"compile, main, read-only, save as", false, false, Stoerung::schreibgeschuetzt, {A::speichern_unter},
       "kopie.pas", Art::nicht_speicherbar, "keine Schreibberechtigung", Inhalt::alt, Inhalt::editor, true, 52},
      {"compile, main, read-only, cancel", false, false, Stoerung::schreibgeschuetzt, {A::abbrechen}, nullptr,
       Art::nicht_speicherbar, "keine Schreibberechtigung", Inhalt::alt, Inhalt::editor, false, 0},
      // The program still includes the old file: it is compiled as it is.
      {"compile, include, read-only, save as", false, true, Stoerung::schreibgeschuetzt, {A::speichern_unter},
       "rechnen2.inc", Art::nicht_speicherbar, "keine Schreibberechtigung", Inhalt::alt, Inhalt::editor, true, 42},
      {"compile, include, read-only, cancel", false, true, Stoerung::schreibgeschuetzt, {A::abbrechen}, nullptr,
       Art::nicht_speicherbar, "keine Schreibberechtigung", Inhalt::alt, Inhalt::editor, false, 0},
      // Leaving the program.
      {"exit, main, changed, reload", true, false, Stoerung::fremd_geaendert, {A::neu_laden}, nullptr,
       Art::fremde_aenderung, nullptr, Inhalt::fremd, Inhalt::fremd, true, 0},
      {"exit, main, changed, overwrite", true, false, Stoerung::fremd_geaendert, {A::ueberschreiben}, nullptr,
       Art::fremde_aenderung, nullptr, Inhalt::editor, Inhalt::editor, true, 0},
      {"exit, main, changed, cancel", true, false, Stoerung::fremd_geaendert, {A::abbrechen}, nullptr,
       Art::fremde_aenderung, nullptr, Inhalt::fremd, Inhalt::editor, false, 0},
      {"exit, include, changed, overwrite", true, true, Stoerung::fremd_geaendert, {A::ueberschreiben}, nullptr,
       Art::fremde_aenderung, nullptr, Inhalt::editor, Inhalt::editor, true, 0},
      {"exit, include, changed, cancel", true, true, Stoerung::fremd_geaendert, {A::abbrechen}, nullptr,
       Art::fremde_aenderung, nullptr, Inhalt::fremd, Inhalt::editor, false, 0},
      {"exit, main, read-only, save as", true, false, Stoerung::schreibgeschuetzt, {A::speichern_unter},
       "kopie.pas", Art::beim_beenden, "keine Schreibberechtigung", Inhalt::alt, Inhalt::editor, true, 0},
      {"exit, main, read-only, leave without saving", true, false, Stoerung::schreibgeschuetzt, {A::ohne_speichern},
       nullptr, Art::beim_beenden, "keine Schreibberechtigung", Inhalt::alt, Inhalt::editor, true, 0},
      {"exit, main, read-only, back to the window", true, false, Stoerung::schreibgeschuetzt, {A::abbrechen},
       nullptr, Art::beim_beenden, "keine Schreibberechtigung", Inhalt::alt, Inhalt::editor, false, 0},
      {"exit, include, read-only, leave without saving", true, true, Stoerung::schreibgeschuetzt,
       {A::ohne_speichern}, nullptr, Art::beim_beenden, "keine Schreibberechtigung", Inhalt::alt, Inhalt::editor,
       true, 0},
      {"exit, include, read-only, back to the window", true, true, Stoerung::schreibgeschuetzt, {A::abbrechen},
       nullptr, Art::beim_beenden, "keine Schreibberechtigung", Inhalt::alt, Inhalt::editor, false, 0},
      // A cancelled file dialog asks again; the second answer counts.
      {"exit, main, full disk, save as cancelled, back", true, false, Stoerung::platte_voll,
       {A::speichern_unter, A::abbrechen}, nullptr, Art::beim_beenden, "größer, als der Datenträger",
       Inhalt::alt, Inhalt::editor, false, 0},
      {"exit, main, folder removed, leave without saving", true, false, Stoerung::ordner_entfernt,
       {A::ohne_speichern}, nullptr, Art::beim_beenden, "nicht mehr vorhanden", Inhalt::alt, Inhalt::editor, true,
       0},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    TearDown();
    SetUp();
    speichern_ = {};
    Mit_Programm();
    Editor& editor = fall.include ? F().SynEdit_INC(1) : F().SynEdit_PAS();
    const fs::path datei = ordner_ / "p" / (fall.include ? "rechnen.inc" : "test.pas");
    const std::string alt = fall.include ? kRechnen : kHaupt;
    const std::string zahl = fall.include ? "x + 2" : "a := 40";
    const auto mit = [&](const char* n) { return Ersetzt(alt, zahl, fall.include ? "x + " + std::string(n) : "a := " + std::string(n)); };
    const std::string im_editor = fall.include ? mit("5") : mit("50");
    const std::string fremd = fall.include ? mit("7") : mit("60");
    editor.setText(QString::fromStdString(im_editor));
    ASSERT_TRUE(editor.isModified());

    struct rlimit grenze_vorher {};
    switch (fall.stoerung) {
      case Stoerung::fremd_geaendert:
        Datei(datei.lexically_relative(ordner_).string(), fremd);
        break;
      case Stoerung::schreibgeschuetzt:
        fs::permissions(datei, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        break;
      case Stoerung::platte_voll: {
        // Every write past 64 bytes fails, as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &grenze_vorher);
        struct rlimit klein = grenze_vorher;
        klein.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &klein);
        break;
      }
      case Stoerung::ordner_entfernt:
        fs::remove_all(datei.parent_path());
        break;
    }
    speichern_.antworten = fall.antworten;
    if (fall.speichern_als != nullptr) speichern_.dateien = {ordner_ / "p" / fall.speichern_als};

    if (fall.beim_beenden) {
      Klicken(Werkzeugknopf::Beenden);
    } else {
      Klicken(Werkzeugknopf::Compilieren);
    }
    if (fall.stoerung == Stoerung::platte_voll) ::setrlimit(RLIMIT_FSIZE, &grenze_vorher);

    // One question of the expected kind, naming the file and the reason.
    ASSERT_FALSE(speichern_.fragen.empty());
    const Speicherfrage& frage = speichern_.fragen.front();
    EXPECT_EQ(frage.art, fall.frage);
    EXPECT_EQ(frage.datei, datei);
    EXPECT_NE(frage.text.find(datei.string()), std::string::npos) << frage.text;
    if (fall.grund != nullptr) {
      EXPECT_NE(frage.text.find(fall.grund), std::string::npos) << frage.text;
    }
    EXPECT_EQ(speichern_.fragen.size(), fall.antworten.size());

    const auto text_von = [&](Inhalt i) { return i == Inhalt::alt ? alt : i == Inhalt::editor ? im_editor : fremd; };
    if (fs::exists(datei.parent_path())) {
      EXPECT_EQ(Lesen(datei), text_von(fall.datei));
    }
    EXPECT_EQ(Text(editor), text_von(fall.editor));
    if (fall.speichern_als != nullptr) {
      EXPECT_EQ(Lesen(ordner_ / "p" / fall.speichern_als), im_editor);
    }
    if (fall.beim_beenden) {
      EXPECT_EQ(F().isVisible(), !fall.weiter);
    } else if (fall.weiter) {
      EXPECT_EQ(F().Lampe().Compile_Status(), GRUEN);
      EXPECT_EQ(PORTB_nach_Lauf(), fall.portb);
    } else {
      EXPECT_EQ(p_->Meldungen().Zeilen().back(),
                "*** Fehler: es wurde nicht kompiliert, weil nicht alle Quelltexte gespeichert werden konnten ***");
    }
  }
}

// The environment's own writes (its saves, the compiler's outputs, a save
// of the same bytes) are no change by another program: nothing asks. An
// editor without edits whose file another program changed takes the file:
// the compile builds what is on disk and the editor shows it.
TEST_F(Speichern, OwnWritesNeverAskAndAnUnchangedEditorTakesTheChangedFile) {
  Mit_Programm("TRC_Datei_erzeugen=1\nLOG_Dateien_erzeugen=1\n");
  Editor& haupt = F().SynEdit_PAS();
  Editor& inc = F().SynEdit_INC(1);
  const fs::path pas = ordner_ / "p" / "test.pas";
  const fs::path rechnen = ordner_ / "p" / "rechnen.inc";

  haupt.setText(QString::fromStdString(Ersetzt(kHaupt, "a := 40", "a := 50")));
  Klicken(Werkzeugknopf::Compilieren);
  Klicken(Werkzeugknopf::Speichern);
  inc.setText(QString::fromStdString(Ersetzt(kRechnen, "x + 2", "x + 5")));
  Klicken(Werkzeugknopf::Compilieren);
  // The same bytes written again by another program: a new time stamp only.
  Datei("p/test.pas", Lesen(pas));
  Klicken(Werkzeugknopf::Compilieren);
  EXPECT_TRUE(speichern_.fragen.empty()) << speichern_.fragen.front().text;
  EXPECT_EQ(PORTB_nach_Lauf(), 55);

  // Another program changes both files while the editors hold no edits.
  Datei("p/test.pas", Ersetzt(kHaupt, "a := 40", "a := 60"));
  Datei("p/rechnen.inc", Ersetzt(kRechnen, "x + 2", "x + 7"));
  Klicken(Werkzeugknopf::Compilieren);
  EXPECT_TRUE(speichern_.fragen.empty());
  EXPECT_EQ(F().Lampe().Compile_Status(), GRUEN);
  EXPECT_EQ(PORTB_nach_Lauf(), 67);
  EXPECT_EQ(Text(haupt), Lesen(pas));
  EXPECT_EQ(Text(inc), Lesen(rechnen));
  EXPECT_FALSE(haupt.isModified());
  for (const fs::path& d : {pas, rechnen})
    EXPECT_TRUE(Gemeldet("... Datei " + d.string() + " wurde von einem anderen Programm geändert und neu geladen"))
        << d;

  // At exit an editor without edits leaves a changed file as it is.
  Datei("p/test.pas", kHaupt);
  Klicken(Werkzeugknopf::Beenden);
  EXPECT_FALSE(F().isVisible());
  EXPECT_TRUE(speichern_.fragen.empty());
  EXPECT_EQ(Lesen(pas), kHaupt);
}

// Ended without anyone to ask (by a signal): an edit whose file another
// program changed is not written over it, and the exit message names it.
TEST_F(Speichern, AnExitWithoutAQuestionKeepsTheOtherProgramsChangeAndNamesTheFile) {
  Mit_Programm();
  F().SynEdit_PAS().setText(QString::fromStdString(Ersetzt(kHaupt, "a := 40", "a := 50")));
  const std::string fremd = Ersetzt(kHaupt, "a := 40", "a := 60");
  const fs::path pas = Datei("p/test.pas", fremd);
  Schliessen();
  EXPECT_EQ(Lesen(pas), fremd);
  ASSERT_EQ(beenden_meldungen_.size(), 1u);
  EXPECT_NE(beenden_meldungen_[0].find("    " + pas.string() + "\n"), std::string::npos) << beenden_meldungen_[0];
}

}  // namespace
}  // namespace tivora::test
