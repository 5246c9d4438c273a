// The compile road that the fuzz targets and the regression test drive:
// precompiler, scanner, parser, code generator and assembly writer, without
// the assembler run, in a working folder of their own. Every run starts from
// an emptied folder and fresh compiler objects, so its outcome depends on
// its input alone.
//
// Two input forms:
//  - a source: the bytes are the main source file "prog.pas";
//  - a program: the text up to the first line that begins with "//==> " is
//    the main source; each such line starts a further file named by the rest
//    of the line (letters, digits, "_", "-" and "." only), so include files
//    take part in the mutations.
// The options of a run (log files, parser trace, debugger lines) follow
// from the input's length, so a saved input replays exactly.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/konsolen_host.h"
#include "compiler/frontend/fehler.h"
#include "compiler/uebersetzung.h"
#include "fuzz/arbeitsordner.h"
#include "fuzz/eingabe_teile.h"
#include "platform/programmverzeichnis.h"
#include "platform/temp_ordner.h"
#include "platform/textdatei.h"
#include "tools/controller_tabelle.h"

namespace tivora::fuzz {

namespace fs = std::filesystem;

struct Optionen {
  bool log = false;
  bool trace = false;
  bool debugger = false;  // every empty main-source line becomes a stop line
};

// What a compilation left: the error record and the assembler text.
struct Ergebnis {
  bool fehler = false;
  std::string modul, text;
  int32_t datei = 0, zeile = 0, spalte = 0;
  std::vector<std::string> asm_zeilen;

  bool operator==(const Ergebnis&) const = default;
};

inline Optionen Optionen_aus_Laenge(std::size_t laenge) {
  Optionen o;
  o.log = (laenge & 1U) != 0;
  o.trace = (laenge & 2U) != 0;
  o.debugger = (laenge & 4U) != 0;
  return o;
}

// The controller table, read once; every run works on a copy, because a
// compilation records the controller it selected.
inline const Controller_Tabelle& Controller_Vorlage() {
  static const Controller_Tabelle vorlage = [] {
    Controller_Tabelle t;
    std::vector<std::string> meldungen;
    t.ATMEGA_Array_einlesen(plattform::Programmverzeichnis(), meldungen);
    return t;
  }();
  return vorlage;
}

// Compiles the files in the emptied folder `laeufe` times with the same
// compiler objects (as the development environment compiles again and
// again) and returns the outcome of every run.
inline std::vector<Ergebnis> Uebersetzen(const Arbeitsordner& ordner,
                                         const std::vector<Quelldatei>& dateien,
                                         const Optionen& optionen, int laeufe = 1) {
  ordner.leeren();
  for (const auto& d : dateien) {
    std::ofstream f(ordner.pfad() / d.name, std::ios::binary);
    f.write(d.inhalt.data(), static_cast<std::streamsize>(d.inhalt.size()));
  }

  std::FILE* nirgends = std::fopen("/dev/null", "w");
  std::vector<Ergebnis> ergebnisse;
  {
    Konsolen_Host host(nirgends != nullptr ? nirgends : stdout, false);
    host.einstellungen.source_path = ordner.pfad();
    host.einstellungen.source_name = "prog";
    host.einstellungen.LOG_Dateien_erzeugen = optionen.log;
    host.einstellungen.TRC_Datei_erzeugen = optionen.trace;
    host.einstellungen.DBG_aktiv = optionen.debugger;
    if (optionen.debugger) {
      for (const std::string& z : plattform::Text_in_Zeilen(dateien[0].inhalt))
        host.einstellungen.Debug_Zeilen += Zeile_trimmen(z).empty() ? 'c' : 'a';
    }

    Controller_Tabelle controller = Controller_Vorlage();
    Uebersetzung strecke(host, controller);
    Uebersetzungs_Optionen nur_asm;
    nur_asm.Assembler = false;

    for (int lauf = 0; lauf < laeufe; ++lauf) {
      strecke.Kompilieren(nur_asm);
      const Fehler_class& fehler = strecke.Fehler();
      Ergebnis e;
      if (fehler.Fehler_vorhanden) {
        fehler.Fehler_anzeigen(host);
        e.fehler = true;
        e.modul = fehler.Modul;
        e.text = fehler.Fehlertext;
        e.datei = fehler.Datei_Index;
        e.zeile = fehler.Zeile;
        e.spalte = fehler.Spalte;
      } else {
        e.asm_zeilen = strecke.Schreiber().ASM_Liste;
      }
      host.Abschliessen();
      ergebnisse.push_back(std::move(e));
    }
  }
  if (nirgends != nullptr) std::fclose(nirgends);
  return ergebnisse;
}

}  // namespace tivora::fuzz
