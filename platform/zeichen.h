// Small text helpers shared by the compiler and the tools.
#pragma once

#include <string>
#include <string_view>

namespace tivora::plattform {

// Upper case of a text, ASCII letters only (other bytes stay as they are).
inline std::string Grossbuchstaben(std::string_view text) {
  std::string gross(text);
  for (char& c : gross) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  }
  return gross;
}

}  // namespace tivora::plattform
