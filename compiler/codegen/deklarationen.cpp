// Variable declarations of a VAR section: plain variables and name lists,
// STRING variables with their maximum length, bit variables on a carrier,
// one- and two-dimensional arrays. The steps fill the symbol table and the
// array and bit tables; the assembly writer reserves the memory from them.

#include <algorithm>
#include <charconv>

#include "compiler/codegen/registerdeklaration.h"
#include "compiler/codegen/zwc.h"
#include "compiler/frontend/compiler_deklarationen.h"
#include "tools/controller_tabelle.h"

namespace tivora {

namespace {

// Width of the carrier of a bit variable: 7 byte, 8 word, 9 dword, 0 none.
int32_t Traeger_Grundtyp(int32_t typ) {
  // The constant-register and constant-variable forms share the width of the plain type; any other
  // carrier type gives 0, which VAR_BIT_REGISTER_eintragen reports and VAR_BIT_POSITION_eintragen
  // refuses.
  switch (typ) {
    case TYP_BYTECONREG:
    case TYP_BYTECONVAR:
    case TYP_BYTE:
      return TYP_BYTE;
    case TYP_WORDCONREG:
    case TYP_WORDCONVAR:
    case TYP_WORD:
      return TYP_WORD;
    case TYP_DWORD:
      return TYP_DWORD;
    default:
      return 0;
  }
}

}  // namespace

uint32_t ZWC_class::Normalform_Zahl(std::string_view normalform) {
  // Reads the normal form as hexadecimal after an optional "0x", so "0x00FF" gives 255; parsing
  // stops at the first non-hex character, and text that starts with none or overflows 32 bits
  // leaves 0.
  if (normalform.starts_with("0x")) normalform.remove_prefix(2);
  uint32_t w = 0;
  std::from_chars(normalform.data(), normalform.data() + normalform.size(), w, 16);
  return w;
}

// ---------------------------------------------------------------------------
// Names and plain types

bool ZWC_class::VAR_NAME_eintragen(std::string_view name) {
  // Starts a new declaration in the slot at NAME_TAB_counter, which must hold neither a name nor a
  // type; the counter is not advanced here, and the step that sets the type moves it on.
  Listen_Modus = false;
  Listen_Anfang = 0;
  const NT_REC& e = NAME_TAB[NAME_TAB_counter];
  const std::string n(name);
  if (!e.Name.empty()) {
    melden("VAR_NAME_eintragen", "Variable bereits eingetragen (" + n + ")");
    return false;
  }
  if (e.ASM_type != 0) {
    melden("VAR_NAME_eintragen", "Typ zur Variable bereits eingetragen (" + n + ")");
    return false;
  }
  if (NAME_vorhanden(name)) {
    melden("VAR_NAME_eintragen", "Name bereits vergeben (" + n + ")");
    return false;
  }
  if (!NAME_TAB_Platz_pruefen()) return false;
  NAME_TAB.Name_setzen(NAME_TAB_counter, name);
  NAME_TAB.ANW_Type_setzen(NAME_TAB_counter, ANW_Variable);
  // Recorded as the first slot of a possible name list, so a following VAR_LISTE_eintragen extends
  // from here.
  Listen_Anfang = NAME_TAB_counter;
  return true;
}

bool ZWC_class::VAR_LISTE_eintragen(std::string_view name) {
  Listen_Modus = true;
  // Each further list name moves to the next slot first, so "a, b, c" started at slot 5 fills
  // slots 5, 6 and 7 with Listen_Anfang still 5.
  if (!Inc_NAME_TAB_counter() || !NAME_TAB_Platz_pruefen()) return false;
  const NT_REC& e = NAME_TAB[NAME_TAB_counter];
  const std::string n(name);
  if (!e.Name.empty()) {
    melden("VAR_LISTE_eintragen", "Variable bereits eingetragen (" + n + ")");
    return false;
  }
  if (e.ASM_type != 0) {
    melden("VAR_LISTE_eintragen", "Typ zur Variable bereits eingetragen (" + n + ")");
    return false;
  }
  if (NAME_vorhanden(name)) {
    melden("VAR_LISTE_eintragen", "Variable bereits vorhanden (" + n + ")");
    return false;
  }
  NAME_TAB.Name_setzen(NAME_TAB_counter, name);
  NAME_TAB.ANW_Type_setzen(NAME_TAB_counter, ANW_Variable);
  return true;
}

void ZWC_class::VAR_Liste_Typ_setzen(std::string_view typname) {
  // Listen_Anfang is 0 when no name is open, and then no slot is typed.
  if (Listen_Anfang <= 0) return;
  const int32_t t = TYPE_NAME_IN_TYPE(typname);
  for (int32_t i = Listen_Anfang; i <= NAME_TAB_counter; ++i) NAME_TAB.ASM_type_setzen(i, t);
}

// The names of the declaration being completed: the open list, or the entry.
int32_t ZWC_class::Deklaration_Anfang() const {
  // A list "a, b, c" from slot 5 gives 5; a single name gives the counter, so the loops that start
  // here cover just that slot.
  return Listen_Modus && Listen_Anfang > 0 ? Listen_Anfang : NAME_TAB_counter;
}

bool ZWC_class::Deklarierte_Namen_pruefen(std::string_view prozedur) {
  // Stops at the first name the assembler check refuses, leaving the names after it unchecked.
  for (int32_t i = Deklaration_Anfang(); i <= NAME_TAB_counter; ++i)
    if (!Assemblername_pruefen(prozedur, NAME_TAB[i].Name)) return false;
  return true;
}

// A register type names a register of the controller: every access
// chooses its instruction by the address the device include gives it.
bool ZWC_class::Registernamen_eintragen(int32_t typ) {
  // The controller name sits one past DEFINE_Index in the controller table; with no define it is
  // empty.
  const std::string controller =
      DEFINE_Index >= 0 ? controller_.ATMEGA_Array[static_cast<std::size_t>(DEFINE_Index + 1)].PAS : std::string();
  // Looks the name up among the program's assembler symbols, giving null when it is absent.
  const auto programmsymbol = [this](const std::string& name) -> const Programmsymbol* {
    const auto& symbole = Programm_Asm_lesen().symbole;
    const auto it = symbole.find(name);
    return it != symbole.end() ? &it->second : nullptr;
  };
  for (int32_t i = Deklaration_Anfang(); i <= NAME_TAB_counter; ++i) {
    const Registerdeklaration d =
        Register_deklarieren(Assembler_Namen_, programmsymbol, controller, NAME_TAB[i].Name, typ);
    // A refused name ends the loop; names before it keep the data address already set.
    if (!d.erlaubt) {
      melden("VAR_TYPE_eintragen", d.Meldung);
      return false;
    }
    NAME_TAB.Datenadresse_setzen(i, d.Datenadresse, d.IO_Name);
  }
  return true;
}

bool ZWC_class::VAR_TYPE_eintragen(std::string_view typname) {
  const NT_REC& e = NAME_TAB[NAME_TAB_counter];
  const std::string t(typname);
  bool ok = false;
  if (e.Name.empty()) {
    melden("VAR_TYPE_eintragen", "Variablenname zum Typ noch nicht eingetragen (" + t + ")");
  } else if (e.ASM_type != 0) {
    melden("VAR_TYPE_eintragen", "Typ zur Variable bereits eingetragen (" + t + ")");
  } else {
    const int32_t typ = TYPE_NAME_IN_TYPE(typname);
    // An I/O register type names the assembler's register itself; every
    // other variable becomes a label of its own.
    if (Ist_Registertyp(typ) ? Registernamen_eintragen(typ) : Deklarierte_Namen_pruefen("VAR_TYPE_eintragen")) {
      // On success a list gets the type on every name from Listen_Anfang, a single name on its own
      // slot, and the counter then moves past the declaration.
      if (Listen_Modus) {
        VAR_Liste_Typ_setzen(typname);
      } else {
        NAME_TAB.ASM_type_setzen(NAME_TAB_counter, typ);
      }
      Inc_NAME_TAB_counter();
      ok = true;
    }
  }
  // List state is cleared on every outcome, so a failed declaration does not leave the next one in
  // list mode.
  Listen_Modus = false;
  Listen_Anfang = 0;
  return ok;
}

// ---------------------------------------------------------------------------
// STRING variables

bool ZWC_class::VAR_STRING_eintragen(std::string_view typname) {
  const NT_REC& e = NAME_TAB[NAME_TAB_counter];
  // Refuses without a message when the slot is unnamed or already typed or the type is not STRING;
  // the counter stays on the last name so VAR_STRING_LEN_eintragen finds it.
  if (e.Name.empty() || e.ASM_type != 0 || TYPE_NAME_IN_TYPE(typname) != TYP_STRING) return false;
  if (!Deklarierte_Namen_pruefen("VAR_STRING_eintragen")) return false;
  const int32_t anfang = Deklaration_Anfang();
  for (int32_t i = anfang; i <= NAME_TAB_counter; ++i) NAME_TAB.ASM_type_setzen(i, TYP_STRING);
  return true;
}

bool ZWC_class::VAR_STRING_LEN_eintragen(std::string_view text, int32_t code) {
  // Every return goes through this, so the list state is cleared whether the length is accepted or
  // not.
  const auto ende = [this](bool ok) {
    Listen_Modus = false;
    Listen_Anfang = 0;
    return ok;
  };
  if (NAME_TAB[NAME_TAB_counter].Name.empty()) {
    melden("VAR_STRING_LEN_eintragen", "Name der STRING noch nicht eingetragen (" + std::string(text) + ")");
    return ende(false);
  }
  std::string laenge(text);
  // The length must be a BYTE constant; the checked text is then read by Normalform_Zahl as
  // hexadecimal.
  if (!CONST_WERT_ueberpruefen(laenge, code, TYP_BYTE)) return ende(false);
  const uint32_t n = Normalform_Zahl(laenge);
  // 254 is the largest accepted length and 255 the first one refused.
  if (n >= 255) {
    melden("VAR_STRING_LEN_eintragen", "die Lange einer STRING darf maximal 254 betragen (" + laenge + ")");
    return ende(false);
  }
  const int32_t anfang = Deklaration_Anfang();
  // Every name of the declaration gets the same length, and the counter then moves past the
  // declaration.
  for (int32_t i = anfang; i <= NAME_TAB_counter; ++i) NAME_TAB.String_Laenge_setzen(i, static_cast<int32_t>(n));
  Inc_NAME_TAB_counter();
  return ende(true);
}

// ---------------------------------------------------------------------------
// Bit variables

bool ZWC_class::Bitvariable_offen(std::string_view prozedur) {
  // A bit declaration needs a named slot with no type yet; VAR_BIT_TYPE_eintragen sets TYP_BIT
  // last.
  const NT_REC& e = NAME_TAB[NAME_TAB_counter];
  if (e.Name.empty()) {
    melden(prozedur, "Name fuer die Bit-Variable noch nicht eingetragen");
    return false;
  }
  if (e.ASM_type != 0) {
    melden(prozedur, "Type bereits eingetragen");
    return false;
  }
  return true;
}

bool ZWC_class::VAR_BIT_REGISTER_eintragen(std::string_view traeger) {
  if (!Bitvariable_offen("VAR_BIT_REGISTER_eintragen")) return false;
  // The slot is marked a bit variable before the carrier is looked up, so the mark stays even when
  // the carrier is refused.
  NAME_TAB.ANW_Type_setzen(NAME_TAB_counter, ANW_Bitvariable);
  ANW_Art art = ANW_frei;
  int32_t typ = 0;
  const std::string t(traeger);
  if (!NAME_ANW_und_Typ_lesen(traeger, art, typ)) {
    melden("VAR_BIT_REGISTER_eintragen", "Die Variable <" + t + "> konnte nicht gefunden werden");
    return false;
  }
  // The bit is read and written at the carrier's address: only a global
  // variable or an I/O register has one.
  if (art != ANW_Variable) {
    melden("VAR_BIT_REGISTER_eintragen",
           "Eine Bit-Variable kann nur auf einer Variablen oder einem Register liegen (<" + t +
               "> ist keine Variable)");
    return false;
  }
  // A new bit record is added; VAR_BIT_POSITION_eintragen later writes the position into this same
  // record at BIT_LIS_counter.
  if (!Inc_BIT_LIS_counter()) return false;
  BIT_RECORD* b = BIT_LIS_REC.schreiben(BIT_LIS_counter);
  b->Name = NAME_TAB[NAME_TAB_counter].Name;
  b->Traeger_Name = t;
  b->Traeger_ASM_type = typ;
  b->Traeger_ANW_Type = art;
  b->Traeger_Grund_type = Traeger_Grundtyp(typ);
  if (b->Traeger_Grund_type == 0) {
    melden("VAR_BIT_REGISTER_eintragen",
           "Der Variablen/Register-Type <" + ASM_type_To_String(typ) + "> wird nicht unterstuetzt");
  }
  return true;
}

bool ZWC_class::VAR_BIT_POSITION_eintragen(std::string_view text) {
  constexpr std::string_view kProzedur = "VAR_BIT_REGISTER_eintragen";
  if (!Bitvariable_offen(kProzedur)) return false;
  BIT_RECORD* b = BIT_LIS_REC.schreiben(BIT_LIS_counter);
  if (b == nullptr) return false;
  uint64_t position = 0;
  // The whole text must be a decimal number: "3" passes, while "3a", "-1" or an empty text fail
  // the range check below.
  const auto [rest, fehler] = std::from_chars(text.data(), text.data() + text.size(), position);
  const bool zahl = fehler == std::errc() && rest == text.data() + text.size();
  // The limit follows the carrier width: on a WORD carrier 15 is accepted and 16 refused; a
  // carrier of width 0 is refused without a message.
  switch (b->Traeger_Grund_type) {
    case TYP_BYTE:
      if (!zahl || position > 7) {
        melden(kProzedur, "fuer die Bitposition eines Bytes sind nur Werte von 0..7 zugelassen");
        return false;
      }
      break;
    case TYP_WORD:
      if (!zahl || position > 15) {
        melden(kProzedur, "fuer die Bitposition eines Words sind nur Werte von 0..15 zugelassen");
        return false;
      }
      break;
    case TYP_DWORD:
      if (!zahl || position > 31) {
        melden(kProzedur, "fuer die Bitposition eines DWords sind nur Werte von 0..31 zugelassen");
        return false;
      }
      break;
    default:
      return false;
  }
  b->Bit_Position = static_cast<uint8_t>(position);
  return true;
}

bool ZWC_class::VAR_BIT_TYPE_eintragen(std::string_view typname) {
  // Completes the bit declaration: only the Bit type is taken, then the counter advances and the
  // list state is cleared.
  if (!Bitvariable_offen("VAR_BIT_REGISTER_eintragen")) return false;
  if (TYPE_NAME_IN_TYPE(typname) != TYP_BIT) {
    melden("VAR_BIT_TYPE_eintragen", "es ist nur der Type <Bit> zugelassen");
    return false;
  }
  NAME_TAB.ASM_type_setzen(NAME_TAB_counter, TYP_BIT);
  Inc_NAME_TAB_counter();
  Listen_Modus = false;
  Listen_Anfang = 0;
  return true;
}

// ---------------------------------------------------------------------------
// Arrays

bool ZWC_class::Array_Elementanzahl(std::string_view prozedur, std::string_view text, int32_t code,
                                    uint16_t untergrenze, uint16_t& anzahl) {
  std::string grenze(text);
  if (!CONST_WERT_ueberpruefen(grenze, code, TYP_WORD)) return false;
  // Counted in 64 bits so an upper bound below the lower gives a negative count instead of
  // wrapping: bounds 1..10 give 10, 5..5 gives 1 and is refused, 0..65535 gives 65536 and is
  // refused.
  const int64_t n = int64_t{Normalform_Zahl(grenze)} - untergrenze + 1;
  if (n < 2) {
    melden(prozedur, "das ARRAY muss mindestens 2 Elemente enthalten (" + std::to_string(n) + ")");
    return false;
  }
  if (n > 65535) {
    melden(prozedur, "das ARRAY darf hoechstens 65535 Elemente enthalten (" + std::to_string(n) + ")");
    return false;
  }
  anzahl = static_cast<uint16_t>(n);
  return true;
}

bool ZWC_class::VAR_ARRAY_von_eintragen(std::string_view text, int32_t code) {
  // Needs a named slot; the slot is then marked a one-dimensional array and a new array record
  // opens, which the bis, 2d and type steps fill through VAR_ARRAY_counter.
  if (NAME_TAB[NAME_TAB_counter].Name.empty()) {
    melden("VAR_ARRAY_von_eintragen", "Name des ARRAYS noch nicht eingetragen (" + std::string(text) + ")");
    return false;
  }
  std::string grenze(text);
  if (!CONST_WERT_ueberpruefen(grenze, code, TYP_WORD)) return false;
  NAME_TAB.ANW_Type_setzen(NAME_TAB_counter, ANW_Array_1D);
  if (!Inc_VAR_ARRAY_counter()) return false;
  VAR_ARRAY_REC* a = VAR_ARRAY_LIS.schreiben(VAR_ARRAY_counter);
  a->Name = NAME_TAB[NAME_TAB_counter].Name;
  a->Untergrenze_1 = static_cast<uint16_t>(Normalform_Zahl(grenze));
  // Starts as one-dimensional; VAR_ARRAY_2d_von_eintragen switches the same record to two
  // dimensions.
  a->eindimensional = true;
  return true;
}

bool ZWC_class::VAR_ARRAY_bis_eintragen(std::string_view text, int32_t code) {
  if (NAME_TAB[NAME_TAB_counter].Name.empty()) {
    melden("VAR_ARRAY_bis_eintragen", "Name des ARRAYS noch nicht eingetragen (" + std::string(text) + ")");
    return false;
  }
  VAR_ARRAY_REC* a = VAR_ARRAY_LIS.schreiben(VAR_ARRAY_counter);
  if (a == nullptr) return false;
  // The count is measured from the first lower bound stored by VAR_ARRAY_von_eintragen and written
  // into Elementanzahl_1.
  return Array_Elementanzahl("VAR_ARRAY_bis_eintragen", text, code, a->Untergrenze_1, a->Elementanzahl_1);
}

bool ZWC_class::VAR_ARRAY_CONST_bis_eintragen(std::string_view name) {
  // A name not in the table gives 0 and refuses without a message; a found constant must be a
  // WORD, and its stored value text is passed on as a hexadecimal number.
  const int32_t i = NAME_in_NAME_TAB_suchen(name);
  if (i == 0) return false;
  if (NAME_TAB[i].ASM_type != TYP_WORD) {
    melden("VAR_ARRAY_CONST_bis_eintragen", "der Zeiger des ARRAYs muss vom Typ Word sein");
    return false;
  }
  const std::string wert = NAME_TAB[i].Wert;
  VAR_ARRAY_bis_eintragen(wert, UT_Hex_Zahl);
  return true;
}

bool ZWC_class::VAR_ARRAY_2d_von_eintragen(std::string_view text, int32_t code) {
  // Unlike the other bound steps, this one checks no slot name; it turns the slot's kind and the
  // current array record two-dimensional.
  std::string grenze(text);
  if (!CONST_WERT_ueberpruefen(grenze, code, TYP_WORD)) return false;
  NAME_TAB.ANW_Type_setzen(NAME_TAB_counter, ANW_Array_2D);
  VAR_ARRAY_REC* a = VAR_ARRAY_LIS.schreiben(VAR_ARRAY_counter);
  if (a == nullptr) return false;
  a->eindimensional = false;
  a->Untergrenze_2 = static_cast<uint16_t>(Normalform_Zahl(grenze));
  return true;
}

bool ZWC_class::VAR_ARRAY_2d_bis_eintragen(std::string_view text, int32_t code) {
  if (NAME_TAB[NAME_TAB_counter].Name.empty()) {
    melden("VAR_ARRAY_2d_bis_eintragen", "Name des 2D-ARRAYS noch nicht eingetragen (" + std::string(text) + ")");
    return false;
  }
  VAR_ARRAY_REC* a = VAR_ARRAY_LIS.schreiben(VAR_ARRAY_counter);
  if (a == nullptr) return false;
  // Counted from the second lower bound into Elementanzahl_2, the row length that the 2D
  // assignment code multiplies the first index by.
  return Array_Elementanzahl("VAR_ARRAY_2d_bis_eintragen", text, code, a->Untergrenze_2, a->Elementanzahl_2);
}

bool ZWC_class::VAR_ARRAY_2d_CONST_bis_eintragen(std::string_view name) {
  // Same rules as VAR_ARRAY_CONST_bis_eintragen, applied to the second dimension.
  const int32_t i = NAME_in_NAME_TAB_suchen(name);
  if (i == 0) return false;
  if (NAME_TAB[i].ASM_type != TYP_WORD) {
    melden("VAR_ARRAY_2d_CONST_bis_eintragen", "der Zeiger des 2D-ARRAYs muss vom Typ Word sein");
    return false;
  }
  const std::string wert = NAME_TAB[i].Wert;
  VAR_ARRAY_2d_bis_eintragen(wert, UT_Hex_Zahl);
  return true;
}

bool ZWC_class::VAR_ARRAY_Type_eintragen(std::string_view typname) {
  const NT_REC& e = NAME_TAB[NAME_TAB_counter];
  const std::string t(typname);
  if (e.Name.empty()) {
    melden("VAR_ARRAY_Type_eintragen", "Name des ARRAYS noch nicht eingetragen (" + t + ")");
    return false;
  }
  if (e.ASM_type != 0) {
    melden("VAR_ARRAY_Type_eintragen", "Typ des ARRAYS bereits eingetragen (" + t + ")");
    return false;
  }
  const int32_t typ = TYPE_NAME_IN_TYPE(typname);
  if (!Ist_Wert_bis_DWORD(typ)) {
    melden("VAR_ARRAY_Type_eintragen",
           "in eiem ARRAY koennen nur die Typen: Boolean, Byte, Char, Word, DWord genutzt werden");
    return false;
  }
  if (!Assemblername_pruefen("VAR_ARRAY_Type_eintragen", e.Name)) return false;
  VAR_ARRAY_REC* a = VAR_ARRAY_LIS.schreiben(VAR_ARRAY_counter);
  if (a == nullptr) return false;
  // Element addresses are 16-bit offsets from the array's label.
  int64_t bytes = int64_t{a->Elementanzahl_1} * Typbreite(typ);
  // The byte count is element count × element width, times the second count for 2D: with 2-byte
  // elements, 40000 of them need 80000 bytes and a 300 × 200 array 120000, both refused.
  if (!a->eindimensional) bytes *= a->Elementanzahl_2;
  if (bytes > 65535) {
    melden("VAR_ARRAY_Type_eintragen", "das ARRAY belegt " + std::to_string(bytes) +
                                           " Bytes; erlaubt sind hoechstens 65535 Bytes (" + e.Name + ")");
    return false;
  }
  // Only after every check passes does the slot get its type, the record its element type and the
  // counter move on.
  NAME_TAB.ASM_type_setzen(NAME_TAB_counter, typ);
  a->Element_ASM_type = typ;
  Inc_NAME_TAB_counter();
  Listen_Modus = false;
  Listen_Anfang = 0;
  return true;
}

// ---------------------------------------------------------------------------
// End of the section

bool ZWC_class::VAR_Ende() {
  const NT_REC& e = NAME_TAB[NAME_TAB_counter];
  // Each completed declaration moves the counter to an empty slot, so a name here means a
  // declaration was started but not finished; an empty slot ends the section without error.
  if (e.Name.empty()) return true;
  melden("VAR_Ende", "Name eingetragen (" + e.Name + "), aber Variablendefinition unvollstaendig");
  return false;
}

}  // namespace tivora
