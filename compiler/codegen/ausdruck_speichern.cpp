// The store of an expression's value (R16 upwards, a STRING on the stack
// with its length in R17) into the target of the current level.
#include "compiler/codegen/ausdruck_intern.h"
#include "compiler/codegen/registerzugriff.h"
#include "compiler/codegen/zwc.h"

namespace tivora {

using namespace ausdruck;

namespace {
// Prefix for the error paths of the target store.
constexpr std::string_view kProz = "Ziel_in_STM_TAB_eintragen";
}

// Chooses the store by the target's kind, then by its type. The value is read from R16 upward, or
// from the stack for a STRING.
void ZWC_class::Ziel_in_STM_TAB_eintragen(std::string_view kommentar) {
  const ZUW_REC& e = ZUW_akt_lesen();
  const std::string& name = e.Name;
  // The comment: kommentar + " / " + a part naming the target, in one piece.
  const auto c = [&](std::string_view teil, std::string_view rest = ")") {
    std::string k;
    k.reserve(kommentar.size() + 3 + teil.size() + name.size() + rest.size());
    k += kommentar;
    k += " / ";
    k += teil;
    k += name;
    k += rest;
    return k;
  };
  const auto typ_ungueltig = [&] {
    Fehler_an_Position_melden(Pfad(kProz) + "/ziel_ANW_type=" + Buchstabe(e.ANW_Type),
                              "kein gueltiger Ziel_ASM_type angegeben (" + ASM_type_To_String(e.ASM_type) + ")");
  };
  // "name", "name+1", ...
  const auto adresse = [&](int32_t k) { return k == 0 ? name : name + "+" + std::to_string(k); };
  const auto r = [](int32_t k) { return "R" + std::to_string(16 + k); };

  switch (e.ANW_Type) {
    case ANW_Variable: {
      Ausgabe aus(*this, c(" VAR ("));
      switch (e.ASM_type) {
        // I/O registers and register variables are written through registerzugriff. The 16-bit
        // pair is written with interrupts held off, so no interrupt sees half a value.
        case TYP_BYTECONREG:
        case TYP_BYTECONVAR:
          registerzugriff::Byte_schreiben(aus, registerzugriff::Register_Byte(*this, name, e.ASM_type, 0), "R16");
          return;
        case TYP_WORDCONREG:
        case TYP_WORDCONVAR:
          registerzugriff::Interrupts_angehalten(
              aus, [&] { registerzugriff::Paar_schreiben(aus, *this, name, e.ASM_type, "R16", "R17"); });
          return;
        case TYP_BOOLEAN:
        case TYP_BYTE:
        case TYP_CHAR: aus(STM_STS, "R16", name); return;
        case TYP_WORD:
        case TYP_DWORD:
        case TYP_CURRENCY: {
          // One STS per byte. Example, DWORD: R16→name, R17→name+1, R18→name+2, R19→name+3.
          const int32_t bytes = Typbreite(e.ASM_type);
          for (int32_t k = 0; k < bytes; ++k) aus(STM_STS, r(k), adresse(k));
          return;
        }
        case TYP_STRING: {
          // Z is loaded with the target's label, and the routine copies the stacked text, whose
          // length is in R17.
          aus.Kommentar(c("Kopieren des Stacks in die Ziel-String (", ") - Laenge in R17"));
          const std::string l1 = Marke_erzeugen("PRG_CONST_STRING");
          const std::string l2 = Marke_erzeugen("PRG_CONST_STRING");
          aus(STM_LDI_LOW, name, "ZL");
          aus(STM_LDI_HIGH, name, "ZH");
          aus(STM_STRING_speichern, l1, l2);
          return;
        }
        default: typ_ungueltig(); return;
      }
    }

    case ANW_Lokal:
    case ANW_Parameter: {
      Ausgabe aus(*this, c(e.ANW_Type == ANW_Lokal ? " lokale, dynamische Variable VAR (" : " lokaler Uebergabeparameter ("));
      const PROC_REC& p = PROC_akt_lesen();
      // Slots are numbered from 1, so a value below 2 means the procedure has no parameter or
      // local at all.
      if (p.naechster_Parameter < 2) {
        Fehler_an_Position_melden(Pfad(kProz), "keine lokalen Variablen vorhanden");
        return;
      }
      int32_t slot = 0;
      // The scan is bounded by LEN_PARAMETER as well as the count; if a name occurs twice, the
      // last match wins.
      for (int32_t i = 1; i < p.naechster_Parameter && i <= LEN_PARAMETER; ++i) {
        if (p.Parameter[i].Name == name) slot = i;
      }
      if (slot == 0) {
        Fehler_an_Position_melden(Pfad(kProz), "die lokalen Variable <" + name + "> konnte nicht gefunden werden");
        return;
      }
      const int32_t bytes = Typbreite(e.ASM_type);
      if (bytes == 0) {
        Fehler_an_Position_melden(Pfad(kProz), "Statementdefinition <Ziel_L> nicht ausgewertet");
        return;
      }
      // Register lists are 1-based: R16 goes to Register[1], R17 to Register[2], and so on.
      for (int32_t k = 0; k < bytes; ++k) aus(STM_MOV, r(k), p.Parameter[slot].Register[k + 1]);
      return;
    }

    case ANW_Array_1D:
    case ANW_Array_2D: {
      // The element address lies on the stack, pushed by the target action.
      const int32_t bytes = Ist_Wert_bis_DWORD(e.ASM_type) ? Typbreite(e.ASM_type) : 0;
      Ausgabe aus(*this, c(" VAR ARRAY-1D ("));
      // The address is popped before the type check, so the stack is emptied even when the store
      // is rejected.
      aus(STM_POP, "ZH");
      aus(STM_POP, "ZL");
      if (bytes == 0) {
        typ_ungueltig();
        return;
      }
      // Every byte but the last uses post-increment. Example, WORD: R16 to Z+, then R17 to Z.
      for (int32_t k = 0; k < bytes; ++k) aus(STM_ST, r(k), k + 1 < bytes ? "Z+" : "Z");
      return;
    }

    default:
      Fehler_an_Position_melden(Pfad(kProz), std::string("ANW_type (") + Buchstabe(e.ANW_Type) + ") wurde nicht programmiert");
      return;
  }
}

}  // namespace tivora
