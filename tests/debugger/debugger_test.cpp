// The debugger window's logic with a stand-in serial port: debug mode,
// port list and the USB search, connecting, one "Weiter" per stop, what a
// stop does (editor, message list, one request after another as the
// replies come, error replies and overdue ones), and the watched variables
// across debug compiles.
#include "tools/debugger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/textdatei.h"
#include "tests/debug_pruefstand/debug_kompilat.h"

namespace tivora {
namespace {

// A serial port and clock that record what the debugger sends, one entry
// "S:" + text per send; the clock stands until a test moves it.
class Attrappe : public Serielle_Verbindung, public Uhr {
 public:
  std::vector<std::string> ports;
  std::set<std::string> oeffenbar;  // ports that can be opened
  std::vector<std::string> protokoll;
  std::string eingang;              // waits for the next receive
  std::string offener_port;
  int32_t baudrate = 0;
  int oeffnungen = 0;
  std::optional<std::string> abbruch;  // the open link broke (unplugged)
  int64_t jetzt = 0;                   // ms

  std::vector<std::string> Ports_auflisten() override { return ports; }
  std::optional<std::string> Oeffnen(const std::string& port, int32_t baud) override {
    if (!oeffenbar.contains(port)) return "Port " + port + " nicht gefunden";
    abbruch.reset();
    offener_port = port;
    baudrate = baud;
    ++oeffnungen;
    return std::nullopt;
  }
  void Schliessen() override { offener_port.clear(); }
  bool Offen() const override { return !offener_port.empty(); }
  bool Senden(std::string_view bytes) override {
    protokoll.push_back("S:" + std::string(bytes));
    return Offen() && !abbruch;
  }
  bool Daten_vorhanden() override { return Offen() && !abbruch && !eingang.empty(); }
  std::optional<std::string> Verbindungsfehler() override {
    if (abbruch) offener_port.clear();
    return abbruch;
  }
  std::string Empfangen(int32_t) override {
    std::string s;
    s.swap(eingang);
    return s;
  }
  int64_t Jetzt_ms() override { return jetzt; }
};

struct Stand {
  test::Debug_Ordner ordner;
  Einstellungen einstellungen;
  Debug_Marken marken;
  Meldungsliste meldungen;
  test::Aufzeichnende_Anzeige anzeige;
  Attrappe port;
  std::unique_ptr<Debugger> dbg;

  Stand() {
    einstellungen.Programmverzeichnis = ordner.pfad();
    einstellungen.Index_BaudRate = 5;
    einstellungen.ComPort = "/dev/ttyUSB1";
    port.ports = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"};
    port.oeffenbar = {"/dev/ttyUSB0", "/dev/ttyUSB1"};
    anzeige.zeilen.assign(40, "");
    dbg = std::make_unique<Debugger>(einstellungen, marken, meldungen, anzeige, port, port);
  }

  // Data from the target, received at the next timer tick.
  void Empfangen(const std::string& daten) {
    port.eingang += daten;
    dbg->Timer1Timer();
  }
};

TEST(Debugger, NachDemErzeugen) {
  Stand s;
  const Debugger& d = *s.dbg;
  EXPECT_FALSE(d.DBG_aktiv());
  EXPECT_FALSE(d.Port_verbunden());
  EXPECT_FALSE(d.Timer_aktiv());
  EXPECT_EQ(d.Button_dbg_aktiv_Caption(), "DBG aktivieren");
  EXPECT_EQ(d.Button_Connect_Caption(), "Verbinden");
  EXPECT_EQ(d.Baud_Index(), 5);
  EXPECT_EQ(BAUD_LISTE[5], "  9600");
  EXPECT_EQ(d.DBG_COM_Port(), "/dev/ttyUSB1");
  EXPECT_EQ(d.Titel(), "Debugger");
  EXPECT_TRUE(d.Terminal().empty());
  EXPECT_EQ(d.Variablen().Letzter_Index(), -1);
  EXPECT_EQ(BAUD_LISTE.size(), 15u);
  for (auto b : BAUD_LISTE) EXPECT_EQ(b.size(), 6u) << b;
}

TEST(Debugger, DebugModusAnAusAnListetJedenPortEinmal) {
  Stand s;
  s.dbg->Button_dbg_aktiv_Click();
  EXPECT_TRUE(s.dbg->DBG_aktiv());
  EXPECT_TRUE(s.marken.DBG_aktiv);  // the compiler reads it there
  EXPECT_EQ(s.dbg->Button_dbg_aktiv_Caption(), "DBG deaktivieren");
  s.dbg->Button_dbg_aktiv_Click();
  EXPECT_FALSE(s.marken.DBG_aktiv);
  s.dbg->Button_dbg_aktiv_Click();
  EXPECT_EQ(s.dbg->Port_Liste(), s.port.ports);
  // The port last used is selected again.
  EXPECT_EQ(s.dbg->Port_Index(), 2);
  EXPECT_EQ(s.dbg->Port_Text(), "/dev/ttyUSB1");

  // A port the list does not hold (a path typed, an adapter unplugged)
  // stays as it was, with no item selected.
  s.port.ports = {"/dev/ttyS0", "/dev/ttyACM0"};
  s.dbg->Button_dbg_aktiv_Click();
  s.dbg->Button_dbg_aktiv_Click();
  EXPECT_EQ(s.dbg->Port_Index(), -1);
  EXPECT_EQ(s.dbg->Port_Text(), "/dev/ttyUSB1");
  EXPECT_EQ(s.dbg->DBG_COM_Port(), "/dev/ttyUSB1");
}

// The port the settings hold is selected when the list has it. Without
// one (a first start), or with the default "COM1" of a settings file that
// holds none or is damaged, the list's first port is taken; a path the
// user typed and the settings file holds stays, with no item selected.
TEST(Debugger, DerPortAusDenEinstellungenOderDerErsteDerListe) {
  const struct {
    const char* com_port;
    int32_t index;
    const char* text;
  } faelle[] = {
      {"", 0, "/dev/ttyS0"},
      {"COM1", 0, "/dev/ttyS0"},
      {"/dev/ttyUSB1", 2, "/dev/ttyUSB1"},
      {"/dev/serial/by-id/usb-Brett", -1, "/dev/serial/by-id/usb-Brett"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.com_port);
    Stand s;
    s.einstellungen.ComPort = f.com_port;
    s.dbg = std::make_unique<Debugger>(s.einstellungen, s.marken, s.meldungen, s.anzeige, s.port, s.port);
    s.dbg->Button_dbg_aktiv_Click();
    EXPECT_EQ(s.dbg->Port_Index(), f.index);
    EXPECT_EQ(s.dbg->Port_Text(), f.text);
    EXPECT_EQ(s.einstellungen.ComPort, f.com_port);  // written only when the user picks one
  }
}

TEST(Debugger, OhneUndMitUSBFindenDenNeuenPort) {
  Stand s;
  s.port.ports = {"/dev/ttyS0", "/dev/ttyS1"};
  s.dbg->Button_ohne_USB_Click();
  EXPECT_EQ(s.dbg->Ports_ohne_USB(), (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS1"}));
  EXPECT_EQ(s.dbg->Port_Index(), -1);

  s.port.ports = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS1"};
  s.dbg->Button_mit_USB_Click();
  EXPECT_EQ(s.dbg->Port_Index(), 1);
  EXPECT_EQ(s.dbg->Port_Text(), "/dev/ttyUSB0");
  EXPECT_EQ(s.einstellungen.Port_Name, "/dev/ttyUSB0");
  EXPECT_EQ(s.einstellungen.ComPort, "/dev/ttyUSB1");  // unchanged
  EXPECT_EQ(s.dbg->Terminal().back(), "... COM-Port:/dev/ttyUSB0 gefunden");

  // The connection uses the port found.
  s.dbg->Button_Connect_Click();
  EXPECT_EQ(s.port.offener_port, "/dev/ttyUSB0");
  s.dbg->Button_Connect_Click();

  s.port.ports = {"/dev/ttyS0", "/dev/ttyS1"};
  s.dbg->Button_mit_USB_Click();
  EXPECT_EQ(s.dbg->Port_Index(), -1);
  EXPECT_EQ(s.dbg->Terminal().back(), "*** kein neuer COM-Port gefunden");
}

TEST(Debugger, VerbindenTrennenUndWiederVerbinden) {
  Stand s;
  s.dbg->ComboBoxPort_Change("/dev/ttyUSB0");
  EXPECT_EQ(s.einstellungen.ComPort, "/dev/ttyUSB0");
  EXPECT_EQ(s.dbg->Button_Connect_Click(), "");
  EXPECT_TRUE(s.dbg->Port_verbunden());
  EXPECT_TRUE(s.dbg->Timer_aktiv());
  EXPECT_EQ(s.port.baudrate, 9600);
  EXPECT_EQ(s.dbg->Button_Connect_Caption(), "Trennen");
  EXPECT_EQ(s.dbg->Terminal().back(), "--- Port /dev/ttyUSB0 ist mit einer Baudrate von   9600 verbunden");
  EXPECT_TRUE(s.dbg->Port_belegt("/dev/ttyUSB0"));
  EXPECT_FALSE(s.dbg->Port_belegt("/dev/ttyUSB1"));

  s.dbg->Button_Connect_Click();
  EXPECT_FALSE(s.dbg->Port_verbunden());
  EXPECT_FALSE(s.dbg->Timer_aktiv());
  EXPECT_FALSE(s.port.Offen());
  EXPECT_FALSE(s.dbg->Port_belegt("/dev/ttyUSB0"));
  EXPECT_EQ(s.dbg->Terminal().back(), "--- Port wurde getrennt");

  s.dbg->ComboBoxBauds_Change(9);
  EXPECT_EQ(s.dbg->Button_Connect_Click(), "");
  EXPECT_EQ(s.port.baudrate, 115200);
  EXPECT_EQ(s.port.oeffnungen, 2);
  EXPECT_EQ(s.dbg->Terminal().back(), "--- Port /dev/ttyUSB0 ist mit einer Baudrate von 115200 verbunden");
  EXPECT_EQ(s.einstellungen.Index_BaudRate, 5);  // used, not stored

  // Switching the debug mode off disconnects.
  s.dbg->Button_dbg_aktiv_Click();
  s.dbg->Button_dbg_aktiv_Click();
  EXPECT_FALSE(s.dbg->Port_verbunden());
  EXPECT_FALSE(s.port.Offen());
}

TEST(Debugger, EinFehlenderPortBleibtGetrennt) {
  Stand s;
  s.dbg->ComboBoxPort_Change("/dev/gibt-es-nicht");
  EXPECT_EQ(s.dbg->Button_Connect_Click(), "Port /dev/gibt-es-nicht nicht gefunden");
  EXPECT_FALSE(s.dbg->Port_verbunden());
  EXPECT_FALSE(s.dbg->Timer_aktiv());
  EXPECT_EQ(s.dbg->Button_Connect_Caption(), "Verbinden");
  EXPECT_EQ(s.dbg->Terminal().back(), "*** Fehler: Port /dev/gibt-es-nicht nicht gefunden");

  // Without a port nothing is opened.
  s.port.ports = {};
  s.dbg->Button_ohne_USB_Click();
  EXPECT_EQ(s.dbg->Button_Connect_Click(), "kein COM-Port ausgewaehlt");
  EXPECT_EQ(s.port.oeffnungen, 0);
}

TEST(Debugger, EinNeuerPufferNachDemWiederVerbinden) {
  Stand s;
  s.dbg->Button_Connect_Click();
  s.Empfangen("b0A1");  // the connection breaks in the middle of a reply
  EXPECT_EQ(s.dbg->Empfangs_Puffer(), "b0A1");
  s.dbg->Button_Connect_Click();
  EXPECT_EQ(s.dbg->Empfangs_Puffer(), "b0A1");  // disconnecting keeps it
  s.dbg->Button_Connect_Click();
  EXPECT_EQ(s.dbg->Empfangs_Puffer(), "");
  s.Empfangen("d00010005\r\n");
  EXPECT_EQ(s.dbg->Terminal().back(), "<< Datei=1 Zeile=5");
}

TEST(Debugger, EineAbgerisseneVerbindungWirdGemeldetUndGetrennt) {
  Stand s;
  const std::string grund = "die Verbindung zu Port /dev/ttyUSB1 ist abgebrochen";
  s.dbg->Button_Connect_Click();
  s.Empfangen("yeins\r\n");
  s.port.abbruch = grund;
  EXPECT_EQ(s.dbg->Timer1Timer(), grund);
  const std::vector<std::string>& t = s.dbg->Terminal();
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t[t.size() - 3], "*** eins");
  EXPECT_EQ(t[t.size() - 2], "*** Fehler: " + grund);
  EXPECT_EQ(t.back(), "--- Port wurde getrennt");
  EXPECT_FALSE(s.dbg->Port_verbunden());
  EXPECT_FALSE(s.dbg->Timer_aktiv());
  EXPECT_EQ(s.dbg->Button_Connect_Caption(), "Verbinden");
  EXPECT_FALSE(s.port.Offen());
  EXPECT_FALSE(s.dbg->Port_belegt("/dev/ttyUSB1"));
  EXPECT_EQ(s.dbg->Timer1Timer(), "");  // told once
  EXPECT_EQ(s.dbg->Terminal().size(), t.size());

  // Connected again, the board stops; the link breaks before "Weiter" is
  // pressed.
  EXPECT_EQ(s.dbg->Button_Connect_Click(), "");
  EXPECT_TRUE(s.dbg->Port_verbunden());
  s.Empfangen("d00010005\r\n");
  s.port.abbruch = grund;
  s.dbg->BitBtn_Weiter_Click();
  const std::vector<std::string>& w = s.dbg->Terminal();
  EXPECT_EQ(w[w.size() - 3], "*** Fehler: Senden auf Port /dev/ttyUSB1 fehlgeschlagen");
  EXPECT_EQ(w[w.size() - 2], "*** Fehler: " + grund);
  EXPECT_EQ(w.back(), "--- Port wurde getrennt");
  EXPECT_FALSE(s.dbg->Port_verbunden());
  EXPECT_FALSE(s.dbg->Timer_aktiv());
}

// "Weiter" sends one "D" for each stop the board reports: a second "D"
// would be read at the next stop, which the board would then pass. A board
// that has reported no stop since the connection was made (it may stand at
// a mark it reached before, its report gone) gets one "D" with a notice.
TEST(Debugger, WeiterSendetEinDJeHaltUndEinesOhneGemeldetenHalt) {
  const std::string nicht_gesendet = "*** Hinweis: das Programm haelt an keiner Marke, \"Weiter\" wurde nicht gesendet";
  const std::string unbekannt =
      "*** Hinweis: seit dem Verbinden hat das Programm keinen Halt gemeldet, sein Zustand ist unbekannt; "
      "\"Weiter\" wurde einmal gesendet";
  Stand s;
  const auto gesendet = [&] { return std::count(s.port.protokoll.begin(), s.port.protokoll.end(), "S:D"); };
  const auto letzte = [&](std::size_t n) {
    const std::vector<std::string>& t = s.dbg->Terminal();
    return std::vector<std::string>(t.end() - static_cast<std::ptrdiff_t>(std::min(n, t.size())), t.end());
  };
  s.dbg->BitBtn_Weiter_Click();
  EXPECT_TRUE(s.port.protokoll.empty());
  EXPECT_EQ(s.dbg->Terminal().back(), "*** Fehler: Port ist nicht verbunden");

  // Connected, no stop reported yet: one "D" with the notice, then nothing.
  s.dbg->Button_Connect_Click();
  EXPECT_EQ(s.dbg->Zustand(), Debugger::Brettzustand::unbekannt);
  s.dbg->BitBtn_Weiter_Click();
  EXPECT_EQ(gesendet(), 1);
  EXPECT_EQ(letzte(2), (std::vector<std::string>{unbekannt, ">> D\r\n"}));
  EXPECT_EQ(s.dbg->Zustand(), Debugger::Brettzustand::laeuft);
  s.dbg->BitBtn_Weiter_Click();
  EXPECT_EQ(gesendet(), 1);
  EXPECT_EQ(s.dbg->Terminal().back(), nicht_gesendet);

  // Two clicks at one stop send one "D", without the notice.
  s.Empfangen("d00010005\r\n");
  EXPECT_TRUE(s.dbg->Angehalten());
  s.dbg->BitBtn_Weiter_Click();
  EXPECT_EQ(gesendet(), 2);
  EXPECT_EQ(letzte(2), (std::vector<std::string>{"<< Datei=1 Zeile=5", ">> D\r\n"}));
  EXPECT_FALSE(s.dbg->Angehalten());
  s.dbg->BitBtn_Weiter_Click();
  EXPECT_EQ(gesendet(), 2);
  EXPECT_EQ(s.dbg->Terminal().back(), nicht_gesendet);

  // A board that resets after its stop report stands no longer.
  s.Empfangen("d00010006\r\n@");
  s.dbg->BitBtn_Weiter_Click();
  EXPECT_EQ(gesendet(), 2);
  EXPECT_EQ(s.dbg->Terminal().back(), nicht_gesendet);

  // Disconnecting and connecting again in the middle of a stop: the board
  // still stands there, and "Weiter" lets it go on as at any stop.
  s.Empfangen("d00010007\r\n");
  s.dbg->Button_Connect_Click();
  s.dbg->Button_Connect_Click();
  s.dbg->BitBtn_Weiter_Click();
  EXPECT_EQ(gesendet(), 3);
  EXPECT_EQ(letzte(2), (std::vector<std::string>{"--- Port /dev/ttyUSB1 ist mit einer Baudrate von   9600 verbunden",
                                                 ">> D\r\n"}));

  // Disconnected while the program ran: it may have reached a mark
  // meanwhile, so one "D" goes again after connecting.
  s.dbg->Button_Connect_Click();
  s.dbg->Button_Connect_Click();
  s.dbg->BitBtn_Weiter_Click();
  s.dbg->BitBtn_Weiter_Click();
  EXPECT_EQ(gesendet(), 4);
  EXPECT_EQ(letzte(3), (std::vector<std::string>{unbekannt, ">> D\r\n", nicht_gesendet}));
  EXPECT_EQ(s.port.protokoll.size(), 4u);  // nothing but the four "D"
}

// A variable list as a debug compile leaves it.
void Liste_fuellen(Debugger& d, const std::vector<std::tuple<const char*, int32_t, uint16_t>>& eintraege) {
  d.ASM_VAR_Liste_loeschen();
  for (const auto& [name, typ, offset] : eintraege) d.ASM_VAR_eintragen(name, typ, typ == 12 ? 20 : 0, offset);
  d.Checked_Liste_laden();
}

TEST(Debugger, EinHaltZeigtDieZeileLeertDieMeldungenUndFragtDieBeobachtetenVariablenAb) {
  Stand s;
  Liste_fuellen(*s.dbg, {{"ZAHL", 7, 0}, {"GELD", 10, 1}, {"WORT", 8, 9}, {"NICHT", 7, 11}, {"TEXT", 12, 12},
                         {"SCHALTER", 6, 33}, {"Z", 11, 34}, {"LANG", 9, 35}});
  for (int i : {0, 1, 2, 4, 5, 6, 7}) s.dbg->CheckListBox1_Click(i, true);
  s.meldungen.Meldung_ausgeben("alt", 0);
  s.dbg->Button_Connect_Click();

  s.Empfangen("d00010012\r\n");
  EXPECT_EQ(s.anzeige.aufrufe, (std::vector<std::pair<int32_t, int32_t>>{{1, 17}}));
  EXPECT_EQ(s.meldungen.Anzahl(), 0u);
  // One request; the next one leaves when its reply has come.
  EXPECT_EQ(s.port.protokoll, std::vector<std::string>{"S:B000000"});
  EXPECT_EQ(s.dbg->Offene_Anfragen(), 6u);

  // In list order; the CURRENCY is not asked for.
  s.Empfangen("b001F\r\n");
  s.Empfangen("w021234\r\n");
  ASSERT_EQ(s.meldungen.Anzahl(), 2u);
  EXPECT_EQ(s.meldungen.Zeile(0), "VAR - ZAHL=1FH =31 (Byte)");
  EXPECT_EQ(s.meldungen.Gespeicherte_Farbe(0), Palettenfarbe(7));
  EXPECT_EQ(s.meldungen.Zeile(1), "VAR - WORT=1234H =4660 (Word)");
  EXPECT_EQ(s.meldungen.Gespeicherte_Farbe(1), Palettenfarbe(8));
  EXPECT_EQ(s.port.protokoll, (std::vector<std::string>{"S:B000000", "S:W020009", "S:S04000C"}));

  // A reply under another index (late, of an overdue request) is shown but
  // does not stand for the one on its way.
  s.Empfangen("b001F\r\n");
  EXPECT_EQ(s.port.protokoll.size(), 3u);
  // Two replies in one piece of data: each sends the next request.
  s.Empfangen("s0441\r\no05FF\r\n");
  EXPECT_EQ(s.port.protokoll, (std::vector<std::string>{"S:B000000", "S:W020009", "S:S04000C", "S:O050021",
                                                        "S:C060022"}));

  // A refused request: the board's error in the terminal, what it means
  // for which variable in the message list, and on to the next one.
  s.Empfangen("x04\r\n");
  EXPECT_EQ(s.dbg->Terminal().back(), ">> Fehler Nr: 04 vom Controller gesendet");
  EXPECT_EQ(s.meldungen.Zeilen().back(),
            "*** Fehler: Z - der Controller meldet Fehler Nr: 04 (ausserhalb der Variablentabelle)");
  EXPECT_EQ(s.meldungen.Gespeicherte_Farbe(s.meldungen.Anzahl() - 1), FARBE_ROT);
  EXPECT_EQ(s.port.protokoll.back(), "S:E070023");

  // No reply at all: once it is overdue the stop goes on without it.
  s.port.jetzt += Antwort_Frist_ms(Antwort_Laenge(9, 0), 9600) - 1;
  s.dbg->Timer1Timer();
  EXPECT_EQ(s.dbg->Offene_Anfragen(), 1u);
  s.port.jetzt += 1;
  s.dbg->Timer1Timer();
  EXPECT_EQ(s.meldungen.Zeilen().back(), "*** Fehler: keine Antwort des Controllers fuer LANG");
  EXPECT_EQ(s.dbg->Offene_Anfragen(), 0u);
  EXPECT_EQ(s.port.protokoll.size(), 6u);
}

TEST(Debugger, DieAntwortfristFolgtDerBaudrateUndDerLaengeDerAntwort) {
  struct Fall {
    int32_t typ, string_laenge, baud, laenge, frist_ms;
  };
  // Twice the characters of request and reply at ten bits each, plus 100 ms.
  const Fall faelle[] = {
      {7, 0, 9600, 7, 2 * 15 + 100},          // BYTE: 14 characters, 14.6 ms
      {8, 0, 9600, 9, 2 * 17 + 100},          // WORD
      {9, 0, 9600, 13, 2 * 21 + 100},         // DWORD
      {12, 254, 9600, 513, 2 * 542 + 100},    // STRING[254]: 520 characters
      {12, 300, 9600, 513, 2 * 542 + 100},    // never more than 254 characters
      {7, 0, 115200, 7, 2 * 2 + 100},
      {12, 254, 300, 513, 2 * 17334 + 100},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Antwort_Laenge(f.typ, f.string_laenge), f.laenge) << f.typ;
    EXPECT_EQ(Antwort_Frist_ms(f.laenge, f.baud), f.frist_ms) << f.typ << " " << f.baud;
  }
}

TEST(Debugger, EinHaltAusserhalbDesQuelltextsBewegtDenEditorNicht) {
  for (const char* halt : {"d00010000\r\n", "d00010029\r\n", "d001B0001\r\n"}) {
    Stand s;  // the editor holds 40 lines
    Liste_fuellen(*s.dbg, {{"ZAHL", 7, 0}});
    s.dbg->CheckListBox1_Click(0, true);
    s.dbg->Button_Connect_Click();
    s.Empfangen(halt);
    EXPECT_TRUE(s.anzeige.aufrufe.empty()) << halt;
    EXPECT_TRUE(s.dbg->Terminal().back().starts_with("*** Fehler: Zeile ")) << s.dbg->Terminal().back();
    // The target waits all the same: the values are asked for.
    EXPECT_EQ(s.port.protokoll, (std::vector<std::string>{"S:B000000"})) << halt;
  }
  Stand s;
  s.dbg->Button_Connect_Click();
  s.Empfangen("d00010028\r\n");  // the last line
  EXPECT_EQ(s.anzeige.aufrufe, (std::vector<std::pair<int32_t, int32_t>>{{1, 39}}));
}

TEST(Debugger, VariablenHinterIndex255WerdenNichtUnterFremdemIndexAngefragt) {
  Stand s;
  s.dbg->ASM_VAR_Liste_loeschen();
  for (int i = 0; i < 258; ++i) s.dbg->ASM_VAR_eintragen("V" + std::to_string(i), 7, 0, static_cast<uint16_t>(i));
  s.dbg->Checked_Liste_laden();
  s.dbg->CheckListBox1_Click(255, true);
  s.dbg->CheckListBox1_Click(256, true);
  s.dbg->Button_Connect_Click();
  s.Empfangen("d00010001\r\n");
  EXPECT_EQ(s.port.protokoll, (std::vector<std::string>{"S:BFF00FF"}));
  EXPECT_EQ(s.dbg->Terminal().back(),
            "*** Fehler: Variable V256 hat den Index 256 und kann nicht angefordert werden (hoechstens 255)");
}

TEST(Debugger, TypTexteUndEintraege) {
  const std::pair<int32_t, const char*> faelle[] = {
      {0, "AT_kein_typ"}, {1, "Bit"}, {2, "Byte-Register"}, {3, "Word-Register"}, {4, "Byte-Register-Var"},
      {5, "Word-Register-Var"}, {6, "Boolean"}, {7, "Byte"}, {8, "Word"}, {9, "Dword"}, {10, "Currency"},
      {11, "Char"}, {12, "String"}, {13, "AT_kein_typ"}, {-1, "AT_kein_typ"}};
  for (const auto& [typ, text] : faelle) EXPECT_EQ(Typ_Text(typ), text) << typ;
  ASM_VAR_REC v;
  v.ASM_VAR_eintragen("ZAHL", 7, 0, 0);
  EXPECT_EQ(v.Eintrag_Text(0), "ZAHL (Byte)");
}

// ---- The watched variables across debug compiles ----

std::vector<std::string> Datei(const std::filesystem::path& p) {
  std::vector<std::string> z;
  plattform::Textdatei_lesen(p, z);
  return z;
}

std::string Programm(const std::string& variablen) {
  return "PROGRAM Liste;\nDEVICE = ATMEGA328P;\n{$I SYSTEM.INC}\nVAR\n" + variablen +
         "BEGIN\n  DBG_Init;\n\nEND Liste.\n";
}

TEST(Debugger_Liste, BeobachteteVariablenUeberZweiKompilierungen) {
  Stand s;
  const auto datei = Checked_Liste_Pfad(s.ordner.pfad());
  s.dbg->Button_dbg_aktiv_Click();

  auto k = test::Debug_kompilieren(s.ordner.pfad(), Programm("  Alpha : BYTE;\n  Beta : WORD;\n  Gamma : CHAR;\n"),
                                   {}, *s.dbg, s.marken);
  ASSERT_TRUE(k.ok) << k.bericht;
  ASSERT_EQ(s.dbg->Variablen().Anzahl(), 3);
  EXPECT_EQ(s.dbg->Variablen().Eintrag_Text(1), "BETA (Word)");
  EXPECT_EQ(s.dbg->Variablen().Eintrag(2).Offset, 3);
  s.dbg->CheckListBox1_Click(2, true);
  s.dbg->CheckListBox1_Click(0, true);
  EXPECT_EQ(Datei(datei), (std::vector<std::string>{"ALPHA", "GAMMA"}));

  // Renamed and reordered: the marks follow the names that are still there,
  // whatever their place; a name that is gone leaves the file at the next save.
  k = test::Debug_kompilieren(s.ordner.pfad(),
                              Programm("  Neu : DWORD;\n  Gamma : CHAR;\n  Beta : WORD;\n  Alpha2 : BYTE;\n"), {},
                              *s.dbg, s.marken);
  ASSERT_TRUE(k.ok) << k.bericht;
  ASSERT_EQ(s.dbg->Variablen().Anzahl(), 4);
  EXPECT_FALSE(s.dbg->Variablen().Geprueft(0));
  EXPECT_TRUE(s.dbg->Variablen().Geprueft(1));
  EXPECT_FALSE(s.dbg->Variablen().Geprueft(2));
  EXPECT_FALSE(s.dbg->Variablen().Geprueft(3));
  s.dbg->Button_SaveList_Click();
  EXPECT_EQ(Datei(datei), (std::vector<std::string>{"GAMMA"}));

  // Sorted without regard to case, and read without regard to case.
  ASSERT_TRUE(Checked_Liste_schreiben(datei, {"beta", "gamma", "NEU"}));
  k = test::Debug_kompilieren(s.ordner.pfad(),
                              Programm("  neu : DWORD;\n  Gamma : CHAR;\n  Beta : WORD;\n  Alpha2 : BYTE;\n"), {},
                              *s.dbg, s.marken);
  ASSERT_TRUE(k.ok) << k.bericht;
  EXPECT_TRUE(s.dbg->Variablen().Geprueft(0) && s.dbg->Variablen().Geprueft(1) && s.dbg->Variablen().Geprueft(2));
  s.dbg->BitBtn_Close_Click(120, 80);
  EXPECT_EQ(Datei(datei), (std::vector<std::string>{"BETA", "GAMMA", "NEU"}));
  EXPECT_EQ(s.einstellungen.Debugger_Left, 120);
  EXPECT_EQ(s.einstellungen.Debugger_Top, 80);
  EXPECT_FALSE(s.dbg->DBG_aktiv());
}

TEST(Debugger_Liste, OhneDebugKompilierungBleibtDieDateiUnberuehrt) {
  Stand s;
  const auto datei = Checked_Liste_Pfad(s.ordner.pfad());
  ASSERT_TRUE(Checked_Liste_schreiben(datei, {"ALPHA", "GAMMA"}));
  // A session that never compiles in debug mode: every way of saving.
  s.dbg->Button_SaveList_Click();
  s.dbg->CheckListBox1_Click();
  s.dbg->Fenster_geschlossen(10, 20);
  s.dbg->BitBtn_Close_Click(10, 20);
  EXPECT_EQ(Datei(datei), (std::vector<std::string>{"ALPHA", "GAMMA"}));

  // A compile without debug mode does not fill the list either.
  auto k = test::Debug_kompilieren(s.ordner.pfad(), Programm("  Alpha : BYTE;\n"), {}, *s.dbg, s.marken);
  ASSERT_TRUE(k.ok) << k.bericht;
  EXPECT_EQ(s.dbg->Variablen().Anzahl(), 0);
  s.dbg->Fenster_geschlossen(10, 20);
  EXPECT_EQ(Datei(datei), (std::vector<std::string>{"ALPHA", "GAMMA"}));
}

}  // namespace
}  // namespace tivora
