// CURRENCY arithmetic: truncation toward zero, 128-bit intermediates,
// overflow and division by zero.

#include <gtest/gtest.h>

#include <limits>

#include "compiler/codegen/currency.h"

namespace tivora {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(Currency, MultiplyAndDivideTruncateTowardZero) {
  struct Fall {
    int64_t a, b, mal, durch;
  };
  // Worked case: -1 / 3 is -0.0001 / 0.0003; the dividend is scaled by 10000 first, so -10000 / 3
  // = -3333.33, and truncation toward zero gives -3333, not -3334. In the last case the
  // intermediate is 922337203685477 * 10000 = 9223372036854770000, just 5807 below kMax.
  const Fall faelle[] = {
      {125000, 20000, 250000, 62500},          // 12.5 * 2, 12.5 / 2
      {-125000, 20000, -250000, -62500},
      {1, 1, 0, 10000},                        // 0.0001 * 0.0001 truncates to 0
      {-1, 3, 0, -3333},                       // -0.0001 / 0.0003 = -0.3333...
      {10000, 30000, 30000, 3333},             // 1 / 3 = 0.3333
      {-10000, 30000, -30000, -3333},
      {922337203685477, 10000, 922337203685477, 922337203685477},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.a) + " " + std::to_string(f.b));
    const Currency_Ergebnis m = Currency_mal(f.a, f.b);
    // ASSERT ends the whole test on a failed result, so wert is only compared when ok is set.
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.wert, f.mal);
    // The _Laufzeit variants return a bare value with no ok flag; for in-range inputs they must
    // give exactly the checked result.
    EXPECT_EQ(Currency_mal_Laufzeit(f.a, f.b), f.mal);
    const Currency_Ergebnis d = Currency_durch(f.a, f.b);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.wert, f.durch);
    EXPECT_EQ(Currency_durch_Laufzeit(f.a, f.b), f.durch);
  }
}

TEST(Currency, OverflowAndDivisionByZeroAreErrorsForConstants) {
  // kMax * kMax / 10000 is around 8.5e33, far outside int64, so ok must be false.
  EXPECT_FALSE(Currency_mal(kMax, kMax).ok);
  EXPECT_FALSE(Currency_durch(kMax, 1).ok);  // kMax * 10000 does not fit
  const Currency_Ergebnis null = Currency_durch(5, 0);
  EXPECT_FALSE(null.ok);
  // fehler carries the full message text, compared character for character.
  EXPECT_EQ(null.fehler, "Division durch 0 in einem CURRENCY-Ausdruck");
  EXPECT_TRUE(Currency_durch(kMin, -10000).ok == false);  // -kMin does not fit
}

TEST(Currency, RunTimeRulesForDivisionByZeroAndWrapping) {
  // At run time division by zero does not fail: the result goes to kMax or kMin by the dividend's
  // sign, and 0 / 0 gives 0.
  EXPECT_EQ(Currency_durch_Laufzeit(5, 0), kMax);
  EXPECT_EQ(Currency_durch_Laufzeit(-5, 0), kMin);
  EXPECT_EQ(Currency_durch_Laufzeit(0, 0), 0);
  // Run-time addition and subtraction wrap in two's complement instead of saturating: kMax + 1
  // becomes kMin.
  EXPECT_EQ(Currency_plus(kMax, 1), kMin);
  EXPECT_EQ(Currency_minus(kMin, 1), kMax);
}

TEST(Currency, TextHasFourDecimals) {
  EXPECT_EQ(Currency_Text(125000), "12.5000");
  EXPECT_EQ(Currency_Text(-5000), "-0.5000");
  // kMin's magnitude, 9223372036854775808, is one more than kMax, so this checks the one value
  // whose negation does not fit.
  EXPECT_EQ(Currency_Text(kMin), "-922337203685477.5808");
  EXPECT_EQ(Currency_Text(0), "0.0000");
}

TEST(Currency, LiteralsKeepTheirSignApartFromTheFraction) {
  struct Fall {
    const char* text;
    Currency_Lesefehler fehler;
    int64_t wert;
  };
  // "0.12345" drops the fifth decimal (1234), "-0.00019" truncates toward zero to -1, and $ or 0x
  // literals are whole units ($FF = 255 -> 2550000). The digits 922337203685477.5808 are out of
  // range alone but give kMin with a leading minus.
  const Fall faelle[] = {
      {"12.5", Currency_Lesefehler::keiner, 125000},
      {"-12.5", Currency_Lesefehler::keiner, -125000},
      {"-0.5", Currency_Lesefehler::keiner, -5000},
      {"0.12345", Currency_Lesefehler::keiner, 1234},
      {"-0.00019", Currency_Lesefehler::keiner, -1},
      {"3", Currency_Lesefehler::keiner, 30000},
      {"12.", Currency_Lesefehler::keiner, 120000},
      {"$FF", Currency_Lesefehler::keiner, 2550000},
      {"-0x10", Currency_Lesefehler::keiner, -160000},
      {"922337203685477.5807", Currency_Lesefehler::keiner, kMax},
      {"-922337203685477.5808", Currency_Lesefehler::keiner, kMin},
      {"922337203685477.5808", Currency_Lesefehler::Bereich, 0},
      {"99999999999999999999999999999999999999999", Currency_Lesefehler::Bereich, 0},
      {"$FFFFFFFFFFFFFFFFFFFF", Currency_Lesefehler::Bereich, 0},
      {"", Currency_Lesefehler::keine_Zahl, 0},
      {"-", Currency_Lesefehler::keine_Zahl, 0},
      {".", Currency_Lesefehler::keine_Zahl, 0},
      {"1.2.3", Currency_Lesefehler::keine_Zahl, 0},
      {"--1", Currency_Lesefehler::keine_Zahl, 0},
      {"$", Currency_Lesefehler::keine_Zahl, 0},
      {"12A", Currency_Lesefehler::keine_Zahl, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    // wert is only compared on success; after an error its content is not checked.
    int64_t wert = 0;
    EXPECT_EQ(Currency_lesen(f.text, wert), f.fehler);
    if (f.fehler == Currency_Lesefehler::keiner) {
      EXPECT_EQ(wert, f.wert);
    }
  }
}

TEST(Currency, CheckedAdditionSubtractionAndNegation) {
  // The checked variants report overflow through ok instead of wrapping like Currency_plus; -kMax
  // is kMin + 1, but negating kMin fails because -kMin exceeds kMax.
  EXPECT_EQ(Currency_plus_geprueft(kMax - 1, 1).wert, kMax);
  EXPECT_FALSE(Currency_plus_geprueft(kMax, 1).ok);
  EXPECT_EQ(Currency_minus_geprueft(kMin + 1, 1).wert, kMin);
  EXPECT_FALSE(Currency_minus_geprueft(kMin, 1).ok);
  EXPECT_EQ(Currency_negiert(kMax).wert, kMin + 1);
  EXPECT_FALSE(Currency_negiert(kMin).ok);
}

}  // namespace
}  // namespace tivora
