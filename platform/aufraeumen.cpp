#include "platform/aufraeumen.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

namespace tivora::plattform {

namespace {

constexpr std::size_t kPlaetze = 32;
constexpr std::size_t kPfadlaenge = 4096;

// Written by the program, read by the signal handler: a slot's path is
// complete before the slot is marked taken, and the mark is cleared before
// the path changes.
struct Platz {
  volatile sig_atomic_t belegt = 0;
  char pfad[kPfadlaenge] = {};
};

std::array<Platz, kPlaetze> g_plaetze;
volatile sig_atomic_t g_kind = 0;

constexpr std::array<int, 4> kSignale = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void Beim_Signal(int signal_nummer) {
  const pid_t kind = static_cast<pid_t>(g_kind);
  if (kind > 0) {
    ::kill(kind, SIGKILL);
    int status = 0;
    ::waitpid(kind, &status, 0);
  }
  for (Platz& p : g_plaetze)
    if (p.belegt) ::unlink(p.pfad);
  ::signal(signal_nummer, SIG_DFL);
  ::raise(signal_nummer);
}

}  // namespace

void Signale_abfangen() {
  struct sigaction a {};
  a.sa_handler = Beim_Signal;
  sigemptyset(&a.sa_mask);
  for (int s : kSignale) sigaddset(&a.sa_mask, s);
  a.sa_flags = 0;
  for (int s : kSignale) {
    struct sigaction alt {};
    // A signal ignored by whoever started the program stays ignored.
    if (::sigaction(s, nullptr, &alt) == 0 && alt.sa_handler == SIG_IGN) continue;
    ::sigaction(s, &a, nullptr);
  }
}

void Dateigrenze_als_Schreibfehler() { ::signal(SIGXFSZ, SIG_IGN); }

Temp_Anmeldung::Temp_Anmeldung(const std::filesystem::path& pfad) {
  const std::string& text = pfad.native();
  if (text.size() >= kPfadlaenge) return;
  for (std::size_t i = 0; i < kPlaetze; ++i) {
    Platz& p = g_plaetze[i];
    if (p.belegt) continue;
    std::memcpy(p.pfad, text.c_str(), text.size() + 1);
    p.belegt = 1;
    platz_ = static_cast<int>(i);
    return;
  }
}

Temp_Anmeldung::~Temp_Anmeldung() {
  if (platz_ >= 0) g_plaetze[static_cast<std::size_t>(platz_)].belegt = 0;
}

void Kindprozess_anmelden(pid_t pid) { g_kind = pid; }

}  // namespace tivora::plattform
