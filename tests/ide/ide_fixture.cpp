/*
 * Builds a temporary program folder for each test, links the source tree's tv_* data folders into
 * it, and starts a Programm there whose dialogs, help outlets and exit questions are answered by
 * recording callbacks instead of windows. SetUp must run before Starten, since Starten hands
 * programm_, ordner_ and ports_ to the program. Klicken works only on a started program.
 * Schliessen or TearDown destroy the program before the working folder is restored and the
 * temporary folder is removed.
 */
#include "tests/ide/ide_fixture.h"

#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QToolBar>

#include <atomic>
#include <fstream>

#include "ide/hauptfenster.h"
#include "platform/programmverzeichnis.h"
#include "platform/textdatei.h"

namespace tivora::test {

namespace fs = std::filesystem;

void IDE_Test::SetUp() {
  // The counter is shared by all tests of the process and, with the pid, makes each folder name
  // distinct: for pid 4711 the first test gets tv_ide_4711_0 and the next tv_ide_4711_1.
  static std::atomic<int> zaehler{0};
  // Kept so TearDown can go back to this folder before it deletes the temporary one.
  alter_arbeitsordner_ = fs::current_path();
  ordner_ = fs::temp_directory_path() /
            ("tv_ide_" + std::to_string(::getpid()) + "_" + std::to_string(zaehler++));
  // Clears whatever is left over from an earlier run with the same pid and counter.
  fs::remove_all(ordner_);
  programm_ = ordner_ / "bin";
  fs::create_directories(programm_);
  // The data folders of the source tree, linked; tv_device and tv_prommer
  // are folders of their own (with their entries linked), since the program
  // and the programming tool write into them.
  for (const auto& e : fs::directory_iterator(fs::path(TV_QUELLORDNER) / "data")) {
    const fs::path name = e.path().filename();
    // rfind at position 0 is a prefix test, so only entries beginning with "tv_" are taken.
    if (name.string().rfind("tv_", 0) != 0) continue;
    if (name != "tv_device" && name != "tv_prommer") {
      // Every other tv_ folder is linked as a whole.
      fs::create_directory_symlink(e.path(), programm_ / name);
      continue;
    }
    // A real folder, so files written into it land in the temporary folder; its entries are linked
    // one by one, except device_names.txt, which therefore does not exist at start.
    fs::create_directory(programm_ / name);
    for (const auto& d : fs::directory_iterator(e.path()))
      if (d.path().filename() != "device_names.txt") fs::create_symlink(d.path(), programm_ / name / d.path().filename());
  }
}

void IDE_Test::TearDown() {
  // The program goes first, while its folders and the working folder still exist.
  p_.reset();
  fs::current_path(alter_arbeitsordner_);
  fs::remove_all(ordner_);
}

fs::path IDE_Test::Datei(const std::string& name, std::string_view inhalt) const {
  const fs::path pfad = ordner_ / name;
  fs::create_directories(pfad.parent_path());
  std::ofstream aus(pfad, std::ios::binary);
  aus.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
  return pfad;
}

std::string IDE_Test::Lesen(const fs::path& pfad) const {
  std::string inhalt;
  plattform::Datei_einlesen(pfad, inhalt);
  return inhalt;
}

Programm& IDE_Test::Starten(std::vector<std::string> argumente, const fs::path& gewaehlt,
                            const fs::path& arbeitsordner) {
  Start_Optionen o;
  o.Argumente = std::move(argumente);
  o.Arbeitsordner = arbeitsordner;
  o.Programmordner = programm_;
  // Every path counts as writable.
  o.Beschreibbar = [](const fs::path&) { return true; };
  o.Datenordner = ordner_ / "daten";
  o.Ports = ports_;
  // gewaehlt is captured by value, so the answer stays valid after Starten returns; the flag lets
  // a test see whether the dialog was asked at all.
  o.Datei_waehlen = [this, gewaehlt](const fs::path&) {
    dialog_gefragt_ = true;
    return gewaehlt;
  };
  p_ = std::make_unique<Programm>(std::move(o));
  // hilfe_ serves as both the page opener and the message box.
  p_->Form_TV().Hilfe_Anbindung_setzen(&hilfe_, &hilfe_);
  p_->Form_TV().Speicher_Rueckfragen_setzen(&speichern_);
  p_->Form_TV().Beenden_Meldung_setzen([this](const std::string& text) { beenden_meldungen_.push_back(text); });
  // beenden_antwort_ is read when the question comes, so a test may change it after Starten.
  p_->Form_TV().Beenden_Frage_setzen([this](const std::string& frage) {
    beenden_fragen_.push_back(frage);
    return beenden_antwort_;
  });
  return *p_;
}

void IDE_Test::Schliessen() {
  p_->Beenden();
  p_.reset();
  // Runs the Qt events still pending once the program is gone.
  QApplication::processEvents();
}

void IDE_Test::Klicken(Werkzeugknopf k) {
  TForm_TV& f = p_->Form_TV();
  // widgetForAction gives null for an action that has no button on the toolbar; ASSERT_NE then
  // returns before the click.
  QWidget* knopf = f.ToolBar1().widgetForAction(f.Werkzeug(k));
  ASSERT_NE(knopf, nullptr);
  QTest::mouseClick(knopf, Qt::LeftButton);
}

}  // namespace tivora::test
