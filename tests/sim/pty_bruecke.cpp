#include "tests/sim/pty_bruecke.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace tivora::sim {

namespace {

// Cycles run at most in one go, so that the bytes keep flowing while the
// simulation catches up with the clock.
constexpr uint32_t SCHEIBEN_JE_SEKUNDE = 1000;

}  // namespace

Pty_Bruecke::Pty_Bruecke(Simulator& sim, Empfangsmodell modell) : sim_(sim), uart_(sim, modell) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (master_ < 0) throw Simulator_Fehler(std::string("posix_openpt: ") + std::strerror(errno));
  char name[128];
  if (grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0) {
    const std::string grund = std::strerror(errno);
    ::close(master_);
    throw Simulator_Fehler("Pseudo-Terminal nicht nutzbar: " + grund);
  }
  pfad_ = name;
  // Open the slave once: raw mode from the start (no echo of the host's
  // bytes, no line-end translation), and from now on the master reports
  // POLLHUP while no host holds the slave.
  const int slave = ::open(name, O_RDWR | O_NOCTTY);
  if (slave < 0) {
    const std::string grund = std::strerror(errno);
    ::close(master_);
    throw Simulator_Fehler("Pseudo-Terminal " + pfad_ + " nicht zu oeffnen: " + grund);
  }
  termios t{};
  tcgetattr(slave, &t);
  cfmakeraw(&t);
  tcsetattr(slave, TCSANOW, &t);
  ::close(slave);
}

Pty_Bruecke::~Pty_Bruecke() {
  Anhalten();
  ::close(master_);
}

bool Pty_Bruecke::Warten_bis_geoeffnet(std::chrono::milliseconds frist) {
  const auto ende = std::chrono::steady_clock::now() + frist;
  for (;;) {
    pollfd p{master_, 0, 0};
    if (::poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP) == 0) return true;
    if (std::chrono::steady_clock::now() >= ende) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void Pty_Bruecke::Starten() {
  if (laeuft_) return;
  anhalten_ = false;
  laeuft_ = true;
  faden_ = std::thread([this] { Schleife(); });
}

void Pty_Bruecke::Anhalten() {
  anhalten_ = true;
  if (faden_.joinable()) faden_.join();
}

void Pty_Bruecke::Im_Takt(const std::function<void()>& f) {
  std::unique_lock<std::mutex> l(sperre_);
  if (!laeuft_) {
    f();
    return;
  }
  auftrag_ = f;
  auftrag_erledigt_.wait(l, [this] { return !auftrag_ || !laeuft_; });
  if (auftrag_) {  // the thread ended before it took the job
    auftrag_();
    auftrag_ = nullptr;
  }
}

std::string Pty_Bruecke::Fehler() const {
  std::lock_guard<std::mutex> l(sperre_);
  return fehler_;
}

void Pty_Bruecke::Fehler_setzen(std::string text) {
  std::lock_guard<std::mutex> l(sperre_);
  if (fehler_.empty()) fehler_ = std::move(text);
}

void Pty_Bruecke::Schleife() {
  using Uhr = std::chrono::steady_clock;
  const auto start = Uhr::now();
  const uint64_t zyklen_start = sim_.zyklen();
  const uint64_t frequenz = sim_.frequenz();
  std::string ausstehend;  // sent by the controller, not yet taken by the pty
  char puffer[4096];

  while (!anhalten_) {
    {
      std::lock_guard<std::mutex> l(sperre_);
      if (auftrag_) {
        auftrag_();
        auftrag_ = nullptr;
        auftrag_erledigt_.notify_all();
      }
    }
    // Host to controller. Without a host the master reads EIO: nothing.
    for (;;) {
      const ssize_t n = ::read(master_, puffer, sizeof puffer);
      if (n <= 0) break;
      uart_.Senden(std::string_view(puffer, static_cast<std::size_t>(n)));
      zum_controller_ += static_cast<uint64_t>(n);
      if (mithoerer_) mithoerer_(std::string_view(puffer, static_cast<std::size_t>(n)), false);
    }
    // The controller runs up to the clock.
    const auto vergangen = std::chrono::duration_cast<std::chrono::microseconds>(Uhr::now() - start).count();
    const uint64_t soll = zyklen_start + static_cast<uint64_t>(vergangen) * frequenz / 1'000'000;
    const uint64_t jetzt = sim_.zyklen();
    if (jetzt < soll) {
      const uint64_t scheibe = std::min<uint64_t>(soll - jetzt, frequenz / SCHEIBEN_JE_SEKUNDE * 10);
      const Laufergebnis e = sim_.zyklen_laufen(scheibe);
      if (e.abgestuerzt() || e.ende == Laufende::Beendet) {
        Fehler_setzen(Beschreibung(e));
        break;
      }
    }
    // Controller to host.
    ausstehend += uart_.Abholen();
    while (!ausstehend.empty()) {
      const ssize_t n = ::write(master_, ausstehend.data(), ausstehend.size());
      if (n <= 0) break;
      if (mithoerer_) mithoerer_(std::string_view(ausstehend.data(), static_cast<std::size_t>(n)), true);
      ausstehend.erase(0, static_cast<std::size_t>(n));
      zum_host_ += static_cast<uint64_t>(n);
    }
    verloren_ = uart_.Verlorene_Bytes();
    if (sim_.zyklen() >= soll) std::this_thread::sleep_for(std::chrono::microseconds(1'000'000 / SCHEIBEN_JE_SEKUNDE));
  }

  std::lock_guard<std::mutex> l(sperre_);
  laeuft_ = false;
  auftrag_erledigt_.notify_all();
}

}  // namespace tivora::sim
