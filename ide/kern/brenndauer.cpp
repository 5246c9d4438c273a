/*
 * Formats the two closing lines of compile-and-program: the programming time, or the reason the
 * programming failed.
 */
#include "ide/kern/brenndauer.h"

#include <algorithm>
#include <cstdio>

#include "platform/laufender_prozess.h"

namespace tivora {

std::string Brenndauer_Text(std::chrono::milliseconds dauer) {
  const long long ms = std::max<long long>(0, dauer.count());
  char tausendstel[8];
  // Thousandths are zero-padded to three digits, so 7 ms gives "Brenndauer=0,007 Sekunden"; a
  // negative duration shows 0,000.
  std::snprintf(tausendstel, sizeof tausendstel, "%03lld", ms % 1000);
  return "Brenndauer=" + std::to_string(ms / 1000) + "," + tausendstel + " Sekunden";
}

std::string Programmierfehler_Text(int exit_code, int signal) {
  // The signal is checked first, so it wins over any exit code passed with it.
  if (signal > 0)
    return "*** Fehler: das Programmieren ist fehlgeschlagen (avrdude durch das Signal " +
           plattform::Signal_Text(signal) + " beendet)";
  if (exit_code < 0) return "*** Fehler: das Programmieren ist fehlgeschlagen, avrdude wurde nicht gestartet";
  return "*** Fehler: das Programmieren ist fehlgeschlagen (avrdude Fehlercode " + std::to_string(exit_code) + ")";
}

}  // namespace tivora
