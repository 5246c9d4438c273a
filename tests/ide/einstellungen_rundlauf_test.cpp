// The settings file through a whole program run: read at start, written at
// close, compared byte for byte.
#include <QLabel>

#include "ide/hauptfenster.h"
#include "tests/ide/ide_fixture.h"
#include "tools/fenster/form_debugger.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

// Replaces every occurrence of marke with wert. The next search starts just past the inserted
// value, so a wert that itself contains marke is never replaced again. For example, "$T/p;$T" with
// "$T" and "/tmp/a" gives "/tmp/a/p;/tmp/a".
std::string Ersetzen(std::string text, const std::string& marke, const std::string& wert) {
  for (std::size_t p = text.find(marke); p != std::string::npos; p = text.find(marke, p + wert.size()))
    text.replace(p, marke.size(), wert);
  return text;
}

// A complete settings file, with every section and key in the order the program writes them. The
// "vollstaendig" case expects it back byte for byte, and both argument cases start from it. "$T"
// is turned into the test folder by Ersetzen before the file is written.
constexpr const char* kVoll =
    "[SYSTEM]\nsource_path=$T/p\nsource_name=test\nTRC_Datei_erzeugen=1\nLOG_Dateien_erzeugen=0\n"
    "[IDE]\nLeft=30\nTop=40\nWidth=900\nHeight=700\nCaretY=3\nCaretX=2\n"
    "Item_Index_FontGroesse=2\nItem_Index_Meldungen_FontGroesse=1\n"
    "[Device]\nDevice_Index=4\nBoard_Index=2\n"
    "[Prommer]\nPrommer_Index=1\nPort_Name=/dev/ttyUSB0\nPort_Typ=USB Serial\nPageControl_Index=1\n"
    "[Debugger]\nLeft=200\nTop=100\nIndex_BaudRate=1\nComPort=/dev/ttyACM0\n";

// One start-and-close case. The expected source_path and source_name are checked in the settings
// right after the start, and the path also in the main window's label.
struct Rundlauf {
  const char* name;
  const char* vorher;         // settings file before the start; nullptr: none
  std::vector<std::string> argumente;
  const char* gewaehlt;       // the open dialog's answer
  const char* arbeitsordner;  // below the test folder
  const char* nachher;        // settings file after the close
  const char* source_path;
  const char* source_name;
};

// Adds nothing; the folders, Datei, Lesen, Starten, Schliessen and dialog_gefragt_ come from
// IDE_Test.
class Einstellungen_Rundlauf : public IDE_Test {};

TEST_F(Einstellungen_Rundlauf, EachFileIsWrittenBackAsExpected) {
  const std::string programm = "PROGRAM Test;\nDEVICE = ATMEGA8;\nBEGIN\nEND Test.\n";
  // The cases show how the file is written back. Keys keep the spelling they were read with, such
  // as lower case. Missing keys are added at the end of their own section, and missing sections
  // are appended in a fixed order. Comments, unknown keys and sections, blank lines and CRLF
  // endings are kept. "Top=oben" becomes 100 and "Device_Index=3x" becomes 0. An argument's name
  // loses only ".pas": "prog.alt.pas" gives "prog.alt".
  const Rundlauf faelle[] = {
      {"ohne Datei", nullptr, {}, "$T/p/test.pas", "",
       "[SYSTEM]\nsource_path=$T/p\nsource_name=test\nTRC_Datei_erzeugen=0\nLOG_Dateien_erzeugen=0\n"
       "[IDE]\nLeft=427\nTop=168\nWidth=1106\nHeight=801\nCaretY=1\nCaretX=1\n"
       "Item_Index_FontGroesse=0\nItem_Index_Meldungen_FontGroesse=0\n"
       "[Device]\nDevice_Index=0\nBoard_Index=0\n"
       "[Prommer]\nPrommer_Index=0\nPort_Name=\nPort_Typ=\nPageControl_Index=0\n"
       "[Debugger]\nLeft=0\nTop=0\nIndex_BaudRate=0\nComPort=\n",
       "$T/p", "test"},
      {"ohne Datei, Name mit Punkt", nullptr, {}, "$T/p/test.v2.pas", "",
       "[SYSTEM]\nsource_path=$T/p\nsource_name=test.v2\nTRC_Datei_erzeugen=0\nLOG_Dateien_erzeugen=0\n"
       "[IDE]\nLeft=427\nTop=168\nWidth=1106\nHeight=801\nCaretY=1\nCaretX=1\n"
       "Item_Index_FontGroesse=0\nItem_Index_Meldungen_FontGroesse=0\n"
       "[Device]\nDevice_Index=0\nBoard_Index=0\n"
       "[Prommer]\nPrommer_Index=0\nPort_Name=\nPort_Typ=\nPageControl_Index=0\n"
       "[Debugger]\nLeft=0\nTop=0\nIndex_BaudRate=0\nComPort=\n",
       "$T/p", "test.v2"},
      {"ohne Datei, mit Argument", nullptr, {"p/test.pas"}, "", "",
       "[SYSTEM]\nsource_path=$T/p\nsource_name=test\nTRC_Datei_erzeugen=0\nLOG_Dateien_erzeugen=0\n"
       "[IDE]\nLeft=427\nTop=168\nWidth=1106\nHeight=801\nCaretY=1\nCaretX=1\n"
       "Item_Index_FontGroesse=0\nItem_Index_Meldungen_FontGroesse=0\n"
       "[Device]\nDevice_Index=0\nBoard_Index=0\n"
       "[Prommer]\nPrommer_Index=0\nPort_Name=\nPort_Typ=\nPageControl_Index=0\n"
       "[Debugger]\nLeft=0\nTop=0\nIndex_BaudRate=0\nComPort=\n",
       "$T/p", "test"},
      {"vollstaendig", kVoll, {}, "", "", kVoll, "$T/p", "test"},
      {"kleine Schluessel",
       "[system]\nsource_path=$T/p\nsource_name=test\ntrc_datei_erzeugen=1\n"
       "[ide]\nleft=30\ntop=40\nwidth=900\nheight=700\ncarety=3\ncaretx=2\n",
       {}, "", "",
       "[system]\nsource_path=$T/p\nsource_name=test\ntrc_datei_erzeugen=1\nLOG_Dateien_erzeugen=0\n"
       "[ide]\nleft=30\ntop=40\nwidth=900\nheight=700\ncarety=3\ncaretx=2\n"
       "Item_Index_FontGroesse=1\nItem_Index_Meldungen_FontGroesse=1\n"
       "[Device]\nDevice_Index=0\nBoard_Index=0\n"
       "[Prommer]\nPrommer_Index=1\nPort_Name=\nPort_Typ=\nPageControl_Index=1\n"
       "[Debugger]\nLeft=200\nTop=100\nIndex_BaudRate=1\nComPort=COM1\n",
       "$T/p", "test"},
      {"eigene Schluessel und Kommentare",
       "; TIVORA von Hand\r\n[SYSTEM]\r\nsource_path=$T/p\r\nsource_name=test\r\nmein_schluessel=42\r\n\r\n"
       "# Fenster\r\n[IDE]\r\nLeft=30\r\nTop=40\r\nWidth=900\r\nHeight=700\r\n[Eigenes]\r\nx=y\r\n",
       {}, "", "",
       "; TIVORA von Hand\r\n[SYSTEM]\r\nsource_path=$T/p\r\nsource_name=test\r\nmein_schluessel=42\r\n"
       "TRC_Datei_erzeugen=0\r\nLOG_Dateien_erzeugen=0\r\n\r\n"
       "# Fenster\r\n[IDE]\r\nLeft=30\r\nTop=40\r\nWidth=900\r\nHeight=700\r\nCaretY=1\r\nCaretX=1\r\n"
       "Item_Index_FontGroesse=1\r\nItem_Index_Meldungen_FontGroesse=1\r\n[Eigenes]\r\nx=y\r\n"
       "[Device]\r\nDevice_Index=0\r\nBoard_Index=0\r\n"
       "[Prommer]\r\nPrommer_Index=1\r\nPort_Name=\r\nPort_Typ=\r\nPageControl_Index=1\r\n"
       "[Debugger]\r\nLeft=200\r\nTop=100\r\nIndex_BaudRate=1\r\nComPort=COM1\r\n",
       "$T/p", "test"},
      {"Zahl mit Fehler",
       "[IDE]\nLeft=30\nTop=oben\nWidth=900\nHeight=700\n[Device]\nDevice_Index=3x\n", {}, "", "",
       "[IDE]\nLeft=30\nTop=100\nWidth=900\nHeight=700\nCaretY=1\nCaretX=1\n"
       "Item_Index_FontGroesse=1\nItem_Index_Meldungen_FontGroesse=1\n"
       "[Device]\nDevice_Index=0\nBoard_Index=0\n"
       "[SYSTEM]\nsource_path=\nsource_name=\nTRC_Datei_erzeugen=0\nLOG_Dateien_erzeugen=0\n"
       "[Prommer]\nPrommer_Index=1\nPort_Name=\nPort_Typ=\nPageControl_Index=1\n"
       "[Debugger]\nLeft=200\nTop=100\nIndex_BaudRate=1\nComPort=COM1\n",
       "", ""},
      {"Argument mit zwei Punkten", kVoll, {"/x/prog.alt.pas"}, "", "",
       "[SYSTEM]\nsource_path=/x\nsource_name=prog.alt\nTRC_Datei_erzeugen=1\nLOG_Dateien_erzeugen=0\n"
       "[IDE]\nLeft=30\nTop=40\nWidth=900\nHeight=700\nCaretY=1\nCaretX=1\n"
       "Item_Index_FontGroesse=2\nItem_Index_Meldungen_FontGroesse=1\n"
       "[Device]\nDevice_Index=4\nBoard_Index=2\n"
       "[Prommer]\nPrommer_Index=1\nPort_Name=/dev/ttyUSB0\nPort_Typ=USB Serial\nPageControl_Index=1\n"
       "[Debugger]\nLeft=200\nTop=100\nIndex_BaudRate=1\nComPort=/dev/ttyACM0\n",
       "/x", "prog.alt"},
      {"relatives Argument", kVoll, {"prog.pas"}, "", "projekt",
       "[SYSTEM]\nsource_path=$T/projekt\nsource_name=prog\nTRC_Datei_erzeugen=1\nLOG_Dateien_erzeugen=0\n"
       "[IDE]\nLeft=30\nTop=40\nWidth=900\nHeight=700\nCaretY=3\nCaretX=2\n"
       "Item_Index_FontGroesse=2\nItem_Index_Meldungen_FontGroesse=1\n"
       "[Device]\nDevice_Index=4\nBoard_Index=2\n"
       "[Prommer]\nPrommer_Index=1\nPort_Name=/dev/ttyUSB0\nPort_Typ=USB Serial\nPageControl_Index=1\n"
       "[Debugger]\nLeft=200\nTop=100\nIndex_BaudRate=1\nComPort=/dev/ttyACM0\n",
       "$T/projekt", "prog"},
  };
  for (const Rundlauf& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::string t = ordner_.string();
    // The previous case's close wrote a file, so it is removed to let a case with vorher ==
    // nullptr really start without one.
    fs::remove(programm_ / "TIVORA.ini");
    Datei("p/test.pas", programm);
    Datei("p/test.v2.pas", programm);
    Datei("projekt/prog.pas", programm);
    if (f.vorher != nullptr) Datei("bin/TIVORA.ini", Ersetzen(f.vorher, "$T", t));
    // Cleared so the check below sees only this start's dialog.
    dialog_gefragt_ = false;
    // An empty arbeitsordner means the test folder itself; a relative argument such as "prog.pas"
    // is resolved against this folder.
    const fs::path arbeitsordner = *f.arbeitsordner ? ordner_ / f.arbeitsordner : fs::path(ordner_);
    Programm& p = Starten(f.argumente, Ersetzen(f.gewaehlt, "$T", t), arbeitsordner);
    // The open dialog is asked only when neither a settings file nor an argument names a program.
    // For example, "ohne Datei, mit Argument" is not asked.
    EXPECT_EQ(dialog_gefragt_, f.vorher == nullptr && f.argumente.empty());
    EXPECT_EQ(p.Einstellungen().source_path, fs::path(Ersetzen(f.source_path, "$T", t)));
    EXPECT_EQ(p.Einstellungen().source_name, f.source_name);
    EXPECT_EQ(p.Form_TV().Label3().text().toStdString(), "Quell-Pfad: " + Ersetzen(f.source_path, "$T", t));
    Schliessen();
    // Compared as whole text, so order, spelling and line endings all count.
    EXPECT_EQ(Lesen(programm_ / "TIVORA.ini"), Ersetzen(f.nachher, "$T", t));
    // The current folder is set back to the test folder, so the next case and the checks after the
    // loop start from it.
    fs::current_path(ordner_);
  }
  // The example the relative argument named was found in the folder the
  // user typed it in, and nothing was written at the file-system root.
  EXPECT_FALSE(fs::exists("/prog.pas"));
  EXPECT_EQ(Lesen(ordner_ / "projekt" / "prog.pas"), programm);
}

// With no file and no argument the dialog is asked, and the run goes on with an empty source name.
TEST_F(Einstellungen_Rundlauf, AFirstStartWhoseDialogIsCancelledStillWritesTheFile) {
  Programm& p = Starten();
  EXPECT_TRUE(dialog_gefragt_);
  const auto& m = p.Meldungen();
  ASSERT_EQ(m.Anzahl(), 2u);
  EXPECT_EQ(m.Zeile(0), "TIVORA wurde gestartet ...");
  EXPECT_EQ(m.Zeichenfarbe(0), FARBE_GRUEN);
  // The empty name leaves only the extension in the message.
  EXPECT_EQ(m.Zeile(1), "Datei: .pas nicht gefunden ...");
  EXPECT_EQ(m.Zeichenfarbe(1), FARBE_DUNKELBLAU);
  Schliessen();
  // Closing still writes the file, with empty path and name at the head of [SYSTEM].
  EXPECT_NE(Lesen(programm_ / "TIVORA.ini").find("[SYSTEM]\nsource_path=\nsource_name=\n"), std::string::npos);
}

// A damaged settings file (binary data) starts the program with the
// defaults and a German message, and the program writes a clean file; a
// readable file with values out of every range starts it as well.
TEST_F(Einstellungen_Rundlauf, ABadSettingsFileStartsWithDefaultsAndIsWrittenClean) {
  // One readable section, then 4096 bytes. Because 151 is odd, (i * 151 + 7) % 256 takes each of
  // the 256 byte values 16 times, control bytes and zero among them.
  std::string binaer = "[SYSTEM]\nsource_name=x\n";
  for (int i = 0; i < 4096; ++i) binaer += static_cast<char>((i * 151 + 7) % 256);
  Datei("bin/TIVORA.ini", binaer);
  {
    Programm& p = Starten();
    // No open dialog, although the defaults leave no source name.
    EXPECT_FALSE(dialog_gefragt_);
    const auto& m = p.Meldungen();
    ASSERT_GE(m.Anzahl(), 2u);
    // The message is the second line, after the start message, and names the full path of the
    // settings file.
    EXPECT_EQ(m.Zeile(1), "*** Fehler: die Einstellungsdatei <" + (programm_ / "TIVORA.ini").string() +
                              "> ist beschaedigt (sie enthaelt Binaerdaten); es gelten die Vorgaben, beim "
                              "Beenden wird sie neu geschrieben");
    EXPECT_EQ(m.Zeichenfarbe(1), FARBE_ROT);
    EXPECT_EQ(p.Einstellungen().source_name, "");
    // The default Prommer_Index is 1, as in the written-back files of the round-trip cases.
    EXPECT_EQ(p.Einstellungen().Prommer_Index, 1);
    Schliessen();
  }
  const std::string sauber = Lesen(programm_ / "TIVORA.ini");
  // rfind with start 0 matches only at position 0, so this checks that the clean file begins with
  // [SYSTEM] and its defaults.
  EXPECT_EQ(sauber.rfind("[SYSTEM]\nsource_path=\nsource_name=\nTRC_Datei_erzeugen=0\n", 0), 0u) << sauber;
  // Every byte is a newline or at least 0x20 and not 0x7F. Bytes of 0x80 and above pass this
  // check.
  for (const char c : sauber) EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F));

  // A readable file with values at both ends of int32 and indices beyond any list, for the main
  // window, the debugger window and the tables.
  Datei("bin/TIVORA.ini",
        "[IDE]\nLeft=2147483647\nTop=-2147483648\nWidth=-5\nHeight=2147483647\nCaretX=-9\nCaretY=2147483647\n"
        "Item_Index_FontGroesse=99\nItem_Index_Meldungen_FontGroesse=-1\nPageControl1_Height=-2147483648\n"
        "[Device]\nDevice_Index=99999\nBoard_Index=-3\n"
        "[Prommer]\nPrommer_Index=-7\nPageControl_Index=42\n"
        "[Debugger]\nLeft=-2147483648\nTop=2147483647\nIndex_BaudRate=2147483647\n");
  {
    Programm& p = Starten();
    TForm_TV& f = p.Form_TV();
    // Found by this test under UndefinedBehaviorSanitizer: Qt's window edges
    // overflowed for such bounds. They are kept within a million pixels.
    EXPECT_LE(f.pos().x(), 1 << 20);
    EXPECT_GE(f.pos().y(), -(1 << 20));
    // The debugger window is opened through its tool action, so its stored bounds are applied as
    // well.
    f.Werkzeug(Werkzeugknopf::Debugger)->trigger();
    EXPECT_GE(p.Form_Debugger().pos().x(), -(1 << 20));
    EXPECT_LE(p.Form_Debugger().pos().y(), 1 << 20);
    Schliessen();
  }
  // The out-of-range Prommer_Index is written back as it was read, not replaced by the default.
  EXPECT_NE(Lesen(programm_ / "TIVORA.ini").find("[Prommer]\nPrommer_Index=-7\n"), std::string::npos);
}

}  // namespace
}  // namespace tivora::test
