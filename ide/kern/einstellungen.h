// The settings fields of the main window. Every window and the compiler read
// and write them directly; only the main window reads them from the settings
// file "TIVORA.ini" at start and writes them back at exit.
//
// The members start empty, false and 0: that is what a start without a
// settings file keeps. The defaults of missing keys are applied by the
// settings-file reader, not here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tivora {

// ComPort of a settings file that holds none (or is damaged). It names no
// port the user chose: the debugger takes the first port of its list in
// its place when the list does not hold it.
inline constexpr std::string_view COMPORT_VORGABE = "COM1";

struct Einstellungen {
  std::filesystem::path source_path;         // folder of the main source
  std::string source_name;                   // main source name without ".pas"
  std::filesystem::path Programmverzeichnis; // folder holding the tv_* data folders
  std::string Port_Name;                     // serial port of the programmer
  std::string Port_Typ;                      // its device (friendly) name
  bool TRC_Datei_erzeugen = false;           // write the parser trace, show the trace tab
  bool LOG_Dateien_erzeugen = false;         // keep ".pre", ".def", ".scn", ".lst"
  int32_t Item_Index_FontGroesse = 0;        // editor font size index 0..5
  int32_t Item_Index_Meldungen_FontGroesse = 0;  // message-list font size index 0..5
  int32_t Device_Index = 0;                  // selected controller (device window list)
  int32_t Board_Index = 0;                   // selected board (new-program dialog)
  int32_t Prommer_Index = 0;                 // selected programmer
  int32_t PageControl_Index = 0;             // active page of the programmer window
  int32_t Debugger_Left = 0;                 // position of the debugger window
  int32_t Debugger_Top = 0;
  std::string ComPort;                       // serial port of the debugger
  int32_t Index_BaudRate = 0;                // index into the debugger's baud list
};

}  // namespace tivora
