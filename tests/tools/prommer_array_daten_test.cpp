// Checks the shipped programmer table against the programming tool: every
// programmer id is one avrdude 7.1 knows, every picture exists.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/prozess.h"
#include "tools/prommer_tabelle.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;

const fs::path kDatenordner = fs::path(TV_QUELLORDNER) / "data";

// The ids of "avrdude -c ?": lines "  <id> = <description>".
std::set<std::string> Avrdude_Programmer() {
  std::vector<std::string> ausgabe;
  plattform::Prozess_mit_Pipe_ausfuehren(ausgabe, "", "avrdude", {"-c", "?"}, 1'000'000);
  std::set<std::string> ids;
  for (const std::string& z : ausgabe) {
    const auto gleich = z.find(" = ");
    if (!z.starts_with("  ") || gleich == std::string::npos) continue;
    std::string id = z.substr(2, gleich - 2);
    while (!id.empty() && id.back() == ' ') id.pop_back();
    ids.insert(id);
  }
  return ids;
}

TEST(AusgelieferteProgrammerTabelle, KennungenBilderUndVerbindungen) {
  Prommer_Tabelle t;
  std::vector<std::string> meldungen;
  t.Prommer_Array_einlesen(kDatenordner, meldungen);
  ASSERT_EQ(meldungen.size(), 1u);
  ASSERT_GE(t.Prommer_Anzahl, 10);
  const std::set<std::string> ids = Avrdude_Programmer();
  ASSERT_GT(ids.size(), 50u) << "avrdude -c ? lieferte keine Liste: ist avrdude installiert?";

  std::set<std::string> pids, namen;
  for (int32_t i = 0; i < t.Prommer_Anzahl; ++i) {
    const Prommer_Array_Record& r = *t.Datensatz(i);
    SCOPED_TRACE(r.BEZ);
    EXPECT_FALSE(r.BEZ.empty());
    EXPECT_TRUE(namen.insert(r.BEZ).second) << "doppelter Name";
    EXPECT_TRUE(ids.contains(r.PID)) << "avrdude kennt " << r.PID << " nicht";
    EXPECT_NE(r.CON, Verbindung::unbekannt);
    // Only an adapter behind a serial port has a name to pair it by.
    if (!r.DNA.empty()) {
      EXPECT_EQ(r.CON, Verbindung::seriell);
    }
    EXPECT_TRUE(fs::is_regular_file(kDatenordner / "tv_prommer" / "picture" / r.PIC)) << r.PIC;
    pids.insert(r.PID);
  }
  // The programmers AVR users have.
  for (const char* pid : {"usbasp", "usbtiny", "avrisp2", "stk500v2", "stk500v1", "arduino", "avr109",
                          "butterfly", "jtag2isp", "jtag3isp", "atmelice_isp"}) {
    EXPECT_TRUE(pids.contains(pid)) << pid;
  }
}

}  // namespace
}  // namespace tivora
