/*
 * Holds an INI file as a list of lines. Each line is classified once, when the text is set, as a
 * section header, a key or other text, and keeps its own line end beside its text. Lookups scan
 * these lines: Abschnitt_suchen finds the first matching header, and Schluessel_suchen finds the
 * first matching key before the next header. Writes change only the text of one key line or insert
 * new lines through Zeile_einfuegen, so Text() gives back every untouched line as it was read.
 */
#include "ide/kern/ini_datei.h"

#include <charconv>
#include <system_error>

#include "ide/kern/datei_schreiben.h"
#include "platform/textdatei.h"
#include "platform/zeichen.h"

namespace tivora {

namespace {

constexpr std::string_view kBOM = "\xEF\xBB\xBF";

std::string_view Trimmen(std::string_view s) {
  // Only blanks, tabs and CR count as space here; other control bytes stay part of names and
  // values.
  const auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && leer(s.front())) s.remove_prefix(1);
  while (!s.empty() && leer(s.back())) s.remove_suffix(1);
  return s;
}

// A comment is recognised only by its first non-blank byte, so "a=1 ;x" is a key whose value is "1
// ;x".
bool Ist_Kommentar(std::string_view t) { return !t.empty() && (t.front() == ';' || t.front() == '#'); }

}  // namespace

bool Ini_Datei::Laden(const std::filesystem::path& pfad) {
  std::string text;
  // Text_setzen runs even when reading fails, so no line of an earlier file survives.
  const bool gelesen = plattform::Datei_einlesen(pfad, text) == plattform::Leseergebnis::gelesen;
  Text_setzen(text);
  return gelesen;
}

void Ini_Datei::Text_setzen(std::string_view text) {
  zeilen_.clear();
  zeilenende_ = "\n";
  // The mark is cut off so it does not spoil the first line's name; Text() writes it back.
  bom_ = text.substr(0, kBOM.size()) == kBOM;
  if (bom_) text.remove_prefix(kBOM.size());
  // The line end for new lines comes from the first LF only: "a\r\nb\n" makes new lines end in
  // CRLF, and a file without LF gets "\n".
  if (const auto lf = text.find('\n'); lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r')
    zeilenende_ = "\r\n";

  std::size_t pos = 0;
  // Empty text gives no lines, and "\n" gives one empty line ended by LF, so splitting and Text()
  // give back the same bytes.
  while (pos < text.size()) {
    std::size_t ende = text.find('\n', pos);
    Zeile z;
    std::string_view roh;
    if (ende == std::string_view::npos) {
      roh = text.substr(pos);  // a last line without a line end keeps every byte
      pos = text.size();
    } else {
      roh = text.substr(pos, ende - pos);
      z.ende = "\n";
      // Only a CR directly before the LF belongs to the line end; a CR anywhere else stays in the
      // text.
      if (!roh.empty() && roh.back() == '\r') {
        roh.remove_suffix(1);
        z.ende = "\r\n";
      }
      pos = ende + 1;
    }
    z.text = std::string(roh);
    const std::string_view t = Trimmen(roh);
    // At least two bytes are needed, so "[" alone is no header; "[]" is a header with an empty
    // name.
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      z.art = Art::Abschnitt;
      z.name = std::string(Trimmen(t.substr(1, t.size() - 2)));
    } else if (const auto gleich = t.find('='); !Ist_Kommentar(t) && gleich != std::string_view::npos &&
                                                  !Trimmen(t.substr(0, gleich)).empty()) {
      // A key line needs a non-blank name before its first "="; "=x" and ";a=b" stay other lines.
      z.art = Art::Schluessel;
      z.name = std::string(Trimmen(t.substr(0, gleich)));
    }
    zeilen_.push_back(std::move(z));
  }
}

std::ptrdiff_t Ini_Datei::Abschnitt_suchen(std::string_view abschnitt) const {
  for (std::size_t i = 0; i < zeilen_.size(); ++i)
    if (zeilen_[i].art == Art::Abschnitt && plattform::Gleich_ohne_Gross_Klein(zeilen_[i].name, abschnitt))
      return static_cast<std::ptrdiff_t>(i);
  return -1;
}

std::ptrdiff_t Ini_Datei::Schluessel_suchen(std::ptrdiff_t kopf, std::string_view schluessel) const {
  // kopf must be a header index; the section ends at the next header or at the end of the file.
  for (std::size_t i = static_cast<std::size_t>(kopf) + 1; i < zeilen_.size(); ++i) {
    if (zeilen_[i].art == Art::Abschnitt) break;
    if (zeilen_[i].art == Art::Schluessel && plattform::Gleich_ohne_Gross_Klein(zeilen_[i].name, schluessel))
      return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

std::size_t Ini_Datei::Einfuegestelle(std::ptrdiff_t kopf) const {
  std::size_t stelle = static_cast<std::size_t>(kopf) + 1;
  // Blank lines and comments after the last key are skipped, so a new key goes before them: header
  // at 0, key at 1, blank at 2 and next header at 3 give 2.
  for (std::size_t i = stelle; i < zeilen_.size(); ++i) {
    if (zeilen_[i].art == Art::Abschnitt) break;
    if (zeilen_[i].art == Art::Schluessel) stelle = i + 1;
  }
  return stelle;
}

std::optional<std::string> Ini_Datei::Wert(std::string_view abschnitt, std::string_view schluessel) const {
  const std::ptrdiff_t kopf = Abschnitt_suchen(abschnitt);
  if (kopf < 0) return std::nullopt;
  const std::ptrdiff_t i = Schluessel_suchen(kopf, schluessel);
  if (i < 0) return std::nullopt;
  const std::string& t = zeilen_[static_cast<std::size_t>(i)].text;
  // The value is everything after the first "=", trimmed, so "a = b = c" gives "b = c".
  return std::string(Trimmen(std::string_view(t).substr(t.find('=') + 1)));
}

std::string Ini_Datei::Text_lesen(std::string_view abschnitt, std::string_view schluessel,
                                  std::string_view vorgabe) const {
  if (auto w = Wert(abschnitt, schluessel)) return *w;
  return std::string(vorgabe);
}

int32_t Ini_Datei::Zahl_lesen(std::string_view abschnitt, std::string_view schluessel,
                              int32_t vorgabe) const {
  const auto w = Wert(abschnitt, schluessel);
  if (!w || w->empty()) return vorgabe;
  std::string_view s = *w;
  // std::from_chars takes no plus sign, so it is removed first.
  if (s.front() == '+') s.remove_prefix(1);
  int32_t zahl = 0;
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), zahl);
  // Trailing bytes such as "12x", a value outside Int32 and a lone "+" all keep the default.
  if (fehler != std::errc() || ende != s.data() + s.size()) return vorgabe;
  return zahl;
}

bool Ini_Datei::Bool_lesen(std::string_view abschnitt, std::string_view schluessel, bool vorgabe) const {
  const auto w = Wert(abschnitt, schluessel);
  if (!w) return vorgabe;
  // The words are compared without regard to case, so "TRUE" and "No" count.
  for (std::string_view ja : {"1", "true", "yes"})
    if (plattform::Gleich_ohne_Gross_Klein(*w, ja)) return true;
  for (std::string_view nein : {"0", "false", "no"})
    if (plattform::Gleich_ohne_Gross_Klein(*w, nein)) return false;
  return vorgabe;
}

void Ini_Datei::Text_schreiben(std::string_view abschnitt, std::string_view schluessel,
                               std::string_view wert) {
  std::ptrdiff_t kopf = Abschnitt_suchen(abschnitt);
  if (kopf < 0) {
    // A missing section is appended as a header at the end of the file, and the key then goes
    // directly after it.
    Zeile_einfuegen(zeilen_.size(), {"[" + std::string(abschnitt) + "]", Art::Abschnitt, std::string(abschnitt), {}});
    kopf = static_cast<std::ptrdiff_t>(zeilen_.size()) - 1;
  }
  if (const std::ptrdiff_t i = Schluessel_suchen(kopf, schluessel); i >= 0) {
    // Keep the key as it was spelled and any blanks around "=".
    std::string& t = zeilen_[static_cast<std::size_t>(i)].text;
    // A key line always holds a "=", since only such lines are classified as keys.
    std::size_t wertanfang = t.find('=') + 1;
    while (wertanfang < t.size() && (t[wertanfang] == ' ' || t[wertanfang] == '\t')) ++wertanfang;
    // Everything after the start of the value is replaced, so text after the old value, such as a
    // trailing comment, is lost; "Pfad = alt" becomes "Pfad = neu".
    t = t.substr(0, wertanfang) + std::string(wert);
    return;
  }
  Zeile_einfuegen(Einfuegestelle(kopf),
                  {std::string(schluessel) + "=" + std::string(wert), Art::Schluessel, std::string(schluessel), {}});
}

void Ini_Datei::Zeile_einfuegen(std::size_t stelle, Zeile z) {
  // Only the last line can lack a line end; it gets the file's own one before a line follows it.
  // stelle may equal the line count.
  if (stelle > 0 && zeilen_[stelle - 1].ende.empty()) zeilen_[stelle - 1].ende = zeilenende_;
  // A new line always gets a line end, so appending to a file without a final line end leaves one
  // that has it.
  z.ende = zeilenende_;
  zeilen_.insert(zeilen_.begin() + static_cast<std::ptrdiff_t>(stelle), std::move(z));
}

void Ini_Datei::Zahl_schreiben(std::string_view abschnitt, std::string_view schluessel, int32_t wert) {
  Text_schreiben(abschnitt, schluessel, std::to_string(wert));
}

void Ini_Datei::Bool_schreiben(std::string_view abschnitt, std::string_view schluessel, bool wert) {
  Text_schreiben(abschnitt, schluessel, wert ? "1" : "0");
}

// Gives back the bytes passed to Text_setzen exactly, as long as nothing was written since.
std::string Ini_Datei::Text() const {
  std::string text;
  if (bom_) text += kBOM;
  for (const Zeile& z : zeilen_) {
    text += z.text;
    text += z.ende;
  }
  return text;
}

bool Ini_Datei::Speichern(const std::filesystem::path& pfad) const {
  return Datei_sicher_schreiben(pfad, Text());
}

}  // namespace tivora
