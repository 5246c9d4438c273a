// Checks every record of the shipped controller table against the installed
// assembler's device include files and the programming tool's part list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/frontend/fehler.h"
#include "platform/textdatei.h"
#include "tools/controller_tabelle.h"
#include "tools/datentabelle.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;

// `TV_QUELLORDNER` is a compile definition naming the source tree, so the test reads the shipped
// table in place.
const fs::path kDatenordner = fs::path(TV_QUELLORDNER) / "data";
// These are fixed install locations of the assembler's includes and the programmer's
// configuration; the comparison test fails with a hint when they are absent.
const fs::path kAvraOrdner = "/usr/share/avra";
const fs::path kAvrdudeConf = "/etc/avrdude.conf";

// What a device include file of the assembler says about its controller.
struct Include_Daten {
  std::string device;                    // ".device" name
  std::map<std::string, int64_t> equ;    // ".equ NAME = number"
  std::string core;                      // CORE_VERSION pragma
  std::string nicht_unterstuetzt;        // INSTRUCTIONS_NOT_SUPPORTED pragmas, joined
};

// Base 0 lets `stoll` accept decimal, "0x" hex and leading-zero octal, so "0x1E" gives 30.
// Trailing text such as "12a" gives nullopt, and the catch turns empty or out-of-range input into
// nullopt too.
std::optional<int64_t> Zahl(const std::string& text) {
  try {
    std::size_t n = 0;
    const int64_t wert = std::stoll(text, &n, 0);
    if (n != text.size()) return std::nullopt;
    return wert;
  } catch (...) {
    return std::nullopt;
  }
}

// The words of a line before its comment sign; "=", "," and ";" separate
// words like blanks.
std::vector<std::string> Woerter(const std::string& zeile, char kommentar) {
  std::vector<std::string> woerter;
  std::string wort;
  // If there is no comment sign, `find` returns npos and `substr` keeps the whole line.
  for (const char c : zeile.substr(0, zeile.find(kommentar))) {
    if (c == ' ' || c == '\t' || c == '=' || c == ',' || c == ';') {
      if (!wort.empty()) woerter.push_back(wort);
      wort.clear();
    } else {
      wort += c;
    }
  }
  if (!wort.empty()) woerter.push_back(wort);
  return woerter;
}

// The text between the first and the last double quote of a line.
std::string In_Anfuehrungszeichen(const std::string& zeile) {
  const auto a = zeile.find('"');
  const auto e = zeile.rfind('"');
  // With fewer than two quotes, `e` is not past `a` and the result is empty.
  return (a != std::string::npos && e > a) ? zeile.substr(a + 1, e - a - 1) : "";
}

// Each line is classified by its first word after `Grossbuchstaben`, so the directives match in
// any case. Lines with too few words are skipped. A missing file gives nullopt.
std::optional<Include_Daten> Include_lesen(const fs::path& pfad) {
  std::vector<std::string> zeilen;
  if (!plattform::Textdatei_lesen(pfad, zeilen)) return std::nullopt;
  Include_Daten d;
  for (const std::string& z : zeilen) {
    const std::vector<std::string> w = Woerter(z, ';');
    if (w.empty()) continue;
    const std::string anfang = Grossbuchstaben(w[0]);
    if (anfang == ".EQU" && w.size() >= 3) {
      // Since '=' separates words, ".equ FLASHEND = 0x3fff" splits into three words. Only values
      // `Zahl` can read are kept, so expressions are dropped.
      if (const auto wert = Zahl(w[2])) d.equ[w[1]] = *wert;
    } else if (anfang == ".DEVICE" && w.size() >= 2) {
      d.device = w[1];
    } else if (anfang == "#PRAGMA" && w.size() >= 5 && w[1] == "AVRPART" && w[2] == "CORE") {
      if (w[3] == "CORE_VERSION") d.core = w[4];
      if (w[3] == "INSTRUCTIONS_NOT_SUPPORTED") {
        // Each unsupported instruction is appended with a trailing ':', so a substring search can
        // find a single name such as "movw".
        for (std::size_t i = 4; i < w.size(); ++i) d.nicht_unterstuetzt += w[i] + ":";
      }
    }
  }
  return d;
}

// One part of the programming tool's configuration.
struct Avrdude_Teil {
  std::string elternteil;  // "part parent "id""
  std::string desc;
  std::string signatur;    // six hex digits, upper case
  std::optional<int64_t> n_interrupts;
};

// Top-level "part" blocks of avrdude.conf, by id. A block ends with ";" alone
// in the first column; its own fields are indented by four blanks, those of
// nested memory blocks by more.
std::map<std::string, Avrdude_Teil> Avrdude_Teile_lesen(const fs::path& pfad) {
  std::map<std::string, Avrdude_Teil> teile;
  std::vector<std::string> zeilen;
  if (!plattform::Textdatei_lesen(pfad, zeilen)) return teile;
  std::optional<Avrdude_Teil> teil;
  std::string id;
  for (const std::string& z : zeilen) {
    const std::vector<std::string> w = Woerter(z, '#');
    // Only a line starting in the first column opens a part; an indented "part" word does not.
    if (!w.empty() && w[0] == "part" && z.starts_with("part")) {
      teil = Avrdude_Teil{};
      if (w.size() >= 3 && w[1] == "parent") teil->elternteil = In_Anfuehrungszeichen(z);
      id.clear();
    } else if (teil && z == ";") {
      // A block without an "id" field is discarded.
      if (!id.empty()) teile[id] = *teil;
      teil.reset();
    } else if (teil && z.starts_with("    ") && z.size() > 4 && z[4] != ' ' && w.size() >= 2) {
      if (w[0] == "id") {
        id = In_Anfuehrungszeichen(z);
      } else if (w[0] == "desc") {
        teil->desc = In_Anfuehrungszeichen(z);
      } else if (w[0] == "signature") {
        for (std::size_t i = 1; i < w.size(); ++i) {
          // Commas separate words, so "0x1e, 0x95, 0x0f" becomes "1E950F"; values outside a byte
          // are skipped.
          if (const auto byte = Zahl(w[i]); byte && *byte >= 0 && *byte <= 0xFF) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(*byte));
            teil->signatur += hex;
          }
        }
      } else if (w[0] == "n_interrupts") {
        // A value that is not a number leaves `n_interrupts` as nullopt, so it is inherited from a
        // parent.
        teil->n_interrupts = Zahl(w[1]);
      }
    }
  }
  return teile;
}

// A part followed by its parents, nearest first.
std::vector<const Avrdude_Teil*> Mit_Elternteilen(const std::map<std::string, Avrdude_Teil>& teile,
                                                  std::string id) {
  std::vector<const Avrdude_Teil*> kette;
  // The depth limit ends the walk even if parents form a cycle; an unknown or empty parent id ends
  // it earlier.
  for (int tiefe = 0; tiefe < 10; ++tiefe) {
    const auto it = teile.find(id);
    if (it == teile.end()) break;
    kette.push_back(&it->second);
    id = it->second.elternteil;
  }
  return kette;
}

// Each test gets a fresh table loaded from the shipped data folder, with the read messages kept
// for checking.
class AusgelieferteControllerTabelle : public ::testing::Test {
 protected:
  std::unique_ptr<Controller_Tabelle> tabelle = std::make_unique<Controller_Tabelle>();
  std::vector<std::string> meldungen;

  void SetUp() override { tabelle->ATMEGA_Array_einlesen(kDatenordner, meldungen); }
};

TEST_F(AusgelieferteControllerTabelle, WirdVollstaendigEingelesen) {
  std::vector<std::string> zeilen;
  ASSERT_TRUE(plattform::Textdatei_lesen(Controller_Tabelle::Tabellenpfad(kDatenordner), zeilen));
  int32_t bez_zeilen = 0;
  // Each line starting with "BEZ" opens one record, so this count must match both the reported and
  // the stored number.
  for (const std::string& z : zeilen) bez_zeilen += z.starts_with("BEZ") ? 1 : 0;
  EXPECT_EQ(meldungen, std::vector<std::string>{"... es wurden " + std::to_string(bez_zeilen) +
                                                " ATmega-Typen eingelesen"});
  EXPECT_EQ(tabelle->ATMEGA_Anzahl, bez_zeilen);
  EXPECT_EQ(zeilen.back(), "END");

  const std::vector<std::string> erwartet = {"ATMEGA8",   "ATMEGA16",   "ATMEGA32",
                                             "ATMEGA88",  "ATMEGA168",  "ATMEGA328P",
                                             "ATMEGA644", "ATMEGA128",  "ATMEGA1280",
                                             "ATMEGA2560"};
  for (const std::string& name : erwartet) {
    SCOPED_TRACE(name);
    // A non-negative index means the name was found.
    EXPECT_GE(tabelle->DEFINE_NAME_IN_uC(name), 0);
  }
  // Every name once: device_names.txt lists as many names as there are records.
  EXPECT_EQ(tabelle->Device_Namen().size(), static_cast<std::size_t>(tabelle->ATMEGA_Anzahl));
}

// The record against the assembler's include file.
void Mit_Include_vergleichen(const ATMEGA_Array_Record& r) {
  const auto inc = Include_lesen(kAvraOrdner / r.INC);
  ASSERT_TRUE(inc.has_value()) << "Include-Datei fehlt: " << (kAvraOrdner / r.INC);
  EXPECT_EQ(Grossbuchstaben(inc->device), r.PAS);
  ASSERT_TRUE(inc->equ.contains("FLASHEND"));
  ASSERT_TRUE(inc->equ.contains("RAMEND"));
  // For example, FLASHEND 0x3FFF gives 0x4000 words, which is 32768 bytes.
  const int64_t flash_bytes = (inc->equ.at("FLASHEND") + 1) * 2;  // FLASHEND counts words
  // Controllers with more than 8 KiB of flash must use the two-word jump form (JMP 2), for example
  // 32768 > 8192.
  EXPECT_EQ(r.JMP == 2, flash_bytes > 8 * 1024) << "Flash " << flash_bytes;
  // Above 64 KiB the extended program-memory flag must be set, and it must match whether the
  // include defines RAMPZ.
  EXPECT_EQ(r.LPM, flash_bytes > 64 * 1024) << "Flash " << flash_bytes;
  EXPECT_EQ(r.LPM, inc->equ.contains("RAMPZ"));
  EXPECT_EQ(r.SPH, inc->equ.contains("SPH"));
  if (r.SPH) {
    EXPECT_GT(inc->equ.at("RAMEND"), 0xFF);
  }
  // Only V2E and V3 cores count as having multiply. MOVW is expected only for those cores, and
  // only when the include does not list it as unsupported.
  const bool erweiterter_kern = inc->core == "V2E" || inc->core == "V3";
  EXPECT_EQ(r.MUL, erweiterter_kern) << inc->core;
  EXPECT_EQ(r.MOV, erweiterter_kern && inc->nicht_unterstuetzt.find("movw") == std::string::npos)
      << inc->core;
  if (inc->equ.contains("INT_VECTORS_SIZE")) {
    // Vectors take two words each above 8 KiB of flash, so an `INT_VECTORS_SIZE` of 52 gives 26
    // entries.
    const int64_t worte_je_vektor = flash_bytes > 8 * 1024 ? 2 : 1;
    EXPECT_EQ(r.ILA, inc->equ.at("INT_VECTORS_SIZE") / worte_je_vektor);
  }
  std::string signatur;
  for (const char* name : {"SIGNATURE_000", "SIGNATURE_001", "SIGNATURE_002"}) {
    const auto it = inc->equ.find(name);
    ASSERT_NE(it, inc->equ.end()) << name;
    char byte[4];
    // Only the low byte of each signature value is used, written as two upper-case hex digits.
    std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned>(it->second & 0xFF));
    signatur += byte;
  }
  EXPECT_EQ(r.SIG, signatur);
}

// The record against the programming tool's part.
void Mit_Avrdude_vergleichen(const ATMEGA_Array_Record& r,
                             const std::map<std::string, Avrdude_Teil>& teile) {
  ASSERT_TRUE(teile.contains(r.DUD)) << "avrdude kennt die Teilekennung " << r.DUD << " nicht";
  EXPECT_EQ(Grossbuchstaben(teile.at(r.DUD).desc), r.PAS);
  std::string signatur;
  std::optional<int64_t> n_interrupts;
  // Walking nearest first, the first part that has a signature or an interrupt count supplies it,
  // so a child overrides its parents.
  for (const Avrdude_Teil* t : Mit_Elternteilen(teile, r.DUD)) {
    if (signatur.empty()) signatur = t->signatur;
    if (!n_interrupts) n_interrupts = t->n_interrupts;
  }
  EXPECT_EQ(signatur, r.SIG);
  if (n_interrupts) {
    EXPECT_EQ(r.ILA, *n_interrupts);
  }
}

TEST_F(AusgelieferteControllerTabelle, StimmtMitAssemblerUndProgrammierwerkzeugUeberein) {
  ASSERT_TRUE(fs::is_directory(kAvraOrdner))
      << kAvraOrdner << " fehlt: das Paket avra ist nicht installiert";
  ASSERT_TRUE(fs::is_regular_file(kAvrdudeConf))
      << kAvrdudeConf << " fehlt: das Paket avrdude ist nicht installiert";
  const auto teile = Avrdude_Teile_lesen(kAvrdudeConf);
  // The lower bound catches a configuration read as nearly empty because its layout is not
  // understood.
  ASSERT_GT(teile.size(), 100u) << "avrdude.conf enthaelt keine lesbaren Teile";

  ASSERT_GT(tabelle->ATMEGA_Anzahl, 0);
  // Records are numbered from 1, so slot 0 is not checked.
  for (int32_t i = 1; i <= tabelle->ATMEGA_Anzahl; ++i) {
    const ATMEGA_Array_Record& r = tabelle->ATMEGA_Array[i];
    SCOPED_TRACE("Datensatz " + std::to_string(i) + " " + r.BEZ);
    for (const std::string* text : {&r.BEZ, &r.PAS, &r.DUD, &r.INC, &r.REG, &r.IMG, &r.FUS,
                                    &r.SIG}) {
      EXPECT_FALSE(text->empty());
    }
    // Data sheets are not shipped: without a name the button stays disabled.
    EXPECT_TRUE(r.PDF.empty()) << r.PDF;
    EXPECT_TRUE(fs::is_regular_file(kDatenordner / "tv_device" / "picture" / r.IMG)) << r.IMG;
    EXPECT_TRUE(fs::is_regular_file(kDatenordner / "tv_device" / "fuse" / r.FUS)) << r.FUS;
    EXPECT_EQ(r.PAS, Grossbuchstaben(r.BEZ));
    EXPECT_TRUE(r.SIG.size() == 6 && std::all_of(r.SIG.begin(), r.SIG.end(), [](char c) {
                  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
                })) << r.SIG;
    EXPECT_TRUE(r.JMP == 1 || r.JMP == 2) << r.JMP;
    Mit_Include_vergleichen(r);
    Mit_Avrdude_vergleichen(r, teile);
  }
}

}  // namespace
}  // namespace tivora
