// Operators: the code that combines the loaded factors (factor 1 in R16
// upwards, factor 2 in R18, R18:R19, R20..R23 or R24..R31), comparisons with
// their BOOLEAN result, and the closing of an assignment.
#include "compiler/codegen/ausdruck_intern.h"
#include "compiler/codegen/zwc.h"

namespace tivora {

using namespace ausdruck;

namespace {

// Prefix for every error path this file reports through `Pfad`.
constexpr std::string_view kProz = "Zuweisung_Operator_ausfuehren";

// The six comparison tokens; the operator routine handles these only after it has ruled out the
// arithmetic ones, and any token in neither set is reported as not programmed.
bool Ist_Vergleich(int32_t op) {
  switch (op) {
    case UT_Zei_DZ_KG:
    case UT_Zei_DZ_GG:
    case UT_Zei_DZ_UG:
    case UT_Zei_GLEICH:
    case UT_Zei_KLEINER:
    case UT_Zei_GROESSER: return true;
    default: return false;
  }
}

// Arithmetic and bitwise tokens, which are dispatched on the level's base type rather than on a
// factor's type.
bool Ist_Rechenoperator(int32_t op) {
  switch (op) {
    case UT_Zei_PLUS:
    case UT_Zei_MINUS:
    case UT_Zei_MAL:
    case UT_Zei_DURCH:
    case UT_Bez_DIV:
    case UT_Bez_MOD:
    case UT_Bez_AND:
    case UT_Bez_OR: return true;
    default: return false;
  }
}

// One instruction per byte: factor 1's byte i and factor 2's byte i; the
// first kind for byte 0, the second for the others.
void Byteweise(Ausgabe& aus, int32_t bytes, int32_t erste_art, int32_t weitere_art) {
  // A four-byte value keeps factor 2 in R20..R23, so byte i pairs R20+i with R16+i; narrower
  // values pair R18+i with R16+i. Factor 2's register is always passed first, the same order MOV
  // uses for source and target elsewhere, so the result stays in R16 upward. Example, WORD add:
  // (ADD R18,R16), then (ADC R19,R17).
  const int32_t zweiter = bytes == 4 ? 20 : 18;
  for (int32_t i = 0; i < bytes; ++i) {
    aus(i == 0 ? erste_art : weitere_art, "R" + std::to_string(zweiter + i), "R" + std::to_string(16 + i));
  }
}

}  // namespace

// Emits the operator stored on factor f. Faktor_STM_TAB_eintragen calls it with 1, after both
// factors are loaded. Arithmetic is chosen by the level's base type. Comparisons need a BOOLEAN
// base type and are chosen by the factor's comparison type, which Typeanpassung_bei_2_Faktoren has
// already made equal for both factors (or BOOLEAN against BYTE).
void ZWC_class::Zuweisung_Operator_ausfuehren(int32_t f) {
  const ZUW_REC& e = ZUW_akt_lesen();
  const Quelle_REC& q = e.Quelle[f];
  const int32_t op = q.Operator;
  const std::string text = UT_Text_To_String(op);
  Ausgabe aus(*this, "; Operator " + text);
  const auto grund_abgelehnt = [&] {
    Fehler_an_Position_melden(Pfad(kProz), "die Auswertung des ASM_Grund_type (" +
                                               ASM_type_To_String(e.ASM_Grund_type) + ") fuer den Operator (" +
                                               text + ") ist nicht programmiert");
  };

  if (Ist_Rechenoperator(op)) {
    const int32_t t = e.ASM_Grund_type;
    // bytes stays 0 for any type Ist_Ganzzahltyp rejects, so those types reach only their named
    // routines or the report below.
    const int32_t bytes = Ist_Ganzzahltyp(t) ? Typbreite(t) : 0;
    switch (op) {
      case UT_Zei_PLUS:
        if (t == TYP_STRING) return;  // the loads have joined the texts on the stack
        if (t == TYP_CURRENCY) return aus(STM_zuw_op_add_curr);
        // BYTE addition has its own statement kind instead of a single ADD from Byteweise.
        if (t == TYP_BYTE) return aus(STM_zuw_op_add_byte, "R18", "R16");
        if (bytes > 0) return Byteweise(aus, bytes, STM_ADD, STM_ADC);
        break;
      case UT_Zei_MINUS:
        if (t == TYP_CURRENCY) return aus(STM_zuw_op_sub_curr);
        if (t == TYP_BYTE) return aus(STM_zuw_op_sub_byte, "R18", "R16");
        if (bytes > 0) return Byteweise(aus, bytes, STM_SUB, STM_SBC);
        break;
      case UT_Zei_MAL:
        if (t == TYP_BYTE) {
          // MUL writes R1:R0, which hold parameters, locals and counters of
          // procedures: keep them.
          aus(STM_PUSH, "R0");
          aus(STM_PUSH, "R1");
          aus(STM_zuw_op_mul_byte, "R18", "R16");
          aus(STM_POP, "R1");
          aus(STM_POP, "R0");
          return;
        }
        // Wider products are left to one routine per type, and these do not save R1:R0 here.
        if (t == TYP_WORD) return aus(STM_zuw_op_mul_word);
        if (t == TYP_DWORD) return aus(STM_zuw_op_mul_dword);
        if (t == TYP_CURRENCY) return aus(STM_zuw_op_mul_curr);
        break;
      case UT_Zei_DURCH:
        // Integer division goes through DIV; the slash is accepted only for CURRENCY.
        if (t == TYP_CURRENCY) return aus(STM_zuw_op_div_curr);
        break;
      case UT_Bez_DIV:
      case UT_Bez_MOD: {
        // A result of 0 means no division routine exists for the type, so the case breaks to the
        // report.
        const int32_t art = t == TYP_BYTE    ? STM_zuw_op_div_byte
                            : t == TYP_WORD  ? STM_zuw_op_div_word
                            : t == TYP_DWORD ? STM_zuw_op_div_dword
                                             : 0;
        if (art == 0) break;
        aus(art);
        // The remainder is left in factor 2's registers.
        if (op == UT_Bez_MOD) Byteweise(aus, bytes, STM_MOV, STM_MOV);
        return;
      }
      case UT_Bez_AND:
        if (bytes > 0) return Byteweise(aus, bytes, STM_AND, STM_AND);
        break;
      case UT_Bez_OR:
        if (bytes > 0) return Byteweise(aus, bytes, STM_OR, STM_OR);
        break;
      default: break;
    }
    // Every break above lands here: the operator is known, but not for this base type.
    grund_abgelehnt();
    return;
  }

  if (!Ist_Vergleich(op)) {
    Fehler_an_Position_melden(Pfad(kProz), "Auswertung des Operators (" + text + ") nicht programmiert");
    return;
  }
  // A comparison yields a BOOLEAN, so the level itself must be BOOLEAN.
  if (e.ASM_Grund_type != TYP_BOOLEAN) {
    grund_abgelehnt();
    return;
  }

  // ">" and "<=" compare the other way round and branch like "<" and ">=".
  const bool getauscht = op == UT_Zei_GROESSER || op == UT_Zei_DZ_KG;
  // Equality tests only need the zero flag; they also select the CURRENCY equality routine.
  const bool gleichheit = op == UT_Zei_GLEICH || op == UT_Zei_DZ_UG;
  const auto paar = [&](int32_t art, int32_t a, int32_t b) {
    const std::string ra = "R" + std::to_string(a);
    const std::string rb = "R" + std::to_string(b);
    // a is factor 1's byte, b factor 2's; the compare is CP a, b.
    if (getauscht) {
      aus(art, ra, rb);
    } else {
      aus(art, rb, ra);
    }
  };
  // The comparison type is taken from factor f alone; after the type matching, factor 2 has the
  // same width.
  const int32_t typ = Vergleichstyp(q);
  switch (typ) {
    case TYP_BOOLEAN:
      // Two BOOLEANs have no order, so only = and <> are let through to the byte compare.
      if (!gleichheit) {
        Fehler_an_Position_melden(Pfad(kProz), "die Auswertung des ASM_type (" + ASM_type_To_String(typ) +
                                                   ") fuer den Operator (" + text + ") ist nicht programmiert");
        return;
      }
      [[fallthrough]];
    case TYP_BYTE:
    case TYP_CHAR: paar(STM_VERGL_byte, 16, 18); break;
    case TYP_WORD:
      // Low bytes are compared first; the high bytes are then compared with carry, so the flags
      // cover the whole word.
      paar(STM_VERGL_CP_word, 16, 18);
      paar(STM_VERGL_CPC_word, 17, 19);
      break;
    case TYP_DWORD:
      // DWORD factor 2 sits in R20..R23: CP on R16/R20, then CPC on R17/R21, R18/R22 and R19/R23.
      paar(STM_CP, 16, 20);
      for (int32_t i = 1; i < 4; ++i) paar(STM_CPC, 16 + i, 20 + i);
      break;
    case TYP_CURRENCY:
      // CURRENCY uses one of three routines: C for = and <>, B when the operands are swapped (>
      // and <=), A for < and >=.
      aus(gleichheit ? STM_VERGL_C_curr : getauscht ? STM_VERGL_B_curr : STM_VERGL_A_curr);
      break;
    default:
      Fehler_an_Position_melden(Pfad(kProz), "die Auswertung des ASM_type (" + ASM_type_To_String(q.ASM_type) +
                                                 ") fuer den Operator (" + text + ") ist nicht programmiert");
      return;
  }

  const std::string wahr = Marke_erzeugen("VERGL");
  const std::string ende = Marke_erzeugen("VERGL");
  // = branches on equal and <> on not equal. < and > branch on carry set, because > has swapped
  // its operands. <= and >= fall to the default and branch on carry clear.
  switch (op) {
    case UT_Zei_GLEICH: aus(STM_BREQ, wahr); break;
    case UT_Zei_DZ_UG: aus(STM_BRNE, wahr); break;
    case UT_Zei_KLEINER:
    case UT_Zei_GROESSER: aus(STM_BRCS, wahr); break;
    default: aus(STM_BRCC, wahr); break;
  }
  if (op == UT_Zei_GLEICH && typ == TYP_WORD) aus(STM_CLR, "R16");
  // The branch above jumps to wahr on true; falling through means false.
  Vergleichsergebnis_eintragen(wahr, ende);
}

// Gives R16 0x00 on the fall-through path and 0xFF at wahr, so a BOOLEAN result is always all bits
// clear or all bits set. These lines carry no comment text.
void ZWC_class::Vergleichsergebnis_eintragen(std::string_view wahr, std::string_view ende) {
  STM_anhaengen(STM_CLR, "", "R16");
  STM_anhaengen(STM_RJMP, "", ende);
  STM_anhaengen(STM_Marke, "", wahr);
  STM_anhaengen(STM_SER, "", "R16");
  STM_anhaengen(STM_Marke, "", ende);
}

// The order matters: the factors and operator must leave the value in R16 upward before the target
// store reads it, and the level is reset only after both steps.
void ZWC_class::Zuweisung_abschliessen() {
  Faktor_STM_TAB_eintragen("Zuweisung Quelle");
  Ziel_in_STM_TAB_eintragen("; Zuweisung Ziel");
  Ruecksetzen_Zuweisung();
}

}  // namespace tivora
