/*
 * Creates a private folder under the system temporary folder with mkdtemp, writes files into it,
 * empties it, and removes it with its contents in the destructor. Every failure is swallowed
 * through error codes, and a failed creation leaves the path empty.
 */
#include "platform/temp_ordner.h"

#include <stdlib.h>

#include <fstream>
#include <system_error>

namespace tivora::plattform {

namespace fs = std::filesystem;

Temp_Ordner::Temp_Ordner(std::string_view praefix) {
  std::error_code ec;
  std::string muster = (fs::temp_directory_path(ec) / (std::string(praefix) + "XXXXXX")).string();
  // mkdtemp rewrites the six X in place, so muster holds the real folder name only when it returns
  // non-null.
  if (!ec && ::mkdtemp(muster.data()) != nullptr) pfad_ = muster;
}

Temp_Ordner::~Temp_Ordner() {
  std::error_code ec;
  if (!pfad_.empty()) fs::remove_all(pfad_, ec);
}

fs::path Temp_Ordner::schreiben(const std::string& name, const std::string& inhalt) const {
  const fs::path p = pfad_ / name;
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  std::ofstream f(p, std::ios::binary);
  f << inhalt;
  return p;
}

void Temp_Ordner::leeren() const {
  std::error_code ec;
  for (fs::directory_iterator it(pfad_, ec), ende; !ec && it != ende; it.increment(ec)) fs::remove_all(it->path(), ec);
}

}  // namespace tivora::plattform
