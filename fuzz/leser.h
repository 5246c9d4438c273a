// The readers of the development environment and the target tools as the
// fuzz targets and their regression test drive them: arbitrary bytes as the
// file (or the byte stream) a reader gets, through the reader and the code
// that uses what it read. Each function returns what it found broken, one
// line per broken promise; empty when every promise held. A crash, a hang
// or a sanitizer report is a finding as well.
//
// Files are written into the given working folder only; every run starts
// from an emptied folder, so its outcome depends on its input alone.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/arbeitsordner.h"

namespace tivora::fuzz {

using Befunde = std::vector<std::string>;

// The settings file "TIVORA.ini": read as the main window reads it at
// start, written back as at exit, read again. A damaged file gives the
// defaults and a clean file; otherwise every line that holds no known key
// stays, the values read come back unchanged, and a second round trip
// writes the same bytes.
Befunde Einstellungsdatei_pruefen(const Arbeitsordner& ordner, std::string_view eingabe);

// The data tables: the first byte chooses the table (modulo 3: controller
// table, programmer table, board table), the rest is the file. Besides the
// reader, the controller table's name list and DEVICE look-up, the
// programmer list and the new-program dialog's board list take part.
// `daten` is the folder holding the shipped tv_* folders.
Befunde Datentabelle_pruefen(const Arbeitsordner& ordner, const std::filesystem::path& daten,
                             std::string_view eingabe);

// A fuse description file: the first byte (modulo 12) is the number of
// preset images, the rest is the file.
Befunde Fuse_Beschreibung_pruefen(const Arbeitsordner& ordner, std::string_view eingabe);

// The help index: the first line is the word the user selected, the rest
// is "help_index.txt". The index is brought into normal form and searched.
Befunde Hilfeindex_pruefen(const Arbeitsordner& ordner, std::string_view eingabe);

// The bytes a board sends to the debugger: the first two bytes choose how
// the rest is cut into the pieces the serial port hands over. The pieces go
// through the debugger's timer with a watched variable of every type; the
// same bytes at once must show the same.
Befunde Debug_Empfang_pruefen(const Arbeitsordner& ordner, std::string_view eingabe);

// avrdude's output and its fuse read-back files, as a program input (see
// eingabe_teile.h): the main part is the output, the parts
// "temp_hfuse.txt" and "temp_lfuse.txt" the read-back files. The first
// byte of the output chooses the operation (bit 0: read signature or read
// fuses) and whether a stand-in "avrdude" prints it to the programmer
// window's logic (bit 1), beside the direct evaluation.
Befunde Avrdude_Ausgabe_pruefen(const Arbeitsordner& ordner, const std::filesystem::path& daten,
                                std::string_view eingabe);

// For the fuzz targets: prints the findings and aborts when there are any.
void Bei_Befund_abbrechen(const Befunde& befunde);

}  // namespace tivora::fuzz
