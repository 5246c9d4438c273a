// The programmer window: controller and programmer choice with the port,
// the page "Flash" (flash image, signature), the page "HL FUSES" (the high
// and low fuse byte bit by bit, presets), the command line of the tool and
// the window's own message list.
//
// A thin view over Prommer_Steuerung: every control calls one of its
// methods, and every change it reports is mapped back to the widgets. A run
// of the programming tool goes on while the window keeps painting: a timer
// fetches the tool's lines as they arrive and the commands stay disabled
// until the run has ended. Closing the window only hides it: the run goes
// on, and its lines and outcome are there when the window is shown again.
// Leaving the program ends the tool.
//
// At its creation the window fills the programmer entry points of the
// program context, which the main window's compile commands call.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "tools/fenster/nebenfenster.h"
#include "tools/fuse_beschreibung.h"
#include "tools/ports.h"
#include "tools/prommer_steuerung.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;

namespace tivora {

class Meldungen_Liste;

class TForm_Prommer : public Nebenfenster {
  Q_OBJECT
 public:
  // Pages of PageControl_Prommer.
  static constexpr int SEITE_FLASH = 0;
  static constexpr int SEITE_FUSES = 1;
  // How often a running tool is looked at.
  static constexpr int LAUF_TAKT_MS = 25;

  // The controls of one preset on the fuse page.
  struct Preset_Elemente {
    QPushButton* Button = nullptr;
    std::array<QLabel*, 4> Labels{};  // values, then T1 to T3
    QLabel* Bild = nullptr;
  };

  // `ports` lists the serial ports; empty: the system's list (Qt SerialPort).
  TForm_Prommer(Programm_Kontext& kontext, QWidget* hauptfenster,
                std::shared_ptr<Port_Liste_Quelle> ports = nullptr);
  ~TForm_Prommer() override;

  // At exit: the active page is stored and a running tool ended.
  // (Whether to leave while the tool writes is asked by the main window,
  // through the Beenden_Frage entry point.)
  void Felder_zurueckschreiben() override;

  Prommer_Steuerung& Steuerung() { return steuerung_; }

  // The file dialog of "suchen": gets the start folder, gives the chosen
  // file (empty: cancelled). Replaced by tests.
  using Datei_Dialog = std::function<QString(const QString& startordner)>;
  void Datei_Dialog_setzen(Datei_Dialog dialog) { datei_dialog_ = std::move(dialog); }

  // ---- Controls ---------------------------------------------------------
  QLineEdit& Edit_ATMEGA_Typ() { return *edit_atmega_typ_; }
  QComboBox& ComboBox_PrommerTyp() { return *combo_prommer_typ_; }
  QComboBox& ComboBoxPort() { return *combo_port_; }
  QPushButton& Button_Ports_neu_einlesen() { return *button_ports_; }
  QLabel& Image_PROMMER() { return *image_prommer_; }
  QTabWidget& PageControl_Prommer() { return *page_control_; }
  QLineEdit& Edit_Flash_Quelle() { return *edit_flash_quelle_; }
  QPushButton& Button_Flash_Quelle_suchen() { return *button_suchen_; }
  QPushButton& Button_Write_Flash() { return *button_write_flash_; }
  QPushButton& Button_Read_Signature() { return *button_read_signature_; }
  QLineEdit& Edit_Device_Signature() { return *edit_device_signature_; }
  QListWidget& CheckListBox_HFuses() { return *check_h_; }
  QListWidget& CheckListBox_LFuses() { return *check_l_; }
  QLineEdit& Edit_FUSE_Hfuse() { return *edit_hfuse_; }
  QLineEdit& Edit_FUSE_Lfuse() { return *edit_lfuse_; }
  QPushButton& Button_Read_Fuses() { return *button_read_fuses_; }
  QPushButton& Button_Write_Fuses() { return *button_write_fuses_; }
  QPushButton& Button_Change_Fuses() { return *button_change_fuses_; }
  const Preset_Elemente& Preset(std::size_t preset) const { return presets_[preset]; }
  QLineEdit& Edit_AVRDUDE() { return *edit_avrdude_; }
  QPushButton& Button_Send_Line() { return *button_send_line_; }
  Meldungen_Liste& ListBox_Meldungen() { return *meldungen_; }
  QPushButton& Button_Close() { return *button_close_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Oberflaeche_bauen();
  QWidget* Kopf_bauen();
  QWidget* Flash_Seite_bauen();
  QWidget* Fuse_Seite_bauen();
  QWidget* Preset_bauen(std::size_t preset);
  QListWidget* Fuse_Liste_bauen(Fuse_Liste liste, const QString& name);
  void Verbinden();
  void Haken_geklickt(Fuse_Liste liste, int eintrag, bool gesetzt);
  void Flash_Quelle_suchen();
  void Schliessen();
  void Haken_fuer_Hauptfenster_setzen();

  // Maps the state of the plain object to the widgets.
  void Aktualisieren();
  void Ports_anzeigen();
  void Fuses_anzeigen();
  void Presets_anzeigen();
  void Befehle_freigeben();

  std::shared_ptr<Port_Liste_Quelle> ports_;
  Prommer_Steuerung steuerung_;
  Datei_Dialog datei_dialog_;
  // Called once when the run started by the main window has ended.
  std::function<void(const Programmier_Ergebnis&)> fertig_;
  QTimer* lauf_timer_ = nullptr;

  QLineEdit* edit_atmega_typ_ = nullptr;
  QComboBox* combo_prommer_typ_ = nullptr;
  QComboBox* combo_port_ = nullptr;
  QPushButton* button_ports_ = nullptr;
  QLabel* image_prommer_ = nullptr;
  QTabWidget* page_control_ = nullptr;
  QLineEdit* edit_flash_quelle_ = nullptr;
  QPushButton* button_suchen_ = nullptr;
  QPushButton* button_write_flash_ = nullptr;
  QPushButton* button_read_signature_ = nullptr;
  QLineEdit* edit_device_signature_ = nullptr;
  QListWidget* check_h_ = nullptr;
  QListWidget* check_l_ = nullptr;
  QLineEdit* edit_hfuse_ = nullptr;
  QLineEdit* edit_lfuse_ = nullptr;
  QPushButton* button_read_fuses_ = nullptr;
  QPushButton* button_write_fuses_ = nullptr;
  QPushButton* button_change_fuses_ = nullptr;
  std::array<Preset_Elemente, FUSE_PRESETS> presets_{};
  QLineEdit* edit_avrdude_ = nullptr;
  QPushButton* button_send_line_ = nullptr;
  Meldungen_Liste* meldungen_ = nullptr;
  QPushButton* button_close_ = nullptr;
  // Every control that starts a run or changes what a run would do.
  std::vector<QWidget*> befehle_;
};

}  // namespace tivora
