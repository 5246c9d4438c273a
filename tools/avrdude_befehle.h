// The commands of the programming tool avrdude: for the controller selected
// in the device window, the selected programmer and its port, each command
// is a program and an argument vector (run without a shell, so no path or
// name can start anything) plus the text the window shows for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/controller_tabelle.h"
#include "tools/prommer_tabelle.h"

namespace tivora {

// What the next run of the tool does (the window's AVRDUDE_Operation).
enum class AVRDUDE_Operation : int32_t {
  Signatur_lesen = 0,
  Flash_schreiben = 2,
  Fuses_lesen = 3,
  Fuses_schreiben = 4,
};

constexpr bool Wertet_Signatur_aus(AVRDUDE_Operation o) { return o == AVRDUDE_Operation::Signatur_lesen; }
constexpr bool Liest_Fuse_Dateien(AVRDUDE_Operation o) { return o == AVRDUDE_Operation::Fuses_lesen; }

// The programming tool, searched in PATH.
inline constexpr std::string_view AVRDUDE_PROGRAMM = "avrdude";
// The read-back files the tool writes into its working folder tv_prommer.
inline constexpr std::string_view HFUSE_DATEI = "temp_hfuse.txt";
inline constexpr std::string_view LFUSE_DATEI = "temp_lfuse.txt";

struct AVRDUDE_Befehl {
  std::string Programm;                // empty: no command built yet
  std::vector<std::string> Argumente;  // each one reaches the tool as one argument
  std::string Text;                    // the command as Edit_AVRDUDE shows it
  std::string Abbild;                  // the flash image the command writes; empty: none

  bool Leer() const { return Programm.empty(); }
  bool operator==(const AVRDUDE_Befehl&) const = default;
};

// What a command is built for; a null pointer is "nothing selected".
struct Befehl_Ziel {
  const ATMEGA_Array_Record* Controller = nullptr;
  const Prommer_Array_Record* Prommer = nullptr;
  std::optional<std::string> Port;  // the chosen serial port, for CON "S"
};

// A command, or the German message why none can be built.
struct Befehl_Ergebnis {
  std::optional<AVRDUDE_Befehl> Befehl;
  std::string Fehler;
};

// "avrdude -p DUD -c PID -P port": the port of a serial programmer, "usb"
// for every other one. Refused without a controller, a programmer, a DUD,
// a PID, or a port for a serial programmer.
Befehl_Ergebnis AVRDUDE_Grundbefehl(const Befehl_Ziel& ziel);
// base + "-U flash:w:<file>:i"; refused for an empty file name.
Befehl_Ergebnis AVRDUDE_Flash_Befehl(const Befehl_Ziel& ziel, std::string_view flash_quelle);
// base alone: the tool reads and prints the signature.
Befehl_Ergebnis AVRDUDE_Signatur_Befehl(const Befehl_Ziel& ziel);
// base + reading both fuses into the read-back files (hexadecimal text).
Befehl_Ergebnis AVRDUDE_Fuses_lesen_Befehl(const Befehl_Ziel& ziel);
// base + writing both fuses as immediate values.
Befehl_Ergebnis AVRDUDE_Fuses_schreiben_Befehl(const Befehl_Ziel& ziel, uint8_t fuse_h, uint8_t fuse_l);

// Two upper-case hexadecimal digits.
std::string Hex2(uint8_t wert);

}  // namespace tivora
