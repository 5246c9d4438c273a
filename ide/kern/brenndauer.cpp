#include "ide/kern/brenndauer.h"

#include <algorithm>
#include <cstdio>

namespace tivora {

std::string Brenndauer_Text(std::chrono::milliseconds dauer) {
  const long long ms = std::max<long long>(0, dauer.count());
  char tausendstel[8];
  std::snprintf(tausendstel, sizeof tausendstel, "%03lld", ms % 1000);
  return "Brenndauer=" + std::to_string(ms / 1000) + "," + tausendstel + " Sekunden";
}

}  // namespace tivora
