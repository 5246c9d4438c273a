// Constant declarations and the literal check. A constant's value is a term
// of literals, earlier constants and the operators + - * /, evaluated from
// left to right when the declaration ends and kept as text in the normal
// form of its type (BYTE "0xC8", WORD "0x03E8", DWORD "000186A0", CURRENCY
// "125000" in ten-thousandths, BOOLEAN "0xFF"/"0x00", CHAR codes "0x41",
// other CHAR and STRING values in single quotes).

#include <charconv>
#include <cstdio>
#include <limits>
#include <vector>

#include "compiler/codegen/currency.h"
#include "compiler/codegen/zwc.h"
#include "compiler/frontend/compiler_deklarationen.h"
#include "compiler/frontend/fehler.h"

namespace tivora {

namespace {

enum class Zahl_Lesen { ok, keine_Zahl, zu_gross };

// An unsigned whole number: decimal, hexadecimal after "$" or "0x" (or
// without prefix when `basis` is 16), binary after "%".
Zahl_Lesen Ganzzahl_lesen(std::string_view t, uint64_t& wert, int basis = 10) {
  // A prefix overrides the `basis` argument, so a "%" still selects binary when the caller passes
  // 16. Only the first prefix found is stripped.
  if (t.starts_with('$')) {
    basis = 16;
    t.remove_prefix(1);
  } else if (t.starts_with("0x") || t.starts_with("0X")) {
    basis = 16;
    t.remove_prefix(2);
  } else if (t.starts_with('%')) {
    basis = 2;
    t.remove_prefix(1);
  }
  // A bare prefix such as "$" or "0x" leaves no digits and counts as no number, not as zero.
  if (t.empty()) return Zahl_Lesen::keine_Zahl;
  uint64_t w = 0;
  bool zu_gross = false;
  for (const char c : t) {
    // 99 marks a character that is no hex digit. It is larger than every base, so the check below
    // rejects it just like a digit too large for the base, e.g. '2' in binary.
    int z = 99;
    if (c >= '0' && c <= '9') z = c - '0';
    if (c >= 'A' && c <= 'F') z = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') z = c - 'a' + 10;
    if (z >= basis) return Zahl_Lesen::keine_Zahl;
    const auto b = static_cast<uint64_t>(basis);
    // Tests for overflow before it can happen: w * b + z fits in 64 bits only while w <= (max - z)
    // / b. After an overflow the loop still reads on, so a later invalid character reports
    // keine_Zahl instead of zu_gross.
    if (w > (std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(z)) / b) {
      zu_gross = true;
    } else {
      w = w * b + static_cast<uint64_t>(z);
    }
  }
  if (zu_gross) return Zahl_Lesen::zu_gross;
  // `wert` is written only on success; on any failure the caller's variable keeps its previous
  // value.
  wert = w;
  return Zahl_Lesen::ok;
}

// Uppercase hex, zero-padded to at least `stellen` digits, e.g. Hex(200, 2, true) gives "0xC8" and
// Hex(100000, 8, false) gives "000186A0". A wider value keeps all of its digits, and the buffer
// holds a prefix plus 16 digits.
std::string Hex(uint64_t wert, int stellen, bool praefix) {
  char puffer[24];
  std::snprintf(puffer, sizeof puffer, "%s%0*llX", praefix ? "0x" : "", stellen,
                static_cast<unsigned long long>(wert));
  return puffer;
}

// Describes one unsigned whole-number type: its largest value and the digit count and prefix of
// its normal form.
struct Ganzzahltyp {
  int32_t typ;
  std::string_view wort;     // "Byte-" in the messages
  std::string_view bereich;  // "BYTE = 0..255"
  uint64_t maximum;
  int stellen;
  bool praefix;
};

constexpr Ganzzahltyp kGanzzahltypen[] = {
    {TYP_BYTE, "Byte-", "BYTE = 0..255", 0xFF, 2, true},
    {TYP_WORD, "Word-", "WORD = 0..65535", 0xFFFF, 4, true},
    {TYP_DWORD, "DWord-", "DWORD = 0..4294967295", 0xFFFFFFFF, 8, false},
};

// Returns nullptr for every type that is not in kGanzzahltypen, e.g. CHAR or CURRENCY.
// CONST_Term_berechnen relies on this to tell whole-number types apart.
const Ganzzahltyp* Ganzzahltyp_von(int32_t typ) {
  for (const Ganzzahltyp& g : kGanzzahltypen) {
    if (g.typ == typ) return &g;
  }
  return nullptr;
}

constexpr std::string_view kWertPfad = "ZwischenCode/CONST_WERT_ueberpruefen";
constexpr std::string_view kCharZahlPfad = "ZWC_01/CONST_WERT_ueberpruefen";
constexpr std::string_view kTermPfad = "CONST_Term_berechnen";

// One element of a constant term while it is evaluated.
struct Term_Element {
  // Every value element has art 'C'. For an operator element CONST_Operator_eintragen stores its
  // first character and an empty wert.
  char art;          // 'C' value, or the operator
  std::string wert;  // normal form of a value
};

}  // namespace

// ---------------------------------------------------------------------------
// The literal check

bool ZWC_class::CONST_WERT_ueberpruefen(std::string& text, int32_t code, int32_t typ) {
  // `text` is replaced by the normal form only on success. The messages quote this copy, so they
  // show the literal as it was written.
  const std::string original = text;
  // Used for BYTE, WORD, DWORD and character codes. It reads the number, checks it against
  // g.maximum and only then overwrites `text`. Example: "$3E8" for WORD is read as 1000, which is
  // at most 0xFFFF, and becomes "0x03E8".
  const auto ganzzahl = [&](const Ganzzahltyp& g, std::string_view pfad, std::string_view keine_zahl,
                            std::string_view zahltext) {
    uint64_t wert = 0;
    const Zahl_Lesen l = Ganzzahl_lesen(zahltext, wert);
    if (l == Zahl_Lesen::keine_Zahl) {
      Fehler_an_Position_melden(pfad, std::string(keine_zahl) + original + ")");
      return false;
    }
    if (l == Zahl_Lesen::zu_gross || wert > g.maximum) {
      Fehler_an_Position_melden(pfad, "Wertebereich ueberschritten - " + std::string(g.bereich) + " (" + original + ")");
      return false;
    }
    // An error that was reported before this point also stops the conversion, so `text` keeps the
    // literal.
    if (fehler_.Fehler_vorhanden) return false;
    text = Hex(wert, g.stellen, g.praefix);
    return true;
  };
  // For these codes the prefix inside the text decides the base, because Ganzzahl_lesen gets the
  // token itself.
  const bool zahl = code == UT_Dezi_Zahl || code == UT_Bin_Zahl || code == UT_Hex_Zahl;

  switch (typ) {
    case TYP_BOOLEAN:
      if (code == UT_Bez_TRUE || code == UT_Bez_FALSE) {
        text = code == UT_Bez_TRUE ? "0xFF" : "0x00";
        return true;
      }
      Fehler_an_Position_melden(kWertPfad, "Einer Boolean-Konstante kann nur den Wert TRUE oder FALSE zugewiesen werden (" +
                            original + ")");
      return false;

    case TYP_BYTE:
    case TYP_WORD:
    case TYP_DWORD: {
      // The dereference cannot fail, because these three cases are exactly the entries of
      // kGanzzahltypen.
      const Ganzzahltyp& g = *Ganzzahltyp_von(typ);
      if (!zahl) {
        Fehler_an_Position_melden(kWertPfad, "Einer " + std::string(g.wort) +
                              "Konstante kann nur eine Zahl (Dezimal, Hexadezimal, Binaer) zugewiesen werden (" +
                              original + ")");
        return false;
      }
      return ganzzahl(g, kWertPfad, "Einer " + std::string(g.wort) + "Konstante kann nur eine Zahl zugewiesen werden (",
                      text);
    }

    case TYP_CHAR:
    case TYP_STRING: {
      // Character codes use the BYTE range 0..255 and the BYTE normal form, e.g. 65 becomes
      // "0x41".
      const Ganzzahltyp& byte = *Ganzzahltyp_von(TYP_BYTE);
      if (code == UT_Char_Zahl) {
        constexpr std::string_view keine_zahl = "Einer numerische CHAR-Konstante kann nur eine Zahl zugewiesen werden (";
        // The first character of a UT_Char_Zahl token is skipped before the number is read. A
        // token of one character or less has nothing left to read.
        if (text.size() <= 1) {
          Fehler_an_Position_melden(kCharZahlPfad, std::string(keine_zahl) + original + ")");
          return false;
        }
        return ganzzahl(byte, kCharZahlPfad, keine_zahl, std::string_view(text).substr(1));
      }
      // A number for a character is its code.
      if (typ == TYP_CHAR && zahl) {
        return ganzzahl(byte, kWertPfad, "Einer Char-Konstante kann nur eine Zahl zugewiesen werden (", text);
      }
      // The length limit is checked before the one-byte rule, so it applies to CHAR as well.
      if (original.size() > MAX_ZEICHENKETTEN_LAENGE) {
        Fehler_an_Position_melden(kWertPfad, "Die Zeichenkette ist zu lang (" + std::to_string(original.size()) +
                                                 " Zeichen; erlaubt sind hoechstens " +
                                                 std::to_string(MAX_ZEICHENKETTEN_LAENGE) + " Zeichen)");
        return false;
      }
      if (typ == TYP_CHAR) {
        // One byte, in quotes where the assembler reads it as itself; any
        // other byte (control characters, bytes from 0x80, the backslash)
        // as its code.
        if (original.size() != 1) {
          Fehler_an_Position_melden(kWertPfad, "Einer Char-Konstante kann nur ein Zeichen (ein Byte) zugewiesen werden (" +
                                                   original + ": " + std::to_string(original.size()) + " Bytes)");
          return false;
        }
        const auto c = static_cast<unsigned char>(original.front());
        // Example: 'A' becomes "'A'", while a tab (9) becomes "0x09" and a backslash becomes
        // "0x5C".
        text = c >= 0x20 && c < 0x7F && c != '\\' ? "'" + original + "'" : Hex(c, 2, true);
      } else {
        text = "'" + original + "'";
      }
      return true;
    }

    case TYP_CURRENCY: {
      // Binary numbers are not accepted for CURRENCY, unlike for the whole-number types.
      if (code != UT_Dezi_Zahl && code != UT_Hex_Zahl && code != UT_Curr_Zahl) {
        Fehler_an_Position_melden(kWertPfad,
               "Einer Currency-Konstante kann nur eine Zahl (Dezimal, Hexadezimal, Currency) zugewiesen werden (" +
                   original + ")");
        return false;
      }
      int64_t wert = 0;
      switch (Currency_lesen(text, wert)) {
        case Currency_Lesefehler::keiner:
          // The normal form is the signed decimal count of ten-thousandths that Currency_lesen
          // produced.
          text = std::to_string(wert);
          return true;
        case Currency_Lesefehler::keine_Zahl:
          Fehler_an_Position_melden(kWertPfad, "Einer Currency-Konstante kann nur eine Zahl zugewiesen werden (" + original + ")");
          return false;
        case Currency_Lesefehler::Bereich:
          Fehler_an_Position_melden(kWertPfad,
                 "Wertebereich ueberschritten - CURRENCY = -922337203685477.5808..922337203685477.5807 (" +
                     original + ")");
          return false;
      }
      // Reached only if Currency_lesen returns a result that none of the cases above handles.
      return false;
    }

    default:
      // Any type without a literal rule lands here. The message shows the index of the entry being
      // declared.
      Fehler_an_Position_melden(kWertPfad, "Der Konstantenwert CW wurde nicht ausgewertet (" + std::to_string(NAME_TAB_counter) + ")");
      return false;
  }
}

// ---------------------------------------------------------------------------
// Declaration steps

bool ZWC_class::CONST_NAME_eintragen(std::string_view name) {
  // NAME_TAB_counter indexes the entry under declaration. A new constant needs that entry to be
  // blank, with no name and ASM_type 0.
  const NT_REC& e = NAME_TAB[NAME_TAB_counter];
  const std::string n(name);
  if (!e.Name.empty()) {
    melden("CONST_NAME_eintragen", "Konstante bereits eingetragen (" + n + ")");
    return false;
  }
  if (e.ASM_type != 0) {
    melden("CONST_NAME_eintragen", "Typ zur Konstante bereits eingetragen (" + n + ")");
    return false;
  }
  if (NAME_vorhanden(name)) {
    melden("CONST_NAME_eintragen", "Name bereits vergeben (" + n + ")");
    return false;
  }
  // The checks run in a fixed order: reuse of the name, assembler naming rules, then table space.
  // The entry is written only after all of them pass.
  if (!Assemblername_pruefen("CONST_NAME_eintragen", name)) return false;
  if (!NAME_TAB_Platz_pruefen()) return false;
  NAME_TAB.Name_setzen(NAME_TAB_counter, name);
  NAME_TAB.ANW_Type_setzen(NAME_TAB_counter, ANW_Konstante);
  return true;
}

bool ZWC_class::CONST_TYPE_eintragen(std::string_view typname) {
  const NT_REC& e = NAME_TAB[NAME_TAB_counter];
  const std::string t(typname);
  // The type can be entered only after the name, and only once.
  if (e.Name.empty()) {
    melden("CONST_TYPE_eintragen", "Konstantennname zum Typ noch nicht eingetragen (" + t + ")");
    return false;
  }
  if (e.ASM_type != 0) {
    melden("CONST_TYPE_eintragen", "Typ zur Konstante bereits eingetragen (" + t + ")");
    return false;
  }
  NAME_TAB.ASM_type_setzen(NAME_TAB_counter, TYPE_NAME_IN_TYPE(typname));
  return true;
}

bool ZWC_class::Term_Element_anhaengen(char art, std::string_view wert) {
  // The counter is raised before writing, so the elements sit in slots 1..CONST_TERM_counter.
  // CONST_Term_berechnen reads them in that range.
  if (!Inc_CONST_TERM_counter()) return false;
  CONST_TERM_REC* r = CONST_TERM_LIS.schreiben(CONST_TERM_counter);
  r->Art = art;
  r->Wert.assign(wert);
  return true;
}

bool ZWC_class::CONST_Wert_eintragen(std::string_view text, int32_t code) {
  // The value is checked against the type already stored for this constant, so the type step must
  // come before any value.
  const int32_t typ = NAME_TAB[NAME_TAB_counter].ASM_type;
  // This has to run before the normal check. That check would reject the minimum's positive
  // literal as out of range.
  if (typ == TYP_CURRENCY && CURRENCY_Minimum_nach_Minus(text)) return true;
  std::string wert(text);
  if (!CONST_WERT_ueberpruefen(wert, code, typ)) return false;
  return Term_Element_anhaengen('C', wert);
}

// The smallest CURRENCY value, -922337203685477.5808, has no positive
// counterpart: its literal is in range only together with the minus before
// it. A minus that stands for a sign (first in the term or after an
// operator) becomes part of the value; a minus between two values becomes
// "+" and the negative value, which gives the same result.
bool ZWC_class::CURRENCY_Minimum_nach_Minus(std::string_view text) {
  // Takes effect only when the last element is a '-' and the literal is out of range alone but in
  // range with a minus; every other case returns false and goes through the normal check.
  if (CONST_TERM_counter < 1 || CONST_TERM_LIS[CONST_TERM_counter].Art != '-') return false;
  int64_t wert = 0;
  if (Currency_lesen(text, wert) != Currency_Lesefehler::Bereich) return false;
  if (Currency_lesen("-" + std::string(text), wert) != Currency_Lesefehler::keiner) return false;
  CONST_TERM_REC* minus = CONST_TERM_LIS.schreiben(CONST_TERM_counter);
  // Example: for "- 922337203685477.5808" first in the term, the '-' element itself becomes 'C'
  // with "-9223372036854775808". For "A - 922337203685477.5808", the '-' becomes '+' and that
  // negative value is appended.
  const bool vorzeichen = CONST_TERM_counter == 1 || CONST_TERM_LIS[CONST_TERM_counter - 1].Art != 'C';
  if (vorzeichen) {
    minus->Art = 'C';
    minus->Wert = std::to_string(wert);
    return true;
  }
  minus->Art = '+';
  return Term_Element_anhaengen('C', std::to_string(wert));
}

bool ZWC_class::CONST_Bezeichner_eintragen(std::string_view name) {
  const int32_t i = NAME_in_NAME_TAB_suchen(name);
  // 0 means the name has no entry; this method reports no message of its own for that case.
  if (i == 0) return false;
  const std::string n(name);
  // Only entries before the current one are complete. This also stops a constant from being used
  // in its own term.
  if (i >= NAME_TAB_counter) {
    melden("CONST_Bezeichner_eintragen", "Der aktuelle Konstanten-Bezeichner (" + n +
                                             ") kann nicht fuer die Definition dieser Konstante genutzt werden");
    return false;
  }
  const NT_REC& gefunden = NAME_TAB[i];
  const NT_REC& neu = NAME_TAB[NAME_TAB_counter];
  // Only a constant has a value at compile time.
  if (gefunden.ANW_Type != ANW_Konstante) {
    melden("CONST_Bezeichner_eintragen",
           "Der Name <" + n + "> ist keine Konstante und kann nicht fuer die Definition einer Konstante genutzt werden");
    return false;
  }
  // The types must match exactly; a BYTE constant cannot be used in a WORD term.
  if (gefunden.ASM_type != neu.ASM_type) {
    melden("CONST_Bezeichner_eintragen",
           "Der Typ der neuen Kostante <" + neu.Name + "> (" + ASM_type_To_String(neu.ASM_type) +
               ") stimmt nicht mit dem Typ der zuzuweisenden Konstante <" + gefunden.Name + "=" + gefunden.Wert +
               "> (" + ASM_type_To_String(gefunden.ASM_type) + ") ueberein");
    return false;
  }
  // Takes over the referenced constant's value, which is already checked and in normal form.
  const std::string wert = gefunden.Wert;
  return Term_Element_anhaengen('C', wert);
}

bool ZWC_class::CONST_Operator_eintragen(std::string_view op) {
  // An empty operator is stored as ' '. Terme_verknuepfen sends every operator other than '+', '-'
  // and '*' to its division case.
  return Term_Element_anhaengen(op.empty() ? ' ' : op[0], {});
}

// ---------------------------------------------------------------------------
// Evaluating the term

namespace {

// Value of a normal form of a whole-number or CURRENCY type.
bool Normalform_lesen(int32_t typ, const std::string& text, int64_t& wert) {
  // The CURRENCY normal form is a signed decimal, and the whole text must be consumed.
  if (typ == TYP_CURRENCY) {
    const auto [rest, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    return fehler == std::errc() && rest == text.data() + text.size();
  }
  uint64_t w = 0;
  // Base 16 reads both "0x03E8" and the DWORD form "000186A0", which has no prefix. Anything wider
  // than 32 bits is rejected.
  if (Ganzzahl_lesen(text, w, 16) != Zahl_Lesen::ok || w > 0xFFFFFFFFu) return false;
  wert = static_cast<int64_t>(w);
  return true;
}

}  // namespace

// Folds strictly from left to right, without precedence. Example for WORD "2 + 3 * 4": (2 + 3) * 4
// = 20.
bool ZWC_class::Terme_verknuepfen(int32_t typ, const std::vector<Term_Wert>& elemente, int64_t& ergebnis) {
  const auto fehler = [this](const std::string& text) {
    melden(kTermPfad, text);
    return false;
  };
  const bool currency = typ == TYP_CURRENCY;
  // elemente[0] is taken to be a value; CONST_Term_berechnen checks this before the call.
  int64_t a = elemente[0].wert;
  for (std::size_t i = 1; i < elemente.size();) {
    const char op = elemente[i].art;
    if (op == 'C') return fehler("das zweite Term-Element muss ein Operator(+-*/) sein");
    if (i + 1 >= elemente.size()) {
      return fehler("nach dem Operator muss ein Konstanten-Wert oder ein Konstanten-Bezeichner angegeben werden");
    }
    std::size_t j = i + 1;
    bool negativ = false;
    // A '-' directly after an operator is the sign of the next value. If it is the last element, j
    // stays on it, and the 'C' check below fails.
    if (elemente[j].art == '-') {
      negativ = true;
      if (j + 1 < elemente.size()) ++j;
    }
    if (elemente[j].art != 'C') {
      return fehler("das dritte Term-Element muss ein Konstanten-Wert oder ein Konstanten-Bezeichner sein");
    }
    if (negativ && !currency) {
      return fehler("der genutzte Typ <" + ASM_type_To_String(typ) + "> unterstuetzt keine negativen Zahlen");
    }
    int64_t b = elemente[j].wert;
    if (currency) {
      if (negativ) {
        const Currency_Ergebnis n = Currency_negiert(b);
        if (!n.ok) return fehler(n.fehler);
        b = n.wert;
      }
      Currency_Ergebnis r;
      switch (op) {
        case '+': r = Currency_plus_geprueft(a, b); break;
        case '-': r = Currency_minus_geprueft(a, b); break;
        case '*': r = Currency_mal(a, b); break;
        // Every operator character other than '+', '-' and '*' divides.
        default: r = Currency_durch(a, b); break;
      }
      if (!r.ok) return fehler(r.fehler);
      a = r.wert;
    } else {
      // Whole numbers: the operands are at most 32 bits wide, intermediate
      // results are kept as 64-bit integers.
      bool ueberlauf = false;
      switch (op) {
        // The GCC/Clang overflow builtins store the wrapped result and return true on overflow.
        case '+': ueberlauf = __builtin_add_overflow(a, b, &a); break;
        case '-': ueberlauf = __builtin_sub_overflow(a, b, &a); break;
        case '*': ueberlauf = __builtin_mul_overflow(a, b, &a); break;
        default:
          if (b == 0) return fehler("Division durch 0 in einem Konstanten-Term");
          // Integer division truncates, e.g. 7 / 2 gives 3.
          a /= b;
          break;
      }
      if (ueberlauf) {
        return fehler("das Zwischenergebnis des Konstanten-Terms liegt ausserhalb des 64-Bit-Bereiches");
      }
    }
    // Moves past the value, including a sign element that was consumed before it.
    i = j + 1;
  }
  ergebnis = a;
  return true;
}

bool ZWC_class::CONST_Term_berechnen() {
  const NT_REC& e = NAME_TAB[NAME_TAB_counter];
  // The term is used up whatever happens.
  std::vector<Term_Element> term;
  // The elements are copied out and the list is cleared before any check. Even a failed
  // declaration therefore leaves no elements behind for the next one.
  for (int32_t i = 1; i <= CONST_TERM_counter; ++i) term.push_back({CONST_TERM_LIS[i].Art, CONST_TERM_LIS[i].Wert});
  CONST_TERM_LIS.leeren();
  CONST_TERM_counter = 0;

  if (e.Name.empty()) {
    melden(kTermPfad, "Name der Konstante noch nicht angegeben");
    return false;
  }
  if (e.ASM_type == 0) {
    melden(kTermPfad, "Typ zur Konstante noch nicht angegeben");
    return false;
  }
  if (!e.Wert.empty()) {
    melden(kTermPfad, "Wert zur Konstante bereits eingetragen (" + e.Wert + ")");
    return false;
  }
  if (term.empty()) {
    melden(kTermPfad, "es wurde kein Wert fuer die Konstante angegeben");
    return false;
  }
  const int32_t typ = e.ASM_type;
  bool negativ = false;
  // If the term is only "-", that element stays, and the next check rejects it as not being a
  // value.
  if (term[0].art == '-') {
    negativ = true;
    if (term.size() > 1) term.erase(term.begin());
  }
  if (term[0].art != 'C') {
    melden(kTermPfad, "das erste Term-Element muss ein Konstanten-Wert oder ein Konstanten-Bezeichner sein");
    return false;
  }
  if (negativ && typ != TYP_CURRENCY) {
    melden(kTermPfad, "der genutzte Typ <" + ASM_type_To_String(typ) + "> unterstuetzt keine negativen Zahlen");
    return false;
  }

  std::string wert = term[0].wert;
  // Every CURRENCY term is computed, even a single value, so a leading sign gets applied. BYTE,
  // WORD and DWORD are computed only with more than one element. All other types allow just one
  // element.
  const bool rechnen = typ == TYP_CURRENCY || (term.size() > 1 && Ganzzahltyp_von(typ) != nullptr);
  if (term.size() > 1 && !rechnen) {
    melden(kTermPfad, "Terme mit mehreren Elementen werden nur fuer die Typen: Byte, Word und DWord unterstuetzt");
    return false;
  }
  if (rechnen) {
    std::vector<Term_Wert> elemente;
    for (const Term_Element& t : term) {
      Term_Wert w{t.art, 0};
      if (t.art == 'C' && !Normalform_lesen(typ, t.wert, w.wert)) {
        melden(kTermPfad, "der Wert <" + t.wert + "> kann nicht fuer die Berechnung genutzt werden");
        return false;
      }
      elemente.push_back(w);
    }
    if (negativ) {
      // Negating can fail, e.g. for the CURRENCY minimum.
      const Currency_Ergebnis n = Currency_negiert(elemente[0].wert);
      if (!n.ok) {
        melden(kTermPfad, n.fehler);
        return false;
      }
      elemente[0].wert = n.wert;
    }
    int64_t ergebnis = 0;
    if (!Terme_verknuepfen(typ, elemente, ergebnis)) return false;
    wert = std::to_string(ergebnis);
    // Range of the result and its normal form.
    if (typ != TYP_CURRENCY && !CONST_WERT_ueberpruefen(wert, UT_Dezi_Zahl, typ)) return false;
  }

  // Stores the value and advances NAME_TAB_counter, so the next declaration gets a fresh entry.
  NAME_TAB.ANW_Type_setzen(NAME_TAB_counter, ANW_Konstante);
  NAME_TAB.Wert_setzen(NAME_TAB_counter, wert);
  Inc_NAME_TAB_counter();
  return true;
}

}  // namespace tivora
