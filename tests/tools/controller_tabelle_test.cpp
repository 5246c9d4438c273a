/*
 * Tests how `Controller_Tabelle` parses `atmega_array.txt`, looks names up and writes the device
 * name list. The fixture gives each test its own temporary folder with a `tv_device` subfolder.
 * `Einlesen` writes a table there and reads it with a cleared message list, and `R` reads records
 * by their 1-based number.
 */
#include "tools/controller_tabelle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "compiler/frontend/fehler.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;

class ControllerTabelleTest : public ::testing::Test {
 protected:
  fs::path ordner;
  std::unique_ptr<Controller_Tabelle> tabelle = std::make_unique<Controller_Tabelle>();
  Zeilen meldungen;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep parallel or repeated runs from sharing a folder.
    ordner = fs::temp_directory_path() /
             ("tv_ctab_" + std::to_string(::getpid()) + "_" + info->name());
    // Leftovers from an aborted earlier run are removed before the folder is created.
    fs::remove_all(ordner);
    fs::create_directories(ordner / "tv_device");
  }
  void TearDown() override { fs::remove_all(ordner); }

  fs::path Tabelle() const { return ordner / "tv_device" / "atmega_array.txt"; }

  void Schreiben(const std::string& inhalt) {
    std::ofstream f(Tabelle(), std::ios::binary);
    f << inhalt;
  }

  // Writes the table and reads it, with a fresh message list.
  void Einlesen(const std::string& inhalt) {
    Schreiben(inhalt);
    meldungen.clear();
    tabelle->ATMEGA_Array_einlesen(ordner, meldungen);
  }

  const ATMEGA_Array_Record& R(int32_t nr) const { return tabelle->ATMEGA_Array[nr]; }

  static std::string Inhalt(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
};

TEST_F(ControllerTabelleTest, LiestAlleFelderEinesDatensatzes) {
  // The input mixes CRLF and LF lines and uses both blanks and '=' as separators. J and T read as
  // yes and N as no. JMP W gives 2 and R gives 1.
  Einlesen(
      "; Kommentar\r\n"
      "\r\n"
      "BEZ ATmega328P\r\n"
      "PAS ATMEGA328P\r\n"
      "DUD m328p\r\n"
      "INC m328Pdef.inc\r\n"
      "REG m328p.reg\r\n"
      "IMG atmega328p.png\r\n"
      "PDF atmega328p.pdf\r\n"
      "FUS atmega328p.fus\r\n"
      "SIG 1E950F\r\n"
      "ILA 26\r\n"
      "SPH J\r\n"
      "MOV T\r\n"
      "MUL J\r\n"
      "LPM N\r\n"
      "JMP W\r\n"
      "BEZ ATmega8\n"
      "ILA=19\n"
      "JMP=R\n"
      "SPH=N\n"
      "END\n");
  EXPECT_EQ(meldungen, Zeilen{"... es wurden 2 ATmega-Typen eingelesen"});
  ASSERT_EQ(tabelle->ATMEGA_Anzahl, 2);
  const ATMEGA_Array_Record& a = R(1);
  EXPECT_EQ(a.BEZ, "ATmega328P");
  EXPECT_EQ(a.PAS, "ATMEGA328P");
  EXPECT_EQ(a.DUD, "m328p");
  EXPECT_EQ(a.INC, "m328Pdef.inc");
  EXPECT_EQ(a.REG, "m328p.reg");
  EXPECT_EQ(a.IMG, "atmega328p.png");
  EXPECT_EQ(a.PDF, "atmega328p.pdf");
  EXPECT_EQ(a.FUS, "atmega328p.fus");
  EXPECT_EQ(a.SIG, "1E950F");
  EXPECT_EQ(a.ILA, 26);
  EXPECT_TRUE(a.SPH);
  EXPECT_TRUE(a.MOV);
  EXPECT_TRUE(a.MUL);
  EXPECT_FALSE(a.LPM);
  EXPECT_EQ(a.JMP, 2);
  const ATMEGA_Array_Record& b = R(2);
  EXPECT_EQ(b.BEZ, "ATmega8");
  EXPECT_EQ(b.PAS, "");  // fields a record does not name stay empty, no and 0
  EXPECT_EQ(b.ILA, 19);
  EXPECT_EQ(b.JMP, 1);
  EXPECT_FALSE(b.SPH);
  EXPECT_FALSE(b.MOV);
}

TEST_F(ControllerTabelleTest, HoechstensNeunundneunzigDatensaetze) {
  std::string inhalt;
  // There are 105 records, but only the first 99 are kept, and lines after that change nothing.
  for (int i = 1; i <= 105; ++i) {
    inhalt += "BEZ N" + std::to_string(i) + "\nPAS P" + std::to_string(i) + "\n";
  }
  Einlesen(inhalt);
  EXPECT_EQ(meldungen, Zeilen{"... es wurden 99 ATmega-Typen eingelesen"});
  EXPECT_EQ(tabelle->ATMEGA_Anzahl, 99);
  EXPECT_EQ(R(99).BEZ, "N99");
  EXPECT_EQ(R(99).PAS, "P99");  // the lines after the 100th BEZ change nothing
  // Slot 100 exists but stays empty.
  EXPECT_EQ(R(100).BEZ, "");
  EXPECT_EQ(R(100).PAS, "");
}

TEST_F(ControllerTabelleTest, TrennzeichenUndLeereNamen) {
  // One separator character (blank, '=' or ':') is removed, so a second blank stays part of the
  // value. A bare or blank-only BEZ still opens a record.
  Einlesen(
      "BEZ ATmega8\n"
      "BEZ=ATmega8\n"
      "BEZ:ATmega8\n"
      "BEZ  ATmega8\n"
      "BEZ\n"
      "BEZ \n"
      "PAS X\n");
  ASSERT_EQ(tabelle->ATMEGA_Anzahl, 6);
  for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(R(i).BEZ, "ATmega8") << i;
  EXPECT_EQ(R(4).BEZ, " ATmega8");
  EXPECT_EQ(R(5).BEZ, "");
  EXPECT_EQ(R(6).BEZ, "");
  EXPECT_EQ(R(6).PAS, "X");
}

TEST_F(ControllerTabelleTest, OhneWirkung) {
  // Keys are case-sensitive, lines before the first BEZ or after END are ignored, and a key
  // without a value leaves its field as it was.
  Einlesen(
      "PAS VORHER\n"  // before the first BEZ: belongs to no record
      "ILA keine Zahl\n"
      "BEZ A\n"
      "pas klein\n"
      "jmp W\n"
      "Sph J\n"
      "PAS A1\n"
      "ILA 5\n"
      "SPH J\n"
      "PAS\n"  // no value: fields stay unchanged
      "ILA\n"
      "SPH\n"
      "JMP R\n"
      "JMP\n"
      "DUD erst\n"
      "DUD zuletzt\n"  // the later line overwrites
      "END\n"
      "BEZ B\n"
      "PAS NACH_END\n");
  EXPECT_EQ(meldungen, Zeilen{"... es wurden 1 ATmega-Typen eingelesen"});
  ASSERT_EQ(tabelle->ATMEGA_Anzahl, 1);
  EXPECT_EQ(R(0).PAS, "");
  EXPECT_EQ(R(1).PAS, "A1");
  EXPECT_EQ(R(1).ILA, 5);
  EXPECT_TRUE(R(1).SPH);
  // "JMP R" set 1, and the following bare "JMP" kept it.
  EXPECT_EQ(R(1).JMP, 1);
  EXPECT_EQ(R(1).DUD, "zuletzt");
  EXPECT_EQ(R(2).BEZ, "");
}

TEST_F(ControllerTabelleTest, OhneEndeBisZurLetztenZeile) {
  // Without END and without a final newline, the last line is still read.
  Einlesen("BEZ A\nBEZ B\nJMP W");
  ASSERT_EQ(tabelle->ATMEGA_Anzahl, 2);
  EXPECT_EQ(R(2).JMP, 2);
}

TEST_F(ControllerTabelleTest, ILAOhneGanzzahlGibtNullUndLiestWeiter) {
  Einlesen(
      "BEZ A\n"
      "ILA 26\n"
      "ILA 2x6\n"
      "BEZ B\n"
      "ILA 57\n");
  ASSERT_EQ(tabelle->ATMEGA_Anzahl, 2);
  EXPECT_EQ(R(1).ILA, 0);
  EXPECT_EQ(R(2).ILA, 57);
  EXPECT_EQ(meldungen, (Zeilen{"*** Fehler: Datei <" + Tabelle().string() +
                                   "> Zeile 3: der Wert von ILA (2x6) ist keine ganze Zahl, es "
                                   "wird 0 verwendet",
                               "... es wurden 2 ATmega-Typen eingelesen"}));
}

TEST_F(ControllerTabelleTest, FehlendeDateiBehaeltDenInhalt) {
  const std::string pfad = Tabelle().string();
  // Reading with no file at all leaves the table empty.
  tabelle->ATMEGA_Array_einlesen(ordner, meldungen);
  EXPECT_EQ(meldungen, (Zeilen{"*** Fehler: Datei <" + pfad + "> nicht gefunden",
                               "*** Fehler: es wurden keine ATmega-Typen eingelesen"}));
  EXPECT_EQ(tabelle->ATMEGA_Anzahl, 0);

  Einlesen("BEZ A\nPAS A\n");
  fs::remove(Tabelle());
  meldungen.clear();
  // A failed read keeps the previous records, and the count message reports them.
  tabelle->ATMEGA_Array_einlesen(ordner, meldungen);
  EXPECT_EQ(meldungen, (Zeilen{"*** Fehler: Datei <" + pfad + "> nicht gefunden",
                               "... es wurden 1 ATmega-Typen eingelesen"}));
  EXPECT_EQ(tabelle->ATMEGA_Anzahl, 1);
  EXPECT_EQ(R(1).PAS, "A");

  // A path that exists but cannot be read as a file also keeps the content.
  fs::create_directory(Tabelle());
  meldungen.clear();
  tabelle->ATMEGA_Array_einlesen(ordner, meldungen);
  EXPECT_EQ(meldungen, (Zeilen{"*** Fehler: Datei <" + pfad + "> konnte nicht gelesen werden",
                               "... es wurden 1 ATmega-Typen eingelesen"}));
  EXPECT_EQ(R(1).PAS, "A");
}

TEST_F(ControllerTabelleTest, NeuesEinlesenLeertAlteDatensaetze) {
  Einlesen("BEZ A\nPAS A\nSPH J\nBEZ B\nPAS B\nJMP W\n");
  ASSERT_EQ(tabelle->ATMEGA_Anzahl, 2);
  // A new read clears every field of the old records, not just the count.
  Einlesen("BEZ C\n");
  EXPECT_EQ(tabelle->ATMEGA_Anzahl, 1);
  EXPECT_EQ(R(1).PAS, "");
  EXPECT_FALSE(R(1).SPH);
  EXPECT_EQ(R(2).BEZ, "");
  EXPECT_EQ(R(2).JMP, 0);

  Einlesen("; nur Kommentar\n");
  EXPECT_EQ(meldungen, Zeilen{"*** Fehler: es wurden keine ATmega-Typen eingelesen"});
  EXPECT_EQ(tabelle->ATMEGA_Anzahl, 0);
}

TEST_F(ControllerTabelleTest, DefineNameSuchtOhneGrossKleinUndLetzterGewinnt) {
  Einlesen(
      "BEZ ATmega8\nPAS ATMEGA8\n"
      "BEZ ATmega328P\nPAS ATmega328P\n"
      "BEZ ATmega328P (neu)\nPAS atmega328p\n"
      "BEZ ATmega16\nPAS ATMEGA16\n");
  struct Fall {
    std::string name;
    int32_t index;
  };
  const Fall faelle[] = {
      {"ATMEGA328P", 2}, {"atmega328p", 2}, {"AtMega8", 0}, {"ATMEGA16", 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(tabelle->DEFINE_NAME_IN_uC(f.name), f.index);
  }
  // Names are sorted ignoring case, and duplicates keep the spelling of the first record, so
  // "ATmega328P" stays and "atmega328p" is dropped.
  EXPECT_EQ(tabelle->Device_Namen(), (Zeilen{"ATMEGA16", "ATmega328P", "ATMEGA8"}));
}

TEST_F(ControllerTabelleTest, UnbekannterDefineNameGibtKeinenIndex) {
  Einlesen("BEZ ATmega8\nPAS ATMEGA8\n");
  ASSERT_EQ(tabelle->DEFINE_NAME_IN_uC("ATMEGA8"), 0);
  EXPECT_EQ(tabelle->DEFINE_NAME_IN_uC("atmega9x"), -1);

  // An empty table knows no controller at all.
  Einlesen("");
  EXPECT_EQ(tabelle->DEFINE_NAME_IN_uC("ATMEGA8"), -1);
}

TEST_F(ControllerTabelleTest, DeviceNamenSortiertOhneDoppelte) {
  Einlesen(
      "BEZ 1\nPAS ATMEGA8\n"
      "BEZ 2\nPAS atmega16\n"
      "BEZ 3\nPAS ATMEGA1280\n"
      "BEZ 4\nPAS ATMEGA16\n"
      "BEZ 5\nPAS ATMEGA128\n"
      "BEZ 6\nPAS AtMega8\n");
  ASSERT_TRUE(tabelle->Device_Namen_schreiben(ordner, meldungen));
  EXPECT_EQ(Inhalt(ordner / "tv_device" / "device_names.txt"),
            "ATMEGA128\r\nATMEGA1280\r\natmega16\r\nATMEGA8\r\n");
  // A successful write adds no message.
  EXPECT_EQ(meldungen, Zeilen{"... es wurden 6 ATmega-Typen eingelesen"});

  // Written anew: a shorter list replaces the longer file entirely.
  Einlesen("BEZ 1\nPAS ATMEGA8\n");
  ASSERT_TRUE(tabelle->Device_Namen_schreiben(ordner, meldungen));
  EXPECT_EQ(Inhalt(ordner / "tv_device" / "device_names.txt"), "ATMEGA8\r\n");
}

TEST_F(ControllerTabelleTest, DeviceNamenNichtSchreibbarWirdGemeldet) {
  Einlesen("BEZ 1\nPAS ATMEGA8\n");
  const fs::path ziel = ordner / "tv_device" / "device_names.txt";
  fs::create_directory(ziel);  // the path cannot be opened as a file
  meldungen.clear();
  EXPECT_FALSE(tabelle->Device_Namen_schreiben(ordner, meldungen));
  EXPECT_EQ(meldungen,
            Zeilen{"*** Fehler: Datei <" + ziel.string() + "> konnte nicht geschrieben werden"});

  meldungen.clear();
  // A missing target folder also fails, with a single message.
  EXPECT_FALSE(tabelle->Device_Namen_schreiben(ordner / "fehlt", meldungen));
  EXPECT_EQ(meldungen.size(), 1u);
}

}  // namespace
}  // namespace tivora
