/*
 * Colours an editor's text with the shared word lists and, if they ask for it, folds its blocks.
 * For each range QScintilla asks it to style, styleText widens the range to whole lines. It takes
 * the open-comment flag and the block depth from the line before, splits each line with
 * Zeile_zerlegen, and styles the pieces and the gaps between them. It then stores the state for
 * the next line. Wortlisten_setzen swaps the lists and marks the text for restyling, and
 * Schrift_setzen sets one font per style.
 */
#include "ide/schluesselwort_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace tivora {

namespace {

// The deepest block level folded (Scintilla's fold levels end at 0xFFF).
constexpr long kMax_Tiefe = 1000;

int Stil_von(Wortart art) {
  switch (art) {
    case Wortart::Schluesselwort: return Schluesselwort_Lexer::Stil_Schluesselwort;
    case Wortart::Konstante: return Schluesselwort_Lexer::Stil_Konstante;
    case Wortart::Objekt: return Schluesselwort_Lexer::Stil_Objekt;
    case Wortart::Kommentar: return Schluesselwort_Lexer::Stil_Kommentar;
    case Wortart::Normal: break;
  }
  // Normal text falls through to the normal style.
  return Schluesselwort_Lexer::Stil_Normal;
}

}  // namespace

Schluesselwort_Lexer::Schluesselwort_Lexer(std::shared_ptr<const Wortlisten> listen, QObject* parent)
    : QsciLexerCustom(parent), listen_(std::move(listen)) {
  setDefaultPaper(Qt::white);
  for (int s = Stil_Normal; s <= Stil_Kommentar; ++s) setPaper(Qt::white, s);
}

void Schluesselwort_Lexer::Wortlisten_setzen(std::shared_ptr<const Wortlisten> listen) {
  listen_ = std::move(listen);
  // The whole text counts as unstyled again; the editor styles what it
  // shows when it paints next, the rest when it is scrolled into view.
  if (QsciScintilla* e = editor()) e->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, 0L);
}

void Schluesselwort_Lexer::Schrift_setzen(const QFont& schrift) {
  setDefaultFont(schrift);
  for (int s = Stil_Normal; s <= Stil_Kommentar; ++s) {
    QFont f = schrift;
    // Each style gets its own copy of the font: only keywords are bold and only comments italic.
    f.setBold(s == Stil_Schluesselwort);
    f.setItalic(s == Stil_Kommentar);
    setFont(f, s);
  }
}

QString Schluesselwort_Lexer::description(int style) const {
  switch (style) {
    case Stil_Normal: return QStringLiteral("Text");
    case Stil_Schluesselwort: return QStringLiteral("Schluesselwort");
    case Stil_Konstante: return QStringLiteral("Konstante");
    case Stil_Objekt: return QStringLiteral("Objekt");
    case Stil_Kommentar: return QStringLiteral("Kommentar");
    // An empty description tells QScintilla that the style number is not used.
    default: return {};
  }
}

QColor Schluesselwort_Lexer::defaultColor(int style) const {
  switch (style) {
    case Stil_Schluesselwort: return QColor(0, 0, 150);
    case Stil_Konstante: return QColor(0, 120, 120);
    case Stil_Objekt: return QColor(150, 0, 110);
    case Stil_Kommentar: return QColor(0, 128, 0);
    default: return QColor(0, 0, 0);
  }
}

void Schluesselwort_Lexer::styleText(int start, int end) {
  QsciScintilla* e = editor();
  // An empty or inverted range styles nothing.
  if (e == nullptr || start >= end) return;
  const long erste = e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<long>(start));
  // end is exclusive, so its line is found from end - 1: for start 0 and end 10 the last character
  // is at 9.
  const long letzte = e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<long>(end - 1));
  const char* text = reinterpret_cast<const char*>(
      e->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  if (text == nullptr) return;

  // The line state carries an open brace comment (bit 0) and the block
  // depth at the start of the next line (the bits above) to the next line.
  const long vorher = erste > 0 ? e->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, erste - 1) : 0L;
  bool im_kommentar = (vorher & 1) != 0;
  // For example, a state of 7 means a brace comment is open (bit 0) and the depth is 3.
  long tiefe = vorher >> 1;
  for (long zeile = erste; zeile <= letzte; ++zeile) {
    const bool kommentar_davor = im_kommentar;
    const long anfang = e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, zeile);
    const long inhalt_ende = e->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, zeile);
    const long naechste = e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, zeile + 1);
    // If the next line does not start after this one, as on the last line, styling ends at the
    // content end.
    const long zeilen_ende = naechste > anfang ? naechste : inhalt_ende;

    const std::string_view inhalt(text + anfang, static_cast<std::size_t>(inhalt_ende - anfang));
    // The piece list is built from the content alone, without the line ending.
    const std::vector<Textabschnitt> teile = Zeile_zerlegen(inhalt, *listen_, im_kommentar);

    startStyling(static_cast<int>(anfang));
    long pos = anfang;
    for (const Textabschnitt& t : teile) {
      const long a = anfang + static_cast<long>(t.anfang);
      // A gap before a piece is styled normal.
      if (a > pos) setStyling(static_cast<int>(a - pos), Stil_Normal);
      setStyling(static_cast<int>(t.laenge), Stil_von(t.art));
      pos = a + static_cast<long>(t.laenge);
    }
    // Whatever follows the last piece, line ending included, is styled normal.
    if (zeilen_ende > pos) setStyling(static_cast<int>(zeilen_ende - pos), Stil_Normal);

    long naechste_tiefe = 0;
    if (listen_->Bloecke_falten) {
      // The depth stays between 0 and kMax_Tiefe: at depth 2, a line that opens one block gives 3
      // for the next line.
      naechste_tiefe = std::clamp<long>(tiefe + Blocktiefe_Aenderung(inhalt, teile, kommentar_davor, im_kommentar),
                                        0L, kMax_Tiefe);
      // A line's fold level is its depth at its start, so a line that opens a block stays at the
      // outer level and is marked as a fold header.
      long stufe = QsciScintillaBase::SC_FOLDLEVELBASE + tiefe;
      if (naechste_tiefe > tiefe) stufe |= QsciScintillaBase::SC_FOLDLEVELHEADERFLAG;
      e->SendScintilla(QsciScintillaBase::SCI_SETFOLDLEVEL, static_cast<unsigned long>(zeile), stufe);
    }
    // Without folding the stored depth is always 0, but the comment bit is still carried to the
    // next line.
    e->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, zeile, (naechste_tiefe << 1) | (im_kommentar ? 1L : 0L));
    tiefe = naechste_tiefe;
  }
}

}  // namespace tivora
