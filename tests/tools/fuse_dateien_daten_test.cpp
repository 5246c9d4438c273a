// Checks every shipped fuse description against the controllers' published
// fuse layouts and factory settings, held here as a table.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tools/controller_tabelle.h"
#include "tools/fuse_beschreibung.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;

// TV_QUELLORDNER is a macro defined outside this file that gives the source tree. The shipped data
// folder is read from below it.
const fs::path kDatenordner = fs::path(TV_QUELLORDNER) / "data";

using Bits = std::array<const char*, 8>;  // bit 7 first; nullptr: not used

// Expected facts for one controller. h and l are compared with preset C's bytes, and each bit
// array gives the expected name for each list entry, with index 0 being bit 7.
struct Fuse_Fakten {
  uint8_t h, l;  // factory setting
  Bits h_bits, l_bits;
  Bits e_bits;  // all nullptr: the controller has no extended fuse byte
};

// High-byte layouts shared by several controllers in kFakten.
constexpr Bits kH_Alt = {"RSTDISBL", "WDTON", "SPIEN", "CKOPT", "EESAVE", "BOOTSZ1", "BOOTSZ0", "BOOTRST"};
constexpr Bits kH_JTAG = {"OCDEN", "JTAGEN", "SPIEN", "CKOPT", "EESAVE", "BOOTSZ1", "BOOTSZ0", "BOOTRST"};
constexpr Bits kH_JTAG_WDT = {"OCDEN", "JTAGEN", "SPIEN", "WDTON", "EESAVE", "BOOTSZ1", "BOOTSZ0", "BOOTRST"};
constexpr Bits kH_X8 = {"RSTDISBL", "DWEN", "SPIEN", "WDTON", "EESAVE", "BODLEVEL2", "BODLEVEL1", "BODLEVEL0"};
constexpr Bits kH_328 = {"RSTDISBL", "DWEN", "SPIEN", "WDTON", "EESAVE", "BOOTSZ1", "BOOTSZ0", "BOOTRST"};
constexpr Bits kL_BOD = {"BODLEVEL", "BODEN", "SUT1", "SUT0", "CKSEL3", "CKSEL2", "CKSEL1", "CKSEL0"};
constexpr Bits kL_DIV8 = {"CKDIV8", "CKOUT", "SUT1", "SUT0", "CKSEL3", "CKSEL2", "CKSEL1", "CKSEL0"};
// All nullptr, which the test reads as having no extended byte, so every E entry must stay at its
// default.
constexpr Bits kE_Keins = {};
constexpr Bits kE_BOD = {nullptr, nullptr, nullptr, nullptr, nullptr, "BODLEVEL2", "BODLEVEL1", "BODLEVEL0"};
constexpr Bits kE_Boot = {nullptr, nullptr, nullptr, nullptr, nullptr, "BOOTSZ1", "BOOTSZ0", "BOOTRST"};
constexpr Bits kE_128 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "M103C", "WDTON"};

// Keyed by the BEZ name from the controller table. Every controller the table lists needs an entry
// here, or the ASSERT below stops the test.
const std::map<std::string, Fuse_Fakten> kFakten = {
    {"ATmega8", {0xD9, 0xE1, kH_Alt, kL_BOD, kE_Keins}},
    {"ATmega16", {0x99, 0xE1, kH_JTAG, kL_BOD, kE_Keins}},
    {"ATmega32", {0x99, 0xE1, kH_JTAG, kL_BOD, kE_Keins}},
    {"ATmega88", {0xDF, 0x62, kH_X8, kL_DIV8, kE_Boot}},
    {"ATmega168", {0xDF, 0x62, kH_X8, kL_DIV8, kE_Boot}},
    {"ATmega328P", {0xD9, 0x62, kH_328, kL_DIV8, kE_BOD}},
    {"ATmega644", {0x99, 0x62, kH_JTAG_WDT, kL_DIV8, kE_BOD}},
    {"ATmega128", {0x99, 0xE1, kH_JTAG, kL_BOD, kE_128}},
    {"ATmega1280", {0x99, 0x62, kH_JTAG_WDT, kL_DIV8, kE_BOD}},
    {"ATmega2560", {0x99, 0x62, kH_JTAG_WDT, kL_DIV8, kE_BOD}},
};

// For a missing byte, every entry must be default. An unused bit must read exactly "not used" and
// be inactive. A named bit must be active and read "NAME - " followed by at least six more
// characters, so each bit has an explanation.
void Liste_pruefen(const Fuse_Eintraege& liste, const Bits& bits, bool ohne_byte, const char* name) {
  for (std::size_t i = 0; i < FUSE_BITS; ++i) {
    SCOPED_TRACE(std::string(name) + " Bit " + std::to_string(7 - i));
    const Fuse_Eintrag& e = liste[i];
    if (ohne_byte) {
      EXPECT_EQ(e, Fuse_Eintrag{});
    } else if (!bits[i]) {
      EXPECT_EQ(e, (Fuse_Eintrag{"not used", false}));
    } else {
      EXPECT_TRUE(e.Aktiv);
      EXPECT_TRUE(e.Text.starts_with(std::string(bits[i]) + " - ")) << e.Text;
      EXPECT_GT(e.Text.size(), std::string(bits[i]).size() + 8) << "ohne Erklaerung: " << e.Text;
    }
  }
}

// Walks every controller of the shipped table, numbered from 1, and loads its fuse description
// from the data folder.
TEST(AusgelieferteFuseBeschreibungen, BitsUndWerkseinstellungWieImDatenblatt) {
  Controller_Tabelle t;
  std::vector<std::string> meldungen;
  t.ATMEGA_Array_einlesen(kDatenordner, meldungen);
  ASSERT_GT(t.ATMEGA_Anzahl, 0);
  for (int32_t nr = 1; nr <= t.ATMEGA_Anzahl; ++nr) {
    const ATMEGA_Array_Record& r = t.ATMEGA_Array[static_cast<std::size_t>(nr)];
    SCOPED_TRACE(r.BEZ);
    ASSERT_TRUE(kFakten.contains(r.BEZ)) << "keine Fakten zum Controller";
    const Fuse_Fakten& f = kFakten.at(r.BEZ);
    meldungen.clear();
    const Fuse_Info info = Fuse_Info_laden(&r, kDatenordner, meldungen);
    // gtest builds the streamed message only when the expectation fails, so front() is only called
    // on a non-empty vector.
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();

    Liste_pruefen(info.Listen[0], f.h_bits, false, "High");
    Liste_pruefen(info.Listen[1], f.l_bits, false, "Low");
    const bool ohne_e = std::all_of(f.e_bits.begin(), f.e_bits.end(), [](const char* b) { return !b; });
    Liste_pruefen(info.Listen[2], f.e_bits, ohne_e, "Extended");
    int lock_bits = 0;
    for (const Fuse_Eintrag& e : info.Listen[3]) lock_bits += e.Aktiv ? 1 : 0;
    // Every description must mark exactly six lock-list entries active.
    EXPECT_EQ(lock_bits, 6);

    // Preset C is the factory setting; every shown preset has both values.
    const REC_Button_Fuses& c = info.Button_Fuses[0];
    EXPECT_TRUE(Preset_gueltig(c));
    EXPECT_EQ(c.H, f.h);
    EXPECT_EQ(c.L, f.l);
    const auto gezeigt = Presets_gezeigt(info);
    EXPECT_TRUE(gezeigt[0]);
    EXPECT_TRUE(gezeigt[1]) << "keine Einstellung fuer ein Board";
    for (std::size_t p = 0; p < FUSE_PRESETS; ++p) {
      const REC_Button_Fuses& b = info.Button_Fuses[p];
      if (!gezeigt[p]) continue;
      EXPECT_NE(b.Caption, Preset_Vorgabe(p).Caption);
      EXPECT_FALSE(b.T[0].empty());
      // No preset locks the chip out of ISP: SPIEN stays programmed, and
      // RSTDISBL or DWEN (where the high byte has them) stay unprogrammed.
      const Fuse_Haken h = Fuse_Byte_in_Liste(b.H);
      // Item i is checked when bit 7-i is 0, so SPIEN must be checked and RSTDISBL or DWEN
      // unchecked in every shown preset.
      for (std::size_t i = 0; i < FUSE_BITS; ++i) {
        const std::string bit = f.h_bits[i];
        if (bit == "SPIEN") {
          EXPECT_TRUE(h[i]) << b.Caption;
        }
        if (bit == "RSTDISBL" || bit == "DWEN") {
          EXPECT_FALSE(h[i]) << b.Caption;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tivora
