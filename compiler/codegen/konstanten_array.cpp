// Constant arrays: tables of values in program flash, declared in a CONST
// section with their index range, element type and element list. The
// element list starts with the element of the lower bound; the assembly
// writer lays the tables out under their names after the program code.

#include "compiler/codegen/zwc.h"
#include "compiler/frontend/compiler_deklarationen.h"

namespace tivora {

// Each array step works on the current NAME_TAB entry and requires its name to be entered already.
bool ZWC_class::CONST_ARRAY_Name_pruefen(std::string_view prozedur, std::string_view text) {
  if (!NAME_TAB[NAME_TAB_counter].Name.empty()) return true;
  melden(prozedur, "Name des ARRAYS noch nicht eingetragen (" + std::string(text) + ")");
  return false;
}

bool ZWC_class::CONST_ARRAY_von_eintragen(std::string_view text, int32_t code) {
  if (!CONST_ARRAY_Name_pruefen("CONST_ARRAY_von_eintragen", text)) return false;
  std::string grenze(text);
  // The lower bound must be a valid WORD literal. This step starts a new CONST_ARRAY_REC, so it
  // has to come before the steps for the upper bound, the type and the elements, which all write
  // record CONST_ARRAY_counter.
  if (!CONST_WERT_ueberpruefen(grenze, code, TYP_WORD)) return false;
  NAME_TAB.ANW_Type_setzen(NAME_TAB_counter, ANW_Konstanten_Array);
  if (!Inc_CONST_ARRAY_counter()) return false;
  CONST_ARRAY_REC* a = CONST_ARRAY_LIS.schreiben(CONST_ARRAY_counter);
  a->Name = NAME_TAB[NAME_TAB_counter].Name;
  // `grenze` now holds the WORD normal form, so its value fits in 16 bits.
  a->Untergrenze = static_cast<uint16_t>(Normalform_Zahl(grenze));
  return true;
}

bool ZWC_class::CONST_ARRAY_bis_WERT_eintragen(std::string_view text, int32_t code) {
  if (!CONST_ARRAY_Name_pruefen("CONST_ARRAY_bis_WERT_eintragen", text)) return false;
  CONST_ARRAY_REC* a = CONST_ARRAY_LIS.schreiben(CONST_ARRAY_counter);
  // nullptr means that no array record was started or that it cannot be written.
  if (a == nullptr) return false;
  return Array_Elementanzahl("CONST_ARRAY_bis_WERT_eintragen", text, code, a->Untergrenze, a->Elementanzahl);
}

bool ZWC_class::CONST_ARRAY_bis_CONST_eintragen(std::string_view name) {
  constexpr std::string_view kProzedur = "CONST_ARRAY_bis_CONST_eintragen";
  const int32_t i = NAME_in_NAME_TAB_suchen(name);
  if (i == 0) return false;
  if (!CONST_ARRAY_Name_pruefen(kProzedur, name)) return false;
  const NT_REC& grenze = NAME_TAB[i];
  // An upper bound given by name must be a WORD constant. Its stored value is in hex normal form,
  // so it is passed on with UT_Hex_Zahl.
  if (grenze.ASM_type != TYP_WORD) {
    melden(kProzedur, "der Endwertes fuer das Konstanten-ARRAY muss vom Typ <WORD> sein");
    return false;
  }
  // A WORD variable has no value at compile time.
  if (grenze.ANW_Type != ANW_Konstante) {
    melden(kProzedur, "der Endwert fuer das Konstanten-ARRAY muss eine Konstante sein (" + std::string(name) + ")");
    return false;
  }
  CONST_ARRAY_REC* a = CONST_ARRAY_LIS.schreiben(CONST_ARRAY_counter);
  if (a == nullptr) return false;
  const std::string wert = grenze.Wert;
  return Array_Elementanzahl(kProzedur, wert, UT_Hex_Zahl, a->Untergrenze, a->Elementanzahl);
}

bool ZWC_class::CONST_ARRAY_Type_eintragen(std::string_view typname) {
  constexpr std::string_view kProzedur = "CONST_ARRAY_Type_eintragen";
  if (!CONST_ARRAY_Name_pruefen(kProzedur, typname)) return false;
  if (NAME_TAB[NAME_TAB_counter].ASM_type != 0) {
    melden(kProzedur, "Typ des ARRAYS bereits eingetragen (" + std::string(typname) + ")");
    return false;
  }
  const int32_t typ = TYPE_NAME_IN_TYPE(typname);
  if (!Ist_Wert_bis_DWORD(typ)) {
    melden(kProzedur, "in eiem ARRAY koennen nur die Typen: Boolean, Byte, Word, Char genutzt werden");
    return false;
  }
  CONST_ARRAY_REC* a = CONST_ARRAY_LIS.schreiben(CONST_ARRAY_counter);
  if (a == nullptr) return false;
  // The type is stored both in NAME_TAB and in the record. Elements are checked against the
  // record's copy.
  NAME_TAB.ASM_type_setzen(NAME_TAB_counter, typ);
  a->Element_ASM_type = typ;
  return true;
}

bool ZWC_class::CONST_ARRAY_Element_eintragen(std::string_view text, int32_t code) {
  constexpr std::string_view kProzedur = "CONST_ARRAY_Element_eintragen";
  if (!CONST_ARRAY_Name_pruefen(kProzedur, text)) return false;
  CONST_ARRAY_REC* a = CONST_ARRAY_LIS.schreiben(CONST_ARRAY_counter);
  if (a == nullptr) return false;
  std::string wert(text);
  // Each element is checked and converted to normal form before the count limit applies.
  // Elementanzahl comes from an upper-bound step.
  if (!CONST_WERT_ueberpruefen(wert, code, a->Element_ASM_type)) return false;
  if (a->Element_Liste.size() >= a->Elementanzahl) {
    melden(kProzedur, "Anzahl der vereinbarten Array-Elemente wurde ueberschritten (" +
                          std::to_string(a->Elementanzahl) + ")");
    return false;
  }
  a->Element_Liste.push_back(std::move(wert));
  return true;
}

void ZWC_class::CONST_ARRAY_Ende_eintragen() {
  const CONST_ARRAY_REC& a = CONST_ARRAY_LIS[CONST_ARRAY_counter];
  // A count mismatch is only reported. The counter still advances, so the declaration ends either
  // way and the next one gets a new entry.
  if (a.Element_Liste.size() != a.Elementanzahl) {
    melden("CONST_ARRAY_Ende_eintragen", "die Anzahl der vereinbarten Array-Elemente (" +
                                             std::to_string(a.Elementanzahl) +
                                             ") stimmt nicht mit der Anzahl der eingetragenen Array-Elemente (" +
                                             std::to_string(a.Element_Liste.size()) + ") ueberein");
  }
  Inc_NAME_TAB_counter();
}

}  // namespace tivora
