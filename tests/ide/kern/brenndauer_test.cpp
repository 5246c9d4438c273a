/*
 * Checks that Brenndauer_Text shows milliseconds as seconds with a comma and three zero-padded
 * decimals: 7 ms gives 0,007 and 0 ms gives 0,000.
 */
#include "ide/kern/brenndauer.h"

#include <gtest/gtest.h>

namespace tivora {
namespace {

using std::chrono::milliseconds;

TEST(Brenndauer, SecondsWithThreeDecimalsAfterAComma) {
  EXPECT_EQ(Brenndauer_Text(milliseconds(3045)), "Brenndauer=3,045 Sekunden");
  EXPECT_EQ(Brenndauer_Text(milliseconds(12500)), "Brenndauer=12,500 Sekunden");
  EXPECT_EQ(Brenndauer_Text(milliseconds(7)), "Brenndauer=0,007 Sekunden");
  EXPECT_EQ(Brenndauer_Text(milliseconds(0)), "Brenndauer=0,000 Sekunden");
}

}  // namespace
}  // namespace tivora
