// The device and programmer windows' logic without a programming run:
// creation, the lists and their selections, pictures and data sheets, the
// port pairing by connection kind, and what happens when nothing valid is
// selected.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/textdatei.h"
#include "tests/prommer/prommer_umgebung.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;

void Schreiben(const fs::path& pfad, const std::string& inhalt) { std::ofstream(pfad, std::ios::binary) << inhalt; }

TEST(DeviceFenster, ErzeugenListeBildUndNamensliste) {
  Prommer_Umgebung u;
  u.einstellungen.Device_Index = 5;
  u.Fenster_erzeugen();
  EXPECT_EQ(u.device->Meldungen().Zeilen(), Zeilen{"... es wurden 10 ATmega-Typen eingelesen"});
  const Zeilen eintraege = u.device->Controller_Eintraege();
  ASSERT_EQ(eintraege.size(), 10u);
  EXPECT_EQ(eintraege[0], "ATmega8 (m8)");
  EXPECT_EQ(eintraege[5], "ATmega328P (m328p)");
  EXPECT_EQ(u.device->Auswahl(), 5);
  EXPECT_EQ(u.device->Bild_Pfad(), u.Ordner() / "tv_device" / "picture" / "atmega328p.png");
  EXPECT_FALSE(u.device->PDF_Button_aktiv());  // no data sheets ship
  EXPECT_EQ(u.prommer->Edit_ATMEGA_Typ(), "ATMEGA328P");

  ASSERT_TRUE(u.device->Device_Namen_Datei().has_value());
  Zeilen namen;
  ASSERT_TRUE(plattform::Textdatei_lesen(*u.device->Device_Namen_Datei(), namen));
  EXPECT_EQ(namen, (Zeilen{"ATMEGA128", "ATMEGA1280", "ATMEGA16", "ATMEGA168", "ATMEGA2560", "ATMEGA32",
                           "ATMEGA328P", "ATMEGA644", "ATMEGA8", "ATMEGA88"}));

  u.device->Controller_gewaehlt(0);
  EXPECT_EQ(u.einstellungen.Device_Index, 0);
  EXPECT_EQ(u.device->Bild_Pfad().filename(), "atmega8.png");
  EXPECT_EQ(u.prommer->Edit_ATMEGA_Typ(), "ATMEGA8");

  // Read again (the new-program dialog does so): the selection stays.
  u.device->ATMEGA_Array_einlesen();
  EXPECT_EQ(u.device->Auswahl(), 0);
  EXPECT_EQ(u.device->Meldungen().Anzahl(), 2u);
}

TEST(DeviceFenster, AuswahlDesProgrammsZeigtBildUndBehaeltDeviceIndex) {
  Prommer_Umgebung u;
  u.Fenster_erzeugen();
  u.device->Controller_gewaehlt(0);
  u.auswahl.DEFINE_Index_uebernehmen(9);  // as a compile's DEVICE clause selects it
  EXPECT_EQ(u.device->Auswahl(), 9);
  EXPECT_EQ(u.einstellungen.Device_Index, 0);
  EXPECT_EQ(u.device->Bild_Pfad().filename(), "atmega2560.png");
  EXPECT_EQ(u.prommer->Edit_ATMEGA_Typ(), "ATMEGA2560");
  u.auswahl.DEFINE_Index_uebernehmen(-1);  // a failed look-up selects nothing new
  EXPECT_EQ(u.device->Auswahl(), 9);
}

TEST(DeviceFenster, DatenblattBildUndAuswahlAusserhalbDerListe) {
  Prommer_Umgebung u;
  Schreiben(u.Ordner() / "tv_device" / "atmega_array.txt",
            "BEZ Mit Datenblatt\nPAS MIT\nDUD m8\nIMG fehlt.png\nPDF blatt.pdf\n"
            "BEZ Ohne Datei\nPAS OHNE\nDUD m8\nPDF nicht_da.pdf\nEND\n");
  fs::create_directories(u.Ordner() / "tv_device" / "pdf");
  Schreiben(u.Ordner() / "tv_device" / "pdf" / "blatt.pdf", "%PDF-1.4\n");
  u.einstellungen.Device_Index = 7;  // beyond the two records
  u.Fenster_erzeugen();
  EXPECT_EQ(u.device->Auswahl(), -1);
  EXPECT_TRUE(u.device->Bild_Pfad().empty());
  EXPECT_FALSE(u.device->PDF_Button_aktiv());
  EXPECT_EQ(u.prommer->Edit_ATMEGA_Typ(), "");

  u.device->Controller_gewaehlt(0);
  EXPECT_TRUE(u.device->Bild_Pfad().empty());  // the picture file is missing: white
  EXPECT_TRUE(u.device->PDF_Button_aktiv());
  EXPECT_EQ(u.device->PDF_Pfad(), u.Ordner() / "tv_device" / "pdf" / "blatt.pdf");
  u.device->Controller_gewaehlt(1);
  EXPECT_FALSE(u.device->PDF_Button_aktiv());
  EXPECT_TRUE(u.device->PDF_Pfad().empty());
}

TEST(ProgrammerFenster, ErzeugenUndAuswahlNachVerbindung) {
  Prommer_Umgebung u;
  u.ports.ports = {{"/dev/ttyS0", ""}, {"/dev/ttyUSB0", "FT232R USB UART"}};
  u.einstellungen.source_path = "/home/anna/projekt";
  u.einstellungen.source_name = "blink";
  u.einstellungen.PageControl_Index = 1;
  u.einstellungen.Port_Name = "gespeichert";
  u.Fenster_erzeugen();
  const Zeilen m = u.Meldungen();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[0], "TGUI wurde gestartet ...");
  EXPECT_EQ(m[1], "... es wurden " + std::to_string(u.prommer->Tabelle().Prommer_Anzahl) + " Programmer eingelesen");
  EXPECT_EQ(u.prommer->Prommer_Eintraege()[0], "USBasp (usbasp)");
  EXPECT_EQ(u.prommer->Edit_Flash_Quelle(), "/home/anna/projekt/blink.hex");
  EXPECT_EQ(u.prommer->Aktive_Seite(), 1);
  EXPECT_EQ(u.prommer->Fuse_H(), 0xFF);
  EXPECT_EQ(u.prommer->Edit_FUSE_Lfuse(), "??");  // never read: unknown

  struct Fall {
    std::string pid;
    std::string dna;
    Port_Liste::Art art;
    Zeilen eintraege;
    int32_t auswahl;
    std::string bild;
  };
  const Fall faelle[] = {
      {"usbasp", "", Port_Liste::Art::usb, {"USB"}, 0, "usbasp.png"},
      {"arduino", "FT232R USB UART", Port_Liste::Art::seriell,
       {"/dev/ttyS0 = ", "/dev/ttyUSB0 = FT232R USB UART"}, 1, "arduino.png"},
      // No name to pair by: nothing is selected, not even the port without a name.
      {"stk500v1", "", Port_Liste::Art::seriell, {"/dev/ttyS0 = ", "/dev/ttyUSB0 = FT232R USB UART"}, -1,
       "stk500.png"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.pid);
    int32_t index = -1;
    for (int32_t i = 0; i < u.prommer->Tabelle().Prommer_Anzahl; ++i) {
      const Prommer_Array_Record* r = u.prommer->Tabelle().Datensatz(i);
      if (r->PID == f.pid && r->DNA == f.dna) index = i;
    }
    ASSERT_GE(index, 0);
    u.prommer->Prommer_gewaehlt(index);
    EXPECT_EQ(u.einstellungen.Prommer_Index, index);
    EXPECT_EQ(u.prommer->Prommer_Auswahl(), index);
    EXPECT_EQ(u.prommer->Ports().Listenart(), f.art);
    EXPECT_EQ(u.prommer->Ports().Listeneintraege(), f.eintraege);
    EXPECT_EQ(u.prommer->Ports().Auswahl(), f.auswahl);
    EXPECT_EQ(u.prommer->Bild_Pfad().filename(), f.bild);
    EXPECT_EQ(u.einstellungen.Port_Name, "gespeichert");  // the automatic choice writes nothing
  }
  u.prommer->Port_gewaehlt(1);
  EXPECT_EQ(u.einstellungen.Port_Name, "/dev/ttyUSB0");
  EXPECT_EQ(u.einstellungen.Port_Typ, "FT232R USB UART");
  const int aufrufe = u.ports.aufrufe;
  u.prommer->Ports_neu_einlesen();
  EXPECT_EQ(u.ports.aufrufe, aufrufe + 1);
  EXPECT_EQ(u.Meldungen().back(), "*** Fehler: kein COM-Port für Prommer gefunden ...");
}

TEST(ProgrammerFenster, GespeicherterIndexAusserhalbDerTabelleWaehltNichts) {
  Prommer_Umgebung u;
  Schreiben(u.Werkzeugordner() / "prommer_array.txt",
            "BEZ Einer\nPID stk500v1\nPIC stk500.png\nCON S\nBEZ Ohne CON\nPID usbtiny\nEND\n");
  u.einstellungen.Prommer_Index = 2;  // beyond the two records
  u.Fenster_erzeugen();
  EXPECT_EQ(u.prommer->Prommer_Eintraege(), (Zeilen{"Einer (stk500v1)", "Ohne CON (usbtiny)"}));
  EXPECT_EQ(u.prommer->Prommer_Auswahl(), -1);
  EXPECT_EQ(u.prommer->Prommer_Gewaehlt(), nullptr);
  EXPECT_EQ(u.prommer->Ports().Listenart(), Port_Liste::Art::keine);
  EXPECT_TRUE(u.prommer->Bild_Pfad().empty());
  EXPECT_EQ(u.ports.aufrufe, 0);

  EXPECT_FALSE(u.prommer->Lese_Signatur());
  EXPECT_EQ(u.Meldungen().back(), "*** Fehler: kein Programmer ausgewaehlt");
  EXPECT_TRUE(u.prommer->Befehl().Leer());
  EXPECT_EQ(u.prommer->Edit_AVRDUDE(), "");
  EXPECT_FALSE(u.prommer->Ausfuehren());
  EXPECT_EQ(u.Meldungen().back(), "*** Fehler: es wurde noch kein avrdude-Befehl erzeugt");
  EXPECT_TRUE(Kindprozesse().empty());

  // Started by the main window's compile-and-program command: the start is
  // told, page and flash source follow the settings, and the refused flash
  // command says why nothing runs.
  u.einstellungen.source_path = u.Ordner() / "quelle";
  u.einstellungen.source_name = "blink";
  u.prommer->Seite_gewechselt(1);
  u.einstellungen.PageControl_Index = 0;  // as the main window sets it
  EXPECT_FALSE(u.prommer->Programmer_starten());
  const Zeilen m = u.Meldungen();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[m.size() - 2], "Programmer wurde gestartet ...");
  EXPECT_EQ(m.back(), "*** Fehler: kein Programmer ausgewaehlt");
  EXPECT_EQ(u.prommer->Aktive_Seite(), 0);
  EXPECT_EQ(u.prommer->Edit_Flash_Quelle(), (u.Ordner() / "quelle" / "blink.hex").string());
  EXPECT_EQ(u.prommer->Operation(), AVRDUDE_Operation::Flash_schreiben);
  EXPECT_TRUE(Kindprozesse().empty());

  // A programmer without CON gets no port list (its commands use "usb").
  u.prommer->Prommer_gewaehlt(1);
  EXPECT_EQ(u.prommer->Ports().Listenart(), Port_Liste::Art::keine);
  EXPECT_TRUE(u.prommer->Ports().Listeneintraege().empty());
  EXPECT_TRUE(u.prommer->Bild_Pfad().empty());
  EXPECT_EQ(u.ports.aufrufe, 0);

  // With one record, the settings file's default index 1 selects nothing.
  Schreiben(u.Werkzeugordner() / "prommer_array.txt", "BEZ Einer\nPID stk500v1\nCON S\n");
  u.einstellungen.Prommer_Index = 1;
  u.Fenster_erzeugen();
  EXPECT_EQ(u.prommer->Prommer_Gewaehlt(), nullptr);

  // With an empty table nothing is selected either.
  Schreiben(u.Werkzeugordner() / "prommer_array.txt", "; leer\n");
  u.einstellungen.Prommer_Index = 0;
  u.Fenster_erzeugen();
  EXPECT_EQ(u.prommer->Prommer_Gewaehlt(), nullptr);
  EXPECT_EQ(u.Meldungen().back(), "*** Fehler: es wurden keine Programmer eingelesen");
  u.prommer->Prommer_gewaehlt(0);
  EXPECT_EQ(u.prommer->Prommer_Auswahl(), -1);
}

TEST(ProgrammerFenster, FuseSeiteFolgtJederAuswahl) {
  Prommer_Umgebung u;
  u.Fenster_erzeugen();
  u.device->Controller_gewaehlt(u.Controller_Index("m328p"));
  u.prommer->Anzeigen();
  EXPECT_EQ(u.prommer->Preset(0).L, 0x62);
  EXPECT_TRUE(u.prommer->Fuse_Liste_Eintraege(Fuse_Liste::E)[5].Aktiv);

  // A compile selects the ATmega8 while the page is visible.
  u.auswahl.DEFINE_Index_uebernehmen(u.Controller_Index("m8"));
  EXPECT_EQ(u.prommer->Edit_ATMEGA_Typ(), "ATMEGA8");
  EXPECT_EQ(u.prommer->Preset(0).H, 0xD9);
  EXPECT_EQ(u.prommer->Preset(0).L, 0xE1);
  // The ATmega8 has no extended fuse byte: nothing of the last list stays.
  EXPECT_EQ(u.prommer->Fuse_Liste_Eintraege(Fuse_Liste::E)[5], Fuse_Eintrag{});
  EXPECT_FALSE(u.prommer->Fuse_Haken_setzen(Fuse_Liste::E, 5, true));

  // The ATmega128 offers two presets; the third button does nothing.
  u.device->Controller_gewaehlt(u.Controller_Index("m128"));
  EXPECT_EQ(u.prommer->Gezeigte_Presets(), (std::array<bool, FUSE_PRESETS>{true, true, false}));
  EXPECT_FALSE(u.prommer->Preset_schreiben(2));
  EXPECT_EQ(u.Meldungen().back(), "*** Fehler: die Fuse-Einstellung E ist nicht vollstaendig angegeben");
  EXPECT_EQ(u.prommer->Fuse_H(), 0xFF);
}

TEST(ProgrammerFenster, PortDesDebuggersWirdNichtBenutzt) {
  Prommer_Umgebung u;
  u.Fenster_erzeugen();
  Zeilen gefragt;
  u.prommer->Port_belegt_Abfrage_setzen([&](const std::string& port) {
    gefragt.push_back(port);
    return port == "/dev/ttyUSB0";
  });
  u.Waehlen("stk500v1", "m328p", "/dev/ttyUSB0");
  u.prommer->Anzeigen();
  const std::string meldung = "*** Fehler: der Port </dev/ttyUSB0> ist vom Debugger belegt, bitte dort zuerst trennen";
  const struct {
    const char* name;
    bool (Prommer_Steuerung::*befehl)();
  } befehle[] = {
      {"Schreibe Flash", &Prommer_Steuerung::Schreibe_Flash}, {"Lese Signatur", &Prommer_Steuerung::Lese_Signatur},
      {"Lese Fuses", &Prommer_Steuerung::Lese_Fuses},         {"Schreibe Fuses", &Prommer_Steuerung::Schreibe_Fuses},
      {"Ausfuerhren", &Prommer_Steuerung::Ausfuehren},
  };
  // The preset first: its bytes may be written by "Schreibe Fuses" too.
  EXPECT_FALSE(u.prommer->Preset_schreiben(0));
  EXPECT_EQ(u.Meldungen().back(), meldung);
  EXPECT_FALSE(u.prommer->Laeuft());
  for (const auto& b : befehle) {
    SCOPED_TRACE(b.name);
    EXPECT_FALSE(((*u.prommer).*b.befehl)());
    EXPECT_EQ(u.Meldungen().back(), meldung);
    EXPECT_FALSE(u.prommer->Laeuft());
  }
  EXPECT_EQ(gefragt.size(), 6u);
  EXPECT_TRUE(Kindprozesse().empty());

  // Another port is free; a USB programmer has no port to ask about.
  u.prommer->Port_eingegeben((u.Ordner() / "kein_port").string());
  EXPECT_TRUE(u.prommer->Lese_Signatur());
  u.Lauf_abwarten();
  EXPECT_EQ(gefragt.back(), (u.Ordner() / "kein_port").string());
  u.prommer->Prommer_gewaehlt(u.Prommer_Index("usbasp"));
  gefragt.clear();
  EXPECT_TRUE(u.prommer->Lese_Signatur());
  u.Lauf_abwarten();
  EXPECT_TRUE(gefragt.empty());
}

}  // namespace
}  // namespace tivora::test
