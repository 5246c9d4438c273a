// IF ... THEN ... ELSE ... ENDIF, WHILE ... DO ... ENDWHILE, LOOP ... ENDLOOP
// and NOP. A condition is collected on a BOOLEAN assignment level of its own
// and tested in R16 against 0xFF; every jump is an RJMP, and the test's
// branch only skips the RJMP that follows it, so no branch runs out of reach.
#include <string>

#include "compiler/codegen/statement_arten.h"
#include "compiler/codegen/zwc.h"

namespace tivora {

namespace {

// LOOP nesting is capped by the same depth constant as the other nesting tables;
// Inc_LOOP_LIS_counter compares the stack's size with it.
constexpr int32_t kMaxLOOPs = LEN_SCHACHTELUNG;

// Opens the level a condition is collected on: BOOLEAN, kind "V", no target.
void Bedingung_oeffnen(ZWC_Tabellen& z) {
  // If the level cannot be opened, nothing here is reset, and the caller still goes on to open its
  // own record.
  if (!z.Inc_ZUW_LIS_LISTcounter()) return;
  ZUW_REC* e = z.ZUW_akt();
  if (e == nullptr) return;
  *e = ZUW_REC{};
  e->ASM_type = TYP_BOOLEAN;
  e->ASM_Grund_type = TYP_BOOLEAN;
  e->ANW_Type = ANW_Variable;
}

}  // namespace

// ---------------------------------------------------------------------------
// IF

void ZWC_class::if_then_init() {
  // The condition level is opened before the IF record, so the condition's expression collects on
  // it until if_then_start closes it with Ruecksetzen_Zuweisung.
  Bedingung_oeffnen(*this);
  if (!Inc_IF_THEN_LIS_counter()) return;
  IF_THEN_REC* i = IF_THEN_LIS_REC.schreiben(IF_THEN_LIS_counter);
  i->Marke_THEN = Marke_erzeugen("IF");
  i->Marke_ELSE = Marke_erzeugen("IF");
  i->Marke_Ende = Marke_erzeugen("IF");
  i->ELSE_gefunden = false;
}

void ZWC_class::if_then_start() {
  Faktor_STM_TAB_eintragen("IF THEN");
  const IF_THEN_REC& i = IF_THEN_LIS_REC[IF_THEN_LIS_counter];
  // Faktor_STM_TAB_eintragen runs first, so the condition's code stands before this one test
  // statement, which carries both labels.
  STM_anhaengen(STM_Bedingung, "; IF_THEN - Vergleich", i.Marke_THEN, i.Marke_ELSE);
  Ruecksetzen_Zuweisung();
}

void ZWC_class::if_then_else() {
  IF_THEN_REC* i = IF_THEN_LIS_REC.schreiben(IF_THEN_LIS_counter);
  if (i == nullptr) return;
  i->ELSE_gefunden = true;
  // The THEN part ends by jumping over the ELSE part, and Marke_ELSE is placed right after it,
  // where a false condition lands.
  STM_anhaengen(STM_RJMP, "; IF_THEN_ELSE - Sprung ans Ende des ELSE-Abschnitts", i->Marke_Ende);
  STM_anhaengen(STM_Marke, "; IF_THEN_ELSE - Beginn ELSE-Abschnitt", i->Marke_ELSE);
}

void ZWC_class::if_then_end() {
  if (IF_THEN_LIS_counter <= 0) {
    melden("if_then_end", "IF-THEN-Schleife mehrfach beendet");
    return;
  }
  const IF_THEN_REC& i = IF_THEN_LIS_REC[IF_THEN_LIS_counter];
  // Without ELSE, Marke_ELSE closes the statement and Marke_Ende is never placed; IF a THEN x
  // ENDIF places only Marke_ELSE.
  if (i.ELSE_gefunden) {
    STM_anhaengen(STM_Marke, "; IF_THEN_ELSE - Ende", i.Marke_Ende);
  } else {
    STM_anhaengen(STM_Marke, "; IF_THEN - Ende", i.Marke_ELSE);
  }
  // Emptying the entry and stepping the counter back makes the enclosing IF, if any, the current
  // one again.
  IF_THEN_LIS_REC.Eintrag_leeren(IF_THEN_LIS_counter);
  --IF_THEN_LIS_counter;
}

// ---------------------------------------------------------------------------
// WHILE

void ZWC_class::while_init() {
  Bedingung_oeffnen(*this);
  if (!Inc_WHILE_LIS_counter()) return;
  WHILE_REC* w = WHILE_LIS_REC.schreiben(WHILE_LIS_counter);
  w->Marke_Start = Marke_erzeugen("WHILE");
  w->Marke_DO = Marke_erzeugen("WHILE");
  w->Marke_Ende = Marke_erzeugen("WHILE");
  // The start label stands before the condition's code, so the jump back in while_end evaluates
  // the condition again on each pass.
  STM_anhaengen(STM_Marke, "; WHILE DO ...", w->Marke_Start);
}

void ZWC_class::while_start() {
  Faktor_STM_TAB_eintragen("WHILE");
  const WHILE_REC& w = WHILE_LIS_REC[WHILE_LIS_counter];
  // A false test leads to Marke_Ende, which while_end places after the jump back.
  STM_anhaengen(STM_Bedingung, "; WHILE - Vergleich", w.Marke_DO, w.Marke_Ende);
  Ruecksetzen_Zuweisung();
}

void ZWC_class::while_end() {
  if (WHILE_LIS_counter <= 0) {
    melden("while_end", "WHILE-Schleife mehrfach beendet");
    return;
  }
  const WHILE_REC& w = WHILE_LIS_REC[WHILE_LIS_counter];
  STM_anhaengen(STM_RJMP, "; WHILE DO ...", w.Marke_Start);
  STM_anhaengen(STM_Marke, "", w.Marke_Ende);
  WHILE_LIS_REC.Eintrag_leeren(WHILE_LIS_counter);
  --WHILE_LIS_counter;
}

// ---------------------------------------------------------------------------
// LOOP

bool ZWC_class::Inc_LOOP_LIS_counter() {
  // Only the room is checked here; loop_start pushes the label once it has been appended.
  if (static_cast<int32_t>(LOOP_Stapel_.size()) < kMaxLOOPs) return true;
  melden("Inc_LOOP_LIS_counter",
         "Es duerfen nur maximal " + std::to_string(kMaxLOOPs) + " LOOP-Schleifen ineinander aufgerufen werden");
  return false;
}

void ZWC_class::loop_start() {
  if (!Inc_LOOP_LIS_counter()) return;
  LOOP_REC.Marke_Start = Marke_erzeugen("LOOP");
  // If the label cannot be appended, nothing is pushed, so loop_end never jumps to a label that
  // was not placed.
  if (!STM_anhaengen(STM_Marke, "; LOOP - Start_Marke", LOOP_REC.Marke_Start)) return;
  LOOP_Stapel_.push_back(LOOP_REC.Marke_Start);
}

void ZWC_class::loop_end() {
  if (LOOP_Stapel_.empty()) {
    melden("loop_end", "LOOP-Schleife mehrfach beendet");
    return;
  }
  STM_anhaengen(STM_RJMP, "; LOOP - Ende", LOOP_Stapel_.back());
  LOOP_Stapel_.pop_back();
  // LOOP_REC.Marke_Start follows the innermost open loop and is emptied when none is left.
  LOOP_REC.Marke_Start = LOOP_Stapel_.empty() ? std::string() : LOOP_Stapel_.back();
}

// ---------------------------------------------------------------------------
// NOP

void ZWC_class::nop() { STM_anhaengen(STM_NOP, "; NOP"); }

}  // namespace tivora
