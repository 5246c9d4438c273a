// Working in the main window:
//   1. compile: a generated program of 1,000 lines (main file and include
//      files) compiled by a click on the tool button "Kompilieren", from the
//      click to the assembler tab filled (the assembler run included);
//   2. typing: characters typed into the middle of a 10,000-line main
//      source, each key press followed by a repaint of the editor; the
//      highlighter styles only the changed and the shown lines, which the
//      styled end after the keys shows.
// Runs on the platform Qt is given (offscreen without a display).
//
//   tv_bench_ide_editor [laeufe] [tasten]

#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/compile/programm_generator.h"
#include "ide/compile_lampe.h"
#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/programm.h"

namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

namespace {

double Ms(Uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Werte {
  std::vector<double> ms;
  double median() {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
  }
};

// A program folder with the data folders linked and the settings file
// naming `name`.pas in `ordner`.
void Einrichten(const fs::path& ordner, const std::string& name) {
  fs::create_directories(ordner / "bin");
  for (const auto& e : fs::directory_iterator(fs::path(TV_QUELLORDNER) / "data"))
    if (e.path().filename().string().rfind("tv_", 0) == 0 && !fs::exists(ordner / "bin" / e.path().filename()))
      fs::create_directory_symlink(e.path(), ordner / "bin" / e.path().filename());
  std::ofstream(ordner / "bin" / "TIVORA.ini") << "[SYSTEM]\nsource_path=" << ordner.string()
                                               << "\nsource_name=" << name
                                               << "\n[IDE]\nLeft=0\nTop=0\nWidth=1106\nHeight=801\n";
}

std::unique_ptr<tivora::Programm> Starten(const fs::path& ordner) {
  tivora::Start_Optionen o;
  o.Programmordner = ordner / "bin";
  auto p = std::make_unique<tivora::Programm>(std::move(o));
  p->Anzeigen();
  if (!QTest::qWaitForWindowExposed(&p->Form_TV(), 5000)) {
    std::fprintf(stderr, "das Hauptfenster wurde nicht angezeigt\n");
    std::exit(1);
  }
  return p;
}

int Kompilieren(const fs::path& ordner, int laeufe) {
  tivora::bench::Generator_Optionen g;
  g.zeilen = 1000;
  g.controller = "ATMEGA328P";
  fs::create_directories(ordner);
  int zeilen = 0;
  for (const auto& datei : tivora::bench::Programm_erzeugen(g)) {
    std::ofstream(ordner / datei.name) << datei.text;
    zeilen += datei.zeilen;
  }
  Einrichten(ordner, "GROSS");
  auto p = Starten(ordner);
  tivora::TForm_TV& f = p->Form_TV();
  QWidget* knopf = f.ToolBar1().widgetForAction(f.Werkzeug(tivora::Werkzeugknopf::Compilieren));

  Werte w;
  for (int lauf = 0; lauf <= laeufe; ++lauf) {
    f.SynEdit_ASM().Leeren();
    QApplication::processEvents();
    const auto t0 = Uhr::now();
    QTest::mouseClick(knopf, Qt::LeftButton);
    const auto t1 = Uhr::now();
    if (f.SynEdit_ASM().Text().empty() || f.Lampe().Compile_Status() != 3) {
      std::fprintf(stderr, "die Uebersetzung ist misslungen (Lampe %d)\n", f.Lampe().Compile_Status());
      return 1;
    }
    if (lauf > 0) w.ms.push_back(Ms(t1 - t0));  // the first run warms the caches
  }
  std::printf("Kompilieren im Fenster: %d Quellzeilen, %d Zeilen Assembler, Klick bis ASM-Tab gefuellt: "
              "Median %.1f ms (%d Laeufe, Ziel < 300 ms)\n",
              zeilen, f.SynEdit_ASM().Zeilenanzahl(), w.median(), laeufe);
  p.reset();
  QApplication::processEvents();
  return 0;
}

int Tippen(const fs::path& ordner, int tasten) {
  tivora::bench::Generator_Optionen g;
  g.zeilen = 10000;
  std::string text;
  for (const auto& datei : tivora::bench::Programm_erzeugen(g)) text += datei.text;
  int n = 0;
  std::string quelle;
  for (std::size_t pos = 0; pos < text.size() && n < 10000; ++n) {
    std::size_t ende = text.find('\n', pos);
    if (ende == std::string::npos) ende = text.size();
    quelle.append(text, pos, ende - pos).push_back('\n');
    pos = ende + 1;
  }
  for (; n < 10000; ++n) quelle += "{ Zeile " + std::to_string(n + 1) + " }\n";
  fs::create_directories(ordner);
  std::ofstream(ordner / "tippen.pas") << quelle;
  Einrichten(ordner, "tippen");
  auto p = Starten(ordner);
  tivora::Editor& e = p->Form_TV().SynEdit_PAS();
  e.setFocus();
  e.Caret_setzen(1, 5000);
  e.ensureLineVisible(5000);
  e.repaint();
  QApplication::processEvents();

  // Typed text with a brace that opens a comment reaching to the end of the
  // file and one that closes it again.
  const std::string zeichen = "a := b + 1; { x } IF a THEN ENDIF; ";
  Werte w;
  for (int i = 0; i < tasten; ++i) {
    const char c = zeichen[static_cast<std::size_t>(i) % zeichen.size()];
    const auto t0 = Uhr::now();
    QTest::keyClick(&e, c);
    e.repaint();
    w.ms.push_back(Ms(Uhr::now() - t0));
  }
  const long gestylt = e.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
  const long zeile = e.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(gestylt));
  const double median = w.median();
  std::printf("Tippen in %d Zeilen (Zeile 5000): %d Tasten, je Taste mit Neuzeichnen Median %.2f ms, "
              "langsamste %.2f ms; gestylt bis Zeile %ld von %d\n",
              e.Zeilenanzahl(), tasten, median, w.ms.back(), zeile + 1, e.Zeilenanzahl());
  p.reset();
  QApplication::processEvents();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int laeufe = argc > 1 ? std::atoi(argv[1]) : 10;
  const int tasten = argc > 2 ? std::atoi(argv[2]) : 200;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const fs::path ordner = fs::temp_directory_path() / ("tv_bench_editor_" + std::to_string(::getpid()));
  fs::remove_all(ordner);
  fs::create_directories(ordner);
  int rc = Kompilieren(ordner / "kompilieren", laeufe);
  if (rc == 0) rc = Tippen(ordner / "tippen", tasten);
  fs::remove_all(ordner);
  return rc;
}
