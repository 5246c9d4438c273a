/*
 * Runs a program to its end and returns its output as lines. After fork the child (Kind_starten)
 * sets the death signal, limits, working folder and descriptors before execve, and a second
 * close-on-exec pipe tells the parent whether exec was reached. The parent then reads the output
 * pipe with poll until end of file or the time limit, collects the exit, cuts the text at the
 * first NUL and splits it with Text_in_Zeilen. The child's pid is registered with
 * Kindprozess_anmelden while it runs, and 0 is registered after it is collected.
 */
#include "platform/prozess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/aufraeumen.h"
#include "platform/textdatei.h"

extern char** environ;

namespace tivora::plattform {

namespace {

namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

constexpr std::size_t LESEBLOCK = 3000;

void Schliessen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// stat follows links; a folder, or a file this user may not execute, is passed over in the PATH
// search.
bool Ausfuehrbar(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// The file to execute: a name with "/" as given (a relative one is taken
// from the working folder, which the child enters first); a bare name from
// PATH, relative entries of PATH again from the working folder.
std::optional<std::string> Programmpfad(const std::string& programm, const fs::path& arbeitsordner) {
  if (programm.empty()) return std::nullopt;
  if (programm.find('/') != std::string::npos) return programm;
  const char* pfad = std::getenv("PATH");
  // With PATH unset a fixed list is searched; an empty entry (a leading, trailing or doubled ":")
  // stands for the current folder.
  std::string_view rest = pfad != nullptr ? pfad : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const auto trenner = rest.find(':');
    const std::string_view eintrag = rest.substr(0, trenner);
    fs::path ordner = eintrag.empty() ? fs::path(".") : fs::path(eintrag);
    // Relative entries are joined to arbeitsordner because the child calls execve only after its
    // chdir.
    if (ordner.is_relative() && !arbeitsordner.empty()) ordner = arbeitsordner / ordner;
    if (const fs::path kandidat = ordner / programm; Ausfuehrbar(kandidat)) return kandidat.string();
    // The last entry has no ":" after it; npos ends the loop once it was tried.
    if (trenner == std::string_view::npos) break;
    rest.remove_prefix(trenner + 1);
  }
  return std::nullopt;
}

// Reports the errno of a failed step of the child to its parent and ends
// the child.
[[noreturn]] void Kind_scheitert(int fehler_ende) {
  // errno is saved first, as the write may change it.
  const int e = errno;
  // _exit skips destructors and atexit handlers, which must not run in the forked copy of this
  // process.
  [[maybe_unused]] const ssize_t n = ::write(fehler_ende, &e, sizeof e);
  ::_exit(127);
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void Kind_starten(pid_t eltern, const char* datei, char* const* argv, const char* ordner,
                               int schreib_ende, int fehler_ende, const Prozess_Grenzen& grenzen) {
  const auto scheitern = [fehler_ende] { Kind_scheitert(fehler_ende); };
  // Ends with this program, even when that is killed.
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) scheitern();
  // A parent that died before prctl would never send the death signal, so a changed parent ends
  // the child at once.
  if (::getppid() != eltern) ::_exit(127);
  sigset_t leer;
  sigemptyset(&leer);
  ::sigprocmask(SIG_SETMASK, &leer, nullptr);
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGXFSZ, SIG_DFL);
  // 0 means no memory limit; soft and hard limit on the address space are the same.
  if (grenzen.speicher_bytes > 0) {
    const rlimit r{grenzen.speicher_bytes, grenzen.speicher_bytes};
    if (::setrlimit(RLIMIT_AS, &r) != 0) scheitern();
  }
  if (grenzen.zeit.count() > 0) {
    // Processor time as a second bound behind the wall-clock limit.
    const auto s = static_cast<rlim_t>(grenzen.zeit.count() / 1000 + 2);
    const rlimit r{s, s + 1};
    if (::setrlimit(RLIMIT_CPU, &r) != 0) scheitern();
  }
  if (ordner != nullptr && ::chdir(ordner) != 0) scheitern();
  const int leer_fd = ::open("/dev/null", O_RDONLY);
  if (leer_fd < 0 || ::dup2(leer_fd, STDIN_FILENO) < 0) scheitern();
  // The dup2 copies are not close-on-exec, so the output pipe survives execve only as descriptors
  // 1 and 2.
  if (::dup2(schreib_ende, STDOUT_FILENO) < 0 || ::dup2(schreib_ende, STDERR_FILENO) < 0) scheitern();
  ::execve(datei, argv, environ);
  // Reached only when execve returned, which means it failed.
  Kind_scheitert(fehler_ende);
}

// Milliseconds left until `ende` for poll (-1: no limit).
int Rest_ms(const std::optional<Uhr::time_point>& ende) {
  if (!ende) return -1;
  const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(*ende - Uhr::now()).count();
  // Clamped at 0, so a passed deadline gives an immediate poll, and at 1000000 ms, so the value
  // fits poll's int.
  return static_cast<int>(std::clamp<long long>(rest, 0, 1000000));
}

}  // namespace

Prozess_Ergebnis Prozess_mit_Pipe_ausfuehren(std::vector<std::string>& ausgabe,
                                             const std::filesystem::path& arbeitsordner,
                                             const std::string& programm,
                                             const std::vector<std::string>& argumente,
                                             std::size_t max_zeichen, const Prozess_Grenzen& grenzen) {
  Prozess_Ergebnis ergebnis;
  const auto nicht_gestartet = [&] {
    ausgabe.emplace_back("Fehler: Der Prozess kann nicht erzeugt werden!");
    ausgabe.push_back("ExeName=" + programm);
    ausgabe.push_back("DirName=" + arbeitsordner.string());
    return ergebnis;
  };

  int pipe_fd[2] = {-1, -1};
  if (::pipe2(pipe_fd, O_CLOEXEC) != 0) {
    ausgabe.emplace_back("Fehler: Die Pipe kann nicht erzeugt werden!");
    return ergebnis;
  }
  int lese_ende = pipe_fd[0];
  int schreib_ende = pipe_fd[1];
  int fehler_fd[2] = {-1, -1};
  // Close-on-exec on this pipe is what makes a successful exec close it in the child.
  if (::pipe2(fehler_fd, O_CLOEXEC) != 0) {
    Schliessen(lese_ende);
    Schliessen(schreib_ende);
    ausgabe.emplace_back("Fehler: Die Pipe kann nicht erzeugt werden!");
    return ergebnis;
  }
  int fehler_lesen = fehler_fd[0];
  int fehler_schreiben = fehler_fd[1];

  // Searched in the parent, so a missing program is reported without forking.
  const std::optional<std::string> datei = Programmpfad(programm, arbeitsordner);
  pid_t pid = -1;
  if (datei) {
    std::vector<char*> argv;
    argv.reserve(argumente.size() + 2);
    // argv[0] is the name as given, not the searched path.
    argv.push_back(const_cast<char*>(programm.c_str()));
    for (const std::string& arg : argumente) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t eltern = ::getpid();
    pid = ::fork();
    if (pid == 0)
      Kind_starten(eltern, datei->c_str(), argv.data(), arbeitsordner.empty() ? nullptr : arbeitsordner.c_str(),
                   schreib_ende, fehler_schreiben, grenzen);
  }
  // Both write ends must close in the parent, or neither pipe could ever report end of file.
  Schliessen(schreib_ende);
  Schliessen(fehler_schreiben);
  // pid is -1 both when no file was found and when fork failed.
  if (pid < 0) {
    Schliessen(lese_ende);
    Schliessen(fehler_lesen);
    return nicht_gestartet();
  }

  // The error pipe closes with a successful exec; a failed step sends its
  // errno first.
  int kind_fehler = 0;
  ssize_t n;
  do {
    // Returns 0 at end of file once the child has exec'd, or more than 0 when a failed step sent
    // its errno.
    n = ::read(fehler_lesen, &kind_fehler, sizeof kind_fehler);
  } while (n < 0 && errno == EINTR);
  Schliessen(fehler_lesen);
  if (n > 0) {
    int status = 0;
    // The failed child is collected, so no zombie remains.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Schliessen(lese_ende);
    return nicht_gestartet();
  }
  ergebnis.gestartet = true;
  Kindprozess_anmelden(pid);

  std::optional<Uhr::time_point> ende;
  if (grenzen.zeit.count() > 0) ende = Uhr::now() + grenzen.zeit;
  const auto abbrechen = [&] {
    ::kill(pid, SIGKILL);
    ergebnis.zeit_ueberschritten = true;
  };

  // Read to the end even beyond the limit, so the child never blocks on a
  // full pipe.
  std::string text;
  char puffer[LESEBLOCK];
  for (;;) {
    pollfd p{lese_ende, POLLIN, 0};
    // Without a time limit, poll waits with no bound for output or end of file.
    const int bereit = ::poll(&p, 1, Rest_ms(ende));
    if (bereit < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // poll returns 0 only when the remaining time has run out.
    if (bereit == 0) {  // time is up
      abbrechen();
      break;
    }
    const ssize_t gelesen = ::read(lese_ende, puffer, sizeof puffer);
    if (gelesen < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (gelesen == 0) break;
    // Example: max_zeichen 5000, 4000 kept, 3000 read: 1000 are appended and later reads are
    // dropped.
    if (text.size() < max_zeichen)
      text.append(puffer, std::min(static_cast<std::size_t>(gelesen), max_zeichen - text.size()));
  }
  Schliessen(lese_ende);

  // The output may end before the program does.
  int status = 0;
  for (;;) {
    // While a limit is set and not yet passed, WNOHANG and 5 ms sleeps let the deadline still act
    // after the output ended; without a limit, or after the kill, waitpid blocks.
    const pid_t w = ::waitpid(pid, &status, ende && !ergebnis.zeit_ueberschritten ? WNOHANG : 0);
    if (w == pid) break;
    if (w < 0) {
      if (errno == EINTR) continue;
      // status -1 marks a missing status, so exit_status and signal stay as the result was made.
      status = -1;
      break;
    }
    // After abbrechen, zeit_ueberschritten makes the next waitpid block until the killed child is
    // collected.
    if (Rest_ms(ende) == 0) {
      abbrechen();
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Kindprozess_anmelden(0);
  if (status != -1) {
    if (WIFEXITED(status)) {
      ergebnis.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      ergebnis.signal = WTERMSIG(status);
      ergebnis.exit_status = 128 + ergebnis.signal;
    }
  }

  // Everything from the first NUL on is dropped before the text is split into lines.
  if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  ausgabe = Text_in_Zeilen(text);
  return ergebnis;
}

}  // namespace tivora::plattform
