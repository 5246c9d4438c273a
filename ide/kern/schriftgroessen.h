// Font sizes of the editors and the message list, chosen by an index 0..5.
#pragma once

#include <array>
#include <cstdint>

namespace tivora {

inline constexpr std::array<int32_t, 6> SCHRIFTGROESSEN = {10, 12, 14, 16, 18, 20};

// Points of a font size index; any index outside 0..5 gives 14.
constexpr int32_t Schriftgroesse(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(SCHRIFTGROESSEN.size())
             ? SCHRIFTGROESSEN[static_cast<std::size_t>(index)]
             : 14;
}

// Item height of the message list in pixels for a font of `punkte` points.
constexpr int32_t Meldungen_Zeilenhoehe(int32_t punkte) { return punkte * 20 / 13; }

}  // namespace tivora
