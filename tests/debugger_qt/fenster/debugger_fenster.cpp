/*
 * Test helpers that drive the IDE windows the way a user does, plus a bare pseudo-terminal that
 * stands in for a board. Mit_Programm writes the program folder and settings, then starts the
 * program and shows the main window. The other helpers reach the windows through p_ and send real
 * mouse clicks and key presses with QTest. The readers (Meldungen_mit_Farbcode, Terminal_Zeilen,
 * Haken, Markierte_Zeile) turn what the windows show into plain values for comparison. Warten_bis
 * runs the event loop between polls, so the debugger's serial traffic keeps moving while a test
 * waits.
 */
#include "tests/debugger_qt/fenster/debugger_fenster.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "tests/debug_pruefstand/debug_kompilat.h"
#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/kern/meldungsliste.h"
#include "platform/textdatei.h"
#include "tools/debugger.h"
#include "tools/debugger_variablen.h"
#include "tools/fenster/form_debugger.h"

namespace tivora::test {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Pseudo-terminal

Pty_Gegenstelle::Pty_Gegenstelle() {
  // The master is non-blocking, so Lesen returns at once when nothing is pending, and Schreiben
  // must retry on EAGAIN.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  char name[128];
  // Any failing step throws with the errno text; ptsname_r writes the slave path into `name`.
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0)
    throw std::runtime_error(std::string("kein Pseudo-Terminal: ") + std::strerror(errno));
  pfad_ = name;
  // Raw from the start: no echo, no line-end translation.
  const int slave = ::open(name, O_RDWR | O_NOCTTY);
  if (slave < 0) throw std::runtime_error(std::string("Slave nicht zu oeffnen: ") + std::strerror(errno));
  termios t{};
  tcgetattr(slave, &t);
  cfmakeraw(&t);
  tcsetattr(slave, TCSANOW, &t);
  ::close(slave);
}

Pty_Gegenstelle::~Pty_Gegenstelle() { ::close(master_); }

void Pty_Gegenstelle::Schreiben(const std::string& bytes) {
  std::size_t geschrieben = 0;
  // Partial writes advance the offset, and EAGAIN or EINTR simply loop again without waiting; any
  // other error throws.
  while (geschrieben < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.data() + geschrieben, bytes.size() - geschrieben);
    if (n > 0) geschrieben += static_cast<std::size_t>(n);
    else if (errno != EAGAIN && errno != EINTR) throw std::runtime_error("Pty: Schreiben fehlgeschlagen");
  }
}

std::string Pty_Gegenstelle::Lesen() {
  std::string gelesen;
  char puffer[256];
  // Reads in 256-byte pieces until read gives 0, or -1 (EAGAIN on an empty non-blocking master);
  // with nothing pending the result is empty.
  for (;;) {
    const ssize_t n = ::read(master_, puffer, sizeof puffer);
    if (n <= 0) break;
    gelesen.append(puffer, static_cast<std::size_t>(n));
  }
  return gelesen;
}

// The speed the host set on the slave is read through the master. Only seven rates are mapped
// (B115200 gives 115200); any other speed, or a failing tcgetattr, gives 0.
int Pty_Gegenstelle::Baudrate() const {
  termios t{};
  if (tcgetattr(master_, &t) != 0) return 0;
  switch (cfgetospeed(&t)) {
    case B300: return 300;
    case B1200: return 1200;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
  }
}

std::size_t Offene_Dateien() {
  std::size_t n = 0;
  // The directory iterator's own descriptor is counted as well; it appears in every call, so the
  // difference between two calls is not affected.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// ---------------------------------------------------------------------------
// Program and windows

Programm& Debugger_Fenster::Mit_Programm(const std::string& quelle, int links, int oben, int baud_index,
                                        const std::string& com_port) {
  // With the defaults, the [Debugger] section reads Left=910, Top=0, Index_BaudRate=5,
  // ComPort=/dev/ttyS9.
  const fs::path pas = Datei("p/prog.pas", quelle);
  Datei("p/SYSTEM.INC", Lesen(fs::path(TV_QUELLORDNER) / "data" / "tv_templates" / "SYSTEM.INC"));
  Datei("bin/TIVORA.ini", "[SYSTEM]\nsource_path=" + pas.parent_path().string() +
                              "\nsource_name=prog\n[IDE]\nLeft=0\nTop=0\nWidth=900\nHeight=700\n"
                              "[Debugger]\nLeft=" + std::to_string(links) + "\nTop=" + std::to_string(oben) +
                              "\nIndex_BaudRate=" + std::to_string(baud_index) + "\nComPort=" + com_port + "\n");
  Programm& p = Starten();
  // Error texts go into fehlermeldungen_ instead of a message box, so a session can end by
  // checking that the vector is empty.
  p.Form_Debugger().Fehlermeldung_setzen([this](const QString& text) { fehlermeldungen_.push_back(text); });
  p.Anzeigen();
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&p.Form_TV()));
  return p;
}

TForm_Debugger& Debugger_Fenster::D() { return p_->Form_Debugger(); }

void Debugger_Fenster::Debugger_oeffnen() {
  TForm_TV& f = p_->Form_TV();
  // widgetForAction gives null when the action has no widget in the tool bar; the assertion stops
  // the test before the click.
  QWidget* knopf = f.ToolBar1().widgetForAction(f.Werkzeug(Werkzeugknopf::Debugger));
  ASSERT_NE(knopf, nullptr);
  QTest::mouseClick(knopf, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&D()));
}

void Debugger_Fenster::Klicken(QAbstractButton& knopf) {
  // A click on a hidden button would reach no user, so the test stops and names the button.
  ASSERT_TRUE(knopf.isVisible()) << knopf.objectName().toStdString();
  QTest::mouseClick(&knopf, Qt::LeftButton);
}

void Debugger_Fenster::Rand_klicken(Editor& e, int zeile) {
  // Scintilla counts lines from 0. The y value is the top of the line plus half the text height,
  // its vertical middle. The x value is past the line-number margin, in the middle of the marks
  // margin (e.g. widths 40 and 16 give x = 48). ensureLineVisible runs first so that y falls
  // inside the viewport.
  const long pos = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(zeile - 1));
  e.ensureLineVisible(zeile - 1);
  const int y = static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) +
                static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL)) / 2;
  const int x = e.marginWidth(Editor::RAND_ZEILENNUMMERN) + e.marginWidth(Editor::RAND_MARKEN) / 2;
  QTest::mouseClick(e.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

void Debugger_Fenster::Haken_klicken(QListWidget& liste, int zeile) {
  QListWidgetItem* item = liste.item(zeile);
  ASSERT_NE(item, nullptr) << zeile;
  // Scrolling comes first so visualItemRect is on screen. The option is filled like an item's, so
  // the style places the check indicator where it paints it.
  liste.scrollToItem(item);
  QStyleOptionViewItem o;
  o.initFrom(&liste);
  o.widget = &liste;
  o.rect = liste.visualItemRect(item);
  o.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  o.text = item->text();
  o.checkState = item->checkState();
  o.font = liste.font();
  const QRect kaestchen = liste.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, &liste);
  QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::NoModifier, kaestchen.center());
}

void Debugger_Fenster::Neben_die_Eintraege_klicken(QListWidget& liste) {
  const QRect r = liste.viewport()->rect();
  // A point 3 pixels above the bottom of the viewport; the assertion requires that the items end
  // above it.
  const QPoint unten(r.width() / 2, r.height() - 3);
  ASSERT_EQ(liste.itemAt(unten), nullptr);
  QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::NoModifier, unten);
}

void Debugger_Fenster::Eintrag_waehlen(QComboBox& combo, int index) {
  // The arrow opens the list, also of an editable combo box.
  QStyleOptionComboBox o;
  o.initFrom(&combo);
  o.editable = combo.isEditable();
  // The arrow's sub-control rectangle comes from the style, not from a guessed offset.
  const QRect pfeil = combo.style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, &combo);
  QTest::mouseClick(&combo, Qt::LeftButton, Qt::NoModifier, pfeil.center());
  QAbstractItemView* liste = combo.view();
  ASSERT_TRUE(Warten_bis([&] { return liste->isVisible(); }, std::chrono::seconds(2)));
  // A release right after the list opened is taken as the opening click.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QModelIndex i = liste->model()->index(index, 0);
  liste->scrollTo(i);
  const QPoint mitte = liste->visualRect(i).center();
  // The move comes before the click, so the item under the pointer becomes current.
  QTest::mouseMove(liste->viewport(), mitte);
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, mitte);
  // The list closing confirms that the click was taken as a choice.
  ASSERT_TRUE(Warten_bis([&] { return !liste->isVisible(); }, std::chrono::seconds(2)));
}

void Debugger_Fenster::Tippen(QComboBox& combo, const QString& text) {
  QLineEdit* feld = combo.lineEdit();
  ASSERT_NE(feld, nullptr);
  // Ctrl+A and Delete empty the field first, so the result is `text` whatever stood there before.
  QTest::mouseClick(feld, Qt::LeftButton);
  QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(feld, Qt::Key_Delete);
  QTest::keyClicks(feld, text);
}

void Debugger_Fenster::Seite_waehlen(int seite) {
  QTabBar* reiter = D().PageControl1().tabBar();
  QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(seite).center());
}

::testing::AssertionResult Debugger_Fenster::Kompilieren(const Uebersetzungs_Optionen& optionen,
                                                        Uebersetzungs_Ergebnis* ergebnis) {
  // Success needs the assembler step only when `optionen.Assembler` asked for it.
  const Uebersetzungs_Ergebnis e = p_->Form_TV().Compiler_starten(optionen);
  if (ergebnis != nullptr) *ergebnis = e;
  if (e.Erfolgreich() && (!optionen.Assembler || e.Assembler_erfolgreich)) return ::testing::AssertionSuccess();
  auto fehler = ::testing::AssertionFailure();
  const Fehler_class& f = p_->Uebersetzung().Fehler();
  // The failure text holds the compiler's error record, when there is one, followed by every line
  // of the message list.
  if (f.Fehler_vorhanden)
    fehler << f.Modul << ": " << f.Fehlertext << " (Datei " << f.Datei_Index << ", Zeile " << f.Zeile << ")\n";
  for (const std::string& z : p_->Meldungen().Zeilen()) fehler << z << "\n";
  return fehler;
}

bool Debugger_Fenster::Warten_bis(const std::function<bool()>& fertig, std::chrono::milliseconds frist) {
  const auto ende = std::chrono::steady_clock::now() + frist;
  // The condition is tested before the deadline, so a condition already true returns true even
  // with a zero `frist`. Each failed round lets events run for 5 ms.
  while (!fertig()) {
    if (std::chrono::steady_clock::now() > ende) return false;
    QTest::qWait(5);
  }
  return true;
}

// ---------------------------------------------------------------------------
// What the windows show

std::vector<std::pair<std::string, int32_t>> Debugger_Fenster::Meldungen_mit_Farbcode() const {
  const Meldungsliste& m = p_->Meldungen();
  std::vector<std::pair<std::string, int32_t>> w;
  for (std::size_t i = 0; i < m.Anzahl(); ++i) {
    int32_t code = 0;
    // All twelve codes are compared; if two share a colour the higher code wins, and a colour
    // matching none gives 0.
    for (int32_t c = 1; c <= 12; ++c)
      if (Palettenfarbe(c) == m.Zeichenfarbe(i)) code = c;
    w.emplace_back(m.Zeile(i), code);
  }
  return w;
}

std::vector<std::string> Debugger_Fenster::Terminal_Zeilen() {
  std::vector<std::string> z;
  for (int i = 0; i < D().Terminal().count(); ++i) z.push_back(D().Terminal().item(i)->text().toStdString());
  return z;
}

std::vector<std::string> Debugger_Fenster::Haken() {
  std::vector<std::string> h;
  QListWidget& l = D().CheckListBox1();
  for (int i = 0; i < l.count(); ++i)
    if (l.item(i)->checkState() == Qt::Checked) {
      const std::string text = l.item(i)->text().toStdString();
      // The name is the text up to the first space, or the whole text when there is none.
      h.push_back(text.substr(0, text.find(' ')));
    }
  return h;
}

std::vector<std::string> Debugger_Fenster::Checked_Liste() const {
  std::vector<std::string> z;
  plattform::Textdatei_lesen(Checked_Liste_Pfad(p_->Einstellungen().Programmverzeichnis), z);
  return z;
}

int Debugger_Fenster::Markierte_Zeile() {
  int von_zeile = -1, von_spalte = -1, bis_zeile = -1, bis_spalte = -1;
  // Only the start line of the selection is returned; the other three values are discarded.
  p_->Form_TV().SynEdit_PAS().getSelection(&von_zeile, &von_spalte, &bis_zeile, &bis_spalte);
  return von_zeile;
}

}  // namespace tivora::test
