/*
 * Runs the programming tool and turns its output into lines for the window, keeping only a head
 * and a tail of long output, and pulls the device signature and the fuse bytes from the output and
 * the read-back files. Prommer_Lauf::Starten resets all state and launches the process. Each
 * Abholen reads what arrived, feeds it through Gekuerzte_Ausgabe and, once the process has
 * stopped, reads a last time and calls Abschliessen. Gekuerzte_Ausgabe sends the first KOPF
 * characters to a line collector and buffers the rest in ende_, trimming it to ENDE characters and
 * counting what it dropped. Stille measures from the time Abholen last saw non-empty output.
 */
#include "tools/prommer_lauf.h"

#include <algorithm>
#include <limits>

#include "platform/pfade.h"
#include "platform/textdatei.h"
#include "platform/zeichen.h"
#include "tools/debugger_schnittstellen.h"

namespace tivora {

namespace {

constexpr std::string_view kSignaturText = "DEVICE SIGNATURE = 0X";
// Six characters must follow the phrase; fewer left at the end of a line do not count.
constexpr std::size_t kSignaturLaenge = 6;

bool Hexziffer(char c) { return plattform::Hexziffer_Wert(c) >= 0; }

bool Nur_Hexziffern(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), Hexziffer);
}

}  // namespace

std::optional<std::string> Signatur_finden(const std::vector<std::string>& zeilen) {
  std::optional<std::string> signatur;
  for (const std::string& zeile : zeilen) {
    const std::string gross = plattform::Grossbuchstaben(zeile);
    // The search runs on the upper-cased copy so the phrase matches in any letter case, but the
    // digits are cut from the original line at the same position.
    const auto stelle = gross.find(kSignaturText);
    if (stelle == std::string::npos) continue;
    const std::string_view ziffern =
        std::string_view(zeile).substr(stelle + kSignaturText.size(), kSignaturLaenge);
    // Later matches overwrite earlier ones, so the last valid signature wins; a line ending in "=
    // 0x1e95" leaves only four characters and is skipped without clearing an earlier match.
    if (ziffern.size() == kSignaturLaenge && Nur_Hexziffern(ziffern)) signatur = std::string(ziffern);
  }
  return signatur;
}

bool Signatur_gleich(std::string_view a, std::string_view b) {
  // An empty or short `a` never matches, so a controller without a stored signature never counts
  // as right.
  return a.size() == kSignaturLaenge && Nur_Hexziffern(a) && plattform::Grossbuchstaben(a) == plattform::Grossbuchstaben(b);
}

std::optional<uint8_t> Fuse_Datei_lesen(const std::filesystem::path& datei) {
  std::vector<std::string> zeilen;
  if (!plattform::Datei_existiert(datei) || !plattform::Textdatei_lesen(datei, zeilen)) return std::nullopt;
  // An empty file or one with extra lines gives nullopt and stays in place.
  if (zeilen.size() != 1) return std::nullopt;
  const std::string& z = zeilen[0];
  // Accepts "0x" and one or two characters, with a lower-case x only: "0x9" has size 3, "0xFF"
  // size 4.
  if (z.size() < 3 || z.size() > 4 || z[0] != '0' || z[1] != 'x') return std::nullopt;
  const std::string_view ziffern = std::string_view(z).substr(2);
  if (!Nur_Hexziffern(ziffern)) return std::nullopt;
  // At most two hex digits, so the value fits into a byte and stoul cannot fail here.
  const auto wert = static_cast<uint8_t>(std::stoul(std::string(ziffern), nullptr, 16));
  // Deleted only after a successful parse, so the same file cannot be read twice.
  plattform::Datei_loeschen(datei);
  return wert;
}

void Temp_Datei_loeschen(const std::filesystem::path& datei) { plattform::Datei_loeschen(datei); }

std::vector<std::string> Gekuerzte_Ausgabe::Hinzufuegen(std::string_view stueck) {
  std::vector<std::string> zeilen;
  // Fills the head up to KOPF characters in total: with 3990 taken and a 50-character piece, 11 go
  // to the head and 39 to ende_.
  const std::size_t in_kopf = std::min(stueck.size(), KOPF - kopf_zeichen_);
  if (in_kopf > 0) {
    zeilen = kopf_.Hinzufuegen(stueck.substr(0, in_kopf));
    kopf_zeichen_ += in_kopf;
    stueck.remove_prefix(in_kopf);
  }
  // Lines of ende_ are not returned here; they come out in Abschliessen.
  ende_.append(stueck);
  // Trimmed in steps, not at every piece.
  if (ende_.size() > 2 * ENDE) Auf_Ende_kuerzen();
  return zeilen;
}

std::string Gekuerzte_Ausgabe::Offene_Zeile() const {
  // Before the head is full, ende_ is empty and the head's started line is shown.
  if (ende_.empty()) return kopf_.Offene_Zeile();
  std::string_view rest(ende_);
  // A completed last line stays in view until the next one starts.
  if (rest.size() >= 2 && rest.substr(rest.size() - 2) == "\r\n") rest.remove_suffix(2);
  else if (Zeilenende(rest.back())) rest.remove_suffix(1);
  // After one trailing line end is stripped, the text after the last CR or LF is the newest line:
  // "ab\ncd\n" shows "cd".
  const std::size_t anfang = rest.find_last_of("\r\n");
  if (anfang != std::string_view::npos) return std::string(rest.substr(anfang + 1));
  // No line end left: the whole buffer is one line, marked when its start was trimmed away.
  return Angeschnitten() ? std::string(ANGESCHNITTEN) + std::string(rest) : std::string(rest);
}

std::vector<std::string> Gekuerzte_Ausgabe::Abschliessen() {
  std::vector<std::string> zeilen;
  // ausgelassen_ plus the buffer is all the output after the head; when it fits into ENDE nothing
  // was dropped, and feeding the buffer to the head keeps a line that spans both parts whole.
  if (ausgelassen_ + ende_.size() <= ENDE) {
    // Nothing to leave out: the end continues the beginning.
    zeilen = kopf_.Hinzufuegen(ende_);
  } else {
    // Trims to exactly ENDE first, so the count in the omission line covers every dropped
    // character.
    Auf_Ende_kuerzen();
    // Closing the head first makes a head line cut at KOPF its own line before the omission line.
    zeilen = kopf_.Abschliessen();
    zeilen.push_back(Auslassung(ausgelassen_));
    std::string_view rest(ende_);
    bool angeschnitten = Angeschnitten();
    if (vor_ende_ == '\r' && rest.starts_with('\n')) {
      rest.remove_prefix(1);  // the second half of a line end cut in two
    } else if (angeschnitten && !rest.empty() && Zeilenende(rest.front())) {
      // Only the end of the cut line is left: it ends the part left out.
      rest.remove_prefix(rest.starts_with("\r\n") ? 2 : 1);
      angeschnitten = false;
    }
    // A fresh collector splits the tail; its Abschliessen adds the tail's unfinished last line.
    plattform::Zeilen_Sammler sammler;
    std::vector<std::string> ende = sammler.Hinzufuegen(rest);
    for (std::string& z : sammler.Abschliessen()) ende.push_back(std::move(z));
    if (angeschnitten && !ende.empty()) ende.front().insert(0, ANGESCHNITTEN);
    for (std::string& z : ende) zeilen.push_back(std::move(z));
  }
  for (std::string& z : kopf_.Abschliessen()) zeilen.push_back(std::move(z));
  // Back to the start state, ready for another output.
  ende_.clear();
  ausgelassen_ = 0;
  vor_ende_ = '\n';
  return zeilen;
}

void Gekuerzte_Ausgabe::Auf_Ende_kuerzen() {
  if (ende_.size() <= ENDE) return;
  const std::size_t weg = ende_.size() - ENDE;
  // Keeps the last dropped character for Angeschnitten and the CR LF check: with 8500 buffered,
  // weg is 4500, ende_[4499] is kept and the last 4000 remain.
  vor_ende_ = ende_[weg - 1];
  ende_.erase(0, weg);
  ausgelassen_ += weg;
}

std::string Gekuerzte_Ausgabe::Auslassung(std::size_t zeichen) {
  return "... " + std::to_string(zeichen) + " Zeichen der Ausgabe ausgelassen ...";
}

bool Prommer_Lauf::Starten(const AVRDUDE_Befehl& befehl, const std::filesystem::path& arbeitsordner) {
  // A fresh Gekuerzte_Ausgabe, so nothing of an earlier run's head or tail carries over.
  gekuerzt_ = {};
  ausgabe_.clear();
  noch_abzuholen_.clear();
  // Silence counts from the start until the first output.
  letzte_ausgabe_ms_ = Jetzt_ms();
  std::vector<std::string> fehler;
  // The process hands out everything; what is kept is Gekuerzte_Ausgabe's matter.
  const bool gestartet = prozess_.Starten(befehl.Programm, befehl.Argumente, arbeitsordner,
                                          std::numeric_limits<std::size_t>::max(), befehl.Text, fehler);
  // Start errors count as the run's output and are queued for the first Abholen.
  ausgabe_ = fehler;
  noch_abzuholen_ = std::move(fehler);
  return gestartet;
}

Prommer_Lauf::Neues Prommer_Lauf::Abholen() {
  Neues neu;
  // Queued start errors come before any process output.
  neu.Zeilen = std::move(noch_abzuholen_);
  noch_abzuholen_.clear();
  const auto uebernehmen = [&](const std::string& stueck) {
    // Only non-empty reads reset the silence clock.
    if (!stueck.empty()) letzte_ausgabe_ms_ = Jetzt_ms();
    for (std::string& z : gekuerzt_.Hinzufuegen(stueck)) neu.Zeilen.push_back(std::move(z));
  };
  uebernehmen(prozess_.Lesen());
  if (!prozess_.Laeuft()) {
    // The process has stopped: one more read takes what it wrote before, then the collector is
    // closed.
    uebernehmen(prozess_.Lesen());
    for (std::string& z : gekuerzt_.Abschliessen()) neu.Zeilen.push_back(std::move(z));
  }
  // This list of every handed-out line is what Signatur_finden later scans.
  ausgabe_.insert(ausgabe_.end(), neu.Zeilen.begin(), neu.Zeilen.end());
  neu.Offene_Zeile = gekuerzt_.Offene_Zeile();
  return neu;
}

std::chrono::milliseconds Prommer_Lauf::Stille() const {
  return std::chrono::milliseconds(Jetzt_ms() - letzte_ausgabe_ms_);
}

int64_t Prommer_Lauf::Jetzt_ms() const {
  // A set clock replaces the steady clock.
  if (uhr_) return uhr_->Jetzt_ms();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace tivora
