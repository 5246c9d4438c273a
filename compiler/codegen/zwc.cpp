/*
 * Sets up the code generator over the shared tables and resets its state before each compilation,
 * so nothing carries over from one program to the next. It also answers two questions about names.
 * Name_deklariert looks in the name table and then in the interrupt vector list.
 * Assemblername_pruefen reports a name the assembler already knows, whether as a reserved word, a
 * label of the generated program or a symbol of the device include.
 */
#include "compiler/codegen/zwc.h"

#include "compiler/frontend/compiler.h"

namespace tivora {

ZWC_class::ZWC_class(Fehler_class& fehler, Compiler_Host& host, Compiler_class& compiler,
                     const Controller_Tabelle& controller)
    : ZWC_Tabellen(fehler, compiler.Parser), host_(host), compiler_(compiler),
      controller_(controller) {
  // The table base gets a callback into this object, so the lambda captures `this`. The ZWC_class
  // must therefore outlive every call the tables make through that callback.
  ZWC_Tabellen::Im_Assemblertext_definierbar = [this](const std::string& name) {
    return ZWC_class::Im_Assemblertext_definierbar(name);
  };
}

void ZWC_class::Ruecksetzen_vor_Kompilieren() {
  ZWC_Tabellen_ruecksetzen();
  LOOP_Stapel_.clear();
  DEFINE_Index = -1;
  // Dropping the device include here means a compilation without a DEVICE clause finds no
  // registers left over from the previous program.
  Assembler_Namen_.Geraetedatei_abwaehlen();
  // Clearing the optional makes Programm_Asm_lesen read the ASM blocks again at the first need of
  // the next compilation, instead of using the old program's names.
  Programm_Asm_.reset();
}

bool ZWC_class::Name_deklariert(std::string_view name) const {
  if (NAME_vorhanden(name)) return true;
  // Both limits bound the scan: with max_anzahl 250 it stops at entry 200. Entries that are not
  // marked benutzt never count as declared, whatever name they hold.
  for (int32_t i = 2; i <= ISR_LISTE.max_anzahl && i <= Laenge_ISR_Liste; ++i)
    if (ISR_LISTE.Eintrag[i].benutzt && ISR_LISTE.Eintrag[i].ISR_Name == name) return true;
  return false;
}

bool ZWC_class::Assemblername_pruefen(std::string_view prozedur, std::string_view name) {
  switch (Assembler_Namen_.Belegung(name)) {
    case Assembler_Belegung::frei:
      return true;
    case Assembler_Belegung::reserviert:
      melden(prozedur, "Der Name <" + std::string(name) +
                           "> ist ein reserviertes Wort des Assemblers und kann nicht vergeben werden");
      return false;
    case Assembler_Belegung::Programmmarke:
      melden(prozedur, "Der Name <" + std::string(name) +
                           "> ist eine Marke des vom Compiler erzeugten Assemblerprogramms und kann nicht "
                           "vergeben werden");
      return false;
    case Assembler_Belegung::Geraetedatei:
      melden(prozedur, "Der Name <" + std::string(name) + "> ist in der Geraetedatei " +
                           Assembler_Namen_.Geraetedatei_Name() +
                           " bereits definiert und kann nicht vergeben werden");
      return false;
  }
  // Reached only if Belegung returns a value outside the four cases above; such a name is refused
  // without a report.
  return false;
}

}  // namespace tivora
