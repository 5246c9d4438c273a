// CURRENCY values: signed 64-bit counts of ten-thousandths (12.5 is 125000).
// The arithmetic of constant terms, and the reference the run-time routines
// are checked against.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tivora {

inline constexpr int64_t CURRENCY_FAKTOR = 10000;

// Result of an operation that can fail (overflow, division by zero); `fehler`
// holds a German message when `ok` is false.
struct Currency_Ergebnis {
  bool ok = true;
  int64_t wert = 0;
  std::string fehler;
};

// Addition and subtraction wrap like 64-bit two's complement.
int64_t Currency_plus(int64_t a, int64_t b);
int64_t Currency_minus(int64_t a, int64_t b);

// The same with every result outside the 64-bit range an error (constant
// terms).
Currency_Ergebnis Currency_plus_geprueft(int64_t a, int64_t b);
Currency_Ergebnis Currency_minus_geprueft(int64_t a, int64_t b);
Currency_Ergebnis Currency_negiert(int64_t a);

// a × b / 10000, truncated toward zero; a result outside the 64-bit range is
// an error.
Currency_Ergebnis Currency_mal(int64_t a, int64_t b);
// a × 10000 / b, truncated toward zero; division by zero and a result
// outside the 64-bit range are errors.
Currency_Ergebnis Currency_durch(int64_t a, int64_t b);

// What the run-time routines compute, for every operand pair: the same
// quotients, the low 64 bits where the exact result does not fit, and for a
// division by zero the largest value with the dividend's sign (INT64_MAX,
// INT64_MIN; 0 for 0 / 0).
int64_t Currency_mal_Laufzeit(int64_t a, int64_t b);
int64_t Currency_durch_Laufzeit(int64_t a, int64_t b);

// Reading a CURRENCY literal: an optional "-", then decimal digits with an
// optional point and fraction (decimals after the fourth are dropped), or a
// whole hexadecimal number after "$" or "0x". The magnitude is converted
// first and then given the sign, so "-12.5" is -125000.
enum class Currency_Lesefehler { keiner, keine_Zahl, Bereich };
Currency_Lesefehler Currency_lesen(std::string_view text, int64_t& wert);

// Decimal text with four decimals: -12.5 gives "-12.5000".
std::string Currency_Text(int64_t wert);

}  // namespace tivora
