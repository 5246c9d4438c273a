// The compile road object: one object compiles again and again, each compile
// starting from a clean error record and clean tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compiler/uebersetzung.h"
#include "tests/kompilieren.h"
#include "tests/test_host.h"

namespace tivora::test {
namespace {

constexpr const char* kGut =
    "PROGRAM P;\nDEVICE = ATMEGA328P;\nVAR A : BYTE;\nBEGIN\n  A := 5;\nEND P.\n";
constexpr const char* kSchlecht =
    "PROGRAM P;\nDEVICE = ATMEGA328P;\nVAR A : BYTE;\nBEGIN\n  A := ;\nEND P.\n";

struct Strecke {
  Temp_Ordner ordner;
  Test_Host host;
  tivora::Uebersetzung road{host, Geladene_Controller_Tabelle()};
  Strecke() {
    host.einstellungen.source_path = ordner.pfad();
    host.einstellungen.source_name = "prog";
  }
};

TEST(Uebersetzung, SecondCompileStartsCleanAfterAnError) {
  Strecke s;
  s.ordner.schreiben("prog.pas", kSchlecht);
  const Uebersetzungs_Ergebnis erster = s.road.Kompilieren();
  ASSERT_TRUE(erster.Fehler_vorhanden);
  EXPECT_FALSE(erster.Assembler_gelaufen);
  EXPECT_EQ(s.road.Fehler().Zeile, 4);

  s.ordner.schreiben("prog.pas", kGut);
  const Uebersetzungs_Ergebnis zweiter = s.road.Kompilieren();
  EXPECT_FALSE(zweiter.Fehler_vorhanden) << s.road.Fehler().Fehlertext;
  EXPECT_TRUE(zweiter.Erfolgreich());
  EXPECT_TRUE(zweiter.Assembler_erfolgreich);
  EXPECT_TRUE(std::filesystem::exists(zweiter.HEX_Datei));
  EXPECT_EQ(zweiter.ASM_Datei, s.ordner.pfad() / "prog.asm");

  // The same object once more with the same text: the same assembler text.
  const std::string asm_vorher = Datei_lesen(zweiter.ASM_Datei);
  ASSERT_TRUE(s.road.Kompilieren().Erfolgreich());
  EXPECT_EQ(Datei_lesen(zweiter.ASM_Datei), asm_vorher);
}

TEST(Uebersetzung, WithoutAssemblerTheRoadEndsWithTheAsmFile) {
  Strecke s;
  s.ordner.schreiben("prog.pas", kGut);
  Uebersetzungs_Optionen ohne;
  ohne.Assembler = false;
  const Uebersetzungs_Ergebnis e = s.road.Kompilieren(ohne);
  EXPECT_TRUE(e.Erfolgreich());
  EXPECT_FALSE(e.Assembler_gelaufen);
  EXPECT_TRUE(std::filesystem::exists(e.ASM_Datei));
  EXPECT_FALSE(std::filesystem::exists(e.HEX_Datei));
}

// Log and trace files that are asked for and cannot be written (here a
// folder stands at each name) are named in the message list with the
// reason, in the error colour, since they stand far above the assembler's
// output; the program's own files are written all the same, and the next
// compile counts afresh.
TEST(Uebersetzung, LogAndTraceFilesThatCannotBeWrittenAreNamed) {
  Strecke s;
  s.ordner.schreiben("prog.pas", kGut);
  s.host.einstellungen.LOG_Dateien_erzeugen = true;
  s.host.einstellungen.TRC_Datei_erzeugen = true;
  const std::vector<std::string> endungen = {".pre", ".def", ".scn", ".par", ".lst"};
  for (const std::string& endung : endungen) std::filesystem::create_directory(s.ordner.pfad() / ("prog" + endung));
  const Uebersetzungs_Ergebnis e = s.road.Kompilieren();
  EXPECT_TRUE(e.Erfolgreich());
  EXPECT_TRUE(std::filesystem::exists(e.HEX_Datei));
  EXPECT_EQ(e.Nicht_geschriebene_Begleitdateien, 5);
  std::vector<std::string> genannt;
  for (const Listenzeile& z : s.host.zeilen) {
    if (!z.text.starts_with("*** Die Datei <")) continue;
    genannt.push_back(z.text);
    EXPECT_EQ(z.farbe, FARBE_ROT) << z.text;
  }
  ASSERT_EQ(genannt.size(), endungen.size());
  for (std::size_t i = 0; i < endungen.size(); ++i)
    EXPECT_EQ(genannt[i], "*** Die Datei <" + (s.ordner.pfad() / ("prog" + endungen[i])).string() +
                              "> konnte nicht geschrieben werden: an ihrer Stelle steht ein Ordner ***");

  for (const std::string& endung : endungen) std::filesystem::remove(s.ordner.pfad() / ("prog" + endung));
  const Uebersetzungs_Ergebnis danach = s.road.Kompilieren();
  EXPECT_EQ(danach.Nicht_geschriebene_Begleitdateien, 0);
  for (const std::string& endung : endungen)
    EXPECT_TRUE(std::filesystem::is_regular_file(s.ordner.pfad() / ("prog" + endung))) << endung;
}

// After a program the size check refuses, no image of an earlier compile
// (nor its symbol map) stands beside the new ".asm": the window's compile
// takes this road as the console compiler does.
TEST(Uebersetzung, RefusedProgramLeavesNoImageOfAnEarlierCompile) {
  Strecke s;
  Uebersetzungs_Optionen mit_map;
  mit_map.MAP_Datei = true;
  s.ordner.schreiben("prog.pas", kGut);
  const Uebersetzungs_Ergebnis gut = s.road.Kompilieren(mit_map);
  ASSERT_TRUE(gut.Erfolgreich()) << s.road.Fehler().Fehlertext;
  const std::filesystem::path map = s.road.Assembler().MAP_Datei();
  for (const auto& p : {gut.HEX_Datei, gut.EEP_Datei, map}) ASSERT_TRUE(std::filesystem::exists(p)) << p;

  s.ordner.schreiben("prog.pas", "PROGRAM P;\nDEVICE = ATMEGA328P;\nVAR A : ARRAY[0..2048] OF BYTE;\nBEGIN\nEND P.\n");
  const Uebersetzungs_Ergebnis zu_gross = s.road.Kompilieren(mit_map);
  EXPECT_TRUE(zu_gross.Fehler_vorhanden);
  EXPECT_EQ(s.road.Fehler().Fehlertext, "Zu wenig Speicher im SRAM: benoetigt werden 2049 Bytes, verfuegbar sind 2048 Bytes");
  EXPECT_FALSE(zu_gross.Assembler_gelaufen);
  EXPECT_TRUE(std::filesystem::exists(zu_gross.ASM_Datei));
  for (const auto& p : {zu_gross.HEX_Datei, zu_gross.EEP_Datei, map}) EXPECT_FALSE(std::filesystem::exists(p)) << p;
}

TEST(Uebersetzung, ErrorDisplayReadsTheLineThroughTheCompiler) {
  Strecke s;
  s.ordner.schreiben("prog.pas", kSchlecht);
  ASSERT_TRUE(s.road.Kompilieren().Fehler_vorhanden);
  EXPECT_EQ(s.host.Fehlerstelle_anzeigen(1, 4), "  A := ;");
}

}  // namespace
}  // namespace tivora::test
