// Running an outside program hidden and capturing its text output.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tivora::plattform {

// Limits of one run; 0 means none.
struct Prozess_Grenzen {
  std::chrono::milliseconds zeit{0};  // wall-clock time until the program is ended
  std::size_t speicher_bytes = 0;     // address space the program may use
};

struct Prozess_Ergebnis {
  bool gestartet = false;  // pipe and process could be created
  // Exit code of the program; 128 + signal number when a signal ended it;
  // -1 when it did not start.
  int exit_status = -1;
  int signal = 0;                    // the signal that ended it; 0 when it exited
  bool zeit_ueberschritten = false;  // ended because the time limit passed
};

// Runs `programm` with `argumente` (each one reaches the program as one
// argument, no shell is involved) in the working folder `arbeitsordner`
// (unchanged when empty). A `programm` without "/" is searched in PATH; with
// "/" but relative, it is taken from the working folder. Standard output and
// standard error go into one pipe, standard input reads from /dev/null, so
// the program never waits for a key.
//
// The program ends when this one ends, however that happens. With a time
// limit it is ended (SIGKILL) once the time has passed; with a memory limit
// its address space is capped, so that it fails instead of taking the
// machine's memory.
//
// The pipe is read in chunks of 3000 bytes until its end; the first
// `max_zeichen` bytes are kept, and of those everything before the first
// NUL. On success `ausgabe` is replaced by that text split at CR LF, LF or
// CR. When the pipe or the process cannot be created, error lines are
// appended to `ausgabe` instead.
Prozess_Ergebnis Prozess_mit_Pipe_ausfuehren(std::vector<std::string>& ausgabe,
                                             const std::filesystem::path& arbeitsordner,
                                             const std::string& programm,
                                             const std::vector<std::string>& argumente,
                                             std::size_t max_zeichen = 10001,
                                             const Prozess_Grenzen& grenzen = {});

}  // namespace tivora::plattform
