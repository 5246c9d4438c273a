// tv_programm_erzeugen: writes a generated program of a given size into a
// folder, for the compile benchmark.
//
//   tv_programm_erzeugen --zeilen=N [--saat=S] [--name=NAME] [--controller=C] <Ordner>
//
// Prints the path of the main file and the number of lines written.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/compile/programm_generator.h"

namespace {

// Parses the arguments into generator options, creates the target folder, generates the program
// and writes each file into that folder under its own name. Exit status 64 reports a bad or
// missing argument, and 1 reports a file that could not be written. On success one line gives the
// main file's path, the summed line count of all files and the number of files.
constexpr const char* kAufruf =
    "Aufruf: tv_programm_erzeugen --zeilen=N [--saat=S] [--name=NAME] [--controller=C] <Ordner>\n";

// Accepts one to nine decimal digits only, so the value stays below 10^9 and fits even a 32-bit
// long. An empty text, a sign or any other character fails. Example: "250" gives 250, and "2a"
// fails.
bool Zahl_lesen(std::string_view text, long& wert) {
  if (text.empty() || text.size() > 9) return false;
  wert = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    wert = wert * 10 + (c - '0');
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  tivora::bench::Generator_Optionen o;
  std::string ordner;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    long n = 0;
    // The line count must be positive here; the generator clamps it further to 200 to 247,500.
    if (a.rfind("--zeilen=", 0) == 0 && Zahl_lesen(a.substr(9), n) && n > 0) {
      o.zeilen = static_cast<int32_t>(n);
    } else if (a.rfind("--saat=", 0) == 0 && Zahl_lesen(a.substr(7), n)) {
      o.saat = static_cast<uint32_t>(n);
    } else if (a.rfind("--name=", 0) == 0 && a.size() > 7) {
      o.programm = std::string(a.substr(7));
    } else if (a.rfind("--controller=", 0) == 0 && a.size() > 13) {
      o.controller = std::string(a.substr(13));
    } else if (!a.empty() && a[0] != '-' && ordner.empty()) {
      ordner = std::string(a);
    } else {
      std::fprintf(stderr, "tv_programm_erzeugen: ungueltiges Argument <%s>\n%s", argv[i], kAufruf);
      return 64;
    }
  }
  if (ordner.empty()) {
    std::fputs(kAufruf, stderr);
    return 64;
  }
  std::error_code ec;
  std::filesystem::create_directories(ordner, ec);
  int32_t zeilen = 0;
  // The main file is always first in the result, so front() below names it and the list is never
  // empty.
  const auto dateien = tivora::bench::Programm_erzeugen(o);
  for (const auto& d : dateien) {
    const std::filesystem::path pfad = std::filesystem::path(ordner) / d.name;
    std::ofstream aus(pfad, std::ios::binary);
    aus << d.text;
    if (!aus) {
      std::fprintf(stderr, "tv_programm_erzeugen: <%s> kann nicht geschrieben werden\n", pfad.c_str());
      return 1;
    }
    // Sums the line counts the generator kept, not lines re-read from disk.
    zeilen += d.zeilen;
  }
  std::printf("%s %d %zu\n", (std::filesystem::path(ordner) / dateien.front().name).c_str(), zeilen,
              dateien.size());
  return 0;
}
