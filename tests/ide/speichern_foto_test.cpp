// A screenshot of the question at exit, taken from a real X server: the main
// source cannot be written and its editor holds an edit, the user closes the
// window. The real message box is photographed above the main window and
// answered with "Zurück zum Fenster", which leaves the window open. Runs
// only when TIVORA_FOTO_ORDNER names the folder for the picture and the
// window is on an X server (tests/ide/xvfb_fenster_fotos.sh).
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "tests/ide/ide_fixture.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

class Fensterfotos_Speichern : public IDE_Test {
 protected:
  void SetUp() override {
    ordner = qEnvironmentVariable("TIVORA_FOTO_ORDNER").toStdString();
    if (ordner.empty() || QGuiApplication::platformName() != "xcb")
      GTEST_SKIP() << "nur unter X mit TIVORA_FOTO_ORDNER";
    IDE_Test::SetUp();
    eingerichtet_ = true;
  }
  void TearDown() override {
    if (eingerichtet_) IDE_Test::TearDown();
  }

  fs::path ordner;

 private:
  bool eingerichtet_ = false;
};

TEST_F(Fensterfotos_Speichern, FrageBeimBeenden) {
  const fs::path pas = Datei("p/blinklicht.pas", "PROGRAM Blinklicht;\nDEVICE = ATMEGA328P;\nBEGIN\nEND Blinklicht.\n");
  Datei("bin/TIVORA.ini", "[SYSTEM]\nsource_path=" + pas.parent_path().string() +
                              "\nsource_name=blinklicht\n[IDE]\nLeft=20\nTop=20\nWidth=1100\nHeight=760\n");
  fs::permissions(pas, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Programm& p = Starten();
  TForm_TV& f = p.Form_TV();
  f.Speicher_Rueckfragen_setzen(nullptr);  // the real message box
  p.Anzeigen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  Editor& e = f.SynEdit_PAS();
  e.setFocus();
  e.Caret_setzen(1, 3);
  QTest::keyClicks(&e, "  PORTB := 1;");
  QTest::keyClick(&e, Qt::Key_Return);
  ASSERT_TRUE(e.isModified());

  bool fotografiert = false;
  QString knopf_text;
  std::function<void()> warten;
  warten = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
      QTimer::singleShot(50, warten);
      return;
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
    QTest::qWait(400);
    const QPixmap bild = QGuiApplication::primaryScreen()->grabWindow(0);
    fotografiert = bild.save(QString::fromStdString((ordner / "frage_beim_beenden.png").string()), "PNG");
    for (QAbstractButton* k : box->buttons())
      if (k->text() == QStringLiteral("Zurück zum Fenster")) {
        knopf_text = k->text();
        QTest::mouseClick(k, Qt::LeftButton);
      }
  };
  QTimer::singleShot(0, warten);
  f.close();

  EXPECT_TRUE(fotografiert);
  EXPECT_EQ(knopf_text.toStdString(), "Zurück zum Fenster");
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(e.isModified());
}

}  // namespace
}  // namespace tivora::test
