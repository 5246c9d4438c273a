// Screenshots of the programmer window (page "Flash" after a signature read,
// page "HL FUSES" after a fuse read) and of the device window, taken from a
// real X server. Runs only when TIVORA_FOTO_ORDNER names the folder for the
// pictures and the windows are on an X server
// (tests/ide/xvfb_fenster_fotos.sh, scripts/fenster_bilder.sh).
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "tests/prommer/stk500_peer.h"
#include "tools/fenster/form_device.h"
#include "tools/fenster/form_prommer.h"
#include "tests/ide/zielwerkzeuge_hilfen.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

class Fensterfotos : public Zielwerkzeug_Test {
 protected:
  void SetUp() override {
    ordner = qEnvironmentVariable("TIVORA_FOTO_ORDNER").toStdString();
    if (ordner.empty() || QGuiApplication::platformName() != "xcb")
      GTEST_SKIP() << "nur unter X mit TIVORA_FOTO_ORDNER";
    Zielwerkzeug_Test::SetUp();
    eingerichtet_ = true;
  }
  void TearDown() override {
    if (eingerichtet_) Zielwerkzeug_Test::TearDown();
  }

  // The window as the X server shows it.
  void Fotografieren(QWidget& fenster, const std::string& name) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QTest::qWait(300);
    const QPixmap bild = QGuiApplication::primaryScreen()->grabWindow(fenster.winId());
    ASSERT_FALSE(bild.isNull());
    ASSERT_TRUE(bild.save(QString::fromStdString((ordner / name).string()), "PNG")) << name;
  }

  void Warten(TForm_Prommer& f) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Steuerung().Laeuft(); }, 30'000));
  }

  fs::path ordner;

 private:
  bool eingerichtet_ = false;
};

TEST_F(Fensterfotos, ProgrammerUndDeviceFenster) {
  Stk500_Peer peer;
  Programm& p = Mit_Einstellungen("[Device]\nDevice_Index=5\n[Prommer]\nPrommer_Index=9\nPageControl_Index=0\n",
                                  "blinklicht", "PROGRAM Blinklicht;\nDEVICE = ATMEGA328P;\nBEGIN\nEND Blinklicht.\n");
  TForm_Prommer& f = p.Form_Prommer();
  f.move(20, 20);
  f.Anzeigen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  QLineEdit& port = *f.ComboBoxPort().lineEdit();
  port.selectAll();
  QTest::keyClicks(&port, QString::fromStdString(peer.Port()));
  QTest::keyClick(&port, Qt::Key_Return);

  QTest::mouseClick(&f.Button_Read_Signature(), Qt::LeftButton);
  Warten(f);
  Fotografieren(f, "programmer.png");

  Tab_klicken(f.PageControl_Prommer(), TForm_Prommer::SEITE_FUSES);
  QTest::mouseClick(&f.Button_Read_Fuses(), Qt::LeftButton);
  Warten(f);
  Fotografieren(f, "fuses.png");
  f.hide();

  TForm_Device& d = p.Form_Device();
  d.move(20, 20);
  d.Anzeigen();
  Fotografieren(d, "device.png");
  // A pinout too fine for the picture area: shown readable, scrolling.
  Auswaehlen(d.ComboBox_ATMEGA_Typ(), 9);
  Fotografieren(d, "device_2560.png");
}

}  // namespace
}  // namespace tivora::test
