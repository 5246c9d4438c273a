// Small text helpers shared by the compiler and the tools.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tivora::plattform {

// Upper and lower case of one character, ASCII letters only (other bytes
// stay as they are).
inline char Grossbuchstabe(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }
inline char Kleinbuchstabe(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// The first character of a name: an ASCII letter or "_".
inline bool Ist_Namensanfang(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// A decimal digit.
inline bool Ist_Ziffer(char c) { return c >= '0' && c <= '9'; }

// The value of a hexadecimal digit (either case); -1 for any other character.
inline int Hexziffer_Wert(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A character of a name: an ASCII letter, a digit or "_".
inline bool Ist_Namenszeichen(char c) { return Ist_Namensanfang(c) || Ist_Ziffer(c); }

// Upper case of a text, ASCII letters only.
inline std::string Grossbuchstaben(std::string_view text) {
  std::string gross(text);
  for (char& c : gross) c = Grossbuchstabe(c);
  return gross;
}

// Whether two texts are equal without regard to ASCII letter case.
inline bool Gleich_ohne_Gross_Klein(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Kleinbuchstabe(a[i]) != Kleinbuchstabe(b[i])) return false;
  return true;
}

// Orders texts by their ASCII lower case, byte by byte, a text before the
// longer ones it begins; texts that differ only in case count as one. It
// is transparent, so a name can be looked up without building a
// std::string.
struct Ohne_Gross_Klein {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
      const auto x = static_cast<unsigned char>(Kleinbuchstabe(a[i]));
      const auto y = static_cast<unsigned char>(Kleinbuchstabe(b[i]));
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
};

}  // namespace tivora::plattform
