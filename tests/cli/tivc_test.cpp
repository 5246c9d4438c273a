// The console compiler as a user runs it: messages on standard output, the
// by-product files, the debugger line option and the exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kompilieren.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

struct Ergebnis {
  int status = -1;
  std::string ausgabe;
};

// Runs tivc in `ordner` with the given arguments (already quoted), behind
// the command `vorsatz` when one is given (another user, say).
Ergebnis Tivc(const fs::path& ordner, const std::string& argumente, const std::string& vorsatz = {}) {
  const std::string befehl =
      "cd '" + ordner.string() + "' && " + vorsatz + " '" TV_TIVC "' " + argumente + " 2>&1";
  Ergebnis e;
  FILE* p = popen(befehl.c_str(), "r");
  if (p == nullptr) return e;
  std::array<char, 4096> puffer{};
  std::size_t n;
  while ((n = fread(puffer.data(), 1, puffer.size(), p)) > 0) e.ausgabe.append(puffer.data(), n);
  const int s = pclose(p);
  e.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return e;
}

TEST(Tivc, ErrorShowsProgressAndTheFiveErrorLinesAndExitsWithOne) {
  Temp_Ordner o;
  o.schreiben("fehler.pas", "PROGRAM F;\nDEVICE = ATMEGA8;\nBEGIN\n    END G.\n");
  const Ergebnis e = Tivc(o.pfad(), "fehler.pas");
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.ausgabe,
            "Compiler wurde gestartet ...\n"
            "Parser wurde gestartet ...\n"
            "Parserlauf :  83 %\n"
            "*** Fehler im Modul: Compiler/Abarbeitung_des_Regelwerkes/PROC_UT_Par_prog_name_cp\n"
            "*** Fehlertext: Programmname ungleich Deklaration:F/G\n"
            " \n"
            "    END G.\n"
            "    ----|\n");
  EXPECT_FALSE(fs::exists(o.pfad() / "fehler.asm"));
}

// The whole road for the smallest program: ".asm", ".hex" and ".eep" beside
// the source, the assembler's messages after the progress lines, nothing else
// left behind.
TEST(Tivc, EmptyProgramGoesFromSourceToFlashImage) {
  Temp_Ordner o;
  o.schreiben("leer.pas", "PROGRAM Leer;\nDEVICE = atmega328p;\nBEGIN\nEND Leer.\n");
  const Ergebnis e = Tivc(o.pfad(), "leer.pas");
  EXPECT_EQ(e.status, 0) << e.ausgabe;
  // The assembler's own lines follow at once: its notices about the
  // ignored "#pragma" lines of the device include are left out.
  EXPECT_EQ(e.ausgabe.rfind("Compiler wurde gestartet ...\nParser wurde gestartet ...\n"
                            "Parserlauf : 100 %\nAssembler wurde gestartet ...\n"
                            "AVRA: advanced AVR macro assembler",
                            0),
            0U)
      << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("Assembly complete with no errors"), std::string::npos);
  EXPECT_EQ(e.ausgabe.find("PRAGMA"), std::string::npos) << e.ausgabe;
  EXPECT_EQ(e.ausgabe.find("//"), std::string::npos) << e.ausgabe;
  std::vector<std::string> dateien;
  for (const auto& d : fs::directory_iterator(o.pfad())) dateien.push_back(d.path().filename());
  std::sort(dateien.begin(), dateien.end());
  EXPECT_EQ(dateien, (std::vector<std::string>{"leer.asm", "leer.eep", "leer.hex", "leer.pas"}));
}

// --nur-asm ends the road with the ".asm" file: the assembler does not run,
// and the images of an earlier run stay as they were.
TEST(Tivc, NurAsmStopsBeforeTheAssembler) {
  Temp_Ordner o;
  o.schreiben("leer.pas", "PROGRAM Leer;\nDEVICE = atmega328p;\nBEGIN\nEND Leer.\n");
  o.schreiben("leer.hex", "alt");
  const Ergebnis e = Tivc(o.pfad(), "--nur-asm leer.pas");
  EXPECT_EQ(e.status, 0) << e.ausgabe;
  EXPECT_EQ(e.ausgabe, "Compiler wurde gestartet ...\nParser wurde gestartet ...\nParserlauf : 100 %\n");
  std::vector<std::string> dateien;
  for (const auto& d : fs::directory_iterator(o.pfad())) dateien.push_back(d.path().filename());
  std::sort(dateien.begin(), dateien.end());
  EXPECT_EQ(dateien, (std::vector<std::string>{"leer.asm", "leer.hex", "leer.pas"}));
  EXPECT_EQ(Datei_lesen(o.pfad() / "leer.hex"), "alt");

  // An error still ends with status 1 and no ".asm".
  o.schreiben("f.pas", "PROGRAM F;\nDEVICE = ATMEGA8;\nBEGIN\nEND G.\n");
  EXPECT_EQ(Tivc(o.pfad(), "--nur-asm f.pas").status, 1);
  EXPECT_FALSE(fs::exists(o.pfad() / "f.asm"));
}

TEST(Tivc, LogAndTraceOptionsKeepTheByProductsAndPlainRunRemovesThem) {
  Temp_Ordner o;
  o.schreiben("led.v2.pas", "PROGRAM L;\nDEVICE = ATMEGA8;\nBEGIN\nEND L.\n");
  Ergebnis e = Tivc(o.pfad(), "--log --trace led.v2.pas");
  EXPECT_EQ(e.status, 0) << e.ausgabe;
  for (const char* endung : {".pre", ".def", ".scn", ".par", ".lst", ".asm", ".hex", ".eep"}) {
    EXPECT_TRUE(fs::exists(o.pfad() / (std::string("led.v2") + endung))) << endung;
  }
  EXPECT_FALSE(fs::exists(o.pfad() / "led.pas"));
  e = Tivc(o.pfad(), "led.v2.pas");
  EXPECT_EQ(e.status, 0);
  for (const char* endung : {".pre", ".def", ".scn", ".par", ".lst"}) {
    EXPECT_FALSE(fs::exists(o.pfad() / (std::string("led.v2") + endung))) << endung;
  }

  // The help names exactly the files each option keeps.
  e = Tivc(o.pfad(), "--help");
  EXPECT_EQ(e.status, 0);
  EXPECT_NE(e.ausgabe.find("  --log              Protokolldateien (.pre, .def, .scn, .lst) behalten\n"),
            std::string::npos)
      << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("  --trace            Parser-Protokoll (.par) schreiben\n"), std::string::npos)
      << e.ausgabe;
}

TEST(Tivc, DebuggerLinesBecomeDbgCalls) {
  Temp_Ordner o;
  o.schreiben("d.pas",
              "PROGRAM D;\nDEVICE = ATMEGA8;\n"
              "PROCEDURE DBG(a, b : BYTE);\nBEGIN\nEND DBG;\n"
              "BEGIN\n\n  NOP;\n\nEND D.\n");
  const Ergebnis e = Tivc(o.pfad(), "--log --dbg-lines=7,8 d.pas");
  EXPECT_NE(e.ausgabe.find("... Debugger Zeile aktiviert\n"), std::string::npos);
  EXPECT_NE(e.ausgabe.find("*** Fehler im Debugger: die markierte Zeile muss eine Leerzeile sein ***\n"),
            std::string::npos);
  const std::string pre = Datei_lesen(o.pfad() / "d.pre");
  EXPECT_NE(pre.find("0010006dbg(1,7);\n"), std::string::npos) << pre;
  EXPECT_NE(pre.find("0010007NOP;\n"), std::string::npos);
  EXPECT_NE(pre.find("0010008\n"), std::string::npos);
}

// A requested debugger mark that cannot be set (a line with code, a line
// behind the end) fails the run, though the program is still compiled.
TEST(Tivc, DebuggerMarkThatCannotBeSetExitsWithOne) {
  Temp_Ordner o;
  o.schreiben("d.pas",
              "PROGRAM D;\nDEVICE = ATMEGA8;\n"
              "PROCEDURE DBG(a, b : BYTE);\nBEGIN\nEND DBG;\n"
              "BEGIN\n\n  NOP;\nEND D.\n");
  Ergebnis e = Tivc(o.pfad(), "--nur-asm --dbg-lines=7 d.pas");
  EXPECT_EQ(e.status, 0) << e.ausgabe;
  e = Tivc(o.pfad(), "--nur-asm --dbg-lines=4 d.pas");
  EXPECT_EQ(e.status, 1) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("*** Fehler im Debugger: die markierte Zeile muss eine Leerzeile sein ***\n"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(o.pfad() / "d.asm"));
  e = Tivc(o.pfad(), "--nur-asm --dbg-lines=7,40 d.pas");
  EXPECT_EQ(e.status, 1) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("*** Fehler im Debugger: die markierte Zeile 40 liegt hinter dem Ende der "
                           "Quelldatei ***\n"),
            std::string::npos)
      << e.ausgabe;
}

// A mark outside a statement part cannot stop the program: the empty line
// after a VAR block (once read as a variable named DBG and reported as an
// unfinished declaration) and the line after the final END (once compiled
// without a word, and never reached) are errors at their line.
TEST(Tivc, DebuggerMarkOutsideAStatementPartIsAnErrorAtItsLine) {
  Temp_Ordner o;
  o.schreiben("d.pas",
              "PROGRAM D;\nDEVICE = ATMEGA8;\nVAR\n  A : BYTE;\n\nBEGIN\n\n  A := 1;\nEND D.\n\n");
  Ergebnis e = Tivc(o.pfad(), "--nur-asm --dbg-lines=5 d.pas");
  EXPECT_EQ(e.status, 1) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("*** Fehlertext: An der markierten Zeile 5 haelt das Programm nie an (nicht zwischen "
                           "BEGIN und END)\n"),
            std::string::npos)
      << e.ausgabe;
  EXPECT_EQ(e.ausgabe.find("Variablendefinition unvollstaendig"), std::string::npos) << e.ausgabe;

  e = Tivc(o.pfad(), "--nur-asm --dbg-lines=10 d.pas");
  EXPECT_EQ(e.status, 1) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("An der markierten Zeile 10 haelt das Programm nie an (hinter dem Programmende)\n"),
            std::string::npos)
      << e.ausgabe;

  // Inside the main program the mark works as before (dbg itself is the
  // program's: without it the parser misses the procedure, not the mark).
  e = Tivc(o.pfad(), "--nur-asm --dbg-lines=7 d.pas");
  EXPECT_EQ(e.ausgabe.find("An der markierten Zeile"), std::string::npos) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("... Debugger Zeile aktiviert\n"), std::string::npos) << e.ausgabe;
}

// Only a name ending in ".pas" (any letter case) is a main file: "prog.txt"
// must not compile the "prog.pas" beside it.
TEST(Tivc, MainFileMustEndInPas) {
  Temp_Ordner o;
  o.schreiben("prog.pas", "PROGRAM P;\nDEVICE = ATMEGA8;\nBEGIN\nEND P.\n");
  o.schreiben("prog.txt", "kein Programm");
  for (const char* name : {"prog.txt", "prog", "prog.pas.bak", "prog.pa"}) {
    const Ergebnis e = Tivc(o.pfad(), std::string("--nur-asm ") + name);
    EXPECT_EQ(e.status, 64) << name << e.ausgabe;
    EXPECT_NE(e.ausgabe.find("muss auf \".pas\" enden"), std::string::npos) << e.ausgabe;
  }
  EXPECT_FALSE(fs::exists(o.pfad() / "prog.asm"));
  EXPECT_EQ(Tivc(o.pfad(), "--nur-asm PROG.PAS").status, 0);
  EXPECT_TRUE(fs::exists(o.pfad() / "PROG.asm"));
}

// An include line inside an include file stops the compile at that line
// instead of leaving the named file out.
TEST(Tivc, IncludeInsideIncludeFileIsAnError) {
  Temp_Ordner o;
  o.schreiben("p.pas", "PROGRAM P;\nDEVICE = ATMEGA8;\n{$I a.inc}\nBEGIN\n  X := 1;\nEND P.\n");
  o.schreiben("a.inc", "{$I b.inc}\n");
  o.schreiben("b.inc", "VAR X : BYTE;\n");
  const Ergebnis e = Tivc(o.pfad(), "--nur-asm p.pas");
  EXPECT_EQ(e.status, 1) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("*** Fehlertext: In einer INCLUDE-Datei darf keine weitere INCLUDE-Datei "
                           "eingebunden werden ({$I b.inc})\n \n{$I b.inc}\n|\n"),
            std::string::npos)
      << e.ausgabe;
}

// A comment that is never closed is shown at its own line, also in an
// include file, with the marker under its brace.
TEST(Tivc, UnclosedCommentIsShownAtItsLine) {
  Temp_Ordner o;
  o.schreiben("p.pas", "PROGRAM P;\nDEVICE = ATMEGA8;\n{$I a.inc}\nBEGIN\n  X := 1;\nEND P.\n");
  o.schreiben("a.inc", "VAR X : BYTE;\n    Y : BYTE; { Zaehler\n");
  const Ergebnis e = Tivc(o.pfad(), "--nur-asm p.pas");
  EXPECT_EQ(e.status, 1) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("*** Fehler im Modul: Compiler/Scanner\n"
                           "*** Fehlertext: Der Kommentar <{ Zaehler> ist nicht mit } abgeschlossen\n \n"
                           "    Y : BYTE; { Zaehler\n    ----------|\n"),
            std::string::npos)
      << e.ausgabe;
  EXPECT_FALSE(fs::exists(o.pfad() / "p.asm"));
}

TEST(Tivc, MissingSourceAndBadOptions) {
  Temp_Ordner o;
  Ergebnis e = Tivc(o.pfad(), "fehlt.pas");
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.ausgabe, "Compiler wurde gestartet ...\n*** Fehler im Modul: Compiler/Start_PreCompiler\n"
                       "*** Fehlertext: Quelldatei:" + (o.pfad() / "fehlt.pas").string() + " nicht vorhanden\n");

  e = Tivc(o.pfad(), "--unbekannt x.pas");
  EXPECT_EQ(e.status, 64);
  EXPECT_NE(e.ausgabe.find("Aufruf: tivc"), std::string::npos);
  e = Tivc(o.pfad(), "--dbg-lines=3,x x.pas");
  EXPECT_EQ(e.status, 64);
}

// A source or include file that cannot be read says why, in the two error
// lines alone (there is no source line to show): a folder is a folder, a
// file without read permission cannot be read and the system's reason
// follows. The permission case runs as a user without that permission;
// a root run drops to "nobody" for it.
TEST(Tivc, UnreadableSourcesSayWhyWithoutStrayLines) {
  Temp_Ordner o;
  fs::permissions(o.pfad(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  const std::string ordner = o.pfad().string();
  const std::string kopf = "Compiler wurde gestartet ...\n*** Fehler im Modul: ";
  fs::create_directories(o.pfad() / "ordner.pas");
  fs::create_directories(o.pfad() / "ordner.inc");
  o.schreiben("mit_ordner.pas", "PROGRAM P;\nDEVICE = ATMEGA8;\n{$I ordner.inc}\nBEGIN\nEND P.\n");
  o.schreiben("mit_geheim.pas", "PROGRAM P;\nDEVICE = ATMEGA8;\n{$I geheim.inc}\nBEGIN\nEND P.\n");
  o.schreiben("geheim.pas", "PROGRAM P;\nDEVICE = ATMEGA8;\nBEGIN\nEND P.\n");
  o.schreiben("geheim.inc", "VAR A : BYTE;\n");
  fs::permissions(o.pfad() / "geheim.pas", fs::perms::none);
  fs::permissions(o.pfad() / "geheim.inc", fs::perms::none);

  struct Fall {
    std::string datei, erwartet;
    bool ohne_leserecht;
  };
  const Fall faelle[] = {
      {"ordner.pas",
       kopf + "Compiler/Start_PreCompiler\n*** Fehlertext: Quelldatei:" + ordner +
           "/ordner.pas ist ein Ordner und keine Datei\n",
       false},
      {"mit_ordner.pas",
       kopf + "Compiler/INC_Eintrag_erzeugen\n*** Fehlertext: Die INCLUDE-Datei <ordner.inc> ist ein Ordner "
              "und keine Datei\n",
       false},
      {"geheim.pas",
       kopf + "Compiler/Start_PreCompiler\n*** Fehlertext: Quelldatei:" + ordner +
           "/geheim.pas kann nicht gelesen werden (keine Berechtigung)\n",
       true},
      {"mit_geheim.pas",
       kopf + "Compiler/INC_Datei_einlesen\n*** Fehlertext: Die INCLUDE-Datei <geheim.inc> kann nicht "
              "gelesen werden (keine Berechtigung)\n",
       true},
  };
  bool ohne_recht_gelaufen = false;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    const std::string aufruf = "--nur-asm " + f.datei;
    if (f.ohne_leserecht && ::geteuid() == 0) {
      if (std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null") != 0) continue;
      const Ergebnis e = Tivc(o.pfad(), aufruf, "setpriv --reuid=65534 --regid=65534 --clear-groups");
      EXPECT_EQ(e.status, 1);
      EXPECT_EQ(e.ausgabe, f.erwartet);
      ohne_recht_gelaufen = true;
      continue;
    }
    const Ergebnis e = Tivc(o.pfad(), aufruf);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.ausgabe, f.erwartet);
    if (f.ohne_leserecht) ohne_recht_gelaufen = true;
  }
  if (!ohne_recht_gelaufen) GTEST_SKIP() << "running as root without setpriv: the permission cases were not run";
}

// A folder name that a shell would expand reaches the assembler as one
// argument and runs nothing.
TEST(Tivc, HostileFolderNameCompilesAndRunsNothing) {
  Temp_Ordner o;
  const std::string ordner = "a b \"c\" $(touch PWNED) \xC3\xBC";
  o.schreiben(ordner + "/p.pas", "PROGRAM P;\nDEVICE = ATMEGA8;\nBEGIN\nEND P.\n");
  const Ergebnis e = Tivc(o.pfad(), "'" + ordner + "/p.pas'");
  EXPECT_EQ(e.status, 0) << e.ausgabe;
  EXPECT_TRUE(fs::exists(o.pfad() / ordner / "p.hex"));
  for (const auto& d : fs::recursive_directory_iterator(o.pfad())) {
    EXPECT_NE(d.path().filename(), "PWNED") << d.path();
  }
  EXPECT_FALSE(fs::exists(fs::path(TV_TIVC).parent_path() / "PWNED"));
  EXPECT_FALSE(fs::exists(fs::path(TV_TIVC).parent_path() / "tv_assembler" / "PWNED"));
}

// An assembler error ends with exit status 2 and leaves no flash image, not
// even one from an earlier successful run.
TEST(Tivc, AssemblerFailureExitsWithTwoAndRemovesTheOldImage) {
  Temp_Ordner o;
  o.schreiben("p.pas", "PROGRAM P;\nDEVICE = ATMEGA8;\nBEGIN\nEND P.\n");
  ASSERT_EQ(Tivc(o.pfad(), "p.pas").status, 0);
  ASSERT_TRUE(fs::exists(o.pfad() / "p.hex"));
  o.schreiben("p.pas", "PROGRAM P;\nDEVICE = ATMEGA8;\nBEGIN\nASM;\n  xyzzy r16\nENDASM;\nEND P.\n");
  const Ergebnis e = Tivc(o.pfad(), "p.pas");
  EXPECT_EQ(e.status, 2) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("*** Fehler beim assemblieren ***\n"), std::string::npos) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("p.asm(28) : Error   : Unknown mnemonic/macro: xyzzy\n"), std::string::npos)
      << "the assembler's output is shown, naming the file by its path in the program's folder";
  EXPECT_EQ(e.ausgabe.find("PRAGMA"), std::string::npos) << e.ausgabe;
  EXPECT_FALSE(fs::exists(o.pfad() / "p.hex"));
  EXPECT_FALSE(fs::exists(o.pfad() / "p.eep"));
}

// A program the size check refuses ends with exit status 1 like every
// compile error; its new ".asm" does not stand beside the image of an
// earlier compile, which "Schreibe Flash" would write.
TEST(Tivc, SizeRefusalExitsWithOneAndRemovesTheOldImage) {
  Temp_Ordner o;
  o.schreiben("p.pas", "PROGRAM P;\nDEVICE = ATMEGA8;\nVAR A : ARRAY[0..1023] OF BYTE;\nBEGIN\nEND P.\n");
  ASSERT_EQ(Tivc(o.pfad(), "--log p.pas").status, 0);
  for (const char* endung : {".hex", ".eep", ".lst"}) ASSERT_TRUE(fs::exists(o.pfad() / ("p" + std::string(endung))));
  o.schreiben("p.pas", "PROGRAM P;\nDEVICE = ATMEGA8;\nVAR A : ARRAY[0..1024] OF BYTE;\nBEGIN\nEND P.\n");
  const Ergebnis e = Tivc(o.pfad(), "--log p.pas");
  EXPECT_EQ(e.status, 1) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("*** Fehlertext: Zu wenig Speicher im SRAM: benoetigt werden 1025 Bytes, verfuegbar sind "
                           "1024 Bytes\n"),
            std::string::npos)
      << e.ausgabe;
  EXPECT_EQ(e.ausgabe.find("Assembler wurde gestartet"), std::string::npos) << e.ausgabe;
  EXPECT_NE(Datei_lesen(o.pfad() / "p.asm").find(".byte     1025"), std::string::npos) << "the new text";
  for (const char* endung : {".hex", ".eep", ".lst"}) EXPECT_FALSE(fs::exists(o.pfad() / ("p" + std::string(endung))));
}

}  // namespace
}  // namespace tivora::test
