#include "ide/editor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <fstream>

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
  setCaretLineVisible(true);
  setCaretLineBackgroundColor(QColor(240, 244, 255));
  setTabWidth(2);
  setWrapMode(WrapNone);
  connect(this, &QsciScintilla::marginClicked, this,
          [this](int, int zeile, Qt::KeyboardModifiers) { emit Rand_geklickt(zeile + 1); });
}

void Editor::Schrift_setzen(const QFont& schrift) {
  setFont(schrift);
  setMarginsFont(schrift);
  QFontMetrics m(schrift);
  setMarginWidth(RAND_ZEILENNUMMERN, m.horizontalAdvance(QStringLiteral("000000")));
}

void Editor::Randklicks_melden(bool ja) {
  setMarginSensitivity(RAND_ZEILENNUMMERN, ja);
  setMarginSensitivity(RAND_MARKEN, ja);
}

void Editor::Bytes_setzen(const std::string& utf8) {
  const bool nur_lesen = isReadOnly();
  setReadOnly(false);
  SendScintilla(SB::SCI_CLEARALL);
  SendScintilla(SB::SCI_MARKERDELETEALL, -1L);
  if (!utf8.empty())
    SendScintilla(SB::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
  SendScintilla(SB::SCI_EMPTYUNDOBUFFER);
  SendScintilla(SB::SCI_GOTOPOS, 0L);
  setModified(false);
  setReadOnly(nur_lesen);
}

std::string Editor::Bytes() const { return std::string(Text()); }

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
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein || std::filesystem::is_directory(pfad)) return false;
  std::string bytes;
  char puffer[65536];
  while (ein.read(puffer, sizeof puffer) || ein.gcount() > 0) {
    bytes.append(puffer, static_cast<std::size_t>(ein.gcount()));
    if (bytes.size() > plattform::MAX_TEXTDATEI_BYTES) return false;
  }
  if (ein.bad()) return false;
  const Editortext t = Datei_zu_Text(bytes);
  kodierung_ = t.kodierung;
  bom_ = t.bom;
  SendScintilla(SB::SCI_SETEOLMODE, static_cast<unsigned long>(Eol_Modus(t.zeilenende)));
  Bytes_setzen(t.utf8);
  return true;
}

bool Editor::Speichern(const std::filesystem::path& pfad) {
  const std::string bytes = Text_zu_Datei(Bytes(), kodierung_, bom_);
  if (!Datei_sicher_schreiben(pfad, bytes)) return false;
  setModified(false);
  return true;
}

void Editor::Leeren() {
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
  SendScintilla(SB::SCI_SETSEL, static_cast<unsigned long>(anfang), ende);
}

unsigned Editor::Marken(int32_t zeile) const {
  return static_cast<unsigned>(markersAtLine(zeile - 1));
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
