// A program object in a temporary program folder (the tv_* data folders
// linked from the source tree) for the window tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ide/programm.h"

namespace tivora::test {

class IDE_Test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file below the temporary folder and returns its path.
  std::filesystem::path Datei(const std::string& name, std::string_view inhalt) const;
  std::string Lesen(const std::filesystem::path& pfad) const;

  // Starts the program with these arguments; `gewaehlt` answers the open
  // dialog of a first start.
  Programm& Starten(std::vector<std::string> argumente = {},
                    const std::filesystem::path& gewaehlt = {},
                    const std::filesystem::path& arbeitsordner = {});
  // Runs the exit steps and destroys the program.
  void Schliessen();

  std::filesystem::path ordner_;      // temporary folder of the test
  std::filesystem::path programm_;    // program folder inside it
  std::unique_ptr<Programm> p_;
  bool dialog_gefragt_ = false;
  // The serial ports the programmer window lists; empty: the system's.
  std::shared_ptr<Port_Liste_Quelle> ports_;

 private:
  std::filesystem::path alter_arbeitsordner_;
};

}  // namespace tivora::test
