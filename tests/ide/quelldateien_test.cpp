// Opening, saving and loading the sources through the main window's
// commands, on real files: another program replaces the shown one only when
// it can be loaded, nothing of the old one is lost or written under the new
// name, and a file that cannot be written is reported, not skipped.
#include <QTabWidget>
#include <QTest>

#include <climits>

#include "compiler/frontend/compiler.h"
#include "ide/compile_lampe.h"
#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "tests/ide/ide_fixture.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMitInclude =
    "PROGRAM Test;\nDEVICE = ATMEGA8;\n{$I hilfe.inc}\nBEGIN\n  b := 2;\nEND Test.\n";
constexpr const char* kHilfe = "VAR b : BYTE;\n";
constexpr const char* kAnderes = "PROGRAM Anderes;\nDEVICE = ATMEGA8;\nBEGIN\nEND Anderes.\n";

class Quelldateien : public IDE_Test {
 protected:
  Programm& Mit_Programm(const std::string& inhalt, const std::string& ini_zusatz = "") {
    const fs::path pas = Datei("p/test.pas", inhalt);
    Datei("bin/TIVORA.ini", "[SYSTEM]\nsource_path=" + pas.parent_path().string() + "\nsource_name=test\n" +
                                ini_zusatz + "[IDE]\nLeft=10\nTop=10\nWidth=1000\nHeight=700\n");
    return Starten();
  }
  TForm_TV& F() { return p_->Form_TV(); }
  // Opens `datei` through the tool button, as if picked in the dialog.
  void Oeffnen(const fs::path& datei) {
    F().Dateiwahl_setzen([datei](const fs::path&) { return datei; });
    Klicken(Werkzeugknopf::Datei_oeffnen);
  }
  std::string Letzte() const { return p_->Meldungen().Zeile(p_->Meldungen().Anzahl() - 1); }
  bool Gemeldet(const std::string& text, uint32_t farbe) const {
    const Meldungsliste& m = p_->Meldungen();
    for (std::size_t i = 0; i < m.Anzahl(); ++i)
      if (m.Zeile(i) == text && m.Zeichenfarbe(i) == farbe) return true;
    return false;
  }
  std::string Titel() { return F().windowTitle().toStdString(); }
};

TEST_F(Quelldateien, AFileThatCannotBeLoadedKeepsTheProgramItsNamesAndCaption) {
  Mit_Programm(kAnderes);
  F().SynEdit_PAS().insertAt("{ bearbeitet }\n", 0, 0);
  // "x.txt" picked with the filter "alle Dateien" names the program x.pas,
  // which does not exist.
  const fs::path txt = Datei("p/x.txt", "kein Programm\n");
  Oeffnen(txt);
  EXPECT_EQ(Letzte(), "Datei: " + (ordner_ / "p" / "x.pas").string() + " nicht gefunden ...");
  EXPECT_EQ(p_->Einstellungen().source_name, "test");
  EXPECT_EQ(Titel(), "TIVORA64 - Version 1.7 - test.pas");
  EXPECT_EQ(F().SynEdit_PAS().Zeile(0), "{ bearbeitet }");

  // The next compile writes the shown text into its own file only.
  Klicken(Werkzeugknopf::Compilieren);
  EXPECT_EQ(Lesen(ordner_ / "p" / "test.pas"), std::string("{ bearbeitet }\n") + kAnderes);
  EXPECT_FALSE(fs::exists(ordner_ / "p" / "x.pas"));
}

TEST_F(Quelldateien, OpeningAnotherProgramKeepsEveryEditAndForgetsTheOldOutputs) {
  Datei("p/hilfe.inc", kHilfe);
  Mit_Programm(kMitInclude, "TRC_Datei_erzeugen=1\n");
  Klicken(Werkzeugknopf::Compilieren);
  ASSERT_TRUE(F().PageControl1().isTabVisible(1));
  ASSERT_FALSE(F().SynEdit_ASM().Text().empty());
  ASSERT_FALSE(F().SynEdit_TRC().Text().empty());
  F().SynEdit_PAS().insertAt("{ Haupt }\n", 0, 0);
  F().SynEdit_INC(1).insertAt("{ Include }\n", 0, 0);

  // The name loses only its last extension.
  const fs::path anderes = Datei("q/prog.alt.pas", kAnderes);
  Oeffnen(anderes);
  // Both edits are on disk, the include tab is closed.
  EXPECT_EQ(Lesen(ordner_ / "p" / "test.pas"), std::string("{ Haupt }\n") + kMitInclude);
  EXPECT_EQ(Lesen(ordner_ / "p" / "hilfe.inc"), std::string("{ Include }\n") + kHilfe);
  EXPECT_FALSE(F().PageControl1().isTabVisible(1));
  EXPECT_EQ(p_->Uebersetzung().Compiler().INCLUDE_zaehler, 1);
  // The other program is shown under its own name.
  EXPECT_EQ(p_->Einstellungen().source_path, ordner_ / "q");
  EXPECT_EQ(p_->Einstellungen().source_name, "prog.alt");
  EXPECT_EQ(Titel(), "TIVORA64 - Version 1.7 - prog.alt.pas");
  EXPECT_EQ(F().SynEdit_PAS().Zeile(0), "PROGRAM Anderes;");
  // The old program's assembler text and trace are gone, so "Speichern"
  // cannot write them into the new program's files.
  EXPECT_TRUE(F().SynEdit_ASM().Text().empty());
  EXPECT_TRUE(F().SynEdit_TRC().Text().empty());
  Klicken(Werkzeugknopf::Speichern);
  EXPECT_EQ(Lesen(ordner_ / "q" / "prog.alt.asm"), "");
  EXPECT_EQ(Lesen(ordner_ / "q" / "prog.alt.par"), "");
  EXPECT_EQ(Lesen(anderes), kAnderes);
}

TEST_F(Quelldateien, OpeningAnotherProgramDoesNotWriteBackADeletedMainSource) {
  Mit_Programm(kAnderes);
  fs::remove(ordner_ / "p" / "test.pas");
  Oeffnen(Datei("q/neu.pas", kAnderes));
  EXPECT_EQ(p_->Einstellungen().source_name, "neu");
  EXPECT_FALSE(fs::exists(ordner_ / "p" / "test.pas"));
}

TEST_F(Quelldateien, AnIncludeFileThatCannotBeSavedKeepsTheProgramOpen) {
  const fs::path inc = Datei("p/hilfe.inc", kHilfe);
  Mit_Programm(kMitInclude);
  Klicken(Werkzeugknopf::Compilieren);
  ASSERT_TRUE(F().PageControl1().isTabVisible(1));
  F().SynEdit_INC(1).insertAt("{ Include }\n", 0, 0);
  fs::permissions(inc, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  Oeffnen(Datei("q/neu.pas", kAnderes));
  EXPECT_TRUE(Gemeldet("*** Fehler: die Datei " + inc.string() + " konnte nicht gespeichert werden ***", FARBE_ROT));
  // Closing the tab would lose the edit: the program stays as it was.
  EXPECT_EQ(p_->Einstellungen().source_name, "test");
  EXPECT_EQ(Titel(), "TIVORA64 - Version 1.7 - test.pas");
  EXPECT_TRUE(F().PageControl1().isTabVisible(1));
  EXPECT_EQ(F().SynEdit_INC(1).Zeile(0), "{ Include }");
  EXPECT_EQ(F().SynEdit_PAS().Zeile(0), "PROGRAM Test;");
  EXPECT_EQ(Lesen(inc), kHilfe);
}

TEST_F(Quelldateien, WithoutAMainSourceTheCommandsOnlySaySo) {
  // First start, the open dialog cancelled: no program at all.
  Starten({}, {});
  ASSERT_TRUE(p_->Einstellungen().source_name.empty());
  int programmer = 0;
  p_->Programmer().Hex_Datei_setzen = [&] { ++programmer; };
  p_->Programmer().Programmer_starten = [&](std::function<void(const Programmier_Ergebnis&)>) {
    return ++programmer > 0;
  };
  const std::size_t vorher = p_->Meldungen().Anzahl();
  const std::string meldung =
      "*** Fehler: es ist keine Quelldatei geöffnet - bitte eine Datei öffnen oder neu anlegen ***";

  for (Werkzeugknopf k : {Werkzeugknopf::Compilieren, Werkzeugknopf::Speichern, Werkzeugknopf::Compile_and_Run}) {
    Klicken(k);
    EXPECT_EQ(Letzte(), meldung);
  }
  // The list was not emptied, each command added its one line.
  EXPECT_EQ(p_->Meldungen().Zeile(0), "TIVORA wurde gestartet ...");
  EXPECT_EQ(p_->Meldungen().Anzahl(), vorher + 3);
  EXPECT_EQ(programmer, 0);
  EXPECT_EQ(F().Lampe().Compile_Status(), 1);
  // Nothing was written into the root or the program folder.
  for (const char* name : {".pas", ".asm", ".par", ".hex", ".pre", "assembling.bat"}) {
    EXPECT_FALSE(fs::exists(fs::path("/") / name)) << name;
    EXPECT_FALSE(fs::exists(programm_ / name)) << name;
  }
}

TEST_F(Quelldateien, AnErrorPositionOutsideTheEditorsLinesGivesNoText) {
  Mit_Programm(kAnderes);  // four lines
  const struct {
    int32_t datei, zeile;
  } faelle[] = {{1, -1}, {1, 4}, {1, INT32_MAX}, {1, INT32_MIN}, {2, 0}, {26, 3}};
  for (const auto& f : faelle) {
    F().PageControl1().setCurrentIndex(TForm_TV::TAB_ASM);
    EXPECT_EQ(F().Fehlerstelle_anzeigen(f.datei, f.zeile), "") << f.datei << "/" << f.zeile;
    EXPECT_FALSE(F().Editor_der_Datei(f.datei)->hasSelectedText()) << f.datei << "/" << f.zeile;
  }
  EXPECT_EQ(F().Fehlerstelle_anzeigen(1, 3), "END Anderes.");
}

TEST_F(Quelldateien, TheTraceTabShowsOnlyATraceThisCompileWrote) {
  Mit_Programm(kAnderes, "TRC_Datei_erzeugen=1\n");
  Klicken(Werkzeugknopf::Compilieren);
  const fs::path par = ordner_ / "p" / "test.par";
  ASSERT_TRUE(fs::exists(par));
  EXPECT_EQ(std::string(F().SynEdit_TRC().Text()), Lesen(par));
  EXPECT_FALSE(F().SynEdit_TRC().Text().empty());

  // A compile that ends in the precompiler writes no trace; the one on
  // disk belongs to the compile before.
  F().SynEdit_PAS().insertAt("{$I fehlt.inc}\n", 2, 0);
  Klicken(Werkzeugknopf::Compilieren);
  ASSERT_TRUE(p_->Uebersetzung().Fehler().Fehler_vorhanden);
  ASSERT_TRUE(fs::exists(par));
  EXPECT_TRUE(F().SynEdit_TRC().Text().empty());
}

TEST_F(Quelldateien, AFileThatCannotBeWrittenIsReportedAndTheEditorKeepsItsText) {
  const struct {
    const char* was;
    std::function<void(const fs::path& ordner)> brechen;
  } faelle[] = {
      {"a main source marked read-only",
       [](const fs::path& ordner) {
         fs::permissions(ordner / "test.pas", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       }},
      {"a vanished folder", [](const fs::path& ordner) { fs::remove_all(ordner); }},
  };
  for (const auto& fall : faelle) {
    for (Werkzeugknopf knopf : {Werkzeugknopf::Speichern, Werkzeugknopf::Compilieren}) {
      SCOPED_TRACE(std::string(fall.was) + (knopf == Werkzeugknopf::Speichern ? " / Speichern" : " / Kompilieren"));
      TearDown();
      SetUp();
      Mit_Programm(kAnderes);
      F().SynEdit_PAS().insertAt("{ neu }\n", 0, 0);
      const fs::path pas = ordner_ / "p" / "test.pas";
      fall.brechen(pas.parent_path());

      Klicken(knopf);
      EXPECT_TRUE(Gemeldet("*** Fehler: die Datei " + pas.string() + " konnte nicht gespeichert werden ***",
                           FARBE_ROT));
      EXPECT_EQ(F().SynEdit_PAS().Zeile(0), "{ neu }");
      EXPECT_TRUE(F().SynEdit_PAS().isModified());
      if (fs::exists(pas)) {
        EXPECT_EQ(Lesen(pas), kAnderes);
      }
      if (knopf == Werkzeugknopf::Compilieren) {
        EXPECT_EQ(Letzte(),
                  "*** Fehler: es wurde nicht kompiliert, weil nicht alle Quelltexte gespeichert werden konnten ***");
        EXPECT_EQ(F().Lampe().Compile_Status(), 1);
        EXPECT_FALSE(fs::exists(ordner_ / "p" / "test.asm"));
      }
    }
  }
}

}  // namespace
}  // namespace tivora::test
