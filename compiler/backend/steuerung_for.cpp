// FOR counter := start TO | DOWNTO end DO ... ENDFOR. The start value is an
// ordinary assignment to the counter; the end value is computed once into
// R16 upwards and kept on the controller's stack for the whole loop; before
// every pass the counter (R17, R18:R19 or R20..R23) is compared with it,
// unsigned, and after the body it is stepped by one where it lives.
//
// The end value's assignment level is closed as soon as its code is
// written: an open FOR holds no assignment level during its body, so FORs
// nest up to the FOR table's own limit and the body's assignments have all
// levels to themselves.
#include <string>

#include "compiler/backend/steuerung_intern.h"
#include "compiler/codegen/statement_arten.h"
#include "compiler/codegen/zwc.h"

namespace tivora {

using namespace steuerung;

namespace {

// Bytes of a counter type: BYTE and CHAR 1, WORD 2, DWORD 4; 0 for the
// types a counter cannot have.
int32_t Breite(int32_t typ) { return typ == TYP_BOOLEAN ? 0 : Bytes(typ); }

// First register of the counter while it is compared and stepped.
int32_t Zaehler_Register(int32_t breite) {
  switch (breite) {
    case 1: return 17;
    case 2: return 18;
    default: return 20;
  }
}

// The compare block of a loop counting up (TO) or down.
int32_t Vergleichsteil(bool to, int32_t breite) {
  switch (breite) {
    case 1: return to ? STM_FOR_TO_byte : STM_FOR_DOWNTO_byte;
    case 2: return to ? STM_FOR_TO_word : STM_FOR_DOWNTO_word;
    default: return to ? STM_FOR_TO_dword : STM_FOR_DOWNTO_dword;
  }
}

}  // namespace

void ZWC_class::FTD_Ziel_uebernehmen() {
  if (!Inc_FTD_LISTE_counter()) return;
  FTD_REC* f = FTD_LIS_REC.schreiben(FTD_LISTE_counter);
  *f = FTD_REC{};
  const ZUW_REC& ziel = ZUW_akt_lesen();
  f->Zaehler_Typ = ziel.ASM_type;
  f->Zaehler_Name = ziel.Name;
  f->Zaehler_ANW_Type = ziel.ANW_Type;

  Zuweisung_abschliessen();

  // The level of the end value, until its code is written.
  if (Inc_ZUW_LIS_LISTcounter()) {
    ZUW_REC* e = ZUW_akt();
    *e = ZUW_REC{};
    e->ASM_type = f->Zaehler_Typ;
    e->ASM_Grund_type = f->Zaehler_Typ;
  }
  if (Breite(f->Zaehler_Typ) == 0) {
    melden("FTD_Ziel_uebernehmen",
           "Der Zaehler in einer FOR_TO_DO-Schleife darf nur vom Typ Byte, Char, Word oder DWord sein");
  }
}

void ZWC_class::FTD_TO_setzen() {
  if (FTD_REC* f = FTD_LIS_REC.schreiben(FTD_LISTE_counter)) f->TO_gesetzt = true;
}

void ZWC_class::FTD_DOWNTO_setzen() {
  if (FTD_REC* f = FTD_LIS_REC.schreiben(FTD_LISTE_counter)) f->TO_gesetzt = false;
}

void ZWC_class::FTD_Vergleich_uebernehmen() {
  constexpr std::string_view kProz = "FTD_Vergleich_uebernehmen";
  FTD_REC* f = FTD_LIS_REC.schreiben(FTD_LISTE_counter);
  if (f == nullptr) return;

  Faktor_STM_TAB_eintragen("FOR TO DO");
  Ruecksetzen_Zuweisung();

  f->Marke_Start = Marke_erzeugen("FTD");
  f->Marke_DO = Marke_erzeugen("FTD");
  f->Marke_Ende = Marke_erzeugen("FTD");

  const int32_t breite = Breite(f->Zaehler_Typ);
  if (breite == 0) return;  // reported with the counter
  const std::string wort = Breitenwort(breite);
  const int32_t zr = Zaehler_Register(breite);
  const ANW_Art art = f->Zaehler_ANW_Type;

  // Load the counter.
  if (art == ANW_Variable) {
    Ausgabe aus(*this, "; FOR TO DO - Laden des " + wort + "-Zaehlwertes");
    for (int32_t b = 0; b < breite; ++b) aus(STM_LDS, Byte_Adresse(f->Zaehler_Name, b), R(zr + b));
  } else if (Ist_Prozedurvariable(art)) {
    const int32_t p = lokalen_Parameter_suchen(f->Zaehler_Name);
    if (p == 0) return;
    const Register_Liste& reg = PROC_akt_lesen().Parameter[p].Register;
    Ausgabe aus(*this, "; FOR TO DO - Laden des lokal " + wort + "-Zaehlwertes");
    for (int32_t b = 0; b < breite; ++b) aus(STM_MOV, reg[b + 1], R(zr + b));
  } else {
    melden(kProz, std::string("ANW-Type <") + Buchstabe(art) + "> wird nicht ausgewertet");
    return;
  }

  // Keep the end value on the stack, low byte first.
  {
    Ausgabe aus(*this, breite == 1 && Ist_Prozedurvariable(art) ? "; FOR TO DO - Vergleichswert lokal Byte in Stack"
                                                     : "; FOR TO DO - Vergleichswert " + wort + " in Stack");
    for (int32_t b = 0; b < breite; ++b) aus(STM_PUSH, R(16 + b));
  }

  STM_anhaengen(STM_Marke, "; FOR TO DO - Marke_Start", f->Marke_Start);
  STM_anhaengen(Vergleichsteil(f->TO_gesetzt, breite),
                "; FOR TO DO - " + wort + "-Vergleichsteil (" + (f->TO_gesetzt ? "TO" : "DOWNTO") + ")");
  STM_anhaengen(STM_BRCC, "", f->Marke_DO);
  STM_anhaengen(STM_RJMP, "", f->Marke_Ende);
  STM_anhaengen(STM_Marke, "; FOR TO DO - Beginn der Statements in der Schleife", f->Marke_DO);
}

void ZWC_class::FTD_Abschluss_der_Schleife() {
  constexpr std::string_view kProz = "FTD_Abschluss_der_Schleife";
  if (FTD_LISTE_counter <= 0) {
    melden(kProz, "FOR TO DO-Schleife mehrfach beendet");
    return;
  }
  const FTD_REC f = FTD_LIS_REC[FTD_LISTE_counter];
  FTD_LIS_REC.Eintrag_leeren(FTD_LISTE_counter);
  --FTD_LISTE_counter;

  const int32_t breite = Breite(f.Zaehler_Typ);
  if (breite == 0) return;
  const std::string wort = Breitenwort(breite);
  const int32_t zr = Zaehler_Register(breite);
  const ANW_Art art = f.Zaehler_ANW_Type;
  const bool lokal = Ist_Prozedurvariable(art);
  if (art != ANW_Variable && !lokal) {
    melden(kProz, std::string("ANW-Type <") + Buchstabe(art) + "> wird nicht ausgewertet");
    return;
  }
  const Register_Liste* reg = nullptr;
  if (lokal) {
    const int32_t p = lokalen_Parameter_suchen(f.Zaehler_Name);
    if (p == 0) return;
    reg = &PROC_akt_lesen().Parameter[p].Register;
  }

  // Step the counter where it lives.
  Ausgabe aus(*this, std::string("; FOR TO DO - ") + (lokal ? "(lokal)" : "(global)") + wort + "-" +
                         (f.TO_gesetzt ? "INC" : "DEC") + "-Zaehler");
  for (int32_t b = 0; b < breite; ++b) {
    if (lokal) {
      aus(STM_MOV, (*reg)[b + 1], R(zr + b));
    } else {
      aus(STM_LDS, Byte_Adresse(f.Zaehler_Name, b), R(zr + b));
    }
  }
  switch (breite) {
    case 1: STM_anhaengen(f.TO_gesetzt ? STM_INC : STM_DEC, "", R(zr)); break;
    case 2: STM_anhaengen(f.TO_gesetzt ? STM_INC_word : STM_DEC_word, "", R(zr), R(zr + 1)); break;
    default:
      STM_anhaengen(f.TO_gesetzt ? STM_INC_2reg : STM_DEC_2reg, "", R(zr), R(zr + 1));
      STM_anhaengen(f.TO_gesetzt ? STM_INC_2reg_carry : STM_DEC_2reg_carry, "", R(zr + 2), R(zr + 3));
      break;
  }
  for (int32_t b = 0; b < breite; ++b) {
    if (lokal) {
      STM_anhaengen(STM_MOV, "", R(zr + b), (*reg)[b + 1]);
    } else {
      STM_anhaengen(STM_STS, "", R(zr + b), Byte_Adresse(f.Zaehler_Name, b));
    }
  }

  STM_anhaengen(STM_RJMP, "; FOR TO DO - Sprung zur Auswertung", f.Marke_Start);
  STM_anhaengen(STM_Marke, "; FOR TO DO - Ende", f.Marke_Ende);
  Ausgabe holen(*this, "; FOR TO DO - Vergleichswert (" + wort + ") vom Stack holen");
  for (int32_t b = breite - 1; b >= 0; --b) holen(STM_POP, R(16 + b));
}

}  // namespace tivora
