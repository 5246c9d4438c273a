// One run of the programming tool and what the programmer window reads from
// its output: the device signature and the fuse bytes of the read-back
// files. A run goes on while the window keeps painting; its lines are handed
// out as they arrive.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/laufender_prozess.h"
#include "tools/avrdude_befehle.h"

namespace tivora {

class Uhr;

// The signature the tool printed: the six characters after the last
// "device signature = 0x" of the output (letter case of the phrase does not
// matter; avrdude 7.1 writes "avrdude: device signature = 0x1e950f (probably
// m328p)"). Only six hexadecimal digits count; nullopt when no line holds
// them.
std::optional<std::string> Signatur_finden(const std::vector<std::string>& zeilen);

// Two signatures are equal: six hexadecimal digits each, equal without
// regard to letter case.
bool Signatur_gleich(std::string_view a, std::string_view b);

// A read-back file of the tool: exactly one line, "0x" and one or two
// hexadecimal digits (the tool does not pad "0x9"). On success the file is
// deleted and its value returned; otherwise (missing, other content) the
// file stays and the result is nothing.
std::optional<uint8_t> Fuse_Datei_lesen(const std::filesystem::path& datei);

// Deletes a read-back file when it exists.
void Temp_Datei_loeschen(const std::filesystem::path& datei);

// The output of one run as the window keeps it: its first KOPF and its last
// ENDE characters. Output that fits into both is kept whole; of longer
// output the middle is left out, and one line in its place says how much.
// Both parts stay as they came, so the lines that say how the tool ended
// are always there: a line cut at the start of the end begins with "...".
class Gekuerzte_Ausgabe {
 public:
  static constexpr std::size_t KOPF = 4001;
  static constexpr std::size_t ENDE = 4000;

  // Adds a piece of output; returns the lines of the beginning it completed.
  std::vector<std::string> Hinzufuegen(std::string_view stueck);
  // The line to show while the output goes on: the started line of the
  // beginning, once that is full the newest line of the end ("..." in front
  // when its start is left out).
  std::string Offene_Zeile() const;
  // Ends the output: the lines not handed out yet (the started line of the
  // beginning, the line on what was left out, the end) in order.
  std::vector<std::string> Abschliessen();

  // The line that takes the place of `zeichen` characters left out.
  static std::string Auslassung(std::size_t zeichen);

 private:
  // Keeps only the last ENDE characters of the end.
  void Auf_Ende_kuerzen();
  // The end starts inside a line.
  bool Angeschnitten() const { return ausgelassen_ > 0 && !Zeilenende(vor_ende_); }
  static bool Zeilenende(char c) { return c == '\n' || c == '\r'; }

  plattform::Zeilen_Sammler kopf_;
  std::size_t kopf_zeichen_ = 0;
  std::string ende_;              // the output after the beginning, its last characters
  std::size_t ausgelassen_ = 0;   // characters dropped from the front of ende_
  char vor_ende_ = '\n';          // the character before ende_ (a line end: ende_ starts a line)
  static constexpr std::string_view ANGESCHNITTEN = "...";  // in front of a cut line
};

class Prommer_Lauf {
 public:
  // What arrived since the last look.
  struct Neues {
    std::vector<std::string> Zeilen;  // completed lines, in order
    std::string Offene_Zeile;         // the line being written, without its end yet
  };

  // Starts the command in `arbeitsordner`. False when it cannot start; the
  // error lines are then the run's whole output.
  bool Starten(const AVRDUDE_Befehl& befehl, const std::filesystem::path& arbeitsordner);

  // Takes what arrived without waiting. After the tool ended, the last
  // started line comes as a completed line, and output cut in the middle
  // ends with its end (Gekuerzte_Ausgabe).
  Neues Abholen();
  // Waits until output arrives, the tool ends or `hoechstens` passes.
  void Warten(std::chrono::milliseconds hoechstens) { prozess_.Warten(hoechstens); }
  bool Laeuft() { return prozess_.Laeuft(); }
  // Ends the tool now.
  void Abbrechen() { prozess_.Beenden(); }
  // The time since the tool last wrote anything (since the start when it
  // has written nothing yet), as Abholen saw it.
  std::chrono::milliseconds Stille() const;
  // The clock Stille counts by; nullptr (the start): the system's steady
  // clock. `uhr` outlives the run.
  void Uhr_setzen(Uhr* uhr) { uhr_ = uhr; }
  // The tool's exit code once it has ended (128 + the signal when one ended
  // it); -1 while it runs or when it did not start.
  int Exit_Status() const { return prozess_.Exit_Status(); }
  // The signal that ended the tool; 0 when it ended by itself.
  int Signal() const { return prozess_.Signal(); }
  // Every completed line of this run so far, as the window shows them.
  const std::vector<std::string>& Ausgabe() const { return ausgabe_; }
  // The reading end of the tool's output (for a notifier of a window
  // toolkit); -1 when nothing runs.
  int Lesekanal() const { return prozess_.Lesekanal(); }

 private:
  plattform::Laufender_Prozess prozess_;
  Gekuerzte_Ausgabe gekuerzt_;
  std::vector<std::string> ausgabe_;
  std::vector<std::string> noch_abzuholen_;
  int64_t Jetzt_ms() const;

  Uhr* uhr_ = nullptr;
  int64_t letzte_ausgabe_ms_ = 0;
};

}  // namespace tivora
