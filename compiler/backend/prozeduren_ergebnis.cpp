// Function results: the result type with its registers after the
// parameters, RESULT statements that set the result registers from a
// literal, a constant or a variable, and the hand-over into R16 upwards at
// the end of the body.

#include <string>

#include "compiler/backend/prozeduren_intern.h"
#include "compiler/codegen/zwc.h"
#include "compiler/frontend/compiler_deklarationen.h"

namespace tivora {

using prozeduren::Register;
using prozeduren::Registerbreite;
using prozeduren::Typwort;

// Sets the result type on every NAME_TAB entry with the function's name, walking down from the
// counter with letzter_Treffer until it yields 0. It then draws the result registers after the
// parameters. Only an unknown type name or no current routine return false; a missing name or an
// unsupported width is reported and still returns true.
bool ZWC_class::FUNCTION_result_type_eintragen(std::string_view typname) {
  const int32_t typ = TYPE_NAME_IN_TYPE(typname);
  if (typ == 0) return false;
  PROC_REC* p = PROC_akt();
  if (p == nullptr) return false;

  // NAME_LISTE_Eintrag: the function's name carries the result type.
  bool gefunden = false;
  for (int32_t i = NAME_TAB.letzter_Treffer(p->Name, NAME_TAB_counter); i != 0;
       i = NAME_TAB.letzter_Treffer(p->Name, i - 1)) {
    NAME_TAB.ASM_type_setzen(i, typ);
    gefunden = true;
  }
  if (!gefunden) {
    Fehler_an_Position_melden("ZwischenCode/FUNCTION_result_type_eintragen/NAME_LISTE_Eintrag",
                              "Der Name der Funktion <" + p->Name + "> konnte in der NAME_TAB nicht gefunden werden");
  }

  // PROC_LISTE_Eintrag: the result registers follow the parameters.
  p->Ergebnis.ASM_type = typ;
  p->Ergebnis.Register.leeren();
  const int32_t breite = Registerbreite(typ);
  if (breite == 0) {
    Fehler_an_Position_melden("ZWC_03/FUNCTION_result_type_eintragen/PROC_LISTE_Eintrag",
                              "Der Typ " + ASM_type_To_String(typ) + " des RETURN-Wertes wird nicht unterstuetzt");
  }
  // If the registers run out, the loop stops and the remaining result registers stay empty;
  // naechstes_Register has already reported this.
  for (int32_t k = 1; k <= breite; ++k) {
    std::string r;
    naechstes_Register(r);
    if (r.empty()) break;
    p->Ergebnis.Register.setzen(k, r);
  }
  return true;
}

// Loads a value into the target registers through R16 upwards, because AVR's LDI accepts only
// R16..R31. Each byte is loaded with its LDI kind into R16+i and moved to ziel[i+1]. Example: a
// two-byte value without abwechselnd gives two loads into R16 and R17, followed by two moves. With
// abwechselnd, each load is followed directly by its move.
bool ZWC_class::Werte_laden(std::string_view pfad, std::string_view wert, int32_t typ,
                            const Register_Liste& ziel, const std::string& kommentar, bool abwechselnd) {
  const std::vector<prozeduren::Wertbyte> bytes = prozeduren::Wertbytes(wert, typ);
  if (bytes.empty()) {
    Fehler_an_Position_melden(pfad, "Der Wert (" + std::string(wert) + ") passt nicht zum Typ " +
                                        ASM_type_To_String(typ));
    return false;
  }
  std::string k = kommentar;
  // Only the first emitted statement carries the comment, because `aus` clears it after use.
  const auto aus = [&](int32_t art, std::string_view s2, std::string_view s3) {
    STM_anhaengen(art, k, s2, s3);
    k.clear();
  };
  const auto n = static_cast<int32_t>(bytes.size());
  for (int32_t i = 0; i < n; ++i) {
    aus(bytes[static_cast<std::size_t>(i)].art, bytes[static_cast<std::size_t>(i)].wert, Register(16 + i));
    if (abwechselnd) aus(STM_MOV, Register(16 + i), ziel[i + 1]);
  }
  if (!abwechselnd) {
    for (int32_t i = 0; i < n; ++i) aus(STM_MOV, Register(16 + i), ziel[i + 1]);
  }
  return true;
}

// Outside a function (in a procedure, an interrupt routine or the main
// program) there is no result to set.
bool ZWC_class::RESULT_ausserhalb_melden(std::string_view prozedur, const PROC_REC* p) {
  // True means a report was made and the caller must stop. A null routine counts as outside a
  // function.
  if (p != nullptr && p->Art == ANW_Funktion) return false;
  melden(prozedur, "RESULT kann nur in einer FUNCTION genutzt werden");
  return true;
}

bool ZWC_class::FUNCTION_result_const_eintragen(std::string_view text, int32_t code) {
  constexpr std::string_view kProz = "FUNCTION_result_const_eintragen";
  PROC_REC* p = PROC_akt();
  if (RESULT_ausserhalb_melden(kProz, p)) return false;
  int32_t t = p->Ergebnis.ASM_type;
  // The register forms of BYTE and WORD are mapped to the plain types, so the constant check and
  // the byte split treat them as ordinary values.
  if (t == TYP_BYTECONREG) t = TYP_BYTE;
  if (t == TYP_WORDCONREG) t = TYP_WORD;
  std::string wert(text);
  if (!CONST_WERT_ueberpruefen(wert, code, t)) return false;

  const std::string wort = t == TYP_CURRENCY ? "DWord" : std::string(Typwort(t));
  // An empty word means no loader exists for the width. It is reported, but RESULT still counts as
  // set, so FUNCTION_beenden does not raise a second error.
  if (wort.empty()) {
    melden(kProz, "Der Typ " + ASM_type_To_String(t) + " des RETURN-Wertes wird nicht unterstuetzt");
  } else {
    Werte_laden("ZwischenCode/" + std::string(kProz), wert, t, p->Ergebnis.Register,
                "; RESULT " + wort + "-Konstante - FUNCTION (" + p->Name + ");", false);
  }
  p->RESULT_gesetzt = true;
  return true;
}

// Handles RESULT from a named global variable, parameter, local or constant. The type must equal
// the result type exactly; otherwise the method returns false without a report from here.
bool ZWC_class::FUNCTION_result_var_const_eintragen(std::string_view name) {
  constexpr std::string_view kProz = "FUNCTION_result_var_const_eintragen";
  PROC_REC* p = PROC_akt();
  if (RESULT_ausserhalb_melden(kProz, p)) return false;
  ANW_Art art = ANW_frei;
  int32_t typ = 0;
  if (!NAME_ANW_und_Typ_lesen(name, art, typ)) return false;
  if (!Ist_Wertvariable(art) && art != ANW_Konstante) return false;
  if (typ != p->Ergebnis.ASM_type) return false;
  p->RESULT_gesetzt = true;

  const int32_t breite = Registerbreite(typ);
  const std::string n(name);
  if (breite == 0) {
    melden(kProz, "Der Typ " + ASM_type_To_String(typ) +
                      (art == ANW_Variable || art == ANW_Konstante ? " des RETURN-Wertes wird nicht unterstuetzt"
                                                : " des RESULT-Wertes wird nicht unterstuetzt"));
    return true;
  }
  const std::string wort(Typwort(typ));
  const Register_Liste& e = p->Ergebnis.Register;
  std::string k = "; RESULT " + wort + "-Variable - FUNCTION (" + p->Name + ")";
  switch (art) {
    case ANW_Variable:
      for (int32_t i = 1; i <= breite; ++i) {
        // Example: a global v of width 4 is loaded from v, v+1, v+2 and v+3 into e[1..4], with the
        // comment on the first load only.
        STM_anhaengen(STM_LDS, i == 1 ? k : std::string(), i == 1 ? n : n + "+" + std::to_string(i - 1), e[i]);
      }
      break;
    case ANW_Parameter:
    case ANW_Lokal: {
      const int32_t s = lokalen_Parameter_suchen(name);
      // lokalen_Parameter_suchen yields 0 when the name is not in the routine's list. Nothing is
      // emitted then, although RESULT already counts as set.
      if (s == 0) break;
      const Register_Liste& quelle = p->Parameter[s].Register;
      for (int32_t i = 1; i <= breite; ++i) STM_anhaengen(STM_MOV, i == 1 ? k : std::string(), quelle[i], e[i]);
      break;
    }
    default: {  // 'C'
      const std::string wert = CONST_NAME_TO_WERT(name);
      // An empty constant value emits nothing.
      if (wert.empty()) break;
      Werte_laden("ZwischenCode/" + std::string(kProz), wert, typ, e,
                  "; RESULT " + wort + "-CONST - FUNCTION (" + p->Name + ")", false);
      break;
    }
  }
  return true;
}

// At the end of a function's body, copies the result registers into R16 upwards, where the caller
// receives them. Example: a width-2 result goes to R16 and R17. A RESULT must have been given
// earlier.
bool ZWC_class::FUNCTION_beenden() {
  constexpr std::string_view kProz = "FUNCTION_beenden";
  const PROC_REC& p = PROC_akt_lesen();
  if (!p.RESULT_gesetzt) {
    melden(kProz, "RESULT-Wert nicht angegeben");
    return false;
  }
  const int32_t typ = p.Ergebnis.ASM_type;
  const int32_t breite = Registerbreite(typ);
  if (breite == 0) {
    melden(kProz, "Der Typ " + ASM_type_To_String(typ) + " des RESULT-Wertes wird nicht unterstuetzt");
    return true;
  }
  const std::string k = "; Ende " + std::string(Typwort(typ)) + " - FUNCTION (" + p.Name + ")";
  for (int32_t i = 1; i <= breite; ++i) {
    STM_anhaengen(STM_MOV, i == 1 ? k : std::string(), p.Ergebnis.Register[i], Register(15 + i));
  }
  return true;
}

}  // namespace tivora
