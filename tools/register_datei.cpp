/*
 * Turns the I/O register section of an assembler device include into the lines of a register
 * declaration file. Register_Datei_erzeugen reads the include named by INC. IO_Register_lesen
 * parses and checks every line of the section. Register_Datei_Zeilen sorts the registers by
 * data-space address and writes one aligned declaration per register. A bad line, a duplicate name
 * or a contradicting mark fails the whole read with a reason, never with a partial list.
 */
#include "tools/register_datei.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

#include "platform/textdatei.h"
#include "platform/zeichen.h"
#include "tools/controller_tabelle.h"

namespace tivora {

namespace {

constexpr std::string_view kAbschnitt_Anfang = "I/O REGISTER DEFINITIONS";
constexpr std::string_view kAbschnitt_Kopf = "; *****";  // opens every section of the include
constexpr std::string_view kErweitert = "MEMORY MAPPED";
constexpr uint32_t kIO_Bereich_Ende = 0x40;  // IN and OUT reach the addresses below

bool Leer(char c) { return c == ' ' || c == '\t'; }

std::string_view Getrimmt(std::string_view s) {
  while (!s.empty() && Leer(s.front())) s.remove_prefix(1);
  while (!s.empty() && Leer(s.back())) s.remove_suffix(1);
  return s;
}

using plattform::Ist_Namenszeichen;

// Hexadecimal with a 0x, 0X or $ prefix, decimal otherwise; the whole text must be digits. For
// example "$3F" gives 63, while "0x" alone, "12h" and a value too large for uint32_t give nullopt.
std::optional<uint32_t> Zahl_lesen(std::string_view text) {
  int basis = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    basis = 16;
  } else if (text.starts_with("$")) {
    text.remove_prefix(1);
    basis = 16;
  }
  uint32_t wert = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert, basis);
  if (fehler != std::errc() || ende != text.data() + text.size() || text.empty()) return std::nullopt;
  return wert;
}

// ".equ NAME = VALUE ; comment"
std::optional<IO_Register> Definition_lesen(std::string_view zeile) {
  zeile = Getrimmt(zeile);
  // A blank must follow ".equ", so ".equal" or ".equ=" is not a definition; the size test guards
  // the index 4.
  if (!zeile.starts_with(".equ") || zeile.size() < 5 || !Leer(zeile[4])) return std::nullopt;
  std::string_view kommentar;
  // The comment is cut off before searching for '=', so an '=' inside the comment is not taken as
  // the assignment.
  if (const auto k = zeile.find(';'); k != std::string_view::npos) {
    kommentar = zeile.substr(k + 1);
    zeile = zeile.substr(0, k);
  }
  zeile.remove_prefix(4);
  const auto gleich = zeile.find('=');
  if (gleich == std::string_view::npos) return std::nullopt;
  const std::string_view name = Getrimmt(zeile.substr(0, gleich));
  if (name.empty() || !std::all_of(name.begin(), name.end(), Ist_Namenszeichen)) return std::nullopt;
  const auto adresse = Zahl_lesen(Getrimmt(zeile.substr(gleich + 1)));
  if (!adresse) return std::nullopt;

  IO_Register r;
  r.Name = std::string(name);
  r.Adresse = *adresse;
  // A register counts as extended only when its comment contains "MEMORY MAPPED"; a line without a
  // comment is in the I/O space.
  r.im_IO_Bereich = Getrimmt(kommentar).find(kErweitert) == std::string_view::npos;
  return r;
}

std::string Hex(uint32_t wert) {
  static constexpr char kZiffern[] = "0123456789ABCDEF";
  std::string text;
  // Digits are built from the lowest one up, then padded to an even count: 5 gives "$05", 0x100
  // gives "$0100" and 0 gives "$00".
  do {
    text.insert(text.begin(), kZiffern[wert % 16]);
    wert /= 16;
  } while (wert != 0);
  if (text.size() % 2 != 0) text.insert(text.begin(), '0');
  return "$" + text;
}

}  // namespace

std::optional<std::vector<IO_Register>> IO_Register_lesen(const std::vector<std::string>& include_zeilen,
                                                          std::string& fehler) {
  // The section starts at a header line that names it; the loop below stops at the next header
  // line of any kind.
  auto zeile = std::find_if(include_zeilen.begin(), include_zeilen.end(), [](const std::string& z) {
    return z.starts_with(kAbschnitt_Kopf) && z.find(kAbschnitt_Anfang) != std::string::npos;
  });
  if (zeile == include_zeilen.end()) {
    fehler = "Abschnitt \"" + std::string(kAbschnitt_Anfang) + "\" fehlt";
    return std::nullopt;
  }

  std::vector<IO_Register> liste;
  std::set<std::string> namen;
  for (++zeile; zeile != include_zeilen.end() && !zeile->starts_with(kAbschnitt_Kopf); ++zeile) {
    const std::string_view text = Getrimmt(*zeile);
    // Blank and comment lines are skipped; any other line must be a definition, or the whole read
    // fails.
    if (text.empty() || text.front() == ';') continue;
    const auto r = Definition_lesen(text);
    if (!r) {
      fehler = "unbekannte Zeile im Registerabschnitt: " + *zeile;
      return std::nullopt;
    }
    // The mark must agree with the address: an unmarked 0x05 passes and a marked 0x60 passes, but
    // a marked 0x20 or an unmarked 0x60 fails.
    if (r->im_IO_Bereich != (r->Adresse < kIO_Bereich_Ende)) {
      fehler = "Adresse und Bereich passen nicht zusammen: " + *zeile;
      return std::nullopt;
    }
    if (!namen.insert(r->Name).second) {
      fehler = "Register doppelt definiert: " + r->Name;
      return std::nullopt;
    }
    liste.push_back(*r);
  }
  if (liste.empty()) {
    fehler = "keine Register im Abschnitt \"" + std::string(kAbschnitt_Anfang) + "\"";
    return std::nullopt;
  }
  return liste;
}

std::vector<std::string> Register_Datei_Zeilen(const ATMEGA_Array_Record& controller,
                                               const std::vector<IO_Register>& register_liste) {
  // Sorting by data-space address interleaves both kinds correctly: I/O address 0x05 becomes 0x25
  // and so comes before extended address 0x60.
  std::vector<IO_Register> sortiert = register_liste;
  // The data-space address orders both kinds alike; equal addresses keep the
  // include's order.
  std::stable_sort(sortiert.begin(), sortiert.end(), [](const IO_Register& a, const IO_Register& b) {
    return a.Datenadresse() < b.Datenadresse();
  });
  // The longest name sets the padding, so every colon lines up in the same column.
  std::size_t breite = 0;
  for (const IO_Register& r : sortiert) breite = std::max(breite, r.Name.size());

  std::vector<std::string> z = {
      "{ TIVORA - Register des " + controller.BEZ,
      "",
      "  Erzeugt von tv_register_dateien aus " + controller.INC + ", der Geraetedatei",
      "  des Assemblers (neu erzeugen: scripts/register_dateien.sh).",
      "",
      "  Jedes Register traegt den Namen, den ihm die Geraetedatei gibt:",
      "    BYTECONREG  Register im I/O-Bereich, erreichbar mit IN und OUT;",
      "                die Adresse ist die I/O-Adresse.",
      "    BYTECONVAR  Register im erweiterten I/O-Bereich, erreichbar mit LDS",
      "                und STS; die Adresse ist die Adresse im Datenspeicher. }",
      "",
      "VAR",
  };
  for (const IO_Register& r : sortiert) {
    std::string zeile = "  " + r.Name + std::string(breite - r.Name.size(), ' ') + " : " +
                        (r.im_IO_Bereich ? "BYTECONREG" : "BYTECONVAR") + ";  { " + Hex(r.Adresse) +
                        " }";
    z.push_back(std::move(zeile));
  }
  return z;
}

std::optional<std::vector<std::string>> Register_Datei_erzeugen(const ATMEGA_Array_Record& controller,
                                                                const std::filesystem::path& include_ordner,
                                                                std::string& fehler) {
  const std::filesystem::path include = include_ordner / controller.INC;
  std::vector<std::string> zeilen;
  // An empty INC would name the folder itself, so it is refused before anything is read.
  if (controller.INC.empty() || !plattform::Textdatei_lesen(include, zeilen)) {
    fehler = "Geraetedatei <" + include.string() + "> konnte nicht gelesen werden";
    return std::nullopt;
  }
  std::string grund;
  const auto liste = IO_Register_lesen(zeilen, grund);
  if (!liste) {
    // The include's path is put in front of the reason, so a message from a batch run shows which
    // file failed.
    fehler = include.string() + ": " + grund;
    return std::nullopt;
  }
  return Register_Datei_Zeilen(controller, *liste);
}

}  // namespace tivora
