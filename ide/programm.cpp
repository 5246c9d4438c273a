/*
 * Builds the whole environment in its constructor and takes it apart in its destructor. The start
 * options first become the main window's Startdaten: the absolute argument, the file chooser and
 * the chosen program folder. Then come the windows, main window first, because every secondary
 * window is constructed with it. The destructor first runs the exit steps, then clears the main
 * window's list of secondary windows and the host's pointer to it. Only then are the windows
 * deleted, in the reverse order of their creation.
 */
#include "ide/programm.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <system_error>

#include "ide/einstellungen_form.h"
#include "ide/form_neu.h"
#include "ide/hauptfenster.h"
#include "ide/kern/programmordner.h"
#include "platform/programmverzeichnis.h"
#include "platform/textdatei.h"
#include "tools/fenster/form_debugger.h"
#include "tools/fenster/form_device.h"
#include "tools/fenster/form_prommer.h"

namespace tivora {

namespace {

namespace fs = std::filesystem;

// A cancelled dialog gives an empty string, which becomes an empty path.
fs::path Datei_im_Dialog_waehlen(const fs::path& startordner) {
  const QString datei = QFileDialog::getOpenFileName(nullptr, QStringLiteral("Datei öffnen"),
                                                     QString::fromStdString(startordner.string()),
                                                     QString::fromLatin1(TForm_TV::Dateifilter()));
  return datei.isEmpty() ? fs::path() : fs::path(datei.toStdString());
}

// Qt's German catalog for its own texts, installed; nullptr when it is not
// there.
std::unique_ptr<QTranslator> Qt_Texte_deutsch() {
  auto t = std::make_unique<QTranslator>();
  // Looks for Qt's "qtbase" catalog for German (Germany) in Qt's translations folder. If it cannot
  // be loaded or installed, the translator is dropped and nullptr is returned.
  if (!t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(t.get()))
    return nullptr;
  return t;
}

}  // namespace

// The members are initialised in their declaration order, so the selection, the host, the compile
// road and the context only see objects that already exist.
Programm::Programm(Start_Optionen o)
    : qt_texte_(Qt_Texte_deutsch()),
      auswahl_(controller_),
      host_(einstellungen_, meldungen_, debug_marken_, variablen_),
      uebersetzung_(std::make_unique<tivora::Uebersetzung>(host_, controller_)),
      kontext_{einstellungen_, meldungen_,    controller_,       auswahl_,       debug_marken_,
               host_,          variablen_,    programmer_haken_, debugger_haken_} {
  std::error_code ec;
  // If the current folder cannot be read, ec is set and the path stays empty.
  const fs::path arbeitsordner = o.Arbeitsordner.empty() ? fs::current_path(ec) : o.Arbeitsordner;

  TForm_TV::Startdaten start;
  // Only the first argument is used; with no argument an empty string is made absolute.
  start.Argument = Argument_absolut(o.Argumente.empty() ? std::string() : o.Argumente.front(), arbeitsordner);
  start.Datei_waehlen = o.Datei_waehlen ? o.Datei_waehlen : Datei_im_Dialog_waehlen;

  const fs::path exe_ordner = o.Programmordner.empty() ? plattform::Programmverzeichnis() : o.Programmordner;
  // An injected test decides in place of the file system when one is given.
  const bool beschreibbar = o.Beschreibbar ? o.Beschreibbar(exe_ordner) : Ordner_beschreibbar(exe_ordner);
  start.Programmordner =
      Programmordner_waehlen(exe_ordner, beschreibbar, o.Datenordner.empty() ? Benutzer_Datenordner() : o.Datenordner);
  // Set before any window is created, so the windows read their data from the chosen folder.
  plattform::Programmverzeichnis_setzen(start.Programmordner.Ordner);
  // The error code is ignored: a failed change leaves the current folder as it was.
  if (o.Ordner_wechseln) fs::current_path(start.Programmordner.Ordner, ec);

  form_tv_ = std::make_unique<TForm_TV>(kontext_, *uebersetzung_, start);
  host_.Hauptfenster_setzen(form_tv_.get());
  einstellungen_form_ = std::make_unique<TEinstellungen_Form>(kontext_, *form_tv_);
  form_neu_ = std::make_unique<TForm_Neu>(kontext_, *form_tv_);
  form_debugger_ = std::make_unique<TForm_Debugger>(kontext_, form_tv_.get(), host_);
  form_prommer_ = std::make_unique<TForm_Prommer>(kontext_, form_tv_.get(), std::move(o.Ports));
  form_device_ = std::make_unique<TForm_Device>(kontext_, form_tv_.get());
  // Needs the device window, so it runs only after all windows exist.
  Controller_Namen_laden();
  Datenfehler_melden();

  // Handed over only once every secondary window has been constructed.
  form_tv_->Nebenfenster_setzen({einstellungen_form_.get(), form_neu_.get(), form_debugger_.get(),
                                 form_prommer_.get(), form_device_.get()});
}

Programm::~Programm() {
  // Does nothing if Beenden already ran.
  Beenden();
  form_tv_->Nebenfenster_setzen({});
  form_device_.reset();
  form_prommer_.reset();
  form_debugger_.reset();
  form_neu_.reset();
  einstellungen_form_.reset();
  host_.Hauptfenster_setzen(nullptr);
  form_tv_.reset();
  if (qt_texte_) QCoreApplication::removeTranslator(qt_texte_.get());
}

void Programm::Controller_Namen_laden() {
  const std::optional<fs::path> datei = form_device_->Steuerung().Device_Namen_Datei();
  std::vector<std::string> namen;
  // If there is no names file, or it cannot be read, the highlighter keeps its names.
  if (datei && plattform::Textdatei_lesen(*datei, namen)) form_tv_->Controller_Namen_setzen(namen);
}

// rfind with position 0 is a prefix test: every line of either list that starts with the
// file-error text is copied to the main list in red.
void Programm::Datenfehler_melden() {
  // A data file that is missing or cannot be read leaves a window without
  // controllers or programmers; its window says so in its own list, which
  // the user sees only once it is opened.
  for (const Meldungsliste* liste :
       {&form_device_->Steuerung().Meldungen(), &form_prommer_->Steuerung().Meldungen()})
    for (const std::string& zeile : liste->Zeilen())
      if (zeile.rfind("*** Fehler: Datei <", 0) == 0) meldungen_.Meldung_ausgeben(zeile, FARBE_ROT);
}

void Programm::Anzeigen() {
  // The first call places the window before it is shown.
  form_tv_->Auf_Bildschirm_bringen();
  form_tv_->show();
  // Once shown, the frame of the window manager is known.
  form_tv_->Auf_Bildschirm_bringen();
}

void Programm::Beenden() {
  if (beendet_) return;
  // Set before the steps run, so a second call, such as the one from the destructor, skips them.
  beendet_ = true;
  // The secondary windows write their fields before the main window writes the settings file.
  for (Nebenfenster* f : std::initializer_list<Nebenfenster*>{
           einstellungen_form_.get(), form_neu_.get(), form_debugger_.get(), form_prommer_.get(),
           form_device_.get()})
    f->Felder_zurueckschreiben();
  form_tv_->FormDestroy();
}

}  // namespace tivora
