#include "compiler/codegen/assembler_umfang.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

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

constexpr std::size_t kLaengsterBefehl = 6;

// A mnemonic of up to six letters as one number, its letters in upper case:
// the instructions are looked up by numbers, not by texts. 0 for a word
// that can be no instruction.
constexpr uint64_t Befehlsschluessel(std::string_view wort) {
  if (wort.empty() || wort.size() > kLaengsterBefehl) return 0;
  uint64_t schluessel = 0;
  for (const char c : wort) {
    const char g = (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
    if (g < 'A' || g > 'Z') return 0;
    schluessel = (schluessel << 8) | static_cast<uint8_t>(g);
  }
  return schluessel;
}

// The instructions by their keys in a table of 256 places with open
// addressing: a look-up takes one or two steps.
struct Schluessel_Worte {
  uint64_t schluessel = 0;  // 0: a free place
  int32_t worte = 0;
};

constexpr std::size_t kPlaetze = 256;

constexpr std::size_t Platz_des_Schluessels(uint64_t schluessel) {
  return static_cast<std::size_t>((schluessel * 0x9E3779B97F4A7C15ULL) >> 56);
}

constexpr auto kSchluessel = [] {
  std::array<Schluessel_Worte, kPlaetze> t{};
  for (const Befehl& b : kBefehle) {
    const uint64_t k = Befehlsschluessel(b.name);
    std::size_t p = Platz_des_Schluessels(k);
    while (t[p].schluessel != 0) p = (p + 1) % kPlaetze;
    t[p] = {k, b.worte};
  }
  return t;
}();

constexpr bool Schluessel_eindeutig() {
  std::size_t belegt = 0;
  for (const Schluessel_Worte& s : kSchluessel) belegt += s.schluessel != 0 ? 1 : 0;
  for (std::size_t i = 0; i < std::size(kBefehle); ++i) {
    if (Befehlsschluessel(kBefehle[i].name) == 0) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (Befehlsschluessel(kBefehle[i].name) == Befehlsschluessel(kBefehle[j].name)) return false;
  }
  return belegt == std::size(kBefehle);
}
static_assert(Schluessel_eindeutig(), "every instruction has a key of its own");

bool Leer(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmen(std::string_view s) {
  while (!s.empty() && Leer(s.front())) s.remove_prefix(1);
  while (!s.empty() && Leer(s.back())) s.remove_suffix(1);
  return s;
}

// The line up to its comment; a ";" between quotes belongs to the text.
std::string_view Ohne_Kommentar(std::string_view z) {
  std::size_t erstes = 0;
  while (erstes < z.size() && z[erstes] != ';' && z[erstes] != '"' && z[erstes] != '\'') ++erstes;
  if (erstes == z.size()) return z;
  if (z[erstes] == ';') return z.substr(0, erstes);
  char quote = 0;
  for (std::size_t i = erstes; i < z.size(); ++i) {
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

// The operands of an ".equ" or ".set" line, "NAME = expression": the
// trimmed name and the text after "=" (with the line's comment, if it has
// one); nothing without "=".
std::optional<std::pair<std::string_view, std::string_view>> Gleichsetzung(std::string_view operanden) {
  const std::size_t gleich = operanden.find('=');
  if (gleich == std::string_view::npos) return std::nullopt;
  return std::pair{Trimmen(operanden.substr(0, gleich)), operanden.substr(gleich + 1)};
}

// A plain number: decimal, "0x" or "$" hexadecimal, "0b" binary, read as
// the assembler reads it: digits beyond its 32 bits drop out at the top,
// and the 32 bits are a signed number ("0xFFFFFFFF" is -1).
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
  if (s.empty()) return std::nullopt;
  uint32_t wert = 0;
  for (const char c : s) {
    const int ziffer = plattform::Hexziffer_Wert(c);
    if (ziffer < 0 || ziffer >= basis) return std::nullopt;
    wert = wert * static_cast<uint32_t>(basis) + static_cast<uint32_t>(ziffer);
  }
  return static_cast<int32_t>(wert);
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

// The value of an assembler expression, by recursive descent over the
// levels of C's operators; `nachschlagen` gives the value of a symbol (its
// upper-case name). The assembler computes in signed 32-bit numbers and
// every step wraps as its does: a sum, product or negation that leaves the
// range drops the bits above, ">>" shifts in zeros from the top, and a shift
// takes its count modulo 32. A division by zero, which the assembler
// refuses, and the one division it cannot compute (-2147483648 / -1) have
// no value.
template <typename Nachschlagen>
class Auswerter {
 public:
  Auswerter(std::string_view text, Nachschlagen nachschlagen) : s_(text), nachschlagen_(std::move(nachschlagen)) {}

  std::optional<int64_t> wert() {
    const int64_t v = oder();
    leer();
    if (!ok_ || i_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  void leer() {
    while (i_ < s_.size() && Leer(s_[i_])) ++i_;
  }
  // Takes the operator `op` when it stands next, unless the character
  // after it is `nicht_vor` (so that "|" does not take the first half of
  // "||").
  bool nimm(std::string_view op, char nicht_vor = 0) {
    leer();
    if (s_.substr(i_, op.size()) != op) return false;
    if (nicht_vor != 0 && i_ + op.size() < s_.size() && s_[i_ + op.size()] == nicht_vor) return false;
    i_ += op.size();
    return true;
  }
  // The 32 bits of `v` as the signed number they are.
  static int64_t bits32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

  int64_t oder() {
    int64_t a = und();
    while (ok_ && nimm("||")) {
      const int64_t b = und();
      a = (a != 0 || b != 0) ? 1 : 0;
    }
    return a;
  }
  int64_t und() {
    int64_t a = bit_oder();
    while (ok_ && nimm("&&")) {
      const int64_t b = bit_oder();
      a = (a != 0 && b != 0) ? 1 : 0;
    }
    return a;
  }
  int64_t bit_oder() {
    int64_t a = bit_xoder();
    while (ok_ && nimm("|", '|')) a |= bit_xoder();
    return a;
  }
  int64_t bit_xoder() {
    int64_t a = bit_und();
    while (ok_ && nimm("^")) a ^= bit_und();
    return a;
  }
  int64_t bit_und() {
    int64_t a = gleichheit();
    while (ok_ && nimm("&", '&')) a &= gleichheit();
    return a;
  }
  int64_t gleichheit() {
    int64_t a = vergleich();
    while (ok_) {
      if (nimm("==")) {
        a = a == vergleich() ? 1 : 0;
      } else if (nimm("!=")) {
        a = a != vergleich() ? 1 : 0;
      } else {
        break;
      }
    }
    return a;
  }
  int64_t vergleich() {
    int64_t a = schieben();
    while (ok_) {
      if (nimm("<=")) {
        a = a <= schieben() ? 1 : 0;
      } else if (nimm(">=")) {
        a = a >= schieben() ? 1 : 0;
      } else if (nimm("<", '<')) {
        a = a < schieben() ? 1 : 0;
      } else if (nimm(">", '>')) {
        a = a > schieben() ? 1 : 0;
      } else {
        break;
      }
    }
    return a;
  }
  int64_t schieben() {
    int64_t a = summe();
    while (ok_) {
      const bool links = nimm("<<");
      if (!links && !nimm(">>")) break;
      const int64_t b = summe();
      if (!ok_) break;
      const auto bits = static_cast<uint32_t>(a);
      const auto anzahl = static_cast<uint32_t>(b) & 31U;
      a = bits32(links ? bits << anzahl : bits >> anzahl);
    }
    return a;
  }
  int64_t summe() {
    int64_t a = produkt();
    while (ok_) {
      if (nimm("+")) {
        a = bits32(a + produkt());
      } else if (nimm("-")) {
        a = bits32(a - produkt());
      } else {
        break;
      }
    }
    return a;
  }
  int64_t produkt() {
    int64_t a = einstellig();
    while (ok_) {
      const bool mal = nimm("*");
      const bool durch = !mal && nimm("/");
      if (!mal && !durch && !nimm("%")) break;
      const int64_t b = einstellig();
      if (!mal && (b == 0 || (a == INT32_MIN && b == -1))) ok_ = false;
      if (!ok_) break;
      a = bits32(mal ? a * b : durch ? a / b : a % b);
    }
    return a;
  }
  int64_t einstellig() {
    if (nimm("-")) return bits32(-einstellig());
    if (nimm("~")) return ~einstellig();
    if (nimm("!")) return einstellig() == 0 ? 1 : 0;
    if (nimm("+")) return einstellig();
    return einfach();
  }
  int64_t einfach() {
    leer();
    if (!ok_ || i_ >= s_.size()) return fehler();
    const char c = s_[i_];
    if (c == '(') {
      ++i_;
      const int64_t v = oder();
      return nimm(")") ? v : fehler();
    }
    if (c == '\'') {
      // A character; an escape is not evaluated.
      if (i_ + 2 >= s_.size() || s_[i_ + 1] == '\\' || s_[i_ + 2] != '\'') return fehler();
      const auto v = static_cast<unsigned char>(s_[i_ + 1]);
      i_ += 3;
      return v;
    }
    if (plattform::Ist_Ziffer(c) || c == '$') {
      const std::size_t anfang = i_++;
      while (i_ < s_.size() && plattform::Ist_Namenszeichen(s_[i_])) ++i_;
      const std::optional<int64_t> v = Zahl_lesen(s_.substr(anfang, i_ - anfang));
      return v ? *v : fehler();
    }
    if (plattform::Ist_Namensanfang(c)) {
      const std::size_t anfang = i_;
      while (i_ < s_.size() && plattform::Ist_Namenszeichen(s_[i_])) ++i_;
      const std::string name = plattform::Grossbuchstaben(s_.substr(anfang, i_ - anfang));
      leer();
      if (i_ < s_.size() && s_[i_] == '(') return fehler();  // a function of the assembler
      const std::optional<int64_t> v = nachschlagen_(name);
      return v ? bits32(*v) : fehler();
    }
    return fehler();
  }
  int64_t fehler() {
    ok_ = false;
    return 0;
  }

  std::string_view s_;
  std::size_t i_ = 0;
  bool ok_ = true;
  Nachschlagen nachschlagen_;
};

}  // namespace

int32_t Befehlsworte(std::string_view mnemonic) {
  const uint64_t schluessel = Befehlsschluessel(mnemonic);
  if (schluessel == 0) return 0;
  for (std::size_t p = Platz_des_Schluessels(schluessel); kSchluessel[p].schluessel != 0; p = (p + 1) % kPlaetze)
    if (kSchluessel[p].schluessel == schluessel) return kSchluessel[p].worte;
  return 0;
}

std::optional<int64_t> Ausdruck_werten(std::string_view ausdruck, const Symbolwerte& symbole) {
  return Auswerter(ausdruck, [&](const std::string& name) -> std::optional<int64_t> {
           const auto it = symbole.find(name);
           if (it == symbole.end()) return std::nullopt;
           return it->second;
         }).wert();
}

std::optional<int64_t> Umfang_Zaehler::Symbol(const std::string& name) const {
  if (const auto it = symbole_.find(name); it != symbole_.end()) return it->second;
  return geraet_ != nullptr ? geraet_->Wert(name) : std::nullopt;
}

std::optional<int64_t> Umfang_Zaehler::werten(std::string_view ausdruck) const {
  return Auswerter(ausdruck, [this](const std::string& name) { return Symbol(name); }).wert();
}

void Umfang_Zaehler::Bytes_anrechnen(int64_t bytes, bool bekannt) {
  Platz& p = platz();
  // The assembler fills every line of flash data to whole words.
  const int64_t einheiten = segment_ == Segment::Code ? (bytes + 1) / 2 : bytes;
  if (bekannt && sicher()) setzen(p, einheiten);
  if (!bekannt) p.stelle_bekannt = false;
  if (segment_ == Segment::Code) worte_max_ += bekannt ? einheiten : UMFANG_UNBEGRENZT;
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
    std::optional<int64_t> n = werten(operanden);
    if (n && *n < 0) n.reset();
    Bytes_anrechnen(n.value_or(0), n.has_value());
  }
}

void Umfang_Zaehler::oeffnen(Block b) {
  if (aus_ > 0) b = Block::Aus;
  bloecke_.push_back(b);
  switch (b) {
    case Block::Nein:
    case Block::Vorbei:
    case Block::Aus: ++aus_; break;
    case Block::Offen: ++offen_; break;
    case Block::Makro: ++makro_; break;
    case Block::Ueberlappung: ++ueberlappung_; break;
    case Block::Ja: break;
  }
}

void Umfang_Zaehler::schliessen() {
  if (bloecke_.empty()) return;
  switch (bloecke_.back()) {
    case Block::Nein:
    case Block::Vorbei:
    case Block::Aus: --aus_; break;
    case Block::Offen: --offen_; break;
    case Block::Makro: --makro_; break;
    case Block::Ueberlappung: --ueberlappung_; break;
    case Block::Ja: break;
  }
  bloecke_.pop_back();
}

void Umfang_Zaehler::Bedingung(std::string_view direktive, std::string_view operanden) {
  // Inside a macro a condition is read where the macro is called.
  std::optional<bool> gilt;
  if (makro_ == 0) {
    if (Gleich_ohne_Gross_Klein(direktive, ".IF")) {
      if (const std::optional<int64_t> v = werten(operanden)) gilt = *v != 0;
    } else {
      // A name is known as defined with a value, and as not defined where
      // nothing may define it; any other may be a label or a symbol whose
      // definition cannot be told.
      const std::string name = plattform::Grossbuchstaben(Erstes_Wort(operanden).first);
      if (Symbol(name)) {
        gilt = Gleich_ohne_Gross_Klein(direktive, ".IFDEF");
      } else if (definierbar_ && !name.empty() && !symbole_.contains(name) && !definierbar_(name)) {
        gilt = Gleich_ohne_Gross_Klein(direktive, ".IFNDEF");
      }
    }
  }
  oeffnen(!gilt ? Block::Offen : *gilt ? Block::Ja : Block::Nein);
}

void Umfang_Zaehler::Sonst(bool mit_bedingung, std::string_view operanden) {
  if (bloecke_.empty()) return;
  Block& b = bloecke_.back();
  if (b == Block::Ja) {
    b = Block::Vorbei;
    ++aus_;
  } else if (b == Block::Nein) {
    std::optional<int64_t> v = 1;
    if (mit_bedingung) v = werten(operanden);
    if (!v) {
      b = Block::Offen;
      --aus_;
      ++offen_;
    } else if (*v != 0) {
      b = Block::Ja;
      --aus_;
    }
  }
}

void Umfang_Zaehler::Symbol_setzen(std::string_view operanden, bool set) {
  const auto g = Gleichsetzung(operanden);
  if (!g) return;
  const std::string name = plattform::Grossbuchstaben(g->first);
  if (name.empty()) return;
  if (set) set_symbole_.insert(name);
  // A definition under a condition or inside a macro may or may not have
  // been made: its value cannot be told.
  symbole_[name] = offen_ == 0 && makro_ == 0 ? werten(g->second) : std::nullopt;
}

void Umfang_Zaehler::org(std::string_view operanden) {
  Platz& p = platz();
  if (segment_ == Segment::Code) worte_max_ += UMFANG_UNBEGRENZT;
  std::optional<int64_t> adresse = sicher() ? werten(operanden) : std::nullopt;
  // The data segment's addresses count from the start of the SRAM.
  if (adresse && segment_ == Segment::Daten) {
    const std::optional<int64_t> anfang = Symbol("SRAM_START");
    adresse = anfang ? std::optional<int64_t>(*adresse - *anfang) : std::nullopt;
  }
  p.stelle_bekannt = adresse.has_value();
  if (adresse) p.stelle = *adresse;
}

void Umfang_Zaehler::Unbekanntes_einbeziehen() {
  if (makro_ > 0) return;  // a definition: it runs where it is called
  for (const std::string& name : set_symbole_) symbole_[name] = std::nullopt;
  for (Platz& p : platz_) p.stelle_bekannt = false;
}

Umfang Umfang_Zaehler::umfang() const {
  Umfang u;
  u.worte = platz_[static_cast<std::size_t>(Segment::Code)].belegt();
  u.worte_max = worte_max_;
  u.sram = platz_[static_cast<std::size_t>(Segment::Daten)].belegt();
  u.eeprom = platz_[static_cast<std::size_t>(Segment::EEPROM)].belegt();
  return u;
}

void Umfang_Zaehler::zeile(std::string_view zeile) {
  // A comment line or a blank one places nothing.
  std::size_t erstes = 0;
  while (erstes < zeile.size() && Leer(zeile[erstes])) ++erstes;
  if (erstes == zeile.size() || zeile[erstes] == ';') return;
  // Most lines are one instruction: a word of letters, then a blank, a
  // comment or the end.
  if (aus_ == 0) {
    std::size_t ende = erstes;
    while (ende < zeile.size() && plattform::Ist_Namensanfang(zeile[ende]) && zeile[ende] != '_') ++ende;
    if (ende == zeile.size() || Leer(zeile[ende]) || zeile[ende] == ';') {
      if (const int32_t n = Befehlsworte(zeile.substr(erstes, ende - erstes)); n > 0) {
        if (sicher()) setzen(platz_[static_cast<std::size_t>(Segment::Code)], n);
        worte_max_ += n;
        return;
      }
    }
  }
  std::string_view s = Trimmen(Ohne_Kommentar(zeile.substr(erstes)));
  if (s.empty()) return;
  // A label in front.
  if (auto [wort, rest] = Erstes_Wort(s); !wort.empty() && wort.back() == ':') s = rest;
  if (s.empty()) return;
  auto [wort, operanden] = Erstes_Wort(s);
  const bool direktive = wort.front() == '.' || wort.front() == '#';
  if (aus_ > 0) {
    // A skipped branch: only the blocks it opens and closes count.
    if (!direktive) return;
    if (Ist_eines(wort, {".IF", ".IFDEF", ".IFNDEF", "#IF", "#IFDEF", "#IFNDEF", ".MACRO", ".MAC", ".OVERLAP"})) {
      oeffnen(Block::Aus);
    } else if (Ist_eines(wort, {".ELIF", ".ELSEIF"})) {
      Sonst(true, operanden);
    } else if (Ist_eines(wort, {".ELSE"})) {
      Sonst(false, operanden);
    } else if (Ist_eines(wort, {".ENDIF", ".ENDM", ".ENDMACRO", "#ENDIF", ".NOOVERLAP"})) {
      schliessen();
    }
    return;
  }
  if (!direktive) {
    const int32_t n = Befehlsworte(wort);
    if (n == 0) {
      worte_max_ += UMFANG_UNBEGRENZT;  // a macro
      Unbekanntes_einbeziehen();
    } else {
      if (sicher()) setzen(platz_[static_cast<std::size_t>(Segment::Code)], n);
      worte_max_ += n;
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
  } else if (Ist_eines(wort, {".EQU", ".SET"})) {
    Symbol_setzen(operanden, Gleich_ohne_Gross_Klein(wort, ".SET"));
  } else if (Ist_eines(wort, {".IF", ".IFDEF", ".IFNDEF"})) {
    Bedingung(wort, operanden);
  } else if (Ist_eines(wort, {"#IF", "#IFDEF", "#IFNDEF"})) {
    oeffnen(Block::Offen);
  } else if (Ist_eines(wort, {".ELIF", ".ELSEIF"})) {
    Sonst(true, operanden);
  } else if (Ist_eines(wort, {".ELSE"})) {
    Sonst(false, operanden);
  } else if (Ist_eines(wort, {".MACRO", ".MAC"})) {
    oeffnen(Block::Makro);
  } else if (Ist_eines(wort, {".OVERLAP"})) {
    // Code that may lie over other code.
    oeffnen(Block::Ueberlappung);
  } else if (Ist_eines(wort, {".ENDIF", ".ENDM", ".ENDMACRO", "#ENDIF", ".NOOVERLAP"})) {
    schliessen();
  } else if (Ist_eines(wort, {".ORG"})) {
    org(operanden);
  } else if (Ist_eines(wort, {".INCLUDE", "#INCLUDE"})) {
    if (segment_ == Segment::Code) worte_max_ += UMFANG_UNBEGRENZT;
    Unbekanntes_einbeziehen();
  }
  // Every other directive (.DEF, .LIST, .DEVICE, ...) places nothing.
}

std::optional<std::string_view> Geraetesymbole::Ausdruck(std::string_view name) const {
  std::optional<std::string_view> ausdruck;
  for (std::string_view text = text_; !text.empty();) {
    const std::size_t ende = text.find('\n');
    const std::string_view zeile = Trimmen(text.substr(0, ende));
    text = ende == std::string_view::npos ? std::string_view() : text.substr(ende + 1);
    if (zeile.size() <= name.size() + 5 || zeile[0] != '.') continue;
    if (const auto g = Symboldefinition(zeile); g && Gleich_ohne_Gross_Klein(g->first, name)) ausdruck = g->second;
  }
  return ausdruck;
}

std::optional<std::pair<std::string_view, std::string_view>> Symboldefinition(std::string_view zeile) {
  auto [direktive, rest] = Erstes_Wort(Trimmen(zeile));
  if (!Gleich_ohne_Gross_Klein(direktive, ".EQU") && !Gleich_ohne_Gross_Klein(direktive, ".SET")) return std::nullopt;
  const auto g = Gleichsetzung(rest);
  if (!g) return std::nullopt;
  return std::pair{g->first, Trimmen(Ohne_Kommentar(g->second))};
}

std::optional<int64_t> Geraetesymbole::Wert(const std::string& name) const {
  if (const auto it = bekannt_.find(name); it != bekannt_.end()) return it->second;
  if (ohne_wert_.count(name) > 0) return std::nullopt;
  // The last definition of the name; while it is read, the name stands as
  // one without a value, so that a definition by itself ends.
  ohne_wert_.insert(name);
  const std::optional<std::string_view> ausdruck = Ausdruck(name);
  const std::optional<int64_t> wert =
      ausdruck ? Auswerter(*ausdruck, [this](const std::string& n) { return Wert(n); }).wert() : std::nullopt;
  if (wert) {
    ohne_wert_.erase(name);
    bekannt_.emplace(name, *wert);
  }
  return wert;
}

Speichergroessen Speichergroessen_lesen(std::string_view text) {
  std::optional<int64_t> flashend, sram_size, ramend, sram_start, e2end;
  while (!text.empty()) {
    const std::size_t ende = text.find('\n');
    const std::string_view zeile = Trimmen(text.substr(0, ende));
    text = ende == std::string_view::npos ? std::string_view() : text.substr(ende + 1);
    auto [direktive, rest] = Erstes_Wort(zeile);
    if (!Gleich_ohne_Gross_Klein(direktive, ".EQU")) continue;
    const auto g = Gleichsetzung(rest);
    if (!g) continue;
    // Only the value of one of the names below is read.
    const std::string_view name = g->first;
    if (name.empty() || std::string_view("FSREfsre").find(name.front()) == std::string_view::npos) continue;
    const auto wert = [&] { return Zahl_lesen(Ohne_Kommentar(g->second)); };
    if (Gleich_ohne_Gross_Klein(name, "FLASHEND")) {
      if (auto w = wert()) flashend = w;
    } else if (Gleich_ohne_Gross_Klein(name, "SRAM_SIZE")) {
      if (auto w = wert()) sram_size = w;
    } else if (Gleich_ohne_Gross_Klein(name, "RAMEND")) {
      if (auto w = wert()) ramend = w;
    } else if (Gleich_ohne_Gross_Klein(name, "SRAM_START")) {
      if (auto w = wert()) sram_start = w;
    } else if (Gleich_ohne_Gross_Klein(name, "E2END") || (!e2end && Gleich_ohne_Gross_Klein(name, "EEPROMEND"))) {
      if (auto w = wert()) e2end = w;
    }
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
