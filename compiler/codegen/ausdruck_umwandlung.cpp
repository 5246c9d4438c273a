// Conversion functions (BYTETOWORD, LOW, HIGH, BITHIGH, ...): the factor
// entry, checked against the level and the argument, and the load that
// converts the argument into the factor's registers.
#include <array>

#include "compiler/codegen/ausdruck_intern.h"
#include "compiler/codegen/registerzugriff.h"
#include "compiler/codegen/zwc.h"

namespace tivora {

using namespace ausdruck;

namespace {

// One row per conversion function: which argument kinds and types it accepts, which base type the
// level needs, and the code letter the load switches on.
struct Glied {
  std::string_view operation;      // reports go to "ZwischenCode/" + operation
  std::string_view arten;          // accepted kinds of the argument
  int32_t ziel;                    // base type the level must have
  int32_t argument;                // type the argument must have; BIT for BITHIGH/BITLOW
  char wert;                       // code letter; '0' for DWORDTOBYTE (the byte number)
  std::string_view ziel_text;      // tail of the level message
  std::string_view argument_text;  // tail of the argument message
};

// Indexes into kGlieder, so the order of these names must match the order of the rows.
enum Gliednummer : int32_t { B2W, B2C, C2B, LOW_, HIGH_, BITHIGH, BITLOW, LENGTH, DWBYTE, DWLOW, DWHIGH, W2DW, B2DW };

// The arten letters are matched one by one against the argument's kind, read as a char. The wert
// letters are the cases of Umwandlung_laden.
constexpr std::array<Glied, 13> kGlieder = {{
    {"Zuweisung_Quelle_B2W_eintragen", "DLV", TYP_WORD, TYP_BYTE, 'W', ") muss vom Type-Word sein", ") muss vom Type Byte sein"},
    {"Zuweisung_Quelle_B2C_eintragen", "DLV", TYP_CHAR, TYP_BYTE, 'B', ") muss vom Type-Char sein", ") muss vom Type Byte sein"},
    {"Zuweisung_Quelle_C2B_eintragen", "DLV", TYP_BYTE, TYP_CHAR, 'C', ") muss vom Type-Byte sein", ") muss vom Type Char sein"},
    {"Zuweisung_Quelle_LOW_eintragen", "CDLV", TYP_BYTE, TYP_WORD, 'L', ") muss vom Type-Byte sein", ") muss vom Type Word sein"},
    {"Zuweisung_Quelle_HIGH_eintragen", "CDLV", TYP_BYTE, TYP_WORD, 'H', ") muss vom Type-Byte sein", ") muss vom Type Word sein"},
    {"Zuweisung_Quelle_BITHIGH_eintragen", "B", TYP_BOOLEAN, TYP_BIT, 'T', ") muss vom Type-Bit sein", ""},
    {"Zuweisung_Quelle_BITHIGH_eintragen", "B", TYP_BOOLEAN, TYP_BIT, 'U', ") muss vom Type-Bit sein", ""},
    {"Zuweisung_Quelle_LENGTH_eintragen", "V", TYP_BYTE, TYP_STRING, 'S', ") muss vom Type-Byte sein", ") muss vom Type String sein"},
    {"Zuweisung_Quelle_DWBYTE_eintragen", "CDLV", TYP_BYTE, TYP_DWORD, '0', ") muss vom Type-Byte sein", ") muss vom Type DWord sein"},
    {"Zuweisung_Quelle_DWLOW_eintragen", "CDLV", TYP_WORD, TYP_DWORD, 'M', ") muss vom Type-Word sein", ") muss vom Type DWord sein"},
    {"Zuweisung_Quelle_DWHIGH_eintragen", "CDLV", TYP_WORD, TYP_DWORD, 'N', ") muss vom Type-Word sein", ") muss vom Type DWord sein"},
    {"Zuweisung_Quelle_WORDTODW_eintragen", "CDLV", TYP_DWORD, TYP_WORD, 'D', ") muss vom Type-DWord sein", ") muss vom Type Word sein"},
    {"Zuweisung_Quelle_BYTETODW_eintragen", "CDLV", TYP_DWORD, TYP_BYTE, 'E', ") muss vom Type-DWord sein", ") muss vom Type Byte sein"},
}};

}  // namespace

// Looks up the argument's kind and type, checks the kind against the row, then the level's base
// type, then the argument's type. Only then does it add a factor of kind ANW_Umwandlung to the
// current level. The load later reads this factor back through Umwandlung_laden.
bool ZWC_class::Umwandlung_eintragen(int32_t nummer, std::string_view name, int32_t byte_nummer) {
  const Glied& g = kGlieder[static_cast<std::size_t>(nummer)];
  ANW_Art art = ANW_frei;
  int32_t typ = 0;
  if (!NAME_ANW_und_Typ_lesen(name, art, typ)) {
    Fehler_an_Position_melden(Pfad(g.operation), "es konnte keine Variable mit dem Namen <" + std::string(name) +
                                                     "> gefunden werden");
    return false;
  }
  // A kind outside the row's letters is refused without a report.
  if (g.arten.find(art) == std::string_view::npos) return false;
  const ZUW_REC* e = ZUW_akt();
  if (e == nullptr) return false;
  if (e->ASM_Grund_type != g.ziel) {
    Fehler_an_Position_melden(Pfad(g.operation),
                              "Zieltyp (" + TYPE_IN_TYPENAME(e->ASM_type) + std::string(g.ziel_text));
    return false;
  }
  int32_t argument_typ = g.argument;
  // For BITHIGH and BITLOW the factor gets the type of the bit's carrier, because that decides how
  // the load reads it.
  if (g.argument == TYP_BIT) {
    // The factor carries the type of the variable or register holding the bit.
    argument_typ = BIT_LIS_REC[BIT_LIS_suchen(name)].Traeger_ASM_type;
  } else if (typ != g.argument) {
    Fehler_an_Position_melden(Pfad(g.operation),
                              "Quelltyp (" + TYPE_IN_TYPENAME(typ) + std::string(g.argument_text));
    return false;
  }
  // A failing increment leaves the level untouched; on success the new slot is the one just
  // counted.
  if (!Inc_ZUW_Quelle_counter()) return false;
  ZUW_REC* ebene = ZUW_akt();
  Quelle_REC* q = ebene->Quelle.schreiben(ebene->Quelle_counter);
  *q = Quelle_REC{};
  q->Name = name;
  // DWBYTE stores the byte number as text, for example 2 gives "2". Its first character is the
  // load's case, so only 0 to 3 produce code.
  q->Wert = g.wert == '0' ? std::to_string(byte_nummer) : std::string(1, g.wert);
  q->ANW_Type = ANW_Umwandlung;
  // ANW_Type now says "conversion", so the argument's own kind is kept here for the load to choose
  // between constant, procedure variable and label.
  q->ANW_type2 = art;
  q->ASM_type = argument_typ;
  q->Eingangs_type = argument_typ;
  return true;
}

// Each of these wrappers picks one row; only DWBYTE passes a byte number.
bool ZWC_class::Zuweisung_Quelle_B2W_eintragen(std::string_view name) { return Umwandlung_eintragen(B2W, name, 0); }
bool ZWC_class::Zuweisung_Quelle_B2C_eintragen(std::string_view name) { return Umwandlung_eintragen(B2C, name, 0); }
bool ZWC_class::Zuweisung_Quelle_C2B_eintragen(std::string_view name) { return Umwandlung_eintragen(C2B, name, 0); }
bool ZWC_class::Zuweisung_Quelle_LOW_eintragen(std::string_view name) { return Umwandlung_eintragen(LOW_, name, 0); }
bool ZWC_class::Zuweisung_Quelle_HIGH_eintragen(std::string_view name) { return Umwandlung_eintragen(HIGH_, name, 0); }
// high selects the BITHIGH row, otherwise the BITLOW row.
bool ZWC_class::Zuweisung_Quelle_BITHIGH_eintragen(std::string_view name, bool high) {
  return Umwandlung_eintragen(high ? BITHIGH : BITLOW, name, 0);
}
bool ZWC_class::Zuweisung_Quelle_LENGTH_eintragen(std::string_view name) {
  return Umwandlung_eintragen(LENGTH, name, 0);
}
bool ZWC_class::Zuweisung_Quelle_DWBYTE_eintragen(int32_t byte_nummer, std::string_view name) {
  return Umwandlung_eintragen(DWBYTE, name, byte_nummer);
}
bool ZWC_class::Zuweisung_Quelle_DWLOW_eintragen(std::string_view name) { return Umwandlung_eintragen(DWLOW, name, 0); }
bool ZWC_class::Zuweisung_Quelle_DWHIGH_eintragen(std::string_view name) {
  return Umwandlung_eintragen(DWHIGH, name, 0);
}
bool ZWC_class::Zuweisung_Quelle_WORDTODW_eintragen(std::string_view name) {
  return Umwandlung_eintragen(W2DW, name, 0);
}
bool ZWC_class::Zuweisung_Quelle_BYTETODW_eintragen(std::string_view name) {
  return Umwandlung_eintragen(B2DW, name, 0);
}

// ---------------------------------------------------------------------------
// Loads

namespace ausdruck {

namespace {

// "name" for byte 0, "name+k" for the others.
std::string Adresse(std::string_view name, int32_t k) {
  // Example: ("v", 0) gives "v", ("v", 2) gives "v+2".
  return k == 0 ? std::string(name) : std::string(name) + "+" + std::to_string(k);
}

}  // namespace

// Called for factors of kind ANW_Umwandlung. It switches on the first character of the factor's
// Wert and reads the argument as a constant, from procedure registers, or by its label.
void Umwandlung_laden(ZWC_Tabellen& z, const ZUW_REC& ebene, const Quelle_REC& q, const Register_Block& r,
                      Ausgabe& aus) {
  const std::string& name = q.Name;
  // An empty Wert becomes ' ', which reaches the default case and emits nothing.
  const char funktion = q.Wert.empty() ? ' ' : q.Wert[0];
  const ANW_Art art = q.ANW_type2;
  // Appends t, the name and ")" to the comment already begun for this load.
  const auto teil = [&](std::string_view t) { aus.Teil(std::string(t) + name + ")"); };

  // The argument: a constant's value text, or the registers of a parameter
  // or local, or a global variable by its label.
  std::string wert;
  const Register_Liste* reg = nullptr;
  // Only one source is filled: wert for a constant, reg for a parameter or local. Both stay empty
  // for a global, which is read by its label.
  if (art == ANW_Konstante) {
    wert = z.CONST_NAME_TO_WERT(name);
  } else if (Ist_Prozedurvariable(art)) {
    const int32_t i = z.lokalen_Parameter_suchen(name);
    // An unknown name emits nothing further.
    if (i == 0) return;
    reg = &z.PROC_akt_lesen().Parameter[i].Register;
  }
  // Register lists are 1-based, so r_(1) is the argument's lowest byte.
  const auto r_ = [&](int32_t i) { return std::string((*reg)[i]); };
  // Clears the upper DWORD bytes from ab to 3; for example, ab=2 clears D2 and D3.
  const auto null_bytes = [&](int32_t ab) {
    for (int32_t i = ab; i < 4; ++i) aus(STM_LDI, "0x00", r.D(i));
  };

  switch (funktion) {
    case 'W':  // BYTETOWORD
      teil("; Zuweisung ByteToWord(");
      if (reg != nullptr) {
        // The byte goes to the low register, and the high one is cleared, so the word equals the
        // byte.
        aus(STM_MOV, r_(1), r.L());
      } else {
        aus(STM_LDS, name, r.L());
      }
      aus(STM_CLR, r.H());
      return;

    case 'L':  // LOW
    case 'H':  // HIGH
      teil(funktion == 'L' ? "; Zuweisung Low(" : "; Zuweisung Hight(");
      // A constant passes its name, not its value text, to the low or high immediate load.
      if (art == ANW_Konstante) {
        aus(funktion == 'L' ? STM_LDI_LOW : STM_LDI_HIGH, name, r.L());
      } else if (reg != nullptr) {
        // Procedure word: register 1 is the low byte and register 2 the high. A global reads name
        // or name+1.
        aus(STM_MOV, r_(funktion == 'L' ? 1 : 2), r.L());
      } else {
        aus(STM_LDS, Adresse(name, funktion == 'L' ? 0 : 1), r.L());
      }
      return;

    case 'T':  // BITHIGH
    case 'U': {  // BITLOW
      teil(funktion == 'T' ? "; BitHigh(" : "; BitLow(");
      // The bit is looked up again by name to reach its carrier's name and its bit position.
      const BIT_RECORD& bit = z.BIT_LIS_REC[z.BIT_LIS_suchen(name)];
      switch (q.ASM_type) {
        case TYP_BYTECONREG:
        case TYP_BYTECONVAR:
          registerzugriff::Byte_lesen(aus, registerzugriff::Register_Byte(z, bit.Traeger_Name, q.ASM_type, 0), r.L());
          break;
        case TYP_BYTE: aus(STM_LDS, bit.Traeger_Name, r.L()); break;
        default:
          z.Fehler_an_Position_melden("ZWC_02/Quelle_in_STM_TAB_eintragen/ANW_Type=S/Wert=T",
                                      "kein gueltiger ASM_type angegeben (" + ASM_type_To_String(q.ASM_type) + ")");
          return;
      }
      // BST copies the chosen bit into T; then the branch picks 0xFF or 0x00 for r.L(). BITHIGH
      // sets the register when T is set, BITLOW when it is clear.
      aus(STM_BST, std::to_string(bit.Bit_Position), r.L());
      const std::string a = z.Marke_erzeugen("VERGL");
      const std::string b = z.Marke_erzeugen("VERGL");
      aus(funktion == 'T' ? STM_BRTS : STM_BRTC, a);
      aus(STM_CLR, r.L());
      aus(STM_RJMP, b);
      aus(STM_Marke, a);
      aus(STM_SER, r.L());
      aus(STM_Marke, b);
      return;
    }

    // CHARTOBYTE only moves or loads the byte; a char and a byte share the same 8 bits.
    case 'C':  // CHARTOBYTE
      if (reg != nullptr) {
        teil("; Zuweisung CharToByte(");
        aus(STM_MOV, r_(1), r.L());
      } else {
        teil(" Byte-VAR (");
        aus(STM_LDS, name, r.L());
      }
      return;

    case 'B':  // BYTETOCHAR
      if (reg != nullptr) {
        teil("; Zuweisung ByteToChar(");
        aus(STM_MOV, r_(1), r.L());
      } else if (ebene.ASM_type == TYP_STRING) {
        teil(" Char-VAR zu String (");
        aus(STM_LDS, name, "R19");
        aus(STM_CHAR_anhaengen, z.Marke_erzeugen("PRG_VAR_STRING"));
      } else {
        teil(" Char-VAR (");
        aus(STM_LDS, name, r.L());
      }
      return;

    case 'S':  // LENGTH: the length byte of the string
      teil(" Length(");
      aus(STM_LDI_LOW, name, "ZL");
      aus(STM_LDI_HIGH, name, "ZH");
      // Z points at the string's label, and its first byte is read.
      aus(STM_LD, "Z", r.L());
      return;

    case '0':
    case '1':
    case '2':
    case '3': {  // DWORDTOBYTE
      // Example: '2' gives n=2, so a constant loads its byte 2, a procedure variable moves
      // register 3, and a global loads name+2.
      const int32_t n = funktion - '0';
      teil(" DWByte(" + std::string(1, funktion) + ",");
      if (art == ANW_Konstante) {
        aus(STM_LDI, DWORD_Byte(wert, n), r.L());
      } else if (reg != nullptr) {
        aus(STM_MOV, r_(n + 1), r.L());
      } else {
        aus(STM_LDS, Adresse(name, n), r.L());
      }
      return;
    }

    case 'M':    // DWLOW
    case 'N': {  // DWHIGH
      // DWLOW starts at byte 0 and DWHIGH at byte 2. Example for DWHIGH: registers 3 and 4, or
      // name+2 and name+3, go to L and H.
      const int32_t erstes = funktion == 'M' ? 0 : 2;
      teil(funktion == 'M' ? " DWLow(" : " DWHigh(");
      for (int32_t i = 0; i < 2; ++i) {
        const std::string ziel = i == 0 ? r.L() : r.H();
        if (art == ANW_Konstante) {
          aus(STM_LDI, DWORD_Byte(wert, erstes + i), ziel);
        } else if (reg != nullptr) {
          aus(STM_MOV, r_(erstes + i + 1), ziel);
        } else {
          aus(STM_LDS, Adresse(name, erstes + i), ziel);
        }
      }
      return;
    }

    case 'D':  // WORDTODWORD
      teil(" WordToDW(");
      if (art == ANW_Konstante) {
        // A constant's low and high bytes fill D0 and D1; the two upper bytes are cleared below.
        aus(STM_LDI_LOW, wert, r.D(0));
        aus(STM_LDI_HIGH, wert, r.D(1));
      } else if (reg != nullptr) {
        aus(STM_MOV, r_(1), r.D(0));
        aus(STM_MOV, r_(2), r.D(1));
      } else {
        aus(STM_LDS, name, r.D(0));
        aus(STM_LDS, Adresse(name, 1), r.D(1));
      }
      null_bytes(2);
      return;

    case 'E':  // BYTETODWORD
      teil(" ByteToDW(");
      if (art == ANW_Konstante) {
        // Only D0 receives the byte; null_bytes(1) clears D1 to D3.
        aus(STM_LDI, wert, r.D(0));
      } else if (reg != nullptr) {
        aus(STM_MOV, r_(1), r.D(0));
      } else {
        aus(STM_LDS, name, r.D(0));
      }
      null_bytes(1);
      return;

    // An unknown code letter emits nothing and reports nothing.
    default: return;
  }
}

}  // namespace ausdruck

}  // namespace tivora
