// The bytes of a source file and the text an editor shows. Valid UTF-8 is
// shown as it is; anything else is an old Windows-1252 file, shown converted
// and written back as Windows-1252, so saving never changes a byte the user
// did not edit. Line ends are not touched here: the editor keeps them as the
// file has them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tivora {

enum class Kodierung : uint8_t {
  UTF8,          // also plain ASCII
  Windows_1252,
};

enum class Zeilenende : uint8_t { CRLF, LF, CR };

// The file's bytes as the editor holds them.
struct Editortext {
  std::string utf8;        // the text, UTF-8, without a byte-order mark
  Kodierung kodierung = Kodierung::UTF8;
  bool bom = false;        // a UTF-8 byte-order mark stood at the start
  Zeilenende zeilenende = Zeilenende::LF;  // the first line end of the file (LF when none)
};

bool Ist_UTF8(std::string_view bytes);

// Bytes of a file to editor text.
Editortext Datei_zu_Text(std::string_view bytes);

// Editor text back to the bytes of its file, in the file's encoding. A
// Windows-1252 text that received a character Windows-1252 cannot hold is
// written as UTF-8 instead (nothing is lost); `kodierung` then says UTF8.
std::string Text_zu_Datei(std::string_view utf8, Kodierung& kodierung, bool bom);

// Windows-1252 bytes to UTF-8. The five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters U+0081 ...,
// so they come back unchanged.
std::string Windows1252_zu_UTF8(std::string_view bytes);
// UTF-8 to Windows-1252; nothing when a character has no Windows-1252 byte.
std::optional<std::string> UTF8_zu_Windows1252(std::string_view utf8);

}  // namespace tivora
