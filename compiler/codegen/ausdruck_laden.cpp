// Turning a level into code: the two factors of a comparison are brought to
// one type, each factor is loaded into its working registers, and the
// operator combines them.
#include <functional>

#include "compiler/codegen/ausdruck_intern.h"
#include "compiler/codegen/currency.h"
#include "compiler/codegen/registerzugriff.h"
#include "compiler/codegen/zwc.h"

namespace tivora {

using namespace ausdruck;

namespace {

constexpr std::string_view kAnpassung = "Typeanpassung_bei_2_Faktoren";

std::string Typwort(int32_t t) {
  switch (t) {
    case TYP_BOOLEAN: return "Boolean";
    case TYP_BYTE: return "Byte";
    case TYP_WORD: return "Word";
    case TYP_DWORD: return "DWord";
    case TYP_CURRENCY: return "Currency";
    case TYP_CHAR: return "Char";
    case TYP_STRING: return "String";
    default: return ASM_type_To_String(t);
  }
}

uint64_t Hoechstwert(int32_t t) {
  switch (t) {
    case TYP_BYTE: return 0xFF;
    case TYP_WORD: return 0xFFFF;
    default: return 0xFFFFFFFF;
  }
}

// Normal form of an integer literal of type t.
std::string Ganzzahl_Text(uint64_t v, int32_t t) {
  switch (t) {
    case TYP_BYTE: return "0x" + Hex(v, 2);
    case TYP_WORD: return "0x" + Hex(v, 4);
    default: return Hex(v, 8);
  }
}

// Gives an integer literal the wider integer type t.
void Erweitern(Quelle_REC& q, int32_t t) {
  q.Wert = Ganzzahl_Text(Hexwert(q.Wert).value_or(0), t);
  q.ASM_type = t;
}

}  // namespace

bool ZWC_class::Typeanpassung_bei_2_Faktoren() {
  ZUW_REC* e = ZUW_akt();
  if (e == nullptr || e->ASM_Grund_type != TYP_BOOLEAN) return true;
  Quelle_REC& a = *e->Quelle.schreiben(1);
  Quelle_REC& b = *e->Quelle.schreiben(2);
  int32_t ta = Vergleichstyp(a);
  int32_t tb = Vergleichstyp(b);
  const bool la = a.ANW_Type == ANW_Literal;
  const bool lb = b.ANW_Type == ANW_Literal;
  const auto melden_ = [this](std::string_view text) {
    Fehler_an_Position_melden(Pfad(kAnpassung), "unterschiedliche Zahlentypen / " + std::string(text));
    return false;
  };

  // A narrow integer literal takes the width of the other factor.
  if (ta == TYP_BYTE && tb == TYP_WORD) {
    if (!la) return melden_("der erste Faktor ist vom Type Byte und der zweite Faktor ist vom Type Word");
    Erweitern(a, ta = TYP_WORD);
  }
  if (ta == TYP_WORD && tb == TYP_BYTE) {
    if (!lb) return melden_("der erste Faktor ist vom Type Word und der zweite Faktor ist vom Type Byte");
    Erweitern(b, tb = TYP_WORD);
  }
  if ((ta == TYP_BYTE || ta == TYP_WORD) && tb == TYP_DWORD) {
    if (!la) return melden_("der erste Faktor ist vom Type Byte/Word und der zweite Faktor ist vom Type DWord");
    Erweitern(a, ta = TYP_DWORD);
  }
  if (ta == TYP_DWORD && (tb == TYP_BYTE || tb == TYP_WORD)) {
    if (!lb) return melden_("der erste Faktor ist vom Type DWord und der zweite Faktor ist vom Type Byte/Word");
    Erweitern(b, tb = TYP_DWORD);
  }

  // CURRENCY against an integer: the literal takes the other factor's type,
  // an integer literal as CURRENCY, a whole CURRENCY literal as integer.
  const auto zu_Currency = [](Quelle_REC& q) {
    const int64_t v = static_cast<int64_t>(Hexwert(q.Wert).value_or(0));
    q.Wert = std::to_string(v * 10000);
    q.ASM_type = TYP_CURRENCY;
  };
  const auto zu_Ganzzahl = [&](Quelle_REC& q, int32_t t) {
    const int64_t v = Currencywert(q.Wert).value_or(-1);
    if (v < 0 || v % 10000 != 0 || static_cast<uint64_t>(v / 10000) > Hoechstwert(t)) {
      return melden_("der Currency-Wert (" + Currency_Text(v) + ") passt nicht zum Type " + Typwort(t) +
                     " des anderen Faktors");
    }
    q.Wert = Ganzzahl_Text(static_cast<uint64_t>(v / 10000), t);
    q.ASM_type = t;
    return true;
  };
  if (ta != tb) {
    if (tb == TYP_CURRENCY && Ist_Ganzzahltyp(ta) && la) {
      zu_Currency(a);
      ta = TYP_CURRENCY;
    } else if (ta == TYP_CURRENCY && Ist_Ganzzahltyp(tb) && lb) {
      zu_Currency(b);
      tb = TYP_CURRENCY;
    } else if (ta == TYP_CURRENCY && la && Ist_Ganzzahltyp(tb)) {
      if (!zu_Ganzzahl(a, tb)) return false;
      ta = tb;
    } else if (tb == TYP_CURRENCY && lb && Ist_Ganzzahltyp(ta)) {
      if (!zu_Ganzzahl(b, ta)) return false;
      tb = ta;
    }
  }

  // What is left must have one type; a BOOLEAN and a byte compare as bytes.
  const bool bytes = (ta == TYP_BOOLEAN && tb == TYP_BYTE) || (ta == TYP_BYTE && tb == TYP_BOOLEAN);
  if (ta != tb && !bytes) {
    return melden_("der erste Faktor ist vom Type " + Typwort(ta) + " und der zweite Faktor ist vom Type " +
                   Typwort(tb));
  }
  return true;
}

void ZWC_class::Faktor_STM_TAB_eintragen(std::string_view text) {
  // "; " + text + the factor's part; the load appends " /" and its own part.
  const auto kommentar = [text](std::string_view teil) {
    std::string k;
    k.reserve(text.size() + teil.size() + 4);
    k += "; ";
    k += text;
    k += teil;
    return k;
  };
  const int32_t anzahl = ZUW_akt_lesen().Quelle_counter;
  if (ZUW_LIS.LISTcounter > 0 && anzahl == 1) {
    Quelle_in_STM_TAB_eintragen(kommentar(" - Ausdruck"), 1);
  } else if (ZUW_LIS.LISTcounter > 0 && anzahl == 2) {
    if (!Typeanpassung_bei_2_Faktoren()) return;
    Quelle_in_STM_TAB_eintragen(kommentar(" - Ausdruck erster Faktor"), 1);
    Quelle_in_STM_TAB_eintragen(kommentar(" - Ausdruck zweiter Faktor"), 2);
    Zuweisung_Operator_ausfuehren(1);
  } else {
    Fehler_an_Position_melden(Pfad("Faktor_STM_TAB_eintragen"),
                              "Die Verknuepfung von mehr als 2 Faktoren wird noch nicht unterstuetzt");
  }
}

namespace {

// Registers r1..r8 of a parameter or local of the procedure being compiled;
// nullptr when it is not there (reported by the look-up).
const Register_Liste* Lokale_Register(ZWC_Tabellen& z, std::string_view name) {
  const int32_t i = z.lokalen_Parameter_suchen(name);
  if (i == 0) return nullptr;
  return &z.PROC_akt_lesen().Parameter[i].Register;
}

// LDI of an 8-digit DWORD value text into D0..D3.
void DWORD_laden(Ausgabe& aus, std::string_view wert, const Register_Block& r) {
  for (int32_t k = 0; k < 4; ++k) aus(STM_LDI, DWORD_Byte(wert, k), r.D(k));
}

// LDI of a CURRENCY value text into C0..C7.
void CURRENCY_laden(Ausgabe& aus, std::string_view wert, const Register_Block& r) {
  const uint64_t v = static_cast<uint64_t>(Currencywert(wert).value_or(0));
  for (int32_t k = 0; k < 8; ++k) aus(STM_LDI, "0x" + Hex((v >> (8 * k)) & 0xFF, 2), r.C(k));
}

// What the load of one factor reads: the tables, the level and its factor,
// the factor's registers, the statement writer and the comment so far.
// Each kind of factor has a load of its own.
struct Ladung {
  ZWC_Tabellen& z;
  const ZUW_REC& e;
  const Quelle_REC& q;
  const Register_Block& r;
  Ausgabe& aus;
  const std::string& k;
  void ungueltig(std::string_view pfad, int32_t typ) const {
    z.Fehler_an_Position_melden(pfad, "kein gueltiger ASM_type angegeben (" + ASM_type_To_String(typ) + ")");
  }

  void VAR_laden() const;
  void Register_laden() const;
  void Zahlenwert_laden() const;
  void Konstante_laden() const;
  void Lokale_Variable_laden() const;
  void CONST_ARRAY_Element_laden() const;
  void VAR_ARRAY_Element_laden() const;
};

// An I/O register (kind V), with the instructions that reach it; a 16-bit
// register as a pair with interrupts held off.
void Ladung::Register_laden() const {
  const std::string& name = q.Name;
  switch (q.ASM_type) {
    case TYP_BYTECONREG: aus.Kommentar_aus(k, " Byte-REG ", name); break;
    case TYP_WORDCONREG: aus.Kommentar_aus(k, " Word-REG (", name, ")"); break;
    case TYP_BYTECONVAR: aus.Kommentar_aus(k, " Byte-VAR (", name, ")"); break;
    default: aus.Kommentar_aus(k, " Word-VAR (", name, ")"); break;
  }
  if (Grundtyp(q.ASM_type) == TYP_BYTE) {
    registerzugriff::Byte_lesen(aus, registerzugriff::Register_Byte(z, name, q.ASM_type, 0), r.L());
  } else {
    registerzugriff::Interrupts_angehalten(
        aus, [&] { registerzugriff::Paar_lesen(aus, z, name, q.ASM_type, r.L(), r.H()); });
  }
}

// A global variable or an I/O register (kind V) by its label.
void Ladung::VAR_laden() const {
  const std::string& name = q.Name;
  switch (q.ASM_type) {
    case TYP_BYTECONREG:
    case TYP_WORDCONREG:
    case TYP_BYTECONVAR:
    case TYP_WORDCONVAR: return Register_laden();
    case TYP_BOOLEAN:
    case TYP_BYTE:
      aus.Kommentar_aus(k, " Byte-VAR (", name, ")");
      aus(STM_LDS, name, r.L());
      return;
    case TYP_WORD:
      aus.Kommentar_aus(k, " Word-VAR (", name, ")");
      aus(STM_LDS, name, r.L());
      aus(STM_LDS, name + "+1", r.H());
      return;
    case TYP_DWORD:
      aus.Kommentar_aus(k, " DWord-VAR (", name, ")");
      for (int32_t i = 0; i < 4; ++i) aus(STM_LDS, i == 0 ? name : name + "+" + std::to_string(i), r.D(i));
      return;
    case TYP_CURRENCY:
      aus.Kommentar_aus(k, " Currency-VAR (", name, ")");
      for (int32_t i = 0; i < 8; ++i) aus(STM_LDS, i == 0 ? name : name + "+" + std::to_string(i), r.C(i));
      return;
    case TYP_CHAR:
      if (e.ASM_type == TYP_STRING) {
        aus.Kommentar_aus(k, " Char-VAR zu String (", name, ")");
        aus(STM_LDS, name, "R19");
        aus(STM_CHAR_anhaengen, z.Marke_erzeugen("PRG_VAR_STRING"));
      } else {
        aus.Kommentar_aus(k, " Char-VAR (", name, ")");
        aus(STM_LDS, name, r.L());
      }
      return;
    case TYP_STRING:
      if (e.ASM_type == TYP_CHAR) {
        // One character; its index is in R16.
        aus.Kommentar_aus(k, "; Zuweisung STRING zu CHAR (", name, ")");
        aus(STM_CLR, "R17");
        aus(STM_LDI_LOW, name, "ZL");
        aus(STM_LDI_HIGH, name, "ZH");
        aus(STM_ADD, r.L(), "ZL");
        aus(STM_ADC, r.H(), "ZH");
        aus(STM_LD, "Z", r.L());
      } else {
        const std::string a = z.Marke_erzeugen("PRG_CONST_STRING");
        const std::string b = z.Marke_erzeugen("PRG_CONST_STRING");
        const std::string c = z.Marke_erzeugen("PRG_CONST_STRING");
        aus(STM_LDI_LOW, name, "ZL");
        aus(STM_LDI_HIGH, name, "ZH");
        aus(STM_STRING_VAR_Laenge, a);
        aus(STM_STRING_VAR_kopieren, b, c);
      }
      return;
    default:
      ungueltig("ZWC_02/Quelle_in_STM_TAB_eintragen/ANW_Type=V", q.ASM_type);
      return;
  }
}

// A literal (kind W); a string literal is copied from flash to the stack.
void Ladung::Zahlenwert_laden() const {
  aus.Kommentar_aus(k, " Zahlenwert (", q.Wert, ")");
  switch (q.ASM_type) {
    case TYP_BOOLEAN:
    case TYP_BYTE:
    case TYP_CHAR: aus(STM_LDI, q.Wert, r.L()); return;
    case TYP_WORD:
      aus(STM_LDI_LOW, q.Wert, r.L());
      aus(STM_LDI_HIGH, q.Wert, r.H());
      return;
    case TYP_DWORD: DWORD_laden(aus, q.Wert, r); return;
    case TYP_CURRENCY: CURRENCY_laden(aus, q.Wert, r); return;
    case TYP_STRING: {
      z.CONST_STRING_Liste.push_back(q.Wert);
      const std::string marke = std::string(MARKE_KONSTANTEN_STRING) + std::to_string(z.CONST_STRING_Liste.size() - 1);
      const std::string adresse = "2*" + marke;
      aus.Kommentar_aus(k, " Kopieren der String-Konstante in den Stack (", q.Wert, ")");
      aus(STM_LDI_LOW, adresse, "ZL");
      aus(STM_LDI_HIGH, adresse, "ZH");
      if (z.hat_ELPM) {
        aus(STM_LDI_Byte3, adresse, "R29");
        aus(STM_OUT, "R29", "RAMPZ");
      }
      const std::string a = z.Marke_erzeugen("PRG_CONST_STRING");
      const std::string b = z.Marke_erzeugen("PRG_CONST_STRING");
      const std::string c = z.Marke_erzeugen("PRG_CONST_STRING");
      aus(STM_STRING_CONST_Laenge, a);
      aus(STM_STRING_CONST_kopieren, b, c);
      return;
    }
    default: ungueltig("ZWC_02/Quelle_in_STM_TAB_eintragen/ANW_Type=W", q.ASM_type); return;
  }
}

// A constant (kind C) by its value text.
void Ladung::Konstante_laden() const {
  const std::string& name = q.Name;
  constexpr std::string_view kPfad = "ZWC_02/Quelle_in_STM_TAB_eintragen/ANW_Type=C";
  if (q.ASM_type == TYP_STRING) {
    ungueltig(kPfad, q.ASM_type);
    return;
  }
  const std::string wert = z.CONST_NAME_TO_WERT(name);
  aus.Kommentar_aus(k, " Konstante CONST (", name, ")");
  switch (q.ASM_type) {
    case TYP_BYTECONREG:
    case TYP_BOOLEAN:
    case TYP_BYTE:
    case TYP_CHAR: aus(STM_LDI, wert, r.L()); return;
    case TYP_WORDCONREG:
    case TYP_WORD:
      aus(STM_LDI_LOW, wert, r.L());
      aus(STM_LDI_HIGH, wert, r.H());
      return;
    case TYP_DWORD: DWORD_laden(aus, wert, r); return;
    case TYP_CURRENCY: CURRENCY_laden(aus, wert, r); return;
    default: ungueltig(kPfad, q.ASM_type); return;
  }
}

// A parameter or local (kind L or D) from its registers.
void Ladung::Lokale_Variable_laden() const {
  const std::string& name = q.Name;
  aus.Kommentar_aus(k, q.ANW_Type == ANW_Parameter ? " lokaler Uebergabeparameter (" : " lokale, dynamische Variable VAR (",
                    name, ")");
  const Register_Liste* reg = Lokale_Register(z, name);
  if (reg == nullptr) return;
  const auto mov = [&](int32_t anzahl, const std::function<std::string(int32_t)>& ziel) {
    for (int32_t i = 0; i < anzahl; ++i) aus(STM_MOV, (*reg)[i + 1], ziel(i));
  };
  switch (q.ASM_type) {
    case TYP_BOOLEAN:
    case TYP_BYTE: mov(1, [&](int32_t) { return r.L(); }); return;
    case TYP_WORD: mov(2, [&](int32_t i) { return r.R(i); }); return;
    case TYP_DWORD: mov(4, [&](int32_t i) { return r.D(i); }); return;
    case TYP_CURRENCY: mov(8, [&](int32_t i) { return r.C(i); }); return;
    case TYP_CHAR:
      if (e.ASM_type == TYP_STRING) {
        aus(STM_MOV, (*reg)[1], "R19");
        aus(STM_CHAR_anhaengen, z.Marke_erzeugen("PRG_VAR_STRING"));
      } else {
        aus(STM_MOV, (*reg)[1], r.L());
      }
      return;
    default:
      ungueltig(std::string("ZWC_02/Quelle_in_STM_TAB_eintragen/ANW_Type=") + Buchstabe(q.ANW_Type), q.ASM_type);
      return;
  }
}

// An element of a constant array (kind A) from flash; factor 1, its index in
// R16:R17.
void Ladung::CONST_ARRAY_Element_laden() const {
  const std::string& name = q.Name;
  // An array element is factor 1; its index is in R16:R17.
  constexpr std::string_view kPfad = "ZWC_02/Quelle_in_STM_TAB_eintragen/ANW_Type=A/Zuweisung CONST ARRAY";
  const int32_t typ = q.ASM_type;
  if (typ != TYP_BYTE && typ != TYP_CHAR && typ != TYP_WORD && typ != TYP_DWORD) {
    ungueltig(kPfad, typ);
    return;
  }
  const std::string basis = CONST_ARRAY_Basis(z, name, typ);
  aus.Kommentar_aus(k, "; CONST ARRAY (", name, ")");
  if (z.hat_ELPM) {
    aus(STM_CLR, "R28");
    aus(STM_LDI_Byte3, basis, "R29");
  }
  aus(STM_LDI_LOW, basis, "ZL");
  aus(STM_LDI_HIGH, basis, "ZH");
  const int32_t schiebungen = typ == TYP_WORD ? 1 : typ == TYP_DWORD ? 2 : 0;
  for (int32_t i = 0; i < schiebungen; ++i) {
    aus(STM_LSL_ROL, "R16", "R17");
    if (z.hat_ELPM) aus(STM_ROL, "R28");
  }
  aus(STM_ADD, "R16", "ZL");
  aus(STM_ADC, "R17", "ZH");
  if (z.hat_ELPM) {
    aus(STM_ADC, "R28", "R29");
    aus(STM_OUT, "R29", "RAMPZ");
  }
  const int32_t lesen = z.hat_ELPM ? STM_ELPM : STM_LPM;
  switch (typ) {
    case TYP_WORD:
      aus(lesen, "Z+", r.L());
      aus(lesen, "Z+", r.H());
      return;
    case TYP_DWORD:
      for (int32_t i = 0; i < 4; ++i) aus(lesen, "Z+", r.D(i));
      return;
    default: aus(lesen, "Z", r.L()); return;
  }
}

// An element of a variable array (kind Y or Z) from SRAM; its index in R16:R17.
void Ladung::VAR_ARRAY_Element_laden() const {
  const std::string& name = q.Name;
  constexpr std::string_view kPfad = "ZWC_02/Quelle_in_STM_TAB_eintragen/ANW_Type=Y/Zuweisung VAR ARRAY";
  const int32_t typ = q.ASM_type;
  if (typ != TYP_BYTE && typ != TYP_WORD) {
    ungueltig(kPfad, typ);
    return;
  }
  const std::string basis = VAR_ARRAY_Basis(z, name, typ);
  aus.Kommentar_aus(k, "; VAR ARRAY (", name, ")");
  aus(STM_LDI_LOW, basis, "ZL");
  aus(STM_LDI_HIGH, basis, "ZH");
  if (typ == TYP_WORD) aus(STM_LSL_ROL, "R16", "R17");
  aus(STM_ADD, r.L(), "ZL");
  aus(STM_ADC, r.H(), "ZH");
  if (typ == TYP_WORD) {
    aus(STM_LD, "Z+", r.L());
    aus(STM_LD, "Z", r.H());
  } else {
    aus(STM_LD, "Z", r.L());
  }
}

}  // namespace

void ZWC_class::Quelle_in_STM_TAB_eintragen(std::string kommentar, int32_t n) {
  const ZUW_REC& e = ZUW_akt_lesen();
  const Quelle_REC& q = e.Quelle[n];
  const Register_Block r = Registerauswahl(e.ASM_type, q, n);
  std::string k(std::move(kommentar));

  if (e.ASM_type == TYP_STRING && n == 1) {
    const int32_t laenge = NAME_TAB[NAME_TAB.letzter_Treffer(e.Name, NAME_TAB_counter)].String_Laenge;
    const std::string l = std::to_string(laenge);
    STM_anhaengen(STM_LDI, k + " Laenge Ziel-STRING (" + e.Name + ")=" + l, l, "R16");
    STM_anhaengen(STM_CLR, "", "R17");
  }
  k += " /";
  // The comment of the load is k and a description; room for it at once.
  std::string anfang;
  anfang.reserve(k.size() + 48 + q.Name.size() + q.Wert.size());
  anfang = k;
  Ausgabe aus(*this, std::move(anfang));
  const Ladung l{*this, e, q, r, aus, k};

  switch (q.ANW_Type) {
    case ANW_Variable: return l.VAR_laden();
    case ANW_Literal: return l.Zahlenwert_laden();
    case ANW_Konstante: return l.Konstante_laden();
    case ANW_Parameter:
    case ANW_Lokal: return l.Lokale_Variable_laden();
    // The call has left the result in place (R16 upwards, moved to the
    // second factor's registers when it is the second factor).
    case ANW_Funktion: return;
    case ANW_Konstanten_Array: return l.CONST_ARRAY_Element_laden();
    case ANW_Array_1D:
    case ANW_Array_2D: return l.VAR_ARRAY_Element_laden();
    case ANW_Umwandlung: return Umwandlung_laden(*this, e, q, r, aus);
    default:
      Fehler_an_Position_melden("ZWC_02/Quelle_in_STM_TAB_eintragen",
                                std::string("ANW_type (") + Buchstabe(q.ANW_Type) + ") wurde nicht programmiert");
      return;
  }
}

}  // namespace tivora
