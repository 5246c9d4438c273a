// The debugger window TForm_Debugger: a thin view over the debugger's logic
// (tools/debugger.h). Every control calls one method of the logic; the
// window only maps the logic's state to its widgets: lamps and captions of
// the debug mode and the connection, the port and baud lists, the variable
// list with its check marks, the terminal and the title. Its 20 ms timer
// runs while the logic says so and feeds the target's replies to it.
//
// On creation the window fills the program's variable-list hooks (the
// compile road in debug mode calls them) and the debugger hook that the
// programmer window asks whether a port is taken; it empties them again
// when it is destroyed.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "tools/fenster/nebenfenster.h"
#include "tools/fenster/serielle_verbindung.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;

namespace tivora {

class Debugger;

class TForm_Debugger : public Nebenfenster {
  Q_OBJECT
 public:
  // Pages of PageControl1.
  static constexpr int SEITE_VARIABLEN = 0;  // "DEF_VAR_List"
  static constexpr int SEITE_TERMINAL = 1;   // "Terminal"

  // `anzeige` is the main window's editors, where a stop is shown.
  TForm_Debugger(Programm_Kontext& kontext, QWidget* hauptfenster, Debugger_Anzeige& anzeige);
  ~TForm_Debugger() override;

  // At exit: stores the position (when the window is shown) and the
  // watched list, as when the window is destroyed.
  void Felder_zurueckschreiben() override;

  // The logic behind the window, and its serial link.
  tivora::Debugger& Logik() { return *dbg_; }
  Qt_Serielle_Verbindung& Verbindung() { return verbindung_; }

  // How the reason is told when the port cannot be opened or the link
  // broke while connected; a message box unless replaced (tests replace it
  // so that nothing blocks).
  using Fehlermeldung = std::function<void(const QString& text)>;
  void Fehlermeldung_setzen(Fehlermeldung f) { fehlermeldung_ = std::move(f); }

  // --- Controls ---
  QPushButton& Button_dbg_aktiv() { return *button_dbg_aktiv_; }
  QLabel& Image_da_gn() { return *image_da_gn_; }
  QLabel& Image_da_rt() { return *image_da_rt_; }
  QComboBox& ComboBoxPort() { return *combo_port_; }
  QPushButton& Button_ohne_USB() { return *button_ohne_usb_; }
  QPushButton& Button_mit_USB() { return *button_mit_usb_; }
  QComboBox& ComboBoxBauds() { return *combo_bauds_; }
  QPushButton& Button_Connect() { return *button_connect_; }
  QLabel& Image_con_gn() { return *image_con_gn_; }
  QLabel& Image_con_rt() { return *image_con_rt_; }
  QTabWidget& PageControl1() { return *page_control_; }
  QListWidget& CheckListBox1() { return *check_list_; }
  QPushButton& Button_SaveList() { return *button_save_list_; }
  QListWidget& Terminal() { return *terminal_; }
  QPushButton& BitBtn_Weiter() { return *button_weiter_; }
  QPushButton& BitBtn_Close() { return *button_close_; }
  QTimer& Timer1() { return *timer_; }

 protected:
  // The title bar's close: position and watched list are stored, the debug
  // mode stays as it is.
  void closeEvent(QCloseEvent* e) override;
  // Clicks into the check list beside its items.
  bool eventFilter(QObject* objekt, QEvent* e) override;

 private:
  void Oberflaeche_bauen();
  void Ereignisse_verbinden();
  void Haken_setzen();
  void Haken_loesen();

  void Button_Connect_Click();
  void BitBtn_Close_Click();
  void Timer1Timer();

  // Maps the logic's state to the widgets.
  void Anzeige_aktualisieren();
  void Portliste_zeigen();
  void Variablenliste_zeigen();
  void Terminal_zeigen();
  void Timer_anpassen();

  Debugger_Anzeige& anzeige_;
  Qt_Serielle_Verbindung verbindung_;
  Echtzeit_Uhr uhr_;
  std::unique_ptr<tivora::Debugger> dbg_;
  Fehlermeldung fehlermeldung_;
  uint64_t gezeigter_stand_ = ~uint64_t{0};
  uint64_t gezeigte_leerungen_ = 0;
  bool variablen_neu_ = true;  // the variable list changed since it was shown

  QPushButton* button_dbg_aktiv_ = nullptr;
  QLabel* image_da_gn_ = nullptr;
  QLabel* image_da_rt_ = nullptr;
  QComboBox* combo_port_ = nullptr;
  QPushButton* button_ohne_usb_ = nullptr;
  QPushButton* button_mit_usb_ = nullptr;
  QComboBox* combo_bauds_ = nullptr;
  QPushButton* button_connect_ = nullptr;
  QLabel* image_con_gn_ = nullptr;
  QLabel* image_con_rt_ = nullptr;
  QTabWidget* page_control_ = nullptr;
  QListWidget* check_list_ = nullptr;
  QPushButton* button_save_list_ = nullptr;
  QListWidget* terminal_ = nullptr;
  QPushButton* button_weiter_ = nullptr;
  QPushButton* button_close_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace tivora
