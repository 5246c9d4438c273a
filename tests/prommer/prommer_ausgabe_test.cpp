// How the programmer window shows a run's output, with a stand-in for the
// programming tool found first in PATH: lines appear while the tool still
// runs (a started line is shown and completed in place), output too long to
// keep loses its middle but keeps its end, and a tool that cannot start is
// reported with its command.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/prommer/prommer_umgebung.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Zeilen = std::vector<std::string>;

class AusgabeDesWerkzeugs : public ::testing::Test {
 protected:
  Prommer_Umgebung u;
  fs::path werkzeug;
  std::string alter_pfad;

  void SetUp() override {
    alter_pfad = ::getenv("PATH") ? ::getenv("PATH") : "";
    werkzeug = u.Ordner() / "bin";
    fs::create_directories(werkzeug);
    u.Fenster_erzeugen();
    u.Waehlen("usbasp", "m328p", "");
  }
  void TearDown() override {
    ::setenv("PATH", alter_pfad.c_str(), 1);
    EXPECT_TRUE(Kindprozesse().empty());
  }

  // An "avrdude" that runs the given shell script; found before the real one.
  void Werkzeug(const std::string& skript) {
    const fs::path datei = werkzeug / "avrdude";
    std::ofstream(datei) << "#!/bin/sh\n" << skript << "\n";
    fs::permissions(datei, fs::perms::owner_all);
    ::setenv("PATH", (werkzeug.string() + ":" + alter_pfad).c_str(), 1);
  }
};

TEST_F(AusgabeDesWerkzeugs, ZeilenErscheinenWaehrendDesLaufs) {
  Werkzeug("printf 'avrdude: eins\\n'; printf 'Writing | ##'; sleep 1; printf '## | 100%%\\n'; "
           "printf 'avrdude done.\\n'");
  ASSERT_TRUE(u.prommer->Lese_Signatur());
  bool offene_zeile_gesehen = false;
  const auto ende = std::chrono::steady_clock::now() + 3s;
  while (!offene_zeile_gesehen && std::chrono::steady_clock::now() < ende) {
    u.prommer->Warten(20ms);
    offene_zeile_gesehen = u.Meldungen() == Zeilen{"avrdude: eins", "Writing | ##"};
  }
  EXPECT_TRUE(offene_zeile_gesehen);
  EXPECT_TRUE(u.prommer->Laeuft());
  EXPECT_FALSE(u.prommer->Befehle_aktiv());
  u.Lauf_abwarten();
  EXPECT_EQ(u.Meldungen(), (Zeilen{"avrdude: eins", "Writing | #### | 100%", "avrdude done.",
                                   "*** Fehler: Device Signature konnte nicht gelesen werden",
                                   "... avrdude wurde erfolgreich beendet (Exit-Code 0)"}));
  EXPECT_TRUE(u.prommer->Befehle_aktiv());
}

// The window shown again (or another controller selected) while the tool
// writes a line: the window's own line goes before it, and the tool's line
// is still completed in place.
TEST_F(AusgabeDesWerkzeugs, EineEigeneZeileWaehrendDesLaufsLaesstDieOffeneZeileZuletzt) {
  Werkzeug("printf 'Writing | ##'; sleep 1; printf '## | 100%%\\n'");
  ASSERT_TRUE(u.prommer->Lese_Signatur());
  const auto frist = std::chrono::steady_clock::now() + 3s;
  while (u.Meldungen() != Zeilen{"Writing | ##"} && std::chrono::steady_clock::now() < frist) u.prommer->Warten(20ms);
  ASSERT_EQ(u.Meldungen(), Zeilen{"Writing | ##"});
  u.auswahl.Waehlen(-1, Auswahl_Grund::Benutzer);
  EXPECT_EQ(u.Meldungen(), (Zeilen{"*** Fehler: kein Controller ausgewaehlt", "Writing | ##"}));
  u.Lauf_abwarten();
  EXPECT_EQ(u.Meldungen(), (Zeilen{"*** Fehler: kein Controller ausgewaehlt", "Writing | #### | 100%",
                                   "*** Fehler: Device Signature konnte nicht gelesen werden",
                                   "... avrdude wurde erfolgreich beendet (Exit-Code 0)"}));
}

// A run that prints more than the window keeps (a tool retrying many times
// before it reads the signature and ends with an error): the beginning
// stays, one line says how much was left out, and the end with the
// signature and the last lines is there, so is the line on how it ended.
TEST_F(AusgabeDesWerkzeugs, LangeAusgabeBehaeltAnfangUndEnde) {
  // 200 lines of 50 characters (49 and the line end): 10000 characters,
  // then the signature and the end.
  Werkzeug("i=0; while [ $i -lt 200 ]; do printf 'avrdude: Versuch %03d: not in sync: resp=0x00 ....\\n' $i; "
           "i=$((i+1)); done; printf 'avrdude: device signature = 0x1e950f\\navrdude done.  Thank you.\\n'; exit 1");
  ASSERT_TRUE(u.prommer->Lese_Signatur());
  u.Lauf_abwarten();
  const Zeilen m = u.Meldungen();
  const auto zeile = [](int i) {
    char text[64];
    std::snprintf(text, sizeof text, "avrdude: Versuch %03d: not in sync: resp=0x00 ....", i);
    return std::string(text);
  };
  ASSERT_EQ(zeile(0).size() + 1, 50u);
  // 4001 characters: 80 whole lines and the first character of the next.
  ASSERT_GT(m.size(), 82u);
  for (int i = 0; i < 80; ++i) ASSERT_EQ(m[static_cast<std::size_t>(i)], zeile(i));
  EXPECT_EQ(m[80], "a");
  // The end: 10063 characters in all; the last 4000 begin inside line 121:
  // its last 37 characters (36 and the line end), lines 122 to 199 and the
  // two last lines (3963 characters); 10063 - 4001 - 4000 are left out.
  EXPECT_EQ(m[81], "... 2062 Zeichen der Ausgabe ausgelassen ...");
  const Zeilen ende(m.begin() + 82, m.end());
  ASSERT_EQ(ende.size(), 1u + 78 + 2 + 3) << ::testing::PrintToString(ende);
  EXPECT_EQ(ende[0], "..." + zeile(121).substr(13));
  EXPECT_EQ(ende[1], zeile(122));
  EXPECT_EQ(ende[78], zeile(199));
  EXPECT_EQ(Zeilen(ende.begin() + 79, ende.end()),
            (Zeilen{"avrdude: device signature = 0x1e950f", "avrdude done.  Thank you.", "Device Signature =1e950f",
                    "Device Signature ist richtig", "*** Fehler: avrdude wurde mit dem Fehlercode 1 beendet"}));
  EXPECT_EQ(u.prommer->Edit_Device_Signature(), "1e950f");
}

// Found by fuzzing: output that arrived while the window learnt that the
// tool had ended (its last line, with or without a line end) was never
// taken, and the signature in it was reported as unreadable now and then.
// The window asks again and again as fast as it can, so the tool's end
// falls between taking the output and asking whether it runs.
TEST_F(AusgabeDesWerkzeugs, DieLetzteAusgabeZaehltAuchNachDemEndeDesWerkzeugs) {
  for (const char* ende : {"", "\\n"}) {
    SCOPED_TRACE(*ende ? "mit Zeilenende" : "ohne Zeilenende");
    Werkzeug(std::string("printf 'avrdude: reading\\n'; printf 'avrdude: device signature = 0x1e950f") + ende + "'");
    for (int lauf = 0; lauf < 25; ++lauf) {
      ASSERT_TRUE(u.prommer->Lese_Signatur());
      const auto frist = std::chrono::steady_clock::now() + 10s;
      while (u.prommer->Laeuft() && std::chrono::steady_clock::now() < frist) u.prommer->Pruefen();
      ASSERT_FALSE(u.prommer->Laeuft());
      EXPECT_EQ(u.prommer->Edit_Device_Signature(), "1e950f") << "Lauf " << lauf;
      EXPECT_EQ(u.Meldungen().at(2), "Device Signature =1e950f") << "Lauf " << lauf;
    }
  }
}

TEST_F(AusgabeDesWerkzeugs, FehlendesWerkzeugWirdMitBefehlGemeldet) {
  ::setenv("PATH", werkzeug.string().c_str(), 1);  // no avrdude anywhere
  ASSERT_TRUE(u.prommer->Lese_Signatur());
  u.Lauf_abwarten();
  EXPECT_EQ(u.Meldungen(), (Zeilen{"Fehler: Der Prozess kann nicht erzeugt werden!",
                                   "ExeName=avrdude -p m328p -c usbasp -P usb",
                                   "DirName=" + u.Werkzeugordner().string(),
                                   "*** Fehler: Device Signature konnte nicht gelesen werden",
                                   "*** Fehler: avrdude konnte nicht gestartet werden - ist es installiert und im "
                                   "Suchpfad (PATH)?"}));
  EXPECT_TRUE(u.prommer->Befehle_aktiv());
}

}  // namespace
}  // namespace tivora::test
