/*
 * Builds the debugger window's widgets and wires each control to one call of the Debugger logic,
 * refreshing the widgets from the logic's state after every call. Anzeige_aktualisieren is the
 * only path from state to widgets, and it records the logic's change counter so that the timer
 * tick redraws only when that counter has moved. The constructor installs hook functions into the
 * shared program context and the destructor resets them, so the compile road and the programmer
 * window reach the logic only while the window exists. Widget signals are blocked while the code
 * fills widgets, so these changes are not reported back as user input.
 */
#include "tools/fenster/form_debugger.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <string>
#include <string_view>

#include "ide/kern/einstellungen.h"
#include "tools/debugger.h"
#include "tools/fenster/listeneintraege.h"
#include "tools/fenster/zeilenbreite.h"

namespace tivora {

namespace {

// Font point size and fixed row height of the variable list; the row height goes to its
// Zeilenbreite_Delegat.
constexpr int LISTE_SCHRIFTGROESSE = 11;
constexpr int LISTE_ZEILENHOEHE = 22;
constexpr int FENSTER_BREITE = 540;
constexpr int FENSTER_HOEHE = 600;

// Converts by pointer and length, so a string_view that is not zero-terminated is read correctly.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A round lamp of 18 x 18 pixels in the given colour.
QPixmap Lampe(const QColor& farbe) {
  QPixmap bild(18, 18);
  bild.fill(Qt::transparent);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  // The highlight sits up and to the left of the centre (7,6 in the 18-pixel square), with radius
  // 9: lighter at the centre, the plain colour at 60 %, darker at the rim.
  QRadialGradient g(QPointF(7, 6), 9);
  g.setColorAt(0, farbe.lighter(170));
  g.setColorAt(0.6, farbe);
  g.setColorAt(1, farbe.darker(150));
  p.setPen(QPen(farbe.darker(220), 1.2));
  p.setBrush(g);
  // The circle spans 1 to 17, a one-pixel margin for the 1.2 px antialiased outline.
  p.drawEllipse(QRectF(1, 1, 16, 16));
  return bild;
}

QLabel* Lampenbild(QWidget* eltern, const char* name, const QColor& farbe) {
  auto* l = new QLabel(eltern);
  l->setObjectName(QLatin1String(name));
  l->setPixmap(Lampe(farbe));
  l->setFixedSize(18, 18);
  return l;
}

// Not auto-default, so a focused button is not pressed by Enter typed elsewhere in the window.
QPushButton* Knopf(QWidget* eltern, const char* name, const QString& text) {
  auto* k = new QPushButton(text, eltern);
  k->setObjectName(QLatin1String(name));
  k->setAutoDefault(false);
  return k;
}

// A terminal line as the list shows it: the line end that ends the
// continue command's line stays in the data, not on the screen.
QString Terminal_Text(const std::string& zeile) {
  // Strips every trailing CR and LF: "OK\r\n" shows as "OK", and a line of only line ends shows as
  // an empty item.
  std::string_view z = zeile;
  while (!z.empty() && (z.back() == '\r' || z.back() == '\n')) z.remove_suffix(1);
  return Q(z);
}

}  // namespace

// The logic gets references to the context's parts and to the members verbindung_ and uhr_, which
// are declared before dbg_ and so exist before it. The default error report is a warning box
// titled with DEBUGGER_TITEL. The body's order matters: widgets must exist before signals are
// connected and before a hook can refresh, and the last call fills the widgets from the first
// state.
TForm_Debugger::TForm_Debugger(Programm_Kontext& kontext, QWidget* hauptfenster, Debugger_Anzeige& anzeige)
    : Nebenfenster(kontext, hauptfenster, Q(DEBUGGER_TITEL)),
      anzeige_(anzeige),
      dbg_(std::make_unique<tivora::Debugger>(kontext.einstellungen, kontext.debug_marken, kontext.meldungen,
                                              anzeige_, verbindung_, uhr_)),
      fehlermeldung_([this](const QString& text) { QMessageBox::warning(this, Q(DEBUGGER_TITEL), text); }) {
  setObjectName(QStringLiteral("Form_Debugger"));
  Oberflaeche_bauen();
  Ereignisse_verbinden();
  Haken_setzen();
  Anzeige_aktualisieren();
}

// Hooks are cleared first so that nothing outside reaches the logic or the widgets while they are
// torn down; the stopped timer sends no more ticks.
TForm_Debugger::~TForm_Debugger() {
  Haken_loesen();
  timer_->stop();
}

// ---------------------------------------------------------------------------
// Layout

void TForm_Debugger::Oberflaeche_bauen() {
  auto* spalte = Spalte_anlegen();

  // Top panel: debug mode, port, baud rate, connection.
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameShape(QFrame::StyledPanel);
  // Four-column grid: row 0 holds the debug lamps and button, row 1 the port field and both USB
  // buttons, and row 2 the baud list, the connect button and the connection lamps. Column 1 takes
  // the extra width.
  auto* raster = new QGridLayout(panel);

  auto* lampen_da = new QHBoxLayout;
  // A green and a red lamp share one cell; Anzeige_aktualisieren shows exactly one of them, the
  // green one while debug mode is on.
  image_da_gn_ = Lampenbild(panel, "Image_da_gn", QColor(40, 190, 60));
  image_da_rt_ = Lampenbild(panel, "Image_da_rt", QColor(220, 40, 35));
  lampen_da->addWidget(image_da_gn_);
  lampen_da->addWidget(image_da_rt_);
  raster->addLayout(lampen_da, 0, 0);
  button_dbg_aktiv_ = Knopf(panel, "Button_dbg_aktiv", QString());
  raster->addWidget(button_dbg_aktiv_, 0, 1);

  raster->addWidget(new QLabel(QStringLiteral("COM-Port"), panel), 1, 0);
  combo_port_ = new QComboBox(panel);
  combo_port_->setObjectName(QStringLiteral("ComboBoxPort"));
  // Editable so that a path that is not in the list can be typed; NoInsert keeps typed text out of
  // the items, which only the logic's port list fills.
  combo_port_->setEditable(true);
  combo_port_->setInsertPolicy(QComboBox::NoInsert);
  combo_port_->setMinimumWidth(220);
  raster->addWidget(combo_port_, 1, 1);
  button_ohne_usb_ = Knopf(panel, "Button_ohne_USB", QStringLiteral("ohne USB"));
  button_mit_usb_ = Knopf(panel, "Button_mit_USB", QStringLiteral("mit USB"));
  raster->addWidget(button_ohne_usb_, 1, 2);
  raster->addWidget(button_mit_usb_, 1, 3);

  raster->addWidget(new QLabel(QStringLiteral("Baud-Rate:"), panel), 2, 0);
  combo_bauds_ = new QComboBox(panel);
  combo_bauds_->setObjectName(QStringLiteral("ComboBoxBauds"));
  // Items follow BAUD_LISTE, so an item's index is the value that ComboBoxBauds_Change and
  // Baud_Index exchange.
  for (const std::string_view b : BAUD_LISTE) combo_bauds_->addItem(Q(b));
  raster->addWidget(combo_bauds_, 2, 1);
  button_connect_ = Knopf(panel, "Button_Connect", QString());
  raster->addWidget(button_connect_, 2, 2);
  auto* lampen_con = new QHBoxLayout;
  image_con_gn_ = Lampenbild(panel, "Image_con_gn", QColor(40, 190, 60));
  image_con_rt_ = Lampenbild(panel, "Image_con_rt", QColor(220, 40, 35));
  lampen_con->addWidget(image_con_gn_);
  lampen_con->addWidget(image_con_rt_);
  lampen_con->addStretch();
  raster->addLayout(lampen_con, 2, 3);
  raster->setColumnStretch(1, 1);
  spalte->addWidget(panel);

  // The pages: the variable list and the terminal, the terminal in front.
  page_control_ = new QTabWidget(this);
  page_control_->setObjectName(QStringLiteral("PageControl1"));
  auto* seite_variablen = new QWidget(page_control_);
  auto* variablen = new QVBoxLayout(seite_variablen);
  check_list_ = new QListWidget(seite_variablen);
  check_list_->setObjectName(QStringLiteral("CheckListBox1"));
  QFont schrift = check_list_->font();
  schrift.setPointSize(LISTE_SCHRIFTGROESSE);
  check_list_->setFont(schrift);
  // Every item of the check list has the same height and the width of
  // the widest.
  check_list_->setItemDelegate(new Zeilenbreite_Delegat(*check_list_, LISTE_ZEILENHOEHE));
  check_list_->setUniformItemSizes(true);
  check_list_->viewport()->installEventFilter(this);
  variablen->addWidget(check_list_);
  auto* speichern_zeile = new QHBoxLayout;
  button_save_list_ = Knopf(seite_variablen, "Button_SaveList", QStringLiteral("Liste speichern"));
  speichern_zeile->addWidget(button_save_list_);
  speichern_zeile->addStretch();
  variablen->addLayout(speichern_zeile);
  page_control_->addTab(seite_variablen, QStringLiteral("DEF_VAR_List"));

  auto* seite_terminal = new QWidget(page_control_);
  auto* terminal_spalte = new QVBoxLayout(seite_terminal);
  terminal_ = new QListWidget(seite_terminal);
  terminal_->setObjectName(QStringLiteral("Terminal"));
  terminal_spalte->addWidget(terminal_);
  page_control_->addTab(seite_terminal, QStringLiteral("Terminal"));
  // SEITE_TERMINAL must match the order of the addTab calls above: variables 0, terminal 1.
  page_control_->setCurrentIndex(SEITE_TERMINAL);
  spalte->addWidget(page_control_, 1);

  auto* unten = new QHBoxLayout;
  button_weiter_ = Knopf(this, "BitBtn_Weiter", QStringLiteral("Weiter"));
  button_weiter_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  button_close_ = Knopf(this, "BitBtn_Close", QStringLiteral("Debugger schliessen"));
  button_close_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  unten->addWidget(button_weiter_);
  unten->addStretch();
  unten->addWidget(button_close_);
  spalte->addLayout(unten);

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(TIMER_INTERVALL_MS);

  Fenstergroesse_festlegen(QSize(FENSTER_BREITE, FENSTER_HOEHE));
}

// ---------------------------------------------------------------------------
// Events: each control calls the logic, then the view follows its state.

void TForm_Debugger::Ereignisse_verbinden() {
  // Connects a button to an action followed by a refresh, so no handler can skip the refresh.
  const auto bei_klick = [this](QPushButton* knopf, auto handlung) {
    connect(knopf, &QPushButton::clicked, this, [this, handlung] {
      handlung();
      Anzeige_aktualisieren();
    });
  };
  bei_klick(button_dbg_aktiv_, [this] { dbg_->Button_dbg_aktiv_Click(); });
  bei_klick(button_ohne_usb_, [this] { dbg_->Button_ohne_USB_Click(); });
  bei_klick(button_mit_usb_, [this] { dbg_->Button_mit_USB_Click(); });
  // Connect and Close go through window methods: the connect may report an error, and Close must
  // also hide the window.
  bei_klick(button_connect_, [this] { Button_Connect_Click(); });
  bei_klick(button_weiter_, [this] { dbg_->BitBtn_Weiter_Click(); });
  bei_klick(button_save_list_, [this] { dbg_->Button_SaveList_Click(); });
  bei_klick(button_close_, [this] { BitBtn_Close_Click(); });

  // A port picked from the list, or a path typed (both only by the user).
  connect(combo_port_, &QComboBox::activated, this, [this](int i) {
    dbg_->ComboBoxPort_Change(combo_port_->itemText(i).toStdString());
    Anzeige_aktualisieren();
  });
  // Fires on each keystroke, so the logic sees every partial path. Portliste_zeigen leaves the
  // text alone while it matches, and the cursor keeps its place.
  connect(combo_port_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    dbg_->ComboBoxPort_Change(text.toStdString());
    Anzeige_aktualisieren();
  });
  connect(combo_bauds_, &QComboBox::activated, this, [this](int i) {
    dbg_->ComboBoxBauds_Change(i);
    Anzeige_aktualisieren();
  });

  // A check mark the user set or took off; a click on an item's text.
  connect(check_list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // Variablenliste_zeigen blocks the list's signals while it fills, so this reacts to the user's
    // toggles: the row and the new state go to the logic.
    dbg_->CheckListBox1_Click(check_list_->row(item), item->checkState() == Qt::Checked);
    Anzeige_aktualisieren();
  });
  connect(check_list_, &QListWidget::itemClicked, this, [this] { dbg_->CheckListBox1_Click(); });

  connect(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

// A mouse release on the viewport where itemAt finds no item counts as a click into the list. The
// event is always passed on to the base filter.
bool TForm_Debugger::eventFilter(QObject* objekt, QEvent* e) {
  if (objekt == check_list_->viewport() && e->type() == QEvent::MouseButtonRelease &&
      check_list_->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint()) == nullptr)
    dbg_->CheckListBox1_Click();
  return Nebenfenster::eventFilter(objekt, e);
}

void TForm_Debugger::Button_Connect_Click() {
  const std::string fehler = dbg_->Button_Connect_Click();
  // Empty means success, and bei_klick refreshes afterwards. On an error the view is refreshed
  // first, so the lamps already show the failed state while the modal box waits.
  if (fehler.empty()) return;
  Anzeige_aktualisieren();
  fehlermeldung_(Q(fehler));
}

void TForm_Debugger::BitBtn_Close_Click() {
  dbg_->BitBtn_Close_Click(pos().x(), pos().y());
  hide();
}

void TForm_Debugger::closeEvent(QCloseEvent* e) {
  dbg_->Fenster_geschlossen(pos().x(), pos().y());
  Nebenfenster::closeEvent(e);
}

void TForm_Debugger::Felder_zurueckschreiben() {
  // A window never shown has no position of its own: the stored one stays.
  const Einstellungen& e = kontext_.einstellungen;
  // A shown window stores its current position. A hidden one hands back the stored
  // Debugger_Left/Top, so the logic still runs its storing step without moving the window.
  if (isVisible()) dbg_->Fenster_geschlossen(pos().x(), pos().y());
  else dbg_->Fenster_geschlossen(e.Debugger_Left, e.Debugger_Top);
}

void TForm_Debugger::Timer1Timer() {
  const std::string abbruch = dbg_->Timer1Timer();
  // The logic returns a non-empty text when the link broke. A tick that changed nothing leaves
  // Aenderungsstand equal to gezeigter_stand_ and costs no widget work.
  if (dbg_->Aenderungsstand() != gezeigter_stand_) Anzeige_aktualisieren();
  // The lamps and the stopped timer are shown before the box waits.
  if (!abbruch.empty()) fehlermeldung_(Q(abbruch));
}

// ---------------------------------------------------------------------------
// Hooks for the compile road and the programmer window

void TForm_Debugger::Haken_setzen() {
  // Entering a variable only marks the list as changed and does not refresh. A compile that enters
  // many variables therefore rebuilds the check list once, at the next refresh, such as the one
  // after Checked_Liste_laden.
  Variablenliste_Haken& v = kontext_.variablen;
  v.ASM_VAR_Liste_loeschen = [this] {
    dbg_->ASM_VAR_Liste_loeschen();
    variablen_neu_ = true;
    Anzeige_aktualisieren();
  };
  v.ASM_VAR_eintragen = [this](std::string_view name, int32_t typ, int32_t string_laenge, uint16_t offset) {
    dbg_->ASM_VAR_eintragen(name, typ, string_laenge, offset);
    variablen_neu_ = true;
  };
  v.Checked_Liste_laden = [this] {
    dbg_->Checked_Liste_laden();
    variablen_neu_ = true;
    Anzeige_aktualisieren();
  };
  kontext_.debugger.Port_belegt = [this](const std::string& port) { return dbg_->Port_belegt(port); };
  // The reverse question: the logic asks the programmer's hook, and gets false while that hook is
  // empty.
  dbg_->Programmer_Abfrage_setzen([this](const std::string& port) {
    return kontext_.programmer.Port_belegt && kontext_.programmer.Port_belegt(port);
  });
}

void TForm_Debugger::Haken_loesen() {
  kontext_.variablen = Variablenliste_Haken{};
  kontext_.debugger.Port_belegt = nullptr;
  dbg_->Programmer_Abfrage_setzen(nullptr);
}

// ---------------------------------------------------------------------------
// State to widgets

void TForm_Debugger::Anzeige_aktualisieren() {
  const tivora::Debugger& d = *dbg_;
  // Timer1Timer compares the logic's counter with this value to decide whether to redraw.
  gezeigter_stand_ = d.Aenderungsstand();

  image_da_gn_->setVisible(d.DBG_aktiv());
  image_da_rt_->setVisible(!d.DBG_aktiv());
  button_dbg_aktiv_->setText(Q(d.Button_dbg_aktiv_Caption()));

  Portliste_zeigen();
  if (combo_bauds_->currentIndex() != d.Baud_Index()) {
    const QSignalBlocker still(combo_bauds_);
    combo_bauds_->setCurrentIndex(d.Baud_Index());
  }

  button_connect_->setText(Q(d.Button_Connect_Caption()));
  image_con_gn_->setVisible(d.Port_verbunden());
  image_con_rt_->setVisible(!d.Port_verbunden());

  Variablenliste_zeigen();
  Terminal_zeigen();
  setWindowTitle(Q(d.Titel()));
  Timer_anpassen();
}

void TForm_Debugger::Portliste_zeigen() {
  const tivora::Debugger& d = *dbg_;
  // Blocked while items and text are replaced, so none of this reaches the logic as a user choice.
  const QSignalBlocker still(combo_port_);
  Eintraege_setzen(*combo_port_, d.Port_Liste());
  if (combo_port_->currentIndex() != d.Port_Index()) combo_port_->setCurrentIndex(d.Port_Index());
  // Only a changed text is set, so the cursor stays where the user types.
  if (combo_port_->currentText() != Q(d.Port_Text())) combo_port_->setEditText(Q(d.Port_Text()));
}

void TForm_Debugger::Variablenliste_zeigen() {
  // An unchanged list is not cleared and refilled on every refresh.
  if (!variablen_neu_) return;
  variablen_neu_ = false;
  const ASM_VAR_REC& v = dbg_->Variablen();
  // Blocked so that setting check states does not fire itemChanged into CheckListBox1_Click.
  const QSignalBlocker still(check_list_);
  check_list_->clear();
  for (int32_t i = 0; i < v.Anzahl(); ++i) {
    auto* item = new QListWidgetItem(Q(v.Eintrag_Text(i)), check_list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(v.Geprueft(i) ? Qt::Checked : Qt::Unchecked);
  }
}

void TForm_Debugger::Terminal_zeigen() {
  const tivora::Debugger& d = *dbg_;
  const std::vector<std::string>& zeilen = d.Terminal();
  const int anzahl = static_cast<int>(zeilen.size());
  if (d.Terminal_Leerungen() != gezeigte_leerungen_ || terminal_->count() > anzahl) {
    terminal_->clear();
    gezeigte_leerungen_ = d.Terminal_Leerungen();
  }
  // Nothing new: no scrolling, so the user's scroll position stays.
  if (terminal_->count() == anzahl) return;
  for (int i = terminal_->count(); i < anzahl; ++i)
    terminal_->addItem(Terminal_Text(zeilen[static_cast<std::size_t>(i)]));
  terminal_->scrollToBottom();
}

void TForm_Debugger::Timer_anpassen() {
  // Changes the timer only on a mismatch, because start() on a running timer would restart its
  // interval.
  if (dbg_->Timer_aktiv() && !timer_->isActive()) timer_->start();
  else if (!dbg_->Timer_aktiv() && timer_->isActive()) timer_->stop();
}

}  // namespace tivora
