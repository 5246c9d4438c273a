// Procedure and function calls: the called name, the arguments checked
// against the parameters, and the call itself with the caller's registers
// saved around it, the caller's own parameters and locals handed over
// through rescue registers, the other arguments loaded into the callee's
// registers and a function's result placed for the expression.

#include <algorithm>
#include <string>
#include <vector>

#include "compiler/backend/prozeduren_intern.h"
#include "compiler/codegen/zwc.h"
#include "compiler/frontend/compiler_deklarationen.h"
#include "compiler/frontend/fehler.h"

namespace tivora {

using prozeduren::Register;
using prozeduren::Registerbreite;
using prozeduren::Typwort;

namespace {

// Report tags handed to melden; kExec also tags the reports of Argument_laden and
// Uebergabe_lokaler_Variablen_an_PCALL, which PCALL_exec drives.
constexpr std::string_view kExec = "PCALL_exec";
constexpr std::string_view kVarParameter = "PCALL_var_parameter_eintragen";

// First register of the second-factor block of a result type (R18 for one
// and two bytes, R20 for DWORD, R24 for CURRENCY).
int32_t Zweiter_Faktor_Register(int32_t breite) {
  // A width of 1 or 2 gives R18, 4 gives R20 and 8 gives R24; every other width, 0 included, also
  // falls to R18.
  switch (breite) {
    case 4: return 20;
    case 8: return 24;
    default: return 18;
  }
}

}  // namespace

// Codes inside the type-name table are named through TYPE_IN_TYPENAME, all others through
// ASM_type_To_String, so a message can name any type code without raising a report of its own.
std::string ZWC_class::Typname_ohne_Meldung(int32_t typ) {
  return typ >= 1 && typ <= LEN_TYPNAMEN_TABELLE ? TYPE_IN_TYPENAME(typ) : ASM_type_To_String(typ);
}

// A call whose name equals the routine now being declared is reported as recursion and yields 0;
// otherwise the result is whatever index Name_in_PROC_LIS_suchen returns for the name.
int32_t ZWC_class::Aufruf_suchen(std::string_view name, std::string_view prozedur) {
  const PROC_REC& p = PROC_akt_lesen();
  if (Ist_Routine(p.Art) && p.Name == name) {
    melden(prozedur, std::string(p.Art == ANW_Funktion ? "Die Funktion (" : "Die Prozedur (") + std::string(name) +
                         ") darf sich nicht selbst aufrufen: rekursive Aufrufe sind nicht erlaubt");
    return 0;
  }
  return Name_in_PROC_LIS_suchen(name);
}

bool ZWC_class::Aufruf_pruefen(std::string_view prozedur) {
  // Valid procedure indices run from 1 to PROC_LISTE_counter - 1; the 0 of a failed or recursive
  // look-up fails here.
  if (akt_CALL_REC.PROC_Index >= 1 && akt_CALL_REC.PROC_Index < PROC_LISTE_counter) return true;
  // The look-up of the called name has reported why (normally a call of
  // the routine being declared); this report stands only when it has not.
  melden(prozedur, "Die aufgerufene Prozedur oder Funktion ist nicht bekannt");
  return false;
}

bool ZWC_class::PCALL_name_eintragen(std::string_view name) {
  // The call record is reset only once the name is known as a procedure, so a rejected name leaves
  // the record as it was.
  if (!NAME_mit_ANW_vorhanden(name, ANW_Prozedur)) return false;
  akt_CALL_ruecksetzen();
  const int32_t i = Aufruf_suchen(name, "PCALL_name_eintragen");
  if (i == 0) return false;
  akt_CALL_REC.PROC_Index = i;
  return true;
}

// Stores a variable argument at the next free position. Positions count from 1: Parameter_counter
// is always one past the last argument, which is why PCALL_exec takes counter - 1 as the argument
// count.
bool ZWC_class::PCALL_var_parameter_eintragen(std::string_view name) {
  if (!Aufruf_pruefen(kVarParameter) || !akt_CALL_Platz_pruefen()) return false;
  const int32_t a = akt_CALL_REC.Parameter_counter;
  const std::string n(name);
  ANW_Art art = ANW_frei;
  int32_t typ = 0;
  if (!NAME_ANW_und_Typ_lesen(name, art, typ)) {
    melden(kVarParameter, "Der Parameter (" + n + ") wurde nicht als Variable deklariert");
    return false;
  }
  const PROC_PAR_REC& slot = PROC_LISTE[akt_CALL_REC.PROC_Index].Parameter[a];
  PROC_PAR_REC neu;
  neu.Name = n;
  neu.ANW_Type = art;
  // A slot that is not an ANW_Parameter means the argument has no parameter at this position.
  if (slot.ANW_Type != ANW_Parameter) {
    // More arguments than parameters: the count check at the end of the
    // call reports it with both numbers.
    neu.ASM_type = typ;
  } else {
    if (slot.ASM_type != typ) {
      melden(kVarParameter, "Der Typ des deklarierten Parameters (" + Typname_ohne_Meldung(slot.ASM_type) +
                                ") stimmt nicht mit dem Typ des uebergebenen Parameters (" +
                                Typname_ohne_Meldung(typ) + ") ueberein");
      return false;
    }
    neu.ASM_type = slot.ASM_type;
    // The callee's register list is copied, so Argument_laden and the transfer of locals write
    // straight into the registers the callee reads.
    neu.Register = slot.Register;
  }
  *akt_CALL_REC.Parameter.schreiben(a) = std::move(neu);
  return Inc_akt_CALL_counter();
}

bool ZWC_class::PCALL_const_parameter_eintragen(std::string_view text, int32_t code) {
  if (!Aufruf_pruefen("PCALL_const_parameter_eintragen") || !akt_CALL_Platz_pruefen()) return false;
  const int32_t a = akt_CALL_REC.Parameter_counter;
  // A literal at a position without a parameter keeps its default type and registers; PCALL_exec
  // stops at the count check before such an argument would ever be loaded.
  const PROC_PAR_REC& slot = PROC_LISTE[akt_CALL_REC.PROC_Index].Parameter[a];
  PROC_PAR_REC neu;
  neu.Name = std::string(text);
  neu.ANW_Type = ANW_Literal;
  if (slot.ANW_Type == ANW_Parameter) {
    // The literal text is checked against the declared parameter type before anything is stored; a
    // failed check leaves the counter unchanged.
    if (!CONST_WERT_ueberpruefen(neu.Name, code, slot.ASM_type)) return false;
    neu.ASM_type = slot.ASM_type;
    neu.Register = slot.Register;
  }
  *akt_CALL_REC.Parameter.schreiben(a) = std::move(neu);
  return Inc_akt_CALL_counter();
}

// Emits the loads of argument i into its registers. A variable takes one LDS per byte: a WORD
// variable X loads Register[1] from X and Register[2] from X+1. Only the first line carries the
// comment.
void ZWC_class::Argument_laden(int32_t i, bool funktion) {
  const PROC_PAR_REC& arg = akt_CALL_REC.Parameter[i];
  const int32_t breite = Registerbreite(arg.ASM_type);
  const std::string nr = std::to_string(i);
  if (breite == 0) {
    melden(kExec, "ASM_type zum Parameter (" + nr + ") nicht definiert");
    return;
  }
  const std::string kommentar = "; " + std::string(Typwort(arg.ASM_type)) + "-Parameter(" + nr + ") fuer " +
                                (funktion ? "FUNCTION (" : "PROCEDURE (") + akt_CALL_REC.Name + ")";
  switch (arg.ANW_Type) {
    case ANW_Variable:
      for (int32_t k = 1; k <= breite; ++k) {
        STM_anhaengen(STM_LDS, k == 1 ? kommentar : std::string(),
                      k == 1 ? arg.Name : arg.Name + "+" + std::to_string(k - 1), arg.Register[k]);
      }
      return;
    case ANW_Konstante:
    case ANW_Literal: {
      const std::string wert = arg.ANW_Type == ANW_Konstante ? CONST_NAME_TO_WERT(arg.Name) : arg.Name;
      // A constant whose name resolves to an empty value emits no code.
      if (wert.empty()) return;
      Werte_laden("ZwischenCode/" + std::string(kExec), wert, arg.ASM_type, arg.Register, kommentar, true);
      return;
    }
    // Procedure variables never reach this point, because PCALL_exec skips them; any other kind is
    // reported, worded by width.
    default:
      if (breite == 1) {
        melden(kExec, std::string("ANW_type <") + Buchstabe(arg.ANW_Type) + "> zum Parameter (" + arg.Name +
                          ") nicht definiert (Boolean, Byte, Char)");
      } else {
        melden(kExec, std::string("ANW_type <") + Buchstabe(arg.ANW_Type) + "> zum Word-Parameter (" + nr + ") nicht definiert");
      }
      return;
  }
}

// When the caller is itself a routine, an argument that is one of its own parameters or locals
// must move from the caller's registers to the callee's. Each moving value is first copied into
// rescue registers and only then into its targets, so no move overwrites a source that a later
// move still reads.
void ZWC_class::Uebergabe_lokaler_Variablen_an_PCALL(bool funktion) {
  const PROC_REC& rufer = PROC_akt_lesen();
  if (!Ist_Routine(rufer.Art)) return;

  struct Eintrag {
    std::string name;
    const Register_Liste* eigene = nullptr;
    int32_t breite = 0;
    int32_t rettung = 0;                         // first rescue register number
    std::vector<const Register_Liste*> ziele;   // every position it is passed to
  };
  std::vector<Eintrag> eintraege;
  // Only slots below naechster_Parameter are read, and never more than LEN_PARAMETER of them.
  for (int32_t s = 1; s < rufer.naechster_Parameter && s <= LEN_PARAMETER; ++s) {
    const PROC_PAR_REC& p = rufer.Parameter[s];
    const int32_t breite = Registerbreite(p.ASM_type);
    if (breite == 0) {
      Fehler_an_Position_melden("ZWC_03/PCALL_exec/Uebergabe_lokaler_Variablen_an_PCALL",
                                "ASM_type <" + Typname_ohne_Meldung(p.ASM_type) + "> zum Parameter (" + p.Name +
                                    ") nicht definiert (Boolean, Byte, Char, Word)");
      continue;
    }
    eintraege.push_back({p.Name, &p.Register, breite, 0, {}});
  }

  // An entry passed to several positions reaches each of them.
  for (int32_t i = 1; i < akt_CALL_REC.Parameter_counter; ++i) {
    const PROC_PAR_REC& arg = akt_CALL_REC.Parameter[i];
    if (!Ist_Prozedurvariable(arg.ANW_Type)) continue;
    for (Eintrag& e : eintraege) {
      // An argument whose first register is already the caller's own first register needs no move.
      if (e.name == arg.Name && (*e.eigene)[1] != arg.Register[1]) e.ziele.push_back(&arg.Register);
    }
  }

  // Rescue registers from R16 in declaration order over all entries; when
  // a moving entry would reach beyond R29, only the moving entries get
  // them, from R16 on (at most the callee's 16 parameter bytes move, so
  // R16..R31 always hold them).
  int32_t naechstes = 16;
  bool passt = true;
  // Example: widths 2 (moving), 8 (staying) and 8 (moving) get R16, R18 and R26 on the first pass,
  // but the third would end at R33. The second pass then gives R16 and R18 to the two moving
  // entries only.
  for (Eintrag& e : eintraege) {
    e.rettung = naechstes;
    naechstes += e.breite;
    if (!e.ziele.empty() && naechstes - 1 > 29) passt = false;
  }
  if (!passt) {
    naechstes = 16;
    for (Eintrag& e : eintraege) {
      if (e.ziele.empty()) continue;
      e.rettung = naechstes;
      naechstes += e.breite;
    }
    // This fails only when the moving entries together need more than 16 bytes.
    if (naechstes - 1 > 31) {
      melden(kExec, "Es stehen nicht genug Register fuer die Uebergabe der lokalen Parameter zur Verfuegung");
      return;
    }
  }

  for (const Eintrag& e : eintraege) {
    if (e.ziele.empty()) continue;
    for (int32_t k = 1; k <= e.breite; ++k) {
      STM_anhaengen(STM_MOV, k == 1 ? "; Parameter (" + e.name + ") retten" : std::string(), (*e.eigene)[k],
                    Register(e.rettung + k - 1));
    }
  }
  // All rescue copies are emitted before any target write, which keeps the sources intact.
  for (const Eintrag& e : eintraege) {
    for (const Register_Liste* ziel : e.ziele) {
      for (int32_t k = 1; k <= e.breite; ++k) {
        STM_anhaengen(STM_MOV,
                      k == 1 ? "; lokalen Parameter (" + e.name + (funktion ? ") an Funktion (" : ") an Prozedur (") +
                                   akt_CALL_REC.Name + ")"
                             : std::string(),
                      Register(e.rettung + k - 1), (*ziel)[k]);
      }
    }
  }
}

// "F" marks a function call and any other value a procedure call. A count mismatch is reported,
// emits no code, resets the record and still returns true.
bool ZWC_class::PCALL_exec(std::string_view art) {
  const bool funktion = art == "F";
  if (!Aufruf_pruefen(kExec)) {
    akt_CALL_ruecksetzen();
    return false;
  }
  const PROC_REC& gerufen = PROC_LISTE[akt_CALL_REC.PROC_Index];
  akt_CALL_REC.Name = gerufen.Name;

  int32_t parameter = 0;
  for (int32_t s = 1; s < gerufen.naechster_Parameter && s <= LEN_PARAMETER; ++s) {
    if (gerufen.Parameter[s].ANW_Type == ANW_Parameter) ++parameter;
  }
  const int32_t argumente = akt_CALL_REC.Parameter_counter - 1;
  if (argumente != parameter) {
    melden(kExec, std::string(funktion ? "In der Deklaration der Funktion wurde(n) "
                                       : "In der Deklaration der Prozedur wurde(n) ") +
                      std::to_string(parameter) + " Parameter definiert, es wurde(n) aber nur " +
                      std::to_string(argumente) + " Parameter uebergeben");
    akt_CALL_ruecksetzen();
    return true;
  }

  const PROC_REC& rufer = PROC_akt_lesen();
  const bool in_prozedur = Ist_Routine(rufer.Art);
  // Registers R0 up to gerettet - 1 hold the caller's parameters; they are pushed around the call
  // and popped in reverse.
  const int32_t gerettet = in_prozedur ? Belegte_Register(rufer) : 0;

  // A function as a later factor: the result of a function that is an
  // earlier factor of the same level waits in R16 upwards and is kept on
  // the stack around this call.
  const ZUW_REC& ebene = ZUW_akt_lesen();
  // This applies to a function that is the second or a later source of the current assignment
  // level.
  const bool spaeterer_Faktor = funktion && ebene.Quelle_counter >= 2;
  std::string funktionsname = gerufen.Name;
  int32_t wartend = 0;
  std::string wartend_name;
  if (funktion) {
    if (!ebene.Quelle[ebene.Quelle_counter].Name.empty()) funktionsname = ebene.Quelle[ebene.Quelle_counter].Name;
    if (spaeterer_Faktor && ebene.Quelle[1].ANW_Type == ANW_Funktion) {
      wartend = Registerbreite(ebene.Quelle[1].ASM_type);
      // An earlier result of unknown width is kept as 8 bytes, the largest width.
      if (wartend == 0) wartend = 8;
      wartend_name = ebene.Quelle[1].Name;
    }
  }

  // The pushes and pops nest: the waiting result is pushed first and popped last, and the caller's
  // registers sit inside it.
  for (int32_t k = 0; k < wartend; ++k) {
    STM_anhaengen(STM_PUSH, k == 0 ? "; Ergebnis der Funktion (" + wartend_name + ") retten" : std::string(),
                  Register(16 + k));
  }
  for (int32_t k = 0; k < gerettet; ++k) {
    STM_anhaengen(STM_PUSH, k == 0 ? "; Retten der lokalen Parameter fuer PROCEDURE (" + rufer.Name + ")" : std::string(),
                  Register(k));
  }
  // The transfers read the caller's registers, so they run before Argument_laden writes the
  // callee's.
  if (argumente >= 1) Uebergabe_lokaler_Variablen_an_PCALL(funktion);
  for (int32_t i = 1; i <= argumente; ++i) {
    const ANW_Art a = akt_CALL_REC.Parameter[i].ANW_Type;
    if (!Ist_Prozedurvariable(a)) Argument_laden(i, funktion);
  }

  const std::string kommentar = funktion ? "; Aufruf Funktion (" + funktionsname + ")"
                                         : "; Aufruf PROCEDURE (" + gerufen.Name + ")";
  const std::string& ziel = funktion ? funktionsname : gerufen.Name;
  // The call uses the same distance choice as the reset jump: RCALL for 1, CALL for 2.
  if (JMP_Sprungdistanz == 1) {
    STM_anhaengen(STM_RCALL, kommentar, ziel);
  } else if (JMP_Sprungdistanz == 2) {
    STM_anhaengen(STM_CALL, kommentar, ziel);
  } else {
    melden(kExec, "JMP_Sprungdistanz nicht definiert");
  }

  if (spaeterer_Faktor) {
    const int32_t breite = Registerbreite(gerufen.Ergebnis.ASM_type);
    const int32_t erstes = Zweiter_Faktor_Register(breite);
    // The new result moves from R16 upwards to the second-factor block, for example a WORD from
    // R16,R17 to R18,R19, before the pops restore the earlier result into R16.
    for (int32_t k = 0; k < breite; ++k) STM_anhaengen(STM_MOV, {}, Register(16 + k), Register(erstes + k));
  }
  for (int32_t k = gerettet - 1; k >= 0; --k) {
    STM_anhaengen(STM_POP,
                  k == gerettet - 1 ? "; Retten der Parameter-Register fuer PROCEDURE (" + rufer.Name + ")" : std::string(),
                  Register(k));
  }
  for (int32_t k = wartend - 1; k >= 0; --k) {
    STM_anhaengen(STM_POP,
                  k == wartend - 1 ? "; Ergebnis der Funktion (" + wartend_name + ") zurueckholen" : std::string(),
                  Register(16 + k));
  }
  // The record is cleared so the next call starts from position 1.
  akt_CALL_ruecksetzen();
  return true;
}

}  // namespace tivora
