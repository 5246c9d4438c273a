#include "compiler/codegen/assembler_umfang.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "platform/zeichen.h"

namespace tivora {

namespace {

using plattform::Gleich_ohne_Gross_Klein;

// The instruction set of the AVR family, sorted, with the words each
// instruction takes.
struct Befehl {
  std::string_view name;
  int32_t worte;
};
constexpr Befehl kBefehle[] = {
    {"ADC", 1}, {"ADD", 1}, {"ADIW", 1}, {"AND", 1}, {"ANDI", 1}, {"ASR", 1}, {"BCLR", 1}, {"BLD", 1},
    {"BRBC", 1}, {"BRBS", 1}, {"BRCC", 1}, {"BRCS", 1}, {"BREAK", 1}, {"BREQ", 1}, {"BRGE", 1}, {"BRHC", 1},
    {"BRHS", 1}, {"BRID", 1}, {"BRIE", 1}, {"BRLO", 1}, {"BRLT", 1}, {"BRMI", 1}, {"BRNE", 1}, {"BRPL", 1},
    {"BRSH", 1}, {"BRTC", 1}, {"BRTS", 1}, {"BRVC", 1}, {"BRVS", 1}, {"BSET", 1}, {"BST", 1}, {"CALL", 2},
    {"CBI", 1}, {"CBR", 1}, {"CLC", 1}, {"CLH", 1}, {"CLI", 1}, {"CLN", 1}, {"CLR", 1}, {"CLS", 1},
    {"CLT", 1}, {"CLV", 1}, {"CLZ", 1}, {"COM", 1}, {"CP", 1}, {"CPC", 1}, {"CPI", 1}, {"CPSE", 1},
    {"DEC", 1}, {"DES", 1}, {"EICALL", 1}, {"EIJMP", 1}, {"ELPM", 1}, {"EOR", 1}, {"FMUL", 1}, {"FMULS", 1},
    {"FMULSU", 1}, {"ICALL", 1}, {"IJMP", 1}, {"IN", 1}, {"INC", 1}, {"JMP", 2}, {"LAC", 1}, {"LAS", 1},
    {"LAT", 1}, {"LD", 1}, {"LDD", 1}, {"LDI", 1}, {"LDS", 2}, {"LPM", 1}, {"LSL", 1}, {"LSR", 1},
    {"MOV", 1}, {"MOVW", 1}, {"MUL", 1}, {"MULS", 1}, {"MULSU", 1}, {"NEG", 1}, {"NOP", 1}, {"OR", 1},
    {"ORI", 1}, {"OUT", 1}, {"POP", 1}, {"PUSH", 1}, {"RCALL", 1}, {"RET", 1}, {"RETI", 1}, {"RJMP", 1},
    {"ROL", 1}, {"ROR", 1}, {"SBC", 1}, {"SBCI", 1}, {"SBI", 1}, {"SBIC", 1}, {"SBIS", 1}, {"SBIW", 1},
    {"SBR", 1}, {"SBRC", 1}, {"SBRS", 1}, {"SEC", 1}, {"SEH", 1}, {"SEI", 1}, {"SEN", 1}, {"SER", 1},
    {"SES", 1}, {"SET", 1}, {"SEV", 1}, {"SEZ", 1}, {"SLEEP", 1}, {"SPM", 1}, {"ST", 1}, {"STD", 1},
    {"STS", 2}, {"SUB", 1}, {"SUBI", 1}, {"SWAP", 1}, {"TST", 1}, {"WDR", 1}, {"XCH", 1},
};

constexpr bool Sortiert() {
  for (std::size_t i = 1; i < std::size(kBefehle); ++i)
    if (!(kBefehle[i - 1].name < kBefehle[i].name)) return false;
  return true;
}
static_assert(Sortiert(), "the instruction table is searched by halves");

constexpr std::size_t kLaengsterBefehl = 6;

bool Leer(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmen(std::string_view s) {
  while (!s.empty() && Leer(s.front())) s.remove_prefix(1);
  while (!s.empty() && Leer(s.back())) s.remove_suffix(1);
  return s;
}

// The line up to its comment; a ";" between quotes belongs to the text.
std::string_view Ohne_Kommentar(std::string_view z) {
  char quote = 0;
  for (std::size_t i = 0; i < z.size(); ++i) {
    const char c = z[i];
    if (quote != 0) {
      if (c == '\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      return z.substr(0, i);
    }
  }
  return z;
}

// The first word of `s` and the trimmed rest.
std::pair<std::string_view, std::string_view> Erstes_Wort(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && !Leer(s[n])) ++n;
  return {s.substr(0, n), Trimmen(s.substr(n))};
}

bool Ist_eines(std::string_view wort, std::initializer_list<std::string_view> liste) {
  return std::any_of(liste.begin(), liste.end(),
                     [&](std::string_view w) { return Gleich_ohne_Gross_Klein(wort, w); });
}

// A plain number: decimal, "0x" or "$" hexadecimal, "0b" binary.
std::optional<int64_t> Zahl_lesen(std::string_view s) {
  s = Trimmen(s);
  int basis = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    basis = 16;
    s.remove_prefix(2);
  } else if (s.size() > 1 && s[0] == '$') {
    basis = 16;
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'b' || s[1] == 'B')) {
    basis = 2;
    s.remove_prefix(2);
  }
  if (s.empty() || s.size() > 15) return std::nullopt;
  int64_t wert = 0;
  for (const char c : s) {
    int ziffer = -1;
    if (c >= '0' && c <= '9') ziffer = c - '0';
    if (c >= 'a' && c <= 'f') ziffer = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') ziffer = c - 'A' + 10;
    if (ziffer < 0 || ziffer >= basis) return std::nullopt;
    wert = wert * basis + ziffer;
  }
  return wert;
}

// Bytes the operands of a ".db" line give: an item that is a text between
// double quotes one per character (an escape counts once), every other
// item one.
int64_t DB_Bytes(std::string_view operanden) {
  int64_t bytes = 0;
  int64_t eintrag = 0;  // bytes of the current item; 0 while it is empty
  for (std::size_t i = 0; i < operanden.size(); ++i) {
    const char c = operanden[i];
    if (c == '"' || c == '\'') {
      int64_t zeichen = 0;
      for (++i; i < operanden.size() && operanden[i] != c; ++i) {
        if (operanden[i] == '\\') ++i;
        ++zeichen;
      }
      eintrag = c == '"' ? zeichen : 1;
    } else if (c == ',') {
      bytes += eintrag;
      eintrag = 0;
    } else if (!Leer(c) && eintrag == 0) {
      eintrag = 1;
    }
  }
  return bytes + eintrag;
}

// Items of a ".dw", ".dd" or ".dq" line.
int64_t Eintraege(std::string_view operanden) {
  operanden = Trimmen(operanden);
  if (operanden.empty()) return 0;
  return 1 + std::count(operanden.begin(), operanden.end(), ',');
}

}  // namespace

int32_t Befehlsworte(std::string_view mnemonic) {
  if (mnemonic.empty() || mnemonic.size() > kLaengsterBefehl) return 0;
  char gross[kLaengsterBefehl];
  for (std::size_t i = 0; i < mnemonic.size(); ++i) gross[i] = plattform::Grossbuchstabe(mnemonic[i]);
  const std::string_view name(gross, mnemonic.size());
  const auto* b = std::lower_bound(std::begin(kBefehle), std::end(kBefehle), name,
                                   [](const Befehl& x, std::string_view n) { return x.name < n; });
  return b != std::end(kBefehle) && b->name == name ? b->worte : 0;
}

void Umfang_Zaehler::Bytes_anrechnen(int64_t bytes, bool sicher) {
  const bool zaehlt = sicher && bedingt_ == 0;
  switch (segment_) {
    case Segment::Code:
      // The assembler fills every line of flash data to whole words.
      if (zaehlt) umfang_.worte += (bytes + 1) / 2;
      umfang_.worte_max += sicher ? (bytes + 1) / 2 : UMFANG_UNBEGRENZT;
      break;
    case Segment::Daten:
      if (zaehlt) umfang_.sram += bytes;
      break;
    case Segment::EEPROM:
      if (zaehlt) umfang_.eeprom += bytes;
      break;
  }
}

void Umfang_Zaehler::daten(std::string_view direktive, std::string_view operanden) {
  if (Gleich_ohne_Gross_Klein(direktive, ".DB")) {
    Bytes_anrechnen(DB_Bytes(operanden), true);
  } else if (Gleich_ohne_Gross_Klein(direktive, ".DW")) {
    Bytes_anrechnen(2 * Eintraege(operanden), true);
  } else if (Gleich_ohne_Gross_Klein(direktive, ".DD")) {
    Bytes_anrechnen(4 * Eintraege(operanden), true);
  } else if (Gleich_ohne_Gross_Klein(direktive, ".DQ")) {
    Bytes_anrechnen(8 * Eintraege(operanden), true);
  } else {  // .BYTE
    const std::optional<int64_t> n = Zahl_lesen(operanden);
    Bytes_anrechnen(n.value_or(0), n.has_value());
  }
}

void Umfang_Zaehler::zeile(std::string_view zeile) {
  std::string_view s = Trimmen(Ohne_Kommentar(zeile));
  if (s.empty()) return;
  // A label in front.
  if (auto [wort, rest] = Erstes_Wort(s); !wort.empty() && wort.back() == ':') s = rest;
  if (s.empty()) return;
  auto [wort, operanden] = Erstes_Wort(s);
  if (wort.front() != '.' && wort.front() != '#') {
    const int32_t n = Befehlsworte(wort);
    if (n == 0) {
      umfang_.worte_max += UMFANG_UNBEGRENZT;  // a macro
    } else {
      if (bedingt_ == 0) umfang_.worte += n;
      umfang_.worte_max += n;
    }
    return;
  }
  if (Ist_eines(wort, {".CSEG"})) {
    segment_ = Segment::Code;
  } else if (Ist_eines(wort, {".DSEG"})) {
    segment_ = Segment::Daten;
  } else if (Ist_eines(wort, {".ESEG"})) {
    segment_ = Segment::EEPROM;
  } else if (Ist_eines(wort, {".DB", ".DW", ".DD", ".DQ", ".BYTE"})) {
    daten(wort, operanden);
  } else if (Ist_eines(wort, {".IF", ".IFDEF", ".IFNDEF", ".MACRO", ".MAC", "#IF", "#IFDEF", "#IFNDEF", ".OVERLAP"})) {
    // Code that may be left out, or may lie over other code.
    ++bedingt_;
  } else if (Ist_eines(wort, {".ENDIF", ".ENDM", ".ENDMACRO", "#ENDIF", ".NOOVERLAP"})) {
    bedingt_ = std::max(bedingt_ - 1, 0);
  } else if (Ist_eines(wort, {".ORG", ".INCLUDE", "#INCLUDE"})) {
    if (segment_ == Segment::Code) umfang_.worte_max += UMFANG_UNBEGRENZT;
  }
  // Every other directive (.EQU, .DEF, .SET, .LIST, .DEVICE, ...) places
  // nothing.
}

Speichergroessen Speichergroessen_lesen(std::string_view text) {
  std::optional<int64_t> flashend, sram_size, ramend, sram_start, e2end;
  while (!text.empty()) {
    const std::size_t ende = text.find('\n');
    std::string_view zeile = Trimmen(Ohne_Kommentar(text.substr(0, ende)));
    text = ende == std::string_view::npos ? std::string_view() : text.substr(ende + 1);
    auto [direktive, rest] = Erstes_Wort(zeile);
    if (!Gleich_ohne_Gross_Klein(direktive, ".EQU")) continue;
    const std::size_t gleich = rest.find('=');
    if (gleich == std::string_view::npos) continue;
    const std::string_view name = Trimmen(rest.substr(0, gleich));
    const std::optional<int64_t> wert = Zahl_lesen(rest.substr(gleich + 1));
    if (!wert) continue;
    if (Gleich_ohne_Gross_Klein(name, "FLASHEND")) flashend = wert;
    if (Gleich_ohne_Gross_Klein(name, "SRAM_SIZE")) sram_size = wert;
    if (Gleich_ohne_Gross_Klein(name, "RAMEND")) ramend = wert;
    if (Gleich_ohne_Gross_Klein(name, "SRAM_START")) sram_start = wert;
    if (Gleich_ohne_Gross_Klein(name, "E2END") || (!e2end && Gleich_ohne_Gross_Klein(name, "EEPROMEND")))
      e2end = wert;
  }
  Speichergroessen g;
  if (flashend) g.Flash = (*flashend + 1) * 2;
  if (sram_size) {
    g.SRAM = *sram_size;
  } else if (ramend && sram_start && *ramend >= *sram_start) {
    g.SRAM = *ramend - *sram_start + 1;
  }
  if (e2end) g.EEPROM = *e2end + 1;
  return g;
}

}  // namespace tivora
