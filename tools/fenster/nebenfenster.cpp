/*
 * Gives every secondary window a scroll area holding its contents, and sizes and places the window
 * from its screen. Groesse_anpassen computes a fixed size from the contents' size hints, or from a
 * size set by Fenstergroesse_festlegen, capped by the screen's free area minus the frame. Anzeigen
 * fits and moves the window both before and after showing it. An event filter on the contents
 * reruns the sizing on each resize while no own size is set.
 */
#include "tools/fenster/nebenfenster.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>

namespace tivora {

QRect In_Flaeche_bringen(QRect fenster, const QRect& platz) {
  fenster.setWidth(std::min(fenster.width(), platz.width()));
  fenster.setHeight(std::min(fenster.height(), platz.height()));
  // Width is capped first so the clamp's upper bound is never below its lower; QRect's right() is
  // left + width - 1, hence the +1: an 800-wide window at 1500 on a 0..1919 area moves to 1120.
  fenster.moveLeft(std::clamp(fenster.left(), platz.left(), platz.right() + 1 - fenster.width()));
  fenster.moveTop(std::clamp(fenster.top(), platz.top(), platz.bottom() + 1 - fenster.height()));
  return fenster;
}

// Follows the contents' size: a window without a size of its own takes the
// size its layout gives the contents.
class Nebenfenster::Groessenwaechter : public QObject {
 public:
  explicit Groessenwaechter(Nebenfenster& fenster) : QObject(&fenster), fenster_(fenster) {}
  bool eventFilter(QObject*, QEvent* ereignis) override {
    // Returning false lets the resize still reach the contents.
    if (ereignis->type() == QEvent::Resize && !fenster_.eigene_groesse_.isValid()) fenster_.Groesse_anpassen();
    return false;
  }

 private:
  Nebenfenster& fenster_;
};

QRect Bildschirmflaeche(const QWidget& fenster) {
  const QScreen* bildschirm = QGuiApplication::screenAt(fenster.geometry().center());
  // A window off every screen falls back to its own screen, then to the primary one.
  if (bildschirm == nullptr) bildschirm = fenster.screen();
  if (bildschirm == nullptr) bildschirm = QGuiApplication::primaryScreen();
  return bildschirm != nullptr ? bildschirm->availableGeometry() : QRect();
}

QMargins Fensterrahmen(const QWidget& fenster) {
  const QRect aussen = fenster.frameGeometry();
  const QRect innen = fenster.geometry();
  // Each side is the gap between the frame rectangle and the client rectangle.
  return QMargins(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                  aussen.bottom() - innen.bottom());
}

void Auf_Bildschirm_schieben(QWidget& fenster) {
  const QRect platz = Bildschirmflaeche(fenster);
  if (platz.isEmpty()) return;
  // move() places the frame.
  const QRect r = In_Flaeche_bringen(fenster.frameGeometry(), platz);
  if (r.topLeft() != fenster.pos()) fenster.move(r.topLeft());
}

Nebenfenster::Nebenfenster(Programm_Kontext& kontext, QWidget* hauptfenster, const QString& titel)
    : QWidget(hauptfenster, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), kontext_(kontext) {
  setWindowTitle(titel);
  // Closing this window does not end the application when it is the last visible one.
  setAttribute(Qt::WA_QuitOnClose, false);

  auto* rahmen = new QVBoxLayout(this);
  rahmen->setContentsMargins(0, 0, 0, 0);
  rollbereich_ = new QScrollArea(this);
  rollbereich_->setObjectName(QStringLiteral("Rollbereich"));
  rollbereich_->setFrameShape(QFrame::NoFrame);
  rollbereich_->setWidgetResizable(true);
  inhalt_ = new QWidget;
  inhalt_->setObjectName(QStringLiteral("Inhalt"));
  rollbereich_->setWidget(inhalt_);
  rahmen->addWidget(rollbereich_);
  // A layout of fixed size resizes the contents when they change.
  inhalt_->installEventFilter(new Groessenwaechter(*this));
  // Windows start hidden; Anzeigen shows them.
  hide();
}

QVBoxLayout* Nebenfenster::Spalte_anlegen() {
  QStyleOption fenster;
  fenster.initFrom(this);
  const auto rand = [&](QStyle::PixelMetric m) { return style()->pixelMetric(m, &fenster, this); };
  auto* spalte = new QVBoxLayout(inhalt_);
  spalte->setContentsMargins(rand(QStyle::PM_LayoutLeftMargin), rand(QStyle::PM_LayoutTopMargin),
                             rand(QStyle::PM_LayoutRightMargin), rand(QStyle::PM_LayoutBottomMargin));
  return spalte;
}

void Nebenfenster::Anzeigen() {
  Auf_Bildschirm_halten();
  show();
  // Once shown, the frame of the window manager is known.
  Auf_Bildschirm_halten();
  raise();
  activateWindow();
}

// A window the window manager places itself stays where it is put.
void Nebenfenster::Auf_Bildschirm_halten() {
  Groesse_anpassen();
  Auf_Bildschirm_schieben(*this);
}

void Nebenfenster::Fenstergroesse_festlegen(QSize groesse) {
  eigene_groesse_ = groesse;
  Groesse_anpassen();
}

void Nebenfenster::Groesse_anpassen() {
  // Activating the layout first makes the size hints below reflect the current contents.
  if (QLayout* l = inhalt_->layout()) l->activate();
  const QSize minimum = inhalt_->minimumSizeHint().expandedTo(inhalt_->minimumSize());
  const QSize soll = eigene_groesse_.isValid() ? eigene_groesse_ : inhalt_->sizeHint().expandedTo(minimum);
  const QRect platz = Bildschirmflaeche(*this);
  // Without a screen the wanted size is used unbounded.
  const QSize frei = platz.isEmpty() ? soll : platz.marginsRemoved(Fensterrahmen(*this)).size();
  QSize groesse = soll.boundedTo(frei);
  // Where the contents do not fit, the scroll bar of the other direction
  // takes room of its own.
  const int leiste = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // If the height is cut below the minimum, a vertical scroll bar appears and the width grows by
  // its extent, still within the free area; the next line does the same for the other direction.
  if (groesse.height() < minimum.height()) groesse.setWidth(std::min(groesse.width() + leiste, frei.width()));
  if (groesse.width() < minimum.width()) groesse.setHeight(std::min(groesse.height() + leiste, frei.height()));
  // Also runs when the window is not yet fixed in size, so it ends up with equal minimum and
  // maximum.
  if (groesse != size() || minimumSize() != maximumSize()) setFixedSize(groesse);
}


}  // namespace tivora
