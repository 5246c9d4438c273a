// Runs another program as a child (the console compiler, the assembler) and
// measures it: wall and CPU time, exit status and the child's peak resident
// size.
// Shared by the compile benchmark and the development environment's.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tivora::bench {

struct Lauf {
  bool gestartet = false;
  int status = -1;  // exit code, or 128 + signal
  double sekunden = 0;
  double cpu_sekunden = 0;  // user and system time of the child
  double rss_mb = 0;        // peak resident size of the child
};

// Runs `programm` with `argumente` in `ordner`, its standard and error output
// into `ausgabe`, its standard input from /dev/null, and waits for it.
inline Lauf Ausfuehren(const std::filesystem::path& programm, const std::vector<std::string>& argumente,
                       const std::filesystem::path& ordner, const std::filesystem::path& ausgabe = "/dev/null") {
  Lauf l;
  std::string name = programm.string();
  std::vector<std::string> kopie = argumente;
  std::vector<char*> argv{name.data()};
  for (std::string& a : kopie) argv.push_back(a.data());
  argv.push_back(nullptr);

  const auto anfang = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return l;
  if (pid == 0) {
    const int fd = open(ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0) {
      dup2(null, 0);
      close(null);
    }
    if (chdir(ordner.c_str()) != 0) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage r {};
  if (wait4(pid, &status, 0, &r) != pid) return l;
  l.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
  l.gestartet = true;
  l.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  l.rss_mb = static_cast<double>(r.ru_maxrss) / 1024.0;
  l.cpu_sekunden = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                   static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  return l;
}

}  // namespace tivora::bench
