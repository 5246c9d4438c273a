// Text typed into the main editor while no file belongs to it (the first
// start's open dialog was cancelled) is never dropped without the user
// choosing it: "Speichern" and "Kompilieren" offer "Speichern unter ...",
// and the saved file becomes the program; "Beenden", "Datei oeffnen" and
// "Datei Neu" ask first ("Speichern unter ...", "Verwerfen", "Abbrechen"),
// "Datei Neu" before anything of the new program is written.
// An editor nobody typed into (or whose typed text was deleted again) asks
// nothing. The text is typed with real key
// events; a compiled program runs in the simulator.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <optional>
#include <string_view>

#include "ide/compile_lampe.h"
#include "ide/editor.h"
#include "ide/form_neu.h"
#include "ide/hauptfenster.h"
#include "ide/kern/meldungsliste.h"
#include "tests/ide/ide_fixture.h"
#include "tests/ide/strasse_programm.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;
using Art = Speicherfrage::Art;
using A = Speicherantwort;

constexpr const char* kGetippt =
    "PROGRAM Neu;\n"
    "DEVICE = ATMEGA8;\n"
    "VAR DDRB, PORTB : BYTECONREG;\n"
    "BEGIN\n"
    "DDRB := $FF;\n"
    "PORTB := 42;\n"
    "END Neu.\n";

constexpr const char* kAnders = "PROGRAM Anders;\nBEGIN\nEND Anders.\n";
constexpr const char* kKeine_Quelle =
    "*** Fehler: es ist keine Quelldatei geöffnet - bitte eine Datei öffnen oder neu anlegen ***";
constexpr const char* kNicht_kompiliert =
    "*** Fehler: es wurde nicht kompiliert, weil nicht alle Quelltexte gespeichert werden konnten ***";
constexpr const char* kNicht_gespeichert_gewaehlt =
    "*** Hinweis: es wurde nicht kompiliert, weil der Text im Editor auf Wunsch nicht gespeichert wurde ***";

enum class Befehl { speichern, kompilieren, beenden, oeffnen, neu };
// What was done in the editor: nothing, the program typed, or typed and
// deleted again.
enum class Eingabe { nichts, getippt, geloescht };

class Ohne_Datei : public IDE_Test {
 protected:
  // A first start: the open dialog is cancelled; the window is shown and
  // the program typed into the main editor as `eingabe` says.
  void Erster_Start(Eingabe eingabe) {
    fs::create_directories(ordner_ / "p");
    Starten();
    ASSERT_TRUE(dialog_gefragt_);
    p_->Anzeigen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F()));
    if (eingabe != Eingabe::nichts) {
      for (const QString& zeile : QString::fromLatin1(kGetippt).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QTest::keyClicks(&F().SynEdit_PAS(), zeile);
        QTest::keyClick(&F().SynEdit_PAS(), Qt::Key_Return);
      }
      ASSERT_EQ(Text(), kGetippt);
    }
    if (eingabe == Eingabe::geloescht) {
      QTest::keyClick(&F().SynEdit_PAS(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(&F().SynEdit_PAS(), Qt::Key_Delete);
      ASSERT_EQ(Text(), "");
      ASSERT_TRUE(F().SynEdit_PAS().isModified());
    }
  }
  TForm_TV& F() { return p_->Form_TV(); }
  std::string Text() { return std::string(F().SynEdit_PAS().Text()); }

  void Ausfuehren(Befehl b) {
    switch (b) {
      case Befehl::speichern:
        Klicken(Werkzeugknopf::Speichern);
        break;
      case Befehl::kompilieren:
        Klicken(Werkzeugknopf::Compilieren);
        break;
      case Befehl::beenden:
        Klicken(Werkzeugknopf::Beenden);
        break;
      case Befehl::oeffnen:
        F().Dateiwahl_setzen([this](const fs::path&) { return Datei("p/anders.pas", kAnders); });
        Klicken(Werkzeugknopf::Datei_oeffnen);
        break;
      case Befehl::neu: {
        Klicken(Werkzeugknopf::Datei_neu);
        TForm_Neu& d = p_->Form_Neu();
        ASSERT_TRUE(d.isVisible());
        d.Edit_Neu_Pfad().selectAll();
        QTest::keyClicks(&d.Edit_Neu_Pfad(), QString::fromStdString((ordner_ / "zweit").string()));
        d.Edit_Neu_Name().selectAll();
        QTest::keyClicks(&d.Edit_Neu_Name(), "Zweit");
        QTest::mouseClick(&d.Button_Datei_erzeugen(), Qt::LeftButton);
        break;
      }
    }
  }
};

TEST_F(Ohne_Datei, TypedTextIsSavedOrDroppedOnlyAsTheUserChooses) {
  const struct Fall {
    const char* was;
    Eingabe eingabe;
    Befehl befehl;
    std::vector<A> antworten;
    const char* speichern_als;  // picked in "Speichern unter", below the test folder
    // Expected:
    std::optional<Art> frage;  // the question asked (none: nullopt)
    const char* programm;      // the program shown afterwards (caption), "" for none
    bool text_bleibt;          // the editor still holds the typed text
    bool offen;                // the window is still open
    const char* meldung;       // the last message, when it matters ("*** Fehler" red, others dark blue)
    std::size_t fragen = 1;    // how many questions, when one is asked
    // "Speichern unter" picks a name taken by a folder, so its write fails.
    bool speichern_scheitert = false;
  } faelle[] = {
      {"Speichern, saved as",
       Eingabe::getippt,
       Befehl::speichern,
       {},
       "p/neu.pas",
       std::nullopt,
       "neu",
       true,
       true,
       nullptr},
      {"Speichern, name without its extension",
       Eingabe::getippt,
       Befehl::speichern,
       {},
       "p/neu",
       std::nullopt,
       "neu",
       true,
       true,
       nullptr},
      {"Speichern, dialog cancelled",
       Eingabe::getippt,
       Befehl::speichern,
       {},
       nullptr,
       std::nullopt,
       "",
       true,
       true,
       nullptr},
      {"Kompilieren, saved as",
       Eingabe::getippt,
       Befehl::kompilieren,
       {A::speichern_unter},
       "p/neu.pas",
       Art::ohne_datei_kompilieren,
       "neu",
       true,
       true,
       nullptr},
      // Not saving is the user's choice, no failure.
      {"Kompilieren, cancelled",
       Eingabe::getippt,
       Befehl::kompilieren,
       {A::abbrechen},
       nullptr,
       Art::ohne_datei_kompilieren,
       "",
       true,
       true,
       kNicht_gespeichert_gewaehlt},
      {"Kompilieren, dropping is not offered",
       Eingabe::getippt,
       Befehl::kompilieren,
       {A::ohne_speichern},
       nullptr,
       Art::ohne_datei_kompilieren,
       "",
       true,
       true,
       kNicht_gespeichert_gewaehlt},
      {"Kompilieren, file dialog cancelled, then cancelled",
       Eingabe::getippt,
       Befehl::kompilieren,
       {A::speichern_unter, A::abbrechen},
       nullptr,
       Art::ohne_datei_kompilieren,
       "",
       true,
       true,
       kNicht_gespeichert_gewaehlt,
       2},
      // A save that failed stays a failure.
      {"Kompilieren, saving fails, then cancelled",
       Eingabe::getippt,
       Befehl::kompilieren,
       {A::speichern_unter},
       "p/neu.pas",
       Art::ohne_datei_kompilieren,
       "",
       true,
       true,
       kNicht_kompiliert,
       2,
       true},
      {"Beenden, saved as",
       Eingabe::getippt,
       Befehl::beenden,
       {A::speichern_unter},
       "p/neu.pas",
       Art::ohne_datei,
       "neu",
       true,
       false,
       nullptr},
      {"Beenden, dropped",
       Eingabe::getippt,
       Befehl::beenden,
       {A::ohne_speichern},
       nullptr,
       Art::ohne_datei,
       "",
       true,
       false,
       nullptr},
      {"Beenden, cancelled",
       Eingabe::getippt,
       Befehl::beenden,
       {A::abbrechen},
       nullptr,
       Art::ohne_datei,
       "",
       true,
       true,
       nullptr},
      {"Datei oeffnen, saved as",
       Eingabe::getippt,
       Befehl::oeffnen,
       {A::speichern_unter},
       "p/neu.pas",
       Art::ohne_datei,
       "anders",
       false,
       true,
       nullptr},
      {"Datei oeffnen, dropped",
       Eingabe::getippt,
       Befehl::oeffnen,
       {A::ohne_speichern},
       nullptr,
       Art::ohne_datei,
       "anders",
       false,
       true,
       nullptr},
      {"Datei oeffnen, cancelled",
       Eingabe::getippt,
       Befehl::oeffnen,
       {A::abbrechen},
       nullptr,
       Art::ohne_datei,
       "",
       true,
       true,
       nullptr},
      {"Datei Neu, saved as",
       Eingabe::getippt,
       Befehl::neu,
       {A::speichern_unter},
       "p/neu.pas",
       Art::ohne_datei,
       "Zweit",
       false,
       true,
       nullptr},
      {"Datei Neu, dropped",
       Eingabe::getippt,
       Befehl::neu,
       {A::ohne_speichern},
       nullptr,
       Art::ohne_datei,
       "Zweit",
       false,
       true,
       nullptr},
      // Nothing of the new program is written unless the text was saved or
      // dropped.
      {"Datei Neu, cancelled",
       Eingabe::getippt,
       Befehl::neu,
       {A::abbrechen},
       nullptr,
       Art::ohne_datei,
       "",
       true,
       true,
       nullptr},
      {"Datei Neu, file dialog cancelled, then cancelled",
       Eingabe::getippt,
       Befehl::neu,
       {A::speichern_unter, A::abbrechen},
       nullptr,
       Art::ohne_datei,
       "",
       true,
       true,
       nullptr,
       2},
      {"Datei Neu, saving fails, then cancelled",
       Eingabe::getippt,
       Befehl::neu,
       {A::speichern_unter},
       "p/neu.pas",
       Art::ohne_datei,
       "",
       true,
       true,
       nullptr,
       2,
       true},
      // Nothing typed: nothing asks.
      {"nothing typed, Speichern",
       Eingabe::nichts,
       Befehl::speichern,
       {},
       nullptr,
       std::nullopt,
       "",
       false,
       true,
       kKeine_Quelle},
      {"nothing typed, Kompilieren",
       Eingabe::nichts,
       Befehl::kompilieren,
       {},
       nullptr,
       std::nullopt,
       "",
       false,
       true,
       kKeine_Quelle},
      {"nothing typed, Beenden",
       Eingabe::nichts,
       Befehl::beenden,
       {},
       nullptr,
       std::nullopt,
       "",
       false,
       false,
       nullptr},
      {"nothing typed, Datei oeffnen",
       Eingabe::nichts,
       Befehl::oeffnen,
       {},
       nullptr,
       std::nullopt,
       "anders",
       false,
       true,
       nullptr},
      {"typed and deleted again, Beenden",
       Eingabe::geloescht,
       Befehl::beenden,
       {},
       nullptr,
       std::nullopt,
       "",
       false,
       false,
       nullptr},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    TearDown();
    SetUp();
    speichern_ = {};
    ASSERT_NO_FATAL_FAILURE(Erster_Start(fall.eingabe));
    speichern_.antworten = fall.antworten;
    if (fall.speichern_als != nullptr) speichern_.dateien = {ordner_ / fall.speichern_als};
    if (fall.speichern_scheitert) fs::create_directories(ordner_ / fall.speichern_als);
    const int lampe = F().Lampe().Compile_Status();
    ASSERT_NO_FATAL_FAILURE(Ausfuehren(fall.befehl));

    if (fall.frage) {
      ASSERT_EQ(speichern_.fragen.size(), fall.fragen);
      EXPECT_EQ(speichern_.fragen[0].art, *fall.frage);
      EXPECT_NE(speichern_.fragen[0].text.find("in keiner Datei gespeichert"), std::string::npos);
    } else {
      EXPECT_TRUE(speichern_.fragen.empty()) << speichern_.fragen[0].text;
    }
    // "Speichern unter" opens in the program folder.
    if (fall.eingabe == Eingabe::getippt && (fall.speichern_als != nullptr || !fall.frage)) {
      ASSERT_FALSE(speichern_.vorschlaege.empty());
      EXPECT_EQ(speichern_.vorschlaege[0], programm_);
    }
    if (fall.speichern_als != nullptr && !fall.speichern_scheitert) {
      EXPECT_EQ(Lesen(ordner_ / "p" / "neu.pas"), kGetippt);
    } else {
      EXPECT_FALSE(fs::is_regular_file(ordner_ / "p" / "neu.pas"));
    }
    // The new program's folder and files exist only once it is shown.
    if (fall.befehl == Befehl::neu) {
      EXPECT_EQ(fs::exists(ordner_ / "zweit"), std::string(fall.programm) == "Zweit");
      if (fs::exists(ordner_ / "zweit")) {
        EXPECT_TRUE(fs::exists(ordner_ / "zweit" / "Zweit.pas"));
        EXPECT_TRUE(fs::exists(ordner_ / "zweit" / "SYSTEM.INC"));
      }
    }
    EXPECT_EQ(F().isVisible(), fall.offen);
    EXPECT_EQ(F().windowTitle().toStdString(), std::string("TIVORA64 - Version 1.7 - ") + fall.programm + ".pas");
    EXPECT_EQ(Text() == kGetippt, fall.text_bleibt);
    if (fall.meldung != nullptr) {
      const Meldungsliste& m = p_->Meldungen();
      ASSERT_GT(m.Anzahl(), 0u);
      EXPECT_EQ(m.Zeilen().back(), fall.meldung);
      EXPECT_EQ(m.Zeichenfarbe(m.Anzahl() - 1),
                std::string_view(fall.meldung).starts_with("*** Fehler") ? FARBE_ROT : FARBE_DUNKELBLAU);
    }
    // A command that compiled nothing leaves the lamp as it was.
    if (fall.befehl == Befehl::kompilieren && std::string_view(fall.programm).empty()) {
      EXPECT_EQ(F().Lampe().Compile_Status(), lampe);
    }
    // The program the text became is compiled, and its image runs.
    if (fall.befehl == Befehl::kompilieren && !std::string_view(fall.programm).empty()) {
      EXPECT_EQ(PORTB_nach_Lauf(ordner_ / "p" / "neu.hex"), 42);
    }
  }
}

}  // namespace
}  // namespace tivora::test
