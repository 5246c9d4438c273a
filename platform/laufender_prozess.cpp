/*
 * Runs an outside program through posix_spawnp with its standard output and standard error on one
 * non-blocking pipe, and lets the caller look at it without ever blocking. Starten resets the
 * state and spawns the program. Kanal_lesen drains whatever the pipe holds into neu_, applying the
 * byte limit and the NUL cut, and Lesen hands neu_ out. Laeuft and Warten combine draining with
 * Ende_abholen, which collects the exit and kills what is left in the group. Beenden is run by the
 * destructor and at every start: it sends SIGTERM to the group, then SIGKILL once BEENDEN_FRIST
 * has passed. Zeilen_Sammler splits handed-out text into lines on its own.
 */
#include "platform/laufender_prozess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

extern char** environ;

namespace tivora::plattform {

namespace {

// Bytes taken per read call; Kanal_lesen loops until the pipe is empty, so this sets only the
// chunk size.
constexpr std::size_t LESEBLOCK = 3000;
// How long a program may take to end after the polite request.
constexpr auto BEENDEN_FRIST = std::chrono::milliseconds(300);

// Marks the descriptor -1 after closing, so a second call on the same variable does nothing.
void Schliessen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Spawn settings with their clean-up.
struct Spawn_Vorbereitung {
  posix_spawn_file_actions_t aktionen{};
  posix_spawnattr_t attribute{};
  // The flags record which init succeeded, so the destructor destroys only what was initialised
  // and Einrichten refuses to work on half-made settings.
  bool aktionen_ok = false, attribute_ok = false;

  Spawn_Vorbereitung() {
    aktionen_ok = posix_spawn_file_actions_init(&aktionen) == 0;
    attribute_ok = posix_spawnattr_init(&attribute) == 0;
  }
  ~Spawn_Vorbereitung() {
    if (aktionen_ok) posix_spawn_file_actions_destroy(&aktionen);
    if (attribute_ok) posix_spawnattr_destroy(&attribute);
  }
  Spawn_Vorbereitung(const Spawn_Vorbereitung&) = delete;
  Spawn_Vorbereitung& operator=(const Spawn_Vorbereitung&) = delete;

  // Working folder, /dev/null as input, both output streams into the pipe,
  // a process group of its own; signal mask, SIGPIPE and SIGXFSZ back to
  // their defaults, so a caller that blocks or ignores signals does not pass
  // that on.
  bool Einrichten(const std::filesystem::path& arbeitsordner, int schreib_ende) {
    if (!aktionen_ok || !attribute_ok) return false;
    if (!arbeitsordner.empty() &&
        posix_spawn_file_actions_addchdir_np(&aktionen, arbeitsordner.c_str()) != 0)
      return false;
    // The pipe's write end is close-on-exec, but the dup2 copies on descriptors 1 and 2 are not,
    // so only these copies survive the exec.
    if (posix_spawn_file_actions_addopen(&aktionen, STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0 ||
        posix_spawn_file_actions_adddup2(&aktionen, schreib_ende, STDOUT_FILENO) != 0 ||
        posix_spawn_file_actions_adddup2(&aktionen, schreib_ende, STDERR_FILENO) != 0)
      return false;
    sigset_t leer, standard;
    sigemptyset(&leer);
    sigemptyset(&standard);
    sigaddset(&standard, SIGPIPE);
    sigaddset(&standard, SIGXFSZ);
    // setpgroup(0) gives the child a new group whose id equals its pid, which is what kill(-pid_)
    // in Ende_abholen and Beenden addresses.
    return posix_spawnattr_setsigmask(&attribute, &leer) == 0 &&
           posix_spawnattr_setsigdefault(&attribute, &standard) == 0 &&
           posix_spawnattr_setpgroup(&attribute, 0) == 0 &&
           posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                    POSIX_SPAWN_SETPGROUP) == 0;
  }
};

}  // namespace

Laufender_Prozess::~Laufender_Prozess() { Beenden(); }

bool Laufender_Prozess::Starten(const std::string& programm, const std::vector<std::string>& argumente,
                                const std::filesystem::path& arbeitsordner, std::size_t max_zeichen,
                                std::string_view befehlszeile, std::vector<std::string>& fehler) {
  // Ends any earlier program and closes its pipe before the fields are reset for the new one.
  Beenden();
  max_zeichen_ = max_zeichen;
  behalten_ = 0;
  nul_gesehen_ = false;
  exit_status_ = -1;
  signal_ = 0;
  neu_.clear();

  int pipe_fd[2] = {-1, -1};
  if (::pipe2(pipe_fd, O_CLOEXEC) != 0) {
    fehler.emplace_back("Fehler: Die Pipe kann nicht erzeugt werden!");
    return false;
  }
  int schreib_ende = pipe_fd[1];
  lese_ende_ = pipe_fd[0];

  std::vector<char*> argv;
  argv.reserve(argumente.size() + 2);
  argv.push_back(const_cast<char*>(programm.c_str()));
  for (const std::string& arg : argumente) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  // -1 stands for settings that could not be made; posix_spawnp returns 0 or an error number, so
  // any value other than 0 counts as a failed start below.
  int start_fehler = -1;
  {
    Spawn_Vorbereitung v;
    if (v.Einrichten(arbeitsordner, schreib_ende)) {
      start_fehler = ::posix_spawnp(&pid_, programm.c_str(), &v.aktionen, &v.attribute,
                                    argv.data(), environ);
    }
  }
  // The parent's copy of the write end must close, or read would never see end of file after the
  // child and its group are gone.
  Schliessen(schreib_ende);
  if (start_fehler != 0) {
    pid_ = -1;
    Schliessen(lese_ende_);
    fehler.emplace_back("Fehler: Der Prozess kann nicht erzeugt werden!");
    fehler.push_back("ExeName=" + std::string(befehlszeile));
    fehler.push_back("DirName=" + arbeitsordner.string());
    return false;
  }
  ::fcntl(lese_ende_, F_SETFL, ::fcntl(lese_ende_, F_GETFL) | O_NONBLOCK);
  // Cleared only after a successful start; while it stays true and pid_ is -1, Laeuft is false.
  kanal_zu_ = false;
  return true;
}

void Laufender_Prozess::Kanal_lesen() {
  char puffer[LESEBLOCK];
  while (!kanal_zu_) {
    // The descriptor is non-blocking, so an empty pipe gives EAGAIN and ends the loop instead of
    // waiting.
    const ssize_t n = ::read(lese_ende_, puffer, sizeof puffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Any other read error is treated like the end of the pipe, so the descriptor gets closed
      // and Laeuft can turn false.
      if (errno != EAGAIN && errno != EWOULDBLOCK) kanal_zu_ = true;
      break;
    }
    if (n == 0) {
      kanal_zu_ = true;
      break;
    }
    std::string_view stueck(puffer, static_cast<std::size_t>(n));
    // Bytes past the limit or after a NUL are still read, then dropped, so the pipe keeps
    // draining.
    if (nul_gesehen_ || behalten_ >= max_zeichen_) continue;
    // Example: max_zeichen_ 5000, behalten_ 4000, 3000 bytes read: only the first 1000 are kept,
    // behalten_ reaches 5000, and later chunks are dropped by the check above.
    stueck = stueck.substr(0, max_zeichen_ - behalten_);
    if (const auto nul = stueck.find('\0'); nul != std::string_view::npos) {
      stueck = stueck.substr(0, nul);
      nul_gesehen_ = true;
    }
    neu_.append(stueck);
    behalten_ += stueck.size();
  }
  // With the descriptor at -1, Lesekanal reports -1 and Warten switches to watching for the exit.
  if (kanal_zu_) Schliessen(lese_ende_);
}

void Laufender_Prozess::Ende_abholen(bool warten) {
  if (pid_ < 0) return;
  // Looked at without collecting it first: while the ended program is not
  // collected its number cannot go to another process, so its group can
  // still be named safely.
  siginfo_t info{};
  int r;
  do {
    // With WNOHANG and no change, waitid returns 0 and leaves si_pid 0, which is why info starts
    // zeroed and is checked below.
    r = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT | (warten ? 0 : WNOHANG));
  } while (r < 0 && errno == EINTR);
  if (r == 0 && info.si_pid == 0) return;  // still running
  // What the program left running in its group would hold the pipe open.
  ::kill(-pid_, SIGKILL);
  int status = 0;
  pid_t w;
  do {
    w = ::waitpid(pid_, &status, 0);
  } while (w < 0 && errno == EINTR);
  if (w == pid_) {
    // The exit code is 0 to 255; a signal gives 128 plus its number, e.g. SIGKILL (9) gives 137.
    if (WIFEXITED(status)) exit_status_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) {
      signal_ = WTERMSIG(status);
      exit_status_ = 128 + signal_;
    }
  }
  pid_ = -1;
}

// The swap hands out the collected bytes and leaves neu_ empty without copying them.
std::string Laufender_Prozess::Lesen() {
  Kanal_lesen();
  std::string text;
  text.swap(neu_);
  return text;
}

void Laufender_Prozess::Warten(std::chrono::milliseconds hoechstens) {
  if (!Laeuft()) return;
  // Text already waiting counts as arrived output, so the caller is not held up.
  if (!neu_.empty()) return;
  if (lese_ende_ >= 0) {
    pollfd p{lese_ende_, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(hoechstens.count()));
    Kanal_lesen();
  } else {
    // The output has ended; the program is about to end too.
    const auto ende = std::chrono::steady_clock::now() + hoechstens;
    while (pid_ >= 0 && std::chrono::steady_clock::now() < ende) {
      Ende_abholen(false);
      if (pid_ >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
}

bool Laufender_Prozess::Laeuft() {
  Kanal_lesen();
  // Draining comes first, so an end of file is noticed in the same call as the exit.
  if (pid_ >= 0) Ende_abholen(false);
  // The program ended and the pipe is at its end: nothing more will come.
  return pid_ >= 0 || !kanal_zu_;
}

void Laufender_Prozess::Beenden() {
  if (pid_ >= 0) {
    ::kill(-pid_, SIGTERM);
    const auto frist = std::chrono::steady_clock::now() + BEENDEN_FRIST;
    // Once the leader has ended, Ende_abholen(false) also sends SIGKILL to the rest of its group.
    while (pid_ >= 0 && std::chrono::steady_clock::now() < frist) {
      Ende_abholen(false);
      if (pid_ >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (pid_ >= 0) {
      ::kill(-pid_, SIGKILL);
      // Blocks until the killed leader can be collected, so no zombie stays behind.
      Ende_abholen(true);
    }
  }
  Schliessen(lese_ende_);
  kanal_zu_ = true;
}

std::string Signal_Text(int signal) {
  // sigabbrev_np gives the name without "SIG", or null for a number it does not know; then only
  // the number is returned.
  const char* name = ::sigabbrev_np(signal);
  return std::to_string(signal) + (name ? " (SIG" + std::string(name) + ")" : std::string());
}

std::vector<std::string> Zeilen_Sammler::Hinzufuegen(std::string_view stueck) {
  std::vector<std::string> zeilen;
  for (const char c : stueck) {
    // Example: the piece "a\r" completes the line "a"; a next piece "\nb" skips its LF and leaves
    // "b" open.
    if (c == '\n' && nach_cr_) {
      nach_cr_ = false;  // the LF of a CR LF pair
      continue;
    }
    // Every character other than CR clears the flag, so only an LF directly after a CR is skipped;
    // "x\r\r\n" gives "x" and an empty line.
    nach_cr_ = c == '\r';
    if (c == '\n' || c == '\r') {
      zeilen.push_back(std::move(offen_));
      offen_.clear();
    } else {
      offen_ += c;
    }
  }
  return zeilen;
}

std::vector<std::string> Zeilen_Sammler::Abschliessen() {
  std::vector<std::string> zeilen;
  // Input that ends with a line end adds no empty last line here.
  if (!offen_.empty()) zeilen.push_back(std::move(offen_));
  offen_.clear();
  nach_cr_ = false;
  return zeilen;
}

}  // namespace tivora::plattform
