// The programs of the compile benchmark's generator: a mid-size one compiles
// and assembles without an error, with branches that only skip a few
// instructions, so the generator keeps writing valid
// programs as the language's rules are refined, and large requests keep to
// the limits of files and lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench/compile/programm_generator.h"
#include "compiler/codegen/assembler_umfang.h"
#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

using bench::Generator_Optionen;
using bench::Programm_erzeugen;
using bench::Quelldatei;

int32_t Zeilen(const std::vector<Quelldatei>& dateien) {
  int32_t n = 0;
  for (const Quelldatei& d : dateien) n += d.zeilen;
  return n;
}

// Every conditional branch of the generated code only skips a few
// instructions (a jump, a short fixed block, a copy loop): what lies
// between the parts of a statement is crossed by jumps, which take their
// long form where needed, never by a branch, whose reach is 64 words.
void Verzweigungen_pruefen(const std::string& text) {
  std::vector<std::string> zeilen;
  std::map<std::string, std::size_t> marken;
  for (std::size_t a = 0, e; a < text.size(); a = e + 1) {
    e = text.find('\n', a);
    if (e == std::string::npos) e = text.size();
    zeilen.push_back(text.substr(a, e - a));
    const std::string& z = zeilen.back();
    if (!z.empty() && z.back() == ':' && z.find(' ') == std::string::npos) marken[z.substr(0, z.size() - 1)] = zeilen.size() - 1;
  }
  std::size_t gesehen = 0;
  // The statements; the routine files after them have branches of their own.
  for (std::size_t i = 0; i < zeilen.size() && zeilen[i] != "; *** Unterprogramm Bibliothek ***"; ++i) {
    const std::string& z = zeilen[i];
    if (z.rfind("        BR", 0) != 0) continue;
    const std::string ziel = z.substr(z.find_first_not_of(' ', z.find(' ', 8)));
    const auto m = marken.find(ziel);
    if (m == marken.end()) continue;
    Umfang_Zaehler dazwischen;
    for (std::size_t j = std::min(i + 1, m->second); j < std::max(i + 1, m->second); ++j) dazwischen.zeile(zeilen[j]);
    EXPECT_LE(dazwischen.umfang().worte_max, 8) << z;
    ++gesehen;
  }
  EXPECT_GT(gesehen, 100u);
}

class Grosses_Programm : public ::testing::TestWithParam<uint32_t> {};

TEST_P(Grosses_Programm, CompilesAndAssemblesWithoutError) {
  Generator_Optionen o;
  o.zeilen = 2000;
  o.saat = GetParam();
  const std::vector<Quelldatei> dateien = Programm_erzeugen(o);
  ASSERT_GE(dateien.size(), 2u) << "main file and at least one include file";
  std::map<std::string, std::string> weitere;
  for (std::size_t i = 1; i < dateien.size(); ++i) weitere[dateien[i].name] = dateien[i].text;

  auto u = Uebersetzen(dateien.front().text, weitere);
  ASSERT_TRUE(u->ok()) << u->bericht();
  EXPECT_NEAR(Zeilen(dateien), 2000, 20);
  Verzweigungen_pruefen(u->asm_text());
}

INSTANTIATE_TEST_SUITE_P(Generator, Grosses_Programm, ::testing::Values(1u, 2u, 3u));

TEST(Programmgenerator, SameOptionsGiveTheSameFiles) {
  Generator_Optionen o;
  o.zeilen = 3000;
  o.saat = 5;
  const auto a = Programm_erzeugen(o);
  const auto b = Programm_erzeugen(o);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name);
    EXPECT_EQ(a[i].text, b[i].text);
  }
  o.saat = 6;
  EXPECT_NE(Programm_erzeugen(o)[1].text, a[1].text) << "another seed, another program";
}

// Far more lines than 25 include files of the usual size hold: the files
// grow instead, each within the 10,000 lines a file may have.
TEST(Programmgenerator, LargeRequestsKeepTheFileLimits) {
  for (const int32_t zeilen : {1000, 20000, 120000}) {
    Generator_Optionen o;
    o.zeilen = zeilen;
    const auto dateien = Programm_erzeugen(o);
    EXPECT_LE(dateien.size(), 26u) << zeilen;
    for (const Quelldatei& d : dateien) {
      EXPECT_LE(d.zeilen, 10000) << d.name;
      EXPECT_EQ(d.zeilen, static_cast<int32_t>(std::count(d.text.begin(), d.text.end(), '\n'))) << d.name;
    }
    EXPECT_NEAR(Zeilen(dateien), zeilen, zeilen / 100) << zeilen;
  }
}

}  // namespace
}  // namespace tivora::test
