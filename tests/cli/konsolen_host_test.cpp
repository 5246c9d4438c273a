// The console's message list: what reaches the terminal and which source
// line the error display shows.

#include "cli/konsolen_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "compiler/frontend/compiler.h"
#include "compiler/frontend/fehler.h"
#include "tests/kompilieren.h"

namespace tivora::test {
namespace {

TEST(SteuerzeichenSichtbar, ControlCharactersNeverReachTheTerminalRaw) {
  struct Fall {
    std::string roh, sichtbar;
  };
  const Fall faelle[] = {
      {"x := 1;", "x := 1;"},
      {"a\tb", "a\tb"},                                     // tab stays
      {"\x1b[2J\x1b]0;Titel\x07", "^[[2J^[]0;Titel^G"},  // clear screen, window title
      {std::string("a\0b", 3), "a^@b"},
      {"\r\n\x7f", "^M^J^?"},
      {"\xC2\x9B" "31m", "<U+009B>31m"},                    // C1 control in UTF-8
      {"gr\xC3\xBC\xC3\x9F" "e \xE4", "gr\xC3\xBC\xC3\x9F" "e \xE4"},  // letters stay
  };
  for (const Fall& f : faelle) EXPECT_EQ(Steuerzeichen_sichtbar(f.roh), f.sichtbar) << f.sichtbar;
}

// The error display shows the line that was compiled, even when the file
// has changed on disk since, and shows it without raw control characters.
TEST(KonsolenHost, ErrorDisplayShowsTheCompiledLineMadeVisible) {
  Temp_Ordner o;
  o.schreiben("prog.pas", "PROGRAM P;\nDEVICE = ATMEGA8;\n{$I a.inc}\nBEGIN\nEND P.\n");
  o.schreiben("a.inc", "\n  FOO \x1b[2J;\n");
  std::FILE* aus = std::tmpfile();
  ASSERT_NE(aus, nullptr);
  {
    Konsolen_Host host(aus, false);
    host.einstellungen.source_path = o.pfad();
    host.einstellungen.source_name = "prog";
    Fehler_class fehler;
    Compiler_class compiler(fehler, host);
    host.Compiler_setzen(&compiler);
    compiler.Start_PreCompiler();
    compiler.Scanner.Scanner(compiler.PRE_Liste, compiler.SI_ARR);
    ASSERT_TRUE(fehler.Fehler_vorhanden);
    ASSERT_EQ(fehler.Datei_Index, 2);
    o.schreiben("a.inc", "\nganz andere Zeile\n");
    fehler.Fehler_anzeigen(host);
  }
  std::rewind(aus);
  std::string text;
  char puffer[4096];
  std::size_t n;
  while ((n = std::fread(puffer, 1, sizeof puffer, aus)) > 0) text.append(puffer, n);
  std::fclose(aus);
  EXPECT_NE(text.find("\n  FOO ^[[2J;\n"), std::string::npos) << text;
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
  EXPECT_EQ(text.find("ganz andere"), std::string::npos) << text;
}

}  // namespace
}  // namespace tivora::test
