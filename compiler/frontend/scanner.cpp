// The scanner: one pass over the precompiled lines, one item per token.
//
// A precompiled line is "FFF" (file number) + "LLLL" (0-based line index) +
// the trimmed source text; columns count from the first character of that
// text. Comments and blanks give no items. Identifiers are stored in upper
// case with their keyword code (31 for any other name), so the language is
// case-insensitive and every name reaches the code generator in upper case.
#include "compiler/frontend/scanner.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/frontend/compiler_deklarationen.h"
#include "compiler/frontend/fehler.h"
#include "compiler/frontend/host.h"
#include "compiler/frontend/pre_zeile.h"
#include "platform/pfade.h"
#include "platform/textdatei.h"
#include "platform/zeichen.h"

namespace tivora {

namespace {

constexpr std::string_view kModul = "Compiler/Scanner";
constexpr std::string_view kModulAbspeichern = "Compiler/Scanner/SI_REC_abspeichern";

// Storing this item reports the capacity error; one slot stays free for
// the end item.
constexpr int32_t kLetztesItem = LEN_SI_ARR - 2;

// Longest piece of an unclosed comment quoted in its message, in bytes.
constexpr std::size_t kKommentar_Textlaenge = 40;

using plattform::Ist_Namensanfang;
using plattform::Ist_Namenszeichen;
using plattform::Ist_Ziffer;

// The keyword table as an open-addressing hash, built once. Entry texts are
// compared in upper case; of several equal entries the last one counts.
class Schluesselwort_Index {
 public:
  Schluesselwort_Index() {
    for (int32_t i = 1; i <= LEN_BEZEICHNER_TABELLE; ++i) {
      std::string text(Bezeichner_Tabelle[i].Text);
      for (char& c : text) c = plattform::Grossbuchstabe(c);
      Eintragen(std::move(text), Bezeichner_Tabelle[i].Code);
    }
  }

  // Code of an upper-case name: the keyword's code, else 31.
  int32_t Code(std::string_view name) const {
    for (std::size_t p = Hash(name);; p = (p + 1) & kMaske) {
      const Platz& platz = plaetze_[p];
      if (!platz.belegt) return UT_Bezeichner_PAR;
      if (platz.text == name) return platz.code;
    }
  }

 private:
  static constexpr std::size_t kPlaetze = 256;  // well above the 63 entries
  static constexpr std::size_t kMaske = kPlaetze - 1;

  struct Platz {
    std::string text;
    int32_t code = 0;
    bool belegt = false;
  };

  static std::size_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) {
      h ^= static_cast<unsigned char>(c);
      h *= 16777619u;
    }
    return h & kMaske;
  }

  void Eintragen(std::string text, int32_t code) {
    for (std::size_t p = Hash(text);; p = (p + 1) & kMaske) {
      Platz& platz = plaetze_[p];
      if (!platz.belegt) {
        platz.text = std::move(text);
        platz.code = code;
        platz.belegt = true;
        return;
      }
      if (platz.text == text) {
        platz.code = code;
        return;
      }
    }
  }

  std::array<Platz, kPlaetze> plaetze_{};
};

}  // namespace

int32_t Schluesselwort_Code(std::string_view name) {
  static const Schluesselwort_Index index;
  return index.Code(name);
}

Namenspruefung Name_pruefen(std::string_view name) {
  if (name.empty()) return Namenspruefung::leer;
  for (const char c : name)
    if (!Ist_Namenszeichen(c)) return Namenspruefung::fremdes_Zeichen;
  if (!Ist_Namensanfang(name.front())) return Namenspruefung::Ziffer_am_Anfang;
  if (name.size() > MAX_BEZEICHNER_LAENGE) return Namenspruefung::zu_lang;
  if (Schluesselwort_Code(plattform::Grossbuchstaben(name)) != UT_Bezeichner_PAR)
    return Namenspruefung::Schluesselwort;
  return Namenspruefung::gueltig;
}

namespace {

// Appends blanks until the text has `laenge` characters; longer texts stay.
void Leerzeichen_anhaengen(std::string& text, std::size_t laenge) {
  if (text.size() < laenge) text.append(laenge - text.size(), ' ');
}

std::string_view Klassenname(int32_t klasse) {
  switch (klasse) {
    case kein_SI: return "<kein_SI>        ";
    case SI_Zahl: return "<SI_Zahl>        ";
    case SI_Zeichen: return "<SI_Zeichen>     ";
    case SI_Bezeichner: return "<SI_Bezeichner>  ";
    case SI_Zeichenkette: return "<SI_Zeichenkette>";
    default: return {};
  }
}

// One listing line; `code_name` is the token's printable name padded to 20.
void SCN_Zeile_bilden(const SI_ARR_class& arr, int32_t i, std::string_view code_name,
                      std::string& zeile) {
  const SI_REC& r = arr[i];
  zeile.assign("DATEI:");
  zeile += std::to_string(r.DATEI);
  zeile += " ZEILE:";
  zeile += std::to_string(r.ZEILE);
  zeile += " SPALTE:";
  zeile += std::to_string(r.SPALTE);
  Leerzeichen_anhaengen(zeile, 25);
  zeile += ' ';
  zeile += Klassenname(r.SI_Typ);
  zeile += ' ';
  zeile += code_name;
  zeile += " PARAM:<";
  zeile += arr.PARAM(i);
  zeile += '>';
}

std::string Code_Name(int32_t code) {
  std::string name = UT_To_String(code);
  Leerzeichen_anhaengen(name, 20);
  return name;
}

// The listing: one line per item 1 .. zaehler - 1. False, with the reason
// in `fehlernummer`, when it cannot be written.
bool SCN_Datei_schreiben(const SI_ARR_class& arr, int32_t zaehler, const std::filesystem::path& pfad,
                         int& fehlernummer) {
  std::array<std::string, 221> namen;  // every token code in use
  for (std::size_t code = 0; code < namen.size(); ++code)
    namen[code] = Code_Name(static_cast<int32_t>(code));
  std::vector<std::string> zeilen;
  zeilen.reserve(static_cast<std::size_t>(zaehler > 1 ? zaehler - 1 : 0));
  std::string zeile;
  for (int32_t i = 1; i < zaehler; ++i) {
    const int32_t code = arr[i].SI_Unter_Typ;
    if (code >= 0 && static_cast<std::size_t>(code) < namen.size())
      SCN_Zeile_bilden(arr, i, namen[static_cast<std::size_t>(code)], zeile);
    else
      SCN_Zeile_bilden(arr, i, Code_Name(code), zeile);
    zeilen.push_back(zeile);
  }
  return plattform::Textdatei_schreiben(pfad, zeilen, &fehlernummer);
}

// One scan over PRE_Liste: the pending token and the comment flags. The text
// of a pending token is always one piece of the current line, so it is kept
// as its start and length there.
class Scan_Lauf {
 public:
  Scan_Lauf(Fehler_class& fehler, SI_ARR_class& arr, int32_t& zaehler)
      : fehler_(fehler), arr_(arr), zaehler_(zaehler) {
    gross_.reserve(256);
  }

  void Zeile_scannen(std::string_view zeile) {
    datei_ = PRE_Datei(zeile);
    zeile_ = PRE_Zeile(zeile);
    text_ = PRE_Text(zeile);
    const std::size_t n = text_.size();
    pos_ = 0;
    while (pos_ < n && !fehler_.Fehler_vorhanden) {
      // The rest of a commented line gives nothing (a "}" there changes
      // nothing either: the two kinds of comment never overlap).
      if (zeilen_kommentar_) break;
      if (klammer_kommentar_) {
        const void* ende = std::memchr(text_.data() + pos_, '}', n - pos_);
        if (ende == nullptr) break;
        pos_ = static_cast<std::size_t>(static_cast<const char*>(ende) - text_.data()) + 1;
        klammer_kommentar_ = false;
        continue;
      }
      spalte_ = static_cast<int32_t>(pos_ + 1);
      ueberspringen_ = false;
      Spalte_scannen(text_[pos_], pos_ + 1 < n ? text_[pos_ + 1] : ' ');
      pos_ += ueberspringen_ ? 2 : 1;
      if (klasse_ != kein_SI && !zeilen_kommentar_ && !klammer_kommentar_) Token_fortsetzen();
    }
    // End of the line: the last column is the current one.
    spalte_ = static_cast<int32_t>(n);
    if (klasse_ == SI_Zeichenkette)
      fehler_.Fehler_eintragen(kModul, "Zeichenkette nicht abgeschlossen", datei_, zeile_, spalte_);
    if (klasse_ != kein_SI) SI_REC_abspeichern();
    zeilen_kommentar_ = false;
  }

  // The "{" comment open after the last line scanned, if any.
  std::optional<Offener_Kommentar> Kommentar_offen() const {
    if (!klammer_kommentar_) return std::nullopt;
    // The text is cut at a character boundary (a UTF-8 sequence stays whole).
    std::size_t n = kommentar_.text.size();
    if (n > kKommentar_Textlaenge) {
      n = kKommentar_Textlaenge;
      while (n > 0 && (static_cast<unsigned char>(kommentar_.text[n]) & 0xC0) == 0x80) --n;
    }
    std::string text(kommentar_.text.substr(0, n));
    if (n < kommentar_.text.size()) text += "...";
    return Offener_Kommentar{kommentar_.datei, kommentar_.zeile, kommentar_.spalte, std::move(text)};
  }

 private:
  // Takes the following characters that the pending token's step takes
  // anyway and that no earlier rule of a column claims, in one tight loop.
  // The character that stops it goes through the full column rules.
  void Token_fortsetzen() {
    const char* const t = text_.data();
    const std::size_t n = text_.size();
    std::size_t i = pos_;
    switch (klasse_) {
      case SI_Bezeichner:
        while (i < n && Ist_Namenszeichen(t[i])) ++i;
        break;
      case SI_Zeichen:  // character code
        while (i < n && Ist_Ziffer(t[i])) ++i;
        break;
      case SI_Zahl:
        switch (code_) {
          case UT_Dezi_Zahl:
          case UT_Curr_Zahl:
            while (i < n && Ist_Ziffer(t[i])) ++i;
            break;
          case UT_Bin_Zahl:
            while (i < n && (t[i] == '0' || t[i] == '1')) ++i;
            break;
          case UT_Hex_Zahl:
            while (i < n && (Ist_Ziffer(t[i]) || (t[i] >= 'A' && t[i] <= 'F'))) ++i;
            break;
          default: break;
        }
        break;
      case SI_Zeichenkette:
        while (i < n && t[i] != '\'' && !(t[i] == '/' && i + 1 < n && t[i + 1] == '/')) ++i;
        break;
      default: break;
    }
    laenge_ += i - pos_;
    pos_ = i;
  }

  void Spalte_scannen(char c, char naechstes) {
    const bool in_zeichenkette = klasse_ == SI_Zeichenkette;
    if (c == '{' && !in_zeichenkette) {
      if (klasse_ != kein_SI) SI_REC_abspeichern();
      klammer_kommentar_ = true;
      kommentar_ = {datei_, zeile_, spalte_, text_.substr(pos_)};
      return;
    }
    if (!in_zeichenkette && (c == ' ' || c == '\t')) {
      if (klasse_ != kein_SI) SI_REC_abspeichern();
      return;
    }
    // Also inside a string: such a string then stays open to the line end.
    if (c == '/' && naechstes == '/') {
      zeilen_kommentar_ = true;
      return;
    }
    const bool nichts_offen = klasse_ == kein_SI;
    bool genommen = false;
    switch (klasse_) {
      case kein_SI: genommen = Scan_Anfang(c, naechstes); break;
      case SI_Zahl: genommen = Scan_Zahl(c, naechstes); break;
      case SI_Zeichen: genommen = Scan_Zeichen_Code(c); break;
      case SI_Bezeichner: genommen = Scan_Bezeichner(c); break;
      case SI_Zeichenkette: genommen = Scan_Zeichenkette(c); break;
      default: break;
    }
    // A step that did not take c has stored its item; c may begin the next.
    if (!genommen && !nichts_offen) genommen = Scan_Anfang(c, naechstes);
    if (!genommen)
      fehler_.Fehler_eintragen(kModul, "Ausdruck konnte nicht ausgewertet werden", datei_, zeile_,
                               spalte_);
  }

  // A symbol item, stored at once with empty text.
  void Zeichen_speichern(int32_t code) {
    klasse_ = SI_Zeichen;
    code_ = code;
    anfang_ = 0;
    laenge_ = 0;
    SI_REC_abspeichern();
  }

  // Nothing pending: c may begin a token.
  bool Scan_Anfang(char c, char naechstes) {
    start_ = spalte_;
    // The token's text begins with c, or after it (a string's quote).
    auto beginnen = [this](int32_t klasse, int32_t code, bool c_gehoert_dazu) {
      klasse_ = klasse;
      code_ = code;
      anfang_ = c_gehoert_dazu ? pos_ : pos_ + 1;
      laenge_ = c_gehoert_dazu ? 1 : 0;
      return true;
    };
    // A two-character symbol; its second character is skipped.
    auto doppelt = [this](int32_t code) {
      ueberspringen_ = true;
      Zeichen_speichern(code);
      return true;
    };
    auto einfach = [this](int32_t code) {
      Zeichen_speichern(code);
      return true;
    };
    switch (c) {
      case '\'': return beginnen(SI_Zeichenkette, UT_String, false);
      case '%': return beginnen(SI_Zahl, UT_Bin_Zahl, true);
      case '$': return beginnen(SI_Zahl, UT_Hex_Zahl, true);
      case '#': return beginnen(SI_Zeichen, UT_Char_Zahl, true);
      case '<':
        if (naechstes == '=') return doppelt(UT_Zei_DZ_KG);
        if (naechstes == '>') return doppelt(UT_Zei_DZ_UG);
        return einfach(UT_Zei_KLEINER);
      case '>':
        if (naechstes == '=') return doppelt(UT_Zei_DZ_GG);
        return einfach(UT_Zei_GROESSER);
      case ':':
        if (naechstes == '=') return doppelt(UT_Zei_DZ_DG);
        return einfach(UT_Zei_DP);
      case '.':
        if (naechstes == '.') return doppelt(UT_Zei_PUNKT_PUNKT);
        return einfach(UT_Zei_PUNKT);
      case '(': return einfach(UT_Zei_KA);
      case ')': return einfach(UT_Zei_KZ);
      case '*': return einfach(UT_Zei_MAL);
      case '+': return einfach(UT_Zei_PLUS);
      case ',': return einfach(UT_Zei_KOMMAR);
      case '-': return einfach(UT_Zei_MINUS);
      case '/': return einfach(UT_Zei_DURCH);
      case ';': return einfach(UT_Zei_SEMI);
      case '=': return einfach(UT_Zei_GLEICH);
      case '[': return einfach(UT_Zei_EKA);
      case ']': return einfach(UT_Zei_EKZ);
      case '|': return einfach(UT_Zei_SS);
      default: break;
    }
    if (Ist_Ziffer(c)) return beginnen(SI_Zahl, UT_Dezi_Zahl, true);
    if (Ist_Namensanfang(c)) return beginnen(SI_Bezeichner, UT_Bezeichner_PAR, true);
    return false;
  }

  bool Scan_Zahl(char c, char naechstes) {
    bool nehmen = false;
    switch (code_) {
      case UT_Dezi_Zahl:
        if (c == '.' && naechstes == '.') {
          // "1..5": the number, then the two-dot item at the number's column.
          ueberspringen_ = true;
          SI_REC_abspeichern();
          Zeichen_speichern(UT_Zei_PUNKT_PUNKT);
          return true;
        }
        if (c == '.') {
          code_ = UT_Curr_Zahl;
          nehmen = true;
        } else {
          nehmen = Ist_Ziffer(c);
        }
        break;
      case UT_Bin_Zahl: nehmen = c == '0' || c == '1'; break;
      case UT_Hex_Zahl: nehmen = Ist_Ziffer(c) || (c >= 'A' && c <= 'F'); break;
      case UT_Curr_Zahl: nehmen = Ist_Ziffer(c); break;
      default: break;
    }
    if (nehmen) {
      ++laenge_;
      return true;
    }
    SI_REC_abspeichern();
    return false;
  }

  bool Scan_Zeichen_Code(char c) {
    if (Ist_Ziffer(c)) {
      ++laenge_;
      return true;
    }
    SI_REC_abspeichern();
    return false;
  }

  bool Scan_Bezeichner(char c) {
    if (Ist_Namenszeichen(c)) {
      ++laenge_;
      return true;
    }
    SI_REC_abspeichern();
    return false;
  }

  bool Scan_Zeichenkette(char c) {
    if (c != '\'') {
      ++laenge_;
      return true;
    }
    if (laenge_ == 1) code_ = UT_Char;
    SI_REC_abspeichern();
    return true;
  }

  // Writes the pending item at the counter and clears it. Identifiers are
  // stored in upper case (a-z only) with their keyword code.
  void SI_REC_abspeichern() {
    std::string_view param =
        laenge_ == 0 ? std::string_view{} : std::string_view(text_.data() + anfang_, laenge_);
    int32_t code = code_;
    if (klasse_ == SI_Bezeichner) {
      gross_.assign(param);
      for (char& c : gross_) c = plattform::Grossbuchstabe(c);
      param = gross_;
      code = Schluesselwort_Code(gross_);
      // A word of an inline assembler block is no name of the program
      // (a comment's word, for one): only the block's line length counts.
      if (laenge_ > MAX_BEZEICHNER_LAENGE && !im_asm_block_) {
        fehler_.Fehler_eintragen(kModulAbspeichern,
                                 "Der Bezeichner ist zu lang (" + std::to_string(laenge_) +
                                     " Zeichen; erlaubt sind hoechstens " +
                                     std::to_string(MAX_BEZEICHNER_LAENGE) + " Zeichen)",
                                 datei_, zeile_, start_);
      }
    }
    Asm_Block_verfolgen(code);
    arr_.Schreiben(zaehler_, datei_, zeile_, start_, klasse_, code, param);
    klasse_ = kein_SI;
    code_ = kein_UT;
    laenge_ = 0;
    if (zaehler_ >= kLetztesItem) {
      fehler_.Fehler_eintragen(kModulAbspeichern,
                               "Die maximale Laenge (" + std::to_string(LEN_SI_ARR) +
                                   ") fuer das SSI_ARR wurde erreicht " +
                                   "(aendern unter CompilerDeklarationen -> Konstante LEN_SI_ARR)",
                               datei_, zeile_, spalte_);
    } else {
      ++zaehler_;
    }
  }

  // An inline assembler block runs from the item after "ASM" ";" to its
  // "ENDASM".
  void Asm_Block_verfolgen(int32_t code) {
    if (im_asm_block_) {
      im_asm_block_ = code != UT_Bez_ENDASM;
    } else {
      im_asm_block_ = nach_asm_ && code == UT_Zei_SEMI;
      nach_asm_ = code == UT_Bez_ASM;
    }
  }

  Fehler_class& fehler_;
  SI_ARR_class& arr_;
  int32_t& zaehler_;

  // The current line: its position, its text (from character 8) and the
  // current character (0-based index, 1-based column).
  int32_t datei_ = 0;
  int32_t zeile_ = 0;
  std::string_view text_;
  std::size_t pos_ = 0;
  int32_t spalte_ = 0;

  // The pending token; its text is text_[anfang_, anfang_ + laenge_).
  int32_t klasse_ = kein_SI;
  int32_t code_ = kein_UT;
  std::size_t anfang_ = 0;
  std::size_t laenge_ = 0;
  int32_t start_ = 0;
  std::string gross_;  // an identifier in upper case

  bool nach_asm_ = false;      // the last item was "ASM"
  bool im_asm_block_ = false;  // the items since "ASM" ";" are assembler text
  bool klammer_kommentar_ = false;  // kept across lines and files
  struct {
    int32_t datei = 0, zeile = 0, spalte = 0;
    std::string_view text;  // from its "{" to the end of that line
  } kommentar_;             // where the last "{" comment began
  bool zeilen_kommentar_ = false;   // cleared at each line end
  bool ueberspringen_ = false;      // the next character belongs to this one
};

}  // namespace

std::string Offener_Kommentar_Text(const Offener_Kommentar& k) {
  return "Der Kommentar <" + k.Text + "> ist nicht mit } abgeschlossen";
}

void Scanner_class::Scanner(const std::vector<std::string>& PRE_Liste, SI_ARR_class& SI_ARR) {
  SI_ARR.Leeren();
  SI_ARR_SCAN_zaehler = 1;
  {
    Scan_Lauf lauf(fehler_, SI_ARR, SI_ARR_SCAN_zaehler);
    for (const std::string& zeile : PRE_Liste) {
      if (fehler_.Fehler_vorhanden) break;
      lauf.Zeile_scannen(zeile);
    }
    Kommentar_offen = lauf.Kommentar_offen();
  }
  // The end item: the parser never reads past it into older items.
  SI_ARR.Schreiben(SI_ARR_SCAN_zaehler, 0, 0, 0, 0, 0, "");

  const Compiler_Einstellungen& e = host_.Einstellungen();
  const std::filesystem::path scn = Begleitdatei(e, ".scn");
  if (!e.LOG_Dateien_erzeugen) {
    plattform::Datei_loeschen(scn);
    return;
  }
  int fehlernummer = 0;
  if (!SCN_Datei_schreiben(SI_ARR, SI_ARR_SCAN_zaehler, scn, fehlernummer))
    host_.Begleitdatei_nicht_geschrieben(scn, fehlernummer);
}

std::string SCN_Zeile(const SI_ARR_class& SI_ARR, int32_t i) {
  std::string zeile;
  SCN_Zeile_bilden(SI_ARR, i, Code_Name(SI_ARR[i].SI_Unter_Typ), zeile);
  return zeile;
}

}  // namespace tivora
