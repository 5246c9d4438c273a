#include "compiler/uebersetzung.h"

#include "compiler/frontend/compiler.h"
#include "platform/ausgabedatei.h"
#include "tools/controller_tabelle.h"

namespace tivora {

// The phases after the parser for one compile: the assembly writer always,
// the assembler run when the options ask for it.
class Uebersetzung::Phasen : public Spaetere_Phasen {
 public:
  Phasen(Uebersetzung& u, bool mit_assembler) : u_(u), mit_assembler_(mit_assembler) {}
  void Start_ZWC() override {
    const Fruehere_Ausgaben frueher(u_.host_.Einstellungen(), u_.assembler_.MAP_Datei_erzeugen);
    u_.schreiber_.Start_ZWC(u_.zwc_, u_.zwc_.Programmname, u_.compiler_.PRE_Liste, u_.host_);
    // A program the writer refused (one that does not fit the controller)
    // gets no image: the assembler does not run, and an image of an earlier
    // compile must not stand beside the new ".asm" as if it were its own.
    if (mit_assembler_ && u_.fehler_.Fehler_vorhanden) frueher.verwerfen();
  }
  bool Assembler_starten() override { return !mit_assembler_ || u_.assembler_.Assembler_starten(); }

 private:
  Uebersetzung& u_;
  bool mit_assembler_;
};

Uebersetzung::Uebersetzung(Compiler_Host& host, const Controller_Tabelle& controller)
    : host_(host),
      compiler_(fehler_, host),
      zwc_(fehler_, host, compiler_, controller),
      assembler_(host) {
  compiler_.ZWC = &zwc_;
  host_.Compiler_setzen(&compiler_);
}

Uebersetzungs_Ergebnis Uebersetzung::Kompilieren(const Uebersetzungs_Optionen& optionen) {
  Phasen phasen(*this, optionen.Assembler);
  assembler_.MAP_Datei_erzeugen = optionen.MAP_Datei;
  compiler_.Phasen = &phasen;

  const Compiler_Einstellungen& e = host_.Einstellungen();
  // Temporary files that earlier runs on this program left when they were
  // ended hard; files of a run that still goes on stay.
  if (!e.source_name.empty()) {
    std::vector<std::string> ziele;
    for (const std::string_view endung : BEGLEITDATEI_ENDUNGEN) ziele.push_back(e.source_name + std::string(endung));
    plattform::Verwaiste_Temp_Dateien_entfernen(e.source_path.empty() ? std::filesystem::path(".") : e.source_path,
                                                ziele);
  }

  fehler_ = Fehler_class{};
  host_.Nicht_geschriebene_Begleitdateien = 0;
  zwc_.Ruecksetzen_vor_Kompilieren();
  schreiber_.ASM_Liste = {};
  compiler_.Compiler_starten();
  compiler_.Phasen = nullptr;

  Uebersetzungs_Ergebnis ergebnis;
  ergebnis.Fehler_vorhanden = fehler_.Fehler_vorhanden;
  ergebnis.Assembler_gelaufen = optionen.Assembler && compiler_.Assembler_gelaufen;
  ergebnis.Assembler_erfolgreich = ergebnis.Assembler_gelaufen && compiler_.Assembler_erfolgreich;
  ergebnis.DEFINE_Index = zwc_.DEFINE_Index;
  ergebnis.Nicht_geschriebene_Begleitdateien = host_.Nicht_geschriebene_Begleitdateien;
  ergebnis.ASM_Datei = Begleitdatei(e, ".asm");
  ergebnis.HEX_Datei = Begleitdatei(e, ".hex");
  ergebnis.EEP_Datei = Begleitdatei(e, ".eep");
  return ergebnis;
}

}  // namespace tivora
