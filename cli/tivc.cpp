// tivc: the console compiler. Compiles a main source file and its include
// files as the compile command of the development environment does, with the
// message list on standard output.
//
//   tivc [--log] [--trace] [--nur-asm] [--dbg-lines=12,30] <Datei.pas>
//
// Exit status: 0 success, 1 an error was recorded, a debugger line could
// not be marked or a log or trace file asked for could not be written,
// 2 the assembler failed, 64 wrong call.
// With --nur-asm the road ends with the ".asm" file; the assembler does not
// run.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/konsolen_host.h"
#include "compiler/uebersetzung.h"
#include "platform/aufraeumen.h"
#include "platform/pfade.h"
#include "platform/zeichen.h"
#include "platform/programmverzeichnis.h"
#include "platform/textdatei.h"
#include "tools/controller_tabelle.h"

namespace {

using namespace tivora;

constexpr const char* kAufruf =
    "Aufruf: tivc [--log] [--trace] [--nur-asm] [--dbg-lines=N,M,...] <Datei.pas>\n"
    "  --log              Protokolldateien (.pre, .def, .scn, .lst) behalten\n"
    "  --trace            Parser-Protokoll (.par) schreiben\n"
    "  --nur-asm          nur bis zur .asm-Datei uebersetzen, ohne Assembler\n"
    "  --dbg-lines=N,...  Debugger aktiv; die Leerzeilen N, ... (ab 1 gezaehlt) werden\n"
    "                     durch einen Aufruf von dbg ersetzt\n";

bool Zeilennummern_lesen(std::string_view text, std::vector<int>& nummern) {
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t komma = text.find(',', pos);
    const std::string_view teil =
        text.substr(pos, komma == std::string_view::npos ? std::string_view::npos : komma - pos);
    if (teil.empty() || teil.size() > 6) return false;
    int n = 0;
    for (char c : teil) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    if (n < 1) return false;
    nummern.push_back(n);
    if (komma == std::string_view::npos) break;
    pos = komma + 1;
  }
  return true;
}

// One mark per main-source line: 'c' marked, 'b' empty, 'a' code. Marks
// behind the last line are collected in `hinter_dem_ende`.
std::string Debug_Zeilen_bilden(const std::filesystem::path& datei, const std::vector<int>& marken,
                                std::vector<int>& hinter_dem_ende) {
  std::vector<std::string> zeilen;
  plattform::Textdatei_lesen(datei, zeilen);
  std::string d(zeilen.size(), 'a');
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    if (Zeile_trimmen(zeilen[i]).empty()) d[i] = 'b';
  }
  for (int n : marken) {
    if (static_cast<std::size_t>(n) <= d.size())
      d[static_cast<std::size_t>(n) - 1] = 'c';
    else
      hinter_dem_ende.push_back(n);
  }
  return d;
}

// The main file is named with its extension ".pas" in any letter case; any
// other name would compile a different file beside it.
bool Ist_PAS_Datei(const std::string& datei) {
  return plattform::Grossbuchstaben(plattform::Pfad_aus_Text(datei).extension().string()) == ".PAS";
}

// Ends the process once the messages are out. Every file is closed by now;
// the tables of a large compilation are left to the operating system, which
// takes them back faster than their destructors would.
[[noreturn]] void Beenden(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace

int main(int argc, char** argv) {
  // Ended from outside, tivc ends the assembler with it and leaves no
  // temporary file behind.
  plattform::Signale_abfangen();
  // A file-size limit makes an output that cannot be written a reported
  // error, not a killed run.
  plattform::Dateigrenze_als_Schreibfehler();
  bool log = false, trace = false, dbg = false, nur_asm = false;
  std::vector<int> dbg_zeilen;
  std::string datei;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--log") {
      log = true;
    } else if (a == "--trace") {
      trace = true;
    } else if (a == "--nur-asm") {
      nur_asm = true;
    } else if (a.rfind("--dbg-lines=", 0) == 0) {
      dbg = true;
      if (!Zeilennummern_lesen(a.substr(12), dbg_zeilen)) {
        std::fprintf(stderr, "tivc: ungueltige Zeilenliste <%s>\n%s", argv[i], kAufruf);
        return 64;
      }
    } else if (a == "--help" || a == "-h") {
      std::fputs(kAufruf, stdout);
      return 0;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      std::fprintf(stderr, "tivc: unbekannte Option <%s>\n%s", argv[i], kAufruf);
      return 64;
    } else if (datei.empty()) {
      datei = std::string(a);
    } else {
      std::fprintf(stderr, "tivc: nur eine Quelldatei erlaubt\n%s", kAufruf);
      return 64;
    }
  }
  if (datei.empty()) {
    std::fputs(kAufruf, stderr);
    return 64;
  }
  if (!Ist_PAS_Datei(datei)) {
    std::fprintf(stderr, "tivc: die Quelldatei <%s> muss auf \".pas\" enden\n%s", datei.c_str(), kAufruf);
    return 64;
  }

  const bool terminal = isatty(fileno(stdout)) != 0;
  Konsolen_Host host(stdout, terminal);
  std::error_code ec;
  const std::filesystem::path pfad = std::filesystem::absolute(plattform::Pfad_aus_Text(datei), ec);
  host.einstellungen.source_path = pfad.parent_path();
  host.einstellungen.source_name = plattform::Name_ohne_Endung(pfad);
  host.einstellungen.LOG_Dateien_erzeugen = log;
  host.einstellungen.TRC_Datei_erzeugen = trace;
  host.einstellungen.DBG_aktiv = dbg;
  std::vector<int> marken_hinter_dem_ende;
  if (dbg)
    host.einstellungen.Debug_Zeilen =
        Debug_Zeilen_bilden(PAS_Datei_Pfad(host.einstellungen), dbg_zeilen, marken_hinter_dem_ende);

  // The controller table the DEVICE clause is looked up in.
  Controller_Tabelle controller;
  std::vector<std::string> tabellen_meldungen;
  controller.ATMEGA_Array_einlesen(plattform::Programmverzeichnis(), tabellen_meldungen);
  if (controller.ATMEGA_Anzahl == 0) {
    for (const auto& m : tabellen_meldungen) std::fprintf(stderr, "%s\n", m.c_str());
  }

  Uebersetzung uebersetzung(host, controller);
  // tivc needs the ".asm" file only, not its lines in memory.
  uebersetzung.Schreiber().ASM_Liste_behalten = false;
  Uebersetzungs_Optionen optionen;
  optionen.Assembler = !nur_asm;
  const Uebersetzungs_Ergebnis ergebnis = uebersetzung.Kompilieren(optionen);
  if (ergebnis.Fehler_vorhanden) {
    uebersetzung.Fehler().Fehler_anzeigen(host);
    host.Abschliessen();
    Beenden(1);
  }
  // A requested stop line that could not be set fails the run: a debugger
  // session would wait for a stop that never comes. So does a log or trace
  // file that was asked for and could not be written (it is named above).
  for (int n : marken_hinter_dem_ende)
    host.Zeile_hinzufuegen("*** Fehler im Debugger: die markierte Zeile " + std::to_string(n) +
                           " liegt hinter dem Ende der Quelldatei ***");
  const bool marken_fehlen = uebersetzung.Compiler().Debugger_Zeilen_abgelehnt > 0 || !marken_hinter_dem_ende.empty();
  host.Abschliessen();
  if (ergebnis.Assembler_gelaufen && !ergebnis.Assembler_erfolgreich) Beenden(2);
  Beenden(marken_fehlen || ergebnis.Nicht_geschriebene_Begleitdateien > 0 ? 1 : 0);
}
