// Journey 5: the fuses of an ATmega328P on the STK500 peer, through the
// real avrdude. The programmer window is opened from the tool bar, the
// programmer and its port are picked, the page "HL FUSES" is clicked; the
// fuses are read, one bit (EESAVE) is ticked, written and read back; then
// the preset "Quarz 16 MHz" writes both bytes and reads them back.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "tests/reisen/reise.h"
#include "tests/prommer/stk500_peer.h"
#include "tools/fenster/form_prommer.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

TEST_F(Reise, R5_FusesReadOneBitChangedWrittenAndReadBackThenAPreset) {
  Stk500_Peer peer;  // H=D9, L=62 as an ATmega328P leaves the factory
  const fs::path pas = Datei("p/leer.pas", "PROGRAM Leer;\nDEVICE = ATMEGA328P;\nBEGIN\nEND Leer.\n");
  Einstellungsdatei("[SYSTEM]\nsource_path=" + pas.parent_path().string() +
                    "\nsource_name=leer\n[IDE]\nLeft=0\nTop=0\nWidth=1106\nHeight=801\n[Device]\nDevice_Index=5\n");
  Starten_und_zeigen();
  TForm_Prommer& f = Programmer_einrichten(peer.Port());
  EXPECT_EQ(f.Edit_ATMEGA_Typ().text(), "ATMEGA328P");
  Tab_waehlen(f.PageControl_Prommer(), TForm_Prommer::SEITE_FUSES);
  QListWidget& h = f.CheckListBox_HFuses();
  QListWidget& l = f.CheckListBox_LFuses();
  ASSERT_EQ(h.count(), 8);
  ASSERT_EQ(l.count(), 8);

  // --- Read: the bytes and their bits (a ticked box is a programmed bit, 0).
  Prommer_Befehl(f.Button_Read_Fuses());
  const QStringList gelesen = {"... FUSES gelesen", "... avrdude wurde erfolgreich beendet (Exit-Code 0)"};
  EXPECT_EQ(Prommer_Meldungen().mid(Prommer_Meldungen().size() - 2), gelesen)
      << Prommer_Meldungen().join('\n').toStdString();
  EXPECT_EQ(f.Edit_FUSE_Hfuse().text(), "D9");
  EXPECT_EQ(f.Edit_FUSE_Lfuse().text(), "62");
  // The lists run from bit 7 down to bit 0: 0xD9 has bits 5, 2 and 1 programmed.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(h.item(i)->checkState() == Qt::Checked, i == 2 || i == 5 || i == 6) << i;
  Foto(f, "reise5_01_fuses_gelesen");

  // --- EESAVE (bit 3) ticked: the byte follows at once; written, read back.
  ASSERT_TRUE(h.item(4)->text().contains("EESAVE")) << h.item(4)->text().toStdString();
  Haken(h, 4);
  EXPECT_EQ(h.item(4)->checkState(), Qt::Checked);
  EXPECT_EQ(f.Edit_FUSE_Hfuse().text(), "D1");
  Prommer_Befehl(f.Button_Write_Fuses());
  EXPECT_EQ(peer.Zustand().HFuse, 0xD1);
  EXPECT_EQ(peer.Zustand().LFuse, 0x62);
  Prommer_Befehl(f.Button_Read_Fuses());
  EXPECT_EQ(Prommer_Meldungen().mid(Prommer_Meldungen().size() - 2), gelesen);
  EXPECT_EQ(f.Edit_FUSE_Hfuse().text(), "D1");
  EXPECT_EQ(f.Edit_FUSE_Lfuse().text(), "62");
  EXPECT_EQ(h.item(4)->checkState(), Qt::Checked);
  Foto(f, "reise5_02_bit_geschrieben");

  // --- Preset "Quarz 16 MHz": both bytes written, then read back.
  const TForm_Prommer::Preset_Elemente& quarz = f.Preset(1);
  EXPECT_EQ(quarz.Button->text(), "Quarz 16 MHz");
  EXPECT_EQ(quarz.Labels[0]->text(), "H=D9H  L=FFH");
  Klicken(*quarz.Button);
  ASSERT_TRUE(Warten_bis([&] {
    return !f.Steuerung().Laeuft() && Prommer_Meldungen().mid(Prommer_Meldungen().size() - 2) == gelesen &&
           f.Edit_FUSE_Lfuse().text() == "FF";
  })) << Prommer_Meldungen().join('\n').toStdString();
  EXPECT_EQ(peer.Zustand().HFuse, 0xD9);
  EXPECT_EQ(peer.Zustand().LFuse, 0xFF);
  EXPECT_EQ(f.Edit_FUSE_Hfuse().text(), "D9");
  EXPECT_EQ(h.item(4)->checkState(), Qt::Unchecked);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(l.item(i)->checkState(), Qt::Unchecked) << i;
  EXPECT_TRUE(quarz.Button->isEnabled());
  Foto(f, "reise5_03_preset");
  EXPECT_EQ(peer.Zaehler().Unbekannt, 0);
}

}  // namespace
}  // namespace tivora::test
