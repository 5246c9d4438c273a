// tv_bench_uebersetzung: speed and memory of the compile road on generated
// programs of 1,000 and 5,000 lines and of the largest size the statement
// table takes (ATMEGA2560).
//
//   tv_bench_uebersetzung [--laeufe=N] [--ordner=DIR] [--behalten]
//   tv_bench_uebersetzung --vergleich=TIVC [--zeilen=N,M,...] [--laeufe=N] [--ordner=DIR] [--behalten]
//
// For every size it runs tivc up to the ".asm" file (--nur-asm) and through
// the whole road, avra alone on the generated ".asm" (with the arguments of
// the assembler phase), and tivc with the parser trace. Times are the best
// of N runs (the median is shown beside it); memory is the peak resident
// size of the child process. tivc is taken from the folder of this program.
//
// Then the first two phases alone, in this process: the precompiler on
// 20,000 lines (a main file of 10,000 lines with an include of 10,000 in its
// middle) and the scanner on 20,000 precompiled lines.
//
// With --vergleich it measures instead this tivc beside another build's
// (TIVC) up to the ".asm" file, the two taking turns on the same generated
// programs (default 1,000, 5,000 and 10,000 lines): CPU time (user and
// system) and wall time, best and median, peak memory, the ratio of the
// medians, and whether both wrote the same ".asm" byte for byte.
//
// Exit status: 0 when every program compiled and assembled (with
// --vergleich: and both texts are the same), 1 otherwise, 64 wrong call.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/compile/programm_generator.h"
#include "bench/prozesslauf.h"
#include "compiler/backend/assembler.h"
#include "compiler/frontend/compiler.h"
#include "compiler/frontend/fehler.h"
#include "compiler/frontend/host.h"
#include "compiler/frontend/scanner.h"
#include "compiler/frontend/si_arr.h"
#include "platform/temp_ordner.h"
#include "platform/textdatei.h"

namespace fs = std::filesystem;

namespace {

using tivora::bench::Ausfuehren;
using tivora::bench::Lauf;

constexpr const char* kAufruf =
    "Aufruf: tv_bench_uebersetzung [--laeufe=N] [--ordner=DIR] [--behalten]\n"
    "        tv_bench_uebersetzung --vergleich=TIVC [--zeilen=N,M,...] [--laeufe=N] [--ordner=DIR] [--behalten]\n";

std::string Text_lesen(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

struct Messung {
  double beste = 0;   // seconds, best run
  double median = 0;  // seconds
  double rss_mb = 0;  // highest peak of all runs
  bool ok = true;
  std::string ausgabe;  // output of the last failed run
};

// Best and median of some times.
std::pair<double, double> Beste_und_Median(std::vector<double> zeiten) {
  if (zeiten.empty()) return {0, 0};
  std::sort(zeiten.begin(), zeiten.end());
  return {zeiten.front(), zeiten[zeiten.size() / 2]};
}

Messung Messen(int laeufe, const fs::path& programm, const std::vector<std::string>& argumente,
               const fs::path& ordner, const fs::path& ausgabe) {
  Messung m;
  std::vector<double> zeiten;
  for (int i = 0; i < laeufe; ++i) {
    const Lauf l = Ausfuehren(programm, argumente, ordner, ausgabe);
    if (!l.gestartet || l.status != 0) {
      m.ok = false;
      m.ausgabe = Text_lesen(ausgabe);
      return m;
    }
    zeiten.push_back(l.sekunden);
    m.rss_mb = std::max(m.rss_mb, l.rss_mb);
  }
  std::sort(zeiten.begin(), zeiten.end());
  m.beste = zeiten.front();
  m.median = zeiten[zeiten.size() / 2];
  return m;
}

struct Programm {
  int32_t zeilen = 0;
  std::size_t dateien = 0;
  fs::path ordner;
};

Programm Schreiben(const fs::path& ordner, int32_t zeilen) {
  tivora::bench::Generator_Optionen o;
  o.zeilen = zeilen;
  Programm p;
  p.ordner = ordner;
  fs::remove_all(ordner);
  fs::create_directories(ordner);
  for (const auto& d : tivora::bench::Programm_erzeugen(o)) {
    std::ofstream(ordner / d.name, std::ios::binary) << d.text;
    p.zeilen += d.zeilen;
    ++p.dateien;
  }
  return p;
}

const std::string kHaupt = tivora::bench::Generator_Optionen{}.programm;

bool Zahl_lesen(std::string_view text, int& wert) {
  if (text.empty() || text.size() > 6) return false;
  wert = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    wert = wert * 10 + (c - '0');
  }
  return wert > 0;
}

std::string Fest(double wert, int stellen) {
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%.*f", stellen, wert);
  return puffer;
}

std::string Tausender(double wert) {
  const std::string ziffern = std::to_string(static_cast<long long>(wert + 0.5));
  std::string s;
  for (std::size_t i = 0; i < ziffern.size(); ++i) {
    if (i > 0 && (ziffern.size() - i) % 3 == 0) s += '.';
    s += ziffern[i];
  }
  return s;
}

// A host that shows nothing: the phases measured alone.
class Stiller_Host : public tivora::Compiler_Host {
 public:
  tivora::Compiler_Einstellungen einstellungen;
  void Zeile_hinzufuegen(std::string_view) override {}
  void Meldung_ausgeben(std::string_view, uint32_t) override {}
  void Letzte_Zeile_ersetzen(std::string_view) override {}
  void INC_Datei_laden(int32_t, const tivora::INCLUDE_RECORD&) override {}
  void INC_Tab_anzeigen(int32_t) override {}
  std::string Fehlerstelle_anzeigen(int32_t, int32_t) override { return {}; }
  const tivora::Compiler_Einstellungen& Einstellungen() const override { return einstellungen; }
};

struct Phasenzeit {
  double beste = 0, median = 0;  // seconds
  bool ok = true;
};

template <typename Lauf>
Phasenzeit Phase_messen(int laeufe, Lauf lauf) {
  Phasenzeit p;
  std::vector<double> zeiten;
  for (int i = 0; i < laeufe; ++i) {
    const auto anfang = std::chrono::steady_clock::now();
    p.ok = lauf() && p.ok;
    zeiten.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count());
  }
  std::sort(zeiten.begin(), zeiten.end());
  p.beste = zeiten.front();
  p.median = zeiten[zeiten.size() / 2];
  return p;
}

// The precompiler on 20,000 lines: a main file of 10,000 with an include of
// 10,000 spliced in at its line 5,000.
Phasenzeit Precompiler_messen(int laeufe) {
  tivora::plattform::Temp_Ordner ordner("tv_bench_pre_");
  std::vector<std::string> haupt, include;
  for (int i = 0; i < 10000; ++i) {
    haupt.push_back("x := " + std::to_string(i) + ";");
    include.push_back("x := " + std::to_string(i) + ";");
  }
  haupt[5000] = "{$I gross.inc}";
  tivora::plattform::Textdatei_schreiben(ordner.pfad() / "gross.inc", include);
  tivora::plattform::Textdatei_schreiben(ordner.pfad() / "prog.pas", haupt);
  Stiller_Host host;
  host.einstellungen.source_path = ordner.pfad();
  host.einstellungen.source_name = "prog";
  tivora::Fehler_class fehler;
  tivora::Compiler_class compiler(fehler, host);
  return Phase_messen(laeufe, [&] {
    fehler = tivora::Fehler_class{};
    compiler.Start_PreCompiler();
    return !fehler.Fehler_vorhanden && compiler.PRE_Liste.size() == 20000;
  });
}

// The scanner on 20,000 precompiled lines of eleven items each.
Phasenzeit Scanner_messen(int laeufe) {
  std::vector<std::string> zeilen;
  for (int i = 0; i < 20000; ++i) {
    char kopf[16];
    std::snprintf(kopf, sizeof kopf, "001%04d", i % 10000);
    zeilen.push_back(kopf + ("IF wert_" + std::to_string(i) + " >= $1F THEN zaehler := zaehler + 1; { Kommentar }"));
  }
  Stiller_Host host;
  tivora::Fehler_class fehler;
  tivora::SI_ARR_class arr;
  tivora::Scanner_class scanner(fehler, host);
  return Phase_messen(laeufe, [&] {
    fehler = tivora::Fehler_class{};
    scanner.Scanner(zeilen, arr);
    return !fehler.Fehler_vorhanden && scanner.SI_ARR_SCAN_zaehler == 20000 * 11 + 1;
  });
}

// This tivc (A) beside another build's (B) up to the ".asm" file, taking
// turns on the same generated programs; both texts must be the same.
int Vergleichen(const fs::path& tivc, const fs::path& andere, const std::vector<int32_t>& groessen, int laeufe,
                const fs::path& ordner) {
  std::printf("Vergleich bis .asm (--nur-asm), Controller ATMEGA2560, %d Laeufe im Wechsel\n  A: %s\n  B: %s\n\n",
              laeufe, tivc.c_str(), andere.c_str());
  std::printf("%7s | %-33s | %-33s | %-13s | %s\n", "", "A: CPU ms / Wand ms (bester, Med.)", "B: CPU ms / Wand ms (bester, Med.)",
              "A/B (Median)", "");
  std::printf("%7s | %7s %7s %7s %7s %4s | %7s %7s %7s %7s %4s | %6s %6s | %s\n", "Zeilen", "CPU", "Med.", "Wand",
              "Med.", "MB", "CPU", "Med.", "Wand", "Med.", "MB", "CPU", "Wand", ".asm gleich");
  const fs::path protokoll = ordner / "ausgabe.txt";
  const std::string haupt = kHaupt + ".pas";
  bool ok = true;
  for (const int32_t zeilen : groessen) {
    const Programm p[2] = {Schreiben(ordner / ("a" + std::to_string(zeilen)), zeilen),
                           Schreiben(ordner / ("b" + std::to_string(zeilen)), zeilen)};
    const fs::path programm[2] = {tivc, andere};
    std::vector<double> cpu[2], wand[2];
    double rss[2] = {0, 0};
    for (int i = 0; i < laeufe && ok; ++i) {
      for (int seite = 0; seite < 2 && ok; ++seite) {
        const Lauf l = Ausfuehren(programm[seite], {"--nur-asm", haupt}, p[seite].ordner, protokoll);
        if (!l.gestartet || l.status != 0) {
          std::printf("*** %c mit %d Zeilen: Lauf fehlgeschlagen:\n%s\n", seite == 0 ? 'A' : 'B', p[seite].zeilen,
                      Text_lesen(protokoll).c_str());
          ok = false;
        }
        cpu[seite].push_back(l.cpu_sekunden);
        wand[seite].push_back(l.sekunden);
        rss[seite] = std::max(rss[seite], l.rss_mb);
      }
    }
    if (!ok) break;
    const bool gleich = Text_lesen(p[0].ordner / (kHaupt + ".asm")) == Text_lesen(p[1].ordner / (kHaupt + ".asm"));
    ok = ok && gleich;
    std::pair<double, double> c[2], w[2];
    for (int seite = 0; seite < 2; ++seite) {
      c[seite] = Beste_und_Median(cpu[seite]);
      w[seite] = Beste_und_Median(wand[seite]);
    }
    const auto ms = [](double s) { return Fest(s * 1000, 1); };
    std::printf("%7d | %7s %7s %7s %7s %4s | %7s %7s %7s %7s %4s | %6s %6s | %s\n", p[0].zeilen, ms(c[0].first).c_str(),
                ms(c[0].second).c_str(), ms(w[0].first).c_str(), ms(w[0].second).c_str(), Fest(rss[0], 1).c_str(),
                ms(c[1].first).c_str(), ms(c[1].second).c_str(), ms(w[1].first).c_str(), ms(w[1].second).c_str(),
                Fest(rss[1], 1).c_str(), Fest(c[0].second / c[1].second, 3).c_str(),
                Fest(w[0].second / w[1].second, 3).c_str(), gleich ? "ja" : "NEIN");
  }
  return ok ? 0 : 1;
}

// "4070,9658": the sizes of the comparison.
bool Groessen_lesen(std::string_view text, std::vector<int32_t>& groessen) {
  groessen.clear();
  while (!text.empty()) {
    const std::size_t komma = text.find(',');
    int n = 0;
    if (!Zahl_lesen(text.substr(0, komma), n)) return false;
    groessen.push_back(n);
    text = komma == std::string_view::npos ? std::string_view() : text.substr(komma + 1);
  }
  return !groessen.empty();
}

}  // namespace

int main(int argc, char** argv) {
  int laeufe = 7;
  fs::path ordner;
  bool behalten = false;
  fs::path vergleich;
  std::vector<int32_t> groessen = {1000, 5000, 10000};
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a.rfind("--laeufe=", 0) == 0 && Zahl_lesen(a.substr(9), laeufe)) continue;
    if (a.rfind("--vergleich=", 0) == 0 && a.size() > 12) {
      vergleich = fs::absolute(fs::path(std::string(a.substr(12))));
      continue;
    }
    if (a.rfind("--zeilen=", 0) == 0 && Groessen_lesen(a.substr(9), groessen)) continue;
    if (a.rfind("--ordner=", 0) == 0 && a.size() > 9) {
      ordner = fs::path(std::string(a.substr(9)));
      continue;
    }
    if (a == "--behalten") {
      behalten = true;
      continue;
    }
    std::fprintf(stderr, "tv_bench_uebersetzung: ungueltiges Argument <%s>\n%s", argv[i], kAufruf);
    return 64;
  }

  std::error_code ec;
  const fs::path bin = fs::read_symlink("/proc/self/exe", ec).parent_path();
  const fs::path tivc = bin / "tivc";
  if (!fs::exists(tivc)) {
    std::fprintf(stderr, "tv_bench_uebersetzung: <%s> nicht gefunden\n", tivc.c_str());
    return 1;
  }
  bool temporaer = false;
  if (ordner.empty()) {
    std::string muster = (fs::temp_directory_path() / "tv_bench_XXXXXX").string();
    if (mkdtemp(muster.data()) == nullptr) {
      std::fprintf(stderr, "tv_bench_uebersetzung: kein temporaerer Ordner\n");
      return 1;
    }
    ordner = muster;
    temporaer = true;
  }
  ordner = fs::absolute(ordner);
  fs::create_directories(ordner);
  const fs::path protokoll = ordner / "ausgabe.txt";

  if (!vergleich.empty()) {
    if (!fs::exists(vergleich)) {
      std::fprintf(stderr, "tv_bench_uebersetzung: <%s> nicht gefunden\n", vergleich.c_str());
      return 1;
    }
    const int status = Vergleichen(tivc, vergleich, groessen, laeufe, ordner);
    if (temporaer && !behalten) fs::remove_all(ordner, ec);
    return status;
  }

  std::printf("Uebersetzungs-Benchmark: %s, Controller ATMEGA2560, bester von %d Laeufen\n", tivc.c_str(),
              laeufe);

  // The largest program: the most lines whose statements still fit the
  // statement table.
  const auto passt = [&](int32_t zeilen, bool& voll) {
    const Programm p = Schreiben(ordner / "suche", zeilen);
    const Lauf l = Ausfuehren(tivc, {"--nur-asm", kHaupt + ".pas"}, p.ordner, protokoll);
    const std::string aus = Text_lesen(protokoll);
    voll = l.status == 1 && aus.find("LEN_STM_LISTE") != std::string::npos;
    if (l.status != 0 && !voll) {
      std::printf("*** Das erzeugte Programm mit %d Zeilen laesst sich nicht uebersetzen:\n%s\n", zeilen, aus.c_str());
      std::exit(1);
    }
    return l.status == 0;
  };
  int32_t unten = 5000, oben = 40000;
  bool voll = false;
  if (!passt(unten, voll)) {
    std::printf("*** Schon 5000 Zeilen fuellen die Statement-Tabelle.\n");
    return 1;
  }
  if (passt(oben, voll)) unten = oben;
  while (oben - unten > 50) {
    const int32_t mitte = (unten + oben) / 2;
    if (passt(mitte, voll)) {
      unten = mitte;
    } else {
      oben = mitte;
    }
  }
  fs::remove_all(ordner / "suche");

  struct Ergebnis {
    Programm p;
    Messung asm_, strecke, avra, trace;
    double par_mb = 0;
  };
  std::vector<Ergebnis> ergebnisse;
  bool alles_ok = true;
  const fs::path avra = tivora::Assembler_Programm();
  for (const int32_t zeilen : {1000, 5000, unten}) {
    Ergebnis e;
    e.p = Schreiben(ordner / ("p" + std::to_string(zeilen)), zeilen);
    const std::string haupt = kHaupt + ".pas";
    e.asm_ = Messen(laeufe, tivc, {"--nur-asm", haupt}, e.p.ordner, protokoll);
    e.strecke = Messen(laeufe, tivc, {haupt}, e.p.ordner, protokoll);
    // avra alone, with the arguments of the assembler phase.
    const fs::path asm_datei = e.p.ordner / (kHaupt + ".asm");
    std::vector<std::string> avra_arg = {"-fI", "-o", (e.p.ordner / "avra.hex").string(), "-e",
                                         (e.p.ordner / "avra.eep").string(), "-l", (e.p.ordner / "avra.lst").string(),
                                         "-d", (e.p.ordner / "avra.obj").string(), "-I",
                                         (bin / "tv_assembler" / "include").string()};
    if (const fs::path eigene = tivora::Assembler_Includeordner(); !eigene.empty()) {
      avra_arg.push_back("-I");
      avra_arg.push_back(eigene.string());
    }
    avra_arg.insert(avra_arg.end(), {"-I", e.p.ordner.string(), asm_datei.string()});
    e.avra = Messen(laeufe, avra, avra_arg, bin / "tv_assembler", protokoll);
    e.trace = Messen(std::max(1, laeufe / 2), tivc, {"--nur-asm", "--trace", haupt}, e.p.ordner, protokoll);
    e.par_mb = static_cast<double>(fs::file_size(e.p.ordner / (kHaupt + ".par"), ec)) / (1024.0 * 1024.0);
    fs::remove(e.p.ordner / (kHaupt + ".par"), ec);
    for (const auto* m : {&e.asm_, &e.strecke, &e.avra, &e.trace}) {
      if (!m->ok) {
        std::printf("*** Programm mit %d Zeilen: Lauf fehlgeschlagen:\n%s\n", e.p.zeilen, m->ausgabe.c_str());
        alles_ok = false;
      }
    }
    ergebnisse.push_back(e);
  }

  std::printf("\n%-12s | %-33s | %-16s | %-9s | %-6s | %-18s\n", "", "bis .asm (--nur-asm)", "ganze Strecke",
              "avra", "", "--trace");
  std::printf("%7s %4s | %7s %7s %10s %6s | %7s %8s | %9s | %6s | %7s %10s\n", "Zeilen", "Dat.", "ms",
              "Median", "Zeilen/s", "MB", "ms", "MB", "ms allein", ".asm/", "ms", ".par MB");
  std::printf("%7s %4s | %7s %7s %10s %6s | %7s %8s | %9s | %6s | %7s %10s\n", "", "", "", "", "", "", "",
              "", "", "avra", "", "");
  for (const Ergebnis& e : ergebnisse) {
    std::printf("%7d %4zu | %7s %7s %10s %6s | %7s %8s | %9s | %6s | %7s %10s\n", e.p.zeilen, e.p.dateien,
                Fest(e.asm_.beste * 1000, 1).c_str(), Fest(e.asm_.median * 1000, 1).c_str(),
                Tausender(e.p.zeilen / e.asm_.beste).c_str(), Fest(e.asm_.rss_mb, 1).c_str(),
                Fest(e.strecke.beste * 1000, 1).c_str(), Fest(e.strecke.rss_mb, 1).c_str(),
                Fest(e.avra.beste * 1000, 1).c_str(), Fest(e.asm_.beste / e.avra.beste, 2).c_str(),
                Fest(e.trace.beste * 1000, 1).c_str(), Fest(e.par_mb, 1).c_str());
  }

  // Goals, measured on the largest program against the smallest.
  // Growth is the cost per line of the largest program over the cost per
  // line of a smaller one: 1.0 is linear, 1.1 allows 11 times the cost for
  // 10 times the lines.
  const Ergebnis& k = ergebnisse.front();
  const Ergebnis& m = ergebnisse[1];
  const Ergebnis& g = ergebnisse.back();
  const auto wachstum = [&](double gross, double mittel, double klein) {
    const auto je_zeile = [](double kosten, int32_t zeilen) { return kosten / zeilen; };
    const double g_z = je_zeile(gross, g.p.zeilen);
    return std::max(g_z / je_zeile(klein, k.p.zeilen), g_z / je_zeile(mittel, m.p.zeilen));
  };
  const double zeit_linear = wachstum(g.asm_.beste, m.asm_.beste, k.asm_.beste);
  const double trace_linear = wachstum(g.trace.beste, m.trace.beste, k.trace.beste);
  const double speicher_linear = wachstum(g.asm_.rss_mb, m.asm_.rss_mb, k.asm_.rss_mb);
  const auto ziel = [](bool erfuellt) { return erfuellt ? "erfuellt" : "VERFEHLT"; };
  const double tempo = g.p.zeilen / g.asm_.beste;
  std::printf("\nGroesstes Programm: %d Zeilen in %zu Dateien", g.p.zeilen, g.p.dateien);
  if (oben > unten) std::printf(" (mit %d Zeilen laeuft die Statement-Tabelle ueber)", oben);
  std::printf("\n");
  std::printf("  bis .asm mindestens 200.000 Zeilen/s:          %s Zeilen/s  %s\n", Tausender(tempo).c_str(),
              ziel(tempo >= 200000));
  std::printf("  Spitzenspeicher bis .asm unter 40 MB:          %s MB  %s\n", Fest(g.asm_.rss_mb, 1).c_str(),
              ziel(g.asm_.rss_mb < 40));
  std::printf("  Zeit je Zeile gross/klein hoechstens 1,1:      %s  %s\n", Fest(zeit_linear, 2).c_str(),
              ziel(zeit_linear <= 1.1));
  std::printf("  Speicher je Zeile gross/klein hoechstens 1,1:  %s  %s\n", Fest(speicher_linear, 2).c_str(),
              ziel(speicher_linear <= 1.1));
  std::printf("  mit --trace Zeit je Zeile gross/klein <= 1,1:  %s  %s\n", Fest(trace_linear, 2).c_str(),
              ziel(trace_linear <= 1.1));
  std::printf("  bis .asm unter der halben avra-Zeit:           %s  %s\n", Fest(g.asm_.beste / g.avra.beste, 2).c_str(),
              ziel(g.asm_.beste < 0.5 * g.avra.beste));

  // The first two phases alone.
  const Phasenzeit pre = Precompiler_messen(laeufe);
  const Phasenzeit scan = Scanner_messen(laeufe);
  std::printf("\nPhasen allein auf 20.000 Zeilen (bester / Median von %d Laeufen):\n", laeufe);
  std::printf("  Precompiler unter 200 ms:                      %s / %s ms  %s\n", Fest(pre.beste * 1000, 1).c_str(),
              Fest(pre.median * 1000, 1).c_str(), ziel(pre.ok && pre.beste < 0.2));
  std::printf("  Scanner unter 500 ms:                          %s / %s ms  %s\n", Fest(scan.beste * 1000, 1).c_str(),
              Fest(scan.median * 1000, 1).c_str(), ziel(scan.ok && scan.beste < 0.5));
  alles_ok = alles_ok && pre.ok && scan.ok;

  if (temporaer && !behalten) fs::remove_all(ordner, ec);
  return alles_ok ? 0 : 1;
}
