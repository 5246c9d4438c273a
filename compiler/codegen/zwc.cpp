#include "zwc.h"

#include "compiler.h"

namespace tivora {

ZWC_class::ZWC_class(Fehler_class& fehler, Compiler_Host& host, Compiler_class& compiler,
                     Controller_Tabelle& controller)
    : ZWC_Tabellen(fehler, compiler.Parser), host_(host), compiler_(compiler),
      controller_(controller) {}

void ZWC_class::Ruecksetzen_vor_Kompilieren() {
  ZWC_Platzhalter::Ruecksetzen();
  ZWC_Tabellen_ruecksetzen();
}

void ZWC_class::Nicht_uebersetzt(std::string_view operation) {
  Fehler_an_Position_melden("ZwischenCode/" + std::string(operation),
                            "Diese Sprachform wird vom Codegenerator noch nicht uebersetzt (" +
                                std::string(operation) + ")");
}

}  // namespace tivora
