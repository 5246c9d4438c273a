// A program folder of its own for tests of the device and programmer
// windows' logic: tv_device with the shipped controller table, fuse
// descriptions and pictures, tv_prommer with the shipped programmer table
// (the folder the programming tool runs in), the settings fields, the shared
// controller selection, a serial-port listing of the test's own, and the two
// plain window objects over them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ide/kern/einstellungen.h"
#include "tools/controller_auswahl.h"
#include "tools/controller_tabelle.h"
#include "tools/device_steuerung.h"
#include "tools/ports.h"
#include "tools/prommer_steuerung.h"

namespace tivora::test {

// Serial ports as a test lists them.
class Feste_Ports : public Port_Liste_Quelle {
 public:
  std::vector<REC_Port_Liste> ports;
  int aufrufe = 0;
  std::vector<REC_Port_Liste> Ports_auflisten() override {
    ++aufrufe;
    return ports;
  }
};

class Prommer_Umgebung {
 public:
  // A fresh temporary program folder, removed again at the end. The
  // settings start as a first start leaves them, with Programmverzeichnis
  // set.
  Prommer_Umgebung();
  ~Prommer_Umgebung();

  // Creates the windows' objects in the program's start order (programmer
  // window before device window).
  void Fenster_erzeugen();

  // List index of the first programmer with this PID / controller with
  // this DUD in the shipped tables; -1 when none.
  int32_t Prommer_Index(const std::string& pid) const;
  int32_t Controller_Index(const std::string& dud) const;

  // Selects a programmer and a controller as the user would, and for a
  // serial programmer types `port`.
  void Waehlen(const std::string& pid, const std::string& dud, const std::string& port);

  // The lines of the programmer window's message list.
  std::vector<std::string> Meldungen() const;
  // Runs until the tool and its follow-ups ended (at most 30 s).
  void Lauf_abwarten();

  const std::filesystem::path& Ordner() const { return ordner_; }
  std::filesystem::path Werkzeugordner() const { return ordner_ / "tv_prommer"; }

  Einstellungen einstellungen;
  Controller_Tabelle tabelle;
  Controller_Auswahl auswahl{tabelle};
  Feste_Ports ports;
  std::unique_ptr<Prommer_Steuerung> prommer;
  std::unique_ptr<Device_Steuerung> device;

 private:
  std::filesystem::path ordner_;
};

// The processes this test program started that still exist (not counting
// collected ones); a run must leave none behind.
std::vector<int> Kindprozesse();

// The entries of a folder, names only, sorted.
std::vector<std::string> Ordnerinhalt(const std::filesystem::path& ordner);

}  // namespace tivora::test
