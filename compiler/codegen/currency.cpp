/*
 * Widens the 64-bit CURRENCY operands to 128 bits so sums, differences, products and scaled
 * quotients are exact before they are judged. The checked forms turn any exact result outside the
 * 64-bit range into an error through Pruefen, while the run-time forms keep its low 64 bits.
 * Literal reading and text output use the same factor 10000 between stored count and decimal
 * value.
 */
#include "compiler/codegen/currency.h"

#include <limits>

namespace tivora {

namespace {

using i128 = __int128;

constexpr i128 kMin = std::numeric_limits<int64_t>::min();
constexpr i128 kMax = std::numeric_limits<int64_t>::max();

// Keeps the low 64 bits modulo 2^64, so 2^63 comes back as INT64_MIN.
int64_t Untere_64_Bit(i128 v) { return static_cast<int64_t>(static_cast<uint64_t>(static_cast<unsigned __int128>(v))); }

Currency_Ergebnis Pruefen(i128 v) {
  if (v < kMin || v > kMax) {
    return {false, 0, "Das Ergebnis liegt ausserhalb des CURRENCY-Bereiches (-922337203685477.5808 bis 922337203685477.5807)"};
  }
  return {true, static_cast<int64_t>(v), {}};
}

}  // namespace

int64_t Currency_plus(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

int64_t Currency_minus(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

Currency_Ergebnis Currency_plus_geprueft(int64_t a, int64_t b) { return Pruefen(i128{a} + b); }

Currency_Ergebnis Currency_minus_geprueft(int64_t a, int64_t b) { return Pruefen(i128{a} - b); }

Currency_Ergebnis Currency_negiert(int64_t a) { return Pruefen(-i128{a}); }

Currency_Ergebnis Currency_mal(int64_t a, int64_t b) {
  // 1.5 × 2.5 is 15000 × 25000 / 10000 = 37500; -0.0001 × 0.5 gives -5000 / 10000, which truncates
  // to 0.
  return Pruefen(i128{a} * b / CURRENCY_FAKTOR);  // C++ division truncates toward zero
}

Currency_Ergebnis Currency_durch(int64_t a, int64_t b) {
  if (b == 0) return {false, 0, "Division durch 0 in einem CURRENCY-Ausdruck"};
  return Pruefen(i128{a} * CURRENCY_FAKTOR / b);
}

int64_t Currency_mal_Laufzeit(int64_t a, int64_t b) {
  return Untere_64_Bit(i128{a} * b / CURRENCY_FAKTOR);
}

int64_t Currency_durch_Laufzeit(int64_t a, int64_t b) {
  if (b == 0) {
    if (a > 0) return std::numeric_limits<int64_t>::max();
    if (a < 0) return std::numeric_limits<int64_t>::min();
    return 0;
  }
  return Untere_64_Bit(i128{a} * CURRENCY_FAKTOR / b);
}

Currency_Lesefehler Currency_lesen(std::string_view text, int64_t& wert) {
  const bool negativ = text.starts_with('-');
  if (negativ) text.remove_prefix(1);
  // Digits are added to a 128-bit magnitude that stops growing once it is
  // out of range, so any length of text is safe.
  constexpr i128 kGrenze = kMax + 2;
  bool zu_gross = false;
  const auto anhaengen = [&](i128& v, int basis, int ziffer) {
    // Above kGrenze the magnitude is out of range for either sign, so later digits only set
    // zu_gross; one more multiplication of a smaller value stays far inside 128 bits.
    if (v > kGrenze) {
      zu_gross = true;
      return;
    }
    v = v * basis + ziffer;
  };
  i128 betrag = 0;
  if (text.starts_with('$') || text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(text[0] == '$' ? 1 : 2);
    if (text.empty()) return Currency_Lesefehler::keine_Zahl;
    for (const char c : text) {
      int z = -1;
      if (c >= '0' && c <= '9') z = c - '0';
      if (c >= 'A' && c <= 'F') z = c - 'A' + 10;
      if (c >= 'a' && c <= 'f') z = c - 'a' + 10;
      if (z < 0) return Currency_Lesefehler::keine_Zahl;
      anhaengen(betrag, 16, z);
    }
    // A hexadecimal literal is a whole number, scaled here through the same guard: "$10" becomes
    // 16 and then 160000, i.e. 16.0000.
    anhaengen(betrag, CURRENCY_FAKTOR, 0);
  } else {
    const std::size_t punkt = text.find('.');
    const std::string_view ganz = text.substr(0, punkt);
    const std::string_view bruch = punkt == std::string_view::npos ? std::string_view() : text.substr(punkt + 1);
    // Without a point the whole text is the integer part; "." and an empty text are refused, while
    // "5." and ".5" are read.
    if (ganz.empty() && bruch.empty()) return Currency_Lesefehler::keine_Zahl;
    for (const char c : ganz) {
      if (c < '0' || c > '9') return Currency_Lesefehler::keine_Zahl;
      anhaengen(betrag, 10, c - '0');
    }
    for (std::size_t i = 0; i < bruch.size(); ++i) {
      const char c = bruch[i];
      if (c < '0' || c > '9') return Currency_Lesefehler::keine_Zahl;
    }
    anhaengen(betrag, CURRENCY_FAKTOR, 0);
    int64_t nachkomma = 0;
    // The first four decimals are taken, missing ones count as zeros and the rest are dropped:
    // "12.34567" gives 120000 + 3456 = 123456.
    for (std::size_t i = 0; i < 4; ++i) nachkomma = nachkomma * 10 + (i < bruch.size() ? bruch[i] - '0' : 0);
    betrag += nachkomma;
  }
  const i128 v = negativ ? -betrag : betrag;
  // Since the sign comes last, "-922337203685477.5808" reaches kMin and is accepted, while the
  // same digits without "-" are a range error; wert is written only on success.
  if (zu_gross || v < kMin || v > kMax) return Currency_Lesefehler::Bereich;
  wert = static_cast<int64_t>(v);
  return Currency_Lesefehler::keiner;
}

std::string Currency_Text(int64_t wert) {
  const bool negativ = wert < 0;
  // Magnitude without overflow for INT64_MIN.
  const uint64_t betrag = negativ ? 0 - static_cast<uint64_t>(wert) : static_cast<uint64_t>(wert);
  std::string nachkomma = std::to_string(betrag % 10000);
  // The fraction is zero-padded to four digits: 125005 gives 12 and "0005", so "12.0005".
  nachkomma.insert(0, 4 - nachkomma.size(), '0');
  return (negativ ? "-" : "") + std::to_string(betrag / 10000) + "." + nachkomma;
}

}  // namespace tivora
