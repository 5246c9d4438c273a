// The debugger from a stop to the values: a program with 20 watched
// variables stops in a loop at a marked line, once with 20 BYTEs and once
// with a mix (6 BYTE, 4 WORD, 4 DWORD, 2 CHAR, 2 BOOLEAN, 2 STRING of 8
// characters, in this order). It runs on a
// simulated ATmega328P at 16 MHz in real time behind a pseudo-terminal
// (bytes to the controller arrive one frame time after another, as on a
// wire); the windows of the program talk to it through Qt SerialPort, the
// debugger window's own 20 ms timer polling it.
//
// Measured at 9600 and 115200 baud (SYSTEM.INC's DBG_BAUD and the
// window's baud item), from the stop report "d...CR LF" arriving at the
// host (written to the pseudo-terminal) to the last of the 20 value lines
// in the main message list, for every stop of several rounds ("Weiter").
// The split: until the first request leaves the host (the poll), the
// requests (from the first to the last leaving the host), from the last
// request to the last reply on the line, and from there to its line in the
// message list.
//
//   tv_bench_ide_debugger [halte]

#include <QPushButton>

#include <array>
#include <atomic>
#include <mutex>
#include <thread>

#include "bench/ide/bench_hilfen.h"
#include "ide/compile_lampe.h"
#include "tests/sim/pty_bruecke.h"
#include "tests/sim/simulator.h"
#include "tools/debugger.h"
#include "tools/fenster/form_debugger.h"

using namespace tivora;
using namespace tivora::bench;

namespace {

constexpr int kVariablen = 20;

struct Variable {
  const char* name;
  const char* typ;
  const char* wert;
};

using Variablenliste = std::array<Variable, kVariablen>;

constexpr Variablenliste kBytes = {{
    {"B1", "BYTE", "1"},   {"B2", "BYTE", "2"},   {"B3", "BYTE", "3"},   {"B4", "BYTE", "4"},
    {"B5", "BYTE", "5"},   {"B6", "BYTE", "6"},   {"B7", "BYTE", "7"},   {"B8", "BYTE", "8"},
    {"B9", "BYTE", "9"},   {"B10", "BYTE", "10"}, {"B11", "BYTE", "11"}, {"B12", "BYTE", "12"},
    {"B13", "BYTE", "13"}, {"B14", "BYTE", "14"}, {"B15", "BYTE", "15"}, {"B16", "BYTE", "16"},
    {"B17", "BYTE", "17"}, {"B18", "BYTE", "18"}, {"B19", "BYTE", "19"}, {"B20", "BYTE", "20"},
}};

constexpr Variablenliste kGemischt = {{
    {"B1", "BYTE", "1"},         {"B2", "BYTE", "2"},         {"B3", "BYTE", "3"},
    {"B4", "BYTE", "4"},         {"B5", "BYTE", "5"},         {"B6", "BYTE", "6"},
    {"W1", "WORD", "1000"},      {"W2", "WORD", "2000"},      {"W3", "WORD", "3000"},
    {"W4", "WORD", "4000"},      {"D1", "DWORD", "100000"},   {"D2", "DWORD", "200000"},
    {"D3", "DWORD", "300000"},   {"D4", "DWORD", "400000"},   {"C1", "CHAR", "'A'"},
    {"C2", "CHAR", "'B'"},       {"O1", "BOOLEAN", "TRUE"},   {"O2", "BOOLEAN", "FALSE"},
    {"S1", "STRING[8]", "'ABCDEFGH'"}, {"S2", "STRING[8]", "'abcdefgh'"},
}};

// The program; `stopp` gets the 1-based line of the marked empty line.
std::string Quelle(const Variablenliste& liste, int baud, int& stopp) {
  std::string q = "PROGRAM Dbgbench;\nDEVICE = ATMEGA328P;\n\n";
  if (baud != 9600) q += "CONST\n  DBG_BAUD : DWORD = " + std::to_string(baud) + ";\n\n";
  q += "{$I SYSTEM.INC}\n\nVAR\n";
  for (const Variable& v : liste) q += std::string("  ") + v.name + " : " + v.typ + ";\n";
  q += "\nBEGIN\n  DBG_Init;\n";
  for (const Variable& v : liste) q += std::string("  ") + v.name + " := " + v.wert + ";\n";
  q += "  LOOP\n    INC(B1);\n";
  stopp = static_cast<int>(std::count(q.begin(), q.end(), '\n')) + 1;
  q += "\n    INC(B2);\n  ENDLOOP;\nEND Dbgbench.\n";
  return q;
}

// Times of one stop, from the bridge's thread and from the window's.
struct Halt {
  Zeit::time_point ankunft;         // "d" line complete at the host
  Zeit::time_point erste_anfrage;   // first request byte reached the bridge
  Zeit::time_point letzte_anfrage;  // last request byte reached the bridge
  Zeit::time_point letzte_antwort;  // last reply line complete at the host
  Zeit::time_point letzter_wert;    // the 20th value line in the message list
};

// Listens to the line: marks the stop report and the replies as they reach
// the host, the requests as they leave it.
class Leitung {
 public:
  void Hoeren(std::string_view bytes, bool zum_host) {
    const auto jetzt = Zeit::now();
    std::lock_guard<std::mutex> l(sperre_);
    if (!zum_host) {
      if (!halt_offen_) return;
      if (anfragen_ == 0) halt_.erste_anfrage = jetzt;
      halt_.letzte_anfrage = jetzt;
      for (char c : bytes) anfragen_ += (c >= 'A' && c <= 'Z' && c != 'D') ? 1 : 0;
      return;
    }
    for (char c : bytes) {
      if (c == '@') continue;  // the reset report has no line end
      zeile_ += c;
      if (c != '\n') continue;
      if (zeile_.size() > 1 && zeile_[0] == 'd') {
        halt_ = Halt{};
        halt_.ankunft = jetzt;
        halt_offen_ = true;
        anfragen_ = 0;
        antworten_ = 0;
      } else if (halt_offen_ && zeile_.size() > 1 && std::string_view("bwecos").find(zeile_[0]) != std::string::npos) {
        ++antworten_;
        halt_.letzte_antwort = jetzt;
      }
      zeile_.clear();
    }
  }
  bool Angekommen() {
    std::lock_guard<std::mutex> l(sperre_);
    return halt_offen_;
  }
  // The stop when all replies are on the line; nullopt before.
  std::optional<Halt> Vollstaendig() {
    std::lock_guard<std::mutex> l(sperre_);
    if (!halt_offen_ || antworten_ < kVariablen) return std::nullopt;
    return halt_;
  }
  void Naechster_Halt() {
    std::lock_guard<std::mutex> l(sperre_);
    halt_offen_ = false;
  }
  int Antworten() {
    std::lock_guard<std::mutex> l(sperre_);
    return antworten_;
  }

 private:
  std::mutex sperre_;
  std::string zeile_;
  Halt halt_;
  bool halt_offen_ = false;
  int anfragen_ = 0, antworten_ = 0;
};

bool Warten_bis(const std::function<bool()>& fertig, std::chrono::milliseconds frist) {
  const auto ende = Zeit::now() + frist;
  while (!fertig()) {
    if (Zeit::now() > ende) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

struct Ergebnis {
  const char* art = "";
  int baud = 0;
  Reihe gesamt, poll, pacing, draht, rest;
  uint64_t verloren = 0;
};

bool Messen(const fs::path& ordner, const Variablenliste& liste, int baud, int halte, Ergebnis& e) {
  e.baud = baud;
  int stopp = 0;
  fs::create_directories(ordner);
  { std::ofstream(ordner / "dbgbench.pas") << Quelle(liste, baud, stopp); }
  fs::copy_file(fs::path(TV_QUELLORDNER) / "data" / "tv_templates" / "SYSTEM.INC", ordner / "SYSTEM.INC");
  const int baud_index = baud == 9600 ? 5 : 9;
  Programmordner_einrichten(ordner, "dbgbench", false,
                            "[Debugger]\nIndex_BaudRate=" + std::to_string(baud_index) + "\n");
  {
    fs::create_directories(ordner / "bin" / "tv_debugger");
    std::ofstream beobachtet(ordner / "bin" / "tv_debugger" / "checked_Liste.txt");
    for (const Variable& v : liste) beobachtet << v.name << "\n";
  }

  auto p = Starten(ordner);
  TForm_TV& f = p->Form_TV();
  TForm_Debugger& d = p->Form_Debugger();
  d.Button_dbg_aktiv().click();
  f.Debug_Zeilen_eintragen();
  f.SynEdit_PASGutterClick(stopp);
  if (!f.Kompilieren() || f.Lampe().Compile_Status() != 3) {
    std::fprintf(stderr, "die Uebersetzung im Debug-Modus ist misslungen\n");
    for (const auto& z : p->Meldungen().Zeilen()) std::fprintf(stderr, "  %s\n", z.c_str());
    return false;
  }
  const ASM_VAR_REC& variablen = d.Logik().Variablen();
  int beobachtet = 0;
  for (int32_t i = 0; i < variablen.Anzahl(); ++i) beobachtet += variablen.Geprueft(i) ? 1 : 0;
  if (beobachtet != kVariablen) {
    std::fprintf(stderr, "%d statt %d beobachteter Variablen\n", beobachtet, kVariablen);
    return false;
  }

  sim::Simulator sim("ATMEGA328P");
  sim.laden(ordner / "dbgbench.hex", {}, {});
  sim::Pty_Bruecke brett(sim, sim::Empfangsmodell::Echter_Chip);
  Leitung leitung;
  brett.Mithoerer_setzen([&](std::string_view bytes, bool zum_host) { leitung.Hoeren(bytes, zum_host); });
  d.Logik().ComboBoxPort_Change(brett.Pfad());
  d.Button_Connect().click();
  if (!d.Logik().Port_verbunden() || !brett.Warten_bis_geoeffnet(std::chrono::seconds(2))) {
    std::fprintf(stderr, "der Port %s wurde nicht geoeffnet\n", brett.Pfad().c_str());
    return false;
  }
  brett.Starten();

  Meldungsliste& m = p->Meldungen();
  for (int halt = 0; halt <= halte; ++halt) {
    if (halt > 0) {
      // The user presses "Weiter" at any moment of the 20 ms poll: spread
      // the clicks evenly over it.
      const int warten_ms = (halt * 7) % TIMER_INTERVALL_MS;
      Warten_bis([] { return false; }, std::chrono::milliseconds(warten_ms));
      leitung.Naechster_Halt();
      d.BitBtn_Weiter().click();
    }
    if (!Warten_bis([&] { return leitung.Angekommen(); }, std::chrono::seconds(10))) {
      std::fprintf(stderr, "kein Halt gemeldet (%s)\n", brett.Fehler().c_str());
      return false;
    }
    Zeit::time_point letzter_wert;
    const bool ok = Warten_bis(
        [&] {
          if (m.Anzahl() < static_cast<std::size_t>(kVariablen) || leitung.Antworten() < kVariablen) return false;
          letzter_wert = Zeit::now();
          return true;
        },
        std::chrono::seconds(10));
    const std::optional<Halt> h = leitung.Vollstaendig();
    if (!ok || !h) {
      std::fprintf(stderr, "nach dem Halt %d nur %zu Wertzeilen, %d Antworten (%s)\n", halt, m.Anzahl(),
                   leitung.Antworten(), brett.Fehler().c_str());
      return false;
    }
    const std::string letzte = std::string("VAR - ") + liste[kVariablen - 1].name + "=";
    if (m.Zeile(0).rfind("VAR - B1=", 0) != 0 || m.Zeile(kVariablen - 1).rfind(letzte, 0) != 0) {
      std::fprintf(stderr, "unerwartete Wertzeilen: <%s> ... <%s>\n", m.Zeile(0).c_str(),
                   m.Zeile(kVariablen - 1).c_str());
      return false;
    }
    if (halt == 0) continue;  // the first stop comes right after the connection
    e.gesamt.Dazu(Ms(letzter_wert - h->ankunft));
    e.poll.Dazu(Ms(h->erste_anfrage - h->ankunft));
    e.pacing.Dazu(Ms(h->letzte_anfrage - h->erste_anfrage));
    e.draht.Dazu(Ms(h->letzte_antwort - h->letzte_anfrage));
    e.rest.Dazu(Ms(letzter_wert - h->letzte_antwort));
  }
  d.Button_Connect().click();
  brett.Anhalten();
  e.verloren = brett.Verlorene_Bytes();
  if (!brett.Fehler().empty()) {
    std::fprintf(stderr, "Fehler der Bruecke: %s\n", brett.Fehler().c_str());
    return false;
  }
  p.reset();
  QApplication::processEvents();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int halte = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  Plattform_waehlen();
  QApplication app(argc, argv);
  Temp_Ordner ordner("tv_bench_debugger_");
  const std::string last_vorher = Last();

  std::vector<Ergebnis> ergebnisse;
  const std::pair<const char*, const Variablenliste*> arten[] = {{"BYTE", &kBytes}, {"gemischt", &kGemischt}};
  for (const auto& [art, liste] : arten) {
    for (const int baud : {9600, 115200}) {
      Ergebnis e;
      e.art = art;
      if (!Messen(ordner.pfad() / (std::string(art) + std::to_string(baud)), *liste, baud, halte, e)) return 1;
      ergebnisse.push_back(e);
    }
  }

  std::printf("Debugger: Halt bis zur letzten von %d Wertzeilen, simuliertes Brett ATMEGA328P in Echtzeit ueber "
              "ein Pseudo-Terminal, %d Halte je Baudrate, Plattform %s; %s vorher, %s nachher\n",
              kVariablen, halte, qPrintable(QGuiApplication::platformName()), last_vorher.c_str(), Last().c_str());
  std::printf("%-8s | %7s | %9s %9s | %12s | %12s | %14s | %12s | %s\n", "Variablen", "Baud", "gesamt", "Median",
              "bis 1. Anfr.", "Anfragen", "letzte Anfr.", "bis Zeile", "verlorene");
  std::printf("%-8s | %7s | %9s %9s | %12s | %12s | %14s | %12s | %s\n", "", "", "bester ms", "ms", "Median ms",
              "Median ms", "bis Antwort ms", "Median ms", "Bytes");
  for (const Ergebnis& e : ergebnisse)
    std::printf("%-8s | %7d | %9.1f %9.1f | %12.1f | %12.1f | %14.1f | %12.1f | %llu\n", e.art, e.baud,
                e.gesamt.Beste(), e.gesamt.Median(), e.poll.Median(), e.pacing.Median(), e.draht.Median(),
                e.rest.Median(), static_cast<unsigned long long>(e.verloren));
  std::printf("Jede Anfrage geht hinaus, wenn die Antwort davor da ist; die Leitung traegt bei 9600 Baud etwa "
              "1,04 ms je Byte (Anfrage und Antwort eines BYTE: 14 Bytes), bei 115200 Baud etwa 0,09 ms.\n");
  return 0;
}
