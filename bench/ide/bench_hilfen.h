// Shared pieces of the development environment's benchmarks: a program
// folder with the data folders linked and a settings file, starting the
// program object with its main window shown, generated sources, figures
// (best and median of several runs), the machine's load and the process's
// memory, and running another program (the console compiler) with its
// wall time.
#pragma once

#include <unistd.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/compile/programm_generator.h"
#include "bench/prozesslauf.h"
#include "ide/hauptfenster.h"
#include "ide/programm.h"

namespace tivora::bench {

namespace fs = std::filesystem;
using Zeit = std::chrono::steady_clock;

inline double Ms(Zeit::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Figures of several runs.
struct Reihe {
  std::vector<double> werte;
  void Dazu(double w) { werte.push_back(w); }
  bool Leer() const { return werte.empty(); }
  double Beste() const { return *std::min_element(werte.begin(), werte.end()); }
  double Schlechteste() const { return *std::max_element(werte.begin(), werte.end()); }
  double Median() const {
    std::vector<double> s = werte;
    std::sort(s.begin(), s.end());
    const std::size_t n = s.size();
    return n % 2 == 1 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
  }
};

inline const char* Ziel(bool erfuellt) { return erfuellt ? "erfuellt" : "VERFEHLT"; }

// The load averages of the machine (1, 5, 15 minutes) as one text.
inline std::string Last() {
  std::ifstream f("/proc/loadavg");
  double a = 0, b = 0, c = 0;
  f >> a >> b >> c;
  char puffer[96];
  std::snprintf(puffer, sizeof puffer, "Last %.1f / %.1f / %.1f bei %ld Kernen", a, b, c,
                sysconf(_SC_NPROCESSORS_ONLN));
  return puffer;
}

// A field of /proc/<pid>/status in kB ("VmRSS", "VmHWM"); 0 when missing.
inline long Status_kB(const std::string& feld, const std::string& prozess = "self") {
  std::ifstream f("/proc/" + prozess + "/status");
  std::string zeile;
  while (std::getline(f, zeile))
    if (zeile.rfind(feld + ":", 0) == 0) return std::atol(zeile.c_str() + feld.size() + 1);
  return 0;
}

// The folder of this executable (build/bin), where tivc and tivora lie too.
inline fs::path Bin_Ordner() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// A program folder `ordner`/bin with the data folders linked from the
// source tree and a settings file naming `ordner`/`name`.pas; the main
// window at 0,0 in its design size; `zusatz` is appended to the settings
// file.
inline void Programmordner_einrichten(const fs::path& ordner, const std::string& name, bool trace = false,
                                      const std::string& zusatz = "") {
  fs::create_directories(ordner / "bin");
  for (const auto& e : fs::directory_iterator(fs::path(TV_QUELLORDNER) / "data"))
    if (e.path().filename().string().rfind("tv_", 0) == 0 && !fs::exists(ordner / "bin" / e.path().filename()))
      fs::create_directory_symlink(e.path(), ordner / "bin" / e.path().filename());
  std::ofstream(ordner / "bin" / "TIVORA.ini")
      << "[SYSTEM]\nsource_path=" << ordner.string() << "\nsource_name=" << name
      << "\nTRC_Datei_erzeugen=" << (trace ? 1 : 0) << "\n[IDE]\nLeft=0\nTop=0\nWidth=1106\nHeight=801\n"
      << zusatz;
}

// Creates the program object for the program folder `ordner`/bin and shows
// its main window; ends the process when the window is not shown.
inline std::unique_ptr<Programm> Starten(const fs::path& ordner) {
  Start_Optionen o;
  o.Programmordner = ordner / "bin";
  auto p = std::make_unique<Programm>(std::move(o));
  p->Anzeigen();
  if (!QTest::qWaitForWindowExposed(&p->Form_TV(), 5000)) {
    std::fprintf(stderr, "das Hauptfenster wurde nicht angezeigt\n");
    std::exit(1);
  }
  QApplication::processEvents();
  return p;
}

// Writes a generated program (main file and include files) into `ordner`;
// returns the number of source lines.
inline int Programm_schreiben(const fs::path& ordner, int zeilen, const std::string& controller = "ATMEGA2560") {
  Generator_Optionen g;
  g.zeilen = zeilen;
  g.controller = controller;
  fs::create_directories(ordner);
  int n = 0;
  for (const auto& datei : Programm_erzeugen(g)) {
    std::ofstream(ordner / datei.name, std::ios::binary) << datei.text;
    n += datei.zeilen;
  }
  return n;
}

// A main source of exactly `zeilen` lines: the generated main file, with
// the lines of its include files spliced in where they are included, cut
// or padded with comment lines.
inline std::string Quelle_in_einer_Datei(int zeilen) {
  Generator_Optionen o;
  o.zeilen = std::max(zeilen, 200);
  std::string text;
  int n = 0;
  for (const auto& datei : Programm_erzeugen(o)) {
    std::size_t pos = 0;
    while (pos < datei.text.size() && n < zeilen) {
      std::size_t ende = datei.text.find('\n', pos);
      if (ende == std::string::npos) ende = datei.text.size();
      text.append(datei.text, pos, ende - pos).push_back('\n');
      ++n;
      pos = ende + 1;
    }
  }
  for (; n < zeilen; ++n) text += "{ Zeile " + std::to_string(n + 1) + " }\n";
  return text;
}

// Runs `programm` with `argumente` in `ordner`, output to /dev/null (or to
// `ausgabe`), and returns its wall time in ms; negative when it failed.
inline double Ausfuehren_ms(const fs::path& programm, const std::vector<std::string>& argumente,
                            const fs::path& ordner, const fs::path& ausgabe = "/dev/null") {
  const Lauf l = Ausfuehren(programm, argumente, ordner, ausgabe);
  return l.gestartet && l.status == 0 ? l.sekunden * 1000.0 : -1;
}

// A temporary folder removed at the end.
class Temp_Ordner {
 public:
  explicit Temp_Ordner(const std::string& praefix)
      : pfad_(fs::temp_directory_path() / (praefix + std::to_string(::getpid()))) {
    fs::remove_all(pfad_);
    fs::create_directories(pfad_);
  }
  ~Temp_Ordner() {
    std::error_code ec;
    fs::remove_all(pfad_, ec);
  }
  Temp_Ordner(const Temp_Ordner&) = delete;
  Temp_Ordner& operator=(const Temp_Ordner&) = delete;
  const fs::path& pfad() const { return pfad_; }

 private:
  fs::path pfad_;
};

// Sets the offscreen platform when there is no display.
inline void Plattform_waehlen() {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace tivora::bench
