// The compile commands of the main window, driven by clicks on the tool
// bar: the whole road from the editors to a ".hex" that runs in the
// simulator, the error display in the right tab, compile and program with
// the programmer's hooks replaced by recording stand-ins.
#include <QApplication>
#include <QEvent>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <regex>

#include "compiler/frontend/compiler.h"
#include "ide/compile_lampe.h"
#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/meldungsliste_ansicht.h"
#include "tests/ide/ide_fixture.h"
#include "tests/ide/strasse_programm.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

constexpr int GRAU = 1, GRUEN = 3, ROT = 4;
constexpr const char* kHaupt = kStrasse_Haupt;
constexpr const char* kRechnen = kStrasse_Rechnen;

class Kompilieren_Test : public IDE_Test {
 protected:
  // The program p/test.pas with the settings file naming it.
  Programm& Mit_Programm(const std::string& haupt, const std::string& ini_zusatz = "") {
    const fs::path pas = Datei("p/test.pas", haupt);
    Datei("bin/TIVORA.ini", "[SYSTEM]\nsource_path=" + pas.parent_path().string() + "\nsource_name=test\n" +
                                ini_zusatz + "[IDE]\nLeft=10\nTop=10\nWidth=1000\nHeight=700\n");
    Programm& p = Starten();
    p.Anzeigen();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&p.Form_TV()));
    return p;
  }
  const Meldungsliste& M() const { return p_->Meldungen(); }
  std::vector<std::string> Letzte(std::size_t n) const {
    const auto& z = M().Zeilen();
    return {z.end() - static_cast<std::ptrdiff_t>(std::min(n, z.size())), z.end()};
  }
  std::vector<uint32_t> Letzte_Farben(std::size_t n) const {
    std::vector<uint32_t> f;
    for (std::size_t i = M().Anzahl() - n; i < M().Anzahl(); ++i) f.push_back(M().Zeichenfarbe(i));
    return f;
  }
  bool Enthaelt(std::string_view teil) const {
    for (const auto& z : M().Zeilen())
      if (z.find(teil) != std::string::npos) return true;
    return false;
  }
  int Sichtbare_Include_Tabs() const {
    int n = 0;
    for (int tab = 1; tab <= TForm_TV::INCLUDE_TABS; ++tab) n += p_->Form_TV().PageControl1().isTabVisible(tab);
    return n;
  }
  // Runs the ".hex" of the program in the simulator; PORTB at its end.
  int PORTB_nach_Lauf() const { return test::PORTB_nach_Lauf(ordner_ / "p" / "test.hex"); }
};

// ---------------------------------------------------------------------------
// The whole road

TEST_F(Kompilieren_Test, TheWholeRoadThroughTheWindow) {
  const std::vector<uint32_t> fuenf_farben = {FARBE_ROT, FARBE_ROT, FARBE_SCHWARZ, FARBE_ROT, FARBE_DUNKELROT};
  const std::vector<uint32_t> zwei_farben = {FARBE_ROT, FARBE_ROT};
  const struct Fall {
    const char* was;
    std::string haupt;
    const char* include;  // rechnen.inc; nullptr: missing
    // Expected after one click on "Kompilieren".
    int lampe;
    int portb;            // -1: nothing to run
    int aktiver_tab;
    std::vector<std::string> fehler;  // the lines of the error display
  } faelle[] = {
      {"a program with one include file", kHaupt, kRechnen, GRUEN, 42, TForm_TV::TAB_PAS, {}},
      {"a syntax error in line 3 of the include file", kHaupt,
       "{ Hilfen }\nPROCEDURE Ausgeben(x : BYTE);\nBEGN\n  PORTB := x + 2;\nEND Ausgeben;\n", GRAU, -1, 1,
       {"*** Fehler im Modul: ", "*** Fehlertext: ", " ", "BEGN", "|"}},
      {"an error at column 1 of the main file",
       "PROGRAM Strasse;\nDEVICE = ATMEGA8;\nVAR a : BYTE;\nBEGIN\nb := 1;\nEND Strasse.\n", nullptr, GRAU, -1,
       TForm_TV::TAB_PAS, {"*** Fehler im Modul: ", "*** Fehlertext: ", " ", "b := 1;", "|"}},
      // The compiler gives a missing include file no source position: the
      // two lines stand alone, without an empty source line and a marker.
      {"a missing include file", kHaupt, nullptr, GRAU, -1, TForm_TV::TAB_PAS,
       {"*** Fehler im Modul: ", "*** Fehlertext: INCLUDE-Dateien <rechnen.inc>"}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    // A fresh program folder for each case.
    TearDown();
    SetUp();
    if (fall.include != nullptr) Datei("p/rechnen.inc", fall.include);
    Mit_Programm(fall.haupt);
    TForm_TV& f = p_->Form_TV();
    Klicken(Werkzeugknopf::Compilieren);

    EXPECT_EQ(f.Lampe().Compile_Status(), fall.lampe);
    EXPECT_EQ(f.PageControl1().currentIndex(), fall.aktiver_tab);
    if (fall.include != nullptr) {
      EXPECT_TRUE(f.PageControl1().isTabVisible(1));
      EXPECT_EQ(f.PageControl1().tabText(1).toStdString(), "rechnen.inc");
      EXPECT_EQ(f.SynEdit_INC(1).Text(), fall.include);
    }
    if (fall.fehler.empty()) {
      EXPECT_EQ(std::string(f.SynEdit_ASM().Text()), Lesen(ordner_ / "p" / "test.asm"));
      EXPECT_FALSE(f.SynEdit_ASM().Text().empty());
      EXPECT_EQ(PORTB_nach_Lauf(), fall.portb);
      // The assembler's messages, without its notices about the ignored
      // "#pragma" lines of the device include.
      EXPECT_TRUE(Enthaelt("Assembly complete with no errors."));
      EXPECT_FALSE(Enthaelt("PRAGMA"));
      EXPECT_FALSE(Enthaelt("//"));
    } else {
      // The lines end the list; the error line is selected in its tab.
      const std::size_t n = fall.fehler.size();
      const std::vector<std::string> letzte = Letzte(n);
      ASSERT_EQ(letzte.size(), n);
      for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(letzte[i].rfind(fall.fehler[i], 0), 0u) << i << ": " << letzte[i];
      if (n == 5) {
        EXPECT_EQ(letzte[3], fall.fehler[3]);
        EXPECT_EQ(letzte[4], "|");
      } else {
        EXPECT_EQ(Letzte(3)[0], "Compiler wurde gestartet ...") << "nothing stands below the two lines";
      }
      EXPECT_EQ(Letzte_Farben(n), n == 5 ? fuenf_farben : zwei_farben);
      const std::string markiert = n < 5 ? "" : fall.fehler[3] + "\n";
      EXPECT_EQ(f.Editor_in_Tab(fall.aktiver_tab).selectedText().toStdString(), markiert);
      EXPECT_TRUE(f.SynEdit_ASM().Text().empty());
    }
  }
}

TEST_F(Kompilieren_Test, ASecondCompileSavesTheIncludeTabAndReadsItAgainInTheSameTab) {
  Datei("p/rechnen.inc", kRechnen);
  Mit_Programm(kHaupt);
  TForm_TV& f = p_->Form_TV();
  Klicken(Werkzeugknopf::Compilieren);
  ASSERT_EQ(PORTB_nach_Lauf(), 42);

  // An edit in the include tab reaches the file, the program and the tab.
  Editor& inc = f.SynEdit_INC(1);
  inc.setText(QString::fromUtf8(kRechnen).replace("x + 2", "x + 3"));
  Klicken(Werkzeugknopf::Compilieren);
  EXPECT_EQ(f.Lampe().Compile_Status(), GRUEN);
  EXPECT_NE(Lesen(ordner_ / "p" / "rechnen.inc").find("x + 3"), std::string::npos);
  EXPECT_EQ(PORTB_nach_Lauf(), 43);
  EXPECT_EQ(Sichtbare_Include_Tabs(), 1);
  EXPECT_NE(std::string(inc.Text()).find("x + 3"), std::string::npos);
  EXPECT_EQ(std::string(f.SynEdit_ASM().Text()), Lesen(ordner_ / "p" / "test.asm"));
}

// The DEVICE clause selects its controller for the target tools; the
// user's stored choice stays.
TEST_F(Kompilieren_Test, TheCompiledProgramsControllerBecomesTheSelection) {
  Datei("p/rechnen.inc", kRechnen);
  Mit_Programm(kHaupt, "[Device]\nDevice_Index=5\n");
  ASSERT_NE(p_->Auswahl().Gewaehlt(), nullptr);
  ASSERT_NE(p_->Auswahl().Gewaehlt()->PAS, "ATMEGA8");
  Klicken(Werkzeugknopf::Compilieren);
  ASSERT_NE(p_->Auswahl().Gewaehlt(), nullptr);
  EXPECT_EQ(p_->Auswahl().Gewaehlt()->PAS, "ATMEGA8");
  EXPECT_EQ(p_->Einstellungen().Device_Index, 5);
}

TEST_F(Kompilieren_Test, TheProgressLinesArePaintedWhileTheCompileBlocks) {
  Datei("p/rechnen.inc", kRechnen);
  Mit_Programm(kHaupt);
  TForm_TV& f = p_->Form_TV();
  // Every paint of the list during the compile, with its last line then;
  // the first one also tries to start a second compile.
  struct Maler : QObject {
    const Meldungsliste* m = nullptr;
    TForm_TV* f = nullptr;
    std::vector<std::string> gesehen;
    std::optional<bool> zweiter_lief;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() != QEvent::Paint || m->Anzahl() == 0) return false;
      gesehen.push_back(m->Zeile(m->Anzahl() - 1));
      if (!zweiter_lief) zweiter_lief = f->Kompilieren().has_value();
      return false;
    }
  } maler;
  maler.m = &M();
  maler.f = &f;
  f.ListBox_Meldungen().viewport()->installEventFilter(&maler);
  QApplication::processEvents();
  maler.gesehen.clear();
  maler.zweiter_lief.reset();
  // No event is processed while the compile runs: what was painted, was
  // painted from inside it.
  ASSERT_TRUE(f.Kompilieren().has_value());
  f.ListBox_Meldungen().viewport()->removeEventFilter(&maler);
  bool parser = false;
  for (const auto& z : maler.gesehen) parser = parser || z.rfind("Parserlauf", 0) == 0;
  EXPECT_TRUE(parser) << maler.gesehen.size() << " Bilder";
  // A compile started from inside a running one does not run.
  ASSERT_TRUE(maler.zweiter_lief.has_value());
  EXPECT_FALSE(*maler.zweiter_lief);
  EXPECT_FALSE(f.Kompiliert_gerade());
  EXPECT_EQ(f.Lampe().Compile_Status(), GRUEN);
}

// ---------------------------------------------------------------------------
// Compile and program

class Programmieren_Test : public Kompilieren_Test {
 protected:
  void Haken_setzen(bool startet) {
    Programmer_Haken& h = p_->Programmer();
    h.Hex_Datei_setzen = [this] { ++hex_gesetzt; };
    h.Programmer_starten = [this, startet](std::function<void(const Programmier_Ergebnis&)> fertig) {
      ++gestartet;
      beendet = std::move(fertig);
      return startet;
    };
  }
  int hex_gesetzt = 0;
  int gestartet = 0;
  std::function<void(const Programmier_Ergebnis&)> beendet;
  const std::regex brenndauer{"Brenndauer=[0-9]+,[0-9]{3} Sekunden"};
};

TEST_F(Programmieren_Test, AFailedAssemblyProgramsNothing) {
  Mit_Programm("PROGRAM P;\nDEVICE = ATMEGA8;\nBEGIN\n  ASM;\n    kein_befehl r99\n  ENDASM;\nEND P.\n",
               "PageControl_Index=1\n");
  Haken_setzen(true);
  TForm_TV& f = p_->Form_TV();
  Klicken(Werkzeugknopf::Compile_and_Run);
  EXPECT_EQ(f.Lampe().Compile_Status(), ROT);
  EXPECT_EQ(gestartet, 0);
  EXPECT_FALSE(Enthaelt("Brenndauer="));
  // The compile button does not hand the old ".hex" on either.
  Klicken(Werkzeugknopf::Compilieren);
  EXPECT_EQ(hex_gesetzt, 0);
  EXPECT_EQ(gestartet, 0);
}

TEST_F(Programmieren_Test, AGoodCompileProgramsOnceAndReportsTheTimeWhenTheRunEnds) {
  Datei("p/rechnen.inc", kRechnen);
  Mit_Programm(kHaupt, "[Prommer]\nPageControl_Index=2\n");
  Haken_setzen(true);
  TForm_TV& f = p_->Form_TV();
  Klicken(Werkzeugknopf::Compile_and_Run);
  EXPECT_EQ(f.Lampe().Compile_Status(), GRUEN);
  EXPECT_EQ(gestartet, 1);
  EXPECT_EQ(hex_gesetzt, 0);  // the programmer takes the path itself
  EXPECT_EQ(p_->Einstellungen().PageControl_Index, 0);
  // The line follows the end of the programmer's run, once.
  EXPECT_FALSE(Enthaelt("Brenndauer="));
  ASSERT_TRUE(beendet);
  beendet({true, 0});
  beendet({true, 0});
  const std::string letzte = M().Zeile(M().Anzahl() - 1);
  EXPECT_TRUE(std::regex_match(letzte, brenndauer)) << letzte;
  EXPECT_EQ(M().Zeichenfarbe(M().Anzahl() - 1), FARBE_SCHWARZ);
  std::size_t zeilen = 0;
  for (const auto& z : M().Zeilen()) zeilen += z.rfind("Brenndauer=", 0) == 0;
  EXPECT_EQ(zeilen, 1u);

  // The compile button hands the new ".hex" to the programmer.
  Klicken(Werkzeugknopf::Compilieren);
  EXPECT_EQ(hex_gesetzt, 1);
  EXPECT_EQ(gestartet, 1);
}

// A flash write that failed, or that never started, has no burn time: the
// line says that the programming failed, with the tool's exit code or the
// signal that ended it.
TEST_F(Programmieren_Test, AFailedOrUnstartedProgrammerGetsAFailureLineInsteadOfTheTime) {
  Datei("p/rechnen.inc", kRechnen);
  Mit_Programm(kHaupt);
  const struct {
    bool startet;
    Programmier_Ergebnis ergebnis;
    const char* zeile;
  } faelle[] = {
      {true, {false, 1}, "*** Fehler: das Programmieren ist fehlgeschlagen (avrdude Fehlercode 1)"},
      // Ended by a signal: that signal, not the shell's 128 + 9.
      {true, {false, 137, 9},
       "*** Fehler: das Programmieren ist fehlgeschlagen (avrdude durch das Signal 9 (SIGKILL) beendet)"},
      {true, {false, -1}, "*** Fehler: das Programmieren ist fehlgeschlagen, avrdude wurde nicht gestartet"},
      // Refused at once (no programmer, no port): the line comes at once.
      {false, {}, "*** Fehler: das Programmieren ist fehlgeschlagen, avrdude wurde nicht gestartet"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.zeile);
    Haken_setzen(f.startet);
    beendet = nullptr;
    Klicken(Werkzeugknopf::Compile_and_Run);
    if (f.startet) {
      ASSERT_TRUE(beendet);
      beendet(f.ergebnis);
    }
    EXPECT_EQ(M().Zeile(M().Anzahl() - 1), f.zeile);
    EXPECT_EQ(M().Zeichenfarbe(M().Anzahl() - 1), FARBE_ROT);
    EXPECT_FALSE(Enthaelt("Brenndauer="));
  }
  // And a compile error stops before the programmer.
  const int vorher = gestartet;
  Datei("p/test.pas", "PROGRAM P;\nDEVICE = ATMEGA8;\nBEGIN\nb := 1;\nEND P.\n");
  p_->Form_TV().SynEdit_PAS().Laden(ordner_ / "p" / "test.pas");
  Klicken(Werkzeugknopf::Compile_and_Run);
  EXPECT_EQ(gestartet, vorher);
  EXPECT_FALSE(Enthaelt("fehlgeschlagen"));
}

}  // namespace
}  // namespace tivora::test
