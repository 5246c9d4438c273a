/*
 * Converts between the bytes of a source file and the UTF-8 text an editor holds. Datei_zu_Text
 * runs the bytes through Ist_UTF8, which decodes them with UTF8_lesen; valid UTF-8 is kept as it
 * is with any byte-order mark split off, and anything else is decoded byte by byte as
 * Windows-1252. Text_zu_Datei goes back the other way: for a Windows-1252 text it tries
 * UTF8_zu_Windows1252 first and falls back to UTF-8 when that fails. Both directions use the one
 * table for 0x80..0x9F, so a byte read in is written back as the same byte.
 */
#include "ide/kern/textkodierung.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tivora {

namespace {

constexpr std::string_view kBOM = "\xEF\xBB\xBF";

// Unicode code points of the bytes 0x80..0x9F; the undefined ones map to
// the C1 control character of the same value.
constexpr std::array<char32_t, 32> kObereSteuerzeichen = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code point's range picks 1 to 4 bytes; for example U+00E4 is below 0x800, so it gives 0xC3
// then 0x80|0x24 = 0xA4. No range check is made here; the callers shown pass only Windows-1252
// code points.
void UTF8_anhaengen(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `i`; nothing when it is not valid (overlong
// forms, surrogates and values past U+10FFFF included).
std::optional<char32_t> UTF8_lesen(std::string_view s, std::size_t& i) {
  // Reads without a bounds check, so the caller must keep i below s.size(); the check further down
  // covers the continuation bytes before the loop reads them.
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  std::size_t laenge;
  char32_t wert;
  char32_t kleinster;
  // The lead byte sets the length, its payload bits and the smallest value that needs that length;
  // a continuation byte (0x80..0xBF) or 0xF8 and above as lead is rejected.
  if ((c & 0xE0) == 0xC0) {
    laenge = 2, wert = c & 0x1F, kleinster = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    laenge = 3, wert = c & 0x0F, kleinster = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    laenge = 4, wert = c & 0x07, kleinster = 0x10000;
  } else {
    return std::nullopt;
  }
  if (i + laenge > s.size()) return std::nullopt;
  for (std::size_t k = 1; k < laenge; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return std::nullopt;
    wert = (wert << 6) | (b(i + k) & 0x3F);
  }
  // Catches overlong forms: 0xC1 0x81 decodes to 0x41, which is below 0x80.
  if (wert < kleinster || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) return std::nullopt;
  // i moves on only after a valid sequence; on failure it is left unchanged.
  i += laenge;
  return wert;
}

// Only the first CR or LF decides; a CR as the very last byte counts as CR, not CRLF.
Zeilenende Erstes_Zeilenende(std::string_view s) {
  const std::size_t p = s.find_first_of("\r\n");
  if (p == std::string_view::npos || s[p] == '\n') return Zeilenende::LF;
  return (p + 1 < s.size() && s[p + 1] == '\n') ? Zeilenende::CRLF : Zeilenende::CR;
}

}  // namespace

bool Ist_UTF8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    // Plain ASCII, most of every source, listing and trace, eight bytes at
    // a time.
    while (i + 8 <= bytes.size()) {
      uint64_t acht;
      // memcpy reads eight bytes without assuming alignment; a chunk with any high bit set leaves
      // the rest to UTF8_lesen.
      std::memcpy(&acht, bytes.data() + i, sizeof acht);
      if ((acht & 0x8080808080808080ULL) != 0) break;
      i += 8;
    }
    // The fast loop may stop at the end of the bytes, hence the bound check; after one sequence
    // the outer loop returns to the fast path.
    if (i < bytes.size() && !UTF8_lesen(bytes, i)) return false;
  }
  return true;
}

std::string Windows1252_zu_UTF8(std::string_view bytes) {
  std::string s;
  s.reserve(bytes.size() + bytes.size() / 8);
  for (const char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) s += ch;
    else if (c < 0xA0) UTF8_anhaengen(s, kObereSteuerzeichen[c - 0x80]);
    else UTF8_anhaengen(s, c);
  }
  return s;
}

std::optional<std::string> UTF8_zu_Windows1252(std::string_view utf8) {
  std::string s;
  s.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = UTF8_lesen(utf8, i);
    if (!c) return std::nullopt;
    // Code points 0..0x7F and 0xA0..0xFF have the same value in both encodings; only the rest is
    // searched for in the table.
    if (*c < 0x80 || (*c >= 0xA0 && *c <= 0xFF)) {
      s += static_cast<char>(*c);
      continue;
    }
    bool gefunden = false;
    for (std::size_t k = 0; k < kObereSteuerzeichen.size(); ++k) {
      if (kObereSteuerzeichen[k] == *c) {
        s += static_cast<char>(0x80 + k);
        gefunden = true;
        break;
      }
    }
    if (!gefunden) return std::nullopt;
  }
  return s;
}

Editortext Datei_zu_Text(std::string_view bytes) {
  Editortext t;
  t.zeilenende = Erstes_Zeilenende(bytes);
  if (Ist_UTF8(bytes)) {
    // substr on input shorter than the mark just compares a shorter view.
    t.bom = bytes.substr(0, kBOM.size()) == kBOM;
    if (t.bom) bytes.remove_prefix(kBOM.size());
    t.utf8 = std::string(bytes);
    t.kodierung = Kodierung::UTF8;
  } else {
    // One invalid UTF-8 sequence anywhere makes the whole file Windows-1252; any byte sequence
    // converts.
    t.utf8 = Windows1252_zu_UTF8(bytes);
    t.kodierung = Kodierung::Windows_1252;
  }
  return t;
}

std::string Text_zu_Datei(std::string_view utf8, Kodierung& kodierung, bool bom) {
  // The bom flag is used only for UTF-8 output, so Windows-1252 bytes are written without a mark.
  if (kodierung == Kodierung::Windows_1252) {
    if (auto bytes = UTF8_zu_Windows1252(utf8)) return *bytes;
    kodierung = Kodierung::UTF8;
  }
  std::string s;
  if (bom) s += kBOM;
  s += utf8;
  return s;
}

}  // namespace tivora
