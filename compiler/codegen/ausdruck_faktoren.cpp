// Factors of an expression: variables, named constants, literals, function
// results and array elements are checked against the current level and
// appended to it; an operator is written after the factor before it. Only
// the index of an array element produces code here.
#include "compiler/codegen/ausdruck_intern.h"
#include "compiler/codegen/zwc.h"

namespace tivora {

using namespace ausdruck;

namespace {

// Message of the rule that an array factor stands alone in its level; both Array_Regel_pruefen and
// Quelle_Array_eintragen report it.
constexpr std::string_view kArrayRegel = "wird ein Array zugewiesen, darf kein weiterer Faktor zugewiesen werden";

// Whether a variable of type s may be a factor of a level of type t.
bool Variable_passt(int32_t t, int32_t s) {
  // Register types pass in levels of their base type and the other way round, but a BYTECONREG
  // level takes no BYTECONVAR and a WORDCONREG level no WORDCONVAR; DWORD and CURRENCY levels take
  // only their own type, and an unlisted level type takes nothing.
  switch (t) {
    case TYP_BYTECONREG:
      return s == TYP_BYTECONREG || s == TYP_BOOLEAN || s == TYP_BYTE || s == TYP_CHAR;
    case TYP_BYTECONVAR:
      return s == TYP_BYTECONVAR || s == TYP_BOOLEAN || s == TYP_BYTE || s == TYP_CHAR;
    case TYP_WORDCONREG: return s == TYP_WORDCONREG || s == TYP_WORD;
    case TYP_WORDCONVAR: return s == TYP_WORDCONVAR || s == TYP_WORD;
    // A BOOLEAN level also takes the number types, which are compared there, but neither the WORD
    // register types nor CHAR.
    case TYP_BOOLEAN:
      return s == TYP_BOOLEAN || s == TYP_BYTECONREG || s == TYP_BYTECONVAR || s == TYP_BYTE ||
             s == TYP_WORD || s == TYP_DWORD || s == TYP_CURRENCY;
    case TYP_BYTE: return s == TYP_BYTE || s == TYP_BYTECONREG || s == TYP_BYTECONVAR;
    case TYP_WORD: return s == TYP_WORD || s == TYP_WORDCONREG || s == TYP_WORDCONVAR;
    case TYP_DWORD: return s == TYP_DWORD;
    case TYP_CURRENCY: return s == TYP_CURRENCY;
    case TYP_CHAR: return s == TYP_CHAR || s == TYP_BYTECONREG || s == TYP_BYTECONVAR;
    case TYP_STRING: return s == TYP_STRING || s == TYP_CHAR;
    default: return false;
  }
}

// Appends a factor to the current level; nullptr when the level is full
// (reported) or none is open.
Quelle_REC* Faktor_anhaengen(ZWC_Tabellen& z) {
  // The counter is raised first, so the new factor sits at the new count and the factors of a
  // level are numbered from 1, as Quelle[1] and Quelle[Quelle_counter] are read elsewhere.
  if (!z.Inc_ZUW_Quelle_counter()) return nullptr;
  ZUW_REC* e = z.ZUW_akt();
  Quelle_REC* q = e->Quelle.schreiben(e->Quelle_counter);
  // The slot is cleared so that no field of an earlier use of it remains when the caller fills it.
  if (q != nullptr) *q = Quelle_REC{};
  return q;
}

// Opens a new level for an index expression, typed as `typ` with the same base type, and returns
// it as the current level; nullptr when no level is left.
ZUW_REC* Index_Ebene(ZWC_Tabellen& z, int32_t typ) {
  if (!z.Inc_ZUW_LIS_LISTcounter()) return nullptr;
  ZUW_REC* e = z.ZUW_akt();
  *e = ZUW_REC{};
  e->ASM_type = typ;
  e->ASM_Grund_type = typ;
  return e;
}

}  // namespace

// A factor may follow only when the level's last factor carries an operator, as
// Zuweisung_DZ_Operator_eintragen stores it there; in "a b" the second name is refused because a
// has operator 0. The first factor of a level passes unchecked.
bool ZWC_class::Operator_nach_Faktor_pruefen() {
  const ZUW_REC& e = ZUW_akt_lesen();
  if (e.Quelle_counter > 0 && e.Quelle[e.Quelle_counter].Operator == 0) {
    Fehler_an_Position_melden(Pfad("Zuweisung_Quelle_VAR_eintragen"),
                              "nach den ersten Faktor muss ein Operator folgen");
    return false;
  }
  return true;
}

bool ZWC_class::Array_Regel_pruefen(std::string_view prozedur) {
  if (!ZUW_akt_lesen().Quelle_Array) return true;
  Fehler_an_Position_melden(Pfad(prozedur), kArrayRegel);
  return false;
}

// Only a CURRENCY takes a minus sign; for every other type the sign is reported.
bool ZWC_class::negatives_Vorzeichen_erlaubt(int32_t typ) {
  if (typ == TYP_CURRENCY) return true;
  Fehler_an_Position_melden("ZWC_01/Zuweisung_Quelle_CONRD_eintragen/negatives_Vorzeichen_erlaubt",
                            "der genutzte Typ <" + TYPE_IN_TYPENAME(typ) +
                                "> unterstuetzt keine negativen Zahlen");
  return false;
}

bool ZWC_class::Zuweisung_Quelle_VAR_eintragen(std::string_view name) {
  constexpr std::string_view kProz = "Zuweisung_Quelle_VAR_eintragen";
  if (!Operator_nach_Faktor_pruefen()) return false;
  ANW_Art art = ANW_frei;
  int32_t s = 0;
  if (!NAME_ANW_und_Typ_lesen(name, art, s)) return false;
  // Only a value variable of known type becomes a factor; this method adds no message of its own
  // here.
  if (!Ist_Wertvariable(art) || s == 0) return false;
  const int32_t t = ZUW_akt_lesen().ASM_type;
  // A STRING in a CHAR level is one character of it, written with an index.
  if (t == TYP_CHAR && s == TYP_STRING) return false;
  if (!Variable_passt(t, s)) {
    Fehler_an_Position_melden(Pfad(kProz), "Zieltyp (" + TYPE_IN_TYPENAME(t) + ") ungleich Quelltyp (" +
                                               TYPE_IN_TYPENAME(s) + ")");
    return false;
  }
  // The array rule comes after the type check, so a mistyped variable after an array is reported
  // as a type error.
  if (!Array_Regel_pruefen(kProz)) return false;
  Quelle_REC* q = Faktor_anhaengen(*this);
  if (q == nullptr) return false;
  q->Name = name;
  q->ANW_Type = art;
  q->ASM_type = s;
  return true;
}

bool ZWC_class::Zuweisung_Quelle_CONST_eintragen(std::string_view name) {
  constexpr std::string_view kProz = "Zuweisung_Quelle_CONST_eintragen";
  if (!Operator_nach_Faktor_pruefen()) return false;
  const int32_t t = NAME_Typ_mit_ANW_lesen(name, ANW_Konstante);
  if (t == 0) return false;
  const ZUW_REC& e = ZUW_akt_lesen();
  // The constant is compared by its base type, so a WORDCONVAR constant passes where the level's
  // base type is WORD.
  const int32_t f = Grundtyp(t);
  int32_t vergleich = f;
  // Numbers are compared in a BOOLEAN level.
  if (e.ASM_type == TYP_BOOLEAN && (Ist_Ganzzahltyp(f) || f == TYP_CURRENCY)) {
    vergleich = TYP_BOOLEAN;
  }
  if (vergleich != e.ASM_Grund_type) {
    Fehler_an_Position_melden(Pfad(kProz), "Zieltyp (" + TYPE_IN_TYPENAME(e.ASM_type) +
                                               ") ungleich Quelltyp (" + TYPE_IN_TYPENAME(t) + ")");
    return false;
  }
  if (!Array_Regel_pruefen(kProz)) return false;
  Quelle_REC* q = Faktor_anhaengen(*this);
  if (q == nullptr) return false;
  q->Name = name;
  q->ANW_Type = ANW_Konstante;
  q->ASM_type = t;
  // Eingangs_type keeps the base type next to the declared type in ASM_type.
  q->Eingangs_type = f;
  return true;
}

bool ZWC_class::Zuweisung_Quelle_CONRD_eintragen(std::string_view text, int32_t code, bool negativ) {
  constexpr std::string_view kProz = "Zuweisung_Quelle_CONRD_eintragen";
  if (!Operator_nach_Faktor_pruefen()) return false;
  const ZUW_REC& e = ZUW_akt_lesen();
  // A literal takes the level's base type, except in a BOOLEAN level, where the kind of number
  // chooses its type.
  const int32_t grund = e.ASM_Grund_type;
  int32_t typ = grund;
  const bool bedingung = e.ASM_type == TYP_BOOLEAN;
  if (bedingung && (code == UT_Dezi_Zahl || code == UT_Bin_Zahl || code == UT_Hex_Zahl)) typ = TYP_DWORD;
  if (bedingung && code == UT_Curr_Zahl) typ = TYP_CURRENCY;
  std::string wert(text);
  // The sign is put in front only where negatives_Vorzeichen_erlaubt allows it, so the value check
  // sees a negative text only for CURRENCY.
  if (negativ && negatives_Vorzeichen_erlaubt(typ)) wert = "-" + wert;
  if (!CONST_WERT_ueberpruefen(wert, code, typ)) return false;
  if (!Array_Regel_pruefen(kProz)) return false;
  // In a comparison a number takes the smallest of BYTE, WORD and DWORD that
  // holds it; the other factor may widen it later.
  if (bedingung && typ == TYP_DWORD) {
    // The checked value is read as hex text: 0xFF becomes "0xFF" as BYTE, 0x012C becomes "0x012C"
    // as WORD, 0x10000 stays a DWORD; a text Hexwert cannot read counts as 0 and becomes a BYTE.
    const uint64_t v = Hexwert(wert).value_or(0);
    if (v < 0x100) {
      wert = "0x" + Hex(v, 2);
      typ = TYP_BYTE;
    } else if (v < 0x10000) {
      wert = "0x" + Hex(v, 4);
      typ = TYP_WORD;
    }
  }
  Quelle_REC* q = Faktor_anhaengen(*this);
  if (q == nullptr) return false;
  q->Wert = wert;
  q->ANW_Type = ANW_Literal;
  q->ASM_type = typ;
  // The literal's type may be narrower than the level's; Eingangs_type keeps the level's base
  // type.
  q->Eingangs_type = grund;
  return true;
}

bool ZWC_class::Zuweisung_Quelle_FKT_eintragen(std::string_view name) {
  constexpr std::string_view kProz = "Zuweisung_Quelle_FKT_eintragen";
  if (!Operator_nach_Faktor_pruefen()) return false;
  const int32_t t = NAME_Typ_mit_ANW_lesen(name, ANW_Funktion);
  if (t == 0) return false;
  const int32_t ziel = ZUW_akt_lesen().ASM_type;
  // A function result must have exactly the level's type; unlike constants, register types are not
  // folded to their base types here.
  if (t != ziel) {
    Fehler_an_Position_melden(Pfad(kProz), "Zieltyp der Funktion (" + TYPE_IN_TYPENAME(ziel) +
                                               ") ungleich Typ der Zuweisung (" + TYPE_IN_TYPENAME(t) + ")");
    return false;
  }
  if (!Array_Regel_pruefen(kProz)) return false;
  // The function being declared is not complete yet: calling it is a
  // recursion, which the look-up refuses with its own message.
  const int32_t index = Aufruf_suchen(name, kProz);
  if (index == 0) return false;
  Quelle_REC* q = Faktor_anhaengen(*this);
  if (q == nullptr) return false;
  q->Name = name;
  q->ANW_Type = ANW_Funktion;
  q->ASM_type = ziel;
  // The found procedure index is kept in the current call record.
  akt_CALL_REC.PROC_Index = index;
  return true;
}

bool ZWC_class::Quelle_Array_eintragen(std::string_view prozedur, std::string_view name, ANW_Art art) {
  ANW_Art gefunden = ANW_frei;
  int32_t typ = 0;
  if (!NAME_ANW_und_Typ_lesen(name, gefunden, typ)) return false;
  ZUW_REC* e = ZUW_akt();
  if (e == nullptr) return false;
  // A STRING variable indexed as a one-dimensional array in a CHAR level stands for one character
  // of it.
  const bool zeichen = art == ANW_Array_1D && gefunden == ANW_Variable && typ == TYP_STRING && e->ASM_type == TYP_CHAR;
  if (gefunden != art && !zeichen) return false;
  // An array source may neither follow another array source nor share a level with an array
  // target.
  if (e->Quelle_Array || e->Ziel_Array) {
    Fehler_an_Position_melden(Pfad(prozedur), kArrayRegel);
    return false;
  }
  e->Quelle_Array = true;
  // The array must be the level's first factor; Quelle_Array is already set when this is reported.
  if (e->Quelle_counter > 0) {
    Fehler_an_Position_melden(Pfad(prozedur), kArrayRegel);
    return false;
  }
  if (typ != e->ASM_Grund_type && !zeichen) {
    Fehler_an_Position_melden(Pfad(prozedur),
                              "Unterschiedliche Typen in der Zuweisung.  Das Zuweisungsziel ist vom Typ: <" +
                                  ASM_type_To_String(e->ASM_Grund_type) + "> und das ARRAY ist vom Typ: <" +
                                  ASM_type_To_String(typ) + ">");
    return false;
  }
  Quelle_REC* q = Faktor_anhaengen(*this);
  if (q == nullptr) return false;
  q->Name = name;
  // One character of a string is recorded as a variable, not as an array.
  q->ANW_Type = zeichen ? ANW_Variable : art;
  q->ASM_type = typ;
  // The index levels follow: one BYTE level for a character, two WORD levels opened one after the
  // other for a 2-D array, one WORD level otherwise.
  if (zeichen) return Index_Ebene(*this, TYP_BYTE) != nullptr;
  if (art == ANW_Array_2D && Index_Ebene(*this, TYP_WORD) == nullptr) return false;
  return Index_Ebene(*this, TYP_WORD) != nullptr;
}

bool ZWC_class::Zuweisung_Quelle_CONST_ARRAY_eintragen(std::string_view name) {
  return Quelle_Array_eintragen("Zuweisung_Quelle_CONST_ARRAY_eintragen", name, ANW_Konstanten_Array);
}

bool ZWC_class::Zuweisung_Quelle_VAR_ARRAY_eintragen(std::string_view name) {
  return Quelle_Array_eintragen("Zuweisung_Quelle_VAR_ARRAY_eintragen", name, ANW_Array_1D);
}

bool ZWC_class::Zuweisung_Quelle_VAR_ARRAY_2D_eintragen(std::string_view name) {
  return Quelle_Array_eintragen("Zuweisung_Quelle_VAR_ARRAY_2D_eintragen", name, ANW_Array_2D);
}

void ZWC_class::Zuweisung_Quelle_VAR_ARRAY_POS_eintragen() {
  // The index level's statements are written out before the level is reset.
  Faktor_STM_TAB_eintragen("ARRAY");
  Ruecksetzen_Zuweisung();
}

void ZWC_class::Zuweisung_Quelle_VAR_ARRAY_POS_2D_01_eintragen() {
  Faktor_STM_TAB_eintragen("ARRAY-2D - 1.Parameter");
  Ruecksetzen_Zuweisung();
  // Below the second index level: the level whose first factor is the array.
  const std::string& name = ZUW_LIS[ZUW_LIS.LISTcounter - 1].Quelle[1].Name;
  const int32_t i = VAR_ARRAY_finden(*this, name);
  if (i == 0) {
    Fehler_an_Position_melden("ZWC_01/Zuweisung_Quelle_VAR_ARRAY_POS_2D_01_eintragen",
                              "das gesuchte ARRAY <" + name + "> wurde nicht gefunden");
  }
  // The second dimension's element count as four hex digits, e.g. 10 gives "0x000A".
  const std::string t = "0x" + Hex(VAR_ARRAY_LIS[i].Elementanzahl_2, 4);
  STM_anhaengen(STM_LDI_LOW, "; Laenge 2. ARRAY-Dimension in R18 und R19", t, "R18");
  STM_anhaengen(STM_LDI_HIGH, "", t, "R19");
  // The first index in R16 and R17 is multiplied by that count; the product is pushed because the
  // second index is evaluated next into the same registers.
  STM_anhaengen(STM_zuw_op_mul_word, "; Multiplikation erster ARRAY-Parameter (D1) mit Laenge 2. Dimension");
  STM_anhaengen(STM_PUSH, "; Ergebnisses der Multiplikation D1 * (Laenge D2) in den Stack ", "R16");
  STM_anhaengen(STM_PUSH, "", "R17");
}

void ZWC_class::Zuweisung_Quelle_VAR_ARRAY_POS_2D_02_eintragen() {
  Faktor_STM_TAB_eintragen("ARRAY-2D - 2.Parameter");
  Ruecksetzen_Zuweisung();
  // Popped in the reverse order of the pushes, so R18 gets the low byte and R19 the high byte;
  // after the add R19:R18 holds i * n2 + j, e.g. 2 * 10 + 3 = 23.
  STM_anhaengen(STM_POP, "; Rueckholen des Ergebnisses der Multiplikation D1 * (Laenge D2) vom Stack", "R19");
  STM_anhaengen(STM_POP, "", "R18");
  STM_anhaengen(STM_ADD, "; (Position 1D * Laenge 2D) + Position 2D", "R18", "R16");
  STM_anhaengen(STM_ADC, "", "R19", "R17");
}

bool ZWC_class::Zuweisung_DZ_Operator_eintragen(int32_t code) {
  constexpr std::string_view kProz = "Zuweisung_DZ_Operator_eintragen";
  ZUW_REC* e = ZUW_akt();
  // An operator belongs to the factor before it and is stored on that factor, where
  // Operator_nach_Faktor_pruefen looks for it.
  if (e == nullptr || e->Quelle_counter == 0) {
    Fehler_an_Position_melden(Pfad(kProz), "vor dem Operator muss ein Faktor stehen");
    return false;
  }
  Quelle_REC* q = e->Quelle.schreiben(e->Quelle_counter);
  if (q->Operator != 0) Fehler_an_Position_melden(Pfad(kProz), "es ist bereits ein Operator eingetragen");
  q->Operator = code;
  return true;
}

}  // namespace tivora
