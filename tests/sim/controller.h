// The controllers the compiler names, with the simavr core that simulates
// each one and the assembler's device include.
#pragma once

#include <array>
#include <string_view>

namespace tivora::sim {

struct Controller_Eintrag {
  std::string_view name;     // as the compiler writes it, e.g. "ATMEGA328P"
  std::string_view kern;     // simavr core name
  std::string_view include;  // device include in the assembler's folder
};

inline constexpr std::array<Controller_Eintrag, 10> CONTROLLER{{
    {"ATMEGA8", "atmega8", "m8def.inc"},
    {"ATMEGA16", "atmega16", "m16def.inc"},
    {"ATMEGA32", "atmega32", "m32def.inc"},
    {"ATMEGA88", "atmega88", "m88def.inc"},
    {"ATMEGA168", "atmega168", "m168def.inc"},
    {"ATMEGA328P", "atmega328p", "m328Pdef.inc"},
    {"ATMEGA644", "atmega644", "m644def.inc"},
    {"ATMEGA128", "atmega128", "m128def.inc"},
    {"ATMEGA1280", "atmega1280", "m1280def.inc"},
    {"ATMEGA2560", "atmega2560", "m2560def.inc"},
}};

// The entry for a name (ASCII letter case ignored), or nullptr.
const Controller_Eintrag* Controller_suchen(std::string_view name);

}  // namespace tivora::sim
