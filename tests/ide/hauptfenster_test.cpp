// The main window: layout, tool bar, secondary windows, focus, editor tabs
// and the compile road through the windowed host.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <fstream>

#include "compiler/frontend/compiler.h"
#include "ide/compile_lampe.h"
#include "ide/editor.h"
#include "ide/einstellungen_form.h"
#include "ide/form_neu.h"
#include "ide/hauptfenster.h"
#include "ide/meldungsliste_ansicht.h"
#include "ide/schluesselwort_lexer.h"
#include "tests/ide/ide_fixture.h"
#include "tools/fenster/form_debugger.h"
#include "tools/fenster/form_device.h"
#include "tools/fenster/form_prommer.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramm =
    "{ Testprogramm }\n"
    "PROGRAM Test;\n"
    "DEVICE = ATMEGA8;\n"
    "\n"
    "VAR a : BYTE;\n"
    "BEGIN\n"
    "  a := 1;\n"
    "END Test.\n";

class Hauptfenster : public IDE_Test {
 protected:
  // Writes the source to p/test.pas and an ini in bin/ whose source_path and source_name point at
  // it, then starts the program. ini_zusatz is placed after source_name and before [IDE], so its
  // keys land in [SYSTEM] unless it opens its own section.
  Programm& Mit_Programm(const std::string& inhalt = kProgramm, const std::string& ini_zusatz = "") {
    const fs::path pas = Datei("p/test.pas", inhalt);
    // The [IDE] keys give the main window a fixed position and size for every test.
    Datei("bin/TIVORA.ini", "[SYSTEM]\nsource_path=" + pas.parent_path().string() +
                                "\nsource_name=test\n" + ini_zusatz + "[IDE]\nLeft=10\nTop=10\nWidth=1000\nHeight=700\n");
    return Starten();
  }
};

TEST_F(Hauptfenster, StartShowsTheMainSourceWithTheIncludeTabsHidden) {
  Programm& p = Mit_Programm();
  TForm_TV& f = p.Form_TV();
  EXPECT_EQ(f.windowTitle(), "TIVORA64 - Version 1.7 - test.pas");
  // 28 tabs are one main source at 0, include slots 1 to 25, plus the ASM and TRC tabs.
  EXPECT_EQ(f.PageControl1().count(), 28);
  EXPECT_EQ(f.PageControl1().currentIndex(), TForm_TV::TAB_PAS);
  EXPECT_EQ(f.PageControl1().tabText(0), "PAS");
  EXPECT_EQ(f.PageControl1().tabText(TForm_TV::TAB_ASM), "ASM");
  EXPECT_EQ(f.PageControl1().tabText(TForm_TV::TAB_TRC), "TRC");
  // All 25 include slots stay hidden until a compile finds include files.
  for (int tab = 1; tab <= 25; ++tab) EXPECT_FALSE(f.PageControl1().isTabVisible(tab)) << tab;
  EXPECT_TRUE(f.PageControl1().isTabVisible(TForm_TV::TAB_ASM));
  EXPECT_FALSE(f.PageControl1().isTabVisible(TForm_TV::TAB_TRC));
  EXPECT_EQ(f.SynEdit_PAS().Zeilenanzahl(), 8);
  EXPECT_EQ(f.SynEdit_PAS().Zeile(1), "PROGRAM Test;");
  EXPECT_EQ(f.Lampe().Compile_Status(), 1);
  EXPECT_EQ(p.Meldungen().Zeile(0), "TIVORA wurde gestartet ...");
  // Every editor has a lexer of its own.
  EXPECT_NE(&f.Lexer_in_Tab(0), &f.Lexer_in_Tab(1));
  // The main editor uses the tab-0 lexer object itself, not a copy.
  EXPECT_EQ(f.SynEdit_PAS().lexer(), static_cast<QsciLexer*>(&f.Lexer_in_Tab(0)));
  // The controller names of the table colour the DEVICE clause.
  EXPECT_EQ(f.Lexer_in_Tab(0).Listen().Art("ATMEGA8"), Wortart::Objekt);
  // The controller names are written into the program folder at start.
  EXPECT_TRUE(fs::exists(programm_ / "tv_device" / "device_names.txt"));
}

TEST_F(Hauptfenster, TheToolBarHasElevenButtonsWithHintsAndShowsTheSecondaryWindows) {
  // The extra text opens its own [Debugger] section, so Left and Top go there and not into
  // [SYSTEM]; the test reads them back below.
  Programm& p = Mit_Programm(kProgramm, "[Debugger]\nLeft=123\nTop=77\n");
  TForm_TV& f = p.Form_TV();
  f.show();
  const char* hinweise[] = {"Datei Neu", "Datei oeffnen", "Speichern", "Device", "Kompilieren", "Prommer",
                            "Kompilieren und Programmieren", "Debugger", "Einstellungen", "Keyword Hilfe", "Beenden"};
  // Each index from 0 to 10 is cast to a Werkzeugknopf, so the order of hinweise must follow the
  // order of that enum.
  for (int i = 0; i < 11; ++i) {
    QAction* a = f.Werkzeug(static_cast<Werkzeugknopf>(i));
    EXPECT_EQ(a->toolTip().toStdString(), hinweise[i]);
    EXPECT_FALSE(a->icon().isNull());
  }
  EXPECT_EQ(f.ToolBar1().iconSize(), QSize(48, 48));

  // Each case pairs a tool button with the window it must show and that window's title.
  const struct {
    Werkzeugknopf knopf;
    QWidget* fenster;
    const char* titel;
  } faelle[] = {
      {Werkzeugknopf::Datei_neu, &p.Form_Neu(), "neue Datei erzeugen"},
      {Werkzeugknopf::Device, &p.Form_Device(), "Devices"},
      {Werkzeugknopf::Prommer, &p.Form_Prommer(), "TIVORA64 - Version 1.7 - "},
      {Werkzeugknopf::Einstellungen, &p.Einstellungen_Form(), "Einstellungen_Form"},
      {Werkzeugknopf::Debugger, &p.Form_Debugger(), "Debugger"},
  };
  // Each window must start hidden and become visible only through its button.
  for (const auto& fall : faelle) {
    EXPECT_FALSE(fall.fenster->isVisible()) << fall.titel;
    EXPECT_EQ(fall.fenster->windowTitle().toStdString(), fall.titel);
    Klicken(fall.knopf);
    EXPECT_TRUE(fall.fenster->isVisible()) << fall.titel;
  }
  // The position comes from the [Debugger] keys passed to Mit_Programm.
  EXPECT_EQ(p.Form_Debugger().pos(), QPoint(123, 77));
  // Showing the debugger rebuilt the line marks of the main source (its
  // one empty line lies before VAR, where the program cannot stop).
  EXPECT_EQ(p.Marken().Debug_Zeilen, "aaadaaaa");

  // Closing the debugger keeps its position; exit writes it.
  p.Form_Debugger().move(150, 90);
  // Closing the window must already store the new Left in the settings, before any exit.
  p.Form_Debugger().close();
  EXPECT_EQ(p.Einstellungen().Debugger_Left, 150);

  // Beenden hides the main window.
  Klicken(Werkzeugknopf::Beenden);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(Hauptfenster, TypingInTheSearchFieldKeepsItsFocusThroughRepaints) {
  TForm_TV& f = Mit_Programm().Form_TV();
  f.show();
  // Without an active, exposed window, focusWidget would not report the editor.
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_EQ(QApplication::focusWidget(), &f.SynEdit_PAS());

  QTest::mouseClick(&f.Edit_Suchen(), Qt::LeftButton);
  // Three repaints with event processing in between give any repaint that would move the focus a
  // chance to do so.
  for (int i = 0; i < 3; ++i) {
    f.repaint();
    QApplication::processEvents();
  }
  ASSERT_EQ(QApplication::focusWidget(), &f.Edit_Suchen());
  QTest::keyClicks(QApplication::focusWidget(), "ENDIF");
  EXPECT_EQ(f.Edit_Suchen().text(), "ENDIF");
  // The typed text went only to the search field, so the source's first line is unchanged.
  EXPECT_EQ(f.SynEdit_PAS().Zeile(0), "{ Testprogramm }");

  // A tab change hands the focus to that tab's editor.
  f.PageControl1().setCurrentIndex(TForm_TV::TAB_ASM);
  // Only the focus is checked here, not the editor's content.
  EXPECT_EQ(QApplication::focusWidget(), &f.SynEdit_ASM());
}

TEST_F(Hauptfenster, F1InTheMainEditorIsReportedInGreen) {
  Programm& p = Mit_Programm();
  TForm_TV& f = p.Form_TV();
  f.show();
  // The count before the key press marks where the F1 line must appear.
  const std::size_t anfang = p.Meldungen().Anzahl();
  QTest::keyClick(&f.SynEdit_PAS(), Qt::Key_F1);
  // The F1 line comes first, the keyword help's own lines after it.
  ASSERT_GT(p.Meldungen().Anzahl(), anfang);
  EXPECT_EQ(p.Meldungen().Zeile(anfang), "... F1 Taste gedrückt");
  EXPECT_EQ(p.Meldungen().Zeichenfarbe(anfang), FARBE_GRUEN);
  const std::size_t vorher = p.Meldungen().Anzahl();
  // F1 in the ASM editor adds no message at all.
  QTest::keyClick(&f.SynEdit_ASM(), Qt::Key_F1);
  EXPECT_EQ(p.Meldungen().Anzahl(), vorher);
}

TEST_F(Hauptfenster, AnErrorPositionSelectsItsLineAndActivatesItsTab) {
  std::string hundert;
  // Builds a 100-line source, "Zeile 1" to "Zeile 100".
  for (int i = 1; i <= 100; ++i) hundert += "Zeile " + std::to_string(i) + "\n";
  TForm_TV& f = Mit_Programm(hundert).Form_TV();
  f.PageControl1().setCurrentIndex(TForm_TV::TAB_ASM);
  // File 1 names the main source here and lines count from 0, so (1, 0) selects the first line and
  // (1, 99) the hundredth. The selection includes the line's newline.
  EXPECT_EQ(f.Fehlerstelle_anzeigen(1, 0), "Zeile 1");
  EXPECT_EQ(f.PageControl1().currentIndex(), TForm_TV::TAB_PAS);
  EXPECT_EQ(f.SynEdit_PAS().selectedText().toStdString(), "Zeile 1\n");
  EXPECT_EQ(f.Fehlerstelle_anzeigen(1, 99), "Zeile 100");
  EXPECT_EQ(f.SynEdit_PAS().selectedText().toStdString(), "Zeile 100\n");
  // File numbers 0, 27 and -1 return an empty string and leave the current tab alone.
  for (int datei : {0, 27, -1}) {
    f.PageControl1().setCurrentIndex(TForm_TV::TAB_ASM);
    EXPECT_EQ(f.Fehlerstelle_anzeigen(datei, 3), "") << datei;
    EXPECT_EQ(f.PageControl1().currentIndex(), TForm_TV::TAB_ASM);
  }
}

TEST_F(Hauptfenster, ACompileShowsIncludeTabsAndExitSavesTheIncludeFiles) {
  Datei("p/hilfe.inc", "VAR b : BYTE;\n");
  Programm& p = Mit_Programm(
      "PROGRAM Test;\nDEVICE = ATMEGA8;\n{$I hilfe.inc}\nBEGIN\n  b := 2;\nEND Test.\n");
  TForm_TV& f = p.Form_TV();
  // This compile runs without the assembler, so only the include handling is tested.
  Uebersetzungs_Optionen nur_asm;
  nur_asm.Assembler = false;
  const Uebersetzungs_Ergebnis e = f.Compiler_starten(nur_asm);
  EXPECT_FALSE(e.Fehler_vorhanden);
  // The first include file goes to slot 1 under its file name; slot 2 stays hidden because there
  // is only one.
  EXPECT_TRUE(f.PageControl1().isTabVisible(1));
  EXPECT_EQ(f.PageControl1().tabText(1), "hilfe.inc");
  EXPECT_EQ(f.SynEdit_INC(1).Zeile(0), "VAR b : BYTE;");
  EXPECT_FALSE(f.PageControl1().isTabVisible(2));

  // Exit must write the edited include text back to its own file.
  f.SynEdit_INC(1).insertAt("{ neu }\n", 0, 0);
  Schliessen();
  EXPECT_EQ(Lesen(ordner_ / "p" / "hilfe.inc"), "{ neu }\nVAR b : BYTE;\n");
}

TEST_F(Hauptfenster, AFailedAssemblyShowsTheAssemblersOutputAndTheRedLamp) {
  // The compiler accepts the ASM block, but the assembler rejects the made-up instruction and
  // register.
  Programm& p = Mit_Programm("PROGRAM Test;\nDEVICE = ATMEGA8;\nBEGIN\n  ASM;\n    kein_befehl r99\n  ENDASM;\nEND Test.\n");
  TForm_TV& f = p.Form_TV();
  const Uebersetzungs_Ergebnis e = f.Compiler_starten();
  // Fehler_vorhanden covers the compiler only; the assembler's failure shows in
  // Assembler_erfolgreich.
  ASSERT_FALSE(e.Fehler_vorhanden);
  EXPECT_FALSE(e.Assembler_erfolgreich);
  EXPECT_EQ(f.Lampe().Compile_Status(), 4);
  ASSERT_NE(f.Assembler_Dialog(), nullptr);
  EXPECT_TRUE(f.Assembler_Dialog()->isVisible());
  const QString text = f.Assembler_Dialog()->findChild<QPlainTextEdit*>()->toPlainText();
  EXPECT_TRUE(text.contains("kein_befehl", Qt::CaseInsensitive)) << text.toStdString();
  EXPECT_EQ(p.Meldungen().Zeile(p.Meldungen().Anzahl() - 1), "*** Fehler beim assemblieren ***");
  EXPECT_EQ(p.Meldungen().Zeichenfarbe(p.Meldungen().Anzahl() - 1), FARBE_ROT);
  // Nothing beyond the assembler's own messages: no line above them.
  EXPECT_FALSE(f.Assembler_Dialog()->findChild<QLabel*>("Assembler_Grund")->isVisible());
}

// An assembler that ends as avra does on a full disk: it says it is done
// without errors and leaves the flash image cut inside a record. The box
// shows why the compile failed above the assembler's own lines, and the
// message list draws the failure, its reason and a log file that could not
// be written (a folder stands at its name) in the error colour.
TEST_F(Hauptfenster, AnImageThatDoesNotReadWholeIsNamedInTheBoxAndInRed) {
  // A shell script named avra, placed first on PATH, is found before any other avra. It writes a
  // listing and a flash image cut inside a record, then claims success.
  const fs::path bin = ordner_ / "ersatz";
  fs::create_directories(bin);
  std::ofstream(bin / "avra") << "#!/bin/sh\n"
                                 "while [ $# -gt 0 ]; do\n"
                                 "  [ \"$1\" = -l ] && echo Listing > \"$2\"\n"
                                 "  [ \"$1\" = -o ] && printf ':0400000001E0' > \"$2\"\n"
                                 "  shift\n"
                                 "done\n"
                                 "echo 'Assembly complete with no errors.'\n"
                                 "echo '   Code      :         2 words (4 bytes)'\n";
  fs::permissions(bin / "avra", fs::perms::owner_all);
  // The destructor puts PATH back even when an ASSERT leaves the test early.
  struct Pfad_zurueck {
    std::string alt = ::getenv("PATH") != nullptr ? ::getenv("PATH") : "";
    ~Pfad_zurueck() { ::setenv("PATH", alt.c_str(), 1); }
  } pfad_zurueck;
  ::setenv("PATH", (bin.string() + ":" + pfad_zurueck.alt).c_str(), 1);
  // A folder at the log file's name makes writing that log fail.
  fs::create_directories(ordner_ / "p" / "test.scn");

  // LOG_Dateien_erzeugen lands in [SYSTEM] and makes the program try to write the log files.
  Programm& p = Mit_Programm(kProgramm, "LOG_Dateien_erzeugen=1\n");
  TForm_TV& f = p.Form_TV();
  Klicken(Werkzeugknopf::Compilieren);
  EXPECT_EQ(f.Lampe().Compile_Status(), 4);
  // The cut image must not be left behind as a hex file.
  EXPECT_FALSE(fs::exists(ordner_ / "p" / "test.hex"));

  // The reason names the hex file by its full path and the record line where it breaks off.
  const std::string grund = "*** Die Datei <" + (ordner_ / "p" / "test.hex").string() +
                            "> ist nicht vollstaendig geschrieben: Zeile 1 ist abgeschnitten ***";
  ASSERT_NE(f.Assembler_Dialog(), nullptr);
  EXPECT_TRUE(f.Assembler_Dialog()->isVisible());
  const QLabel* grund_zeile = f.Assembler_Dialog()->findChild<QLabel*>("Assembler_Grund");
  ASSERT_NE(grund_zeile, nullptr);
  EXPECT_TRUE(grund_zeile->isVisible());
  EXPECT_EQ(grund_zeile->text().toStdString(), grund);
  // The reason line uses its own red, wraps long paths and sits above the assembler text.
  EXPECT_EQ(grund_zeile->palette().color(QPalette::WindowText), QColor(202, 0, 0));
  EXPECT_TRUE(grund_zeile->wordWrap());
  const QWidget* text = f.Assembler_Dialog()->findChild<QPlainTextEdit*>();
  EXPECT_LT(grund_zeile->geometry().bottom(), text->geometry().top());
  // The box shows exactly the two lines the script printed, with nothing added.
  EXPECT_EQ(f.Assembler_Dialog()->findChild<QPlainTextEdit*>()->toPlainText().toStdString(),
            "Assembly complete with no errors.\n   Code      :         2 words (4 bytes)\n");

  const Meldungsliste& m = p.Meldungen();
  const std::size_t n = m.Anzahl();
  ASSERT_GE(n, 2u);
  EXPECT_EQ(m.Zeile(n - 2), "*** Fehler beim assemblieren ***");
  EXPECT_EQ(m.Zeile(n - 1), grund);
  const std::string scn = "*** Die Datei <" + (ordner_ / "p" / "test.scn").string() +
                          "> konnte nicht geschrieben werden: an ihrer Stelle steht ein Ordner ***";
  // A line counts when it is the log failure or one of the last two lines. A total of 3 therefore
  // means the log failure appears exactly once, before the final two, and all three are red.
  std::size_t rot = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (m.Zeile(i) != scn && i < n - 2) continue;
    EXPECT_EQ(m.Zeichenfarbe(i), FARBE_ROT) << m.Zeile(i);
    ++rot;
  }
  EXPECT_EQ(rot, 3u);
}

TEST_F(Hauptfenster, ClosingAfterTheMainSourceWasDeletedDoesNotWriteItBack) {
  Mit_Programm();
  // The source is deleted while the program runs.
  fs::remove(ordner_ / "p" / "test.pas");
  Schliessen();
  EXPECT_FALSE(fs::exists(ordner_ / "p" / "test.pas"));
  // The main source is not recreated, but the ini is still written on exit.
  EXPECT_TRUE(fs::exists(programm_ / "TIVORA.ini"));
}

// The visible text of a button, without its mnemonic mark.
QString Ohne_Kuerzel(QString text) { return text.remove(QLatin1Char('&')); }

// Qt's own dialogs read German while the program runs: the file dialog to
// open, to save and to choose a folder, and the message box buttons.
TEST_F(Hauptfenster, QtsOwnDialogsReadGerman) {
  // Returns an empty string when the dialog has no button box or lacks the button, so a missing
  // button fails the comparison instead of crashing.
  const auto knopf = [](QFileDialog& d, QDialogButtonBox::StandardButton b) {
    QDialogButtonBox* leiste = d.findChild<QDialogButtonBox*>();
    return leiste != nullptr && leiste->button(b) != nullptr ? Ohne_Kuerzel(leiste->button(b)->text()) : QString();
  };
  const auto datei_dialog = [&](QFileDialog::AcceptMode art, QFileDialog::FileMode modus) {
    QFileDialog d(nullptr, QStringLiteral("Datei öffnen"));
    // Qt's own widget dialog is needed because only it contains a QDialogButtonBox to inspect.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(art);
    d.setFileMode(modus);
    // A save dialog shows Save where an open dialog shows Open.
    const QDialogButtonBox::StandardButton b =
        art == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open;
    return std::pair{knopf(d, b), knopf(d, QDialogButtonBox::Cancel)};
  };
  const auto box = [] {
    QMessageBox b(QMessageBox::Question, QStringLiteral("TIVORA"), QStringLiteral("?"),
                  QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    std::vector<QString> t;
    for (QMessageBox::StandardButton k : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
      t.push_back(Ohne_Kuerzel(b.button(k)->text()));
    return t;
  };

  // Starting the program loads the German translation catalog.
  Mit_Programm();
  using Knoepfe = std::pair<QString, QString>;
  EXPECT_EQ(datei_dialog(QFileDialog::AcceptOpen, QFileDialog::ExistingFile), Knoepfe("Öffnen", "Abbrechen"));
  EXPECT_EQ(datei_dialog(QFileDialog::AcceptSave, QFileDialog::AnyFile), Knoepfe("Speichern", "Abbrechen"));
  EXPECT_EQ(datei_dialog(QFileDialog::AcceptOpen, QFileDialog::Directory), Knoepfe("Auswählen", "Abbrechen"));
  EXPECT_EQ(box(), (std::vector<QString>{"OK", "Ja", "Nein", "Abbrechen"}));
  // The catalog belongs to the program: gone with it.
  Schliessen();
  // After the program closes, the message box buttons read English again.
  EXPECT_EQ(box().back(), "Cancel");
}

}  // namespace
}  // namespace tivora::test
