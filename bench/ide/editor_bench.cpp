// The editors of the main window with large texts:
//   1. loading a 10,000-line main source into its editor until the editor
//      has been painted (the first paint), at the top and with the view
//      moved to line 5,000 (as a start with the caret there does);
//   2. loading a 100,000-line parser trace (".par", the first lines of the
//      trace of a generated program) into the trace tab until the first
//      paint, then paging down through the whole trace with the editor
//      focused, each step with its paint;
//   3. typing in the middle of the 10,000-line source, each key with its
//      paint.
// The highlighter styles only what is shown: the styled end after each
// step (counted in lines) shows it. Scrolling is smooth when a page step
// with its paint stays well inside one frame of a 60 Hz screen (16.7 ms),
// at the end of the trace as at its start.
// Runs on the platform Qt is given (offscreen without a display).
//
//   tv_bench_ide_editor [laeufe] [tasten]

#include <QTabWidget>

#include "bench/ide/bench_hilfen.h"
#include "ide/editor.h"

using namespace tivora;
using namespace tivora::bench;

namespace {

using SB = QsciScintillaBase;

constexpr double kBild_ms = 1000.0 / 60.0;

// The line (1-based) up to which the editor's text is styled.
long Gestylt_bis(const Editor& e) {
  const long ende = e.SendScintilla(SB::SCI_GETENDSTYLED);
  return e.SendScintilla(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(ende)) + 1;
}

long Erste_sichtbare_Zeile(const Editor& e) { return e.SendScintilla(SB::SCI_GETFIRSTVISIBLELINE) + 1; }
long Zeilen_sichtbar(const Editor& e) { return e.SendScintilla(SB::SCI_LINESONSCREEN); }

// Loads `datei` into `e` (shown in its tab) and paints it; the time and
// the styled end after the paint. With `zeile` > 0 the view moves there
// first, as the caret of the settings file does at start.
double Laden_und_zeichnen(Editor& e, const fs::path& datei, int zeile, long& gestylt) {
  e.Leeren();
  QApplication::processEvents();
  const auto t0 = Zeit::now();
  if (!e.Laden(datei)) {
    std::fprintf(stderr, "%s nicht geladen\n", datei.c_str());
    std::exit(1);
  }
  if (zeile > 0) {
    e.Caret_setzen(1, zeile);
    e.ensureLineVisible(zeile - 1);
  }
  e.repaint();
  const double ms = Ms(Zeit::now() - t0);
  gestylt = Gestylt_bis(e);
  return ms;
}

struct Laden_Ergebnis {
  Reihe oben, mitte;
  long gestylt_oben = 0, gestylt_mitte = 0, sichtbar = 0;
  int zeilen = 0;
};

void Laden_berichten(const char* was, const Laden_Ergebnis& l) {
  std::printf("  %s (%d Zeilen) bis zum ersten Bild:  oben bester %.1f ms, Median %.1f ms; gestylt bis Zeile %ld "
              "(%ld Zeilen sichtbar)\n",
              was, l.zeilen, l.oben.Beste(), l.oben.Median(), l.gestylt_oben, l.sichtbar);
  if (!l.mitte.Leer())
    std::printf("  %s, Ansicht bei Zeile %d:                bester %.1f ms, Median %.1f ms; gestylt bis Zeile %ld\n",
                was, l.zeilen / 2, l.mitte.Beste(), l.mitte.Median(), l.gestylt_mitte);
}

// 1. The 10,000-line main source.
Laden_Ergebnis Quelle_laden(TForm_TV& f, const fs::path& datei, int laeufe) {
  Laden_Ergebnis l;
  Editor& e = f.SynEdit_PAS();
  f.PageControl1().setCurrentIndex(TForm_TV::TAB_PAS);
  for (int lauf = 0; lauf < laeufe; ++lauf) {
    l.oben.Dazu(Laden_und_zeichnen(e, datei, 0, l.gestylt_oben));
    l.mitte.Dazu(Laden_und_zeichnen(e, datei, 5000, l.gestylt_mitte));
  }
  l.zeilen = e.Zeilenanzahl();
  l.sichtbar = Zeilen_sichtbar(e);
  return l;
}

// 2. Paging through the trace from its first line to its last.
struct Blaettern_Ergebnis {
  Reihe schritt;
  Reihe erstes_zehntel, letztes_zehntel;
  int schritte = 0;
  double summe_ms = 0;
  int ueber_bild = 0;          // steps that took longer than a frame
  long max_neu_gestylt = 0;    // most lines styled by one step
  long gestylt_ende = 0;
  long letzte_sichtbar = 0;
};

Blaettern_Ergebnis Blaettern(Editor& e) {
  Blaettern_Ergebnis b;
  e.Caret_setzen(1, 1);
  e.setFocus();
  e.repaint();
  QApplication::processEvents();
  const long zeilen = e.Zeilenanzahl();
  long gestylt = Gestylt_bis(e);
  while (Erste_sichtbare_Zeile(e) + Zeilen_sichtbar(e) <= zeilen) {
    const auto t0 = Zeit::now();
    QTest::keyClick(&e, Qt::Key_PageDown);
    e.repaint();
    const double ms = Ms(Zeit::now() - t0);
    b.schritt.Dazu(ms);
    b.summe_ms += ms;
    if (ms > kBild_ms) ++b.ueber_bild;
    const long neu = Gestylt_bis(e);
    b.max_neu_gestylt = std::max(b.max_neu_gestylt, neu - gestylt);
    gestylt = neu;
    ++b.schritte;
  }
  const std::size_t n = b.schritt.werte.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i < n / 10) b.erstes_zehntel.Dazu(b.schritt.werte[i]);
    if (i >= n - n / 10) b.letztes_zehntel.Dazu(b.schritt.werte[i]);
  }
  b.gestylt_ende = gestylt;
  b.letzte_sichtbar = Erste_sichtbare_Zeile(e) + Zeilen_sichtbar(e) - 1;
  return b;
}

// The first `zeilen` lines of the trace of a generated 1,000-line program.
fs::path Trace_schreiben(const fs::path& ordner, int zeilen) {
  const fs::path p = ordner / "trace_programm";
  Programm_schreiben(p, 1000);
  const std::string haupt = Generator_Optionen{}.programm;
  if (Ausfuehren_ms(Bin_Ordner() / "tivc", {"--nur-asm", "--trace", haupt + ".pas"}, p) < 0) {
    std::fprintf(stderr, "tivc --trace ist misslungen\n");
    std::exit(1);
  }
  std::ifstream ein(p / (haupt + ".par"), std::ios::binary);
  const fs::path datei = ordner / "trace.par";
  std::ofstream aus(datei, std::ios::binary);
  std::string zeile;
  int n = 0;
  for (; n < zeilen && std::getline(ein, zeile); ++n) aus << zeile << '\n';
  if (n < zeilen) {
    std::fprintf(stderr, "die Trace hat nur %d Zeilen\n", n);
    std::exit(1);
  }
  return datei;
}

// 3. Typing into the middle of the source.
void Tippen(TForm_TV& f, const fs::path& datei, int tasten) {
  Editor& e = f.SynEdit_PAS();
  f.PageControl1().setCurrentIndex(TForm_TV::TAB_PAS);
  e.Laden(datei);
  e.setFocus();
  e.Caret_setzen(1, 5000);
  e.ensureLineVisible(5000);
  e.repaint();
  QApplication::processEvents();

  // Typed text with a brace that opens a comment reaching to the end of the
  // file and one that closes it again.
  const std::string zeichen = "a := b + 1; { x } IF a THEN ENDIF; ";
  Reihe w;
  for (int i = 0; i < tasten; ++i) {
    const char c = zeichen[static_cast<std::size_t>(i) % zeichen.size()];
    const auto t0 = Zeit::now();
    QTest::keyClick(&e, c);
    e.repaint();
    w.Dazu(Ms(Zeit::now() - t0));
  }
  std::printf("  Tippen in %d Zeilen (Zeile 5000), %d Tasten, je Taste mit Neuzeichnen: Median %.2f ms, "
              "langsamste %.2f ms; gestylt bis Zeile %ld\n",
              e.Zeilenanzahl(), tasten, w.Median(), w.Schlechteste(), Gestylt_bis(e));
}

}  // namespace

int main(int argc, char** argv) {
  const int laeufe = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int tasten = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
  Plattform_waehlen();
  QApplication app(argc, argv);
  Temp_Ordner ordner("tv_bench_editor_");
  const std::string last_vorher = Last();

  const fs::path quelle = ordner.pfad() / "gross.pas";
  { std::ofstream(quelle) << Quelle_in_einer_Datei(10000); }
  const fs::path trace = Trace_schreiben(ordner.pfad(), 100000);
  Programmordner_einrichten(ordner.pfad(), "gross", true);
  auto p = Starten(ordner.pfad());
  TForm_TV& f = p->Form_TV();

  const Laden_Ergebnis q = Quelle_laden(f, quelle, laeufe);

  Editor& t = f.SynEdit_TRC();
  f.PageControl1().setCurrentIndex(TForm_TV::TAB_TRC);
  QApplication::processEvents();
  Laden_Ergebnis tr;
  for (int lauf = 0; lauf < laeufe; ++lauf) tr.oben.Dazu(Laden_und_zeichnen(t, trace, 0, tr.gestylt_oben));
  tr.zeilen = t.Zeilenanzahl();
  tr.sichtbar = Zeilen_sichtbar(t);
  const Blaettern_Ergebnis b = Blaettern(t);

  std::printf("Editoren mit grossen Texten, Plattform %s, %d Laeufe; %s vorher\n",
              qPrintable(QGuiApplication::platformName()), laeufe, last_vorher.c_str());
  Laden_berichten("Quelle", q);
  Laden_berichten("Trace ", tr);
  const bool glatt = b.schritt.Median() < kBild_ms / 2 && b.letztes_zehntel.Median() < kBild_ms / 2 &&
                     b.ueber_bild * 100 <= b.schritte;
  const bool nur_sichtbar = b.max_neu_gestylt <= 2 * tr.sichtbar && q.gestylt_oben <= 2 * q.sichtbar &&
                            tr.gestylt_oben <= 2 * tr.sichtbar;
  std::printf("  Blaettern durch die Trace (Bild ab):   %d Schritte bis Zeile %ld, je Schritt mit Neuzeichnen "
              "Median %.2f ms (erstes Zehntel %.2f ms, letztes %.2f ms), langsamster %.2f ms, %d ueber %.1f ms, "
              "zusammen %.0f ms\n",
              b.schritte, b.letzte_sichtbar, b.schritt.Median(), b.erstes_zehntel.Median(),
              b.letztes_zehntel.Median(), b.schritt.Schlechteste(), b.ueber_bild, kBild_ms, b.summe_ms);
  std::printf("  gestylt je Schritt hoechstens %ld Zeilen (%ld sichtbar), am Ende bis Zeile %ld\n",
              b.max_neu_gestylt, tr.sichtbar, b.gestylt_ende);
  std::printf("  Ziel glattes Blaettern (Median, auch im letzten Zehntel, unter einem halben Bild; hoechstens "
              "1 %% der Schritte ueber einem Bild): %s\n",
              Ziel(glatt));
  std::printf("  Ziel nur das Gezeigte stylen (nach dem Laden und je Schritt hoechstens zwei Seiten): %s\n",
              Ziel(nur_sichtbar));

  Tippen(f, quelle, tasten);
  p.reset();
  QApplication::processEvents();
  return glatt && nur_sichtbar ? 0 : 2;
}
