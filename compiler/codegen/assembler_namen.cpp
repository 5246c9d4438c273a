/*
 * Reads assembler texts line by line to find the names they define: the names after .equ, .set,
 * #define or .def and the labels at line starts, all in upper case. Programmsymbole also follows
 * conditional branches through Umfang_Zaehler, Laufzeit_Marken caches the labels of the run-time
 * routine files per folder, and Ist_Programmmarke checks the code generator's label patterns
 * before that cache. Assembler_Namen keeps the state of one device include, and
 * Geraetedatei_waehlen fills it. Until it is called, aktiv_ is false and every query that tests
 * aktiv_ answers empty, nullptr or unbekannt.
 */
#include "compiler/codegen/assembler_namen.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/programmverzeichnis.h"
#include "platform/textdatei.h"
#include "platform/zeichen.h"

namespace tivora {

namespace {

using plattform::Ist_Namenszeichen;

bool Leer(char c) { return c == ' ' || c == '\t'; }

std::string_view Ohne_Leer_vorne(std::string_view s) {
  while (!s.empty() && Leer(s.front())) s.remove_prefix(1);
  return s;
}

// The name after a directive word at the start of `zeile` (".equ", ...),
// letter case of the directive ignored; empty when the line is no such
// directive.
std::string_view Name_nach(std::string_view zeile, std::string_view direktive) {
  // The line must be longer than the directive so that rest.front() below has a character; ".equ"
  // alone gives empty.
  if (zeile.size() <= direktive.size()) return {};
  if (!plattform::Gleich_ohne_Gross_Klein(zeile.substr(0, direktive.size()), direktive)) return {};
  std::string_view rest = zeile.substr(direktive.size());
  // A blank must follow the directive, so ".equal X" and ".equ=X" are not taken as .equ lines.
  if (!Leer(rest.front())) return {};
  rest = Ohne_Leer_vorne(rest);
  // Only the run of name characters is taken; ".equ = 5" gives an empty name and so counts as no
  // definition.
  std::size_t n = 0;
  while (n < rest.size() && Ist_Namenszeichen(rest[n])) ++n;
  return rest.substr(0, n);
}

// A decimal number as the label numbering writes it: digits without a
// leading zero, or "0" itself when `null_erlaubt`.
bool Ist_Nummer(std::string_view s, bool null_erlaubt) {
  if (s.empty()) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  // "01" is refused; "0" passes only with null_erlaubt, so "M_CONST_STRING_0" matches but
  // "M_IF_00" does not.
  return s.front() != '0' || (null_erlaubt && s.size() == 1);
}

// The label at the start of a line ("NAME:"), empty when the line has none.
std::string_view Marke_am_Zeilenanfang(std::string_view zeile) {
  zeile = Ohne_Leer_vorne(zeile);
  std::size_t n = 0;
  while (n < zeile.size() && Ist_Namenszeichen(zeile[n])) ++n;
  // The n == 0 test must come first so zeile[0] is read only on a non-empty name; a name starting
  // with a digit ("1:") is no label.
  if (n == 0 || (zeile[0] >= '0' && zeile[0] <= '9')) return {};
  std::string_view rest = Ohne_Leer_vorne(zeile.substr(n));
  // Blanks may stand between name and colon: "LOOP :" gives "LOOP".
  return !rest.empty() && rest.front() == ':' ? zeile.substr(0, n) : std::string_view();
}

// The expression of an ".equ" or ".set" line when it is one name and
// nothing more ("PORTB" of ".equ MYREG = PORTB ; LEDs"); empty otherwise.
std::string_view Einzelner_Name(std::string_view zeile) {
  const auto definition = Symboldefinition(zeile);
  if (!definition) return {};
  const std::string_view ausdruck = definition->second;
  // "PORTB+1" fails at '+' and "5" fails at its first character, so only a bare name counts as a
  // reference.
  if (ausdruck.empty() || !plattform::Ist_Namensanfang(ausdruck.front())) return {};
  for (const char c : ausdruck)
    if (!Ist_Namenszeichen(c)) return {};
  return ausdruck;
}

// Each line of a text, with the blanks in front removed.
template <typename Je_Zeile>
void Zeilen_durchgehen(std::string_view text, Je_Zeile je_zeile) {
  while (!text.empty()) {
    const std::size_t ende = text.find('\n');
    je_zeile(Ohne_Leer_vorne(text.substr(0, ende)));
    // A last line without '\n' is taken whole through substr(0, npos); a final '\n' empties the
    // text, so no extra empty line is passed on.
    text = ende == std::string_view::npos ? std::string_view() : text.substr(ende + 1);
  }
}

// The names `text` defines with the directives `direktiven` (".EQU", ...)
// and, with `marken`, its labels, in upper case.
std::unordered_set<std::string> Namen_sammeln(std::string_view text,
                                              std::initializer_list<std::string_view> direktiven, bool marken) {
  std::unordered_set<std::string> namen;
  Zeilen_durchgehen(text, [&](std::string_view zeile) {
    for (const std::string_view direktive : direktiven)
      if (const std::string_view name = Name_nach(zeile, direktive); !name.empty())
        namen.insert(plattform::Grossbuchstaben(name));
    if (!marken) return;
    if (const std::string_view marke = Marke_am_Zeilenanfang(zeile); !marke.empty())
      namen.insert(plattform::Grossbuchstaben(marke));
  });
  return namen;
}


// The parts of a device include by the titles of their headings.
struct Abschnittstitel {
  std::string_view titel;
  Geraeteabschnitt abschnitt;
};
// Two headings map to Geraeteabschnitt::Register.
constexpr Abschnittstitel kAbschnitte[] = {
    {"SPECIFY DEVICE", Geraeteabschnitt::Geraet},
    {"I/O REGISTER DEFINITIONS", Geraeteabschnitt::Register},
    {"BIT DEFINITIONS", Geraeteabschnitt::Bits},
    {"LOCKSBITS", Geraeteabschnitt::Lock_Bits},
    {"FUSES", Geraeteabschnitt::Fuses},
    {"CPU REGISTER DEFINITIONS", Geraeteabschnitt::Register},
    {"DATA MEMORY DECLARATIONS", Geraeteabschnitt::Speicher},
    {"BOOTLOADER DECLARATIONS", Geraeteabschnitt::Bootloader},
    {"INTERRUPT VECTORS", Geraeteabschnitt::Vektoren},
};

// The title of a heading line ("; ***** BIT DEFINITIONS *****"); empty for
// any other line.
std::string_view Ueberschrift(std::string_view zeile) {
  constexpr std::string_view kAnfang = "; *****";
  if (!zeile.starts_with(kAnfang)) return {};
  std::string_view titel = Ohne_Leer_vorne(zeile.substr(kAnfang.size()));
  const std::size_t sterne = titel.find('*');
  // A heading made only of stars ("; **********") leaves '*' first and so has no title.
  if (sterne == std::string_view::npos || sterne == 0) return {};
  titel = titel.substr(0, sterne);
  while (!titel.empty() && Leer(titel.back())) titel.remove_suffix(1);
  return titel;
}

}  // namespace

std::unordered_set<std::string> Marken_und_Symbole(std::string_view text) {
  // Labels and symbols without .def names; Definierte_Namen adds .def, and Geraetedatei_Symbole
  // leaves labels out.
  return Namen_sammeln(text, {".EQU", ".SET", "#DEFINE"}, true);
}

std::unordered_set<std::string> Definierte_Namen(std::string_view text) {
  return Namen_sammeln(text, {".EQU", ".SET", "#DEFINE", ".DEF"}, true);
}

std::unordered_set<std::string> Namen_ohne_Zahlenwert(std::string_view text) {
  return Namen_sammeln(text, {"#DEFINE", ".DEF"}, true);
}

bool Liest_Dateien(std::string_view text) {
  bool liest = false;
  Zeilen_durchgehen(text, [&](std::string_view zeile) {
    // The character after the directive must not be a name character, so ".INCLUDEX" is not
    // counted; the size test keeps that index in range.
    for (const std::string_view direktive : {".INCLUDE", "#INCLUDE"})
      if (zeile.size() > direktive.size() &&
          plattform::Gleich_ohne_Gross_Klein(zeile.substr(0, direktive.size()), direktive) &&
          !Ist_Namenszeichen(zeile[direktive.size()]))
        liest = true;
  });
  return liest;
}

std::unordered_map<std::string, Programmsymbol> Programmsymbole(std::string_view text, const Geraetesymbole* geraet,
                                                                Umfang_Zaehler::Namenspruefung definierbar) {
  using Art = Programmsymbol::Art;
  using Lesart = Umfang_Zaehler::Lesart;
  std::unordered_map<std::string, Programmsymbol> symbole;
  Umfang_Zaehler zaehler(geraet, std::move(definierbar));
  // A definition read for sure stands as it is, unless the name has one
  // already; one the assembler may read leaves the name undetermined; one
  // it leaves out counts only while there is no other.
  const auto eintragen = [&](std::string name, Lesart lesart, Programmsymbol s) {
    // try_emplace creates an ausgelassen entry at first sight, so a name defined only in left-out
    // branches still appears in the map.
    const auto [it, neu] = symbole.try_emplace(std::move(name), Programmsymbol{Art::ausgelassen, 0, {}});
    Programmsymbol& alt = it->second;
    if (lesart == Lesart::ausgelassen) return;
    // A definition that may be read, or any second definition, makes the name unbestimmt (the
    // default Programmsymbol). Two .def lines keep Arbeitsregister: ".def A = r16" then ".def A =
    // r17" stays a register, while ".equ X = 1" then ".equ X = 2" becomes unbestimmt.
    if (lesart == Lesart::vielleicht || alt.art != Art::ausgelassen) {
      const bool wieder_register = alt.art == Art::Arbeitsregister && s.art == Art::Arbeitsregister;
      if (!wieder_register) alt = {};
      return;
    }
    alt = s;
  };
  Zeilen_durchgehen(text, [&](std::string_view zeile) {
    // The reading is taken before the line goes to the counter, so the line's definitions are
    // judged by the branches open above it.
    const Lesart lesart = zaehler.lesart();
    zaehler.zeile(zeile);
    if (const std::string_view marke = Marke_am_Zeilenanfang(zeile); !marke.empty())
      eintragen(plattform::Grossbuchstaben(marke), lesart, {});
    for (const std::string_view direktive : {".EQU", ".SET"}) {
      if (const std::string_view name = Name_nach(zeile, direktive); !name.empty()) {
        std::string n = plattform::Grossbuchstaben(name);
        // The value is asked after the counter has read the line.
        const std::optional<int64_t> wert = zaehler.Symbolwert(n);
        eintragen(std::move(n), lesart,
                  wert ? Programmsymbol{Art::Zahl, *wert, plattform::Grossbuchstaben(Einzelner_Name(zeile))}
                       : Programmsymbol{});
      }
    }
    if (const std::string_view name = Name_nach(zeile, "#DEFINE"); !name.empty())
      eintragen(plattform::Grossbuchstaben(name), lesart, {});
    if (const std::string_view name = Name_nach(zeile, ".DEF"); !name.empty())
      eintragen(plattform::Grossbuchstaben(name), lesart, {Art::Arbeitsregister, 0, {}});
  });
  return symbole;
}

const std::unordered_set<std::string>& Laufzeit_Marken() {
  // One cache per program folder; the lock is held over the whole scan, so concurrent first
  // callers wait and each folder is scanned once. The returned reference stays valid because
  // std::map does not move its elements.
  static std::mutex sperre;
  static std::map<std::filesystem::path, std::unordered_set<std::string>> je_ordner;
  const std::filesystem::path ordner = plattform::Programmverzeichnis() / "tv_asm_up";
  const std::lock_guard<std::mutex> halten(sperre);
  const auto [eintrag, neu] = je_ordner.try_emplace(ordner);
  if (neu) {
    std::error_code ec;
    // A missing folder sets ec and the loop never runs, so an empty set is cached; an error while
    // iterating ends the scan with what was read so far.
    for (std::filesystem::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
      std::string text;
      // Files that cannot be read are skipped.
      if (plattform::Datei_einlesen(it->path(), text) != plattform::Leseergebnis::gelesen) continue;
      eintrag->second.merge(Marken_und_Symbole(text));
    }
  }
  return eintrag->second;
}

bool Ist_Programmmarke(std::string_view name) {
  if (name == MARKE_START || name == MARKE_VARIABLENTABELLE) return true;
  if (name.starts_with(MARKE_KONSTANTEN_STRING) &&
      Ist_Nummer(name.substr(MARKE_KONSTANTEN_STRING.size()), true))
    return true;
  // Example: "M_IF_01" gives rest "IF_01", longer than 2 + 2; it starts with "IF", then "_0", then
  // "1", a valid number, so it is a program label.
  if (name.starts_with("M_")) {
    for (const std::string_view tag : MARKEN_TAGS) {
      const std::string_view rest = name.substr(2);
      if (rest.size() > tag.size() + 2 && rest.starts_with(tag) && rest.substr(tag.size(), 2) == "_0" &&
          Ist_Nummer(rest.substr(tag.size() + 2), false))
        return true;
    }
  }
  // The first call with a name outside the patterns loads the run-time cache.
  return Laufzeit_Marken().count(std::string(name)) > 0;
}

std::unordered_set<std::string> Geraetedatei_Symbole(std::string_view text) {
  return Namen_sammeln(text, {".EQU", ".SET", "#DEFINE"}, false);
}

bool Assembler_Namen::Geraetedatei_waehlen(const std::filesystem::path& datei) {
  aktiv_ = true;
  datei_ = datei;
  // Every field is reset before reading, so a failed read leaves no symbols, sizes or registers
  // and a null werte_ while aktiv_ stays true.
  symbole_.clear();
  groessen_ = {};
  werte_.reset();
  register_.clear();
  registeradressen_.clear();
  std::string text;
  gelesen_ = plattform::Datei_einlesen(datei, text) == plattform::Leseergebnis::gelesen;
  if (gelesen_) {
    symbole_ = Geraetedatei_Symbole(text);
    groessen_ = Speichergroessen_lesen(text);
    std::string grund;
    // When the register section cannot be read, register_ stays empty, and Register_bekannt is
    // false.
    if (auto liste = IO_Register_lesen(plattform::Text_in_Zeilen(text), grund)) {
      for (IO_Register& r : *liste) {
        // These data addresses serve Register_an and SRAM_Anfang.
        registeradressen_.insert(r.Datenadresse());
        std::string name = plattform::Grossbuchstaben(r.Name);
        register_.emplace(std::move(name), std::move(r));
      }
    }
    // text is moved here, after every other use of it.
    werte_ = std::make_shared<const Geraetesymbole>(std::move(text));
  }
  return gelesen_;
}

Assembler_Belegung Assembler_Namen::Belegung(std::string_view name) const {
  // The comparison is exact, so a reserved word matches only in upper case.
  for (const std::string_view r : ASSEMBLER_RESERVIERTE_NAMEN)
    if (name == r) return Assembler_Belegung::reserviert;
  if (Ist_Programmmarke(name)) return Assembler_Belegung::Programmmarke;
  if (aktiv_ && symbole_.count(std::string(name)) > 0) return Assembler_Belegung::Geraetedatei;
  return Assembler_Belegung::frei;
}

const IO_Register* Assembler_Namen::Register(std::string_view name) const {
  if (!aktiv_) return nullptr;
  std::string n(name);
  // Follows a chain of symbols to a register: "GIMSK" whose expression is "GICR" is found in the
  // second round. A cycle ends after REGISTER_VERWEISE rounds with nullptr.
  for (int i = 0; i < REGISTER_VERWEISE; ++i) {
    if (const auto it = register_.find(n); it != register_.end()) return &it->second;
    const std::optional<std::string_view> wert = werte_ != nullptr ? werte_->Ausdruck(n) : std::nullopt;
    if (!wert) return nullptr;
    n = plattform::Grossbuchstaben(*wert);
  }
  return nullptr;
}

bool Assembler_Namen::Ist_Symbol(std::string_view name) const {
  return aktiv_ && symbole_.count(std::string(name)) > 0;
}

std::optional<int64_t> Assembler_Namen::Symbolwert(std::string_view name) const {
  if (!aktiv_ || werte_ == nullptr) return std::nullopt;
  return werte_->Wert(std::string(name));
}

Geraeteabschnitt Assembler_Namen::Abschnitt(std::string_view name) const {
  if (!aktiv_ || werte_ == nullptr) return Geraeteabschnitt::unbekannt;
  Geraeteabschnitt hier = Geraeteabschnitt::unbekannt;
  Geraeteabschnitt gefunden = Geraeteabschnitt::unbekannt;
  Zeilen_durchgehen(werte_->Text(), [&](std::string_view zeile) {
    // A heading the table does not know leaves hier unchanged, so peripheral headings inside a
    // part do not end it.
    if (const std::string_view titel = Ueberschrift(zeile); !titel.empty()) {
      for (const Abschnittstitel& a : kAbschnitte)
        if (titel == a.titel) hier = a.abschnitt;
      return;
    }
    for (const std::string_view direktive : {".EQU", ".SET"})
      if (plattform::Gleich_ohne_Gross_Klein(Name_nach(zeile, direktive), name)) gefunden = hier;
  });
  return gefunden;
}

int64_t Assembler_Namen::SRAM_Anfang() const {
  if (const std::optional<int64_t> anfang = Symbolwert("SRAM_START")) return *anfang;
  // Without SRAM_START the start is the address after the highest register, at least 0x60; a last
  // register at 0xFF gives 0x100.
  int64_t nach_registern = 0x60;
  for (const int64_t a : registeradressen_) nach_registern = std::max(nach_registern, a + 1);
  return nach_registern;
}

std::string Assembler_Namen::Geraetedatei_Name() const {
  return aktiv_ ? datei_.filename().string() : std::string();
}

}  // namespace tivora
