// The console compiler as a user runs it: messages on standard output, the
// by-product files, the debugger line option and the exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "kompilieren.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

struct Ergebnis {
  int status = -1;
  std::string ausgabe;
};

// Runs tivc in `ordner` with the given arguments (already quoted).
Ergebnis Tivc(const fs::path& ordner, const std::string& argumente) {
  const std::string befehl = "cd '" + ordner.string() + "' && '" TV_TIVC "' " + argumente + " 2>&1";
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
  o.schreiben("fehler.pas",
              "PROGRAM F;\nDEVICE = ATMEGA8;\nVAR a : BYTE;\nBEGIN\n    a := 1 2;\nEND F.\n");
  const Ergebnis e = Tivc(o.pfad(), "fehler.pas");
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.ausgabe,
            "Compiler wurde gestartet ...\n"
            "Parser wurde gestartet ...\n"
            "Parserlauf :  77 %\n"
            "*** Fehler im Modul: Compiler/Abarbeitung_des_Regelwerkes/PROC_UT_Zeichen_auswerten\n"
            "*** Fehlertext: Zeichen: ; erwartet\n"
            " \n"
            "    a := 1 2;\n"
            "    -------|\n");
}

TEST(Tivc, LogAndTraceOptionsKeepTheByProductsAndPlainRunRemovesThem) {
  Temp_Ordner o;
  o.schreiben("led.v2.pas", "PROGRAM L;\nDEVICE = ATMEGA8;\nBEGIN\nEND L.\n");
  Ergebnis e = Tivc(o.pfad(), "--log --trace led.v2.pas");
  EXPECT_EQ(e.status, 0) << e.ausgabe;
  EXPECT_EQ(e.ausgabe,
            "Compiler wurde gestartet ...\nParser wurde gestartet ...\nParserlauf : 100 %\n");
  for (const char* endung : {".pre", ".def", ".scn", ".par"}) {
    EXPECT_TRUE(fs::exists(o.pfad() / (std::string("led.v2") + endung))) << endung;
  }
  e = Tivc(o.pfad(), "led.v2.pas");
  EXPECT_EQ(e.status, 0);
  for (const char* endung : {".pre", ".def", ".scn", ".par"}) {
    EXPECT_FALSE(fs::exists(o.pfad() / (std::string("led.v2") + endung))) << endung;
  }
}

TEST(Tivc, DebuggerLinesBecomeDbgCalls) {
  Temp_Ordner o;
  o.schreiben("d.pas",
              "PROGRAM D;\nDEVICE = ATMEGA8;\n"
              "PROCEDURE DBG(a, b : BYTE);\nBEGIN\nEND DBG;\n"
              "BEGIN\n\n  NOP;\n\nEND D.\n");
  const Ergebnis e = Tivc(o.pfad(), "--log --dbg-lines=7,8 d.pas");
  EXPECT_EQ(e.status, 0) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("... Debugger Zeile aktiviert\n"), std::string::npos);
  EXPECT_NE(e.ausgabe.find("*** Fehler im Debugger: die markierte Zeile muss eine Leerzeile sein ***\n"),
            std::string::npos);
  const std::string pre = Datei_lesen(o.pfad() / "d.pre");
  EXPECT_NE(pre.find("0010006dbg(1,7);\n"), std::string::npos) << pre;
  EXPECT_NE(pre.find("0010007NOP;\n"), std::string::npos);
  EXPECT_NE(pre.find("0010008\n"), std::string::npos);
}

TEST(Tivc, MissingSourceAndBadOptions) {
  Temp_Ordner o;
  Ergebnis e = Tivc(o.pfad(), "fehlt.pas");
  EXPECT_EQ(e.status, 1);
  EXPECT_NE(e.ausgabe.find("*** Fehlertext: Quelldatei:"), std::string::npos) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("fehlt.pas nicht vorhanden\n \n\n|\n"), std::string::npos) << e.ausgabe;

  e = Tivc(o.pfad(), "--unbekannt x.pas");
  EXPECT_EQ(e.status, 64);
  EXPECT_NE(e.ausgabe.find("Aufruf: tivc"), std::string::npos);
  e = Tivc(o.pfad(), "--dbg-lines=3,x x.pas");
  EXPECT_EQ(e.status, 64);
}

// The by-product files of a small program with an include file, a switch and
// CR LF line ends, line for line.
TEST(Tivc, ByProductsMatchTheGoldenFiles) {
  Temp_Ordner o;
  const fs::path quelle = fs::path(TV_QUELLORDNER) / "tests/fixtures/klein";
  fs::copy_file(quelle / "klein.pas", o.pfad() / "klein.pas");
  fs::copy_file(quelle / "klein.inc", o.pfad() / "klein.inc");
  const Ergebnis e = Tivc(o.pfad(), "--log --trace klein.pas");
  ASSERT_EQ(e.status, 0) << e.ausgabe;
  for (const char* endung : {".pre", ".def", ".scn", ".par"}) {
    const std::string name = std::string("klein") + endung;
    EXPECT_EQ(Datei_lesen(o.pfad() / name), Datei_lesen(quelle / "erwartet" / name)) << name;
  }
}

}  // namespace
}  // namespace tivora::test
