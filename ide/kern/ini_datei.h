// An INI file kept as the user wrote it: sections and keys are found without
// regard to letter case, values are replaced in place, and every other line
// (comments, blank lines, keys we do not know) stays byte for byte where it
// was, its own line end included. New sections go to the end, new keys after the last key of their
// section. Writing goes to a temporary file that is then renamed over the
// old one, so a crash never leaves half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivora {

class Ini_Datei {
 public:
  // Reads the file. False when it does not exist or cannot be read; the
  // object is then empty.
  bool Laden(const std::filesystem::path& pfad);
  // Takes the lines from a text instead of a file.
  void Text_setzen(std::string_view text);

  // The value of a key, trimmed; nothing when the key is missing.
  std::optional<std::string> Wert(std::string_view abschnitt, std::string_view schluessel) const;

  std::string Text_lesen(std::string_view abschnitt, std::string_view schluessel,
                         std::string_view vorgabe) const;
  // A decimal Int32 (optional sign); anything else keeps the default.
  int32_t Zahl_lesen(std::string_view abschnitt, std::string_view schluessel, int32_t vorgabe) const;
  // "1" and "0" (also "true"/"false", "yes"/"no"); anything else keeps the default.
  bool Bool_lesen(std::string_view abschnitt, std::string_view schluessel, bool vorgabe) const;

  void Text_schreiben(std::string_view abschnitt, std::string_view schluessel, std::string_view wert);
  void Zahl_schreiben(std::string_view abschnitt, std::string_view schluessel, int32_t wert);
  // Booleans are written as "1" and "0".
  void Bool_schreiben(std::string_view abschnitt, std::string_view schluessel, bool wert);

  // The whole file as it would be written.
  std::string Text() const;
  // Writes Text() through a temporary file (Datei_sicher_schreiben). False
  // when that fails; an old file is then left as it was.
  bool Speichern(const std::filesystem::path& pfad) const;

 private:
  enum class Art { Sonstiges, Abschnitt, Schluessel };
  struct Zeile {
    std::string text;  // the line as it stands, without its line end
    Art art = Art::Sonstiges;
    std::string name;  // section or key name, trimmed
    std::string ende;  // its own line end: "\r\n", "\n", or none for a last line without one
  };

  // Index of the section header line, or -1.
  std::ptrdiff_t Abschnitt_suchen(std::string_view abschnitt) const;
  // Index of the key line within the section starting at `kopf`, or -1.
  std::ptrdiff_t Schluessel_suchen(std::ptrdiff_t kopf, std::string_view schluessel) const;
  // Index after the section's last key line (after its header when it has none).
  std::size_t Einfuegestelle(std::ptrdiff_t kopf) const;

  // Appends or inserts a new line, ended as the file's first line is; a
  // last line without a line end gets one first.
  void Zeile_einfuegen(std::size_t stelle, Zeile z);

  std::vector<Zeile> zeilen_;
  std::string zeilenende_ = "\n";    // line end of new lines: the first line's
  bool bom_ = false;                  // the file began with a UTF-8 byte-order mark
};

}  // namespace tivora
