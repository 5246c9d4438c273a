#include "ide/editor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QShowEvent>

#include <algorithm>
#include <string_view>
#include <utility>

#include "ide/bilder.h"
#include "ide/kern/datei_schreiben.h"
#include "platform/textdatei.h"

namespace tivora {

namespace {

using SB = QsciScintillaBase;

int Eol_Modus(Zeilenende z) {
  switch (z) {
    case Zeilenende::CRLF: return SB::SC_EOL_CRLF;
    case Zeilenende::CR: return SB::SC_EOL_CR;
    case Zeilenende::LF: break;
  }
  return SB::SC_EOL_LF;
}

// The accessible interface of an editor while no assistive technology
// listens: Qt's plain one for a widget. QScintilla's own interface, which a
// screen reader needs, counts the characters from the start of the text to
// the caret at every paint of the focused editor, whether anyone listens or
// not, and Qt creates it at the first focus change. In a long text every
// page step and every blink of the caret then cost a count through the
// whole text before the caret (15 ms at the end of a 100,000-line trace).
class Ruhende_Schnittstelle : public QAccessibleWidget {
 public:
  explicit Ruhende_Schnittstelle(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}
};

QAccessibleInterface* Editor_Schnittstelle(const QString& klasse, QObject* objekt) {
  if (QAccessible::isActive() || klasse != QLatin1String(Editor::staticMetaObject.className())) return nullptr;
  auto* w = qobject_cast<QWidget*>(objekt);
  return w != nullptr ? new Ruhende_Schnittstelle(w) : nullptr;
}

// When assistive technology starts or stops listening, the interfaces the
// editors have are dropped: the next request gets the one that fits.
class Schnittstellen_Wechsel : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool) override {
    if (QCoreApplication::closingDown()) return;
    for (QWidget* w : QApplication::allWidgets())
      if (qobject_cast<Editor*>(w) != nullptr)
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w))
          QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
  }
};

// The longest line of a text (its index and columns), counted as the editor
// counts columns: a character is one column, whatever its bytes, and a tab
// reaches the next multiple of the tab width. Lines end at LF, CR LF or CR.
std::pair<long, long> Laengste_Zeile(std::string_view text, long tabbreite) {
  long zeile = 0, spalte = 0, beste_zeile = 0, beste = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++zeile;
      spalte = 0;
      continue;
    }
    if (c == '\t') spalte = tabbreite > 0 ? (spalte / tabbreite + 1) * tabbreite : spalte + 1;
    else if ((c & 0xC0) != 0x80) ++spalte;
    if (spalte > beste) {
      beste = spalte;
      beste_zeile = zeile;
    }
  }
  return {beste_zeile, beste};
}

void Schnittstellen_einrichten() {
  static bool eingerichtet = false;
  if (eingerichtet) return;
  eingerichtet = true;
  QAccessible::installFactory(Editor_Schnittstelle);
  static Schnittstellen_Wechsel wechsel;
  QAccessible::installActivationObserver(&wechsel);
}

}  // namespace

Editor::Editor(QWidget* parent) : QsciScintilla(parent) {
  Schnittstellen_einrichten();
  setUtf8(true);
  setEolMode(EolUnix);
  setMarginType(RAND_ZEILENNUMMERN, NumberMargin);
  setMarginType(RAND_MARKEN, SymbolMargin);
  setMarginWidth(RAND_MARKEN, 18);
  setMarginMarkerMask(RAND_ZEILENNUMMERN, 0);
  setMarginMarkerMask(RAND_MARKEN, (1 << MARKE_MARKIERBAR) | (1 << MARKE_MARKIERT));
  markerDefine(Randmarke(0), MARKE_MARKIERBAR);
  markerDefine(Randmarke(1), MARKE_MARKIERT);
  setMarginType(RAND_AENDERUNGEN, SymbolMargin);
  setMarginWidth(RAND_AENDERUNGEN, 5);
  setMarginMarkerMask(RAND_AENDERUNGEN, (1 << MARKE_GEAENDERT) | (1 << MARKE_GESPEICHERT));
  markerDefine(FullRectangle, MARKE_GEAENDERT);
  setMarkerBackgroundColor(QColor(240, 200, 40), MARKE_GEAENDERT);
  markerDefine(FullRectangle, MARKE_GESPEICHERT);
  setMarkerBackgroundColor(QColor(60, 170, 60), MARKE_GESPEICHERT);
  setFolding(BoxedTreeFoldStyle, RAND_FALTUNG);
  setCaretLineVisible(true);
  setCaretLineBackgroundColor(QColor(240, 244, 255));
  setTabWidth(2);
  setWrapMode(WrapNone);
  connect(this, &QsciScintilla::marginClicked, this,
          [this](int, int zeile, Qt::KeyboardModifiers) { emit Rand_geklickt(zeile + 1); });
  // Deletions are announced before they happen too: a deletion from the
  // longest line is known while that line is still there.
  SendScintilla(SB::SCI_SETMODEVENTMASK,
                static_cast<unsigned long>(SendScintilla(SB::SCI_GETMODEVENTMASK) | SB::SC_MOD_BEFOREDELETE));
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int art, const char*, int laenge, int neue_zeilen, int, int, int, int, int) {
            Aenderung_markieren(position, art, laenge, neue_zeilen);
            Laufweite_nach_Aenderung(position, art, laenge, neue_zeilen);
          });
  connect(this, &QsciScintillaBase::SCN_ZOOM, this, [this] { Laufweite_vormerken(); });
  Laufweite_messen();
}

long Editor::Spalten(long zeile) const {
  const long ende = SendScintilla(SB::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(zeile));
  return SendScintilla(SB::SCI_GETCOLUMN, static_cast<unsigned long>(ende));
}

void Editor::Laufweite_setzen(long zeile, long spalten) {
  laengste_spalten_ = spalten;
  const long zeichen =
      std::max(1L, SendScintilla(SB::SCI_TEXTWIDTH, static_cast<unsigned long>(SB::STYLE_DEFAULT), "M"));
  // The line as it is drawn, in the fonts of its styles; a line the editor
  // cannot lay out (not shown yet) counts its columns.
  const long anfang = SendScintilla(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(zeile));
  const long ende = SendScintilla(SB::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(zeile));
  long breite = SendScintilla(SB::SCI_POINTXFROMPOSITION, 0UL, ende) -
                SendScintilla(SB::SCI_POINTXFROMPOSITION, 0UL, anfang);
  if (breite <= 0) breite = spalten * zeichen;
  // Room for the caret after the last character.
  SendScintilla(SB::SCI_SETSCROLLWIDTH, static_cast<unsigned long>(breite + zeichen));
}

void Editor::Laufweite_messen() {
  laufweite_vorgemerkt_ = false;
  const auto [zeile, spalten] = Laengste_Zeile(Text(), SendScintilla(SB::SCI_GETTABWIDTH));
  Laufweite_setzen(zeile, spalten);
}

void Editor::Laufweite_vormerken() {
  if (laufweite_vorgemerkt_) return;
  laufweite_vorgemerkt_ = true;
  QMetaObject::invokeMethod(this, [this] { if (laufweite_vorgemerkt_) Laufweite_messen(); }, Qt::QueuedConnection);
}

void Editor::Laufweite_nach_Aenderung(int position, int art, int laenge, int neue_zeilen) {
  if (text_setzen_ || laufweite_vorgemerkt_) return;
  const long erste = SendScintilla(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
  if ((art & SB::SC_MOD_BEFOREDELETE) != 0) {
    const long letzte = SendScintilla(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position + laenge));
    for (long z = erste; z <= letzte; ++z)
      if (Spalten(z) >= laengste_spalten_) return Laufweite_vormerken();
    return;
  }
  // An insertion, or a deletion that joined lines.
  if ((art & (SB::SC_MOD_INSERTTEXT | SB::SC_MOD_DELETETEXT)) == 0) return;
  const long letzte = (art & SB::SC_MOD_INSERTTEXT) != 0 ? erste + neue_zeilen : erste;
  for (long z = erste; z <= letzte; ++z) {
    const long spalten = Spalten(z);
    if (spalten > laengste_spalten_) Laufweite_setzen(z, spalten);
  }
}

void Editor::Aenderung_markieren(int position, int art, int laenge, int neue_zeilen) {
  if (text_setzen_ || (art & (SB::SC_MOD_INSERTTEXT | SB::SC_MOD_DELETETEXT)) == 0) return;
  const long erste = SendScintilla(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
  long letzte = erste;
  if ((art & SB::SC_MOD_INSERTTEXT) != 0) {
    letzte = erste + neue_zeilen;
    // Whole lines inserted before a line leave that line as it was.
    const long ende = position + laenge;
    const bool ab_zeilenanfang = SendScintilla(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(erste)) == position;
    const bool bis_zeilenanfang = SendScintilla(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(letzte)) == ende;
    if (neue_zeilen > 0 && ab_zeilenanfang && bis_zeilenanfang) --letzte;
  }
  for (long z = erste; z <= letzte; ++z) {
    const int zeile = static_cast<int>(z);
    markerDelete(zeile, MARKE_GESPEICHERT);
    if ((markersAtLine(zeile) & (1 << MARKE_GEAENDERT)) == 0) markerAdd(zeile, MARKE_GEAENDERT);
  }
}

void Editor::Aenderungen_gespeichert() {
  for (int z = markerFindNext(0, 1 << MARKE_GEAENDERT); z >= 0; z = markerFindNext(z + 1, 1 << MARKE_GEAENDERT)) {
    markerDelete(z, MARKE_GEAENDERT);
    markerAdd(z, MARKE_GESPEICHERT);
  }
}

void Editor::Schrift_setzen(const QFont& schrift) {
  setFont(schrift);
  setMarginsFont(schrift);
  QFontMetrics m(schrift);
  setMarginWidth(RAND_ZEILENNUMMERN, m.horizontalAdvance(QStringLiteral("000000")));
  // The highlighter's fonts follow this one; both are in place once the
  // current event is done.
  Laufweite_vormerken();
}

void Editor::Randklicks_melden(bool ja) {
  setMarginSensitivity(RAND_ZEILENNUMMERN, ja);
  setMarginSensitivity(RAND_MARKEN, ja);
  setMarginSensitivity(RAND_AENDERUNGEN, ja);
}

void Editor::Bytes_setzen(const std::string& utf8) {
  const bool nur_lesen = isReadOnly();
  setReadOnly(false);
  text_setzen_ = true;
  SendScintilla(SB::SCI_CLEARALL);
  SendScintilla(SB::SCI_MARKERDELETEALL, -1L);
  if (!utf8.empty())
    SendScintilla(SB::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
  text_setzen_ = false;
  Laufweite_messen();
  SendScintilla(SB::SCI_EMPTYUNDOBUFFER);
  SendScintilla(SB::SCI_GOTOPOS, 0L);
  setModified(false);
  setReadOnly(nur_lesen);
}

std::string_view Editor::Text() const {
  const long laenge = SendScintilla(SB::SCI_GETLENGTH);
  const char* text = reinterpret_cast<const char*>(SendScintilla(SB::SCI_GETCHARACTERPOINTER));
  if (text == nullptr || laenge <= 0) return {};
  return std::string_view(text, static_cast<std::size_t>(laenge));
}

Textbereich Editor::Auswahl() const {
  return {static_cast<std::size_t>(SendScintilla(SB::SCI_GETSELECTIONSTART)),
          static_cast<std::size_t>(SendScintilla(SB::SCI_GETSELECTIONEND))};
}

void Editor::Auswahl_setzen(Textbereich bereich) {
  // A match inside a folded block unfolds it.
  const long zeile = SendScintilla(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(bereich.anfang));
  SendScintilla(SB::SCI_ENSUREVISIBLE, static_cast<unsigned long>(zeile));
  SendScintilla(SB::SCI_SETSEL, static_cast<unsigned long>(bereich.anfang), static_cast<long>(bereich.ende));
  SendScintilla(SB::SCI_SCROLLCARET);
}

bool Editor::Weitersuchen(std::string_view muster) {
  const auto treffer = Suchen_Treffer(Text(), muster, Auswahl());
  if (!treffer) return false;
  Auswahl_setzen(*treffer);
  return true;
}

bool Editor::Ersetzen(std::string_view muster, std::string_view ersetzung) {
  if (isReadOnly()) return false;
  const auto treffer = Ersetzen_Treffer(Text(), muster, Auswahl());
  if (!treffer) return false;
  SendScintilla(SB::SCI_SETTARGETRANGE, static_cast<unsigned long>(treffer->anfang),
                static_cast<long>(treffer->ende));
  SendScintilla(SB::SCI_REPLACETARGET, static_cast<unsigned long>(ersetzung.size()), ersetzung.data());
  const std::size_t ende = treffer->anfang + ersetzung.size();
  Auswahl_setzen({ende, ende});
  return true;
}

bool Editor::Laden(const std::filesystem::path& pfad) {
  std::string bytes;
  if (plattform::Datei_einlesen(pfad, bytes) != plattform::Leseergebnis::gelesen) return false;
  const Editortext t = Datei_zu_Text(bytes);
  kodierung_ = t.kodierung;
  bom_ = t.bom;
  SendScintilla(SB::SCI_SETEOLMODE, static_cast<unsigned long>(Eol_Modus(t.zeilenende)));
  Bytes_setzen(t.utf8);
  abgleich_.Merken(pfad, bytes);
  return true;
}

bool Editor::Speichern(const std::filesystem::path& pfad, int* fehlernummer) {
  const std::string bytes = Text_zu_Datei(Text(), kodierung_, bom_);
  if (!Datei_sicher_schreiben(pfad, bytes, fehlernummer)) return false;
  abgleich_.Merken(pfad, bytes);
  setModified(false);
  Aenderungen_gespeichert();
  return true;
}

void Editor::Leeren() {
  abgleich_.Vergessen();
  kodierung_ = Kodierung::UTF8;
  bom_ = false;
  SendScintilla(SB::SCI_SETEOLMODE, static_cast<unsigned long>(SB::SC_EOL_LF));
  Bytes_setzen({});
}

int32_t Editor::Zeilenanzahl() const {
  const long laenge = SendScintilla(SB::SCI_GETLENGTH);
  if (laenge == 0) return 0;
  const long zeilen = SendScintilla(SB::SCI_GETLINECOUNT);
  const long letzte_anfang = SendScintilla(SB::SCI_POSITIONFROMLINE, zeilen - 1);
  return static_cast<int32_t>(letzte_anfang == laenge ? zeilen - 1 : zeilen);
}

std::string Editor::Zeile(int32_t index) const {
  if (index < 0 || index >= Zeilenanzahl()) return {};
  const long anfang = SendScintilla(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(index));
  const long ende = SendScintilla(SB::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(index));
  const char* text = reinterpret_cast<const char*>(SendScintilla(SB::SCI_GETCHARACTERPOINTER));
  if (text == nullptr || ende <= anfang) return {};
  return std::string(text + anfang, static_cast<std::size_t>(ende - anfang));
}

std::vector<std::string> Editor::Zeilen() const {
  std::vector<std::string> z;
  const int32_t n = Zeilenanzahl();
  z.reserve(static_cast<std::size_t>(n));
  for (int32_t i = 0; i < n; ++i) z.push_back(Zeile(i));
  return z;
}

void Editor::Caret_setzen(int32_t spalte, int32_t zeile) {
  const long zeilen = SendScintilla(SB::SCI_GETLINECOUNT);
  long z = std::clamp<long>(zeile - 1, 0, zeilen - 1);
  const long pos = SendScintilla(SB::SCI_FINDCOLUMN, static_cast<unsigned long>(z),
                                 static_cast<long>(std::max(0, spalte - 1)));
  SendScintilla(SB::SCI_GOTOPOS, pos);
  if (!isVisible()) {
    // Scrolling to the caret now would measure a width the editor does not
    // have yet and keep that horizontal offset once it is shown: the text
    // would start scrolled out to the left.
    SendScintilla(SB::SCI_SETXOFFSET, 0L);
    caret_zeigen_ = true;
  }
}

void Editor::showEvent(QShowEvent* e) {
  QsciScintilla::showEvent(e);
  if (!caret_zeigen_) return;
  caret_zeigen_ = false;
  // The layout gives the editor its size while the window is being shown;
  // the caret is scrolled into view once that is done.
  QMetaObject::invokeMethod(this, [this] { SendScintilla(SB::SCI_SCROLLCARET); }, Qt::QueuedConnection);
}

int32_t Editor::Caret_Spalte() const {
  const long pos = SendScintilla(SB::SCI_GETCURRENTPOS);
  return static_cast<int32_t>(SendScintilla(SB::SCI_GETCOLUMN, static_cast<unsigned long>(pos)) + 1);
}

int32_t Editor::Caret_Zeile() const {
  const long pos = SendScintilla(SB::SCI_GETCURRENTPOS);
  return static_cast<int32_t>(SendScintilla(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)) + 1);
}

void Editor::Zeile_markieren(int32_t zeile) {
  if (zeile < 1 || zeile > Zeilenanzahl()) return;
  const unsigned long z = static_cast<unsigned long>(zeile - 1);
  const long anfang = SendScintilla(SB::SCI_POSITIONFROMLINE, z);
  const long inhalt_ende = SendScintilla(SB::SCI_GETLINEENDPOSITION, z);
  const long naechste = SendScintilla(SB::SCI_POSITIONFROMLINE, z + 1);
  // The first character of the line end, where the line has one.
  const long ende = naechste > inhalt_ende ? inhalt_ende + 1 : inhalt_ende;
  SendScintilla(SB::SCI_ENSUREVISIBLE, z);
  SendScintilla(SB::SCI_SETSEL, static_cast<unsigned long>(anfang), ende);
}

unsigned Editor::Marken(int32_t zeile) const {
  return static_cast<unsigned>(markersAtLine(zeile - 1)) & ((1u << MARKE_MARKIERBAR) | (1u << MARKE_MARKIERT));
}

unsigned Editor::Aenderungsmarken(int32_t zeile) const {
  return static_cast<unsigned>(markersAtLine(zeile - 1)) & ((1u << MARKE_GEAENDERT) | (1u << MARKE_GESPEICHERT));
}

void Editor::keyPressEvent(QKeyEvent* e) {
  if (f1_ && e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    emit F1_gedrueckt();
    e->accept();
    return;
  }
  QsciScintilla::keyPressEvent(e);
}

}  // namespace tivora
