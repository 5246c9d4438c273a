// The keyword-list highlighter of an editor: colours keywords, constants,
// objects and comments after the word lists it is given. Every editor has
// its own lexer object; the word lists are shared.
#pragma once

#include <Qsci/qscilexercustom.h>

#include <memory>

#include "ide/kern/hervorhebung.h"

namespace tivora {

class Schluesselwort_Lexer : public QsciLexerCustom {
  Q_OBJECT
 public:
  // Style numbers, one per kind of text.
  enum Stil : int {
    Stil_Normal = 0,
    Stil_Schluesselwort = 1,
    Stil_Konstante = 2,
    Stil_Objekt = 3,
    Stil_Kommentar = 4,
  };

  Schluesselwort_Lexer(std::shared_ptr<const Wortlisten> listen, QObject* parent);

  // New word lists (for example the controller names); the text is styled
  // anew as it is shown.
  void Wortlisten_setzen(std::shared_ptr<const Wortlisten> listen);
  const Wortlisten& Listen() const { return *listen_; }

  // The font of every style (keywords in bold).
  void Schrift_setzen(const QFont& schrift);

  const char* language() const override { return "TIVORA"; }
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  void styleText(int start, int end) override;

 private:
  std::shared_ptr<const Wortlisten> listen_;
};

}  // namespace tivora
