#include "zwc.h"

#include "compiler.h"

namespace tivora {

ZWC_class::ZWC_class(Fehler_class& fehler, Compiler_Host& host, Compiler_class& compiler,
                     Controller_Tabelle& controller)
    : ZWC_Tabellen(fehler, compiler.Parser), host_(host), compiler_(compiler),
      controller_(controller) {}

void ZWC_class::Ruecksetzen_vor_Kompilieren() {
  ZWC_Tabellen_ruecksetzen();
  LOOP_Stapel_.clear();
}

}  // namespace tivora
