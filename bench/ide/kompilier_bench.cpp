// Compiling in the window against the console compiler: a generated
// program (main file and include files, ATMEGA2560) compiled by a click on
// the tool button "Kompilieren", from the click to the assembler tab filled
// and the window painted again (the assembler run included), against tivc
// on an identical copy of the program with the same options, in
// alternating order on the same machine. Twice: with the sources as they
// are on disk, and with the main source edited before every click (a blank
// appended), so that the compile's save really writes it. Goal: the window
// adds less than 20 % to the console compiler's time.
//
//   tv_bench_ide_kompilieren [laeufe] [zeilen ...] [--trace]
//
// Without sizes: 1,000 and 10,000 lines. With --trace the parser trace is
// written and loaded into the trace tab as well (tivc --trace).

#include <QToolBar>

#include <cstring>

#include "bench/ide/bench_hilfen.h"
#include "ide/compile_lampe.h"
#include "ide/editor.h"

using namespace tivora;
using namespace tivora::bench;

namespace {

struct Ergebnis {
  int zeilen = 0;
  bool geaendert = false;
  int asm_zeilen = 0;
  int trc_zeilen = 0;
  Reihe fenster, konsole, verhaeltnis, asm_laden;
};

bool Messen(const fs::path& ordner, int zeilen, int laeufe, bool trace, std::vector<Ergebnis>& ergebnisse) {
  const fs::path fenster_ordner = ordner / "fenster";
  const fs::path konsole_ordner = ordner / "konsole";
  const int quellzeilen = Programm_schreiben(fenster_ordner, zeilen);
  Programm_schreiben(konsole_ordner, zeilen);
  Programmordner_einrichten(fenster_ordner, "GROSS", trace);
  const std::string haupt = Generator_Optionen{}.programm + ".pas";
  const fs::path tivc = Bin_Ordner() / "tivc";
  std::vector<std::string> argumente;
  if (trace) argumente.push_back("--trace");
  argumente.push_back(haupt);

  auto p = Starten(fenster_ordner);
  TForm_TV& f = p->Form_TV();
  QWidget* knopf = f.ToolBar1().widgetForAction(f.Werkzeug(Werkzeugknopf::Compilieren));

  bool aendern = false;
  const auto fenster_lauf = [&]() -> double {
    f.SynEdit_ASM().Leeren();
    f.SynEdit_TRC().Leeren();
    if (aendern) f.SynEdit_PAS().append(QStringLiteral(" "));
    QApplication::processEvents();
    const auto t0 = Zeit::now();
    QTest::mouseClick(knopf, Qt::LeftButton);
    QApplication::processEvents();  // the window paints again
    const double ms = Ms(Zeit::now() - t0);
    if (f.SynEdit_ASM().Text().empty() || f.Lampe().Compile_Status() != 3 ||
        (trace && f.SynEdit_TRC().Text().empty())) {
      std::fprintf(stderr, "die Uebersetzung im Fenster ist misslungen (Lampe %d)\n", f.Lampe().Compile_Status());
      for (const auto& z : p->Meldungen().Zeilen()) std::fprintf(stderr, "  %s\n", z.c_str());
      return -1;
    }
    return ms;
  };
  const auto konsole_lauf = [&]() -> double {
    const double ms = Ausfuehren_ms(tivc, argumente, konsole_ordner);
    if (ms < 0) std::fprintf(stderr, "tivc ist misslungen\n");
    return ms;
  };

  // One run of each warms the caches.
  if (fenster_lauf() < 0 || konsole_lauf() < 0) return false;
  for (const bool geaendert : {false, true}) {
    Ergebnis e;
    e.zeilen = quellzeilen;
    e.geaendert = aendern = geaendert;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
      double w = 0, k = 0;
      if (lauf % 2 == 0) {
        w = fenster_lauf();
        k = konsole_lauf();
      } else {
        k = konsole_lauf();
        w = fenster_lauf();
      }
      if (w < 0 || k < 0) return false;
      e.fenster.Dazu(w);
      e.konsole.Dazu(k);
      e.verhaeltnis.Dazu(w / k);
    }
    e.asm_zeilen = f.SynEdit_ASM().Zeilenanzahl();
    e.trc_zeilen = f.SynEdit_TRC().Zeilenanzahl();

    // The share of loading the ".asm" into its tab, alone.
    Editor& a = f.SynEdit_ASM();
    const fs::path asm_datei = fenster_ordner / (Generator_Optionen{}.programm + ".asm");
    for (int lauf = 0; lauf < std::max(3, laeufe / 2); ++lauf) {
      a.Leeren();
      QApplication::processEvents();
      const auto t0 = Zeit::now();
      a.Laden(asm_datei);
      e.asm_laden.Dazu(Ms(Zeit::now() - t0));
    }
    ergebnisse.push_back(std::move(e));
  }
  p.reset();
  QApplication::processEvents();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int laeufe = 10;
  bool trace = false;
  std::vector<int> groessen;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--trace") == 0) {
      trace = true;
    } else if (i == 1) {
      laeufe = std::max(1, std::atoi(argv[i]));
    } else {
      groessen.push_back(std::atoi(argv[i]));
    }
  }
  if (groessen.empty()) groessen = {1000, 10000};
  Plattform_waehlen();
  QApplication app(argc, argv);
  Temp_Ordner ordner("tv_bench_kompilieren_");

  const std::string last_vorher = Last();
  std::vector<Ergebnis> ergebnisse;
  for (const int zeilen : groessen)
    if (!Messen(ordner.pfad() / std::to_string(zeilen), zeilen, laeufe, trace, ergebnisse)) return 1;

  std::printf("Kompilieren im Fenster (Klick bis ASM-Tab gefuellt und neu gezeichnet) gegen tivc%s, "
              "Plattform %s, %d Laeufe abwechselnd; Quelle alt: wie auf der Platte, neu: vor jedem Klick "
              "geaendert; %s vorher, %s nachher\n",
              trace ? " --trace" : "", qPrintable(QGuiApplication::platformName()), laeufe, last_vorher.c_str(),
              Last().c_str());
  std::printf("%7s %5s %9s %9s | %9s %9s | %9s %9s | %8s %8s %8s | %11s | %s\n", "Zeilen", "Quelle", "ASM-Zeil.",
              "TRC-Zeil.", "Fenster", "Median", "tivc", "Median", "Verh.", "Verh.", "Verh.", "ASM laden",
              "Ziel < 1,20");
  std::printf("%7s %5s %9s %9s | %9s %9s | %9s %9s | %8s %8s %8s | %11s |\n", "", "", "", "", "bester ms", "ms",
              "bester ms", "ms", "Beste", "Median", "Paare", "Median ms");
  bool alle = true;
  for (const Ergebnis& e : ergebnisse) {
    // The ratio of the paired runs (each window run with the console run
    // next to it) is the least disturbed by a load that changes.
    const double v = e.verhaeltnis.Median();
    alle = alle && v < 1.2;
    std::printf("%7d %5s %9d %9d | %9.1f %9.1f | %9.1f %9.1f | %8.3f %8.3f %8.3f | %11.1f | %s\n", e.zeilen,
                e.geaendert ? "neu" : "alt", e.asm_zeilen, e.trc_zeilen, e.fenster.Beste(), e.fenster.Median(),
                e.konsole.Beste(),
                e.konsole.Median(), e.fenster.Beste() / e.konsole.Beste(), e.fenster.Median() / e.konsole.Median(),
                v, e.asm_laden.Median(), Ziel(v < 1.2));
  }
  return alle ? 0 : 2;
}
