/*
 * Builds a throwaway program folder for tests of the programmer and device windows, and drives the
 * window objects over it. The constructor creates the folder and fills it from the source tree's
 * data folder. Fenster_erzeugen then creates both window objects over the shared settings,
 * selection and ports; Prommer_Index, Waehlen, Meldungen and Lauf_abwarten dereference `prommer`
 * (Waehlen `device` too), so they need it called first. The destructor drops the windows before
 * removing the folder, and two free helpers list child processes and folder entries.
 */
#include "tests/prommer/prommer_umgebung.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

namespace tivora::test {

namespace fs = std::filesystem;

namespace {

const fs::path kDaten = fs::path(TV_QUELLORDNER) / "data";

}  // namespace

Prommer_Umgebung::Prommer_Umgebung() {
  std::random_device rd;
  for (;;) {
    // Two random numbers form the name; create_directory returns false when that name already
    // exists, so the loop retries until it has made a new folder of its own.
    ordner_ = fs::temp_directory_path() / ("tivora_prommer_" + std::to_string(rd()) + std::to_string(rd()));
    if (fs::create_directory(ordner_)) break;
  }
  // The tables are copied (the device window writes beside them); the
  // description and picture folders are only read.
  fs::create_directories(ordner_ / "tv_device");
  fs::create_directories(ordner_ / "tv_prommer");
  fs::copy_file(kDaten / "tv_device" / "atmega_array.txt", ordner_ / "tv_device" / "atmega_array.txt");
  fs::create_directory_symlink(kDaten / "tv_device" / "fuse", ordner_ / "tv_device" / "fuse");
  fs::create_directory_symlink(kDaten / "tv_device" / "picture", ordner_ / "tv_device" / "picture");
  fs::copy_file(kDaten / "tv_prommer" / "prommer_array.txt", ordner_ / "tv_prommer" / "prommer_array.txt");
  fs::create_directory_symlink(kDaten / "tv_prommer" / "picture", ordner_ / "tv_prommer" / "picture");
  einstellungen.Programmverzeichnis = ordner_;
}

Prommer_Umgebung::~Prommer_Umgebung() {
  // The window objects go first, while the folder they may still use exists; remove_all takes an
  // error_code so a failed removal does not throw from the destructor.
  device.reset();
  prommer.reset();
  std::error_code ec;
  fs::remove_all(ordner_, ec);
}

void Prommer_Umgebung::Fenster_erzeugen() {
  prommer = std::make_unique<Prommer_Steuerung>(einstellungen, auswahl, ports);
  prommer->Erzeugen();
  device = std::make_unique<Device_Steuerung>(einstellungen, auswahl);
  device->Erzeugen();
}

int32_t Prommer_Umgebung::Prommer_Index(const std::string& pid) const {
  const Prommer_Tabelle& t = prommer->Tabelle();
  // Programmer list indices run from 0 to Prommer_Anzahl - 1, unlike the controller array below.
  for (int32_t i = 0; i < t.Prommer_Anzahl; ++i) {
    if (t.Datensatz(i)->PID == pid) return i;
  }
  return -1;
}

int32_t Prommer_Umgebung::Controller_Index(const std::string& dud) const {
  // The controller array is read from slot 1 to ATMEGA_Anzahl, so slot nr maps to list index nr -
  // 1; a match in slot 3 returns 2.
  for (int32_t nr = 1; nr <= tabelle.ATMEGA_Anzahl; ++nr) {
    if (tabelle.ATMEGA_Array[static_cast<std::size_t>(nr)].DUD == dud) return nr - 1;
  }
  return -1;
}

void Prommer_Umgebung::Waehlen(const std::string& pid, const std::string& dud, const std::string& port) {
  const int32_t p = Prommer_Index(pid);
  const int32_t c = Controller_Index(dud);
  // An ASSERT_ failure returns from this function only, skipping the selection below, and prints
  // the unknown PID or DUD.
  ASSERT_GE(p, 0) << pid;
  ASSERT_GE(c, 0) << dud;
  prommer->Prommer_gewaehlt(p);
  device->Controller_gewaehlt(c);
  // An empty port leaves the port entry untouched.
  if (!port.empty()) prommer->Port_eingegeben(port);
}

std::vector<std::string> Prommer_Umgebung::Meldungen() const { return prommer->Meldungen().Zeilen(); }

void Prommer_Umgebung::Lauf_abwarten() {
  EXPECT_TRUE(prommer->Bis_Ende_warten(std::chrono::seconds(30))) << "avrdude lief zu lange";
}

std::vector<int> Kindprozesse() {
  std::vector<int> kinder;
  const std::string eigene = std::to_string(::getpid());
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    // Only all-digit entries of /proc are processes.
    if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    std::ifstream stat(e.path() / "stat");
    std::string zeile;
    if (!std::getline(stat, zeile)) continue;
    // "pid (name) state ppid ...": the name may hold blanks.
    const auto klammer = zeile.rfind(')');
    if (klammer == std::string::npos) continue;
    // The last ')' ends the name even if it holds one; skipping it and the following blank leaves
    // the state first and the parent pid second.
    std::istringstream rest(zeile.substr(klammer + 2));
    std::string zustand, eltern;
    rest >> zustand >> eltern;
    // Zombies (state Z) have ended and are only waiting to be collected, so they are not counted.
    if (eltern == eigene && zustand != "Z") kinder.push_back(std::stoi(name));
  }
  return kinder;
}

std::vector<std::string> Ordnerinhalt(const fs::path& ordner) {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
  // directory_iterator yields no fixed order, so the names are sorted to make listings comparable.
  std::sort(namen.begin(), namen.end());
  return namen;
}

}  // namespace tivora::test
