/*
 * Turns the target's byte stream into calls on Protokoll_Ausgabe and builds the host's request
 * texts. Empfangen appends to puffer_ in bounded pieces. Puffer_verarbeiten takes resets and
 * complete lines off the buffer in arrival order. Zeile_verarbeiten dispatches each line by its
 * first character to value, stop, error or text handling. Received bytes are Latin-1 and are
 * turned into UTF-8 before display, while Hex and Hex_lesen write and read the protocol's
 * hexadecimal fields.
 */
#include "tools/debug_protokoll.h"

#include <algorithm>
#include <optional>

namespace tivora {

namespace {

// Length of the rest between the reply letter and CR LF, for the replies
// of fixed length; 0 for the others.
constexpr std::size_t Feste_Laenge(char buchstabe) {
  // Lengths are 2 index digits plus value digits: 2 for byte, char and boolean, 4 for word, 8 for
  // dword; 'd' carries 4 file and 4 line digits, 'x' two error characters.
  switch (buchstabe) {
    case 'b': case 'c': case 'o': return 4;
    case 'w': return 6;
    case 'e': return 10;
    case 'd': return 8;
    case 'x': return 2;
    default: return 0;
  }
}

std::optional<uint32_t> Hex_lesen(std::string_view text) {
  // At most 8 digits, so the shifted value always fits 32 bits; an empty field is no number.
  if (text.empty() || text.size() > 8) return std::nullopt;
  uint32_t wert = 0;
  for (const char c : text) {
    uint32_t ziffer;
    if (c >= '0' && c <= '9') ziffer = static_cast<uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F') ziffer = static_cast<uint32_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') ziffer = static_cast<uint32_t>(c - 'a' + 10);
    else return std::nullopt;
    wert = (wert << 4) | ziffer;
  }
  return wert;
}

std::string Hexfehler(char buchstabe, std::string_view rest) {
  return "*** Fehler: ungueltige Hexadezimalzahl in den Daten (" + Latin1_nach_UTF8(std::string(1, buchstabe)) +
         Latin1_nach_UTF8(rest) + ") ***";
}

std::string Wert_Anfang(const ASM_VAR_REC& variablen, uint32_t index) {
  return "VAR - " + variablen.Name(static_cast<int32_t>(index)) + "=";
}

// A value reply of fixed length: 2 index digits, then the value digits.
void Wert_auswerten(char buchstabe, std::string_view rest, const ASM_VAR_REC& variablen,
                    Protokoll_Ausgabe& ausgabe) {
  // The caller passes a rest of exactly the fixed length, e.g. "0A2F" for 'b' gives index 0x0A and
  // value 0x2F.
  const auto index = Hex_lesen(rest.substr(0, 2));
  const auto wert = Hex_lesen(rest.substr(2));
  if (!index || !wert) {
    ausgabe.Terminal_Zeile(Hexfehler(buchstabe, rest));
    return;
  }
  const std::string anfang = Wert_Anfang(variablen, *index);
  const uint32_t v = *wert;
  switch (buchstabe) {
    case 'b':
      ausgabe.Wert_anzeigen(anfang + Hex(v, 2) + "H =" + std::to_string(v) + " (Byte)", FARBCODE_BYTE);
      break;
    case 'c':
      ausgabe.Wert_anzeigen(anfang + "\"" + Latin1_nach_UTF8(std::string(1, static_cast<char>(v))) + "\"  " +
                                Hex(v, 2) + "H (Char)",
                            FARBCODE_CHAR);
      break;
    case 'o':
      // Any nonzero value reads as TRUE.
      ausgabe.Wert_anzeigen(anfang + (v == 0 ? "FALSE" : "TRUE") + " (Boolean)", FARBCODE_BOOLEAN);
      break;
    case 'w':
      ausgabe.Wert_anzeigen(anfang + Hex(v, 4) + "H =" + std::to_string(v) + " (Word)", FARBCODE_WORD);
      break;
    case 'e':
      ausgabe.Wert_anzeigen(anfang + Hex(v, 8) + "H =" + std::to_string(v) + " (DWord)", FARBCODE_DWORD);
      break;
    default:
      return;
  }
  // Reported only after a value line was shown; the debugger compares this index with its pending
  // request before sending the next one.
  ausgabe.Wert_erhalten(*index);
}

void Halt_auswerten(std::string_view rest, Protokoll_Ausgabe& ausgabe) {
  const auto datei = Hex_lesen(rest.substr(0, 4));
  const auto zeile = Hex_lesen(rest.substr(4, 4));
  if (!datei || !zeile) {
    ausgabe.Terminal_Zeile(Hexfehler('d', rest));
    return;
  }
  ausgabe.Terminal_Zeile("<< Datei=" + std::to_string(*datei) + " Zeile=" + std::to_string(*zeile));
  ausgabe.DBG_Zeile_erreicht(static_cast<int32_t>(*datei), static_cast<int32_t>(*zeile));
}

}  // namespace

std::string Hex(uint32_t v, int stellen) {
  static constexpr char ZIFFERN[] = "0123456789ABCDEF";
  // Only the lowest `stellen` digits are written: Hex(0x1A3, 2) gives "A3".
  std::string s(static_cast<std::size_t>(stellen), '0');
  for (int i = stellen - 1; i >= 0; --i) {
    s[static_cast<std::size_t>(i)] = ZIFFERN[v & 0xF];
    v >>= 4;
  }
  return s;
}

std::string Latin1_nach_UTF8(std::string_view bytes) {
  std::string s;
  s.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      s += c;
    } else {
      // Each byte from 0x80 up becomes two UTF-8 bytes, e.g. 0xE9 becomes 0xC3 0xA9.
      s += static_cast<char>(0xC0 | (b >> 6));
      s += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return s;
}

std::string Anfrage_Text(char buchstabe, int32_t index, uint16_t offset) {
  // Anfrage_Text('B', 10, 0x13) gives "B" + "0A" + "0013".
  return std::string(1, buchstabe) + Hex(static_cast<uint32_t>(index) & 0xFF, 2) + Hex(offset, 4);
}

int32_t Antwort_Zeichen(char anfrage_buchstabe, int32_t string_laenge) {
  // The reply letter is the request letter in lower case.
  const char antwort = static_cast<char>(anfrage_buchstabe | 0x20);
  // 'S' with length 5 gives rest 2 + 10 = 12 and 15 characters in all; 'B' gives 1 + 4 + 2 = 7.
  const std::size_t rest =
      antwort == 's' ? 2 + 2 * static_cast<std::size_t>(std::clamp(string_laenge, 0, 254)) : Feste_Laenge(antwort);
  return static_cast<int32_t>(1 + rest + 2);
}

void Debug_Protokoll::Empfangen(std::string_view bytes, const ASM_VAR_REC& variablen,
                                Protokoll_Ausgabe& ausgabe) {
  // The bytes go in pieces that bring the buffer to at most one character
  // over its limit; processed after each piece, the buffer is then over the
  // limit exactly when it would be so had the bytes come one by one.
  do {
    // With 4000 characters buffered and 200 arriving, the first piece is 97, bringing the buffer
    // to 4097; if that holds no CR LF and no "@", it is dropped and the other 103 bytes start
    // afresh. The do-while also handles an empty call once, which updates the title.
    const std::string_view stueck = bytes.substr(0, MAX_EMPFANGS_PUFFER + 1 - puffer_.size());
    bytes.remove_prefix(stueck.size());
    puffer_ += stueck;
    ausgabe.Titel_setzen(Latin1_nach_UTF8(puffer_));
    Puffer_verarbeiten(variablen, ausgabe);
    if (puffer_.size() > MAX_EMPFANGS_PUFFER) {
      ausgabe.Terminal_Zeile("*** Fehler: " + std::to_string(puffer_.size()) +
                             " Zeichen ohne Zeilenende empfangen, sie werden verworfen ***");
      puffer_.clear();
    }
  } while (!bytes.empty());
}

void Debug_Protokoll::Puffer_verarbeiten(const ASM_VAR_REC& variablen, Protokoll_Ausgabe& ausgabe) {
  for (;;) {
    const auto reset = puffer_.find('@');
    const auto zeilenende = puffer_.find("\r\n");
    // A reset drops the unfinished reply in front of it; the replies that
    // were complete before it have been handled already.
    if (reset != std::string::npos && (zeilenende == std::string::npos || reset < zeilenende)) {
      // Everything up to and including the "@" is removed.
      puffer_.erase(0, reset + 1);
      ausgabe.Terminal_leeren();
      ausgabe.Terminal_Zeile(std::string(TEXT_RESET));
      ausgabe.Ziel_zurueckgesetzt();
      continue;
    }
    // An unfinished reply stays in the buffer for the next call; each Zeile_verarbeiten call
    // removes at least one character, so the loop ends.
    if (zeilenende == std::string::npos) break;
    Zeile_verarbeiten(variablen, ausgabe);
  }
}

void Debug_Protokoll::Zeile_verarbeiten(const ASM_VAR_REC& variablen, Protokoll_Ausgabe& ausgabe) {
  ausgabe.Titel_setzen("<" + Latin1_nach_UTF8(puffer_) + ">");
  if (puffer_.starts_with("\r\n")) {
    ausgabe.Terminal_Zeile(std::string(TEXT_KEIN_KOMMANDO));
    puffer_.erase(0, 2);
    return;
  }
  const char buchstabe = puffer_[0];
  puffer_.erase(0, 1);
  // Never npos here: the buffer holds a CR LF, and one at position 0 was handled above.
  const std::size_t zeilenende = puffer_.find("\r\n");

  if (const std::size_t laenge = Feste_Laenge(buchstabe); laenge > 0) {
    if (zeilenende != laenge) {
      // The letter alone is dropped; the next character is read as the
      // next reply letter.
      ausgabe.Terminal_Zeile("*** Fehler: zu viele Parameter in den Daten (" +
                             Latin1_nach_UTF8(puffer_.substr(0, zeilenende + 2)) + ") ***");
      return;
    }
    const std::string rest = puffer_.substr(0, laenge);
    puffer_.erase(0, laenge + 2);
    if (buchstabe == 'd') {
      Halt_auswerten(rest, ausgabe);
    } else if (buchstabe == 'x') {
      ausgabe.Terminal_Zeile(">> Fehler Nr: " + Latin1_nach_UTF8(rest) + " vom Controller gesendet");
      ausgabe.Fehler_erhalten(rest);
    } else {
      Wert_auswerten(buchstabe, rest, variablen, ausgabe);
    }
    return;
  }
  // Variable-length replies take everything up to the CR LF.
  if (buchstabe == 's' || buchstabe == 'y') {
    const std::string rest = puffer_.substr(0, zeilenende);
    puffer_.erase(0, zeilenende + 2);
    if (buchstabe == 's') DBG_String_auswerten(rest, variablen, ausgabe);
    else ausgabe.Terminal_Zeile("*** " + Latin1_nach_UTF8(rest));
    return;
  }
  // Only the letter was removed; the characters after it are read as a new reply.
  ausgabe.Terminal_Zeile("*** Fehler: das Kommando:" + Latin1_nach_UTF8(std::string(1, buchstabe)) + " (" +
                         Hex(static_cast<unsigned char>(buchstabe), 2) + ") ist nicht definiert ***");
}

void Debug_Protokoll::DBG_String_auswerten(std::string_view rest, const ASM_VAR_REC& variablen,
                                           Protokoll_Ausgabe& ausgabe) {
  if (rest.size() < 2) {
    ausgabe.Terminal_Zeile("*** Fehler: String Laenge kleiner 2 (" + Latin1_nach_UTF8(rest) + ")");
    return;
  }
  const auto index = Hex_lesen(rest.substr(0, 2));
  std::string wert;
  // Each character is two hex digits after the index; with a bad index the loop is skipped and the
  // error below is reported.
  for (std::size_t i = 2; index && i + 1 < rest.size(); i += 2) {
    const auto zeichen = Hex_lesen(rest.substr(i, 2));
    if (!zeichen) {
      ausgabe.Terminal_Zeile(Hexfehler('s', rest));
      return;
    }
    // Two hex digits give at most 0xFF, so the mask keeps the whole byte.
    wert += static_cast<char>(*zeichen & 0xFF);
  }
  if (!index) {
    ausgabe.Terminal_Zeile(Hexfehler('s', rest));
    return;
  }
  ausgabe.Wert_anzeigen(Wert_Anfang(variablen, *index) + Latin1_nach_UTF8(wert) + " (String)", FARBCODE_STRING);
  ausgabe.Wert_erhalten(*index);
}

}  // namespace tivora
