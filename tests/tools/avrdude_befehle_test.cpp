/*
 * Table-driven tests of the avrdude command builders. Each case compares the display `Text`, which
 * quotes values, with the `Argumente` vector, which passes values verbatim without quotes. The
 * second test checks that an incomplete selection yields no command and the matching error text.
 */
#include "tools/avrdude_befehle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tivora {
namespace {

using Zeilen = std::vector<std::string>;

ATMEGA_Array_Record Controller(const std::string& bez, const std::string& dud) {
  ATMEGA_Array_Record r;
  r.BEZ = bez;
  r.DUD = dud;
  return r;
}

Prommer_Array_Record Prommer(const std::string& bez, const std::string& pid, Verbindung con) {
  Prommer_Array_Record r;
  r.BEZ = bez;
  r.PID = pid;
  r.CON = con;
  return r;
}

TEST(AvrdudeBefehle, TexteUndArgumente) {
  const ATMEGA_Array_Record m328p = Controller("ATmega328P", "m328p");
  const Prommer_Array_Record seriell = Prommer("STK500", "stk500v1", Verbindung::seriell);
  const Prommer_Array_Record usb = Prommer("USBasp", "usbasp", Verbindung::usb);
  const Prommer_Array_Record ohne_con = Prommer("ohne", "usbtiny", Verbindung::unbekannt);
  // The path mixes blanks, quotes, a shell substitution and a non-ASCII letter. The text form must
  // wrap it in quotes unchanged, and the argument vector must carry it literally.
  const std::string hex = "/home/anna/mein projekt/\"a\" $(touch PWNED) ü/prog.hex";
  const Befehl_Ziel an_port{&m328p, &seriell, "/dev/ttyUSB0"};

  struct Fall {
    std::string name;
    Befehl_Ergebnis ergebnis;
    std::string text;
    Zeilen argumente;
  };
  // The cases show the options always in the order -p, -c, -P, followed by the -U operations.
  const Fall faelle[] = {
      {"Signatur seriell", AVRDUDE_Signatur_Befehl(an_port),
       "avrdude -p m328p -c stk500v1 -P /dev/ttyUSB0",
       {"-p", "m328p", "-c", "stk500v1", "-P", "/dev/ttyUSB0"}},
      {"Signatur USB", AVRDUDE_Signatur_Befehl({&m328p, &usb, "/dev/ttyUSB0"}),
       "avrdude -p m328p -c usbasp -P usb", {"-p", "m328p", "-c", "usbasp", "-P", "usb"}},
      {"ohne CON", AVRDUDE_Grundbefehl({&m328p, &ohne_con, std::nullopt}),
       "avrdude -p m328p -c usbtiny -P usb", {"-p", "m328p", "-c", "usbtiny", "-P", "usb"}},
      {"Flash", AVRDUDE_Flash_Befehl(an_port, hex),
       "avrdude -p m328p -c stk500v1 -P /dev/ttyUSB0 -U flash:w:\"" + hex + "\":i",
       {"-p", "m328p", "-c", "stk500v1", "-P", "/dev/ttyUSB0", "-U", "flash:w:" + hex + ":i"}},
      {"Fuses lesen", AVRDUDE_Fuses_lesen_Befehl(an_port),
       "avrdude -p m328p -c stk500v1 -P /dev/ttyUSB0 -Uhfuse:r:temp_hfuse.txt:h -Ulfuse:r:temp_lfuse.txt:h",
       {"-p", "m328p", "-c", "stk500v1", "-P", "/dev/ttyUSB0", "-U", "hfuse:r:temp_hfuse.txt:h", "-U",
        "lfuse:r:temp_lfuse.txt:h"}},
      {"Fuses schreiben", AVRDUDE_Fuses_schreiben_Befehl(an_port, 0xD9, 0xFF),
       "avrdude -p m328p -c stk500v1 -P /dev/ttyUSB0 -U \"hfuse:w:0xD9:m\" -U \"lfuse:w:0xFF:m\"",
       {"-p", "m328p", "-c", "stk500v1", "-P", "/dev/ttyUSB0", "-U", "hfuse:w:0xD9:m", "-U",
        "lfuse:w:0xFF:m"}},
      {"Fuses schreiben einstellig", AVRDUDE_Fuses_schreiben_Befehl(an_port, 0x09, 0x0a),
       "avrdude -p m328p -c stk500v1 -P /dev/ttyUSB0 -U \"hfuse:w:0x09:m\" -U \"lfuse:w:0x0A:m\"",
       {"-p", "m328p", "-c", "stk500v1", "-P", "/dev/ttyUSB0", "-U", "hfuse:w:0x09:m", "-U",
        "lfuse:w:0x0A:m"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(f.ergebnis.Befehl.has_value()) << f.ergebnis.Fehler;
    EXPECT_EQ(f.ergebnis.Befehl->Programm, "avrdude");
    EXPECT_EQ(f.ergebnis.Befehl->Text, f.text);
    EXPECT_EQ(f.ergebnis.Befehl->Argumente, f.argumente);
    // The image a flash write names, checked before the tool starts.
    EXPECT_EQ(f.ergebnis.Befehl->Abbild, f.name == "Flash" ? hex : "");
  }
}

TEST(AvrdudeBefehle, OhneAuswahlKeinBefehl) {
  const ATMEGA_Array_Record m328p = Controller("ATmega328P", "m328p");
  const ATMEGA_Array_Record ohne_dud = Controller("Neu", "");
  const Prommer_Array_Record seriell = Prommer("STK500", "stk500v1", Verbindung::seriell);
  const Prommer_Array_Record ohne_pid = Prommer("Leer", "", Verbindung::usb);
  struct Fall {
    Befehl_Ergebnis ergebnis;
    std::string fehler;
  };
  // The checks run in a fixed order: controller, programmer, port (missing or empty), DUD, PID,
  // hex file. The PID case passes no port and still reports PID, because a USB programmer needs no
  // port.
  const Fall faelle[] = {
      {AVRDUDE_Signatur_Befehl({nullptr, &seriell, "/dev/ttyS0"}), "*** Fehler: kein Controller ausgewaehlt"},
      {AVRDUDE_Flash_Befehl({&m328p, nullptr, "/dev/ttyS0"}, "a.hex"), "*** Fehler: kein Programmer ausgewaehlt"},
      {AVRDUDE_Fuses_lesen_Befehl({&m328p, &seriell, std::nullopt}),
       "*** Fehler: kein Port fuer den Programmer ausgewaehlt"},
      {AVRDUDE_Fuses_schreiben_Befehl({&m328p, &seriell, ""}, 0xFF, 0xFF),
       "*** Fehler: kein Port fuer den Programmer ausgewaehlt"},
      {AVRDUDE_Signatur_Befehl({&ohne_dud, &seriell, "/dev/ttyS0"}),
       "*** Fehler: zum <Neu> ist keine Teilekennung fuer avrdude (DUD) angegeben"},
      {AVRDUDE_Signatur_Befehl({&m328p, &ohne_pid, std::nullopt}),
       "*** Fehler: zum Programmer <Leer> ist keine Kennung fuer avrdude (PID) angegeben"},
      {AVRDUDE_Flash_Befehl({&m328p, &seriell, "/dev/ttyS0"}, ""), "*** Fehler: keine Hex-Datei angegeben"},
  };
  for (const Fall& f : faelle) {
    EXPECT_FALSE(f.ergebnis.Befehl.has_value()) << f.fehler;
    EXPECT_EQ(f.ergebnis.Fehler, f.fehler);
  }
}

}  // namespace
}  // namespace tivora
