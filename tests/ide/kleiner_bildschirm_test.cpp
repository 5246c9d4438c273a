// Every window on a screen of 640 x 480: it lies wholly on the screen, none
// of its controls overlaps another, and each control can be scrolled into
// view and then be hit by a click at its place in the window. Runs only on
// such a screen: offscreen with a screen of that size (ctest
// kleiner_bildschirm_offscreen) and in a real X server of that size
// (tests/ide/xvfb_kleiner_bildschirm.sh), which also saves a screenshot of
// the whole screen with each window into TIVORA_FOTO_ORDNER.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <string>
#include <vector>

#include "ide/einstellungen_form.h"
#include "ide/form_neu.h"
#include "ide/hauptfenster.h"
#include "tests/ide/zielwerkzeuge_hilfen.h"
#include "tools/fenster/form_debugger.h"
#include "tools/fenster/form_device.h"
#include "tools/fenster/form_prommer.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

constexpr QSize KLEIN(640, 480);

class Kleiner_Bildschirm : public Zielwerkzeug_Test {
 protected:
  void SetUp() override {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (s == nullptr || s->geometry().size() != KLEIN) GTEST_SKIP() << "nur auf einem Bildschirm von 640 x 480";
    Zielwerkzeug_Test::SetUp();
    eingerichtet_ = true;
    fotos_ = qEnvironmentVariable("TIVORA_FOTO_ORDNER").toStdString();
    if (QGuiApplication::platformName() != "xcb") fotos_.clear();
    Mit_Einstellungen("[IDE]\nLeft=0\nTop=0\nWidth=1106\nHeight=801\n[Device]\nDevice_Index=9\nBoard_Index=1\n"
                      "[Prommer]\nPrommer_Index=9\nPageControl_Index=0\n[Debugger]\nLeft=900\nTop=700\n",
                      "blinklicht", "PROGRAM Blinklicht;\nDEVICE = ATMEGA2560;\nBEGIN\nEND Blinklicht.\n");
    p_->Anzeigen();
  }
  void TearDown() override {
    if (eingerichtet_) Zielwerkzeug_Test::TearDown();
  }

  QRect Platz() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

  // The whole screen as the X server shows it.
  void Fotografieren(const std::string& name) {
    if (fotos_.empty()) return;
    QTest::qWait(300);
    const QPixmap bild = QGuiApplication::primaryScreen()->grabWindow(0);
    ASSERT_FALSE(bild.isNull());
    ASSERT_TRUE(bild.save(QString::fromStdString((fotos_ / name).string()), "PNG")) << name;
  }

  // The controls a user works with, and the pictures and labels beside
  // them; a combo box counts once (not its own edit).
  static std::vector<QWidget*> Bedienelemente(QWidget& fenster) {
    std::vector<QWidget*> liste;
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
      if (!w->isVisible() || w->window() != &fenster) continue;
      if (qobject_cast<QComboBox*>(w->parentWidget()) != nullptr) continue;
      if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
          qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QTabBar*>(w))
        liste.push_back(w);
    }
    return liste;
  }

  // The part of `w` its parents let show (a picture in a scroll area of its
  // own shows only as far as that area), in the coordinates of the window's
  // scrolled contents `inhalt`.
  static QRect Teil(const QWidget& w, const QWidget& inhalt) {
    QRect r(w.mapTo(&inhalt, QPoint(0, 0)), w.size());
    for (const QWidget* p = w.parentWidget(); p != nullptr && p != &inhalt; p = p->parentWidget())
      r &= QRect(p->mapTo(&inhalt, QPoint(0, 0)), p->size());
    return r;
  }

  // Scrolls as a user does until the part `teil` of the contents shows
  // whole, or from its top left corner on where it is larger than the
  // visible area.
  static void Zeigen(QScrollArea& r, const QRect& teil) {
    const auto rollen = [](QScrollBar& leiste, int anfang, int laenge, int sicht) {
      int wert = leiste.value();
      if (laenge > sicht || anfang < wert) {
        wert = anfang;
      } else if (anfang + laenge > wert + sicht) {
        wert = anfang + laenge - sicht;
      }
      leiste.setValue(wert);
    };
    rollen(*r.horizontalScrollBar(), teil.x(), teil.width(), r.viewport()->width());
    rollen(*r.verticalScrollBar(), teil.y(), teil.height(), r.viewport()->height());
    QApplication::processEvents();
  }
  static void Zeigen(QScrollArea& r, const QWidget& w) { Zeigen(r, Teil(w, *r.widget())); }

  // The window lies on the screen; no two controls overlap; each control,
  // scrolled into view, shows at least its top left part (the whole of it
  // where it is not larger than the visible area) and is the widget a click
  // at that place reaches.
  void Bedienbar_pruefen(Nebenfenster& f, const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QScrollArea& r = f.Rollbereich();
    const QWidget& inhalt = *r.widget();
    r.horizontalScrollBar()->setValue(0);
    r.verticalScrollBar()->setValue(0);
    EXPECT_TRUE(Platz().contains(f.frameGeometry()))
        << name << " " << f.frameGeometry().x() << "," << f.frameGeometry().y() << " "
        << f.frameGeometry().width() << "x" << f.frameGeometry().height();
    Fotografieren("klein_" + name + ".png");

    const std::vector<QWidget*> elemente = Bedienelemente(f);
    ASSERT_GT(elemente.size(), 3u);
    for (std::size_t i = 0; i < elemente.size(); ++i)
      for (std::size_t j = i + 1; j < elemente.size(); ++j) {
        const QWidget& a = *elemente[i];
        const QWidget& b = *elemente[j];
        if (a.isAncestorOf(&b) || b.isAncestorOf(&a)) continue;
        EXPECT_FALSE(Teil(a, inhalt).intersects(Teil(b, inhalt)))
            << a.metaObject()->className() << " " << a.objectName().toStdString() << " / "
            << b.metaObject()->className() << " " << b.objectName().toStdString();
      }

    for (QWidget* w : elemente) {
      const QRect teil = Teil(*w, inhalt);
      Zeigen(r, teil);
      const QRect sichtbar = QRect(r.viewport()->mapTo(&f, QPoint(0, 0)), r.viewport()->size());
      const QRect ort = teil.translated(inhalt.mapTo(&f, QPoint(0, 0)));
      const std::string was = std::string(w->metaObject()->className()) + " " + w->objectName().toStdString();
      if (ort.width() <= sichtbar.width() && ort.height() <= sichtbar.height()) {
        EXPECT_TRUE(sichtbar.contains(ort)) << was;
      } else {
        EXPECT_TRUE(sichtbar.contains(ort.topLeft() + QPoint(4, 4))) << was;
      }
      const QPoint mitte = ort.intersected(sichtbar).center();
      QWidget* getroffen = f.childAt(mitte);
      EXPECT_TRUE(getroffen == w || w->isAncestorOf(getroffen)) << was;
    }
  }

  // Scrolls `knopf` into view and clicks it at its place in the window, as
  // the window system delivers a click there.
  static void Gerollt_klicken(Nebenfenster& f, QWidget& knopf) {
    Zeigen(f.Rollbereich(), knopf);
    const QPoint ort = knopf.mapTo(&f, QPoint(knopf.width() / 2, knopf.height() / 2));
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, Qt::NoModifier, ort);
    QApplication::processEvents();
  }

  // Scrolls to the window's close button and clicks it: the window hides.
  static void Schliessen_klicken(Nebenfenster& f, QWidget& knopf) {
    Gerollt_klicken(f, knopf);
    EXPECT_FALSE(f.isVisible());
  }

  // Opens a window with its tool button, or through the tool bar's
  // extension menu where the button does not fit.
  void Oeffnen(Werkzeugknopf knopf) {
    p_->Form_TV().Werkzeug(knopf)->trigger();
    QApplication::processEvents();
  }

  fs::path fotos_;

 private:
  bool eingerichtet_ = false;
};

// Stored for a larger screen, the main window comes onto this one; the tool
// buttons that do not fit are behind the tool bar's extension button.
TEST_F(Kleiner_Bildschirm, TheMainWindowFitsTheScreen) {
  TForm_TV& f = p_->Form_TV();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_TRUE(Platz().contains(f.frameGeometry()));
  const QWidget* erweiterung = f.ToolBar1().findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
  ASSERT_NE(erweiterung, nullptr);
  EXPECT_TRUE(erweiterung->isVisible());
  Fotografieren("klein_hauptfenster.png");
}

TEST_F(Kleiner_Bildschirm, TheProgrammerWindowScrollsToEveryControl) {
  Oeffnen(Werkzeugknopf::Prommer);
  TForm_Prommer& f = p_->Form_Prommer();
  Bedienbar_pruefen(f, "programmer");
  Tab_klicken(f.PageControl_Prommer(), TForm_Prommer::SEITE_FUSES);
  Bedienbar_pruefen(f, "fuses");
  Zeigen(f.Rollbereich(), f.Button_Close());
  Fotografieren("klein_programmer_gerollt.png");
  Schliessen_klicken(f, f.Button_Close());
}

TEST_F(Kleiner_Bildschirm, TheDeviceWindowScrollsToEveryControl) {
  Oeffnen(Werkzeugknopf::Device);
  TForm_Device& f = p_->Form_Device();
  Bedienbar_pruefen(f, "device");
  Schliessen_klicken(f, f.Button_Close());
}

// Stored at a place of a larger screen, the debugger comes back onto this one.
TEST_F(Kleiner_Bildschirm, TheDebuggerWindowFitsTheScreen) {
  Oeffnen(Werkzeugknopf::Debugger);
  TForm_Debugger& f = p_->Form_Debugger();
  Bedienbar_pruefen(f, "debugger");
  Gerollt_klicken(f, f.Button_dbg_aktiv());
  EXPECT_EQ(f.Button_dbg_aktiv().text(), "DBG deaktivieren");
  Schliessen_klicken(f, f.BitBtn_Close());
}

TEST_F(Kleiner_Bildschirm, TheNewProgramDialogScrollsToEveryControl) {
  Oeffnen(Werkzeugknopf::Datei_neu);
  TForm_Neu& f = p_->Form_Neu();
  Bedienbar_pruefen(f, "neue_datei");
  Schliessen_klicken(f, f.Button_Schliessen());
}

TEST_F(Kleiner_Bildschirm, TheSettingsDialogFitsTheScreen) {
  Oeffnen(Werkzeugknopf::Einstellungen);
  TEinstellungen_Form& f = p_->Einstellungen_Form();
  Bedienbar_pruefen(f, "einstellungen");
  const bool vorher = p_->Einstellungen().LOG_Dateien_erzeugen;
  Gerollt_klicken(f, f.CheckBox_LOG_Dateien());
  EXPECT_NE(p_->Einstellungen().LOG_Dateien_erzeugen, vorher);
}

}  // namespace
}  // namespace tivora::test
