// The search row and the keyword help of the main window, driven by key
// presses and clicks.
#include <QApplication>
#include <QByteArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/hilfe_anbindung.h"
#include "tests/ide/ide_fixture.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramm =
    "PROGRAM Test;\n"
    "DEVICE = ATMEGA8;\n"
    "VAR a : BYTE;\n"
    "BEGIN\n"
    "  a := 1;\n"
    "END Test.\n";

class Suchen_Hilfe : public IDE_Test {
 protected:
  TForm_TV& Mit_Programm() {
    const fs::path pas = Datei("p/test.pas", kProgramm);
    Datei("bin/TIVORA.ini", "[SYSTEM]\nsource_path=" + pas.parent_path().string() +
                                "\nsource_name=test\n[IDE]\nLeft=10\nTop=10\nWidth=1000\nHeight=700\n");
    Programm& p = Starten();
    p.Anzeigen();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&p.Form_TV()));
    return p.Form_TV();
  }
  // Selects the first occurrence of `wort` in the editor.
  static void Markieren(Editor& e, const std::string& wort) {
    const std::size_t pos = std::string(e.Text()).find(wort);
    ASSERT_NE(pos, std::string::npos) << wort;
    e.Auswahl_setzen({pos, pos + wort.size()});
  }
  static std::string Auswahl(Editor& e) { return e.selectedText().toStdString(); }

  // A desktop opener "xdg-open" of the test's own, first on PATH for as long
  // as the test runs: it writes the number of its arguments and each
  // argument on a line of its own to `aufgezeichnet`, then ends with
  // `schluss` (a shell command such as "exit 3").
  void Oeffner_anlegen(const std::string& schluss) {
    const fs::path ordner = ordner_ / "oeffner";
    fs::create_directories(ordner);
    aufgezeichnet_ = ordner_ / "oeffner_argumente.txt";
    const fs::path skript = Datei("oeffner/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" +
                                                          aufgezeichnet_.string() + "'\n" + schluss + "\n");
    fs::permissions(skript, fs::perms::owner_all);
    Pfad_setzen(ordner.string() + ":" + alter_pfad_.toStdString());
  }
  // PATH without any opener.
  void Ohne_Oeffner() {
    fs::create_directories(ordner_ / "leer");
    Pfad_setzen((ordner_ / "leer").string());
  }
  void Pfad_setzen(const std::string& pfad) {
    if (alter_pfad_.isNull()) alter_pfad_ = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(pfad));
  }
  void TearDown() override {
    if (!alter_pfad_.isNull()) qputenv("PATH", alter_pfad_);
    IDE_Test::TearDown();
  }

  fs::path aufgezeichnet_;
  QByteArray alter_pfad_;
};

TEST_F(Suchen_Hilfe, SearchAndReplaceStepThroughTheMatchesOfTheActiveTab) {
  TForm_TV& f = Mit_Programm();
  const std::string text = "ldi r16, 1\nLDI r17, 2\nout 0x18, r16\nLdi r18, 3\n";
  for (int tab : {TForm_TV::TAB_ASM, 1}) {
    SCOPED_TRACE(tab);
    Editor& e = f.Editor_in_Tab(tab);
    e.setText(QString::fromStdString(text));
    f.PageControl1().setTabVisible(tab, true);
    f.PageControl1().setCurrentIndex(tab);
    e.Caret_setzen(1, 1);
    f.Edit_Suchen().clear();
    f.Edit_Ersetzen().clear();
    QTest::keyClicks(&f.Edit_Suchen(), "ldi");
    QTest::keyClicks(&f.Edit_Ersetzen(), "mov");

    // "Suchen" selects one match after another, whatever its case, and
    // stays on the last one at the end of the text.
    const auto suchen = [&] { QTest::mouseClick(f.findChild<QPushButton*>("BitBtn_Suchen"), Qt::LeftButton); };
    const auto ersetzen = [&] {
      QTest::mouseClick(f.findChild<QPushButton*>("BitBtn_Suchen_und_Ersetzen"), Qt::LeftButton);
    };
    const Textbereich erwartet[] = {{0, 3}, {11, 14}, {36, 39}, {36, 39}};
    for (const Textbereich& b : erwartet) {
      suchen();
      EXPECT_EQ(e.Auswahl(), b);
    }
    EXPECT_EQ(QApplication::focusWidget(), &e);
    EXPECT_EQ(std::string(e.Text()), text);

    // "Ersetzen" takes the match just found, then each following one.
    e.Caret_setzen(1, 2);
    suchen();
    ASSERT_EQ(Auswahl(e), "LDI");
    ersetzen();
    EXPECT_EQ(std::string(e.Text()), "ldi r16, 1\nmov r17, 2\nout 0x18, r16\nLdi r18, 3\n");
    ersetzen();
    EXPECT_EQ(std::string(e.Text()), "ldi r16, 1\nmov r17, 2\nout 0x18, r16\nmov r18, 3\n");
    ersetzen();  // nothing after the caret: nothing changes
    EXPECT_EQ(std::string(e.Text()), "ldi r16, 1\nmov r17, 2\nout 0x18, r16\nmov r18, 3\n");
  }
  // The main editor was not touched.
  EXPECT_EQ(std::string(f.SynEdit_PAS().Text()), kProgramm);
}

TEST_F(Suchen_Hilfe, F1AndTheToolButtonLookUpTheMainEditorsSelection) {
  // A help folder of the test's own: the first request rewrites its index.
  fs::remove(programm_ / "tv_html");
  fs::copy(fs::path(TV_QUELLORDNER) / "data" / "tv_html", programm_ / "tv_html", fs::copy_options::recursive);
  TForm_TV& f = Mit_Programm();
  const fs::path begin = programm_ / "tv_html" / "begin.htm";
  const fs::path start = programm_ / "tv_html" / "index.htm";
  f.INC_Tab_anzeigen(2);
  f.SynEdit_INC(1).setText("VAR b : BYTE;\n");

  const struct {
    const char* was;
    std::function<void()> ausloesen;
    bool f1;
  } faelle[] = {
      {"F1 in the main editor", [&] { QTest::keyClick(&f.SynEdit_PAS(), Qt::Key_F1); }, true},
      {"F1 in the first include editor", [&] { QTest::keyClick(&f.SynEdit_INC(1), Qt::Key_F1); }, true},
      {"F1 in the twentieth include editor", [&] { QTest::keyClick(&f.SynEdit_INC(20), Qt::Key_F1); }, true},
      {"the tool button",
       [&] { QTest::mouseClick(f.ToolBar1().widgetForAction(f.Werkzeug(Werkzeugknopf::Hilfe)), Qt::LeftButton); },
       false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.was);
    Markieren(f.SynEdit_PAS(), "BEGIN");
    const std::size_t vorher = p_->Meldungen().Anzahl();
    fall.ausloesen();
    ASSERT_FALSE(hilfe_.geoeffnet.empty());
    EXPECT_EQ(fs::equivalent(hilfe_.geoeffnet.back(), begin), true) << hilfe_.geoeffnet.back();
    EXPECT_EQ(hilfe_.urls.back().rfind("file:///", 0), 0u);
    if (fall.f1) {
      EXPECT_EQ(p_->Meldungen().Zeile(vorher), "... F1 Taste gedrückt");
    }
    EXPECT_EQ(p_->Meldungen().Zeile(p_->Meldungen().Anzahl() - 1), "... Browser wird gestartet");
  }
  EXPECT_TRUE(f.Hilfe_Index_gelesen());
  EXPECT_TRUE(hilfe_.meldungen.empty());

  // A word selected only in the include editor: the main editor has none,
  // so the start page opens.
  f.SynEdit_PAS().Caret_setzen(1, 1);
  Markieren(f.SynEdit_INC(1), "BYTE");
  QTest::keyClick(&f.SynEdit_INC(1), Qt::Key_F1);
  EXPECT_TRUE(fs::equivalent(hilfe_.geoeffnet.back(), start));

  // The last five include editors, the assembler and the trace editor have
  // no help key.
  const std::size_t geoeffnet = hilfe_.geoeffnet.size();
  for (Editor* e : {&f.SynEdit_INC(21), &f.SynEdit_INC(25), &f.SynEdit_ASM(), &f.SynEdit_TRC()})
    QTest::keyClick(e, Qt::Key_F1);
  EXPECT_EQ(hilfe_.geoeffnet.size(), geoeffnet);
}

// The desktop's opener, found on PATH, gets the page's address as its one
// argument, exactly as given (no shell reads it), and is not waited for; its
// end is reported as a failure when it ends with an exit status other than
// 0 or by a signal. Without an opener nothing starts.
TEST_F(Suchen_Hilfe, TheDesktopOpenerGetsTheAddressAsItsOneArgumentAndItsFailureIsReported) {
  const fs::path seite = Datei("seite.htm", "<html></html>");
  // Characters a shell would act on stay part of the one argument.
  const std::string adresse = "file://" + seite.string() + "?a b;$(touch " + (ordner_ / "x").string() + ")'\"";
  const struct {
    const char* was;
    std::string schluss;  // empty: no opener on PATH
    bool gescheitert;
  } faelle[] = {
      {"the opener finds a browser", "exit 0", false},
      {"the opener finds no browser", "echo 'xdg-open: no method available for opening' >&2; exit 3", true},
      {"the opener is killed", "kill -9 $$", true},
      {"no opener on PATH", "", true},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.was);
    if (fall.schluss.empty()) Ohne_Oeffner();
    else Oeffner_anlegen(fall.schluss);
    fs::remove(aufgezeichnet_);
    std::vector<fs::path> gescheitert;
    Desktop_Hilfe_Oeffner oeffner([&](const fs::path& datei) { gescheitert.push_back(datei); });
    const bool gestartet = oeffner.Seite_oeffnen(seite, adresse);
    EXPECT_EQ(gestartet, !fall.schluss.empty());
    if (!gestartet) continue;
    EXPECT_EQ(oeffner.Laufende(), 1);
    EXPECT_TRUE(gescheitert.empty());  // not waited for
    EXPECT_TRUE(QTest::qWaitFor([&] { return oeffner.Laufende() == 0; }, 10000));
    EXPECT_EQ(Lesen(aufgezeichnet_), "1\n" + adresse + "\n");
    EXPECT_FALSE(fs::exists(ordner_ / "x"));
    EXPECT_EQ(gescheitert, fall.gescheitert ? std::vector<fs::path>{seite} : std::vector<fs::path>{});
  }
}

// F1 while the desktop's opener finds no browser: the green line, then,
// once the opener has ended, the message box with the page's path.
TEST_F(Suchen_Hilfe, F1WithAnOpenerThatFindsNoBrowserShowsTheBoxWithThePagesPath) {
  Oeffner_anlegen("exit 3");
  // A help folder of the test's own: the first request rewrites its index.
  fs::remove(programm_ / "tv_html");
  fs::copy(fs::path(TV_QUELLORDNER) / "data" / "tv_html", programm_ / "tv_html", fs::copy_options::recursive);
  TForm_TV& f = Mit_Programm();
  f.Hilfe_Anbindung_setzen(nullptr, &hilfe_);
  Markieren(f.SynEdit_PAS(), "BEGIN");
  QTest::keyClick(&f.SynEdit_PAS(), Qt::Key_F1);
  EXPECT_EQ(p_->Meldungen().Zeile(p_->Meldungen().Anzahl() - 1), "... Browser wird gestartet");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !hilfe_.meldungen.empty(); }, 10000));
  const fs::path seite = fs::absolute(programm_) / "tv_html" / "begin.htm";
  EXPECT_EQ(hilfe_.meldungen, std::vector<std::string>{"Hilfeseite konnte nicht geöffnet werden!\n" + seite.string()});
  EXPECT_EQ(Lesen(aufgezeichnet_), "1\n" + Datei_URL(seite) + "\n");
  EXPECT_TRUE(hilfe_.geoeffnet.empty());
}

}  // namespace
}  // namespace tivora::test
