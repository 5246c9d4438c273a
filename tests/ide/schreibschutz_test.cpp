// A main source the user may not write, as a user without write permission
// sees it: it opens with a notice, compiles while unchanged, offers another
// name for edits, and lets the user leave without being trapped.
//
// Run as root, permission bits stop no write, so these cases skip there;
// CTest runs them as the user nobody (tests/ide/ohne_schreibrecht.sh). Each
// case first proves that the refusal really happens.
#include <unistd.h>

#include <QTest>

#include <fstream>
#include <set>

#include "compiler/frontend/compiler.h"
#include "ide/compile_lampe.h"
#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "tests/ide/ide_fixture.h"
#include "tests/ide/strasse_programm.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;
using A = Speicherantwort;

constexpr int GRUEN = 3;

constexpr const char* kProgramm =
    "PROGRAM Strasse;\n"
    "DEVICE = ATMEGA8;\n"
    "VAR DDRB, PORTB : BYTECONREG;\n"
    "    a : BYTE;\n"
    "BEGIN\n"
    "  DDRB := $FF;\n"
    "  a := 40;\n"
    "  PORTB := a + 2;\n"
    "END Strasse.\n";

constexpr auto kNur_lesen = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

std::set<std::string> Namen_in(const fs::path& ordner) {
  std::set<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) namen.insert(e.path().filename().string());
  return namen;
}

class Ohne_Schreibrecht : public IDE_Test {
 protected:
  void SetUp() override {
    if (::geteuid() == 0)
      GTEST_SKIP() << "als root halten Schreibrechte nichts auf; CTest fuehrt diese Faelle als nobody aus "
                      "(tests/ide/ohne_schreibrecht.sh)";
    IDE_Test::SetUp();
    eingerichtet_ = true;
  }
  void TearDown() override {
    if (!eingerichtet_) return;
    p_.reset();
    std::error_code ec;
    fs::permissions(ordner_ / "p", fs::perms::owner_all, fs::perm_options::add, ec);
    IDE_Test::TearDown();
  }

  // p/test.pas, then `sperren` takes the write permission away, then the
  // program starts with it as its main source and is shown.
  fs::path Starten_mit(const std::function<void(const fs::path& pas)>& sperren) {
    const fs::path pas = Datei("p/test.pas", kProgramm);
    Datei("bin/TIVORA.ini", "[SYSTEM]\nsource_path=" + pas.parent_path().string() +
                                "\nsource_name=test\n[IDE]\nLeft=10\nTop=10\nWidth=1000\nHeight=700\n");
    sperren(pas);
    Starten();
    p_->Anzeigen();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&F()));
    return pas;
  }
  TForm_TV& F() { return p_->Form_TV(); }
  bool Gemeldet(const std::string& zeile) const {
    for (const std::string& z : p_->Meldungen().Zeilen())
      if (z == zeile) return true;
    return false;
  }
  std::string Bearbeitet() const { return std::string(kProgramm).replace(std::string(kProgramm).find("40"), 2, "50"); }

 private:
  bool eingerichtet_ = false;
};

// A file without write permission in a folder that may be written.
TEST_F(Ohne_Schreibrecht, AReadOnlyFileOpensWithANoticeCompilesUnchangedAndLetsTheUserLeave) {
  const fs::path pas = Starten_mit([](const fs::path& p) { fs::permissions(p, fs::perms::owner_read); });
  ASSERT_FALSE(std::ofstream(pas, std::ios::app).is_open()) << "the file can be written: not a user without rights";
  EXPECT_TRUE(Gemeldet("... Datei " + pas.string() + " ist schreibgeschützt: Änderungen können dort nicht "
                       "gespeichert werden"));

  // Unchanged, it compiles as it is; the outputs lie beside it.
  Klicken(Werkzeugknopf::Compilieren);
  EXPECT_TRUE(speichern_.fragen.empty());
  EXPECT_EQ(F().Lampe().Compile_Status(), GRUEN);
  EXPECT_EQ(PORTB_nach_Lauf(ordner_ / "p" / "test.hex"), 42);

  // An edit cannot be saved there: the compile says why and offers another
  // name; cancelled, nothing is compiled and the edit stays.
  F().SynEdit_PAS().setText(QString::fromStdString(Bearbeitet()));
  Klicken(Werkzeugknopf::Compilieren);
  ASSERT_EQ(speichern_.fragen.size(), 1u);
  EXPECT_EQ(speichern_.fragen[0].art, Speicherfrage::Art::nicht_speicherbar);
  EXPECT_NE(speichern_.fragen[0].text.find("konnte nicht gespeichert werden: keine Schreibberechtigung"),
            std::string::npos)
      << speichern_.fragen[0].text;
  EXPECT_EQ(p_->Meldungen().Zeilen().back(),
            "*** Fehler: es wurde nicht kompiliert, weil nicht alle Quelltexte gespeichert werden konnten ***");
  EXPECT_EQ(std::string(F().SynEdit_PAS().Text()), Bearbeitet());

  // Leaving asks once more; "Ohne Speichern beenden" closes the window.
  speichern_.antworten = {A::ohne_speichern};
  Klicken(Werkzeugknopf::Beenden);
  ASSERT_EQ(speichern_.fragen.size(), 2u);
  EXPECT_EQ(speichern_.fragen[1].art, Speicherfrage::Art::beim_beenden);
  EXPECT_FALSE(F().isVisible());
  EXPECT_EQ(Lesen(pas), kProgramm);
  Schliessen();
  EXPECT_TRUE(beenden_meldungen_.empty());
}

// A folder without write permission: the source cannot be saved and the
// compiler's outputs cannot go beside it. The compile of the unchanged
// source stops at its first output file and writes nothing there; edits are
// saved under another name, where the program then compiles.
TEST_F(Ohne_Schreibrecht, AReadOnlyFolderGetsNoOutputsAndEditsGoToAnotherName) {
  const fs::path pas = Starten_mit([](const fs::path& p) { fs::permissions(p.parent_path(), kNur_lesen); });
  const fs::path ordner = pas.parent_path();
  ASSERT_FALSE(std::ofstream(ordner / "probe").is_open()) << "the folder can be written: not a user without rights";
  EXPECT_TRUE(Gemeldet("... Datei " + pas.string() + " ist schreibgeschützt: ihr Ordner ist nicht beschreibbar, "
                       "Änderungen und die Ausgabedateien des Compilers (.asm, .hex) können dort nicht gespeichert "
                       "werden"));
  const std::set<std::string> vorher = Namen_in(ordner);

  Klicken(Werkzeugknopf::Compilieren);
  EXPECT_TRUE(speichern_.fragen.empty());
  EXPECT_TRUE(p_->Uebersetzung().Fehler().Fehler_vorhanden);
  EXPECT_EQ(p_->Uebersetzung().Fehler().Fehlertext,
            "Die Datei <" + (ordner / "test.asm").string() +
                "> konnte nicht geschrieben werden: keine Schreibberechtigung (die Datei oder ihr Ordner ist "
                "schreibgeschützt)");
  EXPECT_EQ(Namen_in(ordner), vorher);

  F().SynEdit_PAS().setText(QString::fromStdString(Bearbeitet()));
  fs::create_directories(ordner_ / "q");
  speichern_.antworten = {A::speichern_unter};
  speichern_.dateien = {ordner_ / "q" / "kopie"};  // ".pas" is added
  Klicken(Werkzeugknopf::Compilieren);
  ASSERT_EQ(speichern_.fragen.size(), 1u);
  EXPECT_EQ(speichern_.vorschlaege, std::vector<fs::path>{pas});
  EXPECT_EQ(p_->Einstellungen().source_path, ordner_ / "q");
  EXPECT_EQ(p_->Einstellungen().source_name, "kopie");
  EXPECT_EQ(F().windowTitle().toStdString(), "TIVORA64 - Version 1.7 - kopie.pas");
  EXPECT_EQ(Lesen(ordner_ / "q" / "kopie.pas"), Bearbeitet());
  EXPECT_EQ(F().Lampe().Compile_Status(), GRUEN);
  EXPECT_EQ(PORTB_nach_Lauf(ordner_ / "q" / "kopie.hex"), 52);
  EXPECT_EQ(Lesen(pas), kProgramm);
  EXPECT_EQ(Namen_in(ordner), vorher);

  // Saved: leaving asks nothing.
  Klicken(Werkzeugknopf::Beenden);
  EXPECT_FALSE(F().isVisible());
  EXPECT_EQ(speichern_.fragen.size(), 1u);
}

}  // namespace
}  // namespace tivora::test
