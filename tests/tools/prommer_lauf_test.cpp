#include "tools/prommer_lauf.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace tivora {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;

TEST(PrommerLauf, SignaturFinden) {
  const std::pair<Zeilen, std::optional<std::string>> faelle[] = {
      {{"", "avrdude: AVR device initialized and ready to accept instructions",
        "avrdude: device signature = 0x1e950f (probably m328p)", "avrdude done.  Thank you."},
       "1e950f"},
      {{"avrdude.exe: Device signature = 0x1E9307"}, "1E9307"},
      {{"avrdude: DEVICE SIGNATURE = 0x1e9801 (probably m2560)"}, "1e9801"},
      // The last line with a signature counts.
      {{"avrdude: device signature = 0x000000", "avrdude: device signature = 0x1e950f"}, "1e950f"},
      {{"avrdude: device signature = 0x1e950f", "avrdude: device signature = 0x1e95"}, "1e950f"},
      {{"avrdude: device signature = 0x1e95"}, std::nullopt},
      {{"avrdude: device signature = 0xZZ950f"}, std::nullopt},
      {{"avrdude: device signature = 1e950f"}, std::nullopt},
      {{"avrdude: stk500_getsync() attempt 10 of 10: not in sync: resp=0x00"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& [zeilen, signatur] : faelle) {
    EXPECT_EQ(Signatur_finden(zeilen), signatur) << ::testing::PrintToString(zeilen);
  }
}

TEST(PrommerLauf, SignaturGleich) {
  EXPECT_TRUE(Signatur_gleich("1E950F", "1e950f"));
  EXPECT_TRUE(Signatur_gleich("1e950f", "1E950F"));
  EXPECT_FALSE(Signatur_gleich("1E950F", "1e9307"));
  EXPECT_FALSE(Signatur_gleich("", ""));
  EXPECT_FALSE(Signatur_gleich("1E95", "1E95"));
  EXPECT_FALSE(Signatur_gleich("XYZXYZ", "xyzxyz"));
}

// What the window keeps of a run's output, fed in pieces of 1000
// characters: whole up to KOPF + ENDE characters; beyond that the first KOPF
// characters, the line on what was left out, and the last ENDE characters
// as they came, a line cut at their start with "..." in front.
TEST(GekuerzteAusgabe, AnfangUndEndeMitDerZahlDerAusgelassenenZeichen) {
  constexpr std::size_t K = Gekuerzte_Ausgabe::KOPF, E = Gekuerzte_Ausgabe::ENDE;
  const std::string x(K, 'x'), y(E, 'y');
  struct Fall {
    const char* was;
    std::string text;
    Zeilen erwartet;
  };
  const Fall faelle[] = {
      {"kurz", "eins\nzwei", {"eins", "zwei"}},
      {"genau beides", x + "\n" + y.substr(1), {x, y.substr(1)}},
      // Two characters too many cut the line "ab": its rest stays.
      {"zwei Zeichen mehr", x + "\nab\n" + y.substr(3) + "\n",
       {x, Gekuerzte_Ausgabe::Auslassung(2), "...b", y.substr(3)}},
      // Three: only the end of the line "ab" is left, which ends what is left out.
      {"drei Zeichen mehr", x + "\nab\n" + y.substr(2) + "\n", {x, Gekuerzte_Ausgabe::Auslassung(3), y.substr(2)}},
      // The cut falls on the start of a line: nothing in front.
      {"Schnitt am Zeilenanfang", x + "\nab\n" + y, {x, Gekuerzte_Ausgabe::Auslassung(4), y}},
      // A long line at the cut (a progress bar): all of its kept part stays.
      {"lange Zeile am Schnitt", x + "\n" + std::string(500, 'm') + y.substr(0, E - 10) + "\r\nletzte\n",
       {x, Gekuerzte_Ausgabe::Auslassung(500), "...m" + y.substr(0, E - 10), "letzte"}},
      // A CR LF cut in two: the LF ends the left-out line.
      {"CR LF an der Schnittstelle", x + std::string(9, 'm') + "\r\n" + y.substr(1),
       {x, Gekuerzte_Ausgabe::Auslassung(10), y.substr(1)}},
      {"eine lange letzte Zeile", x + std::string(2 * E, 'z'),
       {x, Gekuerzte_Ausgabe::Auslassung(E), "..." + std::string(E, 'z')}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Gekuerzte_Ausgabe a;
    Zeilen zeilen;
    for (std::size_t i = 0; i < f.text.size(); i += 1000)
      for (std::string& z : a.Hinzufuegen(std::string_view(f.text).substr(i, 1000))) zeilen.push_back(std::move(z));
    for (std::string& z : a.Abschliessen()) zeilen.push_back(std::move(z));
    EXPECT_EQ(zeilen, f.erwartet);
    EXPECT_EQ(a.Offene_Zeile(), "");
  }
}

// While the tool runs the window shows the started line of the beginning,
// and once that is full the newest line of the output.
TEST(GekuerzteAusgabe, OffeneZeileFolgtDerAusgabe) {
  Gekuerzte_Ausgabe a;
  EXPECT_EQ(a.Hinzufuegen("eins\nWriting | ##"), Zeilen{"eins"});
  EXPECT_EQ(a.Offene_Zeile(), "Writing | ##");
  EXPECT_EQ(a.Hinzufuegen("\n" + std::string(Gekuerzte_Ausgabe::KOPF, 'x')), Zeilen{"Writing | ##"});
  EXPECT_EQ(a.Hinzufuegen("\nReading | #"), Zeilen{});
  EXPECT_EQ(a.Offene_Zeile(), "Reading | #");
  a.Hinzufuegen("## | 100%\r\n");
  EXPECT_EQ(a.Offene_Zeile(), "Reading | ### | 100%");
}

class FuseDateiLesen : public ::testing::Test {
 protected:
  fs::path datei;
  void SetUp() override {
    datei = fs::temp_directory_path() / ("tv_temp_fuse_" + std::to_string(::getpid()) + ".txt");
  }
  void TearDown() override { fs::remove(datei); }
};

TEST_F(FuseDateiLesen, EinOderZweiZiffernNachNullX) {
  const std::pair<std::string, std::optional<uint8_t>> faelle[] = {
      {"0xd9\n", 0xD9}, {"0xD9", 0xD9}, {"0x62\r\n", 0x62},
      {"0x9\n", 0x09},   // avrdude does not pad
      {"0x0\n", 0x00},
      {"0x\n", std::nullopt},      {"0x123\n", std::nullopt}, {"0xg9\n", std::nullopt},
      {"d9\n", std::nullopt},      {"0X62\n", std::nullopt},  {"0x62\n0x11\n", std::nullopt},
      {"0x62\n\n", std::nullopt},  {" 0x62\n", std::nullopt}, {"", std::nullopt},
      {"Muell", std::nullopt},
  };
  for (const auto& [inhalt, wert] : faelle) {
    SCOPED_TRACE(::testing::PrintToString(inhalt));
    std::ofstream(datei, std::ios::binary) << inhalt;
    EXPECT_EQ(Fuse_Datei_lesen(datei), wert);
    // Read: deleted; not read: it stays.
    EXPECT_EQ(fs::exists(datei), !wert.has_value());
  }
  fs::remove(datei);
  EXPECT_EQ(Fuse_Datei_lesen(datei), std::nullopt);
}

}  // namespace
}  // namespace tivora
