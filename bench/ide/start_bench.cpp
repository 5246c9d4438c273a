// Start of the development environment with a generated main source of
// 1,000 lines, in two ways:
//   1. the whole process: exec of tivora (beside this program) until its
//      main window has been painted with the source for the first time
//      (tivora reports that moment on standard output when
//      TIVORA_NACH_ERSTEM_BILD_BEENDEN is set, with its resident memory,
//      and ends); also the time until the process has ended;
//   2. in this process: from creating the program object (settings file,
//      main source, highlighter lists, controller table, six windows) to
//      the main window shown and painted.
// Goal: the main window is shown in under 1 s. Runs on the display it is
// given (DISPLAY); without one the program runs offscreen.
//
//   tv_bench_ide_start [zeilen] [laeufe]

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/ide/bench_hilfen.h"
#include "ide/editor.h"

using namespace tivora;
using namespace tivora::bench;

namespace {

struct Prozess_Start {
  double erstes_bild_ms = -1;  // exec until the first paint was reported
  double ende_ms = -1;         // exec until the process ended
  long rss_kb = 0, hwm_kb = 0;
};

// Runs tivora with the program folder `programmordner` until it reports its
// first paint and ends.
Prozess_Start Tivora_starten(const fs::path& tivora, const fs::path& programmordner) {
  Prozess_Start s;
  int rohr[2];
  if (pipe(rohr) != 0) return s;
  const auto t0 = Zeit::now();
  const pid_t pid = fork();
  if (pid < 0) return s;
  if (pid == 0) {
    dup2(rohr[1], 1);
    close(rohr[0]);
    close(rohr[1]);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 2);
    setenv("TIVORA_PROGRAMMVERZEICHNIS", programmordner.c_str(), 1);
    setenv("TIVORA_NACH_ERSTEM_BILD_BEENDEN", "1", 1);
    if (getenv("DISPLAY") == nullptr && getenv("WAYLAND_DISPLAY") == nullptr)
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    execl(tivora.c_str(), tivora.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(rohr[1]);
  std::string zeile;
  char c;
  while (read(rohr[0], &c, 1) == 1 && c != '\n') zeile += c;
  const auto t1 = Zeit::now();
  close(rohr[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const auto t2 = Zeit::now();
  if (std::sscanf(zeile.c_str(), "erstes Bild VmRSS=%ld VmHWM=%ld", &s.rss_kb, &s.hwm_kb) != 2) {
    std::fprintf(stderr, "tivora hat kein erstes Bild gemeldet (<%s>, Status %d)\n", zeile.c_str(), status);
    return s;
  }
  s.erstes_bild_ms = Ms(t1 - t0);
  s.ende_ms = Ms(t2 - t0);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const int zeilen = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int laeufe = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  Plattform_waehlen();
  QApplication app(argc, argv);

  Temp_Ordner ordner("tv_bench_ide_start_");
  Programmordner_einrichten(ordner.pfad(), "gross");
  { std::ofstream(ordner.pfad() / "gross.pas") << Quelle_in_einer_Datei(zeilen); }
  const std::string last_vorher = Last();

  // 1. The whole process. The first start may find cold caches (fonts,
  // libraries); it is shown apart.
  const fs::path tivora = Bin_Ordner() / "tivora";
  Prozess_Start kalt;
  Reihe bild, ende, rss, hwm;
  for (int lauf = 0; lauf <= laeufe; ++lauf) {
    const Prozess_Start s = Tivora_starten(tivora, ordner.pfad() / "bin");
    if (s.erstes_bild_ms < 0) return 1;
    if (lauf == 0) {
      kalt = s;
      continue;
    }
    bild.Dazu(s.erstes_bild_ms);
    ende.Dazu(s.ende_ms);
    rss.Dazu(static_cast<double>(s.rss_kb) / 1024.0);
    hwm.Dazu(static_cast<double>(s.hwm_kb) / 1024.0);
  }

  // 2. In this process.
  Reihe innen;
  int geladen = 0;
  for (int lauf = 0; lauf < laeufe; ++lauf) {
    const auto t0 = Zeit::now();
    Start_Optionen o;
    o.Programmordner = ordner.pfad() / "bin";
    auto programm = std::make_unique<Programm>(std::move(o));
    programm->Anzeigen();
    if (!QTest::qWaitForWindowExposed(&programm->Form_TV(), 5000)) {
      std::fprintf(stderr, "das Hauptfenster wurde nicht angezeigt\n");
      return 1;
    }
    programm->Form_TV().repaint();
    innen.Dazu(Ms(Zeit::now() - t0));
    geladen = programm->Form_TV().SynEdit_PAS().Zeilenanzahl();
    programm.reset();
    QApplication::processEvents();
  }

  const bool ziel = bild.Median() < 1000;
  std::printf("Start mit einer Hauptquelle von %d Zeilen, Plattform %s, %d Laeufe; %s vorher, %s nachher\n", geladen,
              qPrintable(QGuiApplication::platformName()), laeufe, last_vorher.c_str(), Last().c_str());
  std::printf("  Prozess tivora bis zum ersten Bild:     bester %.1f ms, Median %.1f ms, langsamster %.1f ms "
              "(erster Start %.1f ms)  Ziel < 1000 ms: %s\n",
              bild.Beste(), bild.Median(), bild.Schlechteste(), kalt.erstes_bild_ms, Ziel(ziel));
  std::printf("  Prozess tivora bis zum Ende:            bester %.1f ms, Median %.1f ms\n", ende.Beste(),
              ende.Median());
  std::printf("  Speicher nach dem Start:                VmRSS Median %.1f MB, VmHWM Median %.1f MB "
              "(hoechstens %.1f MB)\n",
              rss.Median(), hwm.Median(), hwm.Schlechteste());
  std::printf("  im Prozess: Programm-Objekt bis Fenster gezeigt: bester %.1f ms, Median %.1f ms, "
              "langsamster %.1f ms\n",
              innen.Beste(), innen.Median(), innen.Schlechteste());
  return ziel ? 0 : 2;
}
