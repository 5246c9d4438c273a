// What a run leaves behind when it is ended from outside. Temporary files
// are announced here while they exist, and so is a running child program;
// when the program is ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT (after
// Signale_abfangen), the child is ended and waited for, the announced files
// are removed, and the program then ends by that signal as it would have.
//
// A child program started by the process runner also ends by itself when
// this program ends in any other way (even SIGKILL): it is told to at its
// start.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace tivora::plattform {

// Installs the signal handlers; called once by a program's main.
void Signale_abfangen();

// A file-size limit (ulimit -f) sends SIGXFSZ at the write that passes it,
// and that signal ends the program, leaving a half-written temporary file.
// Ignored, such a write fails with EFBIG and is reported as any failed
// write is. Called once by a program's main. Programs started by the
// process runners get the default back: an assembler whose output is cut
// off must end as failed, not look as if it had succeeded.
void Dateigrenze_als_Schreibfehler();

// A temporary file announced for removal while the object lives. `pfad`
// longer than the slot holds, or more files than there are slots, are
// simply not announced.
class Temp_Anmeldung {
 public:
  explicit Temp_Anmeldung(const std::filesystem::path& pfad);
  ~Temp_Anmeldung();
  Temp_Anmeldung(const Temp_Anmeldung&) = delete;
  Temp_Anmeldung& operator=(const Temp_Anmeldung&) = delete;

 private:
  int platz_ = -1;
};

// The child program that runs now (0: none).
void Kindprozess_anmelden(pid_t pid);

}  // namespace tivora::plattform
