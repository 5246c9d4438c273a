// Assignment targets: the level of a plain variable, parameter or local, and
// the levels of an array element target with the code that computes and
// pushes the element's address.
#include "compiler/codegen/ausdruck_intern.h"
#include "compiler/codegen/zwc.h"

namespace tivora {

using namespace ausdruck;

namespace {

// Clears the new current level; the caller fills it.
ZUW_REC* Ebene_oeffnen(ZWC_Tabellen& z) {
  // The counter advances before the record is fetched, so the cleared record is the new top level;
  // a failed increment opens nothing and gives null.
  if (!z.Inc_ZUW_LIS_LISTcounter()) return nullptr;
  ZUW_REC* e = z.ZUW_akt();
  if (e != nullptr) *e = ZUW_REC{};
  return e;
}

// A WORD level for an array index.
bool Index_Ebene_oeffnen(ZWC_Tabellen& z, int32_t typ = TYP_WORD) {
  ZUW_REC* e = Ebene_oeffnen(z);
  if (e == nullptr) return false;
  e->ASM_type = typ;
  e->ASM_Grund_type = typ;
  return true;
}

std::string Anzahl_Text(uint16_t anzahl) { return "0x" + Hex(anzahl, 4); }

}  // namespace

bool ZWC_class::Zuweisung_Ziel_eintragen(std::string_view name) {
  ANW_Art art = ANW_frei;
  int32_t typ = 0;
  // An unknown name, a kind that is not a value variable or a zero type refuses the target before
  // any level opens.
  if (!NAME_ANW_und_Typ_lesen(name, art, typ)) return false;
  if (!Ist_Wertvariable(art) || typ == 0) return false;
  ZUW_REC* e = Ebene_oeffnen(*this);
  if (e == nullptr) return false;
  e->Name = name;
  e->ASM_type = typ;
  e->ASM_Grund_type = Grundtyp(typ);
  e->ANW_Type = art;
  return true;
}

bool ZWC_class::Zuweisung_Ziel_VAR_ARRAY_eintragen(std::string_view name) {
  ANW_Art art = ANW_frei;
  int32_t typ = 0;
  if (!NAME_ANW_und_Typ_lesen(name, art, typ) || art != ANW_Array_1D || typ == 0) return false;
  ZUW_REC* e = Ebene_oeffnen(*this);
  if (e == nullptr) return false;
  e->Ziel_Array = true;
  e->Name = name;
  e->ASM_type = typ;
  e->ASM_Grund_type = typ;
  e->ANW_Type = ANW_Array_1D;
  // The index level opens above the target, so after success the current level is the WORD index
  // and the target lies one below it.
  return Index_Ebene_oeffnen(*this);
}

bool ZWC_class::Zuweisung_Ziel_VAR_ARRAY_2D_eintragen(std::string_view name) {
  ANW_Art art = ANW_frei;
  int32_t typ = 0;
  if (!NAME_ANW_und_Typ_lesen(name, art, typ) || art != ANW_Array_2D || typ == 0) return false;
  ZUW_REC* e = Ebene_oeffnen(*this);
  if (e == nullptr) return false;
  e->Ziel_Array = true;
  e->Name = name;
  e->ASM_type = typ;
  e->ASM_Grund_type = typ;
  e->ANW_Type = ANW_Array_2D;
  // The second index level below, the first above it (current).
  return Index_Ebene_oeffnen(*this) && Index_Ebene_oeffnen(*this);
}

void ZWC_class::VAR_ARRAY_Ziel_Adresse() {
  const ZUW_REC& ziel = ZUW_akt_lesen();
  // The current level is read as the array target: its Name and element type pick the base label
  // and the scaling; Z gets the base address and R16:R17 holds the index.
  const std::string basis = VAR_ARRAY_Basis(*this, ziel.Name, ziel.ASM_type);
  STM_anhaengen(STM_LDI_LOW, "; VAR ARRAY Ziel Zeiger berechnen (" + ziel.Name + ")", basis, "ZL");
  STM_anhaengen(STM_LDI_HIGH, "", basis, "ZH");
  // Each LSL/ROL pair doubles R16:R17: index 5 becomes offset 10 for WORD and 20 for DWORD
  // elements, while one-byte types add the index as it stands.
  const int32_t schiebungen = ziel.ASM_type == TYP_WORD ? 1 : ziel.ASM_type == TYP_DWORD ? 2 : 0;
  for (int32_t i = 0; i < schiebungen; ++i) STM_anhaengen(STM_LSL_ROL, "", "R16", "R17");
  STM_anhaengen(STM_ADD, "", "R16", "ZL");
  STM_anhaengen(STM_ADC, "", "R17", "ZH");
  // The low byte goes first, so the code that takes the address must pop ZH before ZL.
  STM_anhaengen(STM_PUSH, "", "ZL");
  STM_anhaengen(STM_PUSH, "", "ZH");
}

void ZWC_class::Zuweisung_Ziel_VAR_ARRAY_POS_eintragen() {
  Faktor_STM_TAB_eintragen("VAR ARRAY-1D POSITION");
  Ruecksetzen_Zuweisung();
  VAR_ARRAY_Ziel_Adresse();
}

void ZWC_class::Zuweisung_Ziel_VAR_ARRAY_POS_2D_01_eintragen() {
  Faktor_STM_TAB_eintragen("VAR ARRAY-2D POSITION 01");
  Ruecksetzen_Zuweisung();
  // The target level lies below the second index level.
  const std::string& name = ZUW_LIS[ZUW_LIS.LISTcounter - 1].Name;
  const int32_t i = VAR_ARRAY_finden(*this, name);
  if (i == 0) {
    Fehler_an_Position_melden("ZWC_01/Zuweisung_Ziel_VAR_ARRAY_POS_2D_01_eintragen",
                              "das gesuchte ARRAY <" + name + "> wurde nicht gefunden");
  }
  // The row length Elementanzahl_2 in R18:R19 multiplies the first index in R16:R17; with 10
  // elements per row and first index 3, the product 30 is pushed.
  const std::string t = Anzahl_Text(VAR_ARRAY_LIS[i].Elementanzahl_2);
  STM_anhaengen(STM_LDI_LOW, "", t, "R18");
  STM_anhaengen(STM_LDI_HIGH, "", t, "R19");
  STM_anhaengen(STM_zuw_op_mul_word);
  STM_anhaengen(STM_PUSH, "", "R16");
  STM_anhaengen(STM_PUSH, "", "R17");
}

void ZWC_class::Zuweisung_Ziel_VAR_ARRAY_POS_2D_02_eintragen() {
  Faktor_STM_TAB_eintragen("VAR ARRAY-2D POSITION 02");
  Ruecksetzen_Zuweisung();
  // Popped in reverse push order, the row offset is added into R16:R17 with the second index: 30 +
  // 4 = 34, which VAR_ARRAY_Ziel_Adresse then scales by the element width.
  STM_anhaengen(STM_POP, "", "R19");
  STM_anhaengen(STM_POP, "", "R18");
  STM_anhaengen(STM_ADD, "", "R18", "R16");
  STM_anhaengen(STM_ADC, "", "R19", "R17");
  VAR_ARRAY_Ziel_Adresse();
}

}  // namespace tivora
