/*
 * Reads a controller's fuse description file into the texts of the four bit lists and up to three
 * presets. Fuse_Info_laden checks the controller, its FUS name and the file, then passes the lines
 * to Fuse_Zeilen_auswerten, which sends each line by its first key letter to the bit-text or the
 * preset setter. The byte helpers map a fuse byte to check marks and back, with a checked item
 * meaning a 0 bit. Presets_gezeigt then decides which preset buttons appear, each one only after
 * the one before.
 */
#include "tools/fuse_beschreibung.h"

#include "platform/pfade.h"
#include "platform/textdatei.h"
#include "platform/zeichen.h"
#include "tools/avrdude_befehle.h"

namespace tivora {

namespace {

// Characters 0 to 2 are the key and character 3 is skipped, so the value starts at index 4.
constexpr std::size_t kWertanfang = 4;        // the fifth character, counted from 0
// Captions and text lines longer than this are dropped, not cut.
constexpr std::size_t kMax_Textlaenge = 29;   // captions and text lines
constexpr std::string_view kNicht_benutzt = "not used";

// The list of a bit-text key letter: "H", "L", "E", "O".
std::optional<Fuse_Liste> Liste_zu_Buchstabe(char c) {
  switch (c) {
    case 'H': return Fuse_Liste::H;
    case 'L': return Fuse_Liste::L;
    case 'E': return Fuse_Liste::E;
    case 'O': return Fuse_Liste::Lock;
    default: return std::nullopt;
  }
}

std::optional<std::size_t> Preset_zu_Buchstabe(char c) {
  for (std::size_t i = 0; i < FUSE_PRESETS; ++i) {
    if (PRESET_BUCHSTABEN[i] == c) return i;
  }
  return std::nullopt;
}

void Bittext_setzen(Fuse_Info& info, std::string_view schluessel, std::string_view wert) {
  // The key always has three characters here, because Fuse_Zeilen_auswerten skips lines of four
  // characters or fewer.
  const auto liste = Liste_zu_Buchstabe(schluessel[1]);
  const char ziffer = schluessel[2];
  // Digits 8 and 9, other characters and other lists change nothing.
  if (!liste || ziffer < '0' || ziffer > '7') return;
  // Bit b lands at item 7 - b: key "BH7" sets item 0 of the H list, "BH0" sets item 7.
  Fuse_Eintrag& e = info.Listen[static_cast<std::size_t>(*liste)][static_cast<std::size_t>(7 - (ziffer - '0'))];
  e.Text = wert;
  e.Aktiv = wert != kNicht_benutzt;
}

void Preset_setzen(REC_Button_Fuses& p, std::string_view feld, std::string_view wert,
                   int32_t bilder_anzahl) {
  // Empty or overlong texts, and any text before a valid BH line, are ignored; the same test is
  // applied to TC and T1 to T4.
  const bool text_passt = !wert.empty() && wert.size() <= kMax_Textlaenge && p.H_gueltig;
  if (feld == "BH" || feld == "BL") {
    // An invalid value stores $FF and marks that half invalid, so a later bad line can invalidate
    // an earlier good one.
    const auto byte = Fuse_Byte_lesen(wert);
    (feld == "BH" ? p.H : p.L) = byte.value_or(0xFF);
    (feld == "BH" ? p.H_gueltig : p.L_gueltig) = byte.has_value();
  } else if (feld == "TC") {
    if (text_passt) p.Caption = wert;
  } else if (feld.size() == 2 && feld[0] == 'T' && feld[1] >= '1' && feld[1] <= '4') {
    if (text_passt) p.T[static_cast<std::size_t>(feld[1] - '1')] = wert;
  } else if (feld == "IN") {
    // Only a single digit is taken; "12" or "x" leave the index unchanged.
    if (wert.size() == 1 && wert[0] >= '0' && wert[0] <= '9') {
      const int32_t index = wert[0] - '0';
      // An index outside the images, for example 5 with bilder_anzahl 3, becomes 0.
      p.Bild_Index = index < bilder_anzahl ? index : 0;
    }
  }
}

}  // namespace

Fuse_Haken Fuse_Byte_in_Liste(uint8_t byte) {
  Fuse_Haken haken{};
  // For byte $D9 (11011001), item 0 (bit 7, 1) is unchecked and item 2 (bit 5, 0) is checked.
  for (std::size_t i = 0; i < FUSE_BITS; ++i) haken[i] = ((byte >> (7 - i)) & 1) == 0;
  return haken;
}

uint8_t Fuse_Byte_aus_Liste(const Fuse_Haken& haken) {
  uint8_t byte = 0;
  for (std::size_t i = 0; i < FUSE_BITS; ++i) {
    // The inverse of Fuse_Byte_in_Liste: only unchecked items set their bit, so an all-checked
    // list gives $00.
    if (!haken[i]) byte = static_cast<uint8_t>(byte | (1u << (7 - i)));
  }
  return byte;
}

std::optional<uint8_t> Fuse_Byte_lesen(std::string_view text) {
  if (text.size() != 2) return std::nullopt;
  const int hoch = plattform::Hexziffer_Wert(text[0]);
  const int tief = plattform::Hexziffer_Wert(text[1]);
  if (hoch < 0 || tief < 0) return std::nullopt;
  // For "D9" this gives 13 * 16 + 9 = 217.
  return static_cast<uint8_t>(hoch * 16 + tief);
}

void Fuse_Listen_leeren(std::array<Fuse_Eintraege, FUSE_LISTEN>& listen) {
  for (Fuse_Eintraege& liste : listen) liste.fill(Fuse_Eintrag{});
}

REC_Button_Fuses Preset_Vorgabe(std::size_t preset) {
  static constexpr std::string_view kCaptions[FUSE_PRESETS] = {"Original Fuses", "Fuses Board",
                                                               "Fuses Board 2"};
  REC_Button_Fuses p;
  // `preset` must be below FUSE_PRESETS, since it indexes the caption table directly.
  p.Caption = kCaptions[preset];
  return p;
}

void Fuse_Zeilen_auswerten(const std::vector<std::string>& zeilen, Fuse_Info& info,
                           int32_t bilder_anzahl) {
  for (const std::string& zeile : zeilen) {
    // A line must reach past index 4 to have a value of at least one character.
    if (zeile.size() <= kWertanfang) continue;
    // Keys are compared exactly, so lower-case letters match nothing and the line is ignored.
    const std::string_view schluessel = std::string_view(zeile).substr(0, 3);
    const std::string_view wert = std::string_view(zeile).substr(kWertanfang);
    // "B" goes to the bit texts; "C", "D" and "E" pick a preset and pass the remaining two key
    // characters as the field name.
    if (schluessel[0] == 'B') {
      Bittext_setzen(info, schluessel, wert);
    } else if (const auto preset = Preset_zu_Buchstabe(schluessel[0])) {
      Preset_setzen(info.Button_Fuses[*preset], schluessel.substr(1), wert, bilder_anzahl);
    }
  }
}

std::filesystem::path Fuse_Datei_Pfad(const std::filesystem::path& programmverzeichnis,
                                      const ATMEGA_Array_Record& controller) {
  return programmverzeichnis / "tv_device" / "fuse" / controller.FUS;
}

Fuse_Info Fuse_Info_laden(const ATMEGA_Array_Record* controller,
                          const std::filesystem::path& programmverzeichnis,
                          std::vector<std::string>& meldungen, int32_t bilder_anzahl) {
  // Each early return below hands back this default info, together with exactly one error message.
  Fuse_Info info;  // presets at their defaults, lists empty
  if (!controller) {
    meldungen.push_back("*** Fehler: kein Controller ausgewaehlt");
    return info;
  }
  if (controller->FUS.empty()) {
    meldungen.push_back("*** Fehler: keine Fuses-Informationen zum <" + controller->BEZ + "> vorhanden");
    return info;
  }
  const std::filesystem::path pfad = Fuse_Datei_Pfad(programmverzeichnis, *controller);
  std::vector<std::string> zeilen;
  // Existence is checked first so that a missing file and an unreadable one get different
  // messages.
  if (!plattform::Datei_existiert(pfad)) {
    meldungen.push_back("*** Fehler: Datei <" + pfad.string() + "> nicht gefunden");
    return info;
  }
  if (!plattform::Textdatei_lesen(pfad, zeilen)) {
    meldungen.push_back("*** Fehler: Datei <" + pfad.string() + "> konnte nicht gelesen werden");
    return info;
  }
  Fuse_Zeilen_auswerten(zeilen, info, bilder_anzahl);
  return info;
}

bool Preset_gueltig(const REC_Button_Fuses& p) { return p.H_gueltig && p.L_gueltig; }

std::array<bool, FUSE_PRESETS> Presets_gezeigt(const Fuse_Info& info) {
  std::array<bool, FUSE_PRESETS> gezeigt{};
  // Starting true lets C depend only on itself; once a preset is not shown, every later one is
  // hidden too, so a valid E behind an invalid D stays hidden.
  bool vorgaenger = true;
  for (std::size_t i = 0; i < FUSE_PRESETS; ++i) {
    gezeigt[i] = vorgaenger && Preset_gueltig(info.Button_Fuses[i]);
    vorgaenger = gezeigt[i];
  }
  return gezeigt;
}

std::string Preset_Werte_Text(const REC_Button_Fuses& p) {
  return "H=" + Hex2(p.H) + "H  L=" + Hex2(p.L) + "H";
}

}  // namespace tivora
