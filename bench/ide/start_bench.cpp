// Start-up of the development environment: time from creating the program
// object (settings file, main source, highlighter lists, controller table,
// six windows) to the main window shown and painted, with a generated main
// source of 1,000 lines loaded. Runs on the platform Qt is given (offscreen
// without a display).
//
//   tv_bench_ide_start [zeilen] [laeufe]

#include <unistd.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/compile/programm_generator.h"
#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/programm.h"

namespace fs = std::filesystem;

namespace {

// A main source of exactly `zeilen` lines: the generated main file, with
// the lines of its include files spliced in where they are included, cut
// or padded with comment lines.
std::string Quelle(int zeilen) {
  tivora::bench::Generator_Optionen o;
  o.zeilen = std::max(zeilen, 200);
  std::string text;
  int n = 0;
  for (const auto& datei : tivora::bench::Programm_erzeugen(o)) {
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

}  // namespace

int main(int argc, char** argv) {
  const int zeilen = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int laeufe = argc > 2 ? std::atoi(argv[2]) : 10;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const fs::path ordner = fs::temp_directory_path() / ("tv_bench_ide_" + std::to_string(::getpid()));
  fs::remove_all(ordner);
  fs::create_directories(ordner / "bin");
  for (const auto& e : fs::directory_iterator(fs::path(TV_QUELLORDNER) / "data"))
    if (e.path().filename().string().rfind("tv_", 0) == 0)
      fs::create_directory_symlink(e.path(), ordner / "bin" / e.path().filename());
  { std::ofstream(ordner / "gross.pas") << Quelle(zeilen); }
  {
    std::ofstream(ordner / "bin" / "TIVORA.ini")
        << "[SYSTEM]\nsource_path=" << ordner.string() << "\nsource_name=gross\n"
        << "[IDE]\nLeft=0\nTop=0\nWidth=1106\nHeight=801\n";
  }

  std::vector<double> ms;
  int geladen = 0;
  for (int lauf = 0; lauf < laeufe; ++lauf) {
    const auto t0 = std::chrono::steady_clock::now();
    tivora::Start_Optionen o;
    o.Programmordner = ordner / "bin";
    auto programm = std::make_unique<tivora::Programm>(std::move(o));
    programm->Anzeigen();
    if (!QTest::qWaitForWindowExposed(&programm->Form_TV(), 5000)) {
      std::fprintf(stderr, "das Hauptfenster wurde nicht angezeigt\n");
      return 1;
    }
    programm->Form_TV().repaint();
    const auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    geladen = programm->Form_TV().SynEdit_PAS().Zeilenanzahl();
    programm.reset();
    QApplication::processEvents();
  }
  fs::remove_all(ordner);

  std::sort(ms.begin(), ms.end());
  std::printf("Plattform %s, Hauptquelle %d Zeilen, %d Laeufe: Start bis zum gezeigten Hauptfenster "
              "Median %.1f ms, schnellster %.1f ms, langsamster %.1f ms\n",
              qPrintable(QGuiApplication::platformName()), geladen, laeufe, ms[ms.size() / 2], ms.front(),
              ms.back());
  return 0;
}
