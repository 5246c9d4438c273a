#include "prozess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "textdatei.h"

extern char** environ;

namespace tivora::plattform {

namespace {

constexpr std::size_t LESEBLOCK = 3000;

class Spawn_Aktionen {
 public:
  Spawn_Aktionen() { ok_ = posix_spawn_file_actions_init(&a_) == 0; }
  ~Spawn_Aktionen() {
    if (ok_) posix_spawn_file_actions_destroy(&a_);
  }
  Spawn_Aktionen(const Spawn_Aktionen&) = delete;
  Spawn_Aktionen& operator=(const Spawn_Aktionen&) = delete;
  bool ok() const { return ok_; }
  posix_spawn_file_actions_t* get() { return &a_; }

 private:
  posix_spawn_file_actions_t a_{};
  bool ok_ = false;
};

class Spawn_Attribute {
 public:
  Spawn_Attribute() { ok_ = posix_spawnattr_init(&a_) == 0; }
  ~Spawn_Attribute() {
    if (ok_) posix_spawnattr_destroy(&a_);
  }
  Spawn_Attribute(const Spawn_Attribute&) = delete;
  Spawn_Attribute& operator=(const Spawn_Attribute&) = delete;
  bool ok() const { return ok_; }
  posix_spawnattr_t* get() { return &a_; }

 private:
  posix_spawnattr_t a_{};
  bool ok_ = false;
};

void Schliessen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Sets up the child: working folder, /dev/null as input, both output
// streams into the pipe; signal mask and SIGPIPE back to their defaults, so
// a caller that ignores SIGPIPE does not pass that on.
bool Kind_vorbereiten(Spawn_Aktionen& aktionen, Spawn_Attribute& attribute,
                      const std::filesystem::path& arbeitsordner, int schreib_ende) {
  if (!aktionen.ok() || !attribute.ok()) return false;
  auto* a = aktionen.get();
  if (!arbeitsordner.empty() && posix_spawn_file_actions_addchdir_np(a, arbeitsordner.c_str()) != 0)
    return false;
  if (posix_spawn_file_actions_addopen(a, STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0) return false;
  if (posix_spawn_file_actions_adddup2(a, schreib_ende, STDOUT_FILENO) != 0) return false;
  if (posix_spawn_file_actions_adddup2(a, schreib_ende, STDERR_FILENO) != 0) return false;

  sigset_t leer, standard;
  sigemptyset(&leer);
  sigemptyset(&standard);
  sigaddset(&standard, SIGPIPE);
  auto* at = attribute.get();
  return posix_spawnattr_setsigmask(at, &leer) == 0 &&
         posix_spawnattr_setsigdefault(at, &standard) == 0 &&
         posix_spawnattr_setflags(at, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
}

}  // namespace

Prozess_Ergebnis Prozess_mit_Pipe_ausfuehren(std::vector<std::string>& ausgabe,
                                             const std::filesystem::path& arbeitsordner,
                                             const std::string& programm,
                                             const std::vector<std::string>& argumente,
                                             std::size_t max_zeichen) {
  Prozess_Ergebnis ergebnis;

  int pipe_fd[2] = {-1, -1};
  if (::pipe2(pipe_fd, O_CLOEXEC) != 0) {
    ausgabe.emplace_back("Fehler: Die Pipe kann nicht erzeugt werden!");
    return ergebnis;
  }
  int lese_ende = pipe_fd[0];
  int schreib_ende = pipe_fd[1];

  std::vector<char*> argv;
  argv.reserve(argumente.size() + 2);
  argv.push_back(const_cast<char*>(programm.c_str()));
  for (const std::string& arg : argumente) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  int start_fehler = -1;
  {
    Spawn_Aktionen aktionen;
    Spawn_Attribute attribute;
    if (Kind_vorbereiten(aktionen, attribute, arbeitsordner, schreib_ende))
      start_fehler = ::posix_spawnp(&pid, programm.c_str(), aktionen.get(), attribute.get(),
                                    argv.data(), environ);
  }
  Schliessen(schreib_ende);
  if (start_fehler != 0) {
    Schliessen(lese_ende);
    ausgabe.emplace_back("Fehler: Der Prozess kann nicht erzeugt werden!");
    ausgabe.push_back("ExeName=" + programm);
    ausgabe.push_back("DirName=" + arbeitsordner.string());
    return ergebnis;
  }
  ergebnis.gestartet = true;

  // Read to the end even beyond the limit, so the child never blocks on a
  // full pipe.
  std::string text;
  char puffer[LESEBLOCK];
  for (;;) {
    const ssize_t n = ::read(lese_ende, puffer, sizeof puffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (n == 0) break;
    if (text.size() < max_zeichen)
      text.append(puffer, std::min(static_cast<std::size_t>(n), max_zeichen - text.size()));
  }
  Schliessen(lese_ende);

  int status = 0;
  pid_t w;
  do {
    w = ::waitpid(pid, &status, 0);
  } while (w < 0 && errno == EINTR);
  if (w == pid) {
    if (WIFEXITED(status))
      ergebnis.exit_status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
      ergebnis.exit_status = 128 + WTERMSIG(status);
  }

  if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  ausgabe = Text_in_Zeilen(text);
  return ergebnis;
}

}  // namespace tivora::plattform
