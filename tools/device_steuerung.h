// The device window without its widgets: the controller list, the picture
// and the data sheet of the selected controller, the controller name list
// "device_names.txt" for the source highlighter, and the window's own
// message list. The selection itself is the shared Controller_Auswahl: the
// picture and the data-sheet button follow every change of it, whoever
// made it (the user here, a compile's DEVICE clause, a signature read).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ide/kern/einstellungen.h"
#include "ide/kern/meldungsliste.h"
#include "tools/controller_auswahl.h"

namespace tivora {

class Device_Steuerung {
 public:
  // `einstellungen` are the main window's settings fields, `auswahl` the
  // controller selection (with its table) that the other windows share.
  Device_Steuerung(Einstellungen& einstellungen, Controller_Auswahl& auswahl);
  ~Device_Steuerung();
  Device_Steuerung(const Device_Steuerung&) = delete;
  Device_Steuerung& operator=(const Device_Steuerung&) = delete;

  // Window created: the table is read, "device_names.txt" written anew, the
  // controller Device_Index selected and shown.
  void Erzeugen();
  // Reads the table again (the new-program dialog does so each time it is
  // shown); messages go to this window's list, the selection is kept where
  // the new table still holds it.
  void ATMEGA_Array_einlesen();
  // ComboBox_ATMEGA_Typ changed by the user: Device_Index := index.
  void Controller_gewaehlt(int32_t index);

  // ---- What the window shows -------------------------------------------
  Meldungsliste& Meldungen() { return meldungen_; }
  const Meldungsliste& Meldungen() const { return meldungen_; }
  // ComboBox_ATMEGA_Typ: BEZ + " (" + DUD + ")" per controller, and the
  // selected index (-1: none, the picture is white).
  std::vector<std::string> Controller_Eintraege() const;
  int32_t Auswahl() const { return auswahl_.Index(); }
  // Image_ATMEGA: the picture file; empty: paint the area white.
  const std::filesystem::path& Bild_Pfad() const { return bild_pfad_; }
  // The data sheet of the selected controller (empty when there is none);
  // the button "ATMEGA PDF" is enabled exactly when it is set. The window
  // opens it with the desktop's own viewer.
  const std::filesystem::path& PDF_Pfad() const { return pdf_pfad_; }
  bool PDF_Button_aktiv() const { return !pdf_pfad_.empty(); }
  // "device_names.txt" for the source highlighter, when it exists.
  std::optional<std::filesystem::path> Device_Namen_Datei() const;

  // Told after every change of the picture, the data sheet or the list.
  void Beobachter_setzen(std::function<void()> b) { beobachter_ = std::move(b); }

 private:
  // Picture and data sheet of the selected controller.
  void Device_anzeigen();
  void Melden(const std::vector<std::string>& texte);

  Einstellungen& einstellungen_;
  Controller_Auswahl& auswahl_;
  int32_t auswahl_beobachter_ = 0;
  Meldungsliste meldungen_;
  std::filesystem::path bild_pfad_;
  std::filesystem::path pdf_pfad_;
  std::function<void()> beobachter_;
};

}  // namespace tivora
