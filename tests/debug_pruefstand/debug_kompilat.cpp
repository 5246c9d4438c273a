/*
 * Builds debug compiles for the debugger's tests and the programs they run. Debug_kompilieren
 * writes the source and SYSTEM.INC into a folder, rebuilds the line marks and applies the
 * requested stops, then compiles through Uebersetzung with a Debug_Host. That host gathers the
 * compiler's messages, forwards the variable list to the debugger and reads the debug mode and
 * line marks from Debug_Marken on every settings request. Debug_Testprogramm and
 * Debug_Flutprogramm return a source, its stop lines, the watched names and the value lines
 * expected at each stop.
 */
#include "tests/debug_pruefstand/debug_kompilat.h"

#include <algorithm>
#include <fstream>

#include "compiler/uebersetzung.h"
#include "platform/programmverzeichnis.h"
#include "platform/textdatei.h"
#include "tests/debug_pruefstand/geladene_controller_tabelle.h"

namespace tivora::test {

// Every call is recorded, even an out-of-range one. Text comes back only for file 1 and a line
// inside zeilen; otherwise the result is empty. For example, zeile 3 with two stored lines gives
// "".
std::string Aufzeichnende_Anzeige::Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile) {
  aufrufe.emplace_back(datei_index, zeile);
  if (datei_index != 1 || zeile < 0 || zeile >= static_cast<int32_t>(zeilen.size())) return {};
  return zeilen[static_cast<std::size_t>(zeile)];
}

int32_t Aufzeichnende_Anzeige::Zeilen_Anzahl(int32_t datei_index) const {
  return datei_index == 1 ? static_cast<int32_t>(zeilen.size()) : 0;
}

// An empty list first gets one empty line, so there is always a last line to overwrite.
void Debug_Host::Letzte_Zeile_ersetzen(std::string_view text) {
  if (meldungen.empty()) meldungen.emplace_back();
  meldungen.back() = std::string(text);
}

// The settings are rebuilt on every call, so changes to the marks between calls are seen. The copy
// lives in a mutable member because the method is const but must return a reference; that
// reference changes with the next call.
const Compiler_Einstellungen& Debug_Host::Einstellungen() const {
  mit_marken_ = einstellungen;
  mit_marken_.DBG_aktiv = marken_.DBG_aktiv;
  mit_marken_.Debug_Zeilen = marken_.Debug_Zeilen;
  return mit_marken_;
}

std::filesystem::path SYSTEM_INC_Pfad() {
  return plattform::Programmverzeichnis() / "tv_templates" / "SYSTEM.INC";
}

std::string SYSTEM_INC_Text() {
  std::string text;
  plattform::Datei_einlesen(SYSTEM_INC_Pfad(), text);
  return text;
}

Debug_Kompilat Debug_kompilieren(const std::filesystem::path& ordner, const std::string& quelle,
                                 const std::vector<int32_t>& stopps, Debugger& debugger, Debug_Marken& marken,
                                 const std::string* system_inc) {
  {
    // The inner braces close both streams, so the files are complete on disk before the compiler
    // reads them.
    std::ofstream f(ordner / "prog.pas", std::ios::binary);
    f << quelle;
    std::ofstream s(ordner / "SYSTEM.INC", std::ios::binary);
    // When system_inc is null, the shipped file from the program folder is read.
    s << (system_inc ? *system_inc : SYSTEM_INC_Text());
  }
  // The marks are rebuilt from the new source and the INC files in the folder before the stops are
  // applied, so stopps act on the fresh marks.
  marken.Debug_Zeilen_eintragen(plattform::Text_in_Zeilen(quelle), INC_Dateien_von_Platte(ordner));
  for (const int32_t z : stopps) marken.Umschalten(z);

  // The host holds references to debugger and marken, so both must outlive the compile.
  Debug_Host host(debugger, marken);
  host.einstellungen.source_path = ordner;
  host.einstellungen.source_name = "prog";
  Uebersetzung strecke(host, Geladene_Controller_Tabelle());
  Uebersetzungs_Optionen optionen;
  // The MAP file is requested so k.map can be filled from the assembler.
  optionen.MAP_Datei = true;
  const Uebersetzungs_Ergebnis e = strecke.Kompilieren(optionen);

  Debug_Kompilat k;
  // Success needs both a compile without error and a successful assembler run.
  k.ok = e.Erfolgreich() && e.Assembler_erfolgreich;
  const auto& f = strecke.Fehler();
  // The compiler's error, when there is one, comes first in the report, followed by every
  // collected message.
  if (f.Fehler_vorhanden)
    k.bericht = "Fehler: " + f.Modul + ": " + f.Fehlertext + " (Datei " + std::to_string(f.Datei_Index) +
                ", Zeile " + std::to_string(f.Zeile) + ")\n";
  for (const auto& m : host.meldungen) k.bericht += m + "\n";
  k.hex = e.HEX_Datei;
  k.eep = e.EEP_Datei;
  k.map = strecke.Assembler().MAP_Datei();
  return k;
}

Testprogramm Debug_Testprogramm(const std::string& controller) {
  Testprogramm t;
  // Lines counted from 1; the marks stand on the empty lines 30 and 38.
  t.quelle =
      "{ Debugger-Testprogramm }\n"                    // 1
      "PROGRAM Debugtest;\n"                           // 2
      "DEVICE = " + controller + ";\n"                 // 3
      "\n"                                             // 4
      "{$I SYSTEM.INC}\n"                              // 5
      "\n"                                             // 6
      "VAR\n"                                          // 7
      "  Zahl : BYTE;\n"                               // 8  index 0
      "  Wort : WORD;\n"                               // 9  index 1
      "  Lang : DWORD;\n"                              // 10 index 2
      "  Zeichen : CHAR;\n"                            // 11 index 3
      "  Schalter : BOOLEAN;\n"                        // 12 index 4
      "  Geld : CURRENCY;\n"                           // 13 index 5
      "  Frei1, Frei2, Frei3, Frei4 : BYTE;\n"         // 14 indexes 6..9
      "  Text : STRING[20];\n"                         // 15 index 10
      "  PORTB : BYTECONREG;\n"                        // 16 (no memory, not listed)
      "  Lampe [PORTB, 5] : BIT;\n"                    // 17 (not listed)
      "\n"                                             // 18
      "BEGIN\n"                                        // 19
      "  DBG_Init;\n"                                  // 20
      "  Zahl := 31;\n"                                // 21
      "  Wort := $1234;\n"                             // 22
      "  Lang := $DEADBEEF;\n"                         // 23
      "  Zeichen := 'A';\n"                            // 24
      "  Schalter := TRUE;\n"                          // 25
      "  Geld := 12.5;\n"                              // 26
      "  Frei1 := 1;\n"                                // 27
      "  Text := 'Gr\xFC\xDF" "e';\n"                  // 28 Latin-1 as in a Windows source
      "  SETBIT(Lampe);\n"                             // 29
      "\n"                                             // 30 stop 1
      "  Zahl := 200;\n"                               // 31
      "  Wort := 65535;\n"                             // 32
      "  Lang := 4294967295;\n"                        // 33
      "  Zeichen := 'z';\n"                            // 34
      "  Schalter := FALSE;\n"                         // 35
      "  Text := '';\n"                                // 36
      "  INC(Frei1);\n"                                // 37
      "\n"                                             // 38 stop 2
      "  Zahl := 7;\n"                                 // 39
      "END Debugtest.\n";                              // 40
  t.stopp1 = 30;
  t.stopp2 = 38;
  // The mixed letter case checks that watched names are matched regardless of case.
  t.beobachtet = {"zahl", "Wort", "LANG", "Zeichen", "Schalter", "Geld", "Text"};
  // Each entry pairs an expected value line with its colour code: 7 Byte, 8 Word, 9 DWord, 11
  // Char, 6 Boolean, 12 String.
  t.werte1 = {
      {"VAR - ZAHL=1FH =31 (Byte)", 7},
      {"VAR - WORT=1234H =4660 (Word)", 8},
      {"VAR - LANG=DEADBEEFH =3735928559 (DWord)", 9},
      {"VAR - ZEICHEN=\"A\"  41H (Char)", 11},
      {"VAR - SCHALTER=TRUE (Boolean)", 6},
      {"VAR - TEXT=Gr\xC3\xBC\xC3\x9F" "e (String)", 12},
  };
  t.werte2 = {
      {"VAR - ZAHL=C8H =200 (Byte)", 7},
      {"VAR - WORT=FFFFH =65535 (Word)", 8},
      {"VAR - LANG=FFFFFFFFH =4294967295 (DWord)", 9},
      {"VAR - ZEICHEN=\"z\"  7AH (Char)", 11},
      {"VAR - SCHALTER=FALSE (Boolean)", 6},
      {"VAR - TEXT= (String)", 12},
  };
  return t;
}

std::string Flut_Zeichenkette() {
  std::string s;
  // The letters cycle A to Z. Since 254 = 9·26 + 20, the last character (i = 253) is 'T'.
  for (int i = 0; i < 254; ++i) s += static_cast<char>('A' + i % 26);
  return s;
}

// For i in 1..FLUT_BYTES the values run from 10 to 213 (30·7+3), so the uint8_t cast never wraps.
uint8_t Flut_Bytewert(int i) { return static_cast<uint8_t>(i * 7 + 3); }

Testprogramm Debug_Flutprogramm(const std::string& controller) {
  Testprogramm t;
  std::string& q = t.quelle;
  q = "PROGRAM Flut;\nDEVICE = " + controller + ";\n{$I SYSTEM.INC}\nVAR\n  S : STRING[254];\n";
  for (int i = 1; i <= FLUT_BYTES; ++i) q += "  B" + std::to_string(i) + " : BYTE;\n";
  q += "BEGIN\n  DBG_Init;\n  S := '" + Flut_Zeichenkette() + "';\n";
  for (int i = 1; i <= FLUT_BYTES; ++i)
    q += "  B" + std::to_string(i) + " := " + std::to_string(Flut_Bytewert(i)) + ";\n";
  // q ends with a newline, so the line count plus one is the 1-based number of the next line. That
  // is the empty line added next.
  t.stopp1 = static_cast<int32_t>(std::count(q.begin(), q.end(), '\n')) + 1;
  q += "\n  B1 := 0;\nEND Flut.\n";

  t.beobachtet.push_back("S");
  t.werte1.emplace_back("VAR - S=" + Flut_Zeichenkette() + " (String)", 12);
  for (int i = 1; i <= FLUT_BYTES; ++i) {
    const unsigned v = Flut_Bytewert(i);
    static constexpr char Z[] = "0123456789ABCDEF";
    t.beobachtet.push_back("B" + std::to_string(i));
    // Two uppercase hex digits from the high and low nibble: 213 gives "D5H =213", 10 gives "0AH
    // =10".
    t.werte1.emplace_back("VAR - B" + std::to_string(i) + "=" + Z[v >> 4] + Z[v & 0xF] + "H =" + std::to_string(v) +
                              " (Byte)",
                          7);
  }
  return t;
}

}  // namespace tivora::test
