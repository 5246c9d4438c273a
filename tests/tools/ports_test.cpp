#include "tools/ports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tivora {
namespace {

using Zeilen = std::vector<std::string>;

class Liste : public Port_Liste_Quelle {
 public:
  std::vector<REC_Port_Liste> ports;
  std::vector<REC_Port_Liste> Ports_auflisten() override { return ports; }
};

const char* const kGefunden = "COM-Port für Prommer wurde gefunden ...";
const char* const kNichtGefunden = "*** Fehler: kein COM-Port für Prommer gefunden ...";

TEST(FriendlyName, PortTeilWirdAbgeschnitten) {
  const std::pair<std::string, std::string> faelle[] = {
      {"USB Serial Port (COM12)", "USB Serial Port"},
      {"USB Serial Port (COM3)", "USB Serial Port"},
      {"Adapter (COM3) zwei", "Adapter zwei"},
      {"Adapter (COM", "Adapter"},
      {"Adapter(COM3)", "Adapter(COM3)"},  // no blank before it: stays whole
      {"FT232R USB UART", "FT232R USB UART"},
      {"", ""},
  };
  for (const auto& [name, erwartet] : faelle) EXPECT_EQ(Friendly_Name_kuerzen(name), erwartet) << name;
}

TEST(PortListe, PaarungMitDemNamenDesWandlers) {
  Liste quelle;
  quelle.ports = {{"/dev/ttyS0", ""},
                  {"/dev/ttyUSB0", "CP2102 USB to UART Bridge Controller"},
                  {"/dev/ttyUSB1", "FT232R USB UART"},
                  {"/dev/ttyUSB2", "FT232R USB UART"},
                  {"/dev/ttyACM0", "ft232r usb uart"}};
  struct Fall {
    std::string dna;
    int32_t auswahl;
  };
  const Fall faelle[] = {
      {"FT232R USB UART", 2},  // two adapters of one kind: the first one
      {"CP2102 USB to UART Bridge Controller", 1},
      {"", -1},                // an empty name pairs with nothing, not with ttyS0
      {"FT232R", -1},          // exact, whole name
      {"FT232R USB UART ", -1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE("DNA \"" + f.dna + "\"");
    Port_Liste l;
    Zeilen meldungen;
    Einstellungen e;
    e.Port_Name = "alt";
    e.Port_Typ = "alt";
    l.Prommer_Port_suchen(quelle, f.dna, meldungen);
    EXPECT_EQ(l.Listenart(), Port_Liste::Art::seriell);
    EXPECT_EQ(l.Auswahl(), f.auswahl);
    EXPECT_EQ(meldungen, Zeilen{f.auswahl >= 0 ? kGefunden : kNichtGefunden});
    EXPECT_EQ(l.Listeneintraege()[2], "/dev/ttyUSB1 = FT232R USB UART");
    EXPECT_EQ(l.Listeneintraege()[0], "/dev/ttyS0 = ");
    if (f.auswahl >= 0) {
      EXPECT_EQ(l.Gewaehlter_Port(), quelle.ports[static_cast<std::size_t>(f.auswahl)].Port_Name);
    } else {
      EXPECT_EQ(l.Gewaehlter_Port(), std::nullopt);
    }
    // The automatic choice leaves the settings alone.
    EXPECT_EQ(e.Port_Name, "alt");
    EXPECT_EQ(e.Port_Typ, "alt");
  }
}

TEST(PortListe, HoechstensHundertPorts) {
  Liste quelle;
  for (int i = 0; i < 130; ++i) quelle.ports.push_back({"/dev/ttyS" + std::to_string(i), "Port " + std::to_string(i)});
  quelle.ports.push_back({"/dev/ttyUSB0", "FT232R USB UART"});  // beyond the limit
  Port_Liste l;
  Zeilen meldungen;
  l.Prommer_Port_suchen(quelle, "FT232R USB UART", meldungen);
  EXPECT_EQ(l.Port_Anzahl(), 100);
  EXPECT_EQ(l.Eintraege().back().Port_Name, "/dev/ttyS99");
  EXPECT_EQ(meldungen, (Zeilen{"... es wurden 131 serielle Ports gefunden, angezeigt werden die ersten 100",
                               kNichtGefunden}));
}

TEST(PortListe, WahlDesBenutzersSchreibtDieEinstellungen) {
  Liste quelle;
  quelle.ports = {{"/dev/ttyS0", ""}, {"/dev/ttyUSB0", "USB2.0-Serial"}};
  Port_Liste l;
  Zeilen meldungen;
  Einstellungen e;
  l.Prommer_Port_suchen(quelle, "", meldungen);

  l.Benutzer_waehlt(1, e);
  EXPECT_EQ(l.Auswahl(), 1);
  EXPECT_EQ(e.Port_Name, "/dev/ttyUSB0");
  EXPECT_EQ(e.Port_Typ, "USB2.0-Serial");

  l.Benutzer_waehlt(2, e);  // no such entry: nothing changes
  EXPECT_EQ(l.Auswahl(), 1);

  // A typed path that no listing shows (a pseudo-terminal, a by-id link).
  l.Benutzer_gibt_ein("  /dev/serial/by-id/usb-FTDI_FT232R-if00-port0 ", e);
  EXPECT_EQ(l.Auswahl(), -1);
  EXPECT_EQ(l.Eingegebener_Port(), "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
  EXPECT_EQ(l.Gewaehlter_Port(), "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
  EXPECT_EQ(e.Port_Name, "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
  EXPECT_EQ(e.Port_Typ, "");

  // Typing a listed port, by name or by its entry, selects that entry.
  l.Benutzer_gibt_ein("/dev/ttyS0", e);
  EXPECT_EQ(l.Auswahl(), 0);
  EXPECT_EQ(l.Eingegebener_Port(), "");
  l.Benutzer_gibt_ein("/dev/ttyUSB0 = USB2.0-Serial", e);
  EXPECT_EQ(l.Auswahl(), 1);
  EXPECT_EQ(e.Port_Typ, "USB2.0-Serial");

  // Empty text clears the choice and keeps the settings.
  l.Benutzer_gibt_ein("   ", e);
  EXPECT_EQ(l.Gewaehlter_Port(), std::nullopt);
  EXPECT_EQ(e.Port_Name, "/dev/ttyUSB0");

  // A new search forgets the typed path.
  l.Benutzer_gibt_ein("/dev/pts/7", e);
  l.Prommer_Port_suchen(quelle, "", meldungen);
  EXPECT_EQ(l.Gewaehlter_Port(), std::nullopt);
}

TEST(PortListe, UsbUndKeine) {
  Port_Liste l;
  Einstellungen e;
  l.USB_setzen();
  EXPECT_EQ(l.Listeneintraege(), Zeilen{"USB"});
  EXPECT_EQ(l.Auswahl(), 0);
  EXPECT_EQ(l.Gewaehlter_Port(), std::nullopt);  // commands use "usb" themselves
  l.Benutzer_gibt_ein("/dev/ttyUSB0", e);         // no serial list: nothing to type into
  EXPECT_EQ(e.Port_Name, "");
  l.Leeren();
  EXPECT_EQ(l.Listenart(), Port_Liste::Art::keine);
  EXPECT_TRUE(l.Listeneintraege().empty());
  EXPECT_EQ(l.Auswahl(), -1);
}

}  // namespace
}  // namespace tivora
