/*
 * Holds text helpers for the procedure back end: register names and numbers, type words for
 * generated comments, the split of a literal into byte loads, and an analyser for one rendered AVR
 * line. Wirkung_der_Zeile strips the comment, splits the mnemonic from its operands and classifies
 * the mnemonic with the instruction tables. The operand helpers turn register names, register
 * pairs and auto-modified X/Y/Z pointers into bits. Any unrecognised instruction or operand counts
 * as changing all registers and RAMPZ, so results built on it err towards saving too much.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <span>

#include "compiler/backend/prozeduren_intern.h"
#include "platform/zeichen.h"

namespace tivora::prozeduren {

namespace {

using plattform::Grossbuchstaben;

// Removes spaces and tabs at both ends, and also a carriage return at the end.
std::string_view Trimmen(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Only the low 8 bits are used, so callers pass a right-shifted value. Example: 0x1234 gives
// "0x34".
std::string Hex2(uint64_t byte) {
  constexpr char kZiffern[] = "0123456789ABCDEF";
  std::string t = "0x";
  t += kZiffern[(byte >> 4) & 0xF];
  t += kZiffern[byte & 0xF];
  return t;
}

bool Enthalten(std::span<const std::string_view> liste, std::string_view s) {
  return std::find(liste.begin(), liste.end(), s) != liste.end();
}

// Instructions that change no register (flags, memory, I/O and jumps only).
constexpr std::string_view kOhneZiel[] = {
    "CP",   "CPC",  "CPI",  "CPSE", "TST",  "PUSH", "STS",  "SBI",  "CBI",  "SBIC", "SBIS",
    "SBRC", "SBRS", "RJMP", "JMP",  "NOP",  "SEI",  "CLI",  "SEC",  "CLC",  "SEN",  "CLN",
    "SEZ",  "CLZ",  "SES",  "CLS",  "SEV",  "CLV",  "SET",  "CLT",  "SEH",  "CLH",  "BSET",
    "BCLR", "BST",  "RET",  "RETI", "SLEEP", "WDR", "BREAK",
};

// Instructions whose first operand is the one register they change.
constexpr std::string_view kErstesZiel[] = {
    "MOV", "LDI", "LDS",  "IN",  "ADD", "ADC", "SUB", "SUBI", "SBC", "SBCI", "AND", "ANDI", "OR",
    "ORI", "EOR", "COM",  "NEG", "INC", "DEC", "CLR", "SER",  "LSL", "LSR",  "ROL", "ROR",  "ASR",
    "SWAP", "SBR", "CBR", "BLD", "POP",
};

constexpr std::string_view kMultiplikation[] = {"MUL", "MULS", "MULSU", "FMUL", "FMULS", "FMULSU"};

// n may be 32 (the RAMPZ bit); a 64-bit one keeps that shift defined.
uint64_t Bit(int32_t n) { return uint64_t{1} << n; }

// Register mask of an operand naming a register or a pair "R31:R30".
std::optional<uint64_t> Registeroperand(std::string_view op) {
  // A pair such as "R31:R30" gives bits 30 and 31. If either half is unreadable, the whole operand
  // is unknown.
  const std::size_t doppelpunkt = op.find(':');
  if (doppelpunkt != std::string_view::npos) {
    const auto a = Registernummer(Trimmen(op.substr(0, doppelpunkt)));
    const auto b = Registernummer(Trimmen(op.substr(doppelpunkt + 1)));
    if (!a || !b) return std::nullopt;
    return Bit(*a) | Bit(*b);
  }
  const auto n = Registernummer(op);
  if (!n) return std::nullopt;
  return Bit(*n);
}

// Pointer pair changed by a post-increment or pre-decrement operand.
uint64_t Zeigerwirkung(std::string_view op) {
  // Only post-increment and pre-decrement forms change a pointer pair. A plain "X" or a
  // displacement such as "Y+5" gives 0.
  const std::string g = Grossbuchstaben(op);
  if (g == "X+" || g == "-X") return Bit(26) | Bit(27);
  if (g == "Y+" || g == "-Y") return Bit(28) | Bit(29);
  if (g == "Z+" || g == "-Z") return Bit(30) | Bit(31);
  return 0;
}

// The instruction text without its comment (a ';' outside quotes).
std::string_view Ohne_Kommentar(std::string_view zeile) {
  // A quote toggles the in-literal state, so the ';' in "LDI R16, ';'" is kept as part of the
  // instruction.
  bool in_zeichen = false;
  for (std::size_t i = 0; i < zeile.size(); ++i) {
    if (zeile[i] == '\'') in_zeichen = !in_zeichen;
    if (zeile[i] == ';' && !in_zeichen) return zeile.substr(0, i);
  }
  return zeile;
}

}  // namespace

std::string_view Typwort(int32_t typ) {
  switch (Registerbreite(typ)) {
    case 1: return "Byte";
    case 2: return "Word";
    case 4: return "DWord";
    case 8: return "Currency";
    default: return {};
  }
}

std::string Register(int32_t n) { return "R" + std::to_string(n); }

// Accepts XL..ZH as 26..31, or "R" followed by a number 0..31. "R", "R32", "R05" and "R100" give
// nothing.
std::optional<int32_t> Registernummer(std::string_view name) {
  const std::string g = Grossbuchstaben(name);
  static constexpr std::array<std::pair<std::string_view, int32_t>, 6> kZeiger = {{
      {"XL", 26}, {"XH", 27}, {"YL", 28}, {"YH", 29}, {"ZL", 30}, {"ZH", 31},
  }};
  for (const auto& [text, n] : kZeiger) {
    if (g == text) return n;
  }
  if (g.size() < 2 || g.size() > 3 || g[0] != 'R') return std::nullopt;
  int32_t n = 0;
  const auto [rest, fehler] = std::from_chars(g.data() + 1, g.data() + g.size(), n);
  if (fehler != std::errc() || rest != g.data() + g.size() || n < 0 || n > 31) return std::nullopt;
  if (g.size() == 3 && g[1] == '0') return std::nullopt;
  return n;
}

// Single-byte types keep the text as written. WORD gives the same text twice, with low and high
// load kinds. DWORD is parsed as hexadecimal, with an optional 0x, and must fit 32 bits. CURRENCY
// is parsed as a signed decimal and cast to unsigned, so -1 gives eight "0xFF".
std::vector<Wertbyte> Wertbytes(std::string_view wert, int32_t typ) {
  std::vector<Wertbyte> bytes;
  switch (typ) {
    case TYP_BOOLEAN:
    case TYP_BYTE:
    case TYP_CHAR:
      if (!wert.empty()) bytes.push_back({STM_LDI, std::string(wert)});
      break;
    case TYP_WORD:
      if (!wert.empty()) {
        bytes.push_back({STM_LDI_LOW, std::string(wert)});
        bytes.push_back({STM_LDI_HIGH, std::string(wert)});
      }
      break;
    case TYP_DWORD: {
      std::string_view ziffern = wert;
      if (ziffern.starts_with("0x") || ziffern.starts_with("0X")) ziffern.remove_prefix(2);
      uint64_t v = 0;
      const auto [rest, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), v, 16);
      if (ziffern.empty() || fehler != std::errc() || rest != ziffern.data() + ziffern.size() ||
          v > 0xFFFFFFFFu) {
        break;
      }
      // Bytes go least significant first: "89ABCDEF" gives 0xEF, 0xCD, 0xAB, 0x89.
      for (int32_t k = 0; k < 4; ++k) bytes.push_back({STM_LDI, Hex2(v >> (8 * k))});
      break;
    }
    case TYP_CURRENCY: {
      int64_t v = 0;
      const auto [rest, fehler] = std::from_chars(wert.data(), wert.data() + wert.size(), v);
      if (wert.empty() || fehler != std::errc() || rest != wert.data() + wert.size()) break;
      const auto u = static_cast<uint64_t>(v);
      for (int32_t k = 0; k < 8; ++k) bytes.push_back({STM_LDI, Hex2(u >> (8 * k))});
      break;
    }
    default:
      break;
  }
  return bytes;
}

Zeilenwirkung Wirkung_der_Zeile(std::string_view zeile) {
  Zeilenwirkung w;
  const std::string_view text = Trimmen(Ohne_Kommentar(zeile));
  // Empty lines and directives (text starting with '.') change nothing.
  if (text.empty() || text.front() == '.') return w;
  const std::size_t ende = text.find_first_of(" \t");
  const std::string mnemonic = Grossbuchstaben(text.substr(0, ende));
  if (ende == std::string_view::npos && mnemonic.back() == ':') return w;  // label

  std::vector<std::string_view> ops;
  if (ende != std::string_view::npos) {
    std::string_view rest = Trimmen(text.substr(ende));
    // Operands are split at commas and trimmed. A trailing comma ends the loop on empty rest text.
    while (!rest.empty()) {
      const std::size_t komma = rest.find(',');
      ops.push_back(Trimmen(rest.substr(0, komma)));
      if (komma == std::string_view::npos) break;
      rest = rest.substr(komma + 1);
    }
  }
  const auto erster = [&]() -> std::optional<uint64_t> {
    if (ops.empty()) return std::nullopt;
    return Registeroperand(ops[0]);
  };

  // Any four-letter mnemonic starting with "BR" is taken as a conditional branch. BREAK is listed
  // in the table itself.
  if (Enthalten(kOhneZiel, mnemonic) || (mnemonic.size() == 4 && mnemonic.starts_with("BR"))) {
    return w;  // branches BRxx and instructions without a register result
  }
  // OUT changes no register; only a write to RAMPZ is tracked.
  if (mnemonic == "OUT") {
    if (!ops.empty() && Grossbuchstaben(ops[0]) == "RAMPZ") w.register_maske = kRAMPZ;
    return w;
  }
  if (mnemonic == "ST" || mnemonic == "STD") {
    if (!ops.empty()) w.register_maske = Zeigerwirkung(ops[0]);
    return w;
  }
  if (mnemonic == "RCALL" || mnemonic == "CALL") {
    // A call to a label leaves its effect to the caller through `ziel`. A call without an operand
    // counts as changing everything.
    if (!ops.empty()) w.ziel = std::string(ops[0]);
    if (w.ziel.empty()) w.register_maske = kAlleRegister | kRAMPZ;
    return w;
  }
  if (Enthalten(kMultiplikation, mnemonic)) {
    w.register_maske = Bit(0) | Bit(1);
    return w;
  }
  if (mnemonic == "LPM" || mnemonic == "ELPM") {
    // LPM without operands loads R0. With "Z+", the Z pair changes as well, and ELPM's
    // auto-increment also carries into RAMPZ.
    if (ops.empty()) {
      w.register_maske = Bit(0);
    } else {
      const auto z = erster();
      if (!z) return {kAlleRegister | kRAMPZ, {}};
      w.register_maske = *z;
      if (ops.size() > 1) {
        w.register_maske |= Zeigerwirkung(ops[1]);
        if (mnemonic == "ELPM" && Zeigerwirkung(ops[1]) != 0) w.register_maske |= kRAMPZ;
      }
    }
    return w;
  }
  if (mnemonic == "LD" || mnemonic == "LDD") {
    const auto z = erster();
    if (!z) return {kAlleRegister | kRAMPZ, {}};
    w.register_maske = *z;
    if (ops.size() > 1) w.register_maske |= Zeigerwirkung(ops[1]);
    return w;
  }
  if (mnemonic == "MOVW" || mnemonic == "ADIW" || mnemonic == "SBIW") {
    // A pair: "R17:R16", or its low register alone.
    const auto z = erster();
    if (!z) return {kAlleRegister | kRAMPZ, {}};
    w.register_maske = *z;
    // A low register given alone, as in "ADIW R24, 1", also marks its partner: bit 24 adds bit 25.
    if (std::popcount(*z) == 1) w.register_maske |= *z << 1;
    return w;
  }
  if (Enthalten(kErstesZiel, mnemonic)) {
    const auto z = erster();
    if (!z) return {kAlleRegister | kRAMPZ, {}};
    w.register_maske = *z;
    return w;
  }
  // Anything else (indirect jumps and calls, instructions this code never
  // writes) may change every register.
  w.register_maske = kAlleRegister | kRAMPZ;
  return w;
}

}  // namespace tivora::prozeduren
