// The runtime routines of data/tv_asm_up, proven by running them in simavr:
// for every entry point a table of edge cases and a few hundred seeded random
// operand pairs, compared with the C++ reference, on every controller of the
// controller table: RCALL on the 8 KB parts (ATmega8, ATmega88), CALL on the
// others, three-byte return addresses on the ATmega2560. Each call checks the
// results, the flags of the comparisons, R0..R15 (random canaries) and the
// stack pointer.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/codegen/currency.h"
#include "tests/kompilieren.h"
#include "tests/sim/avra.h"
#include "tests/sim/controller.h"
#include "tests/sim/routinen_pruefstand.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;
using sim::Routinen_Aufruf;
using sim::Routinen_Pruefstand;

const fs::path kOrdner = fs::path(TV_QUELLORDNER) / "data" / "tv_asm_up";

const std::vector<std::string> kDateien = {
    "ASM_UP_MUL16.ASM",        "ASM_UP_MUL32.ASM",       "ASM_UP_DIV8.ASM",        "ASM_UP_DIV16.ASM",
    "ASM_UP_DIV32.ASM",        "ASM_UP_ADD_CURR.ASM",    "ASM_UP_SUB_CURR.ASM",    "ASM_UP_MUL_CURR.ASM",
    "ASM_UP_DIV_CURR.ASM",     "ASM_UP_VER_A_CURR.ASM",  "ASM_UP_VER_B_CURR.ASM",  "ASM_UP_VER_C_CURR.ASM",
    "ASM_UP_CURR_TOOL01.ASM",  "ASM_UP_CURR_TOOL02.ASM",
};

// Each call label with the files a statement that calls it enters.
struct Dateisatz {
  const char* routine;
  std::vector<std::string> dateien;
};
const std::vector<Dateisatz> kSaetze = {
    {"ASM_UP_MUL16", {"ASM_UP_MUL16.ASM"}},
    {"ASM_UP_MUL32", {"ASM_UP_MUL32.ASM"}},
    {"ASM_UP_MDIV8", {"ASM_UP_DIV8.ASM"}},
    {"ASM_UP_MDIV16", {"ASM_UP_DIV16.ASM"}},
    {"ASM_UP_MDIV32", {"ASM_UP_DIV32.ASM"}},
    {"ASM_UP_ADD_CURR", {"ASM_UP_ADD_CURR.ASM", "ASM_UP_CURR_TOOL01.ASM"}},
    {"ASM_UP_SUB_CURR", {"ASM_UP_SUB_CURR.ASM", "ASM_UP_CURR_TOOL01.ASM"}},
    {"ASM_UP_MUL_CURR", {"ASM_UP_CURR_TOOL01.ASM", "ASM_UP_CURR_TOOL02.ASM", "ASM_UP_MUL_CURR.ASM"}},
    {"ASM_UP_DIV_CURR", {"ASM_UP_CURR_TOOL01.ASM", "ASM_UP_CURR_TOOL02.ASM", "ASM_UP_DIV_CURR.ASM"}},
    {"ASM_UP_VER_A_CURR", {"ASM_UP_CURR_TOOL01.ASM", "ASM_UP_VER_A_CURR.ASM"}},
    {"ASM_UP_VER_B_CURR", {"ASM_UP_CURR_TOOL01.ASM", "ASM_UP_VER_B_CURR.ASM"}},
    {"ASM_UP_VER_C_CURR", {"ASM_UP_CURR_TOOL01.ASM", "ASM_UP_VER_C_CURR.ASM"}},
};

std::vector<std::string> Texte(const std::vector<std::string>& dateien) {
  std::vector<std::string> t;
  for (const auto& d : dateien) t.push_back(sim::Routinendatei_lesen(kOrdner / d));
  return t;
}

std::vector<std::string> Alle_Routinen() {
  std::vector<std::string> r;
  for (const auto& s : kSaetze) r.emplace_back(s.routine);
  return r;
}

// One bench per controller with all fourteen files, assembled once.
Routinen_Pruefstand& Stand(const std::string& controller) {
  struct Eintrag {
    Temp_Ordner ordner;
    std::unique_ptr<Routinen_Pruefstand> stand;
  };
  static std::map<std::string, std::unique_ptr<Eintrag>> staende;
  auto& e = staende[controller];
  if (!e) {
    e = std::make_unique<Eintrag>();
    e->stand = std::make_unique<Routinen_Pruefstand>(controller, Texte(kDateien), Alle_Routinen(), e->ordner.pfad());
  }
  return *e->stand;
}

// ---------------------------------------------------------------------------
// References. An expectation lists result registers and, for comparisons,
// the flags.

struct Erwartung {
  std::vector<std::pair<int, uint8_t>> register_;
  std::optional<bool> carry, zero;
};

void Bytes_erwarten(Erwartung& e, int erstes, uint64_t wert, int breite) {
  for (int i = 0; i < breite; ++i) e.register_.emplace_back(erstes + i, static_cast<uint8_t>(wert >> (8 * i)));
}

uint64_t Maske(int breite) { return breite == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * breite)) - 1; }

struct Routine {
  const char* name;
  int breite;  // operand bytes: 1, 2, 4 or 8
  std::function<Erwartung(uint64_t, uint64_t)> referenz;
};

// CURRENCY divisions whose remainders come close to the divisor: with
// b = 10000*m and a = q*m + m - e the last remainder is b - 10000*e, so the
// comparisons with the divisor must look at its low bytes too.
std::pair<uint64_t, uint64_t> Knapper_Rest(std::mt19937_64& zufall) {
  for (;;) {
    const int m_bits = 1 + static_cast<int>(zufall() % 49);
    const uint64_t m = (zufall() >> (64 - m_bits)) | 1;
    const int q_bits = static_cast<int>(zufall() % 40);
    const uint64_t q = q_bits == 0 ? 0 : (zufall() >> (64 - q_bits)) & ~uint64_t{1};
    const uint64_t e = 1 + zufall() % 4;
    if (m < e || (q != 0 && m > (uint64_t{1} << 62) / q)) continue;
    const uint64_t a = q * m + m - e;
    const uint64_t b = m * 10000;
    const uint64_t va = (zufall() & 1) ? 0 - a : a;
    const uint64_t vb = (zufall() & 1) ? 0 - b : b;
    return {va, vb};
  }
}

int Zweiter_Operand(int breite) { return 16 + (breite == 1 ? 2 : breite); }

Erwartung Produkt(uint64_t a, uint64_t b, int breite) {
  Erwartung e;
  Bytes_erwarten(e, 16, (a * b) & Maske(breite), breite);
  return e;
}

Erwartung Division(uint64_t a, uint64_t b, int breite) {
  Erwartung e;
  const uint64_t q = b == 0 ? Maske(breite) : a / b;
  const uint64_t r = b == 0 ? a : a % b;
  Bytes_erwarten(e, 16, q, breite);
  Bytes_erwarten(e, Zweiter_Operand(breite), r, breite);
  return e;
}

Erwartung Currency(int64_t wert) {
  Erwartung e;
  Bytes_erwarten(e, 16, static_cast<uint64_t>(wert), 8);
  return e;
}

int64_t S(uint64_t v) { return static_cast<int64_t>(v); }

const std::vector<Routine>& Routinen() {
  static const std::vector<Routine> r = {
      {"ASM_UP_MUL16", 2, [](uint64_t a, uint64_t b) { return Produkt(a, b, 2); }},
      {"ASM_UP_MUL32", 4, [](uint64_t a, uint64_t b) { return Produkt(a, b, 4); }},
      {"ASM_UP_MDIV8", 1, [](uint64_t a, uint64_t b) { return Division(a, b, 1); }},
      {"ASM_UP_MDIV16", 2, [](uint64_t a, uint64_t b) { return Division(a, b, 2); }},
      {"ASM_UP_MDIV32", 4, [](uint64_t a, uint64_t b) { return Division(a, b, 4); }},
      {"ASM_UP_ADD_CURR", 8, [](uint64_t a, uint64_t b) { return Currency(Currency_plus(S(a), S(b))); }},
      {"ASM_UP_SUB_CURR", 8, [](uint64_t a, uint64_t b) { return Currency(Currency_minus(S(a), S(b))); }},
      {"ASM_UP_MUL_CURR", 8, [](uint64_t a, uint64_t b) { return Currency(Currency_mal_Laufzeit(S(a), S(b))); }},
      {"ASM_UP_DIV_CURR", 8, [](uint64_t a, uint64_t b) { return Currency(Currency_durch_Laufzeit(S(a), S(b))); }},
      {"ASM_UP_VER_A_CURR", 8,
       [](uint64_t a, uint64_t b) {
         Erwartung e;
         e.carry = S(a) < S(b);
         return e;
       }},
      {"ASM_UP_VER_B_CURR", 8,
       [](uint64_t a, uint64_t b) {
         Erwartung e;
         e.carry = S(b) < S(a);
         return e;
       }},
      {"ASM_UP_VER_C_CURR", 8,
       [](uint64_t a, uint64_t b) {
         Erwartung e;
         e.zero = a == b;
         return e;
       }},
  };
  return r;
}

// ---------------------------------------------------------------------------
// Operands.

// Edge values of a width: 0, 1, 2, the largest, values around each byte
// boundary (carries and borrows across every byte), the sign bit.
std::vector<uint64_t> Randwerte(int breite) {
  std::set<uint64_t> w = {0, 1, 2, 3, 7, 10, 100};
  const uint64_t m = Maske(breite);
  for (int k = 1; k <= breite; ++k) {
    const uint64_t grenze = k == 8 ? 0 : uint64_t{1} << (8 * k);  // 0 stands for 2^64
    w.insert((grenze - 1) & m);
    if (k < breite) {
      w.insert(grenze & m);
      w.insert((grenze + 1) & m);
      w.insert((grenze * 0xFF + 0x7F) & m);  // a byte 0xFF below a high byte: long carry chains
    }
    w.insert((uint64_t{0x80} << (8 * (k - 1))) & m);
  }
  w.insert(m - 1);
  w.insert(m >> 1);
  w.insert(0x5555555555555555 & m);
  w.insert(0xAAAAAAAAAAAAAAAA & m);
  if (breite == 8) {
    // CURRENCY: negative values, the scale 10000 and its neighbours, typical amounts.
    for (int64_t v : {int64_t{-1}, int64_t{-2}, int64_t{9999}, int64_t{10000}, int64_t{10001}, int64_t{-10000},
                      int64_t{-9999}, int64_t{125000}, int64_t{-30000}, int64_t{100000000}, int64_t{-123456789},
                      int64_t{922337203685477}, int64_t{-922337203685478}, int64_t{4294967296LL * 10000},
                      std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min() + 1,
                      std::numeric_limits<int64_t>::max() - 1})
      w.insert(static_cast<uint64_t>(v));
    // Multiples of 10000 whose quotient has whole bytes 0x00 or 0xFF, with
    // remainders 0, 9983 (low byte 0xFF) and 9999: the split of the
    // multiplication at its widest and narrowest.
    for (int k = 2; k <= 6; ++k) {
      const uint64_t eins = uint64_t{1} << (8 * k);
      for (uint64_t rest : {uint64_t{0}, uint64_t{9983}, uint64_t{9999}}) {
        w.insert((eins - 1) * 10000 + rest);
        w.insert(eins * 10000 + rest);
      }
    }
  }
  return {w.begin(), w.end()};
}

// Random operands of three kinds: a random number of significant bits
// (short and long operands alike); bytes drawn from 0x00, 0x01, 0x7F, 0x80,
// 0xFE, 0xFF or anything (long carry chains, equal leading bytes); and for
// CURRENCY multiples of 10000 plus a remainder (the split of the
// multiplication). CURRENCY values get a random sign.
uint64_t Zufallswert(std::mt19937_64& zufall, int breite) {
  auto bitlaenge = [&](uint64_t v) {
    const int bits = static_cast<int>(zufall() % 65);
    return bits == 0 ? 0 : v >> (64 - bits);
  };
  auto byteweise = [&] {
    static constexpr uint8_t kBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
      const uint64_t k = zufall() % 8;
      v |= uint64_t{k < 6 ? kBytes[k] : static_cast<uint8_t>(zufall())} << (8 * i);
    }
    return v;
  };
  uint64_t v = 0;
  switch (zufall() % (breite == 8 ? 3 : 2)) {
    case 0: v = bitlaenge(zufall()); break;
    case 1: v = byteweise(); break;
    default: {
      // whole bytes of the quotient by 10000 (up to six: the product stays
      // below 2^63), the remainder with low byte 0xFF now and then
      const uint64_t rest = std::array<uint64_t, 4>{0, 9999, 9983, zufall() % 10000}[zufall() % 4];
      const uint64_t bytes = zufall() % 7;
      v = (byteweise() & (bytes == 0 ? 0 : ~uint64_t{0} >> (64 - 8 * bytes))) * 10000 + rest;
    }
  }
  if (breite == 8 && (zufall() & 1)) v = 0 - v;
  return v & Maske(breite);
}

std::string Hex(uint64_t v) {
  std::ostringstream s;
  s << "0x" << std::hex << std::uppercase << v;
  return s.str();
}

// One call with random canaries in every register, the operands in place
// and a random SREG (interrupts off); checks everything the caller relies on.
void Pruefen(Routinen_Pruefstand& stand, const Routine& rt, uint64_t a, uint64_t b, std::mt19937_64& zufall,
             uint64_t& max_zyklen) {
  std::array<uint8_t, 32> r{};
  for (auto& x : r) x = static_cast<uint8_t>(zufall());
  for (int i = 0; i < rt.breite; ++i) {
    r[static_cast<size_t>(16 + i)] = static_cast<uint8_t>(a >> (8 * i));
    r[static_cast<size_t>(Zweiter_Operand(rt.breite) + i)] = static_cast<uint8_t>(b >> (8 * i));
  }
  const uint8_t sreg = static_cast<uint8_t>(zufall() & 0x7F);
  const Routinen_Aufruf e = stand.aufrufen(rt.name, r, sreg);
  const std::string fall = std::string(rt.name) + "(" + Hex(a) + ", " + Hex(b) + ")";
  ASSERT_TRUE(e.zurueck()) << fall << ": " << sim::Beschreibung(e.lauf);
  max_zyklen = std::max(max_zyklen, e.zyklen);
  EXPECT_EQ(e.sp, stand.sp_vorher()) << fall << ": Stapelzeiger";
  for (int i = 0; i < 16; ++i)
    ASSERT_EQ(e.r[static_cast<size_t>(i)], r[static_cast<size_t>(i)]) << fall << ": R" << i << " veraendert";
  const Erwartung soll = rt.referenz(a, b);
  for (const auto& [nr, wert] : soll.register_)
    ASSERT_EQ(int{e.r[static_cast<size_t>(nr)]}, int{wert}) << fall << ": R" << nr;
  if (soll.carry) {
    ASSERT_EQ((e.sreg & 0x01) != 0, *soll.carry) << fall << ": Carry";
  }
  if (soll.zero) {
    ASSERT_EQ((e.sreg & 0x02) != 0, *soll.zero) << fall << ": Zero";
  }
}

struct Fall {
  std::string controller;
  size_t routine;
};

class Laufzeitroutine : public ::testing::TestWithParam<Fall> {};

TEST_P(Laufzeitroutine, EdgeTableAndRandomPairsMatchTheReference) {
  const Fall f = GetParam();
  const Routine& rt = Routinen()[f.routine];
  Routinen_Pruefstand& stand = Stand(f.controller);
  EXPECT_EQ(stand.mit_call(), f.controller != "ATMEGA8" && f.controller != "ATMEGA88");
  uint64_t saat = 0x71F0A000u + f.routine;  // other operands on every controller
  for (char c : f.controller) saat = saat * 131 + static_cast<unsigned char>(c);
  std::mt19937_64 zufall(saat);
  uint64_t max_zyklen = 0;

  const std::vector<uint64_t> rand = Randwerte(rt.breite);
  for (uint64_t a : rand)
    for (uint64_t b : rand) {
      Pruefen(stand, rt, a, b, zufall, max_zyklen);
      if (HasFatalFailure()) return;
    }
  for (int i = 0; i < 600; ++i) {
    const uint64_t a = Zufallswert(zufall, rt.breite);
    const uint64_t b = (i % 8 == 0) ? a : Zufallswert(zufall, rt.breite);  // equal pairs for the comparisons
    Pruefen(stand, rt, a, b, zufall, max_zyklen);
    if (HasFatalFailure()) return;
  }
  if (std::string(rt.name) == "ASM_UP_DIV_CURR") {
    for (int i = 0; i < 400; ++i) {
      const auto [a, b] = Knapper_Rest(zufall);
      Pruefen(stand, rt, a, b, zufall, max_zyklen);
      if (HasFatalFailure()) return;
    }
  }
  RecordProperty("max_zyklen", static_cast<int>(max_zyklen));
}

std::vector<Fall> Alle_Faelle() {
  std::vector<Fall> v;
  for (const auto& c : sim::CONTROLLER)
    for (size_t i = 0; i < Routinen().size(); ++i) v.push_back({std::string(c.name), i});
  return v;
}

INSTANTIATE_TEST_SUITE_P(Routinen, Laufzeitroutine, ::testing::ValuesIn(Alle_Faelle()),
                         [](const auto& info) {
                           return info.param.controller + "_" + Routinen()[info.param.routine].name;
                         });

// The exact results of a few typical amounts, independent of the reference.
TEST(LaufzeitCurrency, TypicalAmounts) {
  Routinen_Pruefstand& stand = Stand("ATMEGA328P");
  struct Beispiel {
    const char* routine;
    int64_t a, b, soll;
  };
  const Beispiel beispiele[] = {
      {"ASM_UP_MUL_CURR", 125000, 30000, 375000},          // 12.5 * 3 = 37.5
      {"ASM_UP_MUL_CURR", -125000, 30000, -375000},
      {"ASM_UP_MUL_CURR", 1, 9999, 0},                     // 0.0001 * 0.9999 truncates to 0
      {"ASM_UP_MUL_CURR", -1, 9999, 0},                    // toward zero, also when negative
      {"ASM_UP_MUL_CURR", 33333, 30000, 99999},            // 3.3333 * 3 = 9.9999
      {"ASM_UP_DIV_CURR", 10000, 30000, 3333},             // 1 / 3 = 0.3333
      {"ASM_UP_DIV_CURR", -10000, 30000, -3333},
      {"ASM_UP_DIV_CURR", 125000, -50000, -25000},         // 12.5 / -5 = -2.5
      {"ASM_UP_DIV_CURR", 5, 0, std::numeric_limits<int64_t>::max()},
      {"ASM_UP_DIV_CURR", -5, 0, std::numeric_limits<int64_t>::min()},
      {"ASM_UP_DIV_CURR", 0, 0, 0},
      {"ASM_UP_ADD_CURR", std::numeric_limits<int64_t>::max(), 1, std::numeric_limits<int64_t>::min()},
      {"ASM_UP_SUB_CURR", 0, 1, -1},
  };
  std::mt19937_64 zufall(7);
  for (const auto& b : beispiele) {
    std::array<uint8_t, 32> r{};
    for (int i = 0; i < 8; ++i) {
      r[static_cast<size_t>(16 + i)] = static_cast<uint8_t>(static_cast<uint64_t>(b.a) >> (8 * i));
      r[static_cast<size_t>(24 + i)] = static_cast<uint8_t>(static_cast<uint64_t>(b.b) >> (8 * i));
    }
    const Routinen_Aufruf e = stand.aufrufen(b.routine, r);
    ASSERT_TRUE(e.zurueck()) << b.routine;
    uint64_t w = 0;
    for (int i = 7; i >= 0; --i) w = (w << 8) | e.r[static_cast<size_t>(16 + i)];
    EXPECT_EQ(static_cast<int64_t>(w), b.soll) << b.routine << "(" << b.a << ", " << b.b << ")";
  }
}

// Every file set a statement enters assembles on its own, and all fourteen
// files together, on every controller of the controller table.
TEST(LaufzeitDateien, EverySetAndAllFilesAssembleOnEveryController) {
  Temp_Ordner ordner;
  std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> saetze;
  for (const auto& s : kSaetze) saetze.push_back({s.dateien, {s.routine}});
  saetze.push_back({kDateien, Alle_Routinen()});
  for (const auto& c : sim::CONTROLLER) {
    for (const auto& [dateien, routinen] : saetze) {
      std::string text = sim::Routinen_Rahmen(routinen);
      for (const auto& t : Texte(dateien)) text += t;
      const sim::Avra_Ergebnis e = sim::avra_assemblieren(text, c.include, ordner.pfad());
      ASSERT_TRUE(e.erfolg) << c.name << " " << routinen.front() << ":\n" << e.ausgabe;
      EXPECT_EQ(e.ausgabe.find("arning"), std::string::npos) << c.name << ":\n" << e.ausgabe;
    }
  }
}

// The shipped folder holds exactly the fourteen files, plain ASCII, each
// defining its call label.
TEST(LaufzeitDateien, FolderHoldsTheFourteenFiles) {
  std::set<std::string> vorhanden;
  for (const auto& e : fs::directory_iterator(kOrdner)) vorhanden.insert(e.path().filename().string());
  EXPECT_EQ(vorhanden, std::set<std::string>(kDateien.begin(), kDateien.end()));
  for (const auto& d : kDateien) {
    const std::string text = sim::Routinendatei_lesen(kOrdner / d);
    for (unsigned char ch : text) ASSERT_LT(ch, 0x80) << d;
  }
  for (const auto& s : kSaetze) {
    bool gefunden = false;
    for (const auto& d : s.dateien)
      gefunden = gefunden || sim::Routinendatei_lesen(kOrdner / d).find(std::string("\n") + s.routine + ":") !=
                                 std::string::npos;
    EXPECT_TRUE(gefunden) << s.routine;
  }
}

}  // namespace
}  // namespace tivora::test
