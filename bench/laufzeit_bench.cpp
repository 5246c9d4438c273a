// Cycle counts of the runtime routines (data/tv_asm_up) in simavr on an
// ATmega328P, from the CALL to the return, and beside them the cycles of
// avr-gcc's own run-time library routines for the same operations, called
// directly from assembler in the same way (bench/laufzeit_vergleich.c, built
// and passed in by bench/laufzeit_vergleich.sh). Every row's results are
// checked on both sides.
//
//   tv_bench_laufzeit [--routinen ORDNER] [--gcc-hex DATEI --gcc-symbole DATEI]
//
// --gcc-symbole names the output of avr-nm for the avr-gcc image. Without the
// avr-gcc image only the routines' own counts are printed.
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "compiler/codegen/currency.h"
#include "tests/sim/routinen_pruefstand.h"
#include "tests/sim/simulator.h"

namespace fs = std::filesystem;
using tivora::sim::Routinen_Pruefstand;
using tivora::sim::Simulator;

namespace {

constexpr const char* kController = "ATMEGA328P";

const std::vector<std::string> kDateien = {
    "ASM_UP_MUL16.ASM",   "ASM_UP_MUL32.ASM",      "ASM_UP_DIV8.ASM",       "ASM_UP_DIV16.ASM",
    "ASM_UP_DIV32.ASM",   "ASM_UP_ADD_CURR.ASM",   "ASM_UP_SUB_CURR.ASM",   "ASM_UP_MUL_CURR.ASM",
    "ASM_UP_DIV_CURR.ASM", "ASM_UP_VER_A_CURR.ASM", "ASM_UP_VER_B_CURR.ASM", "ASM_UP_VER_C_CURR.ASM",
    "ASM_UP_CURR_TOOL01.ASM", "ASM_UP_CURR_TOOL02.ASM",
};

const std::vector<std::string> kRoutinen = {
    "ASM_UP_MUL16",    "ASM_UP_MUL32",    "ASM_UP_MDIV8",      "ASM_UP_MDIV16",     "ASM_UP_MDIV32",
    "ASM_UP_ADD_CURR", "ASM_UP_SUB_CURR", "ASM_UP_MUL_CURR",   "ASM_UP_DIV_CURR",   "ASM_UP_VER_A_CURR",
    "ASM_UP_VER_B_CURR", "ASM_UP_VER_C_CURR",
};

// What a row computes; the results of both sides are checked against it.
enum class Art { mul, div, add, sub, kleiner, groesser, gleich, mul_curr, div_curr, c_mul_curr, c_div_curr };

// Registers of avr-gcc's side: the first register of each operand and of
// the result (a comparison answers in SREG).
struct Gcc_Ruf {
  int a, b, ergebnis;
};
// Run-time library routines of avr-gcc, called directly like ours.
constexpr Gcc_Ruf kRuf32{22, 18, 22};      // __mulsi3
constexpr Gcc_Ruf kRufDiv8{24, 22, 24};    // __udivmodqi4: quotient in R24
constexpr Gcc_Ruf kRufDiv16{24, 22, 22};   // __udivmodhi4: quotient in R23:R22
constexpr Gcc_Ruf kRufDiv32{22, 18, 18};   // __udivmodsi4: quotient in R21..R18
constexpr Gcc_Ruf kRuf64{18, 10, 18};      // __adddi3, __subdi3, __cmpdi2, __muldi3, __divdi3
// avr-gcc has no routine for a 16-bit product on a controller with MUL: it
// writes the instructions in place; measured is a C function holding just
// them (CALL, the product, RET).
constexpr Gcc_Ruf kRufC16{24, 22, 24};

struct Messung {
  const char* routine;    // our label
  int breite;             // operand bytes
  Art art;
  const char* gcc;        // stub in laufzeit_vergleich.c (without "tv_stub_")
  Gcc_Ruf ruf;
  const char* operation;  // what is measured, for the table
  uint64_t a, b;
};

constexpr uint64_t U(int64_t v) { return static_cast<uint64_t>(v); }

// CURRENCY * and / are compared twice: with avr-gcc's 64-bit routine
// (__muldi3, __divdi3), which does less than ours (no scaling by 10000),
// and with the fixed-point expression a C programmer writes (a*b/10000,
// a*10000/b). Where a*b or a*10000 leaves the 64-bit range, C computes
// something else (the product wraps), but the cycles still show its cost.
const std::vector<Messung> kMessungen = {
    {"ASM_UP_MUL16", 2, Art::mul, "mul16", kRufC16, "16-Bit-Multiplikation", 12345, 54321},
    {"ASM_UP_MUL32", 4, Art::mul, "mul32", kRuf32, "32-Bit-Multiplikation", 123456789, 987654321},
    {"ASM_UP_MDIV8", 1, Art::div, "div8", kRufDiv8, "8-Bit-Division", 200, 7},
    {"ASM_UP_MDIV8", 1, Art::div, "div8", kRufDiv8, "8-Bit-Division", 255, 200},
    {"ASM_UP_MDIV16", 2, Art::div, "div16", kRufDiv16, "16-Bit-Division", 54321, 123},
    {"ASM_UP_MDIV16", 2, Art::div, "div16", kRufDiv16, "16-Bit-Division", 54321, 1234},
    {"ASM_UP_MDIV32", 4, Art::div, "div32", kRufDiv32, "32-Bit-Division", 4000000000u, 123},
    {"ASM_UP_MDIV32", 4, Art::div, "div32", kRufDiv32, "32-Bit-Division", 4000000000u, 12345},
    {"ASM_UP_MDIV32", 4, Art::div, "div32", kRufDiv32, "32-Bit-Division", 4000000000u, 1234567},
    {"ASM_UP_MDIV32", 4, Art::div, "div32", kRufDiv32, "32-Bit-Division", 4000000000u, 123456789},
    {"ASM_UP_ADD_CURR", 8, Art::add, "add64", kRuf64, "64-Bit-Addition", U(123456789012), U(-98765432109)},
    {"ASM_UP_SUB_CURR", 8, Art::sub, "sub64", kRuf64, "64-Bit-Subtraktion", U(123456789012), U(-98765432109)},
    {"ASM_UP_VER_A_CURR", 8, Art::kleiner, "cmp64", kRuf64, "64-Bit-Vergleich <", U(-5), U(123456789012)},
    {"ASM_UP_VER_B_CURR", 8, Art::groesser, "cmp64", kRuf64, "64-Bit-Vergleich >", U(123456789012), U(-5)},
    {"ASM_UP_VER_C_CURR", 8, Art::gleich, "cmp64", kRuf64, "64-Bit-Vergleich =", U(123456789012), U(123456789012)},
    {"ASM_UP_MUL_CURR", 8, Art::mul_curr, "mul64", kRuf64, "CURRENCY * / 64-Bit-Mult.", U(125000), U(30000)},
    {"ASM_UP_MUL_CURR", 8, Art::mul_curr, "mul64", kRuf64, "CURRENCY * / 64-Bit-Mult.", U(123456789), U(-98765432)},
    {"ASM_UP_MUL_CURR", 8, Art::mul_curr, "mul64", kRuf64, "CURRENCY * / 64-Bit-Mult.", U(92233720368547),
     U(1000000000)},
    {"ASM_UP_MUL_CURR", 8, Art::c_mul_curr, "mulcurr", kRuf64, "CURRENCY * / a*b/10000", U(125000), U(30000)},
    {"ASM_UP_MUL_CURR", 8, Art::c_mul_curr, "mulcurr", kRuf64, "CURRENCY * / a*b/10000", U(123456789),
     U(-98765432)},
    {"ASM_UP_MUL_CURR", 8, Art::c_mul_curr, "mulcurr", kRuf64, "CURRENCY * / a*b/10000", U(92233720368547),
     U(1000000000)},
    {"ASM_UP_MUL_CURR", 8, Art::c_mul_curr, "mulcurr", kRuf64, "CURRENCY * / a*b/10000",
     U(4611686018427387903), U(-3074457345618258602)},
    {"ASM_UP_DIV_CURR", 8, Art::div_curr, "div64", kRuf64, "CURRENCY / / 64-Bit-Div.", U(1000000), U(30000)},
    {"ASM_UP_DIV_CURR", 8, Art::div_curr, "div64", kRuf64, "CURRENCY / / 64-Bit-Div.", U(123456789012), U(98765)},
    {"ASM_UP_DIV_CURR", 8, Art::div_curr, "div64", kRuf64, "CURRENCY / / 64-Bit-Div.", U(-922337203685477),
     U(1234567)},
    {"ASM_UP_DIV_CURR", 8, Art::div_curr, "div64", kRuf64, "CURRENCY / / 64-Bit-Div.", U(922337203685477580),
     U(-98765432109876)},
    {"ASM_UP_DIV_CURR", 8, Art::c_div_curr, "divcurr", kRuf64, "CURRENCY / / a*10000/b", U(1000000), U(30000)},
    {"ASM_UP_DIV_CURR", 8, Art::c_div_curr, "divcurr", kRuf64, "CURRENCY / / a*10000/b", U(123456789012),
     U(98765)},
    {"ASM_UP_DIV_CURR", 8, Art::c_div_curr, "divcurr", kRuf64, "CURRENCY / / a*10000/b", U(-922337203685477),
     U(1234567)},
    {"ASM_UP_DIV_CURR", 8, Art::div_curr, "div64", kRuf64, "CURRENCY / / 64-Bit-Div.", U(4611686018427387903),
     U(1099511627775)},
};

uint64_t Maske(int breite) { return breite >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * breite)) - 1; }

int64_t S(uint64_t v) { return static_cast<int64_t>(v); }

// Our routine's result (a number, or 1/0 for a comparison).
uint64_t Unser_Soll(const Messung& m) {
  const uint64_t k = Maske(m.breite);
  switch (m.art) {
    case Art::mul: return (m.a * m.b) & k;
    case Art::div: return m.a / m.b;
    case Art::add: return m.a + m.b;
    case Art::sub: return m.a - m.b;
    case Art::kleiner: return S(m.a) < S(m.b);
    case Art::groesser: return S(m.a) > S(m.b);
    case Art::gleich: return m.a == m.b;
    case Art::mul_curr:
    case Art::c_mul_curr: return U(tivora::Currency_mal_Laufzeit(S(m.a), S(m.b)));
    case Art::div_curr:
    case Art::c_div_curr: return U(tivora::Currency_durch_Laufzeit(S(m.a), S(m.b)));
  }
  return 0;
}

// avr-gcc's result for the same operands: its own operation where that is
// not ours (the plain 64-bit product and quotient, and the C expressions
// with their wrapping intermediate product).
uint64_t Gcc_Soll(const Messung& m) {
  switch (m.art) {
    case Art::mul_curr: return m.a * m.b;
    case Art::div_curr: return U(S(m.a) / S(m.b));
    case Art::c_mul_curr: return U(S(m.a * m.b) / 10000);
    case Art::c_div_curr: return U(S(m.a * 10000) / S(m.b));
    default: return Unser_Soll(m);
  }
}


constexpr uint8_t C_FLAG = 0x01, Z_FLAG = 0x02, S_FLAG = 0x10;

uint64_t Aus_Registern(const std::array<uint8_t, 32>& r, int erstes, int breite) {
  uint64_t v = 0;
  for (int i = breite - 1; i >= 0; --i) v = (v << 8) | r[static_cast<size_t>(erstes + i)];
  return v;
}

// Our answer: R16 upwards, or the flag of the comparison.
uint64_t Unser_Ergebnis(const Messung& m, const std::array<uint8_t, 32>& r, uint8_t sreg) {
  switch (m.art) {
    case Art::kleiner:
    case Art::groesser: return (sreg & C_FLAG) != 0;
    case Art::gleich: return (sreg & Z_FLAG) != 0;
    default: return Aus_Registern(r, 16, m.breite);
  }
}

// avr-gcc's answer: its result registers, or SREG after __cmpdi2 (a signed
// compare of the first with the second operand).
uint64_t Gcc_Ergebnis(const Messung& m, const Simulator& s) {
  const uint8_t sreg = s.sreg();
  switch (m.art) {
    case Art::kleiner: return (sreg & S_FLAG) != 0;
    case Art::groesser: return (sreg & (S_FLAG | Z_FLAG)) == 0;
    case Art::gleich: return (sreg & Z_FLAG) != 0;
    default: {
      std::array<uint8_t, 32> r{};
      for (int i = 0; i < 32; ++i) r[static_cast<size_t>(i)] = s.r(i);
      return Aus_Registern(r, m.ruf.ergebnis, m.breite);
    }
  }
}

// Our registers: first operand from R16, the second in the next block.
std::array<uint8_t, 32> Unsere_Register(const Messung& m) {
  std::array<uint8_t, 32> r{};
  const int zweiter = 16 + (m.breite == 1 ? 2 : m.breite);
  for (int i = 0; i < m.breite; ++i) {
    r[static_cast<size_t>(16 + i)] = static_cast<uint8_t>(m.a >> (8 * i));
    r[static_cast<size_t>(zweiter + i)] = static_cast<uint8_t>(m.b >> (8 * i));
  }
  return r;
}

// avr-gcc's registers for the routine; R1 holds 0.
void Gcc_Register(Simulator& s, const Messung& m) {
  for (int i = 0; i < 32; ++i) s.r_setzen(i, 0);
  for (int i = 0; i < m.breite; ++i) {
    s.r_setzen(m.ruf.a + i, static_cast<uint8_t>(m.a >> (8 * i)));
    s.r_setzen(m.ruf.b + i, static_cast<uint8_t>(m.b >> (8 * i)));
  }
}

std::map<std::string, uint32_t> Symbole_lesen(const fs::path& datei) {
  std::map<std::string, uint32_t> s;
  std::ifstream f(datei);
  if (!f) throw std::runtime_error("Symboldatei fehlt: " + datei.string());
  std::string zeile;
  while (std::getline(f, zeile)) {
    std::istringstream z(zeile);
    std::string adresse, art, name;
    if (z >> adresse >> art >> name) s[name] = static_cast<uint32_t>(std::stoul(adresse, nullptr, 16));
  }
  return s;
}

fs::path Standardordner() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && fs::is_directory(exe.parent_path() / "tv_asm_up")) return exe.parent_path() / "tv_asm_up";
  return fs::path(TV_QUELLORDNER) / "data" / "tv_asm_up";
}

}  // namespace

int main(int argc, char** argv) {
  fs::path routinen = Standardordner(), gcc_hex, gcc_symbole;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 < argc && arg == "--routinen") routinen = argv[++i];
    else if (i + 1 < argc && arg == "--gcc-hex") gcc_hex = argv[++i];
    else if (i + 1 < argc && arg == "--gcc-symbole") gcc_symbole = argv[++i];
    else {
      std::cerr << "Aufruf: tv_bench_laufzeit [--routinen ORDNER] [--gcc-hex DATEI --gcc-symbole DATEI]\n";
      return 64;
    }
  }
  try {
    std::vector<std::string> texte;
    for (const auto& d : kDateien) texte.push_back(tivora::sim::Routinendatei_lesen(routinen / d));
    const fs::path arbeit = fs::temp_directory_path() / ("tv_bench_laufzeit_" + std::to_string(::getpid()));
    Routinen_Pruefstand stand(kController, texte, kRoutinen, arbeit);
    fs::remove_all(arbeit);

    std::optional<Simulator> gcc;
    std::map<std::string, uint32_t> symbole;
    if (!gcc_hex.empty()) {
      gcc.emplace(kController);
      gcc->hex_laden(gcc_hex);
      symbole = Symbole_lesen(gcc_symbole);
    }

    std::printf("Takte je Aufruf auf dem %s, vom CALL bis nach dem RET (Operanden in Registern)\n\n", kController);
    std::printf("%-28s %-42s %8s %8s %9s\n", "Operation", "Operanden", "TIVORA", "avr-gcc", "Verhaeltnis");
    for (const Messung& m : kMessungen) {
      const auto e = stand.aufrufen(m.routine, Unsere_Register(m));
      if (!e.zurueck()) throw std::runtime_error(std::string(m.routine) + ": " + tivora::sim::Beschreibung(e.lauf));
      std::ostringstream op;
      if (m.breite == 8)
        op << static_cast<int64_t>(m.a) << ", " << static_cast<int64_t>(m.b);
      else
        op << m.a << ", " << m.b;
      std::printf("%-28s %-42s %8llu", m.operation, op.str().c_str(), static_cast<unsigned long long>(e.zyklen));
      if (Unser_Ergebnis(m, e.r, e.sreg) != Unser_Soll(m))
        throw std::runtime_error(std::string(m.routine) + " rechnet falsch: " + m.operation + " " + op.str());
      if (gcc) {
        const auto it = symbole.find(std::string("tv_stub_") + m.gcc);
        if (it == symbole.end()) throw std::runtime_error(std::string("Symbol fehlt: tv_stub_") + m.gcc);
        Gcc_Register(*gcc, m);
        gcc->sreg_setzen(0);
        gcc->sp_setzen(static_cast<uint16_t>(gcc->ramend() - 16));
        gcc->pc_setzen(it->second);
        const auto g = gcc->bis_adresse(it->second + 4, 1'000'000);
        if (g.ende != tivora::sim::Laufende::Marke_erreicht)
          throw std::runtime_error(std::string("avr-gcc ") + m.gcc + ": " + tivora::sim::Beschreibung(g));
        // The operands reached avr-gcc's routine in the right registers
        // and the cycles are those of a correct result.
        if (Gcc_Ergebnis(m, *gcc) != Gcc_Soll(m))
          throw std::runtime_error(std::string("avr-gcc rechnet anders als erwartet: ") + m.operation + " " +
                                   op.str());
        std::printf(" %8llu %9.2f", static_cast<unsigned long long>(g.zyklen),
                    static_cast<double>(e.zyklen) / static_cast<double>(g.zyklen));
      }
      std::printf("\n");
    }
    if (!gcc) std::printf("\n(ohne avr-gcc-Abbild: nur die eigenen Takte; siehe bench/laufzeit_vergleich.sh)\n");
  } catch (const std::exception& e) {
    std::cerr << "Fehler: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
