/*
 * Builds avrdude commands from a controller and programmer selection. AVRDUDE_Grundbefehl checks
 * the selection and yields the base "-p -c -P" command. Each operation function either returns
 * that result or extends it with "-U" operations through Mit_Operation. A refusal is an empty
 * Befehl plus a message, and it passes unchanged through every later step, so the first failing
 * check decides the message. Every step extends the argument vector and the display text together.
 */
#include "tools/avrdude_befehle.h"

namespace tivora {

namespace {

// Appends one "-U" operation: `text` is how the window shows it.
Befehl_Ergebnis Mit_Operation(Befehl_Ergebnis e, std::string operation, std::string_view text) {
  // A refused result passes through untouched, so the fuse builders can nest two calls without
  // checking in between.
  if (!e.Befehl) return e;
  e.Befehl->Argumente.push_back("-U");
  e.Befehl->Argumente.push_back(std::move(operation));
  e.Befehl->Text += text;
  return e;
}

// A refusal carries no command, only the message.
Befehl_Ergebnis Abgelehnt(std::string meldung) { return {std::nullopt, std::move(meldung)}; }

}  // namespace

std::string Hex2(uint8_t wert) {
  constexpr char ziffern[] = "0123456789ABCDEF";
  // For example, 0xD9 gives 13, which is 'D', and 9, which is '9', so the result is "D9".
  return {ziffern[wert >> 4], ziffern[wert & 0x0F]};
}

Befehl_Ergebnis AVRDUDE_Grundbefehl(const Befehl_Ziel& ziel) {
  if (!ziel.Controller) return Abgelehnt("*** Fehler: kein Controller ausgewaehlt");
  if (!ziel.Prommer) return Abgelehnt("*** Fehler: kein Programmer ausgewaehlt");
  if (ziel.Controller->DUD.empty()) {
    return Abgelehnt("*** Fehler: zum <" + ziel.Controller->BEZ +
                     "> ist keine Teilekennung fuer avrdude (DUD) angegeben");
  }
  if (ziel.Prommer->PID.empty()) {
    return Abgelehnt("*** Fehler: zum Programmer <" + ziel.Prommer->BEZ +
                     "> ist keine Kennung fuer avrdude (PID) angegeben");
  }
  // Programmers that need no serial port get "usb", and any chosen port is ignored for them.
  std::string port = "usb";
  if (Braucht_seriellen_Port(ziel.Prommer->CON)) {
    if (!ziel.Port || ziel.Port->empty()) {
      return Abgelehnt("*** Fehler: kein Port fuer den Programmer ausgewaehlt");
    }
    port = *ziel.Port;
  }
  AVRDUDE_Befehl b;
  b.Programm = AVRDUDE_PROGRAMM;
  b.Argumente = {"-p", ziel.Controller->DUD, "-c", ziel.Prommer->PID, "-P", port};
  b.Text = std::string(AVRDUDE_PROGRAMM) + " -p " + ziel.Controller->DUD + " -c " +
           ziel.Prommer->PID + " -P " + port;
  return {std::move(b), {}};
}

Befehl_Ergebnis AVRDUDE_Flash_Befehl(const Befehl_Ziel& ziel, std::string_view flash_quelle) {
  Befehl_Ergebnis e = AVRDUDE_Grundbefehl(ziel);
  // This is checked only after the base command succeeded, so a missing controller or programmer
  // is reported before a missing file.
  if (e.Befehl && flash_quelle.empty()) return Abgelehnt("*** Fehler: keine Hex-Datei angegeben");
  const std::string datei(flash_quelle);
  e = Mit_Operation(std::move(e), "flash:w:" + datei + ":i", " -U flash:w:\"" + datei + "\":i");
  if (e.Befehl) e.Befehl->Abbild = datei;
  return e;
}

Befehl_Ergebnis AVRDUDE_Signatur_Befehl(const Befehl_Ziel& ziel) { return AVRDUDE_Grundbefehl(ziel); }

Befehl_Ergebnis AVRDUDE_Fuses_lesen_Befehl(const Befehl_Ziel& ziel) {
  const std::string h = "hfuse:r:" + std::string(HFUSE_DATEI) + ":h";
  const std::string l = "lfuse:r:" + std::string(LFUSE_DATEI) + ":h";
  // The inner call adds hfuse first, so the arguments read "-U hfuse... -U lfuse...".
  return Mit_Operation(Mit_Operation(AVRDUDE_Grundbefehl(ziel), h, " -U" + h), l, " -U" + l);
}

Befehl_Ergebnis AVRDUDE_Fuses_schreiben_Befehl(const Befehl_Ziel& ziel, uint8_t fuse_h, uint8_t fuse_l) {
  const std::string h = "hfuse:w:0x" + Hex2(fuse_h) + ":m";
  const std::string l = "lfuse:w:0x" + Hex2(fuse_l) + ":m";
  return Mit_Operation(Mit_Operation(AVRDUDE_Grundbefehl(ziel), h, " -U \"" + h + "\""), l,
                       " -U \"" + l + "\"");
}

}  // namespace tivora
