// The host side of the serial debug protocol: the texts the debugger sends
// to the target, and the receive buffer that splits the target's replies
// into lines, decodes each reply kind and says what to show.
//
// Host to target: "D" (continue), and value requests of 7 characters:
// request letter + variable index (2 hexadecimal digits) + offset from the
// start of the variable table (4 hexadecimal digits).
// Target to host: lines ended by CR LF whose first character names the
// reply ("b", "c", "o", "w", "e", "s" values, "d" stop reached, "x" error
// number, "y" text); "@" anywhere means the target has reset.
//
// Received data is processed as if it had arrived byte by byte: a reply is
// handled when its CR LF arrives and a reset when its "@" arrives, so how
// the serial layer splits the stream never changes what is shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/debugger_variablen.h"

namespace tivora {

// Colour codes of the value lines (the variable's type code).
inline constexpr int32_t FARBCODE_BOOLEAN = 6;
inline constexpr int32_t FARBCODE_BYTE = 7;
inline constexpr int32_t FARBCODE_WORD = 8;
inline constexpr int32_t FARBCODE_DWORD = 9;
inline constexpr int32_t FARBCODE_CHAR = 11;
inline constexpr int32_t FARBCODE_STRING = 12;

// Longest unfinished reply the buffer keeps. The longest reply ("s" with
// a string of 255 characters) has 515 characters; more without CR LF and
// without "@" is no reply, and a board that sends such data endlessly must
// not fill the memory: those characters are dropped with a message.
inline constexpr std::size_t MAX_EMPFANGS_PUFFER = 4096;

inline constexpr std::string_view DBG_WEITER = "D";
inline constexpr std::string_view TEXT_RESET = ">> RESET von der Hardware empfangen";
inline constexpr std::string_view TEXT_KEIN_KOMMANDO = "*** Fehler: kein Kommando in der Befehlszeile ***";

// v as `stellen` upper-case hexadecimal digits (the low digits only).
std::string Hex(uint32_t v, int stellen);

// Bytes received from the target (Latin-1) as UTF-8 text for the display.
std::string Latin1_nach_UTF8(std::string_view bytes);

// The request for one variable: letter + index (low 8 bits, 2 digits) +
// offset (4 digits), e.g. "B0A0013".
inline constexpr int32_t ANFRAGE_LAENGE = 7;
std::string Anfrage_Text(char buchstabe, int32_t index, uint16_t offset);

// The characters of the reply to a request with this letter: reply letter,
// index, value digits and CR LF; a STRING reply counts with `string_laenge`
// characters (at most 254 are sent).
int32_t Antwort_Zeichen(char anfrage_buchstabe, int32_t string_laenge);

// What the received data asks the debugger to show and do.
class Protokoll_Ausgabe {
 public:
  virtual ~Protokoll_Ausgabe() = default;
  virtual void Terminal_Zeile(std::string text) = 0;
  virtual void Terminal_leeren() = 0;
  // The window's title (it shows the receive buffer).
  virtual void Titel_setzen(std::string text) = 0;
  // A value line for the main message list, with its colour code.
  virtual void Wert_anzeigen(std::string text, int32_t farbcode) = 0;
  // The target stopped at a line ("d" reply): file index, 1-based line.
  virtual void DBG_Zeile_erreicht(int32_t datei, int32_t zeile) = 0;
  // A value reply was shown; `index` is the variable index it carried.
  virtual void Wert_erhalten(uint32_t index) { (void)index; }
  // The target answered a request with an error ("x" reply); `nummer` is
  // its two characters as received.
  virtual void Fehler_erhalten(const std::string& nummer) { (void)nummer; }
  // The target has reset ("@").
  virtual void Ziel_zurueckgesetzt() {}
};

class Debug_Protokoll {
 public:
  // Appends received bytes to the buffer and processes every reply and
  // reset they complete. `variablen` gives the names of the indexes. When
  // the buffer would hold more than MAX_EMPFANGS_PUFFER characters without
  // a reply or a reset in them, they are dropped with a message, at the
  // same byte however the stream is split.
  void Empfangen(std::string_view bytes, const ASM_VAR_REC& variablen, Protokoll_Ausgabe& ausgabe);

  const std::string& Empfangs_Puffer() const { return puffer_; }
  void Puffer_leeren() { puffer_.clear(); }

  // Decodes the rest of an "s" line (index and character codes) and shows
  // the string; a rest shorter than 2 characters is reported instead.
  static void DBG_String_auswerten(std::string_view rest, const ASM_VAR_REC& variablen,
                                   Protokoll_Ausgabe& ausgabe);

 private:
  // Handles every reply and reset the buffer holds.
  void Puffer_verarbeiten(const ASM_VAR_REC& variablen, Protokoll_Ausgabe& ausgabe);
  // Handles the first line of the buffer (it holds a CR LF).
  void Zeile_verarbeiten(const ASM_VAR_REC& variablen, Protokoll_Ausgabe& ausgabe);

  std::string puffer_;
};

}  // namespace tivora
