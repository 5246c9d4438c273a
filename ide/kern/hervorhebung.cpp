/*
 * Splits editor lines into highlighted spans for three kinds of text: Pascal-like sources, AVR
 * assembler and compiler listings. Each Wortlisten bundle holds three word lists, upper-cased,
 * sorted and unique, plus a comment style. Zeile_zerlegen walks one line with such a bundle,
 * carrying a brace-comment flag across lines, and returns only the spans of words that are not
 * plain. Blocktiefe_Aenderung turns a line's keyword spans and comment flags into a change of
 * folding depth.
 */
#include "ide/kern/hervorhebung.h"

#include <algorithm>

#include "compiler/frontend/compiler_deklarationen.h"
#include "ide/kern/avr_befehle.h"
#include "platform/zeichen.h"

namespace tivora {

namespace {

bool Ist_Wortzeichen(unsigned char c) { return plattform::Ist_Namenszeichen(static_cast<char>(c)); }

// Compares an upper-case word with a word of any case, by ASCII upper case.
int Vergleichen(std::string_view gross, std::string_view wort) {
  const std::size_t n = std::min(gross.size(), wort.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char c = plattform::Grossbuchstabe(wort[i]);
    // Only the word side is upper-cased, so the first argument must already be upper case;
    // Wortliste entries and the fixed arrays below are.
    if (gross[i] != c) return static_cast<unsigned char>(gross[i]) < static_cast<unsigned char>(c) ? -1 : 1;
  }
  if (gross.size() == wort.size()) return 0;
  // A prefix sorts first: "END" comes before "ENDIF".
  return gross.size() < wort.size() ? -1 : 1;
}

// A printable name without its first and last character ("<UT_Dezi_Zahl>"
// gives "UT_Dezi_Zahl"); empty for a code without a name.
std::string Ohne_Klammern(std::string_view name) {
  if (name.size() < 2 || name.front() != '<' || name.back() != '>') return {};
  return std::string(name.substr(1, name.size() - 2));
}

template <std::size_t N>
std::vector<std::string> Als_Liste(const std::array<std::string_view, N>& tabelle) {
  return {tabelle.begin(), tabelle.end()};
}

}  // namespace

// Entries are upper-cased before sorting so that their order matches the ASCII upper-case
// comparison the binary search in Enthaelt uses. Duplicates and the empty word are dropped.
Wortliste::Wortliste(std::vector<std::string> woerter) {
  for (std::string& w : woerter) w = plattform::Grossbuchstaben(w);
  std::sort(woerter.begin(), woerter.end());
  woerter.erase(std::unique(woerter.begin(), woerter.end()), woerter.end());
  woerter.erase(std::remove(woerter.begin(), woerter.end(), std::string()), woerter.end());
  woerter_ = std::move(woerter);
}

bool Wortliste::Enthaelt(std::string_view wort) const {
  std::size_t lo = 0, hi = woerter_.size();
  while (lo < hi) {
    const std::size_t mitte = lo + (hi - lo) / 2;
    const int v = Vergleichen(woerter_[mitte], wort);
    if (v == 0) return true;
    if (v < 0) lo = mitte + 1;
    else hi = mitte;
  }
  return false;
}

// The lists are checked in order: keywords, constants, objects. A word in more than one list takes
// the first kind.
Wortart Wortlisten::Art(std::string_view wort) const {
  if (Schluesselwoerter.Enthaelt(wort)) return Wortart::Schluesselwort;
  if (Konstanten.Enthaelt(wort)) return Wortart::Konstante;
  if (Objekte.Enthaelt(wort)) return Wortart::Objekt;
  return Wortart::Normal;
}

std::vector<Textabschnitt> Zeile_zerlegen(std::string_view zeile, const Wortlisten& listen,
                                          bool& im_kommentar) {
  std::vector<Textabschnitt> teile;
  std::size_t i = 0;
  const std::size_t n = zeile.size();
  // Only brace comments span lines; for the other styles, a flag left set by an earlier line is
  // cleared.
  if (listen.Kommentar != Kommentarart::Klammern) im_kommentar = false;
  while (i < n) {
    if (im_kommentar) {
      const std::size_t zu = zeile.find('}', i);
      const std::size_t ende = zu == std::string_view::npos ? n : zu + 1;
      teile.push_back({i, ende - i, Wortart::Kommentar});
      // The flag stays set when the line ends inside the comment, so the next call starts in it;
      // the closing brace belongs to the span.
      im_kommentar = zu == std::string_view::npos;
      i = ende;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(zeile[i]);
    if (listen.Kommentar == Kommentarart::Klammern && c == '{') {
      im_kommentar = true;
      // i is not advanced: the next pass sees the flag and emits the comment span from the brace
      // itself.
      continue;
    }
    if (listen.Kommentar == Kommentarart::Semikolon && c == ';') {
      teile.push_back({i, n - i, Wortart::Kommentar});
      break;
    }
    if (listen.Kommentar == Kommentarart::Klammern && c == '\'') {
      // A character or string literal: no words inside it.
      const std::size_t zu = zeile.find('\'', i + 1);
      // An unclosed quote takes the rest of the line. A literal produces no span.
      i = zu == std::string_view::npos ? n : zu + 1;
      continue;
    }
    if (!Ist_Wortzeichen(c)) {
      ++i;
      continue;
    }
    std::size_t ende = i;
    while (ende < n && Ist_Wortzeichen(static_cast<unsigned char>(zeile[ende]))) ++ende;
    const Wortart art = listen.Art(zeile.substr(i, ende - i));
    if (art != Wortart::Normal) teile.push_back({i, ende - i, art});
    i = ende;
  }
  return teile;
}

std::vector<std::string> UT_Namen_Liste() {
  std::vector<std::string> namen;
  // Every code from 0 through UT_Par_isrl_bez is tried; a code whose name lacks angle brackets
  // gives an empty name and is skipped.
  for (int32_t code = 0; code <= UT_Par_isrl_bez; ++code) {
    std::string n = Ohne_Klammern(UT_Name(code));
    if (!n.empty()) namen.push_back(std::move(n));
  }
  return Wortliste(std::move(namen)).Woerter();
}

std::vector<std::string> RB_Namen_Liste() {
  std::vector<std::string> namen;
  for (int32_t block = 0; block <= MAX_REGELBLOCK; ++block) {
    std::string n = Ohne_Klammern(Bez_Name(block));
    if (!n.empty()) namen.push_back(std::move(n));
  }
  return Wortliste(std::move(namen)).Woerter();
}

int Blocktiefe_Aenderung(std::string_view zeile, const std::vector<Textabschnitt>& teile,
                         bool kommentar_davor, bool kommentar_danach) {
  static constexpr std::string_view kOeffnend[] = {"BEGIN", "FOR", "LOOP", "IF", "WHILE", "CASE", "ASM"};
  static constexpr std::string_view kSchliessend[] = {"END",    "ENDFOR",  "ENDLOOP", "ENDIF",
                                                      "ENDWHILE", "ENDCASE", "ENDASM"};
  int aenderung = 0;
  for (const Textabschnitt& t : teile) {
    // Spans reaching past the end of the line are ignored rather than read.
    if (t.art != Wortart::Schluesselwort || t.anfang + t.laenge > zeile.size()) continue;
    const std::string_view wort = zeile.substr(t.anfang, t.laenge);
    for (std::string_view w : kOeffnend)
      if (Vergleichen(w, wort) == 0) ++aenderung;
    for (std::string_view w : kSchliessend)
      if (Vergleichen(w, wort) == 0) --aenderung;
  }
  // A line that opens a brace comment and leaves it open counts one level deeper; a line that
  // closes a comment it started inside counts one shallower. Thus one opening keyword span on a
  // line that ends inside a comment begun on that line gives 2.
  if (kommentar_danach && !kommentar_davor) ++aenderung;
  if (kommentar_davor && !kommentar_danach) --aenderung;
  return aenderung;
}

Wortlisten PAS_Wortlisten(const std::vector<std::string>& controller_namen) {
  std::vector<std::string> schluessel;
  // Entries 1 through LEN_BEZEICHNER_TABELLE of the identifier table become keywords; index 0 is
  // not taken.
  for (int32_t i = 1; i <= LEN_BEZEICHNER_TABELLE; ++i) schluessel.emplace_back(Bezeichner_Tabelle[i].Text);
  // The type names of the source highlighter, and CURRENCY, a type of the
  // language as well.
  std::vector<std::string> typen = {"ADDRESS", "BIT",    "BOOLEAN", "BYTE",       "BYTECONREG", "BYTECONVAR",
                                    "CHAR",    "DWORD",  "STRING",  "WORD",       "WORDCONREG", "WORDCONVAR",
                                    "CURRENCY"};
  Wortlisten l;
  l.Schluesselwoerter = Wortliste(std::move(schluessel));
  l.Konstanten = Wortliste(std::move(typen));
  l.Objekte = Wortliste(controller_namen);
  l.Kommentar = Kommentarart::Klammern;
  // Of the three builders, only PAS sets block folding.
  l.Bloecke_falten = true;
  return l;
}

Wortlisten ASM_Wortlisten() {
  std::vector<std::string> register_namen = Als_Liste(ASM_Zeigerregister);
  // R0 through R31 join the pointer register names as objects.
  for (int r = 0; r <= 31; ++r) register_namen.push_back("R" + std::to_string(r));
  Wortlisten l;
  l.Schluesselwoerter = Wortliste(Als_Liste(AVR_Befehle));
  l.Konstanten = Wortliste(Als_Liste(ASM_Direktiven));
  l.Objekte = Wortliste(std::move(register_namen));
  l.Kommentar = Kommentarart::Semikolon;
  return l;
}

Wortlisten LST_Wortlisten() {
  Wortlisten l;
  l.Schluesselwoerter = Wortliste(UT_Namen_Liste());
  l.Konstanten = Wortliste({"BEZEICHNER", "FALSE", "REGEL_ERFOLGREICH", "SCAN", "TRUE"});
  l.Objekte = Wortliste(RB_Namen_Liste());
  l.Kommentar = Kommentarart::Semikolon;
  return l;
}

}  // namespace tivora
