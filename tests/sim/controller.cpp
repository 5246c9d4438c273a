/*
 * Finds a controller entry by linear search, comparing lengths first and then upper-casing only
 * the given name, so "atmega328p" matches "ATMEGA328P".
 */
#include "tests/sim/controller.h"

namespace tivora::sim {

const Controller_Eintrag* Controller_suchen(std::string_view name) {
  auto gross = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
  for (const auto& c : CONTROLLER) {
    if (c.name.size() != name.size()) continue;
    bool gleich = true;
    for (size_t i = 0; i < name.size() && gleich; ++i) gleich = gross(name[i]) == c.name[i];
    if (gleich) return &c;
  }
  return nullptr;
}

}  // namespace tivora::sim
