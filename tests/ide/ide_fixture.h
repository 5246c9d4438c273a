// A program object in a temporary program folder (the tv_* data folders
// linked from the source tree) for the window tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ide/kern/hilfe.h"
#include "ide/kern/quelle_sichern.h"
#include "ide/programm.h"

namespace tivora {
enum class Werkzeugknopf : int;
}

namespace tivora::test {

// Stand-ins for the help's outlets: no browser is started and no message box
// waits for a click; both record what they were asked.
struct Hilfe_Aufzeichnung : Hilfe_Oeffner, Hilfe_Meldungsfenster {
  bool Seite_oeffnen(const std::filesystem::path& datei, const std::string& url) override {
    geoeffnet.push_back(datei);
    urls.push_back(url);
    return oeffnen_gelingt;
  }
  void Meldung_zeigen(const std::string& text) override { meldungen.push_back(text); }

  bool oeffnen_gelingt = true;
  std::vector<std::filesystem::path> geoeffnet;
  std::vector<std::string> urls;
  std::vector<std::string> meldungen;
};

// Stand-in for the saving's message boxes and file dialog: answers from a
// list, in order (abbrechen once it is used up), and records every question.
struct Speicher_Antworten : Speicher_Rueckfragen {
  Speicherantwort Fragen(const Speicherfrage& frage) override {
    fragen.push_back(frage);
    if (antworten.empty()) return Speicherantwort::abbrechen;
    const Speicherantwort a = antworten.front();
    antworten.erase(antworten.begin());
    return a;
  }
  std::optional<std::filesystem::path> Speichern_unter(const std::filesystem::path& vorschlag) override {
    vorschlaege.push_back(vorschlag);
    if (dateien.empty()) return std::nullopt;
    const std::filesystem::path d = dateien.front();
    dateien.erase(dateien.begin());
    return d;
  }

  std::vector<Speicherantwort> antworten;
  std::vector<std::filesystem::path> dateien;  // picked in "Speichern unter"; empty: cancelled
  std::vector<Speicherfrage> fragen;
  std::vector<std::filesystem::path> vorschlaege;
};

class IDE_Test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file below the temporary folder and returns its path.
  std::filesystem::path Datei(const std::string& name, std::string_view inhalt) const;
  std::string Lesen(const std::filesystem::path& pfad) const;

  // Starts the program with these arguments; `gewaehlt` answers the open
  // dialog of a first start. The help opens its pages in `hilfe_`.
  Programm& Starten(std::vector<std::string> argumente = {},
                    const std::filesystem::path& gewaehlt = {},
                    const std::filesystem::path& arbeitsordner = {});
  // Runs the exit steps and destroys the program.
  void Schliessen();
  // A click on the main window's tool button `k`.
  void Klicken(Werkzeugknopf k);

  std::filesystem::path ordner_;      // temporary folder of the test
  std::filesystem::path programm_;    // program folder inside it
  Hilfe_Aufzeichnung hilfe_;         // outlives the program
  Speicher_Antworten speichern_;     // answers the saving's questions
  std::unique_ptr<Programm> p_;
  bool dialog_gefragt_ = false;
  // What the main window would show in a box at exit (files that could not
  // be written).
  std::vector<std::string> beenden_meldungen_;
  // The questions the main window would ask before leaving (a write of the
  // programmer running), and the answer given to them.
  std::vector<std::string> beenden_fragen_;
  bool beenden_antwort_ = true;
  // The serial ports the programmer window lists; empty: the system's.
  std::shared_ptr<Port_Liste_Quelle> ports_;

 private:
  std::filesystem::path alter_arbeitsordner_;
};

}  // namespace tivora::test
