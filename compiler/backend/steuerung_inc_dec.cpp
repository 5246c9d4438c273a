// INC, DEC, SHL and SHR change a BYTE, CHAR (INC and DEC only), WORD or DWORD
// variable in place: a global one in memory through R16..R19 (R24:R25 for a
// WORD step), a parameter or local in its own registers. SETBIT and
// CLEARBIT set or clear one bit of a bit variable whose carrier is a global
// variable or an I/O register.
#include <string>

#include "compiler/backend/steuerung_intern.h"
#include "compiler/codegen/registerzugriff.h"
#include "compiler/codegen/statement_arten.h"
#include "compiler/codegen/zwc.h"

namespace tivora {

using namespace steuerung;

namespace {

enum class Operation { INC, DEC, SHL, SHR };

struct Texte {
  const char* prozedur;
  const char* wort;  // in the comment and the messages
  const char* nicht_variable;
};

Texte Texte_von(Operation op) {
  switch (op) {
    case Operation::INC: return {"INC_var_lesen", "INC", "Es koennen nur Variablen inkrementiert werden"};
    case Operation::DEC: return {"DEC_var_lesen", "DEC", "Es koennen nur Variablen dekrementiert werden"};
    case Operation::SHL: return {"SHL_var_lesen", "SHL", "Es koennen nur Variablen geschiftet werden"};
    default: return {"SHR_var_lesen", "SHR", "Es koennen nur Variablen geschiftet werden"};
  }
}

// Bytes of the variable for the operation; 0 when it does not take the type
// (CHAR counts as a byte for INC and DEC only).
int32_t Breite(Operation op, int32_t typ) {
  if (typ == TYP_BOOLEAN) return 0;
  if (typ == TYP_CHAR && (op == Operation::SHL || op == Operation::SHR)) return 0;
  return Bytes(typ);
}

std::string Pfad(std::string_view prozedur) { return "ZwischenCode/" + std::string(prozedur); }

// Register number of a name such as "R3"; -1 for anything else.
int32_t Registernummer(std::string_view r) {
  if (r.size() < 2 || (r[0] != 'R' && r[0] != 'r')) return -1;
  int32_t n = 0;
  for (char c : r.substr(1)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// MOVW copies register pairs that begin at an even register.
bool MOVW_Paar(std::string_view low, std::string_view high) {
  const int32_t l = Registernummer(low);
  return l >= 0 && l % 2 == 0 && Registernummer(high) == l + 1;
}

// The operation on the bytes r[0..breite-1] (lowest first); a global DWORD
// lies in R16..R19, a WORD steps in R24:R25.
void Operation_ausfuehren(Ausgabe& aus, Operation op, int32_t breite, const std::string* r, bool global) {
  switch (op) {
    case Operation::INC:
    case Operation::DEC: {
      const bool inc = op == Operation::INC;
      if (breite == 1) {
        aus(inc ? STM_INC : STM_DEC, r[0]);
      } else if (breite == 2) {
        aus(inc ? STM_ADIW : STM_SBIW, r[0], r[1]);
      } else if (global) {
        aus(inc ? STM_INC_dword : STM_DEC_dword);
      } else {
        aus(inc ? STM_INC_2reg : STM_DEC_2reg, r[0], r[1]);
        aus(inc ? STM_INC_2reg_carry : STM_DEC_2reg_carry, r[2], r[3]);
      }
      break;
    }
    case Operation::SHL:
      if (breite == 1) {
        aus(STM_LSL, r[0]);
      } else if (breite == 2) {
        aus(STM_LSL_ROL, r[0], r[1]);
      } else {
        aus(STM_LSL, r[0]);
        for (int32_t b = 1; b < 4; ++b) aus(STM_ROL, r[b]);
      }
      break;
    case Operation::SHR:
      if (breite == 1) {
        aus(STM_LSR_byte, r[0]);
      } else if (breite == 2) {
        aus(STM_LSR_ROR, r[1], r[0]);
      } else {
        aus(STM_LSR, r[3]);
        for (int32_t b = 2; b >= 0; --b) aus(STM_ROR, r[b]);
      }
      break;
  }
}

// INC, DEC, SHL and SHR on the variable `name`.
bool Einstellig(ZWC_class& z, Operation op, std::string_view name, bool hat_MOVW) {
  const Texte t = Texte_von(op);
  const std::string n(name);
  ANW_Art art = ANW_frei;
  int32_t typ = 0;
  if (!z.NAME_ANW_und_Typ_lesen(name, art, typ)) {
    z.Fehler_an_Position_melden(Pfad(t.prozedur),
                                "Name <" + n + "> der " + t.wort + "-Variablen konnte nicht gefunden werden");
    return false;
  }
  if (!Ist_Wertvariable(art)) {
    z.Fehler_an_Position_melden(Pfad(t.prozedur), t.nicht_variable);
    return true;
  }
  const int32_t breite = Breite(op, typ);
  if (breite == 0) {
    z.Fehler_an_Position_melden(
        Pfad(t.prozedur), std::string(t.wort) + " kann nur fuer Byte-, Word- oder DWord-Variablen genutzt werden");
    return true;
  }
  const bool schritt = op == Operation::INC || op == Operation::DEC;
  Ausgabe aus(z, std::string("; ") + t.wort + "(" + n + ") - " + Breitenwort(breite));

  if (art == ANW_Variable) {
    // In memory: load, change, store back. A WORD step runs on R24:R25.
    const int32_t erstes = breite == 2 && schritt ? 24 : 16;
    std::string r[4];
    for (int32_t b = 0; b < breite; ++b) r[b] = R(erstes + b);
    for (int32_t b = 0; b < breite; ++b) aus(STM_LDS, Byte_Adresse(n, b), r[b]);
    Operation_ausfuehren(aus, op, breite, r, true);
    for (int32_t b = 0; b < breite; ++b) aus(STM_STS, r[b], Byte_Adresse(n, b));
    return true;
  }

  // A parameter or local in its registers.
  const int32_t p = z.lokalen_Parameter_suchen(name);
  if (p == 0) return true;
  const Register_Liste& reg = z.PROC_akt_lesen().Parameter[p].Register;
  std::string r[4];
  for (int32_t b = 0; b < breite; ++b) r[b] = std::string(reg[b + 1]);
  if (breite == 2 && schritt) {
    // ADIW and SBIW work on R24:R25 only; MOVW takes even pairs only.
    const std::string paar = "R25:R24";
    const std::string w[2] = {"R24", "R25"};
    if (hat_MOVW && MOVW_Paar(r[0], r[1])) {
      aus(STM_MOVW, r[1] + ":" + r[0], paar);
      Operation_ausfuehren(aus, op, breite, w, false);
      aus(STM_MOVW, paar, r[1] + ":" + r[0]);
    } else {
      aus(STM_MOV, r[0], w[0]);
      aus(STM_MOV, r[1], w[1]);
      Operation_ausfuehren(aus, op, breite, w, false);
      aus(STM_MOV, w[0], r[0]);
      aus(STM_MOV, w[1], r[1]);
    }
    return true;
  }
  Operation_ausfuehren(aus, op, breite, r, false);
  return true;
}

// SETBIT and CLEARBIT on the bit variable `name`.
bool Bit_aendern(ZWC_class& z, bool setzen, std::string_view name) {
  const std::string prozedur = setzen ? "SETBIT_var_lesen" : "CLEARBIT_var_lesen";
  const std::string wort = setzen ? "SETBIT" : "CLEARBIT";
  const std::string n(name);
  ANW_Art art = ANW_frei;
  int32_t typ = 0;
  if (!z.NAME_ANW_und_Typ_lesen(name, art, typ)) {
    z.Fehler_an_Position_melden(Pfad(prozedur),
                                "Name <" + n + "> der " + wort + "-Variablen konnte nicht gefunden werden");
    return false;
  }
  if (art != ANW_Bitvariable) {
    z.Fehler_an_Position_melden(Pfad(prozedur), "fuer " + wort + " wird eine BIT-Variable benoetigt");
    return false;
  }
  const int32_t i = z.BIT_LIS_suchen(name);
  if (i == 0) return false;
  const BIT_RECORD& bit = z.BIT_LIS_REC[i];
  if (bit.Traeger_ANW_Type != ANW_Variable) {
    z.Fehler_an_Position_melden(Pfad(prozedur), wort + " ist nur fuer Register und globale Variablen programmiert");
    return false;
  }
  Ausgabe aus(z, std::string(setzen ? "; SetBit(" : "; ClearBit(") + n + ")");
  const std::string& c = bit.Traeger_Name;
  const int32_t p = bit.Bit_Position;
  const int32_t maske_art = setzen ? STM_SBR : STM_CBR;

  // Changes byte k of a carrier in memory.
  auto speicherbyte = [&](int32_t k) {
    const std::string maske = z.BIT_TO_BITMaske(p - 8 * k);
    if (maske.empty()) return false;
    aus(STM_LDS, Byte_Adresse(c, k), "R16");
    aus(maske_art, maske, "R16");
    aus(STM_STS, "R16", Byte_Adresse(c, k));
    return true;
  };

  const int32_t traeger_typ = bit.Traeger_ASM_type;
  switch (traeger_typ) {
    // A register: one SBI or CBI where they reach it, else read, change and
    // write back with the instructions that reach the register.
    case TYP_BYTECONREG:
    case TYP_BYTECONVAR: {
      const registerzugriff::Registerbyte b = registerzugriff::Register_Byte(z, c, traeger_typ, 0);
      if (b.bitbefehle) {
        aus(setzen ? STM_SBI : STM_CBI, std::to_string(p), b.adresse);
        return true;
      }
      const std::string maske = z.BIT_TO_BITMaske(p);
      if (maske.empty()) return false;
      registerzugriff::Byte_lesen(aus, b, "R16");
      aus(maske_art, maske, "R16");
      registerzugriff::Byte_schreiben(aus, b, "R16");
      return true;
    }
    // A 16-bit register is changed as a whole pair (its high byte passes
    // through the shared temporary register), unless SBI or CBI reach the
    // low byte that holds the bit.
    case TYP_WORDCONREG:
    case TYP_WORDCONVAR: {
      const registerzugriff::Registerbyte b0 = registerzugriff::Register_Byte(z, c, traeger_typ, 0);
      if (p < 8 && b0.bitbefehle) {
        aus(setzen ? STM_SBI : STM_CBI, std::to_string(p), b0.adresse);
        return true;
      }
      const std::string maske = z.BIT_TO_BITMaske(p % 8);
      if (maske.empty()) return false;
      registerzugriff::Interrupts_angehalten(aus, [&] {
        registerzugriff::Paar_lesen(aus, z, c, traeger_typ, "R16", "R17");
        aus(maske_art, maske, p < 8 ? "R16" : "R17");
        registerzugriff::Paar_schreiben(aus, z, c, traeger_typ, "R16", "R17");
      });
      return true;
    }
    case TYP_BYTE: return speicherbyte(0);
    case TYP_WORD: return speicherbyte(p < 8 ? 0 : 1);
    case TYP_DWORD: return speicherbyte(p / 8);
    default:
      z.Fehler_an_Position_melden(Pfad(prozedur),
                                  wort + " fuer <" + ASM_type_To_String(bit.Traeger_ASM_type) + "> nicht programmiert");
      return false;
  }
}

}  // namespace

bool ZWC_class::INC_var_lesen(std::string_view name) { return Einstellig(*this, Operation::INC, name, hat_MOVW); }
bool ZWC_class::DEC_var_lesen(std::string_view name) { return Einstellig(*this, Operation::DEC, name, hat_MOVW); }
bool ZWC_class::SHL_var_lesen(std::string_view name) { return Einstellig(*this, Operation::SHL, name, hat_MOVW); }
bool ZWC_class::SHR_var_lesen(std::string_view name) { return Einstellig(*this, Operation::SHR, name, hat_MOVW); }
bool ZWC_class::SETBIT_var_lesen(std::string_view name) { return Bit_aendern(*this, true, name); }
bool ZWC_class::CLEARBIT_var_lesen(std::string_view name) { return Bit_aendern(*this, false, name); }

}  // namespace tivora
