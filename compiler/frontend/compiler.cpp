/*
 * Runs one compilation as a chain of phases: precompiler, scanner, parser, then the intermediate
 * code and the assembler of the phases object. Each phase after the precompiler starts only while
 * the error record holds no error, and the assembler flags are cleared first so they describe this
 * run alone.
 */
#include "compiler/frontend/compiler.h"

#include "compiler/frontend/zwc_schnittstelle.h"

namespace tivora {

Compiler_class::Compiler_class(Fehler_class& fehler, Compiler_Host& host)
    : Scanner(fehler, host), Parser(fehler, host), fehler_(fehler), host_(host) {}

void Compiler_class::Compiler_starten() {
  Assembler_gelaufen = false;
  Assembler_erfolgreich = false;
  host_.Zeile_hinzufuegen("Compiler wurde gestartet ...");
  Start_PreCompiler();
  if (!fehler_.Fehler_vorhanden) Scanner.Scanner(PRE_Liste, SI_ARR);
  if (!fehler_.Fehler_vorhanden && ZWC != nullptr)
    Parser.Parser_starten(SI_ARR, Scanner.SI_ARR_SCAN_zaehler, *ZWC,
                          Scanner.Kommentar_offen ? &*Scanner.Kommentar_offen : nullptr);
  // Without a phases object the run ends after parsing, and both assembler flags stay false.
  if (Phasen == nullptr) return;
  if (!fehler_.Fehler_vorhanden) Phasen->Start_ZWC();
  if (!fehler_.Fehler_vorhanden) {
    Assembler_gelaufen = true;
    Assembler_erfolgreich = Phasen->Assembler_starten();
  }
}

}  // namespace tivora
