// The new-program dialog's logic on the real file system: a data folder of
// the test's own (board table, controller table, stand-in templates,
// "SYSTEM.INC" and register files), a recording main window and scripted
// answers to the question box and the folder dialog.

#include "ide/kern/neue_datei.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "compiler/uebersetzung.h"
#include "ide/kern/einstellungen.h"
#include "platform/pfade.h"
#include "tests/kompilieren.h"
#include "tests/test_host.h"
#include "tools/controller_tabelle.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;

// Each record starts with BEZ and the table ends with END. Board 0 has no controller and leaves
// the choice free. Board 1 names its controller in lower case. Board 2's template is missing.
// Board 3 names a controller that the controller table lacks.
constexpr const char* kBoards =
    "BEZ kein Board\n"
    "IMG\n"
    "BEZ Zweites Board\n"
    "PAS atmega328p\n"
    "DAT blink.pas\n"
    "IMG board2.png\n"
    "BEZ Board ohne Vorlage\n"
    "PAS ATMEGA8\n"
    "DAT fehlt.pas\n"
    "IMG\n"
    "BEZ Board mit fremdem Controller\n"
    "PAS ATTINY13\n"
    "DAT blink.pas\n"
    "IMG\n"
    "END\n";

// Three controllers, index 0 to 2. ATmega8's image is not in the data folder, and "Ohne Register"
// has no REG line.
constexpr const char* kController =
    "BEZ ATmega8\nPAS ATMEGA8\nDUD m8\nREG m8.reg\nIMG atmega8.png\n"
    "BEZ ATmega328P\nPAS ATMEGA328P\nDUD m328p\nREG m328p.reg\n"
    "BEZ Ohne Register\nPAS OHNEREG\nDUD x\n"
    "END\n";

constexpr const char* kMuster = "PROGRAM Blink;\nDEVICE = ATMEGA328P;\nBEGIN\nEND Blink.\n";
constexpr const char* kSystem = "{ SYSTEM.INC der Vorlagen }\n";
constexpr const char* kRegister328 = "VAR\n  PORTB : BYTECONREG;\n";

// The main window: settings fields and a log of the calls, with what the
// file system held at each call.
class Hauptfenster : public Neu_Hauptfenster {
 public:
  // Its fields are what the dialog reads and writes as the user's settings.
  Einstellungen e;
  Controller_Tabelle tabelle;
  fs::path datenordner;
  Zeilen aufrufe;
  // The answer to the question about a text without a file, and what the
  // new folder held each time it was asked ("fehlt" while it does not exist).
  bool text_gesichert = true;
  fs::path neuer_ordner;
  // One entry per question: the sorted file names followed by a blank, or "fehlt" while the folder
  // is missing.
  Zeilen text_fragen;

  Einstellungen& Einstellungsfelder() override { return e; }
  // Takes a snapshot of the new folder at the moment of the question, to show what had been
  // written before the main window was asked.
  bool Text_ohne_Datei_sichern() override {
    std::string stand = "fehlt";
    if (fs::exists(neuer_ordner)) {
      Zeilen namen;
      for (const auto& d : fs::directory_iterator(neuer_ordner)) namen.push_back(d.path().filename().string());
      std::sort(namen.begin(), namen.end());
      stand.clear();
      for (const std::string& n : namen) stand += n + " ";
    }
    text_fragen.push_back(stand);
    return text_gesichert;
  }
  // Takes over the new program's folder and name as a real window would, and logs whether the file
  // existed at the time of the call.
  bool Hauptquelle_wechseln(const fs::path& pas) override {
    e.source_path = pas.parent_path();
    e.source_name = plattform::Name_ohne_Endung(pas);
    aufrufe.push_back("Hauptquelle_wechseln " + pas.string() +
                      (plattform::Datei_existiert(pas) ? " (vorhanden)" : " (fehlt)"));
    return true;
  }
  // Reads the controller table from the test's own data folder instead of the program folder.
  void ATMEGA_Array_einlesen() override {
    Zeilen m;
    tabelle.ATMEGA_Array_einlesen(datenordner, m);
  }
};

class Rueckfragen : public Neu_Rueckfragen {
 public:
  bool ja = true;
  Zeilen fragen;
  std::optional<fs::path> ordner;

  // Records the question text, so its wording can be compared, and answers with ja.
  bool Ueberschreiben_bestaetigen(const std::string& frage) override {
    fragen.push_back(frage);
    return ja;
  }
  // Returns the scripted folder; nullopt stands for a cancelled folder dialog.
  std::optional<fs::path> Ordner_waehlen(const fs::path&) override { return ordner; }
};

class NeueDateiTest : public ::testing::Test {
 protected:
  test::Temp_Ordner daten;   // the program's data folders
  test::Temp_Ordner arbeit;  // the user's folders
  Hauptfenster fenster;
  Rueckfragen fragen;
  std::unique_ptr<Neue_Datei> dialog;

  // Builds the data folder layout the dialog reads: tables and picture under tv_device, the
  // template and SYSTEM.INC under tv_templates, register files under tv_register.
  void SetUp() override {
    daten.schreiben("tv_device/board_array.txt", kBoards);
    daten.schreiben("tv_device/atmega_array.txt", kController);
    daten.schreiben("tv_device/picture/board2.png", "bild");
    daten.schreiben("tv_templates/blink.pas", kMuster);
    daten.schreiben("tv_templates/SYSTEM.INC", kSystem);
    daten.schreiben("tv_register/m328p.reg", kRegister328);
    daten.schreiben("tv_register/m8.reg", "VAR\n");
    fenster.datenordner = daten.pfad();
    // The old program's names, which Namen_unveraendert expects to find untouched after a refused
    // run.
    fenster.e.source_path = arbeit.pfad() / "alt";
    fenster.e.source_name = "alt";
    fenster.e.Device_Index = 1;  // ATmega328P
    dialog = std::make_unique<Neue_Datei>(daten.pfad(), fenster.tabelle, fenster, fragen);
  }

  // Shows the dialog, picks a board (and for board 0 a controller), fills
  // in folder and name and presses "Datei erzeugen".
  void Erzeugen(int32_t board, const std::string& ordner, const std::string& name,
                int32_t controller = 1) {
    dialog->Anzeigen();
    dialog->Board_gewaehlt(board);
    // Only board 0 lets the user pick a controller; any other board fixes it.
    if (board == 0) dialog->Controller_gewaehlt(controller);
    dialog->Pfad_geaendert(ordner);
    dialog->Name_geaendert(name);
    dialog->Datei_erzeugen();
  }

  // True if any line equals text. The colour is checked only when one is given.
  bool Gemeldet(const std::string& text, std::optional<uint32_t> farbe = std::nullopt) const {
    const Meldungsliste& m = dialog->Meldungen();
    for (std::size_t i = 0; i < m.Anzahl(); ++i)
      if (m.Zeile(i) == text && (!farbe || m.Zeichenfarbe(i) == *farbe)) return true;
    return false;
  }

  std::string Liste() const {
    std::string s;
    for (const std::string& z : dialog->Meldungen().Zeilen()) s += z + "\n";
    return s;
  }

  void Namen_unveraendert() const {
    EXPECT_EQ(fenster.e.source_path, arbeit.pfad() / "alt");
    EXPECT_EQ(fenster.e.source_name, "alt");
    // front() is only evaluated when the expectation fails, that is, when a call was logged.
    EXPECT_TRUE(fenster.aufrufe.empty()) << fenster.aufrufe.front();
  }

  static std::string Inhalt(const fs::path& p) { return test::Datei_lesen(p); }
};

TEST_F(NeueDateiTest, ShowingReadsBothTablesAndBoardChoiceDrivesTheControllerList) {
  fenster.e.Board_Index = 0;
  fenster.e.Device_Index = 0;
  dialog->Anzeigen();
  ASSERT_GE(dialog->Meldungen().Anzahl(), 2u);
  EXPECT_EQ(dialog->Meldungen().Zeile(0), "Formular geoeffnet ...");
  EXPECT_EQ(dialog->Meldungen().Zeichenfarbe(0), FARBE_GRUEN);
  // Four boards, counted from the four BEZ records of kBoards.
  EXPECT_TRUE(Gemeldet("... es wurden 4 Boards eingelesen")) << Liste();
  EXPECT_EQ(dialog->Board_Liste().size(), 4u);
  // Each entry is the controller's BEZ with its DUD in brackets.
  EXPECT_EQ(dialog->uC_Liste(), (Zeilen{"ATmega8 (m8)", "ATmega328P (m328p)", "Ohne Register (x)"}));
  EXPECT_TRUE(dialog->uC_Liste_aktiv());
  EXPECT_EQ(dialog->uC_Auswahl(), 0);
  // The missing image is reported, but the dialog still shows.
  EXPECT_TRUE(Gemeldet("*** Fehler: Bilddatei:atmega8.png konnte nicht gefunden werden")) << Liste();

  // A board fixes its controller (PAS in any letter case); the stored
  // controller choice stays.
  dialog->Board_gewaehlt(1);
  EXPECT_FALSE(dialog->uC_Liste_aktiv());
  EXPECT_EQ(dialog->uC_Auswahl(), 1);
  EXPECT_EQ(fenster.e.Board_Index, 1);
  EXPECT_EQ(fenster.e.Device_Index, 0);
  EXPECT_EQ(dialog->Bemerkung(), Zeilen{"Zweites Board"});
  // The image path is tv_device/picture under the data folder, joined with the board's IMG.
  EXPECT_EQ(dialog->Bild(), daten.pfad() / "tv_device" / "picture" / "board2.png");

  // Board 0 frees the list; the user's controller choice is stored.
  dialog->Board_gewaehlt(0);
  EXPECT_TRUE(dialog->uC_Liste_aktiv());
  dialog->Controller_gewaehlt(1);
  EXPECT_EQ(fenster.e.Board_Index, 0);
  EXPECT_EQ(fenster.e.Device_Index, 1);

  // A board whose controller the table lacks selects none.
  dialog->Board_gewaehlt(3);
  EXPECT_TRUE(Gemeldet("*** Fehler: Device:ATTINY13 konnte nicht gefunden werden")) << Liste();
  // -1 means no controller is selected, so Datei_erzeugen below is refused and writes nothing.
  EXPECT_EQ(dialog->uC_Auswahl(), -1);
  dialog->Pfad_geaendert(arbeit.pfad().string());
  dialog->Name_geaendert("x");
  dialog->Datei_erzeugen();
  EXPECT_TRUE(Gemeldet("*** Fehler: es ist kein Controller ausgewaehlt", FARBE_ROT)) << Liste();
  EXPECT_FALSE(fs::exists(arbeit.pfad() / "x.pas"));
}

TEST_F(NeueDateiTest, SkeletonIsWrittenIntoANewFolderAndThenTakenByTheMainWindow) {
  const fs::path ordner = arbeit.pfad() / "neu";
  // "test.alt" loses its last extension, so the program is "test" and the file is "test.pas".
  Erzeugen(0, ordner.string(), "test.alt");

  const fs::path pas = ordner / "test.pas";
  EXPECT_EQ(Inhalt(pas),
            "PROGRAM test;\n\nDEVICE = ATMEGA328P;\n\n{$I m328p.reg}\n\nBEGIN\n\nEND test.\n");
  EXPECT_EQ(dialog->Name_Text(), "test");
  EXPECT_EQ(fenster.e.source_path, ordner);
  EXPECT_EQ(fenster.e.source_name, "test");
  // The main window took the program exactly once, after the file was already on disk.
  EXPECT_EQ(fenster.aufrufe,
            (Zeilen{"Hauptquelle_wechseln " + pas.string() + " (vorhanden)"}));

  // A missing folder is first reported in dark blue, then reported created in green.
  EXPECT_TRUE(Gemeldet("Ordner " + ordner.string() + " nicht vorhanden", FARBE_DUNKELBLAU)) << Liste();
  EXPECT_TRUE(Gemeldet("Ordner " + ordner.string() + " wurde erzeugt", FARBE_GRUEN)) << Liste();
  EXPECT_EQ(Inhalt(ordner / "m328p.reg"), kRegister328);
  EXPECT_EQ(Inhalt(ordner / "SYSTEM.INC"), kSystem);
  EXPECT_TRUE(Gemeldet("Register-Datei:" + (ordner / "m328p.reg").string() + " wurde kopiert")) << Liste();
  EXPECT_TRUE(Gemeldet("SYSTEM-Datei:" + (ordner / "SYSTEM.INC").string() + " wurde kopiert")) << Liste();
}

// The main window settles a text without a file before anything of the new
// program is written (the folder made, the overwrite question asked, a file
// copied); cancelled there, the disk stays as it was.
TEST_F(NeueDateiTest, MainWindowIsAskedBeforeAnythingIsWrittenAndItsCancelWritesNothing) {
  const struct Fall {
    const char* was;
    bool ordner_vorhanden;  // the folder exists, holding an older blinker.pas
    bool gesichert;         // the main window's answer
    // Expected:
    const char* ordner_beim_fragen;
    const char* ordner_danach;
    bool geladen;
  } faelle[] = {
      {"new folder, cancelled", false, false, "fehlt", "fehlt", false},
      {"existing program, cancelled", true, false, "blinker.pas ", "blinker.pas ", false},
      {"new folder, text saved or dropped", false, true, "fehlt", "SYSTEM.INC blinker.pas m328p.reg ", true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Each case gets its own folder, named after its description, so the cases share no files.
    const fs::path ordner = arbeit.pfad() / f.was;
    if (f.ordner_vorhanden) arbeit.schreiben(std::string(f.was) + "/blinker.pas", "PROGRAM eigen;\n");
    fenster.neuer_ordner = ordner;
    fenster.text_gesichert = f.gesichert;
    fenster.text_fragen.clear();
    fenster.aufrufe.clear();
    fragen.fragen.clear();
    // Board 1 copies the blink.pas template instead of writing a skeleton.
    Erzeugen(1, ordner.string(), "blinker");

    EXPECT_EQ(fenster.text_fragen, Zeilen{f.ordner_beim_fragen});
    fenster.text_fragen.clear();
    // Asks once more after the run, to take a snapshot of the folder's final state.
    fenster.Text_ohne_Datei_sichern();
    EXPECT_EQ(fenster.text_fragen, Zeilen{f.ordner_danach});
    EXPECT_EQ(fenster.aufrufe.size(), f.geladen ? 1u : 0u);
    if (!f.gesichert) {
      // After a cancel, the overwrite question is never reached.
      EXPECT_TRUE(fragen.fragen.empty());
      if (f.ordner_vorhanden) {
        EXPECT_EQ(Inhalt(ordner / "blinker.pas"), "PROGRAM eigen;\n");
      }
    }
  }
}

TEST_F(NeueDateiTest, BoardTemplateIsCopied) {
  dialog->Anzeigen();
  fragen.ordner = arbeit.pfad();
  // The folder from the folder dialog is put into the path field.
  dialog->Ordner_auswaehlen();
  EXPECT_EQ(dialog->Pfad_Text(), arbeit.pfad().string());
  dialog->Board_gewaehlt(1);
  dialog->Name_geaendert("blinker");
  dialog->Datei_erzeugen();

  const fs::path pas = arbeit.pfad() / "blinker.pas";
  // The template is copied as it is; its program name is not changed to "blinker".
  EXPECT_EQ(Inhalt(pas), kMuster);
  EXPECT_TRUE(Gemeldet("Datei:" + pas.string() + " wurde kopiert")) << Liste();
  EXPECT_EQ(fenster.e.source_path, arbeit.pfad());
  EXPECT_EQ(fenster.e.source_name, "blinker");
  EXPECT_EQ(fenster.aufrufe.back(), "Hauptquelle_wechseln " + pas.string() + " (vorhanden)");
  // The register file of the board's controller is copied beside the program.
  EXPECT_EQ(Inhalt(arbeit.pfad() / "m328p.reg"), kRegister328);
}

// The names follow only a file that was written: with the template missing
// the main window keeps its program, and compiling it afterwards leaves the
// new name untouched.
TEST_F(NeueDateiTest, MissingTemplateKeepsTheNamesSoALaterCompileWritesNothingThere) {
  arbeit.schreiben("alt/alt.pas", "PROGRAM alt;\nDEVICE = ATMEGA328P;\nBEGIN\nEND alt.\n");
  const fs::path ordner = arbeit.pfad() / "neu";
  Erzeugen(2, ordner.string(), "neu");

  EXPECT_TRUE(Gemeldet("*** Fehler: Musterdatei:fehlt.pas konnte nicht gefunden werden")) << Liste();
  Namen_unveraendert();
  EXPECT_FALSE(fs::exists(ordner / "neu.pas"));

  test::Test_Host host;
  host.einstellungen.source_path = fenster.e.source_path;
  host.einstellungen.source_name = fenster.e.source_name;
  Uebersetzung strecke(host, test::Geladene_Controller_Tabelle());
  Uebersetzungs_Optionen nur_asm;
  nur_asm.Assembler = false;
  // The compile still uses the old names, so it must succeed and write its output under "alt".
  ASSERT_TRUE(strecke.Kompilieren(nur_asm).Erfolgreich());
  EXPECT_TRUE(fs::exists(arbeit.pfad() / "alt" / "alt.asm"));
  // directory_iterator needs the new folder to exist, so that folder is made before the missing
  // template is noticed; it must hold nothing named "neu".
  for (const auto& e : fs::directory_iterator(ordner))
    EXPECT_NE(e.path().stem(), "neu") << e.path();
}

TEST_F(NeueDateiTest, EveryMissingLevelOfTheFolderIsCreated) {
  const fs::path ordner = arbeit.pfad() / "gibt" / "es_nicht";
  Erzeugen(0, ordner.string(), "neu");

  EXPECT_TRUE(Gemeldet("Ordner " + ordner.string() + " nicht vorhanden", FARBE_DUNKELBLAU)) << Liste();
  // Each missing level is reported as created, parent first.
  EXPECT_TRUE(Gemeldet("Ordner " + (arbeit.pfad() / "gibt").string() + " wurde erzeugt", FARBE_GRUEN)) << Liste();
  EXPECT_TRUE(Gemeldet("Ordner " + ordner.string() + " wurde erzeugt", FARBE_GRUEN)) << Liste();
  EXPECT_EQ(Inhalt(ordner / "neu.pas"),
            "PROGRAM neu;\n\nDEVICE = ATMEGA328P;\n\n{$I m328p.reg}\n\nBEGIN\n\nEND neu.\n");
  EXPECT_EQ(Inhalt(ordner / "m328p.reg"), kRegister328);
  EXPECT_EQ(Inhalt(ordner / "SYSTEM.INC"), kSystem);
  EXPECT_EQ(fenster.e.source_path, ordner);
  EXPECT_EQ(fenster.e.source_name, "neu");
}

// A file where a level of the folder should be: that level is named, and
// nothing further is tried or written.
TEST_F(NeueDateiTest, FolderLevelThatCannotBeCreatedIsNamedAndNothingIsWritten) {
  const fs::path blockiert = arbeit.schreiben("blockiert", "eine Datei\n");
  const fs::path ordner = blockiert / "neu" / "tiefer";
  Erzeugen(0, ordner.string(), "neu");

  EXPECT_TRUE(Gemeldet("*** Fehler: Ordner " + blockiert.string() + " konnte nicht erzeugt werden", FARBE_ROT))
      << Liste();
  // The system error number is reported in dark red, and it is the last message, so nothing was
  // tried after it.
  EXPECT_TRUE(Gemeldet("    Fehlernummer:" + std::to_string(EEXIST), FARBE_DUNKELROT)) << Liste();
  EXPECT_EQ(dialog->Meldungen().Zeilen().back(), "    Fehlernummer:" + std::to_string(EEXIST)) << Liste();
  Namen_unveraendert();
  EXPECT_EQ(Inhalt(blockiert), "eine Datei\n");
  // The user's folder holds only the blocking file.
  EXPECT_EQ(std::distance(fs::directory_iterator(arbeit.pfad()), fs::directory_iterator()), 1);
}

struct Eingabe {
  const char* name;
  std::string ordner;  // "@" stands for the user's folder
  std::string datei;
  std::string meldung;
};

// Combines the fixture with a parameter, so each refused input runs against a fresh data folder
// and window.
class NeueDateiEingaben : public NeueDateiTest, public ::testing::WithParamInterface<Eingabe> {};

TEST_P(NeueDateiEingaben, AreRefusedWithARedMessageAndTouchNothing) {
  const Eingabe& f = GetParam();
  const std::string ordner = f.ordner == "@" ? arbeit.pfad().string() : f.ordner;
  Erzeugen(0, ordner, f.datei);

  EXPECT_TRUE(Gemeldet(f.meldung, FARBE_ROT)) << Liste();
  EXPECT_TRUE(fragen.fragen.empty());
  EXPECT_TRUE(fenster.text_fragen.empty());
  Namen_unveraendert();
  // A refused input leaves the user's folder empty.
  EXPECT_TRUE(fs::is_empty(arbeit.pfad()));
  // A relative folder must not have been created relative to the current folder.
  EXPECT_FALSE(fs::exists(fs::path(ordner)) && !fs::path(ordner).is_absolute())
      << "a relative folder was created in the current folder";
}

// The last two cases mark the limits. 256 letters is one too many for a program name. 252 letters
// is a valid name, but with ".pas" it makes 256 characters, one more than the file name allows.
INSTANTIATE_TEST_SUITE_P(
    Faelle, NeueDateiEingaben,
    ::testing::Values(
        Eingabe{"EmptyFolder", "", "neu", "*** Fehler: es wurde kein Ordner angegeben"},
        Eingabe{"RelativeFolder", "tv_relativ_neu", "neu",
                "*** Fehler: der Ordner <tv_relativ_neu> ist kein vollstaendiger Pfad"},
        Eingabe{"EmptyName", "@", "", "*** Fehler: es wurde kein Dateiname angegeben"},
        Eingabe{"NameWithFolder", "@", "sub/x", "*** Fehler: der Dateiname <sub/x> darf keinen Ordner enthalten"},
        Eingabe{"NameLeavingTheFolder", "@", "../x",
                "*** Fehler: der Dateiname <../x> darf keinen Ordner enthalten"},
        Eingabe{"NameWithBackslash", "@", "a\\b",
                "*** Fehler: der Dateiname <a\\b> darf keinen Ordner enthalten"},
        // The name without its last extension is the program's name.
        Eingabe{"NameWithBlank", "@", "mein programm",
                "*** Fehler: der Programmname <mein programm> darf nur die Buchstaben A bis Z (ohne Umlaute), "
                "Ziffern und \"_\" enthalten"},
        Eingabe{"NameWithUmlaut", "@", "Pr\u00fcfung.pas",
                "*** Fehler: der Programmname <Pr\u00fcfung> darf nur die Buchstaben A bis Z (ohne Umlaute), "
                "Ziffern und \"_\" enthalten"},
        Eingabe{"DotLeftAfterTheExtension", "@", "a.b.pas",
                "*** Fehler: der Programmname <a.b> darf nur die Buchstaben A bis Z (ohne Umlaute), "
                "Ziffern und \"_\" enthalten"},
        Eingabe{"LeadingDigit", "@", "1test",
                "*** Fehler: der Programmname <1test> muss mit einem Buchstaben oder \"_\" beginnen"},
        Eingabe{"Keyword", "@", "BEGIN", "*** Fehler: der Programmname <BEGIN> ist ein Schluesselwort der Sprache"},
        Eingabe{"KeywordInLowerCase", "@", "endwhile.pas",
                "*** Fehler: der Programmname <endwhile> ist ein Schluesselwort der Sprache"},
        Eingabe{"LongerThanANameOfTheLanguage", "@", std::string(256, 'a'),
                "*** Fehler: der Programmname ist zu lang (256 Zeichen; erlaubt sind hoechstens 255 Zeichen)"},
        Eingabe{"FileNameLongerThanTheFileSystemTakes", "@", std::string(252, 'a'),
                "*** Fehler: der Dateiname ist zu lang (256 Zeichen mit \".pas\"; erlaubt sind hoechstens 255 "
                "Zeichen)"}),
    [](const auto& info) { return std::string(info.param.name); });

// "Abbrechen" leaves the program and the user's SYSTEM.INC (in any letter
// case) and register file as they were; "Ja" replaces only the program.
TEST_F(NeueDateiTest, CancelTouchesNothingAndYesKeepsTheUsersIncludeFiles) {
  const fs::path pas = arbeit.schreiben("neu.pas", "PROGRAM eigen;\n");
  // A lower-case system.inc counts as the user's SYSTEM.INC.
  arbeit.schreiben("system.inc", "{ eigene dbg-Prozedur }\n");
  arbeit.schreiben("m328p.reg", "{ eigene Register }\n");
  // The write time is kept, to show later that a cancel does not even rewrite the file.
  const auto vorher = fs::last_write_time(pas);

  fragen.ja = false;
  Erzeugen(0, arbeit.pfad().string(), "neu");
  EXPECT_EQ(fragen.fragen,
            Zeilen{"Die Datei:" + pas.string() + " existiert bereits.\r\n\u00dcberschreiben?"});
  EXPECT_EQ(Inhalt(pas), "PROGRAM eigen;\n");
  EXPECT_EQ(fs::last_write_time(pas), vorher);
  EXPECT_EQ(Inhalt(arbeit.pfad() / "system.inc"), "{ eigene dbg-Prozedur }\n");
  EXPECT_EQ(Inhalt(arbeit.pfad() / "m328p.reg"), "{ eigene Register }\n");
  EXPECT_FALSE(fs::exists(arbeit.pfad() / "SYSTEM.INC"));
  Namen_unveraendert();

  fragen.ja = true;
  // Runs again with the inputs still in the dialog, this time answering yes.
  dialog->Datei_erzeugen();
  EXPECT_EQ(Inhalt(pas), "PROGRAM neu;\n\nDEVICE = ATMEGA328P;\n\n{$I m328p.reg}\n\nBEGIN\n\nEND neu.\n");
  EXPECT_EQ(Inhalt(arbeit.pfad() / "system.inc"), "{ eigene dbg-Prozedur }\n");
  EXPECT_FALSE(fs::exists(arbeit.pfad() / "SYSTEM.INC"));
  EXPECT_EQ(Inhalt(arbeit.pfad() / "m328p.reg"), "{ eigene Register }\n");
  EXPECT_TRUE(Gemeldet("SYSTEM-Datei:" + (arbeit.pfad() / "system.inc").string() +
                           " ist bereits vorhanden und bleibt erhalten",
                       FARBE_DUNKELBLAU))
      << Liste();
  EXPECT_TRUE(Gemeldet("Register-Datei:" + (arbeit.pfad() / "m328p.reg").string() +
                           " ist bereits vorhanden und bleibt erhalten",
                       FARBE_DUNKELBLAU))
      << Liste();
  // Only after the program is replaced does the main window take the new name.
  EXPECT_EQ(fenster.e.source_name, "neu");
}

// "Abbrechen" in a program folder that lacks the register file and
// SYSTEM.INC: the program stays, the two missing files are added.
TEST_F(NeueDateiTest, CancelStillAddsTheRegisterFileAndSystemIncWhereTheyAreMissing) {
  const fs::path pas = arbeit.schreiben("neu.pas", "PROGRAM eigen;\n");
  fragen.ja = false;
  Erzeugen(0, arbeit.pfad().string(), "neu");

  // The overwrite question is asked once, even though the other files were still added after it.
  ASSERT_EQ(fragen.fragen.size(), 1u);
  EXPECT_EQ(Inhalt(pas), "PROGRAM eigen;\n");
  EXPECT_EQ(Inhalt(arbeit.pfad() / "m328p.reg"), kRegister328);
  EXPECT_EQ(Inhalt(arbeit.pfad() / "SYSTEM.INC"), kSystem);
  EXPECT_TRUE(Gemeldet("Datei:" + pas.string() + " wurde nicht ueberschrieben", FARBE_DUNKELBLAU)) << Liste();
  EXPECT_TRUE(Gemeldet("SYSTEM-Datei:" + (arbeit.pfad() / "SYSTEM.INC").string() + " wurde kopiert")) << Liste();
  Namen_unveraendert();
}

// Creating a program inside the data folders themselves leaves the template,
// SYSTEM.INC and the register file whole.
TEST_F(NeueDateiTest, TemplatesAndRegisterFilesAreNeverCopiedOntoThemselves) {
  const fs::path vorlagen = daten.pfad() / "tv_templates";
  // The target file is the template itself. The overwrite question comes once, and the template
  // stays whole.
  Erzeugen(1, vorlagen.string(), "blink");
  ASSERT_EQ(fragen.fragen.size(), 1u);
  EXPECT_EQ(Inhalt(vorlagen / "blink.pas"), kMuster);
  EXPECT_EQ(Inhalt(vorlagen / "SYSTEM.INC"), kSystem);
  EXPECT_EQ(fenster.e.source_path, vorlagen);
  EXPECT_EQ(fenster.e.source_name, "blink");

  const fs::path register_ordner = daten.pfad() / "tv_register";
  Erzeugen(0, register_ordner.string(), "neu");
  EXPECT_EQ(Inhalt(register_ordner / "m328p.reg"), kRegister328);
  // In the register folder the program is written, but the register file is left as it is.
  EXPECT_TRUE(fs::exists(register_ordner / "neu.pas"));
}

TEST_F(NeueDateiTest, MissingSystemIncAndEmptyRegisterNameAreReportedButTheProgramIsWritten) {
  fs::remove(daten.pfad() / "tv_templates" / "SYSTEM.INC");
  // Controller 2 has no register file, so the include line is left empty.
  Erzeugen(0, arbeit.pfad().string(), "ohne", 2);

  EXPECT_EQ(Inhalt(arbeit.pfad() / "ohne.pas"),
            "PROGRAM ohne;\n\nDEVICE = OHNEREG;\n\n{$I }\n\nBEGIN\n\nEND ohne.\n");
  EXPECT_TRUE(Gemeldet("*** Fehler: die Register-Datei wurde nicht angegeben", FARBE_ROT)) << Liste();
  EXPECT_TRUE(Gemeldet("*** Fehler: Register-Datei: konnte nicht gefunden werden")) << Liste();
  EXPECT_TRUE(Gemeldet("*** Fehler: SYSTEM-Datei:SYSTEM.INC konnte nicht gefunden werden")) << Liste();
  // The reported errors do not stop the program from being written and taken.
  EXPECT_EQ(fenster.e.source_name, "ohne");
}

}  // namespace
}  // namespace tivora
