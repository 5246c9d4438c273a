// The settings file "TIVORA.ini" in the program folder: which keys it holds,
// their defaults, and the order in which the main window reads them at start
// and writes them at exit. Only the main window uses this; every other window
// works on the fields in `Einstellungen`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ide/kern/einstellungen.h"
#include "ide/kern/ini_datei.h"

namespace tivora {

// Window data of the section IDE that has no settings field.
struct Fensterdaten {
  // The design bounds of the main window; a start without a settings file
  // keeps them. Missing keys in an existing file give 200, 100, 200, 300.
  int32_t Left = 427;
  int32_t Top = 168;
  int32_t Width = 1106;
  int32_t Height = 801;
  int32_t PageControl1_Height = 751;  // height of the editor area; read, never written
  int32_t CaretX = 1;                 // caret column and line of the main editor, 1-based
  int32_t CaretY = 1;
};

// programmverzeichnis/"TIVORA.ini" (a name differing only in letter case is
// found too).
std::filesystem::path Einstellungsdatei_Pfad(const std::filesystem::path& programmverzeichnis);

// Largest settings file that is read; the file the program writes holds a
// few hundred bytes.
inline constexpr std::size_t MAX_EINSTELLUNGSDATEI_BYTES = 1024 * 1024;

enum class Einstellungsdatei_Stand {
  fehlt,        // missing or unreadable (a folder, no access): a first start
  gelesen,      // its lines are in the object
  beschaedigt,  // no settings text: the object stays empty
};

// Reads the settings file into `ini`. A file larger than
// MAX_EINSTELLUNGSDATEI_BYTES or holding a control character other than
// tab, line feed and carriage return (binary data, a UTF-16 file) is
// damaged: the object stays empty, so every key takes its default and the
// file written at exit is a clean one, and `meldung` gets the German line
// for the message list.
Einstellungsdatei_Stand Einstellungsdatei_laden(Ini_Datei& ini, const std::filesystem::path& pfad,
                                                std::string& meldung);

// Sets source_path and source_name from a main source file: its folder and
// its name without the last extension ("prog.alt.pas" is the program
// "prog.alt").
void Quelle_setzen(Einstellungen& e, const std::filesystem::path& datei);

// Reads the fields and the window bounds from an existing settings file, in
// the fixed order. A non-empty `argument` (an absolute path named on the
// command line) replaces source_path and source_name right after they are
// read. The caret is not read here (Caret_einlesen).
void Einstellungen_einlesen(const Ini_Datei& ini, const std::filesystem::path& argument,
                            Einstellungen& e, Fensterdaten& f);

// Reads IDE CaretX and CaretY (1 and 1 when missing, also without a file).
void Caret_einlesen(const Ini_Datei& ini, Fensterdaten& f);

// Writes every field with a key, the window bounds and the caret in the
// fixed order. PageControl1_Height is not written.
void Einstellungen_schreiben(Ini_Datei& ini, const Einstellungen& e, const Fensterdaten& f);

}  // namespace tivora
