// The program's shared objects as one bundle of references, handed to every
// window when it is created. The objects themselves are held by the program
// object (ide/programm.h) and live from start to exit, longer than any
// window.
//
//   einstellungen  the settings fields; read and written directly by every
//                  window, read from and written to "TIVORA.ini" only by the
//                  main window (at start and at exit)
//   meldungen      the main window's message list
//   controller     the controller table (loaded once at start)
//   auswahl        the selected controller, observable
//   debug_marken   DBG_aktiv and Debug_Zeilen
//   host           the windowed compiler host: the main window's operations
//                  the compiler needs (Fehlerstelle_anzeigen, include tabs,
//                  compile lamp, message list, settings as the compiler sees
//                  them)
//   variablen      where the assembly writer delivers the debugger's
//                  variable list; the debugger window fills in the hooks
//   programmer     the programmer window's entry points for the main
//                  window's compile commands; the programmer window fills
//                  them in, tests may replace them
//   debugger       what other windows ask the debugger; the debugger window
//                  fills it in
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tivora {

struct Einstellungen;
class Meldungsliste;
class Controller_Tabelle;
class Controller_Auswahl;
class Debug_Marken;
class Compiler_Host;

// Hooks for the debugger's variable list, called by the compile road in
// debug mode; an empty hook does nothing.
struct Variablenliste_Haken {
  std::function<void()> ASM_VAR_Liste_loeschen;
  std::function<void(std::string_view name, int32_t typ, int32_t string_laenge, uint16_t offset)>
      ASM_VAR_eintragen;
  std::function<void()> Checked_Liste_laden;
};

// How the flash write of compile-and-program ended.
struct Programmier_Ergebnis {
  bool Erfolgreich = false;  // the tool ran to its end and reported success
  int Exit_Code = -1;        // the tool's exit code; -1 when it did not start
  int Signal = 0;            // the signal that ended the tool; 0: none
};

// The programmer window's entry points for the main window.
struct Programmer_Haken {
  // The programmer takes the ".hex" path of the main source.
  std::function<void()> Hex_Datei_setzen;
  // Starts writing the flash image; `fertig` is called with the outcome
  // when the run has ended. False when nothing was started (`fertig` is
  // then not called).
  std::function<bool(std::function<void(const Programmier_Ergebnis&)> fertig)> Programmer_starten;
  // Leaving the program now would break off a write to the controller: the
  // question to ask first. Empty while nothing is written.
  std::function<std::string()> Beenden_Frage;
  // True while a run of the programmer uses the serial port `port`.
  std::function<bool(const std::string& port)> Port_belegt;
};

// What other windows ask the debugger.
struct Debugger_Haken {
  // True while the debugger holds the serial port `port` open.
  std::function<bool(const std::string& port)> Port_belegt;
};

struct Programm_Kontext {
  Einstellungen& einstellungen;
  Meldungsliste& meldungen;
  Controller_Tabelle& controller;
  Controller_Auswahl& auswahl;
  Debug_Marken& debug_marken;
  Compiler_Host& host;
  Variablenliste_Haken& variablen;
  Programmer_Haken& programmer;
  Debugger_Haken& debugger;
};

}  // namespace tivora
