// Cycle counts of the runtime routines (data/tv_asm_up) in simavr on an
// ATmega328P, from the CALL to the return, and beside them the cycles of the
// same operations compiled by avr-gcc -Os (bench/laufzeit_vergleich.c, built
// and passed in by bench/laufzeit_vergleich.sh), measured the same way.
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

#include "routinen_pruefstand.h"
#include "simulator.h"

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

struct Messung {
  const char* routine;   // our label
  int breite;            // operand bytes
  const char* gcc;       // function in laufzeit_vergleich.c (without "tv_")
  const char* operation; // what is measured, for the table
  uint64_t a, b;
};

constexpr uint64_t U(int64_t v) { return static_cast<uint64_t>(v); }

// CURRENCY * and / are compared twice: with the plain 64-bit operation and
// with the fixed-point expression a C programmer writes (a*b/10000,
// a*10000/b). Where a*b or a*10000 leaves the 64-bit range, C computes
// something else (the product wraps), but the cycles still show its cost.
const std::vector<Messung> kMessungen = {
    {"ASM_UP_MUL16", 2, "mul16", "16-Bit-Multiplikation", 12345, 54321},
    {"ASM_UP_MUL32", 4, "mul32", "32-Bit-Multiplikation", 123456789, 987654321},
    {"ASM_UP_MDIV8", 1, "div8", "8-Bit-Division", 200, 7},
    {"ASM_UP_MDIV8", 1, "div8", "8-Bit-Division", 255, 200},
    {"ASM_UP_MDIV16", 2, "div16", "16-Bit-Division", 54321, 123},
    {"ASM_UP_MDIV16", 2, "div16", "16-Bit-Division", 54321, 1234},
    {"ASM_UP_MDIV32", 4, "div32", "32-Bit-Division", 4000000000u, 123},
    {"ASM_UP_MDIV32", 4, "div32", "32-Bit-Division", 4000000000u, 12345},
    {"ASM_UP_MDIV32", 4, "div32", "32-Bit-Division", 4000000000u, 1234567},
    {"ASM_UP_MDIV32", 4, "div32", "32-Bit-Division", 4000000000u, 123456789},
    {"ASM_UP_ADD_CURR", 8, "add64", "64-Bit-Addition", U(123456789012), U(-98765432109)},
    {"ASM_UP_SUB_CURR", 8, "sub64", "64-Bit-Subtraktion", U(123456789012), U(-98765432109)},
    {"ASM_UP_VER_A_CURR", 8, "lt64", "64-Bit-Vergleich <", U(-5), U(123456789012)},
    {"ASM_UP_VER_B_CURR", 8, "lt64", "64-Bit-Vergleich >", U(123456789012), U(-5)},
    {"ASM_UP_VER_C_CURR", 8, "eq64", "64-Bit-Vergleich =", U(123456789012), U(123456789012)},
    {"ASM_UP_MUL_CURR", 8, "mul64", "CURRENCY * / 64-Bit-Mult.", U(125000), U(30000)},
    {"ASM_UP_MUL_CURR", 8, "mul64", "CURRENCY * / 64-Bit-Mult.", U(123456789), U(-98765432)},
    {"ASM_UP_MUL_CURR", 8, "mul64", "CURRENCY * / 64-Bit-Mult.", U(92233720368547), U(1000000000)},
    {"ASM_UP_MUL_CURR", 8, "mulcurr", "CURRENCY * / a*b/10000", U(125000), U(30000)},
    {"ASM_UP_MUL_CURR", 8, "mulcurr", "CURRENCY * / a*b/10000", U(123456789), U(-98765432)},
    {"ASM_UP_MUL_CURR", 8, "mulcurr", "CURRENCY * / a*b/10000", U(92233720368547), U(1000000000)},
    {"ASM_UP_MUL_CURR", 8, "mulcurr", "CURRENCY * / a*b/10000", U(4611686018427387903), U(-3074457345618258602)},
    {"ASM_UP_DIV_CURR", 8, "div64", "CURRENCY / / 64-Bit-Div.", U(1000000), U(30000)},
    {"ASM_UP_DIV_CURR", 8, "div64", "CURRENCY / / 64-Bit-Div.", U(123456789012), U(98765)},
    {"ASM_UP_DIV_CURR", 8, "div64", "CURRENCY / / 64-Bit-Div.", U(-922337203685477), U(1234567)},
    {"ASM_UP_DIV_CURR", 8, "div64", "CURRENCY / / 64-Bit-Div.", U(922337203685477580), U(-98765432109876)},
    {"ASM_UP_DIV_CURR", 8, "divcurr", "CURRENCY / / a*10000/b", U(1000000), U(30000)},
    {"ASM_UP_DIV_CURR", 8, "divcurr", "CURRENCY / / a*10000/b", U(123456789012), U(98765)},
    {"ASM_UP_DIV_CURR", 8, "divcurr", "CURRENCY / / a*10000/b", U(-922337203685477), U(1234567)},
    {"ASM_UP_DIV_CURR", 8, "div64", "CURRENCY / / 64-Bit-Div.", U(4611686018427387903), U(1099511627775)},
};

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

// avr-gcc's calling convention: arguments from R25 downwards, each starting
// at an even register; R1 holds 0.
void Gcc_Register(Simulator& s, const Messung& m) {
  for (int i = 0; i < 32; ++i) s.r_setzen(i, 0);
  const int groesse = m.breite == 1 ? 2 : m.breite;
  const int erstes = 26 - groesse;
  const int zweites = erstes - groesse;
  for (int i = 0; i < m.breite; ++i) {
    s.r_setzen(erstes + i, static_cast<uint8_t>(m.a >> (8 * i)));
    s.r_setzen(zweites + i, static_cast<uint8_t>(m.b >> (8 * i)));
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
      if (gcc) {
        const auto it = symbole.find(std::string("tv_stub_") + m.gcc);
        if (it == symbole.end()) throw std::runtime_error(std::string("Symbol fehlt: tv_stub_") + m.gcc);
        Gcc_Register(*gcc, m);
        gcc->sp_setzen(static_cast<uint16_t>(gcc->ramend() - 16));
        gcc->pc_setzen(it->second);
        const auto g = gcc->bis_adresse(it->second + 4, 1'000'000);
        if (g.ende != tivora::sim::Laufende::Marke_erreicht)
          throw std::runtime_error(std::string("avr-gcc ") + m.gcc + ": " + tivora::sim::Beschreibung(g));
        // Where both compute the same thing, the results must agree: the
        // operands reached avr-gcc's functions in the right registers.
        const std::string name = m.gcc;
        if (name == "mul16" || name == "mul32" || name == "div8" || name == "div16" || name == "div32" ||
            name == "add64" || name == "sub64") {
          const int erstes = 26 - (m.breite == 1 ? 2 : m.breite);
          for (int i = 0; i < m.breite; ++i)
            if (gcc->r(erstes + i) != e.r[static_cast<size_t>(16 + i)])
              throw std::runtime_error(std::string("Ergebnisse weichen ab: ") + m.operation);
        }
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
