/*
 * Locates, loads, reads and writes the settings file through an Ini_Datei object.
 * Einstellungsdatei_laden first empties the object and checks the raw text for size and control
 * characters before handing it over, so a damaged file leaves every key at its default.
 * Einstellungen_einlesen and Caret_einlesen then pull each field with its default.
 * Einstellungen_schreiben puts the fields back section by section at exit.
 */
#include "ide/kern/einstellungsdatei.h"

#include <limits>

#include "platform/pfade.h"
#include "platform/textdatei.h"

namespace tivora {

namespace {

// Section names shared by reading and writing, so both sides address the same sections.
constexpr const char* SYSTEM = "SYSTEM";
constexpr const char* IDE = "IDE";
constexpr const char* DEVICE = "Device";
constexpr const char* PROMMER = "Prommer";
constexpr const char* DEBUGGER = "Debugger";

}  // namespace

std::filesystem::path Einstellungsdatei_Pfad(const std::filesystem::path& programmverzeichnis) {
  // When no matching file exists, the exact-case path is returned, so the first write creates the
  // file there.
  if (auto gefunden = plattform::Datei_finden(programmverzeichnis, "TIVORA.ini")) return *gefunden;
  return programmverzeichnis / "TIVORA.ini";
}

Einstellungsdatei_Stand Einstellungsdatei_laden(Ini_Datei& ini, const std::filesystem::path& pfad,
                                                std::string& meldung) {
  // The object is emptied first, so every early return leaves it without keys and all later reads
  // fall back to their defaults.
  ini.Text_setzen({});
  meldung.clear();
  // A folder counts as unreadable; at most one byte more than allowed is
  // read, whatever size the file claims.
  std::string text;
  const plattform::Leseergebnis gelesen = plattform::Datei_einlesen(pfad, text, MAX_EINSTELLUNGSDATEI_BYTES);
  // A missing file yields no message: it is an ordinary first start.
  if (gelesen == plattform::Leseergebnis::nicht_lesbar) return Einstellungsdatei_Stand::fehlt;

  const std::string anfang = "*** Fehler: die Einstellungsdatei <" + pfad.string() + "> ";
  const std::string folge = "; es gelten die Vorgaben, beim Beenden wird sie neu geschrieben";
  if (gelesen == plattform::Leseergebnis::zu_gross) {
    meldung = anfang + "ist groesser als " + std::to_string(MAX_EINSTELLUNGSDATEI_BYTES) + " Bytes" + folge;
    return Einstellungsdatei_Stand::beschaedigt;
  }
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // Any byte below 0x20 other than tab, LF and CR, or DEL, counts as binary. Bytes from 0x80 up
    // pass, so UTF-8 text is accepted, while a UTF-16 file fails on the zero bytes of its ASCII
    // characters.
    if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) {
      meldung = anfang + "ist beschaedigt (sie enthaelt Binaerdaten)" + folge;
      return Einstellungsdatei_Stand::beschaedigt;
    }
  }
  ini.Text_setzen(text);
  return Einstellungsdatei_Stand::gelesen;
}

void Quelle_setzen(Einstellungen& e, const std::filesystem::path& datei) {
  e.source_path = datei.parent_path();
  e.source_name = plattform::Name_ohne_Endung(datei);
}

void Einstellungen_einlesen(const Ini_Datei& ini, const std::filesystem::path& argument,
                            Einstellungen& e, Fensterdaten& f) {
  e.source_path = plattform::Pfad_aus_Text(ini.Text_lesen(SYSTEM, "source_path", ""));
  e.source_name = ini.Text_lesen(SYSTEM, "source_name", "");
  if (!argument.empty()) Quelle_setzen(e, argument);
  e.TRC_Datei_erzeugen = ini.Bool_lesen(SYSTEM, "TRC_Datei_erzeugen", false);
  e.LOG_Dateien_erzeugen = ini.Bool_lesen(SYSTEM, "LOG_Dateien_erzeugen", false);

  f.Left = ini.Zahl_lesen(IDE, "Left", 200);
  f.Top = ini.Zahl_lesen(IDE, "Top", 100);
  f.Width = ini.Zahl_lesen(IDE, "Width", 200);
  f.Height = ini.Zahl_lesen(IDE, "Height", 300);
  // The default stays in range when the height read is the smallest Int32.
  const int32_t kleinste = std::numeric_limits<int32_t>::min();
  // The default is 50 below the height just read: a Height of 801 gives 751, and a missing Height
  // (300) gives 250. A height within 50 of the Int32 minimum takes the minimum itself, so the
  // subtraction cannot overflow.
  f.PageControl1_Height =
      ini.Zahl_lesen(IDE, "PageControl1_Height", f.Height < kleinste + 50 ? kleinste : f.Height - 50);
  e.Item_Index_FontGroesse = ini.Zahl_lesen(IDE, "Item_Index_FontGroesse", 1);
  e.Item_Index_Meldungen_FontGroesse = ini.Zahl_lesen(IDE, "Item_Index_Meldungen_FontGroesse", 1);

  e.Device_Index = ini.Zahl_lesen(DEVICE, "Device_Index", 0);
  e.Board_Index = ini.Zahl_lesen(DEVICE, "Board_Index", 0);

  // Prommer_Index, PageControl_Index and Index_BaudRate default to 1, not 0; the two indexes of
  // the Device section default to 0.
  e.Prommer_Index = ini.Zahl_lesen(PROMMER, "Prommer_Index", 1);
  e.Port_Name = ini.Text_lesen(PROMMER, "Port_Name", "");
  e.Port_Typ = ini.Text_lesen(PROMMER, "Port_Typ", "");
  e.PageControl_Index = ini.Zahl_lesen(PROMMER, "PageControl_Index", 1);

  e.Debugger_Left = ini.Zahl_lesen(DEBUGGER, "Left", 200);
  e.Debugger_Top = ini.Zahl_lesen(DEBUGGER, "Top", 100);
  // The default is COMPORT_VORGABE, which the debugger treats as no chosen port.
  e.ComPort = ini.Text_lesen(DEBUGGER, "ComPort", std::string(COMPORT_VORGABE));
  e.Index_BaudRate = ini.Zahl_lesen(DEBUGGER, "Index_BaudRate", 1);
}

void Caret_einlesen(const Ini_Datei& ini, Fensterdaten& f) {
  f.CaretX = ini.Zahl_lesen(IDE, "CaretX", 1);
  f.CaretY = ini.Zahl_lesen(IDE, "CaretY", 1);
}

void Einstellungen_schreiben(Ini_Datei& ini, const Einstellungen& e, const Fensterdaten& f) {
  ini.Text_schreiben(SYSTEM, "source_path", e.source_path.string());
  ini.Text_schreiben(SYSTEM, "source_name", e.source_name);
  ini.Bool_schreiben(SYSTEM, "TRC_Datei_erzeugen", e.TRC_Datei_erzeugen);
  ini.Bool_schreiben(SYSTEM, "LOG_Dateien_erzeugen", e.LOG_Dateien_erzeugen);

  ini.Zahl_schreiben(IDE, "Left", f.Left);
  ini.Zahl_schreiben(IDE, "Top", f.Top);
  ini.Zahl_schreiben(IDE, "Width", f.Width);
  ini.Zahl_schreiben(IDE, "Height", f.Height);
  // CaretY is written before CaretX, the reverse of the order in which Caret_einlesen reads them.
  ini.Zahl_schreiben(IDE, "CaretY", f.CaretY);
  ini.Zahl_schreiben(IDE, "CaretX", f.CaretX);
  ini.Zahl_schreiben(IDE, "Item_Index_FontGroesse", e.Item_Index_FontGroesse);
  ini.Zahl_schreiben(IDE, "Item_Index_Meldungen_FontGroesse", e.Item_Index_Meldungen_FontGroesse);

  ini.Zahl_schreiben(DEVICE, "Device_Index", e.Device_Index);
  ini.Zahl_schreiben(DEVICE, "Board_Index", e.Board_Index);

  ini.Zahl_schreiben(PROMMER, "Prommer_Index", e.Prommer_Index);
  ini.Text_schreiben(PROMMER, "Port_Name", e.Port_Name);
  ini.Text_schreiben(PROMMER, "Port_Typ", e.Port_Typ);
  ini.Zahl_schreiben(PROMMER, "PageControl_Index", e.PageControl_Index);

  ini.Zahl_schreiben(DEBUGGER, "Left", e.Debugger_Left);
  ini.Zahl_schreiben(DEBUGGER, "Top", e.Debugger_Top);
  ini.Zahl_schreiben(DEBUGGER, "Index_BaudRate", e.Index_BaudRate);
  // In the Debugger section, ComPort is written last, after Index_BaudRate, the reverse of the
  // read order.
  ini.Text_schreiben(DEBUGGER, "ComPort", e.ComPort);
}

}  // namespace tivora
