// Files a user should never give the compiler: each ends with the German
// error display and exit status 1, never with a crash, a signal or a hang.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/kompilieren.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Outcome of one tivc run as the tests read it: how the process ended and everything it printed.
struct Ergebnis {
  int status = -1;       // exit status; -1 after a signal
  std::string ausgabe;
};

// Runs tivc in `ordner` on `datei`; a run that does not end within the
// time limit is killed and returns the status 124 of timeout.
Ergebnis Tivc(const fs::path& ordner, const std::string& datei) {
  // The folder and the file name are put in single quotes for the shell, and "2>&1" merges
  // standard error into the captured text, so every message is checked in one string whichever
  // stream it was written to.
  const std::string befehl = "cd '" + ordner.string() + "' && timeout -s KILL 120 '" TV_TIVC "' '" +
                             datei + "' 2>&1";
  Ergebnis e;
  FILE* p = popen(befehl.c_str(), "r");
  // If the pipe cannot be opened, the status stays -1, which fails the status check of every case.
  if (p == nullptr) return e;
  std::array<char, 65536> puffer{};
  std::size_t n;
  while ((n = fread(puffer.data(), 1, puffer.size(), p)) > 0) e.ausgabe.append(puffer.data(), n);
  // pclose waits for the shell and gives its wait status; only a normal exit is turned into a
  // number.
  const int s = pclose(p);
  e.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return e;
}

// A few kilobytes of fixed pseudo-random bytes.
std::string Zufallsbytes(std::size_t n, unsigned saat) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated with the same
  // input.
  std::mt19937 g(saat);
  std::string s(n, '\0');
  // Only the low eight bits of each draw are kept, so every byte value from 0 to 255 can occur.
  for (char& c : s) c = static_cast<char>(g() & 0xFF);
  return s;
}

// What the compiler reads in an executable program: machine code, with
// every byte value, in far more lines than a source file may have.
std::string Programmdatei() {
  // The text starts with the four-byte ELF magic and three more header bytes, as a real executable
  // would.
  std::string s = "\x7F" "ELF\x02\x01\x01";
  std::mt19937 g(3);
  // Twice the per-file line limit, so the line-count check must fire however the rest of the bytes
  // are read.
  for (int zeile = 0; zeile < 2 * MAX_ZEILEN_JE_DATEI; ++zeile) {
    for (int i = 0; i < 100; ++i) {
      const char c = static_cast<char>(g() & 0xFF);
      // Line feeds and carriage returns drawn by chance become NUL bytes, so each pass of the loop
      // adds exactly one line of 100 bytes and the line count stays exact.
      s += c == '\n' || c == '\r' ? '\0' : c;
    }
    s += '\n';
  }
  return s;
}

// A valid program head and body, so the cases that use them fail only because of the part placed
// between them.
const std::string kKopf = "PROGRAM P;\nDEVICE = ATMEGA8;\n";
const std::string kRumpf = "BEGIN\nEND P.\n";

struct Fall {
  const char* name;
  std::function<void(const Temp_Ordner&)> anlegen;  // writes the files
  std::string datei;                                 // the argument of tivc
  std::string fehlertext;                            // begins the message after "Fehlertext: "
  std::string danach = {};                           // follows later in the message
};

// Pads with 10 * 1024 * 1024 = 10485760 copies of `fuellung`, the length named in the expected
// identifier message.
std::string Zehn_MB(const std::string& anfang, char fuellung, const std::string& ende) {
  return anfang + std::string(10 * 1024 * 1024, fuellung) + ende + "\n";
}

// Each case gives the files to create, the argument for tivc and the start of the expected
// "Fehlertext" line.
const Fall kFaelle[] = {
    {"LeereDatei", [](const Temp_Ordner& o) { o.schreiben("p.pas", ""); }, "p.pas",
     "Bezeichner: PROGRAM erwartet"},
    {"NurLeerzeichenUndZeilenenden",
     [](const Temp_Ordner& o) { o.schreiben("p.pas", "  \r\n\t\n\r\r\n   "); }, "p.pas",
     "Bezeichner: PROGRAM erwartet"},
    {"Zufallsbytes", [](const Temp_Ordner& o) { o.schreiben("p.pas", Zufallsbytes(65536, 7)); },
     "p.pas", "Ausdruck konnte nicht ausgewertet werden"},
    {"AnfangEinerProgrammdatei",
     [](const Temp_Ordner& o) { o.schreiben("p.pas", Datei_lesen(TV_TIVC).substr(0, 65536)); },
     "p.pas", "Ausdruck konnte nicht ausgewertet werden"},
    {"GanzeProgrammdatei", [](const Temp_Ordner& o) { o.schreiben("p.pas", Programmdatei()); }, "p.pas",
     "Die Datei <", "/p.pas> hat mehr als 10000 Zeilen; erlaubt sind hoechstens 10000 Zeilen"},
    {"NullBytesImProgramm",
     [](const Temp_Ordner& o) {
       // The "s" suffix makes a std::string that keeps the two embedded NUL bytes; a plain char
       // pointer would end the text at the first one.
       o.schreiben("p.pas", kKopf + "BEGIN\n  NOP;\0\0NOP;\nEND P.\n"s);
     },
     "p.pas", "Ausdruck konnte nicht ausgewertet werden"},
    {"Utf16MitByteOrderMark",
     [](const Temp_Ordner& o) {
       // Byte-order mark of little-endian UTF-16.
       std::string s = "\xFF\xFE";
       // Each ASCII character followed by a NUL byte is its little-endian UTF-16 form, so the
       // compiler sees a NUL after every letter.
       for (char c : kKopf + kRumpf) s += std::string{c, '\0'};
       o.schreiben("p.pas", s);
     },
     "p.pas", "Ausdruck konnte nicht ausgewertet werden"},
    {"ZehnMBZeileVollerAnweisungen",
     [](const Temp_Ordner& o) {
       std::string s = kKopf + "BEGIN ";
       while (s.size() < 10 * 1024 * 1024) s += "NOP; ";
       o.schreiben("p.pas", s + "END P.\n");
     },
     "p.pas", "Die maximale Laenge (2000000) fuer das SSI_ARR wurde erreicht"},
    {"ZehnMBBezeichner", [](const Temp_Ordner& o) { o.schreiben("p.pas", Zehn_MB("", 'A', "")); },
     "p.pas", "Der Bezeichner ist zu lang (10485760 Zeichen; erlaubt sind hoechstens 255 Zeichen)"},
    {"ZehnMBZahl",
     [](const Temp_Ordner& o) {
       // A single numeric literal ten million digits long, assigned to a BYTE.
       o.schreiben("p.pas", Zehn_MB(kKopf + "VAR A : BYTE;\nBEGIN A := ", '9', "; END P."));
     },
     "p.pas", "Wertebereich ueberschritten - BYTE = 0..255"},
    {"ZehnMBKommentarOhneEnde",
     [](const Temp_Ordner& o) { o.schreiben("p.pas", Zehn_MB(kKopf + "{", 'k', "")); }, "p.pas",
     "Der Kommentar <{" + std::string(39, 'k') + "...> ist nicht mit } abgeschlossen\n \n{kkk"},
    {"ZehnMBZeichenketteOhneEnde",
     [](const Temp_Ordner& o) { o.schreiben("p.pas", Zehn_MB(kKopf + "'", 'z', "")); }, "p.pas",
     "Zeichenkette nicht abgeschlossen"},
    {"FehlendeIncludeDatei",
     [](const Temp_Ordner& o) { o.schreiben("p.pas", kKopf + "{$I fehlt.inc}\n" + kRumpf); },
     "p.pas", "INCLUDE-Dateien <fehlt.inc> konnte nicht gefunden werden"},
    {"HauptdateiBindetSichSelbstEin",
     [](const Temp_Ordner& o) { o.schreiben("p.pas", kKopf + "{$I p.pas}\n" + kRumpf); }, "p.pas",
     "In einer INCLUDE-Datei darf keine weitere INCLUDE-Datei eingebunden werden ({$I p.pas})"},
    {"IncludeDateiMitZufallsbytes",
     [](const Temp_Ordner& o) {
       o.schreiben("p.pas", kKopf + "{$I wirr.inc}\n" + kRumpf);
       // The random bytes stand in the include file, so the failure has to be reported for
       // included text.
       o.schreiben("wirr.inc", Zufallsbytes(4096, 11));
     },
     "p.pas", "Ausdruck konnte nicht ausgewertet werden"},
    {"HauptdateiIstEinOrdner",
     [](const Temp_Ordner& o) { fs::create_directory(o.pfad() / "ordner.pas"); }, "ordner.pas",
     "Quelldatei:"},
    {"IncludeIstEinOrdner",
     [](const Temp_Ordner& o) {
       // A folder named like an include file, with no extension.
       fs::create_directory(o.pfad() / "teile");
       o.schreiben("p.pas", kKopf + "{$I teile}\n" + kRumpf);
     },
     "p.pas", "Die INCLUDE-Datei <teile> ist ein Ordner und keine Datei"},
    {"HauptdateiIstEineNamedPipe",
     [](const Temp_Ordner& o) { ASSERT_EQ(mkfifo((o.pfad() / "rohr.pas").c_str(), 0600), 0); },
     "rohr.pas", "Quelldatei:"},
    {"IncludeIstEinGeraet",
     [](const Temp_Ordner& o) { o.schreiben("p.pas", kKopf + "{$I /dev/zero}\n" + kRumpf); },
     "p.pas", "Die INCLUDE-Datei </dev/zero> ist keine gewoehnliche Datei"},
    // Sparse files: a size far beyond memory, without using the disk.
    {"RiesigeHauptdatei",
     [](const Temp_Ordner& o) { fs::resize_file(o.schreiben("p.pas", kKopf), 100ULL << 30); },
     "p.pas", "Die Datei <"},
    {"RiesigeIncludeDatei",
     [](const Temp_Ordner& o) {
       o.schreiben("p.pas", kKopf + "{$I riesig.inc}\n" + kRumpf);
       // resize_file makes a sparse 100 GiB file (100 << 30 = 107374182400 bytes) out of the empty
       // file written here; the size check has to refuse it before anything is read.
       fs::resize_file(o.schreiben("riesig.inc", ""), 100ULL << 30);
     },
     "p.pas", "Die Datei <riesig.inc> ist groesser als 67108864 Bytes und wird nicht gelesen"},
    // A file of the system that claims no size and never ends.
    {"IncludeEinerEndlosenSystemdatei",
     [](const Temp_Ordner& o) { o.schreiben("p.pas", kKopf + "{$I /proc/self/pagemap}\n" + kRumpf); },
     "p.pas", "Die Datei </proc/self/pagemap> ist groesser als 67108864 Bytes"},
    // Lines the assembler could not take ("Line too long" at about 4,000
    // characters) are refused where the name or the text stands.
    {"BezeichnerMit4070Zeichen",
     [](const Temp_Ordner& o) {
       // The same 4070-character name is used in the declaration and in the statement; the
       // expected text points at the VAR line.
       const std::string n(4070, 'V');
       o.schreiben("p.pas", kKopf + "VAR " + n + " : BYTE;\nBEGIN\n  " + n + " := 1;\nEND P.\n");
     },
     "p.pas", "Der Bezeichner ist zu lang (4070 Zeichen; erlaubt sind hoechstens 255 Zeichen)\n \nVAR V"},
    {"StringKonstanteMit4065Zeichen",
     [](const Temp_Ordner& o) {
       o.schreiben("p.pas", kKopf + "CONST S : STRING = '" + std::string(4065, 's') + "';\n" + kRumpf);
     },
     "p.pas", "Die Zeichenkette ist zu lang (4065 Zeichen; erlaubt sind hoechstens 255 Zeichen)\n \nCONST S"},
    {"HauptdateiIstEinVerweisAufSichSelbst",
     [](const Temp_Ordner& o) { fs::create_symlink("kreis.pas", o.pfad() / "kreis.pas"); },
     "kreis.pas", "Quelldatei:"},
};

// Lets gtest print a case by its name alone instead of dumping the std::function and the strings
// byte by byte.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class SchlechteDatei : public ::testing::TestWithParam<Fall> {};

TEST_P(SchlechteDatei, EndetMitDeutscherFehlermeldung) {
  const Fall& f = GetParam();
  Temp_Ordner o;
  f.anlegen(o);
  const Ergebnis e = Tivc(o.pfad(), f.datei);
  // Outputs can hold megabytes of echoed input, so failure messages show only their first 2000
  // characters.
  const std::string anfang = e.ausgabe.substr(0, 2000);
  ASSERT_EQ(e.status, 1) << anfang;
  // rfind with a start position of 0 tests whether the output begins with the start banner.
  EXPECT_EQ(e.ausgabe.rfind("Compiler wurde gestartet ...\n", 0), 0u) << anfang;
  EXPECT_NE(e.ausgabe.find("\n*** Fehler im Modul: "), std::string::npos) << anfang;
  // The match position is reused as the starting point for `danach`, so that text must come after
  // the error text and not before it.
  const std::size_t text = e.ausgabe.find("\n*** Fehlertext: " + f.fehlertext);
  EXPECT_NE(text, std::string::npos) << anfang;
  if (!f.danach.empty()) {
    EXPECT_NE(e.ausgabe.find(f.danach, text), std::string::npos) << anfang;
  }
  // A refused file must stop the compile before any assembler source is written.
  EXPECT_FALSE(fs::exists(o.pfad() / "p.asm"));
}

// The case names become the test names, so each must stay a valid gtest name made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Tivc, SchlechteDatei, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tivora::test
