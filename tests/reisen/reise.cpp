#include "tests/reisen/reise.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QPixmap>
#include <QSet>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <fstream>
#include <set>

#include "compiler/frontend/host.h"
#include "ide/compile_lampe.h"
#include "ide/editor.h"
#include "ide/form_neu.h"
#include "tools/fenster/form_debugger.h"
#include "tests/prommer/stk500_peer.h"
#include "tools/fenster/form_prommer.h"
#include "tools/fenster/meldungen_liste.h"

namespace tivora::test {

namespace fs = std::filesystem;

void Reise::SetUp() {
  // The journeys are about the windows as the X server shows them.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "die Reisen laufen nur in einem X-Server (xvfb-run)";
  IDE_Test::SetUp();
  // ports_ shares the list object with port_liste_, so ports put into port_liste_ later (as
  // Programmer_einrichten does) are the ones the started program lists.
  ports_ = port_liste_;
  const QString ordner = qEnvironmentVariable("TIVORA_REISE_BILDER");
  // Absolute: the program changes into its program folder.
  bilder_ = fs::absolute(ordner.isEmpty() ? fs::temp_directory_path() / "tivora_reisen_bilder"
                                          : fs::path(ordner.toStdString()));
  // The folder may already exist; a photograph of an earlier run with the same name is
  // overwritten.
  fs::create_directories(bilder_);
}

void Reise::TearDown() {
  // A program still open is closed first, because the checks below are about what is left once it
  // has ended.
  if (p_) Schliessen();
  // No run of avrdude may outlive its journey, and no message box of the
  // help or the debugger was asked for.
  EXPECT_TRUE(Kindprozesse().empty()) << "ein Programm laeuft noch";
  EXPECT_TRUE(hilfe_.meldungen.empty());
  EXPECT_TRUE(debugger_meldungen_.empty());
  IDE_Test::TearDown();
}

void Reise::Einstellungsdatei(const std::string& text) { Datei("bin/TIVORA.ini", text); }

Programm& Reise::Starten_und_zeigen(const fs::path& gewaehlt) {
  Start_Optionen o;
  o.Programmordner = programm_;
  o.Beschreibbar = [](const fs::path&) { return true; };
  o.Datenordner = ordner_ / "daten";
  o.Ports = ports_;
  o.Datei_waehlen = [this, gewaehlt](const fs::path& start) {
    dialog_gefragt_ = true;
    startordner_ = start;
    return gewaehlt;
  };
  p_ = std::make_unique<Programm>(std::move(o));
  p_->Form_TV().Hilfe_Anbindung_setzen(&hilfe_, &hilfe_);
  p_->Form_Neu().Rueckfragen_setzen(&neu_antworten_);
  p_->Form_Debugger().Fehlermeldung_setzen([this](const QString& text) { debugger_meldungen_.push_back(text); });
  p_->Anzeigen();
  // EXPECT rather than ASSERT: a fatal gtest assertion can only be used in a function returning
  // void, and this one returns a reference.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&p_->Form_TV()));
  return *p_;
}

// ---------------------------------------------------------------------------
// What a user does

void Reise::Werkzeug_klicken(Werkzeugknopf knopf) {
  TForm_TV& f = Haupt();
  // The tool button that shows the action is clicked, not the action triggered, so the click takes
  // the path a user's click takes.
  QWidget* w = f.ToolBar1().widgetForAction(f.Werkzeug(knopf));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible() && w->isEnabled());
  QTest::mouseClick(w, Qt::LeftButton);
}

void Reise::Klicken(QAbstractButton& knopf) {
  ASSERT_TRUE(knopf.isVisible()) << knopf.text().toStdString();
  ASSERT_TRUE(knopf.isEnabled()) << knopf.text().toStdString();
  QTest::mouseClick(&knopf, Qt::LeftButton);
}

void Reise::Tippen(QLineEdit& feld, const QString& text) {
  QTest::mouseClick(&feld, Qt::LeftButton);
  // Ctrl+A then Delete empties the field, so the typed text replaces the old text instead of being
  // added to it; the final check catches any change the field makes to what was typed.
  QTest::keyClick(&feld, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&feld, Qt::Key_Delete);
  QTest::keyClicks(&feld, text);
  ASSERT_EQ(feld.text(), text);
}

void Reise::Waehlen(QComboBox& combo, int index) {
  ASSERT_TRUE(combo.isVisible() && combo.isEnabled()) << combo.objectName().toStdString();
  ASSERT_GE(index, 0);
  ASSERT_LT(index, combo.count());
  // F4 opens the list as a click on the arrow does, without a release that
  // the list could take for the choice.
  QTest::keyClick(&combo, Qt::Key_F4);
  QAbstractItemView* liste = combo.view();
  // The popup list is a window of its own; its item rectangles only hold once it is exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(liste->window()));
  const QModelIndex eintrag = liste->model()->index(index, 0);
  // Scrolling first gives an entry beyond the visible part of the list a rectangle inside the
  // viewport.
  liste->scrollTo(eintrag);
  const QPoint mitte = liste->visualRect(eintrag).center();
  // The move before the click lets the popup follow the entry under the pointer, as a real pointer
  // would.
  QTest::mouseMove(liste->viewport(), mitte);
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, mitte);
  // The popup closing is the sign that the choice was taken; after 5 seconds the step fails.
  ASSERT_TRUE(Warten_bis([&] { return !liste->window()->isVisible(); }, std::chrono::seconds(5)));
  ASSERT_EQ(combo.currentIndex(), index);
}

void Reise::Waehlen(QComboBox& combo, const QString& text) {
  const int index = combo.findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  Waehlen(combo, index);
}

void Reise::Tab_waehlen(QTabWidget& seiten, int index) {
  QTabBar* leiste = seiten.tabBar();
  ASSERT_TRUE(seiten.isTabVisible(index));
  // The tab must be visible, because only then does tabRect give a place in the bar to click.
  QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(index).center());
  ASSERT_EQ(seiten.currentIndex(), index);
}

void Reise::Haken(QListWidget& liste, int zeile) {
  QListWidgetItem* eintrag = liste.item(zeile);
  ASSERT_NE(eintrag, nullptr) << zeile;
  liste.scrollToItem(eintrag);
  // The option is filled as for painting the item, so subElementRect returns the check box the
  // style draws; a click on the text would only select the entry.
  QStyleOptionViewItem o;
  o.initFrom(&liste);
  o.widget = &liste;
  o.rect = liste.visualItemRect(eintrag);
  o.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  o.text = eintrag->text();
  o.checkState = eintrag->checkState();
  o.font = liste.font();
  const QRect kaestchen = liste.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, &liste);
  QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, kaestchen.center());
}

namespace {

// The point of a text position in the editor's viewport, in the middle of
// its line.
QPoint Punkt(Editor& e, long position) {
  // x is the position's own x; y is the top of its line plus half the text height, for example top
  // 120 and height 16 give y 128.
  const int x = static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position));
  const int y = static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position)) +
                static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL)) / 2;
  return {x, y};
}

}  // namespace

void Reise::Rand_klicken(Editor& e, int zeile) {
  // Scintilla and QScintilla count lines from 0, hence zeile - 1 here and below.
  e.ensureLineVisible(zeile - 1);
  const long pos = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(zeile - 1));
  // The marks margin follows the line-number margin, so its middle is the first width plus half
  // the second: widths 40 and 16 give x 48.
  const int x = e.marginWidth(Editor::RAND_ZEILENNUMMERN) + e.marginWidth(Editor::RAND_MARKEN) / 2;
  QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, QPoint(x, Punkt(e, pos).y()));
}

void Reise::In_Text_klicken(Editor& e, int zeile, int spalte) {
  e.ensureLineVisible(zeile - 1);
  const long anfang = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(zeile - 1));
  e.SendScintilla(QsciScintillaBase::SCI_SCROLLRANGE, anfang + spalte - 1, anfang);
  QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, Punkt(e, anfang + spalte - 1));
  int z = -1, s = -1;
  e.getCursorPosition(&z, &s);
  // getCursorPosition is 0-based, so these checks prove the click landed between characters spalte
  // - 1 and spalte.
  ASSERT_EQ(z, zeile - 1);
  ASSERT_EQ(s, spalte - 1);
}

void Reise::Zeilen_tippen(Editor& e, const std::vector<QString>& zeilen) {
  for (const QString& z : zeilen) {
    QTest::keyClicks(&e, z);
    QTest::keyClick(&e, Qt::Key_Return);
  }
}

bool Reise::Warten_bis(const std::function<bool()>& fertig, std::chrono::milliseconds frist) {
  // qWaitFor processes events between the checks; the default FRIST of 60000 ms fits in an int.
  return QTest::qWaitFor(fertig, static_cast<int>(frist.count()));
}

// ---------------------------------------------------------------------------
// The programmer window

TForm_Prommer& Reise::Programmer_einrichten(const std::string& peer_port) {
  // The system lists the peer's pseudo-terminal beside a port of its own.
  port_liste_->ports = {{"/dev/ttyS0", ""}, {peer_port, "STK500 am Pseudo-Terminal"}};
  Werkzeug_klicken(Werkzeugknopf::Prommer);
  TForm_Prommer& f = p_->Form_Prommer();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
  Waehlen(f.ComboBox_PrommerTyp(), QStringLiteral("STK500 Version 1 (stk500v1)"));
  Klicken(f.Button_Ports_neu_einlesen());
  Waehlen(f.ComboBoxPort(), QString::fromStdString(peer_port + " = STK500 am Pseudo-Terminal"));
  EXPECT_EQ(f.Steuerung().Ports().Gewaehlter_Port(), peer_port);
  EXPECT_EQ(p_->Einstellungen().Port_Name, peer_port);
  return f;
}

void Reise::Prommer_Befehl(QAbstractButton& knopf) {
  TForm_Prommer& f = p_->Form_Prommer();
  Klicken(knopf);
  // The run has to have started by the time the click returns; if not, the window's messages
  // explain why.
  ASSERT_TRUE(f.Steuerung().Laeuft()) << Prommer_Meldungen().join('\n').toStdString();
  // While avrdude runs the window paints on and its commands are locked.
  EXPECT_FALSE(knopf.isEnabled());
  ASSERT_TRUE(Warten_bis([&] { return !f.Steuerung().Laeuft(); })) << "avrdude lief zu lange";
  EXPECT_TRUE(knopf.isEnabled());
}

QStringList Reise::Prommer_Meldungen() {
  QStringList z;
  const Meldungen_Liste& l = p_->Form_Prommer().ListBox_Meldungen();
  for (int i = 0; i < l.count(); ++i) z << l.item(i)->text();
  return z;
}

// ---------------------------------------------------------------------------
// What the windows show

std::string Reise::Meldungen() const {
  std::string s;
  // Each line ends with a newline, so the result reads well in a failure message.
  for (const std::string& z : p_->Meldungen().Zeilen()) s += z + "\n";
  return s;
}

bool Reise::Gemeldet(const std::string& zeile) const {
  for (const std::string& z : p_->Meldungen().Zeilen())
    if (z == zeile) return true;
  return false;
}

int Reise::Lampe() { return Haupt().Lampe().Compile_Status(); }

QImage Reise::Foto(QWidget& fenster, const std::string& name) {
  EXPECT_TRUE(fenster.isVisible()) << name;
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster)) << name;
  // Pending paint events are handled first, so the grab shows the window as it now stands.
  QApplication::processEvents();
  return Foto_pruefen_und_speichern(fenster.grab().toImage(), name);
}

QImage Reise::Foto(std::initializer_list<QWidget*> fenster, const std::string& name) {
  constexpr int RAND = 12;
  QRect bereich;
  for (QWidget* w : fenster) {
    EXPECT_TRUE(w->isVisible()) << name;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w)) << name;
    // frameGeometry includes the window decoration, but grab covers only the widget, so the
    // decoration's area stays background.
    bereich = bereich.united(w->frameGeometry());
  }
  QApplication::processEvents();
  // Example: windows at (100,100) and (450,100), each 300×200 with no frame, unite to 650×200 from
  // (100,100); the margin of 12 makes the picture 674×224 from (88,88), and the second window is
  // drawn at (362,12).
  bereich.adjust(-RAND, -RAND, RAND, RAND);
  QImage bild(bereich.size(), QImage::Format_RGB32);
  bild.fill(QColor(72, 84, 96));
  QPainter maler(&bild);
  for (QWidget* w : fenster) maler.drawPixmap(w->geometry().topLeft() - bereich.topLeft(), w->grab());
  // The painter must end before the image is checked and saved.
  maler.end();
  return Foto_pruefen_und_speichern(bild, name);
}

QImage Reise::Foto_pruefen_und_speichern(const QImage& bild, const std::string& name) {
  EXPECT_FALSE(bild.isNull()) << name;
  EXPECT_GE(bild.width(), 200) << name;
  EXPECT_GE(bild.height(), 100) << name;
  std::set<QRgb> farben;
  // Every third pixel in both directions is sampled, about one in nine; a 1106×801 window gives
  // 369×267 samples.
  for (int y = 0; y < bild.height(); y += 3)
    for (int x = 0; x < bild.width(); x += 3) farben.insert(bild.pixel(x, y));
  // Fewer distinct colours than MINDEST_FARBEN counts as a blank or unpainted picture.
  EXPECT_GE(static_cast<int>(farben.size()), MINDEST_FARBEN) << name << " ist leer";
  const fs::path pfad = bilder_ / (name + ".png");
  EXPECT_TRUE(bild.save(QString::fromStdString(pfad.string()), "PNG")) << pfad;
  return bild;
}

fs::path Reise::Peer_Abbild(const std::vector<uint8_t>& flash, const std::string& name) {
  const fs::path pfad = ordner_ / name;
  // The file goes into the test folder ordner_; journey 2 loads it into the simulated controller.
  Intel_Hex_schreiben(pfad.string(), flash);
  return pfad;
}

}  // namespace tivora::test
