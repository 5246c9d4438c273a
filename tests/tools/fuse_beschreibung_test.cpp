/*
 * Tests the fuse description reader. It checks the conversion between a fuse byte and the eight
 * check items of a list, the parsing of hex bytes, and Fuse_Zeilen_auswerten, which fills a
 * Fuse_Info from description lines. Bit lines set the text and active flag of one list entry, and
 * lines starting with C, D or E fill the three presets in Button_Fuses. FuseDateiTest drives
 * Fuse_Info_laden on real files in a per-test temp folder. It checks the error messages and that
 * each load starts from empty lists.
 */
#include "tools/fuse_beschreibung.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace tivora {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;

// Item i stands for bit 7-i and is checked when that bit is 0. Every byte must round-trip through
// both directions.
TEST(FuseListe, ByteUndHakenFuerAlleWerte) {
  for (int wert = 0; wert < 256; ++wert) {
    const auto byte = static_cast<uint8_t>(wert);
    const Fuse_Haken haken = Fuse_Byte_in_Liste(byte);
    EXPECT_EQ(Fuse_Byte_aus_Liste(haken), byte);
    for (std::size_t i = 0; i < FUSE_BITS; ++i) {
      EXPECT_EQ(haken[i], ((wert >> (7 - i)) & 1) == 0) << wert << " Eintrag " << i;
    }
  }
  // $D9: items 0, 1, 3, 4 and 7 unchecked (bits 7, 6, 4, 3, 0 set).
  EXPECT_EQ(Fuse_Byte_in_Liste(0xD9), (Fuse_Haken{false, false, true, false, false, true, true, false}));
  // All items unchecked means every bit is 1, which is 0xFF.
  EXPECT_EQ(Fuse_Byte_aus_Liste(Fuse_Haken{}), 0xFF);
}

// Exactly two hex digits of either case are accepted. Shorter, longer, prefixed, signed or
// blank-padded text gives nullopt.
TEST(FuseListe, ByteLesen) {
  const std::pair<std::string, std::optional<uint8_t>> faelle[] = {
      {"D9", 0xD9}, {"d9", 0xD9}, {"00", 0x00}, {"fF", 0xFF}, {"9", std::nullopt},
      {"D9 ", std::nullopt}, {"0xD9", std::nullopt}, {"G1", std::nullopt}, {"", std::nullopt},
      {"-1", std::nullopt}, {"D99", std::nullopt},
  };
  for (const auto& [text, wert] : faelle) EXPECT_EQ(Fuse_Byte_lesen(text), wert) << "\"" << text << "\"";
}

// Parses lines into a fresh Fuse_Info. bilder is the image count that limits a preset's IN index.
Fuse_Info Auswerten(const Zeilen& zeilen, int32_t bilder = 1) {
  Fuse_Info info;
  Fuse_Zeilen_auswerten(zeilen, info, bilder);
  return info;
}

// Entry i of list l, where index 0 is bit 7. So BH7 is H entry 0 and BL0 is L entry 7.
const Fuse_Eintrag& Eintrag(const Fuse_Info& info, Fuse_Liste l, std::size_t i) {
  return info.Listen[static_cast<std::size_t>(l)][i];
}

// A text of "not used" makes the entry inactive, and any other text makes it active. BE2 lands in
// E entry 5 (7-2), and BO0 in Lock entry 7. Lines that are not parsed leave entries at their
// defaults, as H entry 2 shows.
TEST(FuseBeschreibung, BittexteUndUnbenutzteBits) {
  const Fuse_Info info = Auswerten({
      "BH7 not used",
      "BH6 DWEN - debugWIRE",
      "BL0 CKSEL0",
      "BE2 BODLEVEL2",
      "BO0 LB1",
      "BH8 Bit acht",         // no such bit
      "BX3 andere Liste",     // no such list
      "BHa keine Ziffer",     // no digit
      "bH5 klein",            // keys are upper case
      "BH5",                  // four characters or fewer: ignored
      "BL0 CKSEL0 spaeter",   // later lines overwrite earlier ones
  });
  EXPECT_EQ(Eintrag(info, Fuse_Liste::H, 0), (Fuse_Eintrag{"not used", false}));
  EXPECT_EQ(Eintrag(info, Fuse_Liste::H, 1), (Fuse_Eintrag{"DWEN - debugWIRE", true}));
  EXPECT_EQ(Eintrag(info, Fuse_Liste::L, 7), (Fuse_Eintrag{"CKSEL0 spaeter", true}));
  EXPECT_EQ(Eintrag(info, Fuse_Liste::E, 5), (Fuse_Eintrag{"BODLEVEL2", true}));
  EXPECT_EQ(Eintrag(info, Fuse_Liste::Lock, 7), (Fuse_Eintrag{"LB1", true}));
  EXPECT_EQ(Eintrag(info, Fuse_Liste::H, 2), Fuse_Eintrag{});
}

// gezeigt holds, for each of C, D and E, whether Presets_gezeigt shows it. c is the expected
// preset C, built from its default Preset_Vorgabe(0).
TEST(FuseBeschreibung, Presets) {
  struct Fall {
    const char* name;
    Zeilen zeilen;
    std::array<bool, FUSE_PRESETS> gezeigt;
    REC_Button_Fuses c;  // preset C afterwards
  };
  REC_Button_Fuses c_d9_ff = Preset_Vorgabe(0);
  // The comma expressions set both bytes and both validity flags in one statement.
  c_d9_ff.H = 0xD9, c_d9_ff.L = 0xFF, c_d9_ff.H_gueltig = c_d9_ff.L_gueltig = true;
  c_d9_ff.Caption = "Werkseinstellung";
  REC_Button_Fuses nur_h = Preset_Vorgabe(0);
  nur_h.H = 0xD9, nur_h.H_gueltig = true;
  // The cases expect D to be shown only alongside C, and E only alongside D, so "E ohne D" shows
  // just C. A valid H is kept in the preset even when L is bad.
  const Fall faelle[] = {
      {"C gueltig", {"CBH D9", "CBL FF", "CTC Werkseinstellung"}, {true, false, false}, c_d9_ff},
      {"Kleinbuchstaben", {"CBH d9", "CBL ff", "CTC Werkseinstellung"}, {true, false, false}, c_d9_ff},
      // A preset with a valid H and a missing or malformed L is neither
      // shown nor written.
      {"L fehlt", {"CBH D9"}, {false, false, false}, nur_h},
      {"L falsch", {"CBH D9", "CBL F"}, {false, false, false}, nur_h},
      {"H falsch", {"CBH D", "CBL FF", "CTC Text"}, {false, false, false},
       [] { auto p = Preset_Vorgabe(0); p.L = 0xFF, p.L_gueltig = true; return p; }()},
      {"D und E ohne C", {"DBH D9", "DBL FF", "EBH D9", "EBL FF"}, {false, false, false}, Preset_Vorgabe(0)},
      {"E ohne D", {"CBH D9", "CBL FF", "CTC Werkseinstellung", "EBH D9", "EBL FF"}, {true, false, false}, c_d9_ff},
      {"alle drei", {"CBH D9", "CBL FF", "CTC Werkseinstellung", "DBH 99", "DBL E1", "EBH 11", "EBL 22"},
       {true, true, true}, c_d9_ff},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Fuse_Info info = Auswerten(f.zeilen);
    EXPECT_EQ(Presets_gezeigt(info), f.gezeigt);
    EXPECT_EQ(info.Button_Fuses[0], f.c);
  }
}

// Texts and the image index are only taken after the preset's BH line has set a valid H, so "DTC
// zu frueh" is dropped. A 30-character caption is rejected while a 29-character T line is kept.
// The IN value must be one digit below bilder: with two images, CIN 3 gives 0 and DIN 1 gives 1.
TEST(FuseBeschreibung, BeschriftungUndTexteNurBeiGueltigemH) {
  const std::string dreissig(30, 'x');
  const Fuse_Info info = Auswerten({
      "DTC zu frueh",          // before the BH line of D: ignored
      "DBH 62",
      "DBL E2",
      "DT1 Zeile eins",
      "CBH D9",
      "CBL 62",
      "CTC " + dreissig,       // 30 characters: ignored
      "CT1 " + std::string(29, 'y'),
      "CT3 drei",
      "CT4 vier",              // kept, not shown; T3 stays
      "CIN 3",                 // beyond the images: 0
      "DIN 1",
      "EIN 12",                // not a single digit
  }, 2);
  const REC_Button_Fuses& c = info.Button_Fuses[0];
  const REC_Button_Fuses& d = info.Button_Fuses[1];
  // C keeps its default caption because the 30-character CTC line was rejected.
  EXPECT_EQ(c.Caption, "Original Fuses");
  EXPECT_EQ(c.T, (std::array<std::string, 4>{std::string(29, 'y'), "", "drei", "vier"}));
  EXPECT_EQ(c.Bild_Index, 0);
  // Both bytes are shown as two upper-case hex digits with an H suffix, separated by two blanks.
  EXPECT_EQ(Preset_Werte_Text(c), "H=D9H  L=62H");
  EXPECT_EQ(d.Caption, "Fuses Board");
  EXPECT_EQ(d.T[0], "Zeile eins");
  EXPECT_EQ(d.Bild_Index, 1);
  // Preset E received no lines, so its default caption and image index remain.
  EXPECT_EQ(info.Button_Fuses[2].Caption, "Fuses Board 2");
  EXPECT_EQ(info.Button_Fuses[2].Bild_Index, 0);
}

// Gives each test its own folder named after the process id and the test name. SetUp clears and
// recreates tv_device/fuse below it, and TearDown deletes the folder.
class FuseDateiTest : public ::testing::Test {
 protected:
  fs::path ordner;
  ATMEGA_Array_Record controller;
  Zeilen meldungen;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ordner = fs::temp_directory_path() / ("tv_fuse_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(ordner);
    fs::create_directories(ordner / "tv_device" / "fuse");
    controller.BEZ = "ATmega328P";
    controller.FUS = "m328p.fus";
  }
  void TearDown() override { fs::remove_all(ordner); }
  // Binary mode writes the content byte for byte, so the CRLF endings of a test stay as given.
  void Schreiben(const std::string& name, const std::string& inhalt) {
    std::ofstream(ordner / "tv_device" / "fuse" / name, std::ios::binary) << inhalt;
  }
};

// Each case must give exactly one message and lists and presets equal to a default Fuse_Info. The
// cases are: no controller, a controller with an empty FUS name, and a FUS file that does not
// exist.
TEST_F(FuseDateiTest, FehlendeBeschreibungLeertDieListen) {
  const Fuse_Info leer;
  struct Fall {
    const ATMEGA_Array_Record* c;
    std::string fus;
    std::string meldung;
  };
  const fs::path pfad = ordner / "tv_device" / "fuse" / "fehlt.fus";
  const Fall faelle[] = {
      {nullptr, "", "*** Fehler: kein Controller ausgewaehlt"},
      {&controller, "", "*** Fehler: keine Fuses-Informationen zum <ATmega328P> vorhanden"},
      {&controller, "fehlt.fus", "*** Fehler: Datei <" + pfad.string() + "> nicht gefunden"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.meldung);
    // The cases point at this fixture member, so setting FUS here changes the record
    // Fuse_Info_laden reads.
    controller.FUS = f.fus;
    meldungen.clear();
    const Fuse_Info info = Fuse_Info_laden(f.c, ordner, meldungen);
    EXPECT_EQ(meldungen, Zeilen{f.meldung});
    EXPECT_EQ(info.Listen, leer.Listen);
    EXPECT_EQ(info.Button_Fuses, leer.Button_Fuses);
  }
}

// The first file has CRLF endings and the second LF. After loading the second, H entry 1 and
// preset C must be back at their defaults, so a load must not merge into the earlier result.
TEST_F(FuseDateiTest, KeinBitUeberlebtDenWechselDerDatei) {
  Schreiben("m328p.fus", "BH7 RSTDISBL\r\nBH6 DWEN\r\nCBH D9\r\nCBL 62\r\n");
  Schreiben("m8.fus", "BH7 RSTDISBL\nBL0 not used\n");
  Fuse_Info info = Fuse_Info_laden(&controller, ordner, meldungen);
  EXPECT_EQ(Eintrag(info, Fuse_Liste::H, 1), (Fuse_Eintrag{"DWEN", true}));
  EXPECT_TRUE(Presets_gezeigt(info)[0]);
  controller.FUS = "m8.fus";
  info = Fuse_Info_laden(&controller, ordner, meldungen);
  EXPECT_TRUE(meldungen.empty());
  EXPECT_EQ(Eintrag(info, Fuse_Liste::H, 0), (Fuse_Eintrag{"RSTDISBL", true}));
  EXPECT_EQ(Eintrag(info, Fuse_Liste::H, 1), Fuse_Eintrag{});  // empty and disabled
  EXPECT_EQ(Eintrag(info, Fuse_Liste::L, 7), (Fuse_Eintrag{"not used", false}));
  EXPECT_FALSE(Presets_gezeigt(info)[0]);
}

}  // namespace
}  // namespace tivora
