// Gutter marks of the main editor, the message list view and the compile
// lamp.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "ide/compile_lampe.h"
#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/meldungsliste_ansicht.h"
#include "tests/ide/ide_fixture.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

// Two empty lines (one of blanks) in a statement part between two code lines.
constexpr const char* kFuenfZeilen = "BEGIN\n\n   \nNOP;\nEND P.\n";

class Marken : public IDE_Test {
 protected:
  TForm_TV& Mit_Quelle(const std::string& inhalt, const std::string& ini_zusatz = "") {
    const fs::path pas = Datei("p/test.pas", inhalt);
    Datei("bin/TIVORA.ini", "[SYSTEM]\nsource_path=" + pas.parent_path().string() + "\nsource_name=test\n" +
                                ini_zusatz + "[IDE]\nLeft=0\nTop=0\nWidth=900\nHeight=700\n");
    Programm& p = Starten();
    p.Anzeigen();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&p.Form_TV()));
    return p.Form_TV();
  }

  // A real click on the marks margin beside line `zeile` (1-based).
  void Rand_klicken(Editor& e, int zeile) {
    const long pos = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(zeile - 1));
    const int y = static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) +
                  static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL)) / 2;
    const int x = e.marginWidth(Editor::RAND_ZEILENNUMMERN) + e.marginWidth(Editor::RAND_MARKEN) / 2;
    QTest::mouseClick(e.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  }

  std::string Letzte() const { return p_->Meldungen().Zeile(p_->Meldungen().Anzahl() - 1); }
  uint32_t Letzte_Farbe() const { return p_->Meldungen().Zeichenfarbe(p_->Meldungen().Anzahl() - 1); }
};

TEST_F(Marken, GutterClicksToggleStopPointsWithTheirMessages) {
  TForm_TV& f = Mit_Quelle(kFuenfZeilen);
  Editor& e = f.SynEdit_PAS();
  Debug_Marken& d = p_->Marken();
  const std::size_t anfang = p_->Meldungen().Anzahl();

  // Before the list is built a click changes nothing.
  Rand_klicken(e, 2);
  EXPECT_EQ(p_->Meldungen().Anzahl(), anfang);
  EXPECT_EQ(e.Marken(2), 0u);

  f.Debug_Zeilen_eintragen();
  EXPECT_EQ(d.Debug_Zeilen, "abbaa");
  const unsigned markierbar = 1u << Editor::MARKE_MARKIERBAR, markiert = 1u << Editor::MARKE_MARKIERT;
  const unsigned erwartet[] = {0, markierbar, markierbar, 0, 0};
  for (int z = 1; z <= 5; ++z) EXPECT_EQ(e.Marken(z), erwartet[z - 1]) << z;

  Rand_klicken(e, 2);
  EXPECT_EQ(d.Debug_Zeilen, "acbaa");
  EXPECT_EQ(e.Marken(2), markiert);
  EXPECT_EQ(Letzte(), "... Zeile markiert");
  EXPECT_EQ(Letzte_Farbe(), FARBE_GRUEN);

  Rand_klicken(e, 2);
  EXPECT_EQ(d.Debug_Zeilen, "abbaa");
  EXPECT_EQ(e.Marken(2), markierbar);
  EXPECT_EQ(Letzte(), "... Markierung aufgehoben");
  EXPECT_EQ(Letzte_Farbe(), FARBE_DUNKELBLAU);

  Rand_klicken(e, 1);
  EXPECT_EQ(d.Debug_Zeilen, "abbaa");
  EXPECT_EQ(e.Marken(1), 0u);
  EXPECT_EQ(Letzte(), "*** Fehler im Debugger: die zu markierenden Zeile muss eine Leerzeile sein ***");
  EXPECT_EQ(Letzte_Farbe(), FARBE_ROT);

  // Lines added at the end have no entry: their clicks are ignored.
  e.append("\n\n");
  const std::size_t n = p_->Meldungen().Anzahl();
  Rand_klicken(e, 7);
  EXPECT_EQ(p_->Meldungen().Anzahl(), n);
  EXPECT_EQ(d.Debug_Zeilen, "abbaa");
}

// Empty lines where the program cannot stop (the declarations, behind the
// program's end) carry no mark of a markable line, and a click on them is
// refused in red with the reason; the lines of the statement part work as
// before.
TEST_F(Marken, EmptyLinesOutsideAStatementPartAreRefusedWithTheReason) {
  TForm_TV& f = Mit_Quelle("PROGRAM P;\nVAR\n  A : BYTE;\n\nBEGIN\n\nEND P.\n\n");
  Editor& e = f.SynEdit_PAS();
  Debug_Marken& d = p_->Marken();
  f.Debug_Zeilen_eintragen();
  EXPECT_EQ(d.Debug_Zeilen, "aaadabad");
  const unsigned markierbar = 1u << Editor::MARKE_MARKIERBAR;
  for (int z = 1; z <= 8; ++z) EXPECT_EQ(e.Marken(z), z == 6 ? markierbar : 0u) << z;

  const struct {
    int zeile;
    const char* meldung;
  } faelle[] = {
      {4, "*** Fehler im Debugger: hier haelt das Programm nie an (nicht zwischen BEGIN und END) ***"},
      {8, "*** Fehler im Debugger: hier haelt das Programm nie an (hinter dem Programmende) ***"},
  };
  for (const auto& fall : faelle) {
    Rand_klicken(e, fall.zeile);
    EXPECT_EQ(Letzte(), fall.meldung);
    EXPECT_EQ(Letzte_Farbe(), FARBE_ROT);
    EXPECT_EQ(e.Marken(fall.zeile), 0u);
  }
  EXPECT_EQ(d.Debug_Zeilen, "aaadabad");

  Rand_klicken(e, 6);
  EXPECT_EQ(d.Debug_Zeilen, "aaadacad");
  EXPECT_EQ(e.Marken(6), 1u << Editor::MARKE_MARKIERT);
  EXPECT_EQ(Letzte(), "... Zeile markiert");
}

// An empty line that a compiler switch turns off is refused as the compile
// would refuse its mark; one that a symbol of the include file turns on
// is offered. The include file counts as its editor holds it, as the
// compile saves it before reading.
TEST_F(Marken, EmptyLinesSwitchedOffByACompilerSwitchAreRefusedAsTheCompileWould) {
  Datei("p/schalter.inc", "{$DEFINE AN}\nPROCEDURE dbg(DATEI, ZEILE : WORD);\nBEGIN\nEND dbg;\n");
  TForm_TV& f = Mit_Quelle(
      "PROGRAM P;\nDEVICE = ATMEGA8;\n{$I schalter.inc}\nBEGIN\n{$IFDEF NIE}\n\n{$ENDIF}\n{$IFDEF AN}\n\n{$ENDIF}\n"
      "END P.\n");
  Editor& e = f.SynEdit_PAS();
  Debug_Marken& d = p_->Marken();
  f.Debug_Zeilen_eintragen();
  EXPECT_EQ(d.Debug_Zeilen, "aaaaadaabaa");
  EXPECT_EQ(e.Marken(6), 0u);
  EXPECT_EQ(e.Marken(9), 1u << Editor::MARKE_MARKIERBAR);

  Rand_klicken(e, 6);
  EXPECT_EQ(Letzte(),
            "*** Fehler im Debugger: hier haelt das Programm nie an (durch einen Compilerschalter abgeschaltet) ***");
  EXPECT_EQ(Letzte_Farbe(), FARBE_ROT);
  EXPECT_EQ(e.Marken(6), 0u);
  Rand_klicken(e, 9);
  EXPECT_EQ(Letzte(), "... Zeile markiert");
  EXPECT_EQ(d.Debug_Zeilen, "aaaaadaacaa");

  p_->Marken().DBG_aktiv = true;
  Uebersetzungs_Optionen nur_asm;
  nur_asm.Assembler = false;
  const Uebersetzungs_Ergebnis r = f.Compiler_starten(nur_asm);
  EXPECT_TRUE(r.Erfolgreich()) << Lesen(ordner_ / "p" / "test.asm");
  EXPECT_NE(Lesen(ordner_ / "p" / "test.asm").find("RCALL      DBG"), std::string::npos);
  EXPECT_EQ(d.Debug_Zeilen, "aaaaadaacaa");

  // The include file, now in its tab, loses the symbol there (not saved).
  Editor* inc = f.Editor_der_Datei(2);
  ASSERT_NE(inc, nullptr);
  ASSERT_EQ(inc->Zeilen().at(0), "{$DEFINE AN}");
  inc->setText("{$DEFINE AUS}\nPROCEDURE dbg(DATEI, ZEILE : WORD);\nBEGIN\nEND dbg;\n");
  f.Debug_Zeilen_eintragen();
  EXPECT_EQ(d.Debug_Zeilen, "aaaaadaadaa");
  Rand_klicken(e, 9);
  EXPECT_EQ(Letzte(),
            "*** Fehler im Debugger: hier haelt das Programm nie an (durch einen Compilerschalter abgeschaltet) ***");
}

TEST_F(Marken, ARebuildTakesEveryOldMarkOff) {
  TForm_TV& f = Mit_Quelle(kFuenfZeilen);
  Editor& e = f.SynEdit_PAS();
  f.Debug_Zeilen_eintragen();
  Rand_klicken(e, 3);
  ASSERT_EQ(p_->Marken().Debug_Zeilen, "abcaa");
  // The empty line 2 gets code; the rebuild leaves no mark that claims a
  // stop point or an empty line there.
  e.insertAt("NOP;", 1, 0);
  f.Debug_Zeilen_eintragen();
  EXPECT_EQ(p_->Marken().Debug_Zeilen, "aabaa");
  for (int z = 1; z <= 5; ++z) EXPECT_EQ(e.Marken(z), z == 3 ? 1u << Editor::MARKE_MARKIERBAR : 0u) << z;
}

TEST_F(Marken, ACompileInDebugModeStopsWhereTheMarkNowStands) {
  TForm_TV& f = Mit_Quelle("PROGRAM P;\nDEVICE = ATMEGA8;\nBEGIN\n\nEND P.\n", "LOG_Dateien_erzeugen=1\n");
  Editor& e = f.SynEdit_PAS();
  f.Debug_Zeilen_eintragen();
  Rand_klicken(e, 4);
  ASSERT_EQ(p_->Marken().Debug_Zeilen, "aaaca");
  // Two lines typed above the mark move it to line 6.
  e.insertAt("{ eins }\n{ zwei }\n", 0, 0);
  EXPECT_EQ(e.Marken(6), 1u << Editor::MARKE_MARKIERT);
  e.Speichern(f.PAS_Datei_Pfad());

  p_->Marken().DBG_aktiv = true;
  Uebersetzungs_Optionen nur_asm;
  nur_asm.Assembler = false;
  f.Compiler_starten(nur_asm);
  EXPECT_EQ(p_->Marken().Debug_Zeilen, "aaaaaca");
  EXPECT_EQ(e.Marken(6), 1u << Editor::MARKE_MARKIERT);
  EXPECT_NE(Lesen(ordner_ / "p" / "test.pre").find("0010005dbg(1,6);"), std::string::npos)
      << Lesen(ordner_ / "p" / "test.pre");
}

TEST_F(Marken, InDebugModeTheVariableListReachesTheDebuggersHooks) {
  TForm_TV& f = Mit_Quelle("PROGRAM P;\nDEVICE = ATMEGA8;\nVAR a : BYTE;\n  w : WORD;\nBEGIN\nEND P.\n");
  std::vector<std::string> ablauf;
  Variablenliste_Haken& h = p_->Variablen();
  h.ASM_VAR_Liste_loeschen = [&] { ablauf.push_back("loeschen"); };
  h.ASM_VAR_eintragen = [&](std::string_view name, int32_t typ, int32_t, uint16_t offset) {
    ablauf.push_back(std::string(name) + "/" + std::to_string(typ) + "/" + std::to_string(offset));
  };
  h.Checked_Liste_laden = [&] { ablauf.push_back("laden"); };
  p_->Marken().DBG_aktiv = true;
  Uebersetzungs_Optionen nur_asm;
  nur_asm.Assembler = false;
  ASSERT_FALSE(f.Compiler_starten(nur_asm).Fehler_vorhanden);
  EXPECT_EQ(ablauf, (std::vector<std::string>{"loeschen", "A/7/0", "W/8/1", "laden"}));
}

TEST_F(Marken, TheListDrawsColoursUpToLine999AndBlackFromLine1000) {
  TForm_TV& f = Mit_Quelle(kFuenfZeilen);
  Meldungsliste& m = p_->Meldungen();
  m.Meldungen_loeschen();
  for (int i = 0; i < 1002; ++i) m.Meldung_ausgeben("Zeile " + std::to_string(i), FARBE_ROT);
  QAbstractItemModel* modell = f.ListBox_Meldungen().model();
  ASSERT_EQ(modell->rowCount(), 1002);
  const auto farbe = [&](int zeile) { return modell->index(zeile, 0).data(Qt::ForegroundRole).value<QColor>(); };
  EXPECT_EQ(farbe(999), QColor(202, 0, 0));
  EXPECT_EQ(farbe(1000), QColor(0, 0, 0));
  EXPECT_EQ(farbe(1001), QColor(0, 0, 0));

  // Emptying resets the colours: a plain line at a red index is black.
  m.Meldungen_loeschen();
  EXPECT_EQ(modell->rowCount(), 0);
  m.Zeile_hinzufuegen("schwarz");
  m.Meldung_ausgeben_Farbcode("acht", 8);
  m.Meldung_ausgeben_Farbcode("dreizehn", 13);
  EXPECT_EQ(farbe(0), QColor(0, 0, 0));
  EXPECT_EQ(farbe(1), QColor(0x14, 0x78, 0xDC));
  EXPECT_EQ(farbe(2), QColor(0, 0, 0));
  // The replaced progress line shows its new text at once.
  m.Letzte_Zeile_ersetzen("... Parser 50%");
  EXPECT_EQ(modell->index(2, 0).data().toString(), "... Parser 50%");
  // Items keep one fixed height.
  EXPECT_EQ(f.ListBox_Meldungen().visualRect(modell->index(0, 0)).height(),
            f.ListBox_Meldungen().visualRect(modell->index(2, 0)).height());
}

TEST_F(Marken, TheLampIsPaintedAtOnceWhileTheCompileBlocks) {
  TForm_TV& f = Mit_Quelle("PROGRAM P;\nDEVICE = ATMEGA8;\nBEGIN\nEND P.\n");
  Compile_Lampe& lampe = f.Lampe();
  QApplication::processEvents();
  EXPECT_EQ(lampe.Gezeichneter_Status(), 1);
  std::vector<int> gemalt;
  QObject::connect(&lampe, &Compile_Lampe::Gezeichnet, [&](int code) { gemalt.push_back(code); });
  // No event is processed during the compile: every paint seen here was
  // made while it ran (grey as it starts, then the assembler's lamps).
  const Uebersetzungs_Ergebnis e = f.Compiler_starten();
  ASSERT_TRUE(e.Erfolgreich());
  EXPECT_EQ(gemalt, (std::vector<int>{1, 2, 3}));
  for (int ungueltig : {0, 5}) {
    f.Compile_Status_setzen(ungueltig);
    EXPECT_EQ(lampe.Compile_Status(), 3);
  }
  f.Compile_Status_setzen(4);
  EXPECT_EQ(lampe.Gezeichneter_Status(), 4);
}

// The lamp tells about the text shown: grey as each compile starts (and so
// after a compiler error), and grey for another program opened; the
// assembler run sets yellow, then green or red.
TEST_F(Marken, TheLampStartsGreyAtEachCompileAndForAnotherProgram) {
  enum class Schritt { gut, Compilerfehler, Assemblerfehler, oeffnen };
  struct Fall {
    const char* name;
    std::vector<std::pair<Schritt, std::vector<int>>> schritte;  // step, lamps painted during it
  };
  const std::vector<int> gut{1, 2, 3}, compilerfehler{1}, assemblerfehler{1, 2, 4}, geoeffnet{1};
  const Fall faelle[] = {
      {"gut, dann Compilerfehler", {{Schritt::gut, gut}, {Schritt::Compilerfehler, compilerfehler}}},
      {"gut, dann anderes Programm", {{Schritt::gut, gut}, {Schritt::oeffnen, geoeffnet}}},
      {"Assemblerfehler, dann Compilerfehler",
       {{Schritt::Assemblerfehler, assemblerfehler}, {Schritt::Compilerfehler, compilerfehler}}},
      {"Assemblerfehler, dann anderes Programm",
       {{Schritt::Assemblerfehler, assemblerfehler}, {Schritt::oeffnen, geoeffnet}}},
      {"gut, Assemblerfehler, gut",
       {{Schritt::gut, gut}, {Schritt::Assemblerfehler, assemblerfehler}, {Schritt::gut, gut}}},
      {"Compilerfehler, dann gut", {{Schritt::Compilerfehler, compilerfehler}, {Schritt::gut, gut}}},
  };
  const fs::path anderes = Datei("p/anderes.pas", "PROGRAM Anderes;\nDEVICE = ATMEGA8;\nBEGIN\nEND Anderes.\n");
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    TForm_TV& f = Mit_Quelle("PROGRAM Test;\nDEVICE = ATMEGA8;\nBEGIN\nEND Test.\n");
    f.Dateiwahl_setzen([&](const fs::path&) { return anderes; });
    Compile_Lampe& lampe = f.Lampe();
    EXPECT_EQ(lampe.Compile_Status(), 1);
    std::vector<int> gemalt;
    QObject::connect(&lampe, &Compile_Lampe::Gezeichnet, [&](int code) { gemalt.push_back(code); });
    for (const auto& [schritt, lampen] : fall.schritte) {
      QApplication::processEvents();
      gemalt.clear();
      switch (schritt) {
        case Schritt::gut:
          f.SynEdit_PAS().setText("PROGRAM Test;\nDEVICE = ATMEGA8;\nVAR a : BYTE;\nBEGIN\n  a := 1;\nEND Test.\n");
          Klicken(Werkzeugknopf::Compilieren);
          break;
        case Schritt::Compilerfehler:
          f.SynEdit_PAS().setText("PROGRAM Test;\nDEVICE = ATMEGA8;\nBEGIN\n  b := 1;\nEND Test.\n");
          Klicken(Werkzeugknopf::Compilieren);
          ASSERT_TRUE(p_->Uebersetzung().Fehler().Fehler_vorhanden);
          break;
        case Schritt::Assemblerfehler:
          f.SynEdit_PAS().setText(
              "PROGRAM Test;\nDEVICE = ATMEGA8;\nBEGIN\n  ASM;\n    kein_befehl r99\n  ENDASM;\nEND Test.\n");
          Klicken(Werkzeugknopf::Compilieren);
          break;
        case Schritt::oeffnen:
          Klicken(Werkzeugknopf::Datei_oeffnen);
          ASSERT_EQ(p_->Einstellungen().source_name, "anderes");
          break;
      }
      // Painted while the step ran, before the event loop ran again.
      EXPECT_EQ(gemalt, lampen);
      QApplication::processEvents();
      EXPECT_EQ(lampe.Compile_Status(), lampen.back());
      EXPECT_EQ(lampe.Gezeichneter_Status(), lampen.back());
    }
    Schliessen();
  }
}

TEST_F(Marken, ASelectedLineKeepsItsOwnColourOnTheSelectionColour) {
  TForm_TV& f = Mit_Quelle(kFuenfZeilen);
  Meldungsliste& m = p_->Meldungen();
  m.Meldungen_loeschen();
  m.Meldung_ausgeben("||||||||||||||||", FARBE_ROT);
  m.Meldung_ausgeben("||||||||||||||||", FARBE_ROT);
  Meldungsliste_Ansicht& liste = f.ListBox_Meldungen();
  QApplication::processEvents();
  const QRect zeile0 = liste.visualRect(liste.model()->index(0, 0));
  QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::NoModifier, zeile0.center());
  ASSERT_TRUE(liste.selectionModel()->isSelected(liste.model()->index(0, 0)));
  const QImage bild = liste.viewport()->grab().toImage();
  const QColor auswahl = liste.palette().color(QPalette::Active, QPalette::Highlight);
  const QColor rot(202, 0, 0);
  const auto zaehlen = [&](const QRect& r, const QColor& c) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (bild.pixelColor(x, y) == c) ++n;
    return n;
  };
  const QRect zeile1 = liste.visualRect(liste.model()->index(1, 0));
  // The selected line: the selection colour behind red text, as the line
  // below it without the selection.
  EXPECT_GT(zaehlen(zeile0, auswahl), 0);
  EXPECT_GT(zaehlen(zeile0, rot), 0);
  EXPECT_GT(zaehlen(zeile1, rot), 0);
  EXPECT_EQ(zaehlen(zeile1, auswahl), 0);
  EXPECT_EQ(zaehlen(zeile0, liste.palette().color(QPalette::Active, QPalette::HighlightedText)), 0);
}

TEST_F(Marken, TheLampIsFourPicturesOnOneSpotOneOfThemVisible) {
  TForm_TV& f = Mit_Quelle(kFuenfZeilen);
  QWidget* panel3 = f.findChild<QWidget*>(QStringLiteral("Panel3"));
  ASSERT_NE(panel3, nullptr);
  const char* namen[] = {"Image_COMPILE_grau", "Image_COMPILE_gelb", "Image_COMPILE_gruen", "Image_COMPILE_rot"};
  const auto sichtbar = [&] {
    std::vector<std::string> v;
    for (const char* n : namen) {
      QLabel* bild = panel3->findChild<QLabel*>(QString::fromLatin1(n));
      EXPECT_NE(bild, nullptr) << n;
      if (bild == nullptr) continue;
      EXPECT_EQ(bild->geometry(), QRect(0, 0, 40, 20)) << n;
      if (bild->isVisible()) v.emplace_back(n);
    }
    return v;
  };
  EXPECT_EQ(sichtbar(), std::vector<std::string>{"Image_COMPILE_grau"});
  for (int code : {2, 3, 4, 1}) {
    f.Compile_Status_setzen(code);
    EXPECT_EQ(sichtbar(), std::vector<std::string>{namen[code - 1]}) << code;
  }
  f.Compile_Status_setzen(4);
  f.Compile_Status_setzen(0);
  f.Compile_Status_setzen(5);
  EXPECT_EQ(sichtbar(), std::vector<std::string>{"Image_COMPILE_rot"});
}

}  // namespace
}  // namespace tivora::test
