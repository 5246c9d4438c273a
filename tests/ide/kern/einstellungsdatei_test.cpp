#include "ide/kern/einstellungsdatei.h"

#include <gtest/gtest.h>

namespace tivora {
namespace {

TEST(Einstellungsdatei, MissingKeysTakeTheirDefaults) {
  Ini_Datei ini;
  ini.Text_setzen("[IDE]\nHeight=700\n");
  Einstellungen e;
  Fensterdaten f;
  Einstellungen_einlesen(ini, {}, e, f);
  Caret_einlesen(ini, f);
  EXPECT_EQ(f.Left, 200);
  EXPECT_EQ(f.Top, 100);
  EXPECT_EQ(f.Width, 200);
  EXPECT_EQ(f.Height, 700);
  EXPECT_EQ(f.PageControl1_Height, 650);
  EXPECT_EQ(f.CaretX, 1);
  EXPECT_EQ(f.CaretY, 1);
  EXPECT_EQ(e.Item_Index_FontGroesse, 1);
  EXPECT_EQ(e.Item_Index_Meldungen_FontGroesse, 1);
  EXPECT_EQ(e.Prommer_Index, 1);
  EXPECT_EQ(e.PageControl_Index, 1);
  EXPECT_EQ(e.Debugger_Left, 200);
  EXPECT_EQ(e.Debugger_Top, 100);
  EXPECT_EQ(e.ComPort, "COM1");
  EXPECT_EQ(e.Index_BaudRate, 1);
  EXPECT_EQ(e.Device_Index, 0);
  EXPECT_FALSE(e.TRC_Datei_erzeugen);
}

TEST(Einstellungsdatei, TheArgumentReplacesTheSourceAndOnlyItsLastExtensionIsCut) {
  Ini_Datei ini;
  ini.Text_setzen("[SYSTEM]\nsource_path=C:\\alt\nsource_name=alt\n");
  Einstellungen e;
  Fensterdaten f;
  Einstellungen_einlesen(ini, {}, e, f);
  EXPECT_EQ(e.source_path, "C:/alt");
  Einstellungen_einlesen(ini, "/x/prog.alt.pas", e, f);
  EXPECT_EQ(e.source_path, "/x");
  EXPECT_EQ(e.source_name, "prog.alt");
  Quelle_setzen(e, "/p/test.v2.PAS");
  EXPECT_EQ(e.source_name, "test.v2");
}

TEST(Einstellungsdatei, ANewFileHoldsEveryKeyInTheFixedOrder) {
  Ini_Datei ini;
  Einstellungen e;
  e.source_path = "/p";
  e.source_name = "test";
  e.TRC_Datei_erzeugen = true;
  e.ComPort = "/dev/ttyUSB0";
  Fensterdaten f;
  f.CaretX = 3;
  f.CaretY = 9;
  Einstellungen_schreiben(ini, e, f);
  EXPECT_EQ(ini.Text(),
            "[SYSTEM]\nsource_path=/p\nsource_name=test\nTRC_Datei_erzeugen=1\nLOG_Dateien_erzeugen=0\n"
            "[IDE]\nLeft=427\nTop=168\nWidth=1106\nHeight=801\nCaretY=9\nCaretX=3\n"
            "Item_Index_FontGroesse=0\nItem_Index_Meldungen_FontGroesse=0\n"
            "[Device]\nDevice_Index=0\nBoard_Index=0\n"
            "[Prommer]\nPrommer_Index=0\nPort_Name=\nPort_Typ=\nPageControl_Index=0\n"
            "[Debugger]\nLeft=0\nTop=0\nIndex_BaudRate=0\nComPort=/dev/ttyUSB0\n");
}

}  // namespace
}  // namespace tivora
