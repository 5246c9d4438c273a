/*
 * A settings window with two font-size lists and two check boxes at fixed positions. A user's
 * choice is written straight into kontext_.einstellungen, and the main window is told to apply it
 * where it has an effect. FormCreate runs once at construction: it loads the stored font indices
 * and applies both fonts. FormShow runs on each show not caused by the window system: it centres
 * the window and refreshes the check boxes.
 */
#include "ide/einstellungen_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QShowEvent>

#include "ide/hauptfenster.h"
#include "ide/kern/einstellungen.h"
#include "ide/kern/schriftgroessen.h"

namespace tivora {

namespace {

// Creates a label owned by eltern. For bold it copies the label's own font, so size and family
// stay as inherited.
QLabel* Beschriftung(const QString& text, const char* name, bool fett, QWidget* eltern) {
  auto* l = new QLabel(text, eltern);
  l->setObjectName(QString::fromLatin1(name));
  if (fett) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

QComboBox* Groessenwahl(const char* name, QWidget* eltern) {
  auto* c = new QComboBox(eltern);
  c->setObjectName(QString::fromLatin1(name));
  // Item i is entry i of SCHRIFTGROESSEN, so a combo index is also an index into that list.
  for (int32_t punkte : SCHRIFTGROESSEN) c->addItem(QString::number(punkte));
  return c;
}

// The item of a stored index; none for an index outside the list.
int Eintrag(int32_t index) {
  // An index equal to the list size gives -1, which leaves the combo box with no current item.
  return index >= 0 && index < static_cast<int32_t>(SCHRIFTGROESSEN.size()) ? index : -1;
}

}  // namespace

TEinstellungen_Form::TEinstellungen_Form(Programm_Kontext& kontext, TForm_TV& hauptfenster)
    : Nebenfenster(kontext, &hauptfenster, QStringLiteral("Einstellungen_Form")), hauptfenster_(hauptfenster) {
  setObjectName(QStringLiteral("Einstellungen_Form"));
  // The controls stand at fixed places: a smaller screen scrolls them.
  QWidget* flaeche = Inhalt();
  flaeche->setMinimumSize(530, 324);

  Beschriftung(QStringLiteral("Editor"), "Label2", true, flaeche)->setGeometry(24, 20, 200, 22);
  Beschriftung(QStringLiteral("Font-Grösse:"), "Label3", false, flaeche)->setGeometry(24, 52, 110, 24);
  font_ = Groessenwahl("ComboBox_FontGroesse", flaeche);
  font_->setGeometry(140, 50, 100, 28);
  Beschriftung(QStringLiteral("Meldungsfenster"), "Label1", true, flaeche)->setGeometry(24, 100, 200, 22);
  Beschriftung(QStringLiteral("Font-Grösse:"), "Label4", false, flaeche)->setGeometry(24, 132, 110, 24);
  meldungen_font_ = Groessenwahl("ComboBox_Meldungen_FontGroesse", flaeche);
  meldungen_font_->setGeometry(140, 130, 100, 28);
  trace_ = new QCheckBox(QStringLiteral("TRC-Datei erzeugen"), flaeche);
  trace_->setObjectName(QStringLiteral("CheckBox_TRACE_Dateien"));
  trace_->setGeometry(24, 190, 300, 26);
  log_ = new QCheckBox(QStringLiteral("LOG-Dateien erzeugen"), flaeche);
  log_->setObjectName(QStringLiteral("CheckBox_LOG_Dateien"));
  log_->setGeometry(24, 226, 300, 26);

  Fenstergroesse_festlegen(QSize(530, 324));

  // activated fires only on a user's choice, not on setCurrentIndex in FormCreate, so loading does
  // not write the setting back.
  connect(font_, &QComboBox::activated, this, [this](int index) {
    kontext_.einstellungen.Item_Index_FontGroesse = index;
    hauptfenster_.Editor_Font_setzen();
  });
  // clicked fires only on user clicks, so setChecked in FormShow does not write back or adjust the
  // trace tab.
  connect(trace_, &QCheckBox::clicked, this, [this](bool an) {
    kontext_.einstellungen.TRC_Datei_erzeugen = an;
    hauptfenster_.TRC_Tab_anpassen();
  });
  connect(log_, &QCheckBox::clicked, this, [this](bool an) { kontext_.einstellungen.LOG_Dateien_erzeugen = an; });

  FormCreate();
}

void TEinstellungen_Form::FormCreate() {
  const Einstellungen& e = kontext_.einstellungen;
  // Both fonts are applied at once, from the stored settings, before the window is ever shown.
  font_->setCurrentIndex(Eintrag(e.Item_Index_FontGroesse));
  hauptfenster_.Editor_Font_setzen();
  meldungen_font_->setCurrentIndex(Eintrag(e.Item_Index_Meldungen_FontGroesse));
  hauptfenster_.Meldungen_Font_setzen();
}

void TEinstellungen_Form::FormShow() {
  const TForm_TV& h = hauptfenster_;
  // Centres over the main window. For example, a 1000-wide main window at x 100 and this 530-wide
  // window give x = 100 + 235 = 335.
  move(h.x() + (h.width() - width()) / 2, h.y() + (h.height() - height()) / 2);
  trace_->setChecked(kontext_.einstellungen.TRC_Datei_erzeugen);
  log_->setChecked(kontext_.einstellungen.LOG_Dateien_erzeugen);
}

void TEinstellungen_Form::showEvent(QShowEvent* e) {
  // Spontaneous shows come from the window system, for example a restore after minimizing. Those
  // keep the current state; only programmatic shows refresh it.
  if (!e->spontaneous()) FormShow();
  Nebenfenster::showEvent(e);
}

}  // namespace tivora
