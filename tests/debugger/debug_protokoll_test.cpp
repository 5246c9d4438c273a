// The receive side of the debug protocol: every reply kind with its text
// and colour, the error cases, resets, and that the display never depends on
// how the serial layer splits the stream.
#include "tools/debug_protokoll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tivora {
namespace {

// Records every effect in order; the title is kept apart, as it shows the
// raw buffer and so depends on the split by design.
struct Aufzeichnung : Protokoll_Ausgabe {
  std::vector<std::string> ereignisse;
  std::vector<std::string> terminal;
  std::string titel;

  void Terminal_Zeile(std::string text) override {
    ereignisse.push_back("T:" + text);
    terminal.push_back(std::move(text));
  }
  void Terminal_leeren() override {
    ereignisse.push_back("T-leer");
    terminal.clear();
  }
  void Titel_setzen(std::string text) override { titel = std::move(text); }
  void Wert_anzeigen(std::string text, int32_t farbcode) override {
    ereignisse.push_back("W" + std::to_string(farbcode) + ":" + text);
  }
  void DBG_Zeile_erreicht(int32_t datei, int32_t zeile) override {
    ereignisse.push_back("H:" + std::to_string(datei) + "," + std::to_string(zeile));
  }
};

ASM_VAR_REC Variablen() {
  ASM_VAR_REC v;
  const char* namen[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "X"};
  for (int i = 0; i < 11; ++i) v.ASM_VAR_eintragen(namen[i], 7, 0, static_cast<uint16_t>(i));
  return v;
}

std::vector<std::string> Ereignisse(const std::vector<std::string>& stuecke) {
  const ASM_VAR_REC v = Variablen();
  Debug_Protokoll p;
  Aufzeichnung a;
  for (const auto& s : stuecke) p.Empfangen(s, v, a);
  return a.ereignisse;
}

std::vector<std::string> Ereignisse(const std::string& daten) { return Ereignisse(std::vector<std::string>{daten}); }

struct Fall {
  const char* name;
  std::string daten;
  std::vector<std::string> erwartet;
};

class Antworten : public ::testing::TestWithParam<Fall> {};

TEST_P(Antworten, ZeigenWasDieAntwortSagt) { EXPECT_EQ(Ereignisse(GetParam().daten), GetParam().erwartet); }

const std::string UNBEKANNT = "*** Fehler: das Kommando:";
const std::string NICHT_DEFINIERT = ") ist nicht definiert ***";
const std::string KEIN = "T:*** Fehler: kein Kommando in der Befehlszeile ***";

INSTANTIATE_TEST_SUITE_P(
    Debug_Protokoll, Antworten,
    ::testing::Values(
        Fall{"Byte", "b0A1F\r\n", {"W7:VAR - X=1FH =31 (Byte)"}},
        Fall{"Byte_Kleinbuchstaben", "b0aff\r\n", {"W7:VAR - X=FFH =255 (Byte)"}},
        Fall{"Word", "w01FFFF\r\n", {"W8:VAR - B=FFFFH =65535 (Word)"}},
        Fall{"DWord", "e00FFFFFFFF\r\n", {"W9:VAR - A=FFFFFFFFH =4294967295 (DWord)"}},
        Fall{"Boolean_falsch", "o0000\r\n", {"W6:VAR - A=FALSE (Boolean)"}},
        Fall{"Boolean_wahr", "o0001\r\n", {"W6:VAR - A=TRUE (Boolean)"}},
        Fall{"Char", "c0341\r\n", {"W11:VAR - D=\"A\"  41H (Char)"}},
        Fall{"Char_Latin1", "c03E4\r\n", {"W11:VAR - D=\"\xC3\xA4\"  E4H (Char)"}},
        // The index of a string is hexadecimal like every other index.
        Fall{"String_Index_hex", "s0A48E4\r\n", {"W12:VAR - X=H\xC3\xA4 (String)"}},
        Fall{"String_leer", "s00\r\n", {"W12:VAR - A= (String)"}},
        Fall{"String_ungerade", "s0A486\r\n", {"W12:VAR - X=H (String)"}},
        Fall{"String_ein_Zeichen", "s5\r\n", {"T:*** Fehler: String Laenge kleiner 2 (5)"}},
        Fall{"Index_hinter_der_Liste", "b201F\r\n", {"W7:VAR - =1FH =31 (Byte)"}},
        Fall{"Halt", "d00010012\r\n", {"T:<< Datei=1 Zeile=18", "H:1,18"}},
        Fall{"Fehlernummer", "x07\r\n", {"T:>> Fehler Nr: 07 vom Controller gesendet"}},
        Fall{"Text", "yHallo Welt\r\n", {"T:*** Hallo Welt"}},
        Fall{"nur_CR_LF", "\r\n", {KEIN}},
        Fall{"unbekannt", "q\r\n", {"T:" + UNBEKANNT + "q (71" + NICHT_DEFINIERT, KEIN}},
        // A fixed-length reply without its CR LF in place: the letter is
        // dropped and the characters after it are read as replies.
        Fall{"zu_kurz",
             "b0A1\r\n",
             {"T:*** Fehler: zu viele Parameter in den Daten (0A1\r\n) ***",
              "T:" + UNBEKANNT + "0 (30" + NICHT_DEFINIERT, "T:" + UNBEKANNT + "A (41" + NICHT_DEFINIERT,
              "T:" + UNBEKANNT + "1 (31" + NICHT_DEFINIERT, KEIN}},
        Fall{"zu_lang_mit_Halt_dahinter",
             "bd00010005\r\n",
             {"T:*** Fehler: zu viele Parameter in den Daten (d00010005\r\n) ***", "T:<< Datei=1 Zeile=5", "H:1,5"}},
        Fall{"keine_Hexziffer", "b0G1F\r\n", {"T:*** Fehler: ungueltige Hexadezimalzahl in den Daten (b0G1F) ***"}},
        Fall{"Halt_keine_Hexziffer", "d0001001Z\r\n",
             {"T:*** Fehler: ungueltige Hexadezimalzahl in den Daten (d0001001Z) ***"}},
        // A reset drops the unfinished reply before it; what follows it in the
        // same read (a stop just after the start) is read.
        Fall{"Reset_in_der_Mitte", "b0A1@d00010005\r\n", {"T-leer", "T:>> RESET von der Hardware empfangen",
                                                          "T:<< Datei=1 Zeile=5", "H:1,5"}},
        Fall{"Reset_nach_fertiger_Antwort", "b0A1F\r\n@", {"W7:VAR - X=1FH =31 (Byte)", "T-leer",
                                                          "T:>> RESET von der Hardware empfangen"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Debug_Protokoll, UnvollstaendigeZeileWartetImPuffer) {
  const ASM_VAR_REC v = Variablen();
  Debug_Protokoll p;
  Aufzeichnung a;
  p.Empfangen("b0A", v, a);
  EXPECT_TRUE(a.ereignisse.empty());
  EXPECT_EQ(p.Empfangs_Puffer(), "b0A");
  EXPECT_EQ(a.titel, "b0A");
  p.Empfangen("1F\r\nw0", v, a);
  EXPECT_EQ(a.ereignisse, std::vector<std::string>{"W7:VAR - X=1FH =31 (Byte)"});
  EXPECT_EQ(p.Empfangs_Puffer(), "w0");
}

// One stream with every reply kind, the error cases and resets, fed whole,
// byte by byte and cut at every place into two and three pieces: the same
// display each time.
TEST(Debug_Protokoll, DieAufteilungDesDatenstromsAendertNichts) {
  const std::string strom =
      "@b0A1F\r\nw011234\r\ne02DEADBEEF\r\nc0341\r\no0400\r\ns0A4869E4\r\n"
      "d00010012\r\nx07\r\nyText\r\n\r\nq\r\nb0A1\r\nbd00010005\r\ns5\r\nb0G1F\r\n"
      "\r\rb01@d0001000A\r\no00FF\r\nb0A1F\r\n@@c0041\r\nw01";
  const auto ganz = Ereignisse(strom);
  ASSERT_EQ(ganz.size(), 36u) << ::testing::PrintToString(ganz);

  std::vector<std::string> einzeln;
  for (const char c : strom) einzeln.emplace_back(1, c);
  EXPECT_EQ(Ereignisse(einzeln), ganz);

  for (std::size_t i = 1; i < strom.size(); ++i) {
    EXPECT_EQ(Ereignisse({strom.substr(0, i), strom.substr(i)}), ganz) << "Schnitt bei " << i;
    for (std::size_t j = i + 1; j < strom.size(); j += 7)
      ASSERT_EQ(Ereignisse({strom.substr(0, i), strom.substr(i, j - i), strom.substr(j)}), ganz)
          << "Schnitte bei " << i << " und " << j;
  }
}

// Data without CR LF and "@" fills the buffer only up to its limit: one
// character more drops the buffer with a message, at the same byte for
// every split of the stream; what follows is decoded as usual.
TEST(Debug_Protokoll, EndloseDatenOhneZeilenendeFuellenDenPufferNicht) {
  // The longest line kept: its CR LF brings the buffer to the limit.
  const std::string laengste = "y" + std::string(MAX_EMPFANGS_PUFFER - 3, 'y') + "\r\n";
  const std::string strom = std::string(MAX_EMPFANGS_PUFFER + 100, 'b') + "b0A1F\r\n" + laengste;
  const auto ganz = Ereignisse(strom);
  ASSERT_EQ(ganz.size(), 102u) << ::testing::PrintToString(ganz);
  EXPECT_EQ(ganz[0], "T:*** Fehler: 4097 Zeichen ohne Zeilenende empfangen, sie werden verworfen ***");
  // The 99 characters after the dropped ones begin the next reply, each
  // refused letter hands over to the next.
  EXPECT_EQ(ganz[1], "T:*** Fehler: zu viele Parameter in den Daten (" + std::string(99, 'b') + "0A1F\r\n) ***");
  EXPECT_EQ(ganz[99], "T:*** Fehler: zu viele Parameter in den Daten (b0A1F\r\n) ***");
  EXPECT_EQ(ganz[100], "W7:VAR - X=1FH =31 (Byte)");
  EXPECT_EQ(ganz[101], "T:*** " + std::string(MAX_EMPFANGS_PUFFER - 3, 'y'));

  std::vector<std::string> einzeln;
  for (const char c : strom) einzeln.emplace_back(1, c);
  EXPECT_EQ(Ereignisse(einzeln), ganz);
  EXPECT_EQ(Ereignisse({strom.substr(0, 3000), strom.substr(3000, 2000), strom.substr(5000)}), ganz);

  const ASM_VAR_REC v = Variablen();
  Debug_Protokoll p;
  Aufzeichnung a;
  for (int i = 0; i < 100; ++i) {
    p.Empfangen(std::string(1000, 'z'), v, a);
    ASSERT_LE(p.Empfangs_Puffer().size(), MAX_EMPFANGS_PUFFER);
  }
}

TEST(Debug_Protokoll, AnfrageText) {
  EXPECT_EQ(Anfrage_Text('B', 10, 0x13), "B0A0013");
  EXPECT_EQ(Anfrage_Text('S', 255, 0xFFFF), "SFFFFFF");
  EXPECT_EQ(Anfrage_Text('W', 0x1A3, 0x0100), "WA30100");  // only the low 8 bits of the index
}

}  // namespace
}  // namespace tivora
