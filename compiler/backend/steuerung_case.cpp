// CASE selector OF arms [ELSE ...] ENDCASE. The selector is loaded once into
// R16 (R16:R17, R16..R19); each arm is a chain of unsigned compares with
// constants that goes on into the arm's statements on a match and to the
// next arm's test otherwise; every arm that something follows ends with a
// jump to the end. Every branch only skips the RJMP right behind it, so an
// arm's statements and a long list of values may be of any length.
#include <cstdint>
#include <optional>
#include <string>

#include "compiler/backend/steuerung_intern.h"
#include "compiler/codegen/statement_arten.h"
#include "compiler/codegen/zwc.h"

namespace tivora {

using namespace steuerung;

namespace {

// The number of an element's normal form: "0x" + hexadecimal digits, the
// eight digits of a DWORD, or a character between single quotes.
std::optional<uint32_t> Elementzahl(const std::string& wert) {
  if (wert.size() == 3 && wert.front() == '\'' && wert.back() == '\'') {
    return static_cast<unsigned char>(wert[1]);
  }
  std::string_view ziffern = wert;
  if (ziffern.starts_with("0x") || ziffern.starts_with("0X")) ziffern.remove_prefix(2);
  if (ziffern.empty() || ziffern.size() > 8) return std::nullopt;
  uint32_t n = 0;
  for (char c : ziffern) {
    uint32_t d = 0;
    if (c >= '0' && c <= '9') {
      d = static_cast<uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      d = static_cast<uint32_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      d = static_cast<uint32_t>(c - 'a' + 10);
    } else {
      return std::nullopt;
    }
    n = n * 16 + d;
  }
  return n;
}

// "0x" + the two digits of byte k (0 = lowest) of an 8-digit DWORD form.
std::string DWORD_Byte(const std::string& wert, int32_t k) {
  const std::size_t pos = static_cast<std::size_t>(6 - 2 * k);
  if (wert.size() < pos + 2) return "0x00";
  return "0x" + wert.substr(pos, 2);
}

// How the selector is compared with a constant.
enum class Vergleich {
  gleich,  // equality: the caller branches with BREQ or BRNE
  ab,      // selector >= constant: BRCC
  bis,     // constant >= selector: BRCC
};

// The compare of R16 upwards with the constant v; the first statement
// carries the comment.
void Vergleichen(ZWC_Tabellen& z, int32_t breite, const std::string& v, Vergleich art, std::string kommentar) {
  Ausgabe aus(z, std::move(kommentar));
  const bool vertauscht = art == Vergleich::bis;
  switch (breite) {
    case 1:
      if (vertauscht) {
        aus(STM_LDI, v, "R17");
        aus(STM_VERGL_byte, "R16", "R17");
      } else {
        aus(STM_CPI, v, "R16");
      }
      break;
    case 2:
      aus(STM_LDI_LOW, v, "R18");
      aus(STM_LDI_HIGH, v, "R19");
      if (vertauscht) {
        aus(STM_VERGL_CP_word, "R16", "R18");
        aus(STM_VERGL_CPC_word, "R17", "R19");
      } else {
        aus(STM_VERGL_CP_word, "R18", "R16");
        aus(STM_VERGL_CPC_word, "R19", "R17");
      }
      break;
    default:
      for (int32_t k = 0; k < 4; ++k) aus(STM_LDI, DWORD_Byte(v, k), R(20 + k));
      for (int32_t k = 0; k < 4; ++k) {
        const std::string sel = R(16 + k);
        const std::string kon = R(20 + k);
        aus(k == 0 ? STM_CP : STM_CPC, vertauscht ? sel : kon, vertauscht ? kon : sel);
      }
      break;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Selector

bool ZWC_class::CASE_var_lesen(std::string_view name) {
  ANW_Art art = ANW_frei;
  int32_t typ = 0;
  const std::string n(name);
  if (!NAME_ANW_und_Typ_lesen(name, art, typ)) {
    melden("CASE_var_lesen", "Name <" + n + "> der CASE-Variablen konnte nicht gefunden werden");
    return false;
  }
  if (!Ist_Wertvariable(art)) {
    melden("CASE_var_lesen", "CASE kann nur fuer Variablen genutzt werden");
    return false;
  }
  if (!Inc_CASE_LIS_counter()) return false;
  CASE_REC* c = CASE_LIS_REC.schreiben(CASE_LIS_counter);
  *c = CASE_REC{};
  c->Marke_Ende = Marke_erzeugen("CASE");
  c->Marke_naechstes_Element = Marke_erzeugen("CASE");
  c->CASE_ASM_type = typ;

  const int32_t breite = Bytes(typ);
  if (breite == 0) {
    Fehler_an_Position_melden(
        art == ANW_Variable ? "ZwischenCode/CASE_var_lesen/ANW_type=V" : "ZwischenCode/CASE_var_lesen/ANW_type=L und D",
        "CASE fuer den ASM-Type <" + ASM_type_To_String(typ) + "> nicht programmiert");
    return true;
  }
  if (art == ANW_Variable) {
    Ausgabe aus(*this, std::string("; CASE OF - ") + Breitenwort(breite) + "-VAR (" + n + ")");
    for (int32_t b = 0; b < breite; ++b) aus(STM_LDS, Byte_Adresse(n, b), R(16 + b));
  } else {
    const int32_t p = lokalen_Parameter_suchen(name);
    if (p == 0) return true;
    const Register_Liste& reg = PROC_akt_lesen().Parameter[p].Register;
    Ausgabe aus(*this, art == ANW_Parameter ? "; CASE OF - lokaler Uebergabeparameter (" + n + ")"
                                  : "; CASE OF - lokale, dynamische Variable VAR (" + n + ")");
    for (int32_t b = 0; b < breite; ++b) aus(STM_MOV, reg[b + 1], R(16 + b));
  }
  return true;
}

// ---------------------------------------------------------------------------
// Elements

namespace {

// Bytes of the selector of the open CASE c; 0 when there is none, reported
// under `prozedur` for a type without compares.
int32_t Selektorbreite(ZWC_class& z, const CASE_REC* c, std::string_view prozedur) {
  if (c == nullptr) return 0;
  const int32_t breite = Bytes(c->CASE_ASM_type);
  if (breite == 0) {
    z.Fehler_an_Position_melden("ZwischenCode/" + std::string(prozedur),
                                "Der Typ " + ASM_type_To_String(c->CASE_ASM_type) + " ist nicht programmiert");
  }
  return breite;
}

// Starts an arm of the CASE c: the arm before it jumps to the end, its
// mismatch label is placed here, and this arm gets its own.
void Arm_beginnen(ZWC_Tabellen& z, CASE_REC& c) {
  if (c.erstes_Element) {
    c.erstes_Element = false;
    return;
  }
  z.STM_anhaengen(STM_RJMP, "; CASE - Sprung zu ENDCASE", c.Marke_Ende);
  z.STM_anhaengen(STM_Marke, "", c.Marke_naechstes_Element);
  c.Marke_naechstes_Element = z.Marke_erzeugen("CASE");
}

}  // namespace

void ZWC_class::CASE_Element_lesen(const std::string& wert, const std::string& text) {
  CASE_REC* c = CASE_LIS_REC.schreiben(CASE_LIS_counter);
  const int32_t breite = Selektorbreite(*this, c, "CASE_Element_lesen");
  if (breite == 0) return;
  Arm_beginnen(*this, *c);
  const std::string treffer = Marke_erzeugen("CASE");
  Vergleichen(*this, breite, wert, Vergleich::gleich, "; CASE OF - vergleiche Einzel-Element (" + text + ")");
  STM_anhaengen(STM_BREQ, "", treffer);
  STM_anhaengen(STM_RJMP, "", c->Marke_naechstes_Element);
  STM_anhaengen(STM_Marke, "", treffer);
}

void ZWC_class::CASE_STM_Bereich_Element(const std::string& von, const std::string& bis, const std::string& von_text,
                                         const std::string& bis_text) {
  constexpr std::string_view kProz = "CASE_STM_Bereich_Element";
  CASE_REC* c = CASE_LIS_REC.schreiben(CASE_LIS_counter);
  const int32_t breite = Selektorbreite(*this, c, kProz);
  if (breite == 0) return;
  // Bounds compare as the code does: unsigned.
  const std::optional<uint32_t> u = Elementzahl(von);
  const std::optional<uint32_t> o = Elementzahl(bis);
  if (!u || !o || !(*u < *o)) {
    melden(kProz, "Der <von> Wert (" + von_text + ") in einem CASE-Bereich muss immer kleiner sein " +
                      "als der <bis> wert (" + bis_text + ")");
    return;
  }
  Arm_beginnen(*this, *c);
  const std::string m1 = Marke_erzeugen("CASE");
  const std::string m2 = Marke_erzeugen("CASE");
  const std::string wort = Breitenwort(breite);
  Vergleichen(*this, breite, von, Vergleich::ab,
              "; CASE OF - vergleiche " + wort + "-Element-Bereich <von> (" + von_text + ")");
  STM_anhaengen(STM_BRCC, "", m2);
  STM_anhaengen(STM_RJMP, "", c->Marke_naechstes_Element);
  STM_anhaengen(STM_Marke, "", m2);
  Vergleichen(*this, breite, bis, Vergleich::bis,
              "; CASE OF - vergleiche " + wort + "-Element-Bereich <bis> (" + bis_text + ")");
  STM_anhaengen(STM_BRCC, "", m1);
  STM_anhaengen(STM_RJMP, "", c->Marke_naechstes_Element);
  STM_anhaengen(STM_Marke, "", m1);
}

void ZWC_class::CASE_STM_Listen_Element(const std::string& wert, const std::string& text) {
  CASE_REC* c = CASE_LIS_REC.schreiben(CASE_LIS_counter);
  const int32_t breite = Selektorbreite(*this, c, "CASE_STM_Listen_Element");
  if (breite == 0) return;
  if (c->neue_Liste) {
    c->neue_Liste = false;
    c->Marke_Liste = Marke_erzeugen("CASE");
    Arm_beginnen(*this, *c);
  }
  // A match jumps to the list's statements; a mismatch goes on to the
  // next element's compare.
  const std::string weiter = Marke_erzeugen("CASE");
  Vergleichen(*this, breite, wert, Vergleich::gleich, "; CASE OF - vergleiche Listen-Element (" + text + ")");
  STM_anhaengen(STM_BRNE, "", weiter);
  STM_anhaengen(STM_RJMP, "", c->Marke_Liste);
  STM_anhaengen(STM_Marke, "", weiter);
}

void ZWC_class::CASE_STM_Listen_Element_Ende(const std::string& wert, const std::string& text) {
  CASE_REC* c = CASE_LIS_REC.schreiben(CASE_LIS_counter);
  const int32_t breite = Selektorbreite(*this, c, "CASE_STM_Listen_Element_Ende");
  if (breite == 0) return;
  Vergleichen(*this, breite, wert, Vergleich::gleich, "; CASE OF - vergleiche letztes Listen-Element (" + text + ")");
  STM_anhaengen(STM_BREQ, "", c->Marke_Liste);
  STM_anhaengen(STM_RJMP, "", c->Marke_naechstes_Element);
  STM_anhaengen(STM_Marke, "", c->Marke_Liste);
}

bool ZWC_class::CASE_Element_annehmen(std::string_view ele_type, const std::string& wert, const std::string& text) {
  CASE_REC* c = CASE_LIS_REC.schreiben(CASE_LIS_counter);
  if (c == nullptr) return false;
  if (ele_type == "E") {
    c->Element_Text = text;
    c->Element_Wert = wert;
  } else if (ele_type == "B") {
    CASE_STM_Bereich_Element(c->Element_Wert, wert, c->Element_Text, text);
  } else if (ele_type == "L") {
    CASE_STM_Listen_Element(c->Element_Wert, c->Element_Text);
    c->Element_Text = text;
    c->Element_Wert = wert;
  } else {
    melden("CASE_Element_CONST_lesen", "der EleType <" + std::string(ele_type) + "> wird nicht ausgewertet");
  }
  return true;
}

bool ZWC_class::CASE_Element_CONST_lesen(std::string_view ele_type, std::string_view text, int32_t code) {
  CASE_REC* c = CASE_LIS_REC.schreiben(CASE_LIS_counter);
  if (c == nullptr) return false;
  std::string wert(text);
  if (!CONST_WERT_ueberpruefen(wert, code, c->CASE_ASM_type)) return false;
  return CASE_Element_annehmen(ele_type, wert, std::string(text));
}

bool ZWC_class::CASE_Element_CONST_NAME_lesen(std::string_view ele_type, std::string_view name) {
  const CASE_REC& c = CASE_LIS_REC[CASE_LIS_counter];
  if (CASE_LIS_counter <= 0) return false;
  ANW_Art art = ANW_frei;
  int32_t typ = 0;
  if (!NAME_ANW_und_Typ_lesen(name, art, typ)) return false;
  const std::string n(name);
  if (typ != c.CASE_ASM_type) {
    melden("CASE_Element_CONST_lesen", "der Typ des Elementes <" + n + "> = <" + ASM_type_To_String(typ) +
                                           "> stimmt nicht mit dem Typ der Case-Variablen <" +
                                           ASM_type_To_String(c.CASE_ASM_type) + "> ueberein");
    return false;
  }
  if (art != ANW_Konstante) return false;
  return CASE_Element_annehmen(ele_type, CONST_NAME_TO_WERT(name), n);
}

// ---------------------------------------------------------------------------
// Arms and the end

void ZWC_class::case_ele_ein() {
  const CASE_REC& c = CASE_LIS_REC[CASE_LIS_counter];
  CASE_Element_lesen(c.Element_Wert, c.Element_Text);
}

void ZWC_class::case_ele_lis_end() {
  CASE_REC* c = CASE_LIS_REC.schreiben(CASE_LIS_counter);
  if (c == nullptr) return;
  CASE_STM_Listen_Element_Ende(c->Element_Wert, c->Element_Text);
  c->neue_Liste = true;
}

void ZWC_class::case_else() {
  CASE_REC* c = CASE_LIS_REC.schreiben(CASE_LIS_counter);
  if (c == nullptr) return;
  // The last mismatch label leads into the ELSE part.
  if (c->erstes_Element) {
    c->erstes_Element = false;
  } else {
    STM_anhaengen(STM_RJMP, "; CASE - Sprung zu ENDCASE", c->Marke_Ende);
  }
  STM_anhaengen(STM_Marke, "; CASE OF ELSE", c->Marke_naechstes_Element);
  c->ELSE_gefunden = true;
}

void ZWC_class::case_end() {
  if (CASE_LIS_counter <= 0) {
    melden("case_end", "CASE-Schleife mehrfach beendet");
    return;
  }
  const CASE_REC& c = CASE_LIS_REC[CASE_LIS_counter];
  std::string kommentar = "; ENDCASE;";
  if (!c.ELSE_gefunden) {
    STM_anhaengen(STM_Marke, kommentar, c.Marke_naechstes_Element);
    kommentar.clear();
  }
  STM_anhaengen(STM_Marke, kommentar, c.Marke_Ende);
  CASE_LIS_REC.Eintrag_leeren(CASE_LIS_counter);
  --CASE_LIS_counter;
}

}  // namespace tivora
