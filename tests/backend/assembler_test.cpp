/*
 * Tests Assembler_class, which runs the assembler on prog.asm in the source folder and keeps its
 * images only on a checked success, together with Abbild_pruefen and Segment_Groessen_lesen. Each
 * TEST_F gets a fresh folder with a program folder holding tv_assembler/include and a source
 * folder holding lokal.inc. TIVORA_PROGRAMMVERZEICHNIS points at the program folder until TearDown
 * restores it. Lampen_Host records lamp values, message lines and what is shown after a failure.
 * Ersatz_Assembler swaps PATH so that a shell script runs in place of avra, letting a test dictate
 * its output, files and exit status.
 */
#include "compiler/backend/assembler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/backend/abbild_pruefung.h"
#include "platform/temp_ordner.h"
#include "tests/test_host.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;

// Records the lamp and what the host is asked to show after a failure.
class Lampen_Host : public test::Test_Host {
 public:
  // Every lamp value set, in order; the tests expect 2 at the start, then 3 on success or 4 on
  // failure.
  std::vector<int32_t> lampen;
  std::vector<Zeilen> gezeigt;
  Zeilen gezeigte_gruende;
  void Compile_Status_setzen(int32_t lampe) override { lampen.push_back(lampe); }
  // One entry per call, holding the lines and the reason given with them; an empty reason is
  // recorded as "".
  void Assembler_Ausgabe_zeigen(const Zeilen& z, std::string_view grund) override {
    gezeigt.push_back(z);
    gezeigte_gruende.emplace_back(grund);
  }
  // The colours of the message-list lines, in order.
  std::vector<uint32_t> farben() const {
    std::vector<uint32_t> f;
    for (const auto& z : zeilen) f.push_back(z.farbe);
    return f;
  }
};

// Needs an include from each of three search places, writes code, reserves data and puts three
// bytes into the EEPROM, so one run yields both images.
constexpr const char* GUTES_ASM =
    ".INCLUDE \"m328Pdef.inc\"\n"
    ".INCLUDE \"tv_eigen.inc\"\n"   // from the program's tv_assembler/include
    ".INCLUDE \"lokal.inc\"\n"      // from the source folder
    ".cseg\n"
    ".ORG 0\n"
    "        ldi        r16, EIGEN_WERT\n"
    "        ldi        r17, LOKAL_WERT\n"
    "        out        PORTB, r16\n"
    "Schleife:\n"
    "        rjmp       Schleife\n"
    ".dseg\n"
    "Zaehler: .byte 2\n"
    ".eseg\n"
    ".db 1, 2, 3\n";

// A folder name that a shell would split, expand or run.
constexpr const char* BOESER_NAME = "a b \"c\" $(touch PWNED) ü & %PATH% `touch PWNED`";

class AssemblerTest : public ::testing::Test {
 protected:
  // basis holds everything of one test, programm is where TIVORA_PROGRAMMVERZEICHNIS points, and
  // quelle is the current source folder.
  fs::path basis, programm, quelle;
  Lampen_Host host;
  std::string altes_programmverzeichnis;
  bool hatte_programmverzeichnis = false;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep runs of different processes and tests apart; leftovers of an
    // earlier run are removed first.
    basis = fs::temp_directory_path() /
            ("tv_assembler_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(basis);
    programm = basis / "programm";
    fs::create_directories(programm / "tv_assembler" / "include");
    Schreiben(programm / "tv_assembler" / "include" / "tv_eigen.inc", ".equ EIGEN_WERT = 0x12\n");
    Quellordner(basis / "quelle");

    // The old value is saved so that TearDown can put back exactly what was there, whether it was
    // set or not.
    if (const char* v = std::getenv("TIVORA_PROGRAMMVERZEICHNIS")) {
      hatte_programmverzeichnis = true;
      altes_programmverzeichnis = v;
    }
    ::setenv("TIVORA_PROGRAMMVERZEICHNIS", programm.c_str(), 1);
  }
  void TearDown() override {
    if (hatte_programmverzeichnis)
      ::setenv("TIVORA_PROGRAMMVERZEICHNIS", altes_programmverzeichnis.c_str(), 1);
    else
      ::unsetenv("TIVORA_PROGRAMMVERZEICHNIS");
    fs::remove_all(basis);
  }

  // Moves the source folder: creates it with lokal.inc and points the host's source path at it,
  // with the main file always named prog.
  void Quellordner(const fs::path& ordner) {
    quelle = ordner;
    fs::create_directories(quelle);
    Schreiben(quelle / "lokal.inc", ".equ LOKAL_WERT = 0x34\n");
    host.einstellungen.source_path = quelle;
    host.einstellungen.source_name = "prog";
  }

  static void Schreiben(const fs::path& p, const std::string& inhalt) {
    std::ofstream(p, std::ios::binary) << inhalt;
  }
  fs::path Datei(const std::string& endung) const { return quelle / ("prog" + endung); }

  // Every entry below a folder, relative to it.
  static std::set<std::string> Inhalt(const fs::path& ordner) {
    std::set<std::string> namen;
    // Used to prove that nothing besides the expected files is left, temporary files included.
    for (const auto& e : fs::recursive_directory_iterator(ordner))
      namen.insert(fs::relative(e.path(), ordner).string());
    return namen;
  }
  static bool Enthaelt(const Zeilen& zeilen, const std::string& teil) {
    for (const auto& z : zeilen)
      if (z.find(teil) != std::string::npos) return true;
    return false;
  }
};

TEST_F(AssemblerTest, ErfolgSchreibtAbbilderUndBehaeltListingNurMitLog) {
  struct Fall {
    bool log, map;
  };
  // All four combinations of keeping the listing and writing the map file.
  for (const Fall f : {Fall{false, false}, Fall{true, false}, Fall{false, true}, Fall{true, true}}) {
    SCOPED_TRACE(std::string("LOG=") + (f.log ? "1" : "0") + " MAP=" + (f.map ? "1" : "0"));
    fs::remove_all(quelle);
    Quellordner(quelle);
    Schreiben(Datei(".asm"), GUTES_ASM);
    // Without LOG the old listing is removed; with LOG it is replaced by a new one that contains
    // the label Schleife.
    Schreiben(Datei(".lst"), "alt\n");  // a stale listing goes either way
    host.zeilen.clear();
    host.lampen.clear();
    host.einstellungen.LOG_Dateien_erzeugen = f.log;
    // Compared after the run, to show that the assembler writes nothing into the program folder.
    const auto programmordner_vorher = Inhalt(programm);

    Assembler_class assembler(host);
    assembler.MAP_Datei_erzeugen = f.map;
    ASSERT_TRUE(assembler.Assembler_starten()) << ::testing::PrintToString(host.texte());

    EXPECT_EQ(host.lampen, (std::vector<int32_t>{2, 3}));
    EXPECT_TRUE(host.gezeigt.empty());
    const Zeilen texte = host.texte();
    ASSERT_GE(texte.size(), 2u);
    EXPECT_EQ(texte.front(), "Assembler wurde gestartet ...");
    EXPECT_TRUE(Enthaelt(texte, "Assembly complete with no errors."));
    EXPECT_FALSE(Enthaelt(texte, "*** Fehler"));

    std::stringstream hex;
    hex << std::ifstream(Datei(".hex")).rdbuf();
    // ldi r16,0x12 / ldi r17,0x34 / out PORTB,r16 / rjmp: both includes were found.
    EXPECT_NE(hex.str().find(":0800000002E114E305B9FFCF"), std::string::npos) << hex.str();
    std::stringstream eep;
    eep << std::ifstream(Datei(".eep")).rdbuf();
    EXPECT_NE(eep.str().find(":03000000010203"), std::string::npos) << eep.str();

    std::set<std::string> erwartet = {"prog.asm", "lokal.inc", "prog.hex", "prog.eep"};
    if (f.log) erwartet.insert("prog.lst");
    if (f.map) erwartet.insert("prog.map");
    EXPECT_EQ(Inhalt(quelle), erwartet);
    EXPECT_EQ(Inhalt(programm), programmordner_vorher);
    if (f.log) {
      std::stringstream lst;
      lst << std::ifstream(Datei(".lst")).rdbuf();
      EXPECT_NE(lst.str().find("Schleife"), std::string::npos);
    }
    if (f.map) {
      EXPECT_EQ(assembler.MAP_Datei(), Datei(".map"));
      std::stringstream map;
      map << std::ifstream(assembler.MAP_Datei()).rdbuf();
      EXPECT_NE(map.str().find("Zaehler"), std::string::npos) << map.str();
    }
  }
}

TEST_F(AssemblerTest, FehlerLaesstKeinAbbildUndZeigtDieAusgabe) {
  struct Fall {
    std::string name, asm_text, meldung;
  };
  const Fall faelle[] = {
      {"unbekannter Befehl", ".INCLUDE \"m328Pdef.inc\"\n.cseg\n        ldi r16, 1\n        foo r16\n",
       "Unknown mnemonic"},
      // Found only in the second pass, after avra has begun its images.
      {"fehlende Marke", ".INCLUDE \"m328Pdef.inc\"\n.cseg\n        rjmp nirgends\n.eseg\n.db 7\n",
       "nirgends"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    fs::remove_all(quelle);
    Quellordner(quelle);
    host.einstellungen.LOG_Dateien_erzeugen = true;

    // An earlier successful run left its images and listing.
    Schreiben(Datei(".asm"), GUTES_ASM);
    // A good run comes first, so the check at the end shows that the failed run also removes the
    // images and listing of the earlier one.
    ASSERT_TRUE(Assembler_class(host).Assembler_starten());
    ASSERT_TRUE(fs::exists(Datei(".hex")));
    ASSERT_TRUE(fs::exists(Datei(".lst")));

    Schreiben(Datei(".asm"), f.asm_text);
    host.zeilen.clear();
    host.lampen.clear();
    host.gezeigt.clear();
    host.gezeigte_gruende.clear();
    Assembler_class assembler(host);
    assembler.MAP_Datei_erzeugen = true;
    EXPECT_FALSE(assembler.Assembler_starten());

    // The assembler's own output is not in the message list; it goes once to
    // Assembler_Ausgabe_zeigen, with an empty reason.
    EXPECT_EQ(host.texte(), (Zeilen{"Assembler wurde gestartet ...", "*** Fehler beim assemblieren ***"}));
    EXPECT_EQ(host.farben(), (std::vector<uint32_t>{FARBE_SCHWARZ, FARBE_ROT}));
    EXPECT_EQ(host.lampen, (std::vector<int32_t>{2, 4}));
    ASSERT_EQ(host.gezeigt.size(), 1u);
    EXPECT_TRUE(Enthaelt(host.gezeigt[0], f.meldung)) << ::testing::PrintToString(host.gezeigt[0]);
    EXPECT_EQ(host.gezeigte_gruende, Zeilen{""});
    // Only the inputs remain: the old .hex and .lst are gone, and no .eep or .map is kept,
    // although a map was asked for.
    EXPECT_EQ(Inhalt(quelle), (std::set<std::string>{"prog.asm", "lokal.inc"}));
  }
}

// The assembler runs in the source folder: without the program's
// tv_assembler folder only what lies there is missing, and the assembler
// says which file.
TEST_F(AssemblerTest, OhneAssemblerordnerFehltNurWasDarinLiegt) {
  fs::remove_all(programm / "tv_assembler");
  Schreiben(Datei(".asm"), GUTES_ASM);
  EXPECT_FALSE(Assembler_class(host).Assembler_starten());
  EXPECT_EQ(host.texte().back(), "*** Fehler beim assemblieren ***");
  EXPECT_EQ(host.lampen, (std::vector<int32_t>{2, 4}));
  ASSERT_EQ(host.gezeigt.size(), 1u);
  EXPECT_TRUE(Enthaelt(host.gezeigt[0], "prog.asm(2) : Error   : Cannot find include file: tv_eigen.inc"))
      << ::testing::PrintToString(host.gezeigt[0]);

  host.lampen.clear();
  // A file without that include still assembles, since the device include comes from a different
  // search folder.
  Schreiben(Datei(".asm"), ".INCLUDE \"m328Pdef.inc\"\n.cseg\n        ldi r16, 1\n");
  EXPECT_TRUE(Assembler_class(host).Assembler_starten());
  EXPECT_EQ(host.lampen, (std::vector<int32_t>{2, 3}));
}

// The assembler names every file by its real path (it puts the folder of
// the file it is given in front of an included file's path, so it is given
// the bare name in its working folder), and its notices about the ignored
// "#pragma" lines of the device include are left out; notices about the
// program's own files stay, as do warnings and errors. A main file whose
// name begins with "-" is not taken for an option.
TEST_F(AssemblerTest, MeldungenNennenWahrePfadeOhnePragmaHinweiseDerGeraetedatei) {
  // For "-prog", the messages name the files with a leading "./", which keeps the name from being
  // read as an option.
  for (const std::string name : {"prog", "-prog"}) {
    SCOPED_TRACE(name);
    host.einstellungen.source_name = name;
    host.zeilen.clear();
    Schreiben(quelle / "lokal.inc", "#pragma partinc 0\n.equ LOKAL_WERT = 0x34\n");
    Schreiben(quelle / (name + ".asm"),
              std::string(GUTES_ASM) + ".cseg\n#pragma AVRPART ADMIN PART_NAME eigen\n.warning \"eigene Warnung\"\n");
    ASSERT_TRUE(Assembler_class(host).Assembler_starten()) << ::testing::PrintToString(host.texte());
    const Zeilen texte = host.texte();
    EXPECT_FALSE(Enthaelt(texte, "m328Pdef.inc")) << ::testing::PrintToString(texte);
    EXPECT_FALSE(Enthaelt(texte, "//")) << ::testing::PrintToString(texte);
    const std::string vorsatz = name == "prog" ? "" : "./";
    EXPECT_TRUE(Enthaelt(texte, vorsatz + "lokal.inc(1) : PRAGMA PARTINC directive currently ignored"))
        << ::testing::PrintToString(texte);
    EXPECT_TRUE(Enthaelt(texte, vorsatz + name + ".asm(16) : PRAGMA AVRPART directive currently ignored"))
        << ::testing::PrintToString(texte);
    EXPECT_TRUE(Enthaelt(texte, vorsatz + name + ".asm(17) : Warning : eigene Warnung"))
        << ::testing::PrintToString(texte);
    EXPECT_TRUE(fs::exists(quelle / (name + ".hex")));
  }
}

TEST_F(AssemblerTest, BoeserOrdnernameErreichtDenAssemblerAlsEinArgument) {
  const fs::path arbeitsordner_vorher = fs::current_path();
  // The folder name contains quotes, $(...), backticks, % and &; handing it through a shell would
  // split it or run the touch.
  Quellordner(basis / BOESER_NAME / "unter ordner");
  Schreiben(Datei(".asm"), GUTES_ASM);

  EXPECT_TRUE(Assembler_class(host).Assembler_starten()) << ::testing::PrintToString(host.texte());
  EXPECT_TRUE(fs::exists(Datei(".hex")));
  EXPECT_TRUE(fs::exists(Datei(".eep")));
  // A PWNED file below basis or in the previous working folder would mean that a shell had run
  // part of the name.
  for (const auto& e : fs::recursive_directory_iterator(basis))
    EXPECT_NE(e.path().filename(), "PWNED") << e.path();
  EXPECT_FALSE(fs::exists(arbeitsordner_vorher / "PWNED"));
}

// A stand-in assembler in PATH: records its working folder and arguments,
// writes the listing and ends with the given status.
// Puts a shell script in place of avra, found first in PATH, for as long as
// it lives.
class Ersatz_Assembler {
 public:
  // alt_ keeps PATH as it was, empty when unset, for the destructor to put back.
  Ersatz_Assembler(const fs::path& ordner, const std::string& skript)
      : alt_(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "") {
    fs::create_directories(ordner);
    std::ofstream(ordner / "avra", std::ios::binary) << "#!/bin/sh\n" << skript;
    // owner_all makes the script executable, which a PATH lookup needs.
    fs::permissions(ordner / "avra", fs::perms::owner_all);
    ::setenv("PATH", (ordner.string() + ":" + alt_).c_str(), 1);
  }
  ~Ersatz_Assembler() { ::setenv("PATH", alt_.c_str(), 1); }
  Ersatz_Assembler(const Ersatz_Assembler&) = delete;
  Ersatz_Assembler& operator=(const Ersatz_Assembler&) = delete;

 private:
  std::string alt_;
};

TEST_F(AssemblerTest, ErfolgVerlangtListingUndStatusNull) {
  const fs::path protokoll = basis / "aufruf.txt";
  // The script logs its working folder and then each argument on a line of its own, creates the
  // listing for -l and a hex holding only an end record for -o, prints one line and exits with
  // TV_STATUS.
  const Ersatz_Assembler ersatz(basis / "bin",
                                "{ pwd; printf '%s\\n' \"$@\"; } > '" + protokoll.string() + "'\n"
                                "while [ $# -gt 0 ]; do\n"
                                "  [ \"$1\" = -l ] && echo Listing > \"$2\"\n"
                                "  [ \"$1\" = -o ] && printf ':00000001FF\\r\\n' > \"$2\"\n"
                                "  shift\n"
                                "done\n"
                                "echo Meldung vom Assembler\n"
                                "exit \"$TV_STATUS\"\n");
  // Unsets TV_STATUS on every way out of the test, a failed ASSERT included.
  struct Status_zurueck {
    ~Status_zurueck() { ::unsetenv("TV_STATUS"); }
  } status_zurueck;
  Schreiben(Datei(".asm"), GUTES_ASM);

  for (const char* status : {"0", "1"}) {
    SCOPED_TRACE(std::string("Status ") + status);
    ::setenv("TV_STATUS", status, 1);
    host.zeilen.clear();
    host.lampen.clear();
    host.gezeigt.clear();
    const bool ok = Assembler_class(host).Assembler_starten();
    // Status 0 with a listing is success; status 1 is a failure even though a listing exists.
    EXPECT_EQ(ok, status[0] == '0');
    EXPECT_EQ(host.lampen, (std::vector<int32_t>{2, ok ? 3 : 4}));
    if (ok) {
      EXPECT_EQ(host.texte(), (Zeilen{"Assembler wurde gestartet ...", "Meldung vom Assembler"}));
    } else {
      // On failure the assembler's output goes only to the shown lines.
      EXPECT_EQ(host.gezeigt, (std::vector<Zeilen>{{"Meldung vom Assembler"}}));
    }
    // The listing is not kept and no .eep was written, so success leaves just prog.hex beside the
    // inputs.
    std::set<std::string> erwartet = {"prog.asm", "lokal.inc"};
    if (ok) erwartet.insert("prog.hex");
    EXPECT_EQ(Inhalt(quelle), erwartet);

    Zeilen aufruf;
    std::ifstream ein(protokoll);
    for (std::string z; std::getline(ein, z);) aufruf.push_back(z);
    // One line for the working folder plus 16 arguments.
    ASSERT_EQ(aufruf.size(), 17u);
    EXPECT_EQ(fs::path(aufruf[0]), fs::canonical(quelle));
    // Every file avra writes is a temporary file of this run beside its
    // target (".prog.hex~<pid>_<start>_XXXXXX"), gone after the run.
    for (const auto& [stelle, endung] : {std::pair{3, ".hex"}, {5, ".eep"}, {7, ".lst"}, {9, ".obj"}}) {
      const fs::path temp = aufruf[static_cast<std::size_t>(stelle)];
      EXPECT_EQ(temp.parent_path(), quelle);
      EXPECT_EQ(temp.filename().string().rfind(std::string(".prog") + endung + "~", 0), 0u) << temp;
      const std::string kennung = std::to_string(::getpid()) + "_";
      // Worked: ".prog" is 5 characters, the ending 4 and "~" 1, so the process id starts at index
      // 10.
      EXPECT_EQ(temp.filename().string().find(kennung), std::string(".prog").size() + 4 + 1) << temp;
      EXPECT_FALSE(fs::exists(temp)) << temp;
      // Replacing each varying temporary name by its ending lets the whole argument list be
      // compared at once.
      aufruf[static_cast<std::size_t>(stelle)] = endung;
    }
    // avra runs in the source folder with the bare name prog.asm last, after the search folders in
    // this order.
    EXPECT_EQ(aufruf, (Zeilen{aufruf[0], "-fI", "-o", ".hex", "-e", ".eep", "-l", ".lst", "-d", ".obj",
                              "-I", Assembler_Includeordner().string(), "-I", (programm / "tv_assembler").string(),
                              "-I", (programm / "tv_assembler" / "include").string(), "prog.asm"}));
  }
}

// The assembler does not check its own writes: after a run that ended with
// success, its images are taken only when they read whole, with as many
// bytes as it reported. Otherwise the run is a failed one, with the
// reason, and no image of the program is left, not even an earlier one.
TEST_F(AssemblerTest, ErfolgGiltNurMitGanzenAbbildern) {
  // printf turns the \r\n in TV_HEX and TV_EEP into CR LF. The reported code size is always 4
  // bytes, and the EEPROM size comes from TV_EEPROM.
  const Ersatz_Assembler ersatz(basis / "bin",
                                "while [ $# -gt 0 ]; do\n"
                                "  [ \"$1\" = -l ] && echo Listing > \"$2\"\n"
                                "  [ \"$1\" = -o ] && printf \"$TV_HEX\" > \"$2\"\n"
                                "  [ \"$1\" = -e ] && printf \"$TV_EEP\" > \"$2\"\n"
                                "  shift\n"
                                "done\n"
                                "echo 'Assembly complete with no errors.'\n"
                                "echo '   Code      :         2 words (4 bytes)'\n"
                                "echo \"   EEPROM    :         $TV_EEPROM bytes\"\n");
  struct Umgebung_zurueck {
    ~Umgebung_zurueck() {
      for (const char* n : {"TV_HEX", "TV_EEP", "TV_EEPROM"}) ::unsetenv(n);
    }
  } umgebung_zurueck;
  // The backslashes are doubled so that printf in the script, not the C++ string, makes the line
  // ends.
  const std::string hex = ":020000020000FC\\r\\n:0400000001E0FECF4E\\r\\n:00000001FF\\r\\n";
  const std::string eep = ":03000000010203F7\\r\\n:00000001FF\\r\\n";
  const std::string leer_eep = ":00000001FF\\r\\n";
  struct Fall {
    std::string name, hex, eep, eeprom_bytes, grund;
  };
  const std::string hex_kaputt = "*** Die Datei <" + Datei(".hex").string() + "> ist nicht vollstaendig geschrieben: ";
  const std::string eep_kaputt = "*** Die Datei <" + Datei(".eep").string() + "> ist nicht vollstaendig geschrieben: ";
  const Fall faelle[] = {
      {"ganz", hex, eep, "3", ""},
      {"ganz ohne EEPROM-Daten", hex, leer_eep, "0", ""},
      // Space reserved in the EEPROM (".byte") is counted, not written.
      {"ganz mit reserviertem EEPROM", hex, eep, "512", ""},
      {"ohne EEPROM-Daten ist ein leeres .eep keins", hex, "", "0", ""},
      {"im Satz abgeschnitten", ":020000020000FC\\r\\n:0400000001E0", eep, "3",
       hex_kaputt + "Zeile 2 ist abgeschnitten ***"},
      {"leer", "", eep, "3", hex_kaputt + "sie ist leer ***"},
      {"mit zu wenigen Bytes", ":020000020000FC\\r\\n:0200000001E01D\\r\\n:00000001FF\\r\\n", eep, "3",
       hex_kaputt + "sie enthaelt 2 Bytes, der Assembler hat 4 gemeldet ***"},
      {".eep fehlt bei EEPROM-Daten", hex, "", "3", eep_kaputt + "sie ist leer ***"},
      {".eep ohne Endsatz", hex, ":03000000010203F7\\r\\n", "3", eep_kaputt + "der Endsatz fehlt ***"},
      {".eep mit mehr Bytes als gemeldet", hex, eep, "2",
       eep_kaputt + "sie enthaelt 3 Bytes, der Assembler hat hoechstens 2 gemeldet ***"},
  };
  host.einstellungen.LOG_Dateien_erzeugen = false;
  Schreiben(Datei(".asm"), GUTES_ASM);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Old images placed before every case must be gone after a failure and replaced after a
    // success.
    Schreiben(Datei(".hex"), "altes Abbild\n");
    Schreiben(Datei(".eep"), "altes Abbild\n");
    ::setenv("TV_HEX", f.hex.c_str(), 1);
    ::setenv("TV_EEP", f.eep.c_str(), 1);
    ::setenv("TV_EEPROM", f.eeprom_bytes.c_str(), 1);
    host.zeilen.clear();
    host.lampen.clear();
    host.gezeigt.clear();
    host.gezeigte_gruende.clear();
    const bool ok = Assembler_class(host).Assembler_starten();
    EXPECT_EQ(ok, f.grund.empty());
    std::set<std::string> dateien = {"prog.asm", "lokal.inc"};
    if (ok) {
      EXPECT_EQ(host.lampen, (std::vector<int32_t>{2, 3}));
      dateien.insert("prog.hex");
      // An empty .eep for a program without EEPROM data is not kept.
      if (!f.eep.empty()) dateien.insert("prog.eep");
    } else {
      EXPECT_EQ(host.lampen, (std::vector<int32_t>{2, 4}));
      EXPECT_EQ(host.texte(), (Zeilen{"Assembler wurde gestartet ...", "*** Fehler beim assemblieren ***", f.grund}));
      EXPECT_EQ(host.farben(), (std::vector<uint32_t>{FARBE_SCHWARZ, FARBE_ROT, FARBE_ROT}));
      // avra said it was done without errors; the reason is shown with it.
      EXPECT_EQ(host.gezeigt, (std::vector<Zeilen>{{"Assembly complete with no errors.", "   Code      :         2 words (4 bytes)",
                                                    "   EEPROM    :         " + f.eeprom_bytes + " bytes"}}));
      EXPECT_EQ(host.gezeigte_gruende, Zeilen{f.grund});
    }
    EXPECT_EQ(Inhalt(quelle), dateien);
  }
}

// The image check itself, on files cut or spoilt in the ways a write can
// go wrong.
TEST(AbbildPruefung, NurGanzeIntelHexDateienMitDerGemeldetenGroesseGelten) {
  struct Fall {
    std::string name, inhalt;
    // The two sizes act as least and most bytes: {4, 4} wants exactly 4, {0, 10} allows at most
    // 10, and {} leaves the size unchecked.
    Abbild_Groesse groesse;
    bool leer_erlaubt;
    std::string fehler;  // after "Die Datei <ziel> ist nicht vollstaendig geschrieben: "
  };
  const std::string ende = ":00000001FF\r\n";
  const std::string satz = ":0400000001E0FECF4E\r\n";
  const Fall faelle[] = {
      {"ganz", satz + ende, {4, 4}, false, ""},
      {"ganz mit LF", ":0400000001E0FECF4E\n:00000001FF\n", {4, 4}, false, ""},
      {"ganz, Groesse nicht gemeldet", satz + ende, {}, false, ""},
      {"Segmentsatz zaehlt nicht", ":020000020000FC\r\n" + satz + ende, {4, 4}, false, ""},
      {"leer erlaubt", "", {0, 0}, true, ""},
      {"leer", "", {4, 4}, false, "sie ist leer"},
      {"im Satz abgeschnitten", satz + ":0000", {4, 4}, false, "Zeile 2 ist abgeschnitten"},
      {"ohne letztes Zeilenende", satz + ":00000001FF", {4, 4}, false, "Zeile 2 ist abgeschnitten"},
      {"ohne Endsatz", satz, {4, 4}, false, "der Endsatz fehlt"},
      {"Pruefsumme falsch", ":0400000001E0FECF4F\r\n" + ende, {4, 4}, false, "die Pruefsumme in Zeile 1 stimmt nicht"},
      {"Laenge passt nicht", ":0500000001E0FECF4E\r\n" + ende, {4, 4}, false,
       "Zeile 1 ist kein gueltiger Intel-HEX-Satz"},
      {"keine Hexziffern", ":04000000XXE0FECF4E\r\n" + ende, {4, 4}, false,
       "Zeile 1 ist kein gueltiger Intel-HEX-Satz"},
      {"ohne Doppelpunkt", "0400000001E0FECF4E\r\n" + ende, {4, 4}, false, "Zeile 1 ist kein gueltiger Intel-HEX-Satz"},
      {"Leerzeile", satz + "\r\n" + ende, {4, 4}, false, "Zeile 2 ist kein gueltiger Intel-HEX-Satz"},
      {"Nullbytes einer leeren Stelle", satz + std::string(11, '\0') + "\r\n" + ende, {4, 4}, false,
       "Zeile 2 ist kein gueltiger Intel-HEX-Satz"},
      {"unbekannter Satztyp", ":00000006FA\r\n" + satz + ende, {4, 4}, false,
       "Zeile 1 ist kein gueltiger Intel-HEX-Satz"},
      {"Satz hinter dem Endsatz", ende + satz, {4, 4}, false, "hinter dem Endsatz folgt noch Zeile 2"},
      {"Endsatz mit Daten", satz + ":0100000100FE\r\n", {4, 4}, false, "Zeile 2 ist kein gueltiger Intel-HEX-Satz"},
      {"ohne Doppelpunkt, ungerade Laenge", "X020000020000FC\r\n" + satz + ende, {4, 4}, false,
       "Zeile 1 ist kein gueltiger Intel-HEX-Satz"},
      {"zu wenige Bytes", satz + ende, {6, 6}, false, "sie enthaelt 4 Bytes, der Assembler hat 6 gemeldet"},
      {"hoechstens so viele", satz + ende, {0, 10}, false, ""},
      {"mehr als hoechstens", satz + ende, {0, 3}, false,
       "sie enthaelt 4 Bytes, der Assembler hat hoechstens 3 gemeldet"},
  };
  const plattform::Temp_Ordner o;
  const fs::path ziel = o.pfad() / "z.hex";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // The file checked has a temporary name, while the reason names the target ziel.
    const fs::path datei = o.schreiben(".z.hex~temp", f.inhalt);
    const std::string grund = "Die Datei <" + ziel.string() + "> ist nicht vollstaendig geschrieben: " + f.fehler;
    // Worked: satz holds 4 data bytes, so against {6, 6} the report is 4 of 6, and against {0, 3}
    // it is more than at most 3.
    EXPECT_EQ(Abbild_pruefen(datei, ziel, f.groesse, f.leer_erlaubt), f.fehler.empty() ? "" : grund);
  }
  // A missing file gives the unreadable message, even when empty is allowed.
  EXPECT_EQ(Abbild_pruefen(o.pfad() / "fehlt.hex", ziel, {}, true),
            "Die Datei <" + ziel.string() + "> kann nicht gelesen werden");

  // The sizes avra reports at its end; absent when its output was cut.
  const Segment_Groessen g = Segment_Groessen_lesen(
      {"Assembly complete with no errors.", "Segment usage:", "   Code      :    126606 words (253212 bytes)",
       "   Data      :         1 bytes", "   EEPROM    :         3 bytes"});
  EXPECT_EQ(g.Code_Bytes, std::optional<std::size_t>(253212));
  EXPECT_EQ(g.EEPROM_Bytes, std::optional<std::size_t>(3));
  // A message line from a source file that merely mentions Code and bytes is not taken as a size,
  // nor is a line without them.
  const Segment_Groessen ohne = Segment_Groessen_lesen({"prog.asm(3) : Code : 4 bytes)", "Pass 1..."});
  EXPECT_FALSE(ohne.Code_Bytes);
  EXPECT_FALSE(ohne.EEPROM_Bytes);
}

// Inputs that make the assembler run without end or take ever more memory
// are ended at the limits and reported; nothing of the run is left behind.
TEST_F(AssemblerTest, GrenzenBeendenEinenLaufOhneEnde) {
  // The FIFO has no writer, so opening it blocks the assembler until the time limit ends it.
  ASSERT_EQ(::mkfifo((quelle / "fifo.inc").c_str(), 0600), 0);
  std::string makros = ".macro M0\n nop\n.endm\n";
  // Each macro calls the previous one twice, so M40 expands to 2^40 nop lines and needs ever more
  // memory.
  for (int i = 1; i <= 40; ++i)
    makros += ".macro M" + std::to_string(i) + "\n M" + std::to_string(i - 1) + "\n M" + std::to_string(i - 1) +
              "\n.endm\n";
  struct Fall {
    std::string name, asm_text, grund;
    int sekunden;
  };
  const Fall faelle[] = {
      {"endloses Include", ".INCLUDE \"m328Pdef.inc\"\n.include \"/dev/zero\"\n",
       "*** Der Assembler hat die Zeitgrenze von 1 s ueberschritten und wurde beendet ***", 1},
      {"Include einer FIFO", ".INCLUDE \"m328Pdef.inc\"\n.include \"fifo.inc\"\n",
       "*** Der Assembler hat die Zeitgrenze von 1 s ueberschritten und wurde beendet ***", 1},
      {"sich verdoppelnder Makro", ".INCLUDE \"m328Pdef.inc\"\n" + makros + " M40\n",
       "*** Der Assembler hat die Speichergrenze von 64 MB erreicht ***", 60},
  };
  host.einstellungen.LOG_Dateien_erzeugen = true;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Schreiben(Datei(".asm"), f.asm_text);
    host.zeilen.clear();
    host.lampen.clear();
    host.gezeigte_gruende.clear();
    Assembler_class assembler(host);
    // The macro case gets 60 s, so that the 64 MB memory limit ends it and not the time limit.
    assembler.Zeitgrenze = std::chrono::seconds(f.sekunden);
    assembler.Speichergrenze = std::size_t{64} << 20;
    EXPECT_FALSE(assembler.Assembler_starten());
    EXPECT_EQ(host.texte(), (Zeilen{"Assembler wurde gestartet ...", "*** Fehler beim assemblieren ***", f.grund}));
    EXPECT_EQ(host.farben(), (std::vector<uint32_t>{FARBE_SCHWARZ, FARBE_ROT, FARBE_ROT}));
    EXPECT_EQ(host.gezeigte_gruende, Zeilen{f.grund});
    EXPECT_EQ(host.lampen, (std::vector<int32_t>{2, 4}));
    // No temporary file is left; the FIFO created above stays.
    EXPECT_EQ(Inhalt(quelle), (std::set<std::string>{"prog.asm", "lokal.inc", "fifo.inc"}));
  }
}

TEST_F(AssemblerTest, RelativerQuellordnerGiltVomAktuellenOrdnerAus) {
  const fs::path vorher = fs::current_path();
  // The relative source path is taken from the working folder, so the working folder is switched
  // to basis for the run.
  fs::current_path(basis);
  host.einstellungen.source_path = "quelle";
  Schreiben(Datei(".asm"), GUTES_ASM);
  const bool ok = Assembler_class(host).Assembler_starten();
  // The old working folder is back before any check, so a failure here does not affect later tests
  // or TearDown.
  fs::current_path(vorher);
  EXPECT_TRUE(ok) << ::testing::PrintToString(host.texte());
  EXPECT_TRUE(fs::exists(basis / "quelle" / "prog.hex"));
}

}  // namespace
}  // namespace tivora
