// The shipped example programs proven in the simulator: each is compiled,
// assembled and run, and what it does (port pattern, serial text, results
// in memory) is checked against values worked out here.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "compiler/codegen/currency.h"
#include "tests/e2e/ende_zu_ende.h"
#include "tests/kompilieren.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

fs::path Beispielordner() { return fs::path(TV_QUELLORDNER) / "examples"; }

std::string Beispiel(const std::string& name) {
  const std::string text = Datei_lesen(Beispielordner() / name);
  EXPECT_FALSE(text.empty()) << name;
  return text;
}

// The text with one occurrence of `alt` replaced, for a variant of an example.
std::string Ersetzt(std::string text, const std::string& alt, const std::string& neu) {
  const auto p = text.find(alt);
  EXPECT_NE(p, std::string::npos) << alt;
  if (p != std::string::npos) text.replace(p, alt.size(), neu);
  return text;
}

// ---------------------------------------------------------------------------
// Every example as a user compiles it: the console compiler with log files
// and parser trace, in a copy of the examples folder.

TEST(Beispiele, EveryExampleCompilesWithTivc) {
  Temp_Ordner o;
  std::vector<std::string> programme;
  for (const fs::directory_entry& e : fs::directory_iterator(Beispielordner())) {
    const std::string endung = e.path().extension().string();
    if (endung != ".pas" && endung != ".inc") continue;
    fs::copy_file(e.path(), o.pfad() / e.path().filename());
    if (endung == ".pas") programme.push_back(e.path().filename().string());
  }
  std::sort(programme.begin(), programme.end());
  for (const char* name : {"ausdruecke.pas", "blinklicht.pas", "empty.pas", "lauflicht.pas", "tabelle.pas",
                           "uart_zaehler.pas", "waehrung.pas", "zustandsautomat.pas"})
    EXPECT_TRUE(std::binary_search(programme.begin(), programme.end(), name)) << name;

  for (const std::string& name : programme) {
    const std::string befehl = "cd '" + o.pfad().string() + "' && '" TV_TIVC "' --log --trace '" + name + "' 2>&1";
    FILE* p = popen(befehl.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string ausgabe;
    char puffer[4096];
    for (std::size_t n; (n = fread(puffer, 1, sizeof puffer, p)) > 0;) ausgabe.append(puffer, n);
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ":\n" << ausgabe;
    EXPECT_NE(ausgabe.find("Assembly complete with no errors."), std::string::npos) << name << ":\n" << ausgabe;
    const std::string stamm = fs::path(name).stem().string();
    EXPECT_TRUE(fs::exists(o.pfad() / (stamm + ".hex"))) << name;
    EXPECT_TRUE(fs::exists(o.pfad() / (stamm + ".par"))) << name;
  }
}

// ---------------------------------------------------------------------------
// empty.pas: the smallest program sets up the stack and comes to its halt
// loop at once, the stack pointer back at the end of the RAM.

TEST(Beispiele, EmptySetsUpTheStackAndHalts) {
  auto u = Uebersetzen(Beispiel("empty.pas"));
  ASSERT_TRUE(u->ok()) << u->bericht();

  sim::Simulator s = Simulieren(*u, "ATMEGA328P");
  // A stack pointer away from the end of the RAM: only the program's own
  // set-up brings it back.
  s.sp_setzen(0x0200);
  const sim::Laufergebnis e = s.bis_halt(1000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(s.sp(), s.ramend());
}

// ---------------------------------------------------------------------------
// lauflicht.pas

// Cycles of one timer 0 overflow with the prescaler 1024.
constexpr uint64_t kTick = 256 * 1024;

// The value of PORTB after each write that changed it, with its cycle.
struct Portstand {
  uint64_t zyklus;
  uint8_t wert;
};

std::vector<Portstand> Portverlauf(const sim::Simulator& s, char port) {
  std::map<uint64_t, std::vector<std::pair<int, bool>>> nach_zyklus;
  for (int bit = 0; bit < 8; ++bit)
    for (const sim::Pinwechsel& w : s.pinwechsel(port, bit)) nach_zyklus[w.zyklus].push_back({bit, w.pegel});
  std::vector<Portstand> verlauf;
  uint8_t wert = 0;
  for (const auto& [zyklus, wechsel] : nach_zyklus) {
    for (const auto& [bit, pegel] : wechsel) {
      if (pegel) wert = static_cast<uint8_t>(wert | (1u << bit));
      else wert = static_cast<uint8_t>(wert & ~(1u << bit));
    }
    verlauf.push_back({zyklus, wert});
  }
  return verlauf;
}

TEST(Beispiele, LauflichtRunsBackAndForthAtTheSpeedOfEachRound) {
  auto u = Uebersetzen(Beispiel("lauflicht.pas"), {{"lauflicht_hilfen.inc", Beispiel("lauflicht_hilfen.inc")}});
  ASSERT_TRUE(u->ok()) << u->bericht();

  sim::Simulator s = Simulieren(*u, "ATMEGA328P");
  for (int bit = 0; bit < 8; ++bit) s.pin_beobachten('B', bit);
  s.pin_beobachten('D', 7);
  // Round 0 takes 14 steps of 3 ticks, rounds 1 and 2 steps of 6 ticks
  // (CASE on the round); run into the second step of round 2.
  const sim::Laufergebnis e = s.zyklen_laufen((14 * 3 + 14 * 6 + 10) * kTick);
  ASSERT_FALSE(e.abgestuerzt()) << sim::Beschreibung(e);

  const std::vector<Portstand> v = Portverlauf(s, 'B');
  ASSERT_EQ(v.size(), 30u);
  // The light walks 0..7 and back 6..1, then again from 0; one LED at a time.
  for (std::size_t k = 0; k < v.size(); ++k) {
    const std::size_t p = k % 14;
    const int led = p <= 7 ? static_cast<int>(p) : static_cast<int>(14 - p);
    EXPECT_EQ(v[k].wert, 1u << led) << "step " << k;
  }
  // Each step lasts its round's number of ticks: the wait counts whole
  // overflows, so the writes follow the overflows closely. The first step
  // began a little after the timer was started.
  for (std::size_t k = 2; k < v.size(); ++k) {
    const uint64_t ticks = (k - 1) / 14 == 0 ? 3 : 6;
    EXPECT_NEAR(static_cast<double>(v[k].zyklus - v[k - 1].zyklus), static_cast<double>(ticks * kTick), 200.0)
        << "step " << k;
  }
  EXPECT_LT(v[1].zyklus - v[0].zyklus, 3 * kTick);
  EXPECT_GT(v[1].zyklus - v[0].zyklus, 3 * kTick - 5000);
  // The check LED on PD7 changes at each turn: on with LED 7, off with LED 0.
  const std::vector<sim::Pinwechsel>& kontroll = s.pinwechsel('D', 7);
  ASSERT_EQ(kontroll.size(), 4u);
  for (std::size_t i = 0; i < kontroll.size(); ++i) {
    EXPECT_EQ(kontroll[i].pegel, i % 2 == 0) << "turn " << i;
    const Portstand& umkehr = v[7 * (i + 1)];
    EXPECT_LT(umkehr.zyklus - kontroll[i].zyklus, 200u) << "turn " << i;
  }
  EXPECT_EQ(s.wert("RUNDE"), 2u);
  // The timer's interrupt counted the overflows in a WORD.
  EXPECT_NEAR(static_cast<double>(s.wert("ZEIT", 2)), static_cast<double>(s.zyklen() / kTick), 1.0);

  // The expression examples before the loop.
  EXPECT_EQ(s.wert_mit_vorzeichen("PREIS", 8), -495000);  // (12.5 * 2 - 0.25) / -0.5
  EXPECT_EQ(s.bytes("MELDUNG", 7), (std::vector<uint8_t>{6, 'H', 'a', 'l', 'l', 'o', '*'}));
  EXPECT_EQ(s.wert("ZEICHEN"), static_cast<uint64_t>('H'));
  EXPECT_EQ(s.wert("SUMME", 4), 82u);  // byte 1 of 21 * 1000
  EXPECT_EQ(s.wert("AKTIV"), 0u);
  EXPECT_EQ(s.wert("ZAEHLER"), 9u);  // 200 MOD 7 = 4; SHL, SHR, DEC: 3; OR $10, AND $1E, DIV 2: 9
  EXPECT_EQ(s.daten(s.adresse("FELD") + 1 * 8 + 2), 200u);
}

// ---------------------------------------------------------------------------
// uart_zaehler.pas

std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> zeilen;
  std::size_t anfang = 0;
  for (std::size_t p; (p = text.find("\r\n", anfang)) != std::string::npos; anfang = p + 2)
    zeilen.push_back(text.substr(anfang, p - anfang));
  return zeilen;
}

// Runs the counter until at least `anzahl` lines after the title have gone out.
std::vector<std::string> Zaehlerzeilen(const std::string& quelle, std::size_t anzahl) {
  auto u = Uebersetzen(quelle);
  EXPECT_TRUE(u->ok()) << u->bericht();
  if (!u->ok()) return {};
  sim::Simulator s = Simulieren(*u, "ATMEGA328P");
  std::vector<std::string> zeilen;
  // One character at 9600 baud takes about 16,700 cycles.
  for (int runde = 0; runde < 400 && zeilen.size() < anzahl + 1; ++runde) {
    const sim::Laufergebnis e = s.zyklen_laufen(200'000);
    EXPECT_FALSE(e.abgestuerzt()) << sim::Beschreibung(e);
    if (e.abgestuerzt()) return {};
    zeilen = Zeilen(s.uart());
  }
  return zeilen;
}

TEST(Beispiele, UartZaehlerSendsTitleAndCountsInDecimal) {
  const std::vector<std::string> z = Zaehlerzeilen(Beispiel("uart_zaehler.pas"), 120);
  ASSERT_GE(z.size(), 121u);
  EXPECT_EQ(z[0], "TIVORA-Zaehler");
  for (std::size_t k = 0; k < 120; ++k) EXPECT_EQ(z[k + 1], std::to_string(k));
}

TEST(Beispiele, UartZaehlerPrintsEveryWidthAndWrapsAfter65535) {
  struct Fall {
    unsigned start;
    std::vector<std::string> erwartet;
  };
  const Fall faelle[] = {
      {998, {"998", "999", "1000", "1001"}},
      {9999, {"9999", "10000", "10001"}},
      {65534, {"65534", "65535", "0", "1", "2"}},
  };
  for (const Fall& f : faelle) {
    const std::string quelle = Ersetzt(Beispiel("uart_zaehler.pas"), "START : WORD = 0;",
                                       "START : WORD = " + std::to_string(f.start) + ";");
    const std::vector<std::string> z = Zaehlerzeilen(quelle, f.erwartet.size());
    ASSERT_GE(z.size(), f.erwartet.size() + 1) << f.start;
    EXPECT_EQ(std::vector<std::string>(z.begin() + 1, z.begin() + 1 + static_cast<long>(f.erwartet.size())),
              f.erwartet)
        << f.start;
  }
}

// ---------------------------------------------------------------------------
// Programs that compute and stop: run to the halt loop.

sim::Simulator Bis_zum_Ende(const std::string& quelle, const std::string& controller) {
  auto u = Uebersetzen(quelle);
  EXPECT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, controller);
  if (!u->ok()) return s;
  const sim::Laufergebnis e = s.bis_halt(20'000'000);
  EXPECT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(s.sp(), s.ramend()) << "the stack must be where the frame left it";
  return s;
}

std::string Auf_Controller(const std::string& quelle, const std::string& controller) {
  return Ersetzt(quelle, "DEVICE = ATMEGA328P;", "DEVICE = " + controller + ";");
}

// ---------------------------------------------------------------------------
// waehrung.pas

int64_t Betrag(const char* text) {
  int64_t wert = 0;
  EXPECT_EQ(Currency_lesen(text, wert), Currency_Lesefehler::keiner) << text;
  return wert;
}

TEST(Beispiele, WaehrungComputesTheReceiptLikeTheReference) {
  // The receipt step by step with the run-time reference arithmetic.
  int64_t netto = 0;
  for (int i = 0; i < 3; ++i) netto = Currency_plus(netto, Betrag("1.49"));
  netto = Currency_plus(netto, Betrag("24.90"));
  const int64_t stoff = Currency_mal_Laufzeit(Betrag("7.98"), Betrag("2.5"));
  netto = Currency_plus(netto, stoff);
  EXPECT_EQ(netto, Betrag("49.32"));
  const int64_t rabatt = Currency_mal_Laufzeit(netto, Betrag("0.03"));
  netto = Currency_minus(netto, rabatt);
  const int64_t brutto = Currency_mal_Laufzeit(netto, Betrag("1.19"));
  const int64_t steuer = Currency_minus(brutto, netto);
  const bool versandfrei = brutto >= Betrag("50");
  const int64_t versand = versandfrei ? 0 : Betrag("4.95");
  int64_t gesamt = Currency_plus(brutto, versand);
  gesamt = Currency_plus(gesamt, Betrag("-10"));
  const int64_t anteil = Currency_durch_Laufzeit(gesamt, Betrag("3"));
  const int64_t rest = Currency_minus(gesamt, Currency_mal_Laufzeit(anteil, Betrag("3")));
  const int64_t wechselgeld = Currency_minus(Betrag("40"), gesamt);
  // A few of them worked out by hand: 47.8404 * 1.19 = 56.930076 is cut
  // after the fourth decimal; 46.93 / 3 leaves 0.0001.
  EXPECT_EQ(brutto, Betrag("56.93"));
  EXPECT_EQ(anteil, Betrag("15.6433"));
  EXPECT_EQ(rest, Betrag("0.0001"));
  EXPECT_EQ(wechselgeld, Betrag("-6.93"));

  for (const char* controller : {"ATMEGA328P", "ATMEGA2560"}) {
    SCOPED_TRACE(controller);
    sim::Simulator s = Bis_zum_Ende(Auf_Controller(Beispiel("waehrung.pas"), controller), controller);
    const std::pair<const char*, int64_t> erwartet[] = {
        {"NETTO", netto},   {"RABATT", rabatt},         {"POSTEN", stoff},   {"BRUTTO", brutto},
        {"STEUER", steuer}, {"VERSANDKOSTEN", versand}, {"GESAMT", gesamt},  {"ANTEIL", anteil},
        {"REST", rest},     {"WECHSELGELD", wechselgeld}, {"STUECKPREIS", Betrag("7.98")},
    };
    for (const auto& [name, wert] : erwartet)
      EXPECT_EQ(s.wert_mit_vorzeichen(name, 8), wert) << name << " = " << Currency_Text(s.wert_mit_vorzeichen(name, 8));
    EXPECT_EQ(s.wert("VERSANDFREI"), versandfrei ? 0xFFu : 0x00u);
    EXPECT_EQ(s.wert("REICHT"), wechselgeld >= 0 ? 0xFFu : 0x00u);
  }
}

// ---------------------------------------------------------------------------
// zustandsautomat.pas

TEST(Beispiele, ZustandsautomatDebouncesTheButton) {
  auto u = Uebersetzen(Beispiel("zustandsautomat.pas"));
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, "ATMEGA328P");
  s.pin_beobachten('B', 5);
  const sim::Laufergebnis e = s.bis_halt(5'000'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);

  // The state after each of the 48 samples (0 released, 1 maybe pressed,
  // 2 pressed, 3 maybe released), worked out by hand from the table: the
  // single 1 at sample 4, the 1 at 6 and the pair at 36/37 are too short;
  // the presses count at 10, 26 and 44, the releases at 20 and 35; the
  // drops at 17 and 30 are too short.
  const std::string verlauf =
      "0000" "1010" "1122" "2222" "3233" "0000"
      "1122" "2232" "2330" "1100" "0011" "2233";
  ASSERT_EQ(verlauf.size(), 48u);
  const std::vector<uint8_t> ist = s.bytes("VERLAUF", 48);
  for (std::size_t k = 0; k < 48; ++k) EXPECT_EQ(ist[k], verlauf[k] - '0') << "sample " << k;

  EXPECT_EQ(s.bytes("PROTOKOLL", 6), (std::vector<uint8_t>{5, 'D', 'L', 'D', 'L', 'D'}));
  EXPECT_EQ(s.wert("ANZAHL", 2), 5u);
  EXPECT_EQ(s.bytes("ZEITPUNKTE", 5), (std::vector<uint8_t>{10, 20, 26, 35, 44}));
  EXPECT_EQ(s.wert("ZUSTAND"), 3u);
  EXPECT_EQ(s.wert("GLEICH"), 2u);

  // The LED follows the debounced button: on, off, on, off, on.
  const std::vector<sim::Pinwechsel>& led = s.pinwechsel('B', 5);
  ASSERT_EQ(led.size(), 5u);
  for (std::size_t k = 0; k < led.size(); ++k) EXPECT_EQ(led[k].pegel, k % 2 == 0) << "change " << k;
}

// ---------------------------------------------------------------------------
// tabelle.pas

uint8_t Crc8_bitweise(const std::vector<uint8_t>& daten) {
  uint8_t crc = 0;
  for (uint8_t b : daten) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = static_cast<uint8_t>(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
  }
  return crc;
}

TEST(Beispiele, TabelleReadsCrcAndSineTablesFromFlash) {
  std::vector<uint8_t> daten;
  for (unsigned k = 0; k < 8; ++k) daten.push_back(static_cast<uint8_t>(k * 37));
  const uint8_t crc_text = Crc8_bitweise({'1', '2', '3', '4', '5', '6', '7', '8', '9'});
  ASSERT_EQ(crc_text, 0xF4);  // the published check value of this CRC-8

  // The ATmega2560 reads its flash tables with ELPM and calls with CALL.
  for (const char* controller : {"ATMEGA328P", "ATMEGA2560"}) {
    SCOPED_TRACE(controller);
    sim::Simulator s = Bis_zum_Ende(Auf_Controller(Beispiel("tabelle.pas"), controller), controller);
    EXPECT_EQ(s.wert("CRC_PRUEFTEXT"), crc_text);
    EXPECT_EQ(s.bytes("DATEN", 8), daten);
    EXPECT_EQ(s.wert("CRC_DATEN"), Crc8_bitweise(daten));
    for (unsigned k = 0; k < 64; ++k) {
      const long soll = 10000 + std::lround(10000.0 * std::sin(2.0 * M_PI * k / 64.0));
      const unsigned ist = s.daten(s.adresse("WELLE") + 2 * k) + 256u * s.daten(s.adresse("WELLE") + 2 * k + 1);
      EXPECT_EQ(static_cast<long>(ist), soll)
          << "step " << k;
    }
  }
}

// ---------------------------------------------------------------------------
// ausdruecke.pas

struct Soll {
  const char* name;
  std::size_t breite;
  uint64_t wert;
};

TEST(Beispiele, AusdrueckeLeavesEveryResultInMemory) {
  // The program's steps, computed here in the width of each type.
  const uint8_t b_summe = 17 + 200;
  const uint8_t b_produkt = static_cast<uint8_t>(b_summe * 3);
  const uint8_t b_quotient = b_summe / 10;
  const uint8_t b_rest = b_summe % 10;
  const uint8_t b_differenz = static_cast<uint8_t>(b_produkt - b_summe);
  const uint8_t b_tabelle = 36 | 0x40;  // QUADRATE[6] with bit 6 set
  const uint8_t b_schieben = static_cast<uint8_t>((((b_rest + 1) << 2) - 1) >> 1);
  const uint16_t w_summe = 60000 + 5535;
  const uint16_t w_produkt = static_cast<uint16_t>(uint16_t{b_differenz} * 300);
  const uint16_t w_quotient = w_produkt / 7;
  const uint16_t w_rest = w_produkt % 7;
  const uint16_t w_plus = static_cast<uint16_t>(w_rest * w_rest + 1);
  const uint16_t w_minus = static_cast<uint16_t>(1000 - w_plus * w_plus);
  const uint32_t d_produkt = 1000000u * 4000u;
  const uint32_t d_summe = d_produkt + 0x10000000u;
  const uint32_t d_quotient = d_summe / 12345;
  const uint32_t d_rest = d_summe % 12345;
  const uint32_t d_tabelle = 0x12345678;
  const int64_t c_produkt = Currency_mal_Laufzeit(31416, 20000);
  const int64_t c_quotient = Currency_durch_Laufzeit(c_produkt, 30000);
  const int64_t c_summe = Currency_plus(-75000, c_quotient);
  const int64_t c_quadrat = Currency_mal_Laufzeit(c_summe, c_summe);
  const uint8_t wahr = 0xFF, falsch = 0x00;

  const Soll soll[] = {
      {"B_SUMME", 1, b_summe},
      {"B_PRODUKT", 1, b_produkt},
      {"B_QUOTIENT", 1, b_quotient},
      {"B_REST", 1, b_rest},
      {"B_DIFFERENZ", 1, b_differenz},
      {"B_UND", 1, b_differenz & 0x0Fu},
      {"B_ODER", 1, b_quotient | 0x80u},
      {"B_TABELLE", 1, b_tabelle},
      {"B_SCHIEBEN", 1, b_schieben},
      {"B_LAENGE", 1, 7},
      {"B_LOW", 1, w_minus & 0xFFu},
      {"B_HIGH", 1, w_minus >> 8},
      {"B_HIGH_KONST", 1, 60000 >> 8},
      {"B_DWBYTE", 1, (d_tabelle >> 16) & 0xFF},
      {"B_DWBYTE_KONST", 1, (1000000 >> 16) & 0xFF},
      {"B_AUS_CHAR", 1, 86},
      {"B_LISTE", 1, 250},
      {"B_MATRIX", 1, w_minus >> 8},
      {"B_REGISTER", 1, b_tabelle},
      {"B_REGISTER_VAR", 1, 7},
      {"W_SUMME", 2, w_summe},
      {"W_UEBERLAUF", 2, static_cast<uint16_t>(w_summe + 1)},
      {"W_BREIT", 2, b_differenz},
      {"W_PRODUKT", 2, w_produkt},
      {"W_QUOTIENT", 2, w_quotient},
      {"W_REST", 2, w_rest},
      {"W_QUADRAT", 2, static_cast<uint16_t>(uint32_t{w_quotient} * w_quotient)},
      {"W_PLUS", 2, w_plus},
      {"W_MINUS", 2, w_minus},
      {"W_TABELLE", 2, 0xFFFE},
      {"W_UND", 2, w_produkt & 0x0FF0u},
      {"W_ODER", 2, w_rest | 0x8000u},
      {"W_DWLOW", 2, d_tabelle & 0xFFFF},
      {"W_DWHIGH", 2, d_tabelle >> 16},
      {"W_LISTE", 2, w_minus},
      {"W_REGISTER", 2, w_minus},
      {"W_REGISTER_VAR", 2, 0x0ABC},
      {"D_PRODUKT", 4, d_produkt},
      {"D_SUMME", 4, d_summe},
      {"D_QUOTIENT", 4, d_quotient},
      {"D_REST", 4, d_rest},
      {"D_TABELLE", 4, d_tabelle},
      {"D_DIFFERENZ", 4, static_cast<uint32_t>(d_tabelle - d_summe)},
      {"D_MAX", 4, std::max(d_tabelle, d_quotient)},
      {"D_MAX2", 4, std::max(d_rest, d_quotient)},
      {"D_SCHIEBEN", 4, (((0x00FFFFFFu + 1) >> 1) - 1) << 1},
      {"D_AUS_WORD", 4, w_minus},
      {"D_AUS_BYTE", 4, (d_tabelle >> 16) & 0xFF},
      {"C_PRODUKT", 8, static_cast<uint64_t>(c_produkt)},
      {"C_QUOTIENT", 8, static_cast<uint64_t>(c_quotient)},
      {"C_SUMME", 8, static_cast<uint64_t>(c_summe)},
      {"C_QUADRAT", 8, static_cast<uint64_t>(c_quadrat)},
      {"C_DIFFERENZ", 8, static_cast<uint64_t>(Currency_minus(c_quadrat, 31416))},
      {"Z_KONSTANTE", 1, 'A'},
      {"Z_TABELLE", 1, 'V'},
      {"Z_GROSS", 1, 'Q'},
      {"Z_AUS_TEXT", 1, 'o'},
      {"Z_GROSS2", 1, 'O'},
      {"Z_AUS_BYTE", 1, (d_tabelle >> 16) & 0xFF},
      {"F_GROESSER", 1, wahr},
      {"F_GLEICH", 1, wahr},
      {"F_KLEINER", 1, falsch},
      {"F_GROESSER_GLEICH", 1, falsch},
      {"F_KLEINER_GLEICH", 1, wahr},
      {"F_UNGLEICH", 1, wahr},
      {"F_KONSTANTE", 1, wahr},
      {"F_BIT_HIGH", 1, wahr},
      {"F_BIT_LOW", 1, falsch},
      {"F_GERADE", 1, wahr},
      {"F_UNGERADE", 1, falsch},
      {"F_VERGLEICH", 1, wahr},
      {"F_FALSCH", 1, falsch},
      {"I", 2, 5},
  };
  // Hand-checked anchors for the computed values.
  EXPECT_EQ(b_differenz, 178);
  EXPECT_EQ(w_minus, 711);
  EXPECT_EQ(c_quadrat, 292205);

  for (const char* controller : {"ATMEGA328P", "ATMEGA2560"}) {
    SCOPED_TRACE(controller);
    sim::Simulator s = Bis_zum_Ende(Auf_Controller(Beispiel("ausdruecke.pas"), controller), controller);
    for (const Soll& w : soll) {
      // Byte by byte, low byte first.
      std::vector<uint8_t> bytes;
      for (std::size_t k = 0; k < w.breite; ++k) bytes.push_back(static_cast<uint8_t>(w.wert >> (8 * k)));
      EXPECT_EQ(s.bytes(w.name, w.breite), bytes) << w.name;
    }
    const auto text = [](const std::string& t) {
      std::vector<uint8_t> v{static_cast<uint8_t>(t.size())};
      v.insert(v.end(), t.begin(), t.end());
      return v;
    };
    EXPECT_EQ(s.bytes("S_TEXT", 7), text("tivora"));
    EXPECT_EQ(s.bytes("S_LAENGER", 8), text("tivoraV"));
    EXPECT_EQ(s.bytes("S_ZEICHEN", 2), text("A"));
    const uint8_t lo = static_cast<uint8_t>(w_minus), hi = static_cast<uint8_t>(w_minus >> 8);
    EXPECT_EQ(s.bytes("LISTE", 6), (std::vector<uint8_t>{b_tabelle, static_cast<uint8_t>(lo + hi), 0, 0, 0, 250}));
    EXPECT_EQ(s.bytes("WORTE", 8), (std::vector<uint8_t>{0, 0, 0, 0, lo, hi, 0, 0}));
    std::vector<uint8_t> matrix(12, 0);
    matrix[1 * 4 + 0] = 17;
    matrix[2 * 4 + 3] = hi;
    EXPECT_EQ(s.bytes("MATRIX", 12), matrix);
    EXPECT_EQ(s.io("GPIOR0"), b_tabelle);
    EXPECT_EQ(s.io("GPIOR1"), lo);
    EXPECT_EQ(s.io("GPIOR2"), hi);
    EXPECT_EQ(s.io("OCR2A"), 7);
    EXPECT_EQ(s.io("UBRR0L"), 0xBC);
    EXPECT_EQ(s.io("UBRR0H"), 0x0A);
  }
}

}  // namespace
}  // namespace tivora::test
