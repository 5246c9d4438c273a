// Procedure and function declarations: the name and its entry label, the
// parameters and local variables with their registers from the bank R0..R15,
// and the end of the body with the return and the removal of the parameter
// and local names.

#include <algorithm>
#include <string>

#include "compiler/backend/prozeduren_intern.h"
#include "compiler/codegen/zwc.h"
#include "compiler/frontend/compiler_deklarationen.h"

namespace tivora {

using prozeduren::Registerbreite;

namespace {
constexpr std::string_view kTypEintrag = "PROC_FUNC_param_type_eintragen";
constexpr std::string_view kListenEintrag = "PROC_FUNC_param_type_eintragen/PROC_LISTE_Eintrag";
}  // namespace

// Enters a procedure or function name ("F" makes a function, any other text a procedure) in
// NAME_TAB, fills the current PROC_REC and opens the routine's statement range with its entry
// label. The duplicate, assembler-name and table-space checks all run before anything is written.
bool ZWC_class::PROC_FUNC_name_eintragen(std::string_view name, std::string_view art) {
  const std::string n(name);
  const ANW_Art a = art == "F" ? ANW_Funktion : ANW_Prozedur;
  if (NAME_vorhanden(name)) {
    melden("PROC_FUNC_name_eintragen", "Name bereits vergeben (" + n + ")");
    return false;
  }
  if (!Assemblername_pruefen("PROC_FUNC_name_eintragen", name)) return false;
  if (!NAME_TAB_Platz_pruefen() || !PROC_LISTE_Platz_pruefen()) return false;
  NAME_TAB.Name_setzen(NAME_TAB_counter, name);
  NAME_TAB.ANW_Type_setzen(NAME_TAB_counter, a);
  if (!Inc_NAME_TAB_counter()) return false;

  PROC_REC* p = PROC_akt();
  p->Name = n;
  p->Art = a;
  // Prozedur_Code grows on demand so that index PROC_LISTE_counter exists. The pair starts as
  // (STM_TAB_counter, STM_TAB_counter), taken before the entry label is appended.
  // PROC_FUNC_name_vergleichen sets its end when the routine closes.
  if (Prozedur_Code.size() <= static_cast<std::size_t>(PROC_LISTE_counter)) {
    Prozedur_Code.resize(static_cast<std::size_t>(PROC_LISTE_counter) + 1);
  }
  Prozedur_Code[static_cast<std::size_t>(PROC_LISTE_counter)] = {STM_TAB_counter, STM_TAB_counter};
  STM_anhaengen(STM_Marke,
                (a == ANW_Prozedur ? "; PROCEDURE - Anfang (" : "; FUNCTION - Anfang (") + n + ")", name);
  return true;
}

// Takes the first name of a declaration into the free slot at NAME_TAB_counter without advancing
// the counter, so the type step finds it there. "D" makes a local, any other text a parameter.
// Listen_Anfang records the slot so that further names sharing the same type can be typed
// together.
bool ZWC_class::PROC_FUNC_param_name_eintragen(std::string_view name, std::string_view art) {
  constexpr std::string_view kProz = "PROC_FUNC_param_name_eintragen";
  const std::string n(name);
  // List state is reset first, so an early error return leaves no list start from an earlier
  // declaration.
  Listen_Modus = false;
  Listen_Anfang = 0;
  if (!NAME_TAB_Platz_pruefen()) return false;
  const NT_REC& e = NAME_TAB[NAME_TAB_counter];
  // The slot must be blank. A name or type already there means an earlier declaration never
  // received its type.
  if (!e.Name.empty()) {
    melden(kProz, "Variable bereits eingetragen (" + n + ")");
    return false;
  }
  if (e.ASM_type != 0) {
    melden(kProz, "Typ zur Variable bereits eingetragen (" + n + ")");
    return false;
  }
  if (NAME_vorhanden(name)) {
    melden(kProz, "Name bereits vergeben (" + n + ")");
    return false;
  }
  const ANW_Art a = art == "D" ? ANW_Lokal : ANW_Parameter;
  NAME_TAB.Name_setzen(NAME_TAB_counter, name);
  NAME_TAB.ANW_Type_setzen(NAME_TAB_counter, a);
  Listen_Anfang = NAME_TAB_counter;
  return true;
}

// Each further name of a list advances the counter before it is written. The names therefore sit
// in consecutive slots from Listen_Anfang up to NAME_TAB_counter, and Listen_Modus tells the type
// step to cover the whole run.
bool ZWC_class::PROC_FUNC_param_liste_eintragen(std::string_view name, std::string_view art) {
  constexpr std::string_view kProz = "PROC_FUNC_param_liste_eintragen";
  const std::string n(name);
  Listen_Modus = true;
  if (!Inc_NAME_TAB_counter() || !NAME_TAB_Platz_pruefen()) return false;
  const NT_REC& e = NAME_TAB[NAME_TAB_counter];
  if (!e.Name.empty()) {
    melden(kProz, "Parametername bereits eingetragen (" + n + ")");
    return false;
  }
  if (e.ASM_type != 0) {
    melden(kProz, "Typ zum Parameter bereits eingetragen (" + n + ")");
    return false;
  }
  if (NAME_vorhanden(name)) {
    melden(kProz, "Parametername bereits vorhanden (" + n + ")");
    return false;
  }
  const ANW_Art a = art == "D" ? ANW_Lokal : ANW_Parameter;
  NAME_TAB.Name_setzen(NAME_TAB_counter, name);
  NAME_TAB.ANW_Type_setzen(NAME_TAB_counter, a);
  return true;
}

// Types the pending names: the run starting at Listen_Anfang in list mode, otherwise only the slot
// at the counter. Example: names in slots 7, 8 and 9 with Listen_Anfang 7 are each typed and
// entered in the routine's list, and the counter then moves to 10.
bool ZWC_class::PROC_FUNC_param_type_eintragen(std::string_view typname) {
  const std::string t(typname);
  bool ok = false;
  const NT_REC& e = NAME_TAB[NAME_TAB_counter];
  if (e.Name.empty()) {
    melden(kTypEintrag, "Variablenname zum Typ noch nicht eingetragen (" + t + ")");
  } else if (e.ASM_type != 0) {
    melden(kTypEintrag, "Typ zur Variable bereits eingetragen (" + t + ")");
  } else {
    const int32_t typ = TYPE_NAME_IN_TYPE(typname);
    ok = typ != 0;
    const int32_t von = Listen_Modus ? Listen_Anfang : NAME_TAB_counter;
    // A start of 0 means no name slot was recorded, and then nothing is typed.
    if (ok && von > 0) {
      // The loop stops at the first failed list entry, and the later names of the run stay
      // untyped.
      for (int32_t i = von; i <= NAME_TAB_counter && ok; ++i) {
        NAME_TAB.ASM_type_setzen(i, typ);
        ok = PROC_LISTE_Eintrag(NAME_TAB[i].Name, typ, NAME_TAB[i].ANW_Type);
      }
    }
    // Register_Anzahl keeps the next free register index after this declaration. Belegte_Register
    // subtracts one from it.
    if (PROC_REC* p = PROC_akt()) p->Register_Anzahl = naechstes_Register_Index;
    // The counter advances even after a failure, so the next declaration starts on a fresh slot;
    // `&& ok` keeps the failure in the result.
    ok = Inc_NAME_TAB_counter() && ok;
  }
  Listen_Modus = false;
  Listen_Anfang = 0;
  return ok;
}

// Appends a parameter or local to the current routine's list at naechster_Parameter and gives it
// as many consecutive registers as its type is wide. The index advances even when the type or the
// registers fail, so the name removal at the routine's end still counts the entry.
bool ZWC_class::PROC_LISTE_Eintrag(std::string_view name, int32_t typ, ANW_Art art) {
  PROC_REC* p = PROC_akt();
  if (p == nullptr) return false;
  if (p->naechster_Parameter > LEN_PARAMETER) {
    melden(kListenEintrag, "Es duerfen nur maximal " + std::to_string(LEN_PARAMETER) +
                               " Parameter in einer Prozedur uebergeben werden");
    return false;
  }
  PROC_PAR_REC* slot = p->Parameter.schreiben(p->naechster_Parameter);
  slot->Name = std::string(name);
  slot->ASM_type = typ;
  slot->ANW_Type = art;
  slot->Register.leeren();
  const int32_t breite = Registerbreite(typ);
  bool ok = true;
  if (breite == 0) {
    melden(kListenEintrag, "kein gueltiger Typ angegeben");
    ok = false;
  }
  // Example: a type of width 2, declared while naechstes_Register_Index is 3, gets table entries 3
  // and 4 in Register[1] and Register[2]. The index then moves on to 5.
  for (int32_t k = 1; k <= breite && ok; ++k) {
    std::string r;
    naechstes_Register(r);
    ok = !r.empty();
    slot->Register.setzen(k, r);
  }
  ++p->naechster_Parameter;
  return ok;
}

// Hands out Parameter_Register_Tabelle entries in order. Past index 16 it reports the overflow and
// returns an empty name, which callers treat as failure. Parameters, locals and a function result
// of one routine share this index, which is reset to 1 only when the routine closes.
void ZWC_class::naechstes_Register(std::string& name) {
  if (naechstes_Register_Index > 16) {
    melden("naechstes_Register", "Es stehen nur maximal " + std::to_string(16) +
                                     " Register fuer die Parameteruebergabe zur Verfuegung");
    name.clear();
    return;
  }
  name = Parameter_Register_Tabelle[naechstes_Register_Index];
  ++naechstes_Register_Index;
}

// Closes a routine. It checks that the end name matches, appends the return, removes the routine's
// names from NAME_TAB, records the end of its statement range and advances to the next PROC_LISTE
// slot.
bool ZWC_class::PROC_FUNC_name_vergleichen(std::string_view name) {
  constexpr std::string_view kProz = "PROC_FUNC_name_vergleichen";
  PROC_REC* p = PROC_akt();
  if (p == nullptr) return false;
  const std::string n(name);
  const bool funktion = p->Art == ANW_Funktion;
  if (name != p->Name) {
    melden(kProz, (funktion ? "FUNCTION-Name (" : "PROCEDURE-Name (") + n +
                      ") stimmt nicht mit dem deklarierten Namen (" + p->Name + ") ueberein");
    return false;
  }
  STM_anhaengen(STM_RET, (funktion ? "; FUNCTION - Ende (" : "; PROCEDURE - Ende (") + n + ")");

  // Loeschen_der_Parameternamen: the parameter and local names lie directly
  // below the counter, the last declared on top.
  for (int32_t i = std::min(p->naechster_Parameter - 1, LEN_PARAMETER); i >= 1; --i) {
    // Each list entry is assumed to hold one NAME_TAB slot, in declaration order, directly below
    // the counter. A mismatch is reported, and that slot is kept.
    --NAME_TAB_counter;
    const std::string& slot_name = p->Parameter[i].Name;
    const NT_REC& e = NAME_TAB[NAME_TAB_counter];
    if (e.Name == slot_name) {
      NAME_TAB.Eintrag_leeren(NAME_TAB_counter);
    } else {
      melden(std::string(kProz) + "/Loeschen_der_Parameternamen",
             "Parameter (" + slot_name + ") " + "ungleich Bezeichner (" + e.Name + ")");
    }
  }

  // The end is taken after the RET has been appended, and Geaenderte_Register reads the range as
  // von up to but not including bis.
  if (static_cast<std::size_t>(PROC_LISTE_counter) < Prozedur_Code.size()) {
    Prozedur_Code[static_cast<std::size_t>(PROC_LISTE_counter)].second = STM_TAB_counter;
  }
  naechstes_Register_Index = 1;
  return Inc_PROC_LISTE_counter();
}

// Register_Anzahl - 1 counts the registers of the parameters and locals. A function's result
// registers are handed out after these and can lie beyond that count. Example: a result ending in
// R9 raises the count to at least 10, and the final value is clamped to 0..16.
int32_t ZWC_class::Belegte_Register(const PROC_REC& p) {
  int32_t anzahl = p.Register_Anzahl - 1;
  // A function's result registers are kept as well, also when no local
  // variable follows them.
  if (p.Art == ANW_Funktion) {
    const int32_t breite = Registerbreite(p.Ergebnis.ASM_type);
    if (breite > 0) {
      if (const auto n = prozeduren::Registernummer(p.Ergebnis.Register[breite])) {
        anzahl = std::max(anzahl, *n + 1);
      }
    }
  }
  return std::clamp(anzahl, 0, 16);
}

}  // namespace tivora
