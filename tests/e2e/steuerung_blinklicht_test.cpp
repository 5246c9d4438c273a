// The shipped example "blinklicht.pas" proven in the simulator: the LED pin
// follows the heartbeat pattern (short on, short off, short on, long off)
// with each change at the timer overflow that ends its state.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/ende_zu_ende.h"
#include "tests/kompilieren.h"

namespace tivora::test {
namespace {

TEST(SteuerungBlinklicht, LedBlinksInTheHeartbeatPattern) {
  const std::string quelle = Datei_lesen(std::filesystem::path(TV_QUELLORDNER) / "examples" / "blinklicht.pas");
  ASSERT_FALSE(quelle.empty());
  auto u = Uebersetzen(quelle);
  ASSERT_TRUE(u->ok()) << u->bericht();

  sim::Simulator s = Simulieren(*u, "ATMEGA328P");
  s.pin_beobachten('B', 5);
  // One timer 0 overflow with the prescaler 1024; the pattern in overflows.
  constexpr uint64_t kUeberlauf = 256 * 1024;
  constexpr uint64_t kKurz = 6, kLang = 36;
  const uint64_t periode = (3 * kKurz + kLang) * kUeberlauf;
  const sim::Laufergebnis e = s.zyklen_laufen(2 * periode - kUeberlauf);
  ASSERT_FALSE(e.abgestuerzt()) << sim::Beschreibung(e);

  const std::vector<sim::Pinwechsel>& w = s.pinwechsel('B', 5);
  ASSERT_EQ(w.size(), 8u) << "two periods of on, off, on, off";
  // The first state switches the LED on at once, before the first overflow.
  EXPECT_TRUE(w[0].pegel);
  EXPECT_LT(w[0].zyklus, 200u);
  const uint64_t dauer[] = {kKurz, kKurz, kKurz, kLang};
  for (std::size_t i = 1; i < w.size(); ++i) {
    EXPECT_EQ(w[i].pegel, i % 2 == 0) << "change " << i;
    // Each state lasts its number of overflows; the main loop notices the
    // last one within a few dozen cycles.
    const uint64_t soll = w[0].zyklus + [&] {
      uint64_t t = 0;
      for (std::size_t k = 0; k < i; ++k) t += dauer[k % 4] * kUeberlauf;
      return t;
    }();
    EXPECT_NEAR(static_cast<double>(w[i].zyklus), static_cast<double>(soll), 100.0) << "change " << i;
  }
}

}  // namespace
}  // namespace tivora::test
