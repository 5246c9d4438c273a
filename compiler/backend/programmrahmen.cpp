// The program frame: device selection from the controller table, the code
// head with the reset jump and the interrupt jump table, the start of the
// main program with the stack set-up, and inline assembler blocks.

#include <string>
#include <unordered_set>

#include "compiler/backend/statement_ausgabe.h"
#include "compiler/codegen/assembler_ordner.h"
#include "compiler/codegen/statement_arten.h"
#include "compiler/codegen/zwc.h"
#include "compiler/frontend/compiler.h"
#include "compiler/frontend/fehler.h"
#include "compiler/frontend/host.h"
#include "compiler/frontend/pre_zeile.h"
#include "platform/zeichen.h"
#include "tools/controller_tabelle.h"

namespace tivora {

// The controller table only answers which record a name is; the report of
// an unknown name comes first and so is the one the error record keeps.
bool ZWC_class::DEFINE_lesen(std::string_view name) {
  DEFINE_Index = controller_.DEFINE_NAME_IN_uC(name);
  if (DEFINE_Index < 0) {
    Fehler_an_Position_melden("Prommer/DEFINE_NAME_IN_uC", "der DEFINE-Name des Microcontrollers (" +
                                                              plattform::Grossbuchstaben(name) +
                                                              ") wird nicht unterstuetzt");
    melden("DEFINE_lesen", "keinen gueltigen Controllertyp bei DEFINE angegeben");
    Speicher = {};
    Geraetesymbole.reset();
  } else {
    const ATMEGA_Array_Record& r = controller_.ATMEGA_Array[static_cast<std::size_t>(DEFINE_Index + 1)];
    INCLUDE_Zeile = ".INCLUDE \"" + r.INC + "\"";
    Assembler_Namen_.Geraetedatei_waehlen(Include_Datei_finden(r.INC, host_.Einstellungen().source_path));
    Speicher = Assembler_Namen_.Groessen();
    Geraetesymbole = Assembler_Namen_.Werte();
    hat_SPH = r.SPH;
    hat_MOVW = r.MOV;
    hat_MUL = r.MUL;
    hat_ELPM = r.LPM;
    JMP_Sprungdistanz = r.JMP;
    ISR_LISTE.max_anzahl = r.ILA;
  }
  if (ISR_LISTE.max_anzahl > Laenge_ISR_Liste) {
    melden("DEFINE_lesen", "ISR_LISTE.max_anzahl>Laenge_ISR_Liste");
  }
  return true;
}

void ZWC_class::Kopfteil_Code_Segment() {
  STM_anhaengen(STM_cseg, "; *** Codesegment ***");
  STM_anhaengen(STM_ORG_0, "; *** Sprungtabelle ***");
  if (JMP_Sprungdistanz == 1) {
    STM_anhaengen(STM_RJMP, "; Sprung in das Hauptprogramm", MARKE_START);
  } else if (JMP_Sprungdistanz == 2) {
    STM_anhaengen(STM_JMP, "; Sprung in das Hauptprogramm", MARKE_START);
  } else {
    Fehler_an_Position_melden("ZWC_04/Kopfteil_Code_Segment", "JMP_Sprungdistanz nicht definiert");
  }
  STM_anhaengen(STM_ISR_Tabelle);
}

void ZWC_class::Start_Hauptprogramm() {
  STM_anhaengen(STM_Marke, "; Start des Hauptprogramms", MARKE_START);
  STM_anhaengen(STM_Stack_init, "; Initialisieren des Stacks");
}

// Every line of the block must fit the assembler's line length; a longer
// one is reported at its own source line.
void ZWC_class::ASM_Block_eintragen(std::string_view anfang, std::string_view ende) {
  const std::vector<std::string>& pre = compiler_.PRE_Liste;
  const auto [von, bis] = Asm_Block_Bereich(pre, anfang, ende);
  for (std::size_t i = von; i < bis; ++i) {
    const std::size_t laenge = Asm_Block_Zeile(pre[i]).size();
    if (laenge <= MAX_ASSEMBLER_ZEILE) continue;
    const std::string_view p = pre[i];
    fehler_.Fehler_eintragen("ZwischenCode/ASM_Block_eintragen",
                             "Die Assemblerzeile ist zu lang (" + std::to_string(laenge) +
                                 " Zeichen; der Assembler liest hoechstens " +
                                 std::to_string(MAX_ASSEMBLER_ZEILE) + " Zeichen je Zeile)",
                             PRE_Datei(p), PRE_Zeile(p), 1);
    return;
  }
  STM_anhaengen(STM_ASM_Block, "; ASM", anfang, ende);
}

namespace {

// BYTECONREG, WORDCONREG, BYTECONVAR or WORDCONVAR, in any letter case.
bool Ist_Registertypname(std::string_view name) {
  for (int32_t t = TYP_BYTECONREG; t <= TYP_WORDCONVAR; ++t)
    if (plattform::Gleich_ohne_Gross_Klein(name, ASM_type_To_String(t))) return true;
  return false;
}

// When the item `typ` is a register type after a colon: the names
// declared with it ("A, B : BYTECONREG").
void Registernamen_vor(const SI_ARR_class& items, int32_t typ, std::unordered_set<std::string>& namen) {
  if (typ < 3 || !Ist_Registertypname(items.PARAM(typ)) || items[typ - 1].SI_Unter_Typ != UT_Zei_DP) return;
  for (int32_t j = typ - 2; j >= 1 && items[j].SI_Unter_Typ == UT_Bezeichner_PAR; j -= 2) {
    namen.insert(plattform::Grossbuchstaben(items.PARAM(j)));
    if (j < 2 || items[j - 1].SI_Unter_Typ != UT_Zei_KOMMAR) break;
  }
}

}  // namespace

// The blocks as the parser takes them: from the item after "ASM" ";" to the
// line of its "ENDASM", each line as the assembly writer copies it.
const ZWC_class::Programm_Asm& ZWC_class::Programm_Asm_lesen() {
  if (Programm_Asm_) return *Programm_Asm_;
  std::string text;
  std::unordered_set<std::string> bezeichner;
  const SI_ARR_class& items = compiler_.SI_ARR;
  const std::vector<std::string>& pre = compiler_.PRE_Liste;
  const int32_t anzahl = items.Anzahl();
  const PRE_Stellen stellen(pre);
  const auto position = [](int32_t datei, int32_t zeile) {
    std::string d = std::to_string(datei);
    Nullen_voranstellen(d, PRE_DATEI_FELD);
    std::string z = std::to_string(zeile);
    Nullen_voranstellen(z, PRE_ZEILEN_FELD);
    return d + z;
  };
  std::unordered_set<std::string> registernamen;
  for (int32_t i = 1; i <= anzahl; ++i) {
    if (items[i].SI_Unter_Typ == UT_Bezeichner_PAR) {
      bezeichner.insert(plattform::Grossbuchstaben(items.PARAM(i)));
      Registernamen_vor(items, i, registernamen);
    }
    if (i + 2 > anzahl || items[i].SI_Unter_Typ != UT_Bez_ASM || items[i + 1].SI_Unter_Typ != UT_Zei_SEMI) continue;
    const SI_REC& anfang = items[i + 2];
    int32_t ende = i + 2;
    while (ende <= anzahl && items[ende].SI_Unter_Typ != UT_Bez_ENDASM) ++ende;
    if (ende > anzahl) break;
    if (items[ende].ZEILE >= anfang.ZEILE) {
      const auto [von, bis] = Asm_Block_Bereich(pre, position(anfang.DATEI, anfang.ZEILE),
                                                position(anfang.DATEI, items[ende].ZEILE), &stellen);
      for (std::size_t z = von; z < bis; ++z) (text += Asm_Block_Zeile(pre[z])) += '\n';
    }
    i = ende;
  }
  Programm_Asm_.emplace();
  Programm_Asm_->namen = Namen_ohne_Zahlenwert(text);
  Programm_Asm_->liest_Dateien = Liest_Dateien(text);
  for (const std::string& n : registernamen) bezeichner.erase(n);
  Programm_Asm_->bezeichner = std::move(bezeichner);
  // The names found so far answer the walk's questions.
  Programm_Asm_->symbole = Programmsymbole(text, Geraetesymbole.get(), [this](const std::string& name) {
    return Im_Assemblertext_definierbar(name);
  });
  return *Programm_Asm_;
}

bool ZWC_class::Im_Assemblertext_definierbar(const std::string& name) {
  const Programm_Asm& a = Programm_Asm_lesen();
  // Names of two leading underscores are the assembler's own (".device
  // ATmega8" defines __ATMEGA8__).
  return a.liest_Dateien || name.starts_with("__") || Assembler_Namen_.Belegung(name) != Assembler_Belegung::frei ||
         a.namen.contains(name) || a.bezeichner.contains(name);
}

}  // namespace tivora
