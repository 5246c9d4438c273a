// An outside program that runs while the caller goes on: its output is
// collected as it arrives, so a window can show it line by line and keep
// painting, and the program can be ended at any time (closing the window
// must not leave it running).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tivora::plattform {

class Laufender_Prozess {
 public:
  Laufender_Prozess() = default;
  // Ends a program that still runs.
  ~Laufender_Prozess();
  Laufender_Prozess(const Laufender_Prozess&) = delete;
  Laufender_Prozess& operator=(const Laufender_Prozess&) = delete;

  // Starts `programm` with `argumente` (each one reaches the program as one
  // argument; no shell is involved) in the working folder `arbeitsordner`
  // (unchanged when empty). A `programm` without "/" is searched in PATH.
  // Standard output and standard error go into one pipe, standard input
  // reads from /dev/null, and the program gets a process group of its own.
  // Of the output the first `max_zeichen` bytes are kept, and of those
  // everything before the first NUL; the rest is read and dropped, so the
  // program never blocks on a full pipe.
  //
  // False when the pipe or the process cannot be created; `fehler` then
  // gets the error lines, the last two naming `befehlszeile` and the folder.
  bool Starten(const std::string& programm, const std::vector<std::string>& argumente,
               const std::filesystem::path& arbeitsordner, std::size_t max_zeichen,
               std::string_view befehlszeile, std::vector<std::string>& fehler);

  // The kept output that arrived since the last call, without waiting.
  std::string Lesen();

  // Waits until output arrives, the program ends or `hoechstens` passes.
  void Warten(std::chrono::milliseconds hoechstens);

  // True from a successful start until the program has ended and its output
  // is read to the end.
  bool Laeuft();

  // Ends the program and every process it started in its group: first
  // politely, after a short grace forcibly; then collects its exit.
  void Beenden();

  // Exit code; 128 + signal number when a signal ended it; -1 while it runs
  // or when it did not start.
  int Exit_Status() const { return exit_status_; }
  // The signal that ended the program; 0 when it ended by itself (or runs,
  // or did not start).
  int Signal() const { return signal_; }

  // The reading end of the output pipe (for a notifier of a window
  // toolkit); -1 when nothing runs.
  int Lesekanal() const { return lese_ende_; }

 private:
  void Kanal_lesen();
  void Ende_abholen(bool warten);

  pid_t pid_ = -1;
  int lese_ende_ = -1;
  std::size_t max_zeichen_ = 0;
  std::size_t behalten_ = 0;      // bytes kept so far
  bool nul_gesehen_ = false;      // nothing after a NUL is kept
  bool kanal_zu_ = true;          // the pipe reached its end
  int exit_status_ = -1;
  int signal_ = 0;
  std::string neu_;               // kept, not yet handed out
};

// A signal as a message names it: its number and its name, "9 (SIGKILL)".
std::string Signal_Text(int signal);

// Cuts text that arrives in pieces into lines at CR LF, LF or CR, like a
// text file is split; a CR at the end of one piece and an LF at the start
// of the next make one line end.
class Zeilen_Sammler {
 public:
  // Adds a piece; returns the lines it completed.
  std::vector<std::string> Hinzufuegen(std::string_view stueck);
  // The started line that has no end yet.
  const std::string& Offene_Zeile() const { return offen_; }
  // Ends the input: the started line, if any, as the last line.
  std::vector<std::string> Abschliessen();

 private:
  std::string offen_;
  bool nach_cr_ = false;  // the last character was a CR
};

}  // namespace tivora::plattform
