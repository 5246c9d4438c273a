// The program when parts of its world are missing or break, driven through
// its windows: data folders and tables that are gone or cannot be read, a
// program folder and a settings file that cannot be written, the main
// source's folder deleted while the program runs, the programming tool
// missing from PATH and a programmer that stops answering in the middle of a
// flash write. Each case ends in a German message; the windows stay usable
// and no file is lost or half written.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <stdlib.h>

#include <fstream>
#include <regex>
#include <set>

#include "ide/compile_lampe.h"
#include "ide/editor.h"
#include "ide/einstellungen_form.h"
#include "ide/form_neu.h"
#include "ide/hauptfenster.h"
#include "ide/kern/neue_datei.h"
#include "tests/prommer/stk500_peer.h"
#include "tools/fenster/form_debugger.h"
#include "tools/fenster/form_device.h"
#include "tools/fenster/form_prommer.h"
#include "tests/ide/zielwerkzeuge_hilfen.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

// Needs the runtime routine ASM_UP_MUL16 (a WORD product).
constexpr const char* kProgramm =
    "PROGRAM Test;\n"
    "DEVICE = ATMEGA8;\n"
    "VAR a, b : WORD;\n"
    "BEGIN\n"
    "  a := 300;\n"
    "  b := a * a;\n"
    "END Test.\n";

constexpr const char* kFenster = "[IDE]\nLeft=0\nTop=0\nWidth=900\nHeight=700\n";

// Answers of the new-program dialog: every question is answered "no", the
// folder dialog gives `ordner`.
class Antworten : public Neu_Rueckfragen {
 public:
  std::optional<fs::path> ordner;
  bool Ueberschreiben_bestaetigen(const std::string&) override { return false; }
  std::optional<fs::path> Ordner_waehlen(const fs::path&) override { return ordner; }
};

std::string Text(const Meldungsliste& m) {
  std::string s;
  for (const std::string& z : m.Zeilen()) s += z + "\n";
  return s;
}

bool Enthaelt(const Meldungsliste& m, const std::string& zeile) {
  for (const std::string& z : m.Zeilen())
    if (z == zeile) return true;
  return false;
}

bool Enthaelt_Teil(const Meldungsliste& m, const std::string& teil) {
  for (const std::string& z : m.Zeilen())
    if (z.find(teil) != std::string::npos) return true;
  return false;
}

bool Rot_gemeldet(const Meldungsliste& m, const std::string& zeile) {
  for (std::size_t i = 0; i < m.Anzahl(); ++i)
    if (m.Zeile(i) == zeile && m.Zeichenfarbe(i) == FARBE_ROT) return true;
  return false;
}

// The names in a folder (nothing for a missing one).
std::set<std::string> Namen_in(const fs::path& ordner) {
  std::set<std::string> namen;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec))
    namen.insert(it->path().filename().string());
  return namen;
}

class Robustheit : public Zielwerkzeug_Test {
 protected:
  void TearDown() override {
    if (p_) p_->Form_Neu().Rueckfragen_setzen(nullptr);
    Zielwerkzeug_Test::TearDown();
  }

  // Starts with p/<name>.pas and `abschnitte` in the settings file and shows
  // the main window.
  Programm& Starten_mit(const std::string& abschnitte = "", const std::string& name = "test",
                        const std::string& quelle = kProgramm) {
    Programm& p = Mit_Einstellungen(std::string(kFenster) + abschnitte, name, quelle);
    p.Form_Neu().Rueckfragen_setzen(&antworten_);
    p.Anzeigen();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&p.Form_TV()));
    return p;
  }
  TForm_TV& F() { return p_->Form_TV(); }
  Meldungsliste& Haupt() { return p_->Meldungen(); }
  using IDE_Test::Klicken;
  static void Klicken(QPushButton& knopf) {
    ASSERT_TRUE(knopf.isVisible() && knopf.isEnabled()) << knopf.text().toStdString();
    QTest::mouseClick(&knopf, Qt::LeftButton);
  }

  // Every secondary window opens from the tool bar and closes again with
  // its own button (the settings dialog by its frame).
  void Fenster_bedienbar() {
    const struct {
      Werkzeugknopf knopf;
      QWidget* fenster;
      QPushButton* schliessen;
    } fenster[] = {
        {Werkzeugknopf::Device, &p_->Form_Device(), &p_->Form_Device().Button_Close()},
        {Werkzeugknopf::Prommer, &p_->Form_Prommer(), &p_->Form_Prommer().Button_Close()},
        {Werkzeugknopf::Debugger, &p_->Form_Debugger(), &p_->Form_Debugger().BitBtn_Close()},
        {Werkzeugknopf::Datei_neu, &p_->Form_Neu(), &p_->Form_Neu().Button_Schliessen()},
        {Werkzeugknopf::Einstellungen, &p_->Einstellungen_Form(), nullptr},
    };
    for (const auto& f : fenster) {
      SCOPED_TRACE(f.fenster->objectName().toStdString());
      Klicken(f.knopf);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(f.fenster));
      if (f.schliessen != nullptr)
        Klicken(*f.schliessen);
      else
        f.fenster->close();
      EXPECT_FALSE(f.fenster->isVisible());
    }
    EXPECT_TRUE(F().isVisible());
  }

  // Compiles with the tool button; the lamp it ends with.
  int Kompilieren_klicken() {
    Klicken(Werkzeugknopf::Compilieren);
    return F().Lampe().Compile_Status();
  }

  // The exit runs; a settings file is written and nothing is reported.
  void Beenden_ohne_Meldung(const fs::path& ini) {
    Schliessen();
    EXPECT_TRUE(beenden_meldungen_.empty()) << beenden_meldungen_.front();
    EXPECT_TRUE(fs::exists(ini));
  }

  Meldungsliste& Device_Liste() { return p_->Form_Device().Steuerung().Meldungen(); }
  Meldungsliste& Prommer_Liste() { return p_->Form_Prommer().Steuerung().Meldungen(); }
  const Meldungsliste& Neu_Liste() { return p_->Form_Neu().Dialog().Meldungen(); }

  Antworten antworten_;
};

// ---------------------------------------------------------------------------
// Data folders and tables

// The controller table gone, a folder in its place, or too large to read:
// the program starts, the device window says why it has no controllers, a
// compile names the controller it cannot find, every window still opens and
// the program ends normally. Nothing is created in the data folder's place.
TEST_F(Robustheit, WithoutAReadableControllerTableEveryWindowStillWorks) {
  const struct {
    const char* was;
    std::function<void(const fs::path& device)> brechen;
    std::string meldung;  // "@" stands for the table's path
  } faelle[] = {
      {"tv_device missing", [](const fs::path& device) { fs::remove_all(device); },
       "*** Fehler: Datei <@> nicht gefunden"},
      {"table is a folder",
       [](const fs::path& device) {
         fs::remove(device / "atmega_array.txt");
         fs::create_directory(device / "atmega_array.txt");
       },
       "*** Fehler: Datei <@> konnte nicht gelesen werden"},
      // As root every file can be read; a table larger than any text file
      // the program reads (a sparse file of 65 MB) cannot.
      {"table too large to read",
       [](const fs::path& device) {
         fs::remove(device / "atmega_array.txt");
         std::ofstream(device / "atmega_array.txt") << "BEZ ATmega8\n";
         fs::resize_file(device / "atmega_array.txt", 65u * 1024 * 1024);
       },
       "*** Fehler: Datei <@> konnte nicht gelesen werden"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.was);
    TearDown();
    SetUp();
    const fs::path device = programm_ / "tv_device";
    const fs::path tabelle = device / "atmega_array.txt";
    fall.brechen(device);
    const bool ohne_ordner = !fs::exists(device);
    Starten_mit("[Prommer]\nPageControl_Index=0\n");

    const std::string meldung = std::regex_replace(fall.meldung, std::regex("@"), tabelle.string());
    EXPECT_TRUE(Enthaelt(Device_Liste(), meldung)) << Text(Device_Liste());
    EXPECT_TRUE(Enthaelt(Device_Liste(), "*** Fehler: es wurden keine ATmega-Typen eingelesen"));
    EXPECT_EQ(p_->Form_Device().ComboBox_ATMEGA_Typ().count(), 0);
    // Told in the main window too, where the user looks first.
    EXPECT_TRUE(Rot_gemeldet(Haupt(), meldung)) << Text(Haupt());
    Fenster_bedienbar();

    // A compile error: the lamp stays grey (it shows the assembler's runs).
    EXPECT_EQ(Kompilieren_klicken(), 1);
    EXPECT_TRUE(Enthaelt_Teil(Haupt(), "(ATMEGA8) wird nicht unterstuetzt")) << Text(Haupt());
    EXPECT_FALSE(fs::exists(ordner_ / "p" / "test.hex"));
    // The programmer refuses to build a command without a controller.
    TForm_Prommer& prommer = p_->Form_Prommer();
    prommer.Anzeigen();
    Klicken(prommer.Button_Read_Signature());
    EXPECT_FALSE(prommer.Steuerung().Laeuft());
    EXPECT_TRUE(Prommer_Liste().Zeilen().back().rfind("*** Fehler", 0) == 0) << Text(Prommer_Liste());
    EXPECT_TRUE(prommer.Button_Read_Signature().isEnabled());

    Beenden_ohne_Meldung(programm_ / "TIVORA.ini");
    EXPECT_EQ(fs::exists(device), !ohne_ordner) << "the data folder was created";
  }
}

TEST_F(Robustheit, WithoutTheBoardTableTheNewProgramDialogSaysSoAndCreatesNothing) {
  fs::remove(programm_ / "tv_device" / "board_array.txt");
  Starten_mit();
  Fenster_bedienbar();
  const fs::path tabelle = programm_ / "tv_device" / "board_array.txt";
  EXPECT_TRUE(Enthaelt(Neu_Liste(), "*** Fehler: Datei <" + tabelle.string() + "> nicht gefunden")) << Text(Neu_Liste());
  EXPECT_TRUE(Enthaelt(Neu_Liste(), "*** Fehler: es wurden keine Boards eingelesen"));

  TForm_Neu& d = p_->Form_Neu();
  Klicken(Werkzeugknopf::Datei_neu);
  EXPECT_EQ(d.ComboBox_Board().count(), 0);
  antworten_.ordner = ordner_ / "neu";
  Klicken(d.Button_Neu_Name());
  Klicken(d.Button_Datei_erzeugen());
  EXPECT_TRUE(Enthaelt(Neu_Liste(), "*** Fehler: es ist kein Board ausgewaehlt")) << Text(Neu_Liste());
  EXPECT_FALSE(fs::exists(ordner_ / "neu"));
  EXPECT_EQ(p_->Einstellungen().source_name, "test");

  // The main window compiles as before.
  EXPECT_EQ(Kompilieren_klicken(), 3) << Text(Haupt());
  Beenden_ohne_Meldung(programm_ / "TIVORA.ini");
}

TEST_F(Robustheit, WithoutTheProgrammerTableTheProgrammerWindowRefusesItsCommands) {
  fs::remove(programm_ / "tv_prommer" / "prommer_array.txt");
  Starten_mit("[Prommer]\nPrommer_Index=0\nPageControl_Index=0\n");
  const fs::path tabelle = programm_ / "tv_prommer" / "prommer_array.txt";
  EXPECT_TRUE(Enthaelt(Prommer_Liste(), "*** Fehler: Datei <" + tabelle.string() + "> nicht gefunden"))
      << Text(Prommer_Liste());
  EXPECT_TRUE(Rot_gemeldet(Haupt(), "*** Fehler: Datei <" + tabelle.string() + "> nicht gefunden")) << Text(Haupt());
  Fenster_bedienbar();

  TForm_Prommer& f = p_->Form_Prommer();
  f.Anzeigen();
  EXPECT_EQ(f.ComboBox_PrommerTyp().count(), 0);
  for (QPushButton* knopf : {&f.Button_Read_Signature(), &f.Button_Write_Flash(), &f.Button_Send_Line()}) {
    Klicken(*knopf);
    EXPECT_FALSE(f.Steuerung().Laeuft());
    EXPECT_EQ(Prommer_Liste().Zeilen().back().rfind("*** Fehler", 0), 0u) << Text(Prommer_Liste());
  }

  // Compile and program: compiled, then the refusal in the main window and
  // that nothing was programmed.
  Klicken(Werkzeugknopf::Compile_and_Run);
  EXPECT_EQ(F().Lampe().Compile_Status(), 3) << Text(Haupt());
  const std::vector<std::string>& m = Haupt().Zeilen();
  ASSERT_GE(m.size(), 2u);
  EXPECT_TRUE(Rot_gemeldet(Haupt(), "*** Fehler: kein Programmer ausgewaehlt")) << Text(Haupt());
  EXPECT_EQ(m[m.size() - 2], "*** Fehler: kein Programmer ausgewaehlt");
  EXPECT_EQ(m.back(), "*** Fehler: das Programmieren ist fehlgeschlagen, avrdude wurde nicht gestartet");
  EXPECT_FALSE(Enthaelt_Teil(Haupt(), "Brenndauer="));
  Beenden_ohne_Meldung(programm_ / "TIVORA.ini");
}

TEST_F(Robustheit, WithoutTheHelpFolderTheHelpSaysThePageIsMissingAndCreatesNothing) {
  fs::remove(programm_ / "tv_html");
  Starten_mit();
  F().SynEdit_PAS().setSelection(0, 0, 0, 7);  // PROGRAM
  Klicken(Werkzeugknopf::Hilfe);
  F().SynEdit_PAS().setSelection(0, 0, 0, 0);
  Klicken(Werkzeugknopf::Hilfe);
  EXPECT_EQ(hilfe_.meldungen, (std::vector<std::string>{std::string(HILFE_NICHT_GEFUNDEN),
                                                        std::string(HILFE_NICHT_GEFUNDEN)}));
  EXPECT_TRUE(hilfe_.geoeffnet.empty());
  EXPECT_FALSE(fs::exists(programm_ / "tv_html"));
  Fenster_bedienbar();
  EXPECT_EQ(Kompilieren_klicken(), 3) << Text(Haupt());
  Beenden_ohne_Meldung(programm_ / "TIVORA.ini");
}

// A compile that needs a runtime routine whose folder is gone: the error
// names the routine's file, no assembler runs, no ".hex" is made; with the
// folder back the same program compiles.
TEST_F(Robustheit, WithoutTheRuntimeRoutinesACompileNamesTheMissingFile) {
  fs::remove(programm_ / "tv_asm_up");
  Starten_mit();
  EXPECT_EQ(Kompilieren_klicken(), 1);
  EXPECT_TRUE(Enthaelt_Teil(Haupt(), "Die Datei: <" + (programm_ / "tv_asm_up" / "ASM_UP_MUL16.ASM").string() +
                                         "> aus der Unterprogramm Bibliothek konnte nicht gefunden werden"))
      << Text(Haupt());
  EXPECT_FALSE(fs::exists(ordner_ / "p" / "test.hex"));
  EXPECT_EQ(F().SynEdit_PAS().Zeile(0), "PROGRAM Test;");
  Fenster_bedienbar();

  fs::create_directory_symlink(fs::path(TV_QUELLORDNER) / "data" / "tv_asm_up", programm_ / "tv_asm_up");
  EXPECT_EQ(Kompilieren_klicken(), 3) << Text(Haupt());
  EXPECT_TRUE(fs::exists(ordner_ / "p" / "test.hex"));
  Beenden_ohne_Meldung(programm_ / "TIVORA.ini");
}

// The templates gone: a board program cannot be made (the main window keeps
// its program), a skeleton program is made without "SYSTEM.INC" and loaded.
TEST_F(Robustheit, WithoutTheTemplatesOnlyTheSkeletonProgramIsMade) {
  fs::remove(programm_ / "tv_templates");
  Starten_mit("[Device]\nBoard_Index=1\nDevice_Index=0\n");
  TForm_Neu& d = p_->Form_Neu();
  Klicken(Werkzeugknopf::Datei_neu);
  ASSERT_GT(d.ComboBox_Board().count(), 1);
  antworten_.ordner = ordner_ / "neu";
  Klicken(d.Button_Neu_Name());
  Klicken(d.Button_Datei_erzeugen());
  EXPECT_TRUE(Enthaelt_Teil(Neu_Liste(), "*** Fehler: Musterdatei:")) << Text(Neu_Liste());
  EXPECT_TRUE(Enthaelt(Neu_Liste(), "*** Fehler: SYSTEM-Datei:SYSTEM.INC konnte nicht gefunden werden"));
  EXPECT_EQ(p_->Einstellungen().source_name, "test");
  EXPECT_FALSE(fs::exists(ordner_ / "neu" / "test.pas"));

  // Board 0: the skeleton program.
  Auswaehlen(d.ComboBox_Board(), 0);
  d.Edit_Neu_Name().selectAll();
  QTest::keyClicks(&d.Edit_Neu_Name(), "Geruest");
  Klicken(d.Button_Datei_erzeugen());
  EXPECT_EQ(p_->Einstellungen().source_name, "Geruest") << Text(Neu_Liste());
  EXPECT_TRUE(fs::exists(ordner_ / "neu" / "Geruest.pas"));
  EXPECT_FALSE(fs::exists(ordner_ / "neu" / "SYSTEM.INC"));
  Klicken(d.Button_Schliessen());
  EXPECT_EQ(Kompilieren_klicken(), 3) << Text(Haupt());
  Beenden_ohne_Meldung(programm_ / "TIVORA.ini");
  EXPECT_FALSE(fs::exists(programm_ / "tv_templates"));
}

// ---------------------------------------------------------------------------
// Program folder and settings file

// An installed, read-only program folder: the data folders are copied to
// the per-user folder once, the settings live there, and the next start
// reads them back; the program folder is not written.
TEST_F(Robustheit, AReadOnlyProgramFolderKeepsTheSettingsInTheUsersFolder) {
  const fs::path pas = Datei("p/test.pas", kProgramm);
  const fs::path daten = ordner_ / "benutzer" / "tivora";
  const auto starten = [&](const fs::path& gewaehlt) {
    Start_Optionen o;
    o.Programmordner = programm_;
    o.Beschreibbar = [](const fs::path&) { return false; };
    o.Datenordner = daten;
    o.Ports = ports;
    o.Datei_waehlen = [gewaehlt](const fs::path&) { return gewaehlt; };
    p_ = std::make_unique<Programm>(std::move(o));
    p_->Form_TV().Hilfe_Anbindung_setzen(&hilfe_, &hilfe_);
    p_->Form_TV().Beenden_Meldung_setzen([this](const std::string& t) { beenden_meldungen_.push_back(t); });
  };
  const std::set<std::string> vorher = Namen_in(programm_);

  starten(pas);
  EXPECT_EQ(p_->Einstellungen().Programmverzeichnis, daten);
  EXPECT_TRUE(Enthaelt(Haupt(), "Programmverzeichnis " + programm_.string() +
                                    " ist nicht beschreibbar: Daten und Einstellungen liegen in " + daten.string()))
      << Text(Haupt());
  EXPECT_EQ(p_->Form_Device().ComboBox_ATMEGA_Typ().count(), p_->Controller().ATMEGA_Anzahl);
  EXPECT_GT(p_->Controller().ATMEGA_Anzahl, 0);
  p_->Einstellungen().Device_Index = 3;
  Schliessen();
  EXPECT_TRUE(beenden_meldungen_.empty());
  EXPECT_TRUE(fs::exists(daten / "TIVORA.ini"));
  EXPECT_EQ(Namen_in(programm_), vorher) << "the program folder was written";

  starten({});
  EXPECT_EQ(p_->Einstellungen().source_name, "test");
  EXPECT_EQ(p_->Einstellungen().Device_Index, 3);
  EXPECT_EQ(F().SynEdit_PAS().Zeile(0), "PROGRAM Test;");
  Schliessen();
  EXPECT_EQ(Namen_in(programm_), vorher);
}

// A settings file that cannot be written at exit (no write bits; refused
// even for root), and a main source marked read-only with an edit in it, in
// an exit where no one is asked (as by a signal; closing the window asks
// first, see speichern_test): both are told at exit, and both files stay as
// they were.
TEST_F(Robustheit, FilesThatCannotBeWrittenAtExitAreToldAndStayAsTheyWere) {
  Starten_mit();
  const fs::path ini = programm_ / "TIVORA.ini";
  const fs::path pas = ordner_ / "p" / "test.pas";
  const std::string ini_vorher = Lesen(ini);
  const auto nur_lesen = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(ini, nur_lesen);
  fs::permissions(pas, nur_lesen);
  F().SynEdit_PAS().insertAt("{ neu }\n", 0, 0);
  p_->Einstellungen().Device_Index = 7;

  Schliessen();
  ASSERT_EQ(beenden_meldungen_.size(), 1u);
  const std::string& m = beenden_meldungen_[0];
  EXPECT_EQ(m.rfind("*** Fehler beim Beenden: diese Dateien konnten nicht geschrieben werden:\n", 0), 0u) << m;
  EXPECT_NE(m.find("    " + pas.string() + "\n"), std::string::npos) << m;
  EXPECT_NE(m.find("    " + ini.string() + " (Einstellungen)\n"), std::string::npos) << m;
  EXPECT_EQ(Lesen(ini), ini_vorher);
  EXPECT_EQ(Lesen(pas), kProgramm);
  for (const auto& e : fs::directory_iterator(programm_))
    EXPECT_EQ(e.path().string().find("tivora-neu"), std::string::npos) << e.path();
}

// ---------------------------------------------------------------------------
// The source folder vanishes

// The folder of the main source and its include file deleted while the
// program runs: saving and compiling say so in red and keep the editors'
// text; the other windows work; the exit tells which files it could not
// write, creates neither the folder nor a file at "/", and writes the
// settings.
TEST_F(Robustheit, ADeletedSourceFolderIsReportedAndNothingIsCreatedInItsPlace) {
  Datei("p/hilfe.inc", "VAR c : BYTE;\n");
  const std::string quelle = "PROGRAM Test;\nDEVICE = ATMEGA8;\n{$I hilfe.inc}\nBEGIN\n  c := 1;\nEND Test.\n";
  Starten_mit("", "test", quelle);
  ASSERT_EQ(Kompilieren_klicken(), 3) << Text(Haupt());
  ASSERT_EQ(F().SynEdit_INC(1).Zeile(0), "VAR c : BYTE;");
  const std::set<std::string> wurzel_vorher = Namen_in("/");
  const fs::path ordner = ordner_ / "p";
  const fs::path pas = ordner / "test.pas";
  fs::remove_all(ordner);
  F().SynEdit_PAS().insertAt("{ neu }\n", 0, 0);
  F().SynEdit_INC(1).insertAt("{ auch neu }\n", 0, 0);

  Klicken(Werkzeugknopf::Speichern);
  EXPECT_TRUE(Rot_gemeldet(Haupt(), "*** Fehler: die Datei " + pas.string() + " konnte nicht gespeichert werden ***"))
      << Text(Haupt());
  EXPECT_EQ(Kompilieren_klicken(), 3);  // the lamp of the last compile stays
  EXPECT_TRUE(Rot_gemeldet(Haupt(), "*** Fehler: die Datei " + (ordner / "hilfe.inc").string() +
                                        " konnte nicht gespeichert werden ***"))
      << Text(Haupt());
  EXPECT_EQ(Haupt().Zeilen().back(),
            "*** Fehler: es wurde nicht kompiliert, weil nicht alle Quelltexte gespeichert werden konnten ***");
  EXPECT_EQ(F().SynEdit_PAS().Zeile(0), "{ neu }");
  EXPECT_EQ(F().SynEdit_INC(1).Zeile(0), "{ auch neu }");
  Fenster_bedienbar();
  // Compile and program stops before the programmer.
  Klicken(Werkzeugknopf::Compile_and_Run);
  EXPECT_FALSE(p_->Form_Prommer().Steuerung().Laeuft());
  EXPECT_FALSE(Enthaelt_Teil(Haupt(), "Brenndauer="));

  Schliessen();
  ASSERT_EQ(beenden_meldungen_.size(), 1u);
  EXPECT_NE(beenden_meldungen_[0].find((ordner / "hilfe.inc").string()), std::string::npos) << beenden_meldungen_[0];
  EXPECT_FALSE(fs::exists(ordner));
  EXPECT_EQ(Namen_in("/"), wurzel_vorher);
  EXPECT_TRUE(fs::exists(programm_ / "TIVORA.ini"));
}

// ---------------------------------------------------------------------------
// The programming tool

class Ohne_Avrdude : public Robustheit {
 protected:
  void SetUp() override {
    Robustheit::SetUp();
    alter_pfad_ = ::getenv("PATH") ? ::getenv("PATH") : "";
    // PATH holds only the assembler: the compile works, avrdude is missing.
    const fs::path bin = ordner_ / "nur_avra";
    fs::create_directories(bin);
    fs::create_symlink("/usr/bin/avra", bin / "avra");
    ::setenv("PATH", bin.c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", alter_pfad_.c_str(), 1);
    Robustheit::TearDown();
  }
  std::string alter_pfad_;
};

TEST_F(Ohne_Avrdude, TheToolIsNamedTheCommandsComeBackAndCompileAndProgramEnds) {
  Starten_mit("[Prommer]\nPrommer_Index=0\nPageControl_Index=0\n");  // USBasp: no port needed
  TForm_Prommer& f = p_->Form_Prommer();
  Klicken(Werkzeugknopf::Prommer);
  // An image that reads whole, so the flash write gets as far as the tool.
  Intel_Hex_schreiben(f.Steuerung().Edit_Flash_Quelle(), std::vector<uint8_t>(64, 0x11));
  const std::string fehlt = "*** Fehler: avrdude konnte nicht gestartet werden - ist es installiert und im Suchpfad (PATH)?";
  for (QPushButton* knopf : {&f.Button_Read_Signature(), &f.Button_Write_Flash(), &f.Button_Send_Line(),
                             &f.Button_Read_Fuses()}) {
    SCOPED_TRACE(knopf->text().toStdString());
    if (knopf == &f.Button_Read_Fuses()) Tab_klicken(f.PageControl_Prommer(), TForm_Prommer::SEITE_FUSES);
    Klicken(*knopf);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Steuerung().Laeuft(); }, 10'000));
    EXPECT_TRUE(Enthaelt(Prommer_Liste(), fehlt)) << Text(Prommer_Liste());
    EXPECT_TRUE(Enthaelt_Teil(Prommer_Liste(), "ExeName=avrdude -p m8 -c usbasp -P usb"));
    EXPECT_TRUE(knopf->isEnabled());
    EXPECT_TRUE(f.ComboBox_PrommerTyp().isEnabled());
  }
  Klicken(f.Button_Close());

  // Compile and program: green lamp, the tool named in the main window,
  // the line that programming failed; nothing left running.
  Klicken(Werkzeugknopf::Compile_and_Run);
  EXPECT_EQ(F().Lampe().Compile_Status(), 3) << Text(Haupt());
  const std::string fehlgeschlagen = "*** Fehler: das Programmieren ist fehlgeschlagen, avrdude wurde nicht gestartet";
  ASSERT_TRUE(QTest::qWaitFor([&] { return Enthaelt(Haupt(), fehlgeschlagen); }, 10'000)) << Text(Haupt());
  const std::vector<std::string>& m = Haupt().Zeilen();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[m.size() - 2], fehlt);
  EXPECT_TRUE(Rot_gemeldet(Haupt(), fehlt));
  EXPECT_EQ(m.back(), fehlgeschlagen);
  EXPECT_TRUE(Rot_gemeldet(Haupt(), fehlgeschlagen));
  EXPECT_FALSE(Enthaelt_Teil(Haupt(), "Brenndauer="));
  EXPECT_TRUE(f.Steuerung().Befehle_aktiv());
  EXPECT_TRUE(Kindprozesse().empty());
  Beenden_ohne_Meldung(programm_ / "TIVORA.ini");
}

// The folder avrdude runs in (tv_prommer) removed while the program runs:
// the folder is named, the commands come back, nothing is created.
TEST_F(Robustheit, AMissingProgrammerFolderIsNamedWhenTheToolShouldStart) {
  Starten_mit("[Prommer]\nPrommer_Index=0\nPageControl_Index=0\n");
  fs::remove_all(programm_ / "tv_prommer");
  TForm_Prommer& f = p_->Form_Prommer();
  Klicken(Werkzeugknopf::Prommer);
  Klicken(f.Button_Read_Signature());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Steuerung().Laeuft(); }, 10'000));
  EXPECT_TRUE(Enthaelt(Prommer_Liste(), "*** Fehler: der Ordner " + (programm_ / "tv_prommer").string() +
                                            " fehlt, avrdude kann nicht gestartet werden"))
      << Text(Prommer_Liste());
  EXPECT_TRUE(f.Button_Read_Signature().isEnabled());
  EXPECT_FALSE(fs::exists(programm_ / "tv_prommer"));
  Beenden_ohne_Meldung(programm_ / "TIVORA.ini");
}

// A programmer that stops answering after a few pages of a flash write (the
// cable pulled) and answers again later: avrdude reports one time-out after
// the other and tries on; the window lets it, however many come, and says
// how avrdude ended once it does. The ".hex" is as it was, and the same
// button then writes the whole image.
TEST_F(Robustheit, AProgrammerThatStopsAnsweringMidWriteIsNotCutShort) {
  Stk500_Peer peer;
  peer.Schweigen_nach_Seiten(3);
  // A flash image of 64 pages of 128 bytes.
  std::vector<uint8_t> bild(64 * 128);
  for (std::size_t i = 0; i < bild.size(); ++i) bild[i] = static_cast<uint8_t>(i * 7 + 1);
  fs::create_directories(ordner_ / "p");
  const fs::path hex = ordner_ / "p" / "gross.hex";
  Intel_Hex_schreiben(hex.string(), bild);
  const std::string hex_vorher = Lesen(hex);

  Starten_mit("[Device]\nDevice_Index=5\n[Prommer]\nPrommer_Index=9\nPageControl_Index=0\n", "gross",
              "PROGRAM Gross;\nDEVICE = ATMEGA328P;\nBEGIN\nEND Gross.\n");
  TForm_Prommer& f = p_->Form_Prommer();
  Klicken(Werkzeugknopf::Prommer);
  QLineEdit& feld = *f.ComboBoxPort().lineEdit();
  feld.selectAll();
  QTest::keyClicks(&feld, QString::fromStdString(peer.Port()));
  QTest::keyClick(&feld, Qt::Key_Return);
  ASSERT_EQ(f.Edit_Flash_Quelle().text().toStdString(), hex.string());

  Klicken(f.Button_Write_Flash());
  ASSERT_TRUE(f.Steuerung().Laeuft());
  const auto keine_antwort = [&] {
    std::size_t n = 0;
    for (const std::string& z : Prommer_Liste().Zeilen())
      n += z.find("programmer is not responding") != std::string::npos;
    return n;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return keine_antwort() >= 4; }, 120'000)) << Text(Prommer_Liste());
  EXPECT_TRUE(f.Steuerung().Laeuft());
  EXPECT_FALSE(f.Button_Write_Flash().isEnabled());
  EXPECT_EQ(peer.Zaehler().Seiten_geschrieben, 3);

  // The programmer answers again: avrdude goes on to its own end.
  peer.Schweigen(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Steuerung().Laeuft(); }, 120'000)) << Text(Prommer_Liste());
  EXPECT_TRUE(std::regex_match(Prommer_Liste().Zeilen().back(),
                               std::regex(R"(\*\*\* Fehler: avrdude wurde mit dem Fehlercode [1-9][0-9]* beendet)")))
      << Text(Prommer_Liste());
  EXPECT_TRUE(f.Button_Write_Flash().isEnabled());
  EXPECT_TRUE(f.ComboBox_PrommerTyp().isEnabled());
  EXPECT_TRUE(Kindprozesse().empty());
  EXPECT_EQ(Lesen(hex), hex_vorher);

  // The same button writes the whole image.
  peer.Schweigen_nach_Seiten(0);
  Klicken(f.Button_Write_Flash());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Steuerung().Laeuft(); }, 120'000)) << Text(Prommer_Liste());
  EXPECT_TRUE(Enthaelt(Prommer_Liste(), "avrdude: 8192 bytes of flash verified")) << Text(Prommer_Liste());
  const std::vector<uint8_t> flash = peer.Flash();
  EXPECT_TRUE(std::equal(bild.begin(), bild.end(), flash.begin()));
  EXPECT_EQ(Lesen(hex), hex_vorher);
  Beenden_ohne_Meldung(programm_ / "TIVORA.ini");
}

}  // namespace
}  // namespace tivora::test
