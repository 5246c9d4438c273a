#include "currency.h"

#include <limits>

namespace tivora {

namespace {

using i128 = __int128;

constexpr i128 kMin = std::numeric_limits<int64_t>::min();
constexpr i128 kMax = std::numeric_limits<int64_t>::max();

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

Currency_Ergebnis Currency_mal(int64_t a, int64_t b) {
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

std::string Currency_Text(int64_t wert) {
  const bool negativ = wert < 0;
  // Magnitude without overflow for INT64_MIN.
  const uint64_t betrag = negativ ? 0 - static_cast<uint64_t>(wert) : static_cast<uint64_t>(wert);
  std::string nachkomma = std::to_string(betrag % 10000);
  nachkomma.insert(0, 4 - nachkomma.size(), '0');
  return (negativ ? "-" : "") + std::to_string(betrag / 10000) + "." + nachkomma;
}

}  // namespace tivora
