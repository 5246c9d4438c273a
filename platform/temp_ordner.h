// A folder of its own below the system's temporary folder, for a run that
// needs files nobody else touches (tests, fuzz targets, benchmarks). It is
// removed with everything in it when the object ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tivora::plattform {

class Temp_Ordner {
 public:
  // A new folder named `praefix` + six random characters.
  explicit Temp_Ordner(std::string_view praefix = "tivora_");
  ~Temp_Ordner();
  Temp_Ordner(const Temp_Ordner&) = delete;
  Temp_Ordner& operator=(const Temp_Ordner&) = delete;

  // Empty when no folder could be made.
  const std::filesystem::path& pfad() const { return pfad_; }

  // Writes a file (binary, as given) below the folder, with the folders on
  // its way; its path.
  std::filesystem::path schreiben(const std::string& name, const std::string& inhalt) const;

  // Removes everything in the folder; the folder stays.
  void leeren() const;

 private:
  std::filesystem::path pfad_;
};

}  // namespace tivora::plattform
