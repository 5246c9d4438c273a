// Renders intermediate statements to lines of AVR assembler text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/codegen/assembler_umfang.h"
#include "compiler/codegen/statement_arten.h"
#include "platform/zeichen.h"

namespace tivora {

// Runtime routine file names are ordered without regard to ASCII case.
using plattform::Ohne_Gross_Klein;
// The runtime routine files a program needs, each once, in sorted order.
using Bibliotheksliste = std::set<std::string, Ohne_Gross_Klein>;

// Where each file line begins in the precompiled list: the first line of
// each 7-character prefix, read from the list at the first question, so
// that inline assembler blocks are found without reading the list from its
// start for each of them. The list must not change while it is asked.
class PRE_Stellen {
 public:
  explicit PRE_Stellen(const std::vector<std::string>& pre) : pre_(pre) {}
  // The first line keyed `praefix`; none when no line is (or the prefix is
  // not seven digits: then the list is searched).
  std::optional<std::size_t> erste(std::string_view praefix) const;

 private:
  const std::vector<std::string>& pre_;
  mutable bool gelesen_ = false;
  mutable std::vector<std::vector<uint32_t>> je_datei_;  // [file][line]: place + 1, 0 for none
};

// What rendering reads besides the statement itself.
struct Ausgabe_Kontext {
  bool hat_SPH = false;
  bool hat_ELPM = false;
  int32_t JMP_Sprungdistanz = 1;  // 1 RJMP/RCALL, 2 JMP/CALL
  // The interrupt vector list: entries 1..max_anzahl (index 0 unused).
  const std::vector<ISR_ZEILE_REC>* ISR_LISTE = nullptr;
  int32_t ISR_max_anzahl = 1;
  bool ISR_Tabelle_benutzt = false;
  // The precompiled lines, for inline assembler blocks, and where their
  // file lines begin (optional).
  const std::vector<std::string>* PRE_Liste = nullptr;
  const PRE_Stellen* PRE_Index = nullptr;
};

// Lines of assembler text that keep their room when the list is emptied:
// the writer fills the same lines again and again, and a line no longer
// than one before it in its place takes no new memory. It offers the part
// of a vector's interface that the writer and Statement_ausgeben use.
class Zeilenpuffer {
 public:
  std::string& emplace_back() {
    if (n_ == z_.size()) {
      z_.emplace_back();
    } else {
      z_[n_].clear();
    }
    return z_[n_++];
  }
  std::string& emplace_back(std::string_view text) { return emplace_back().append(text); }
  void push_back(const std::string& text) { emplace_back(text); }
  void push_back(std::string&& text) {
    if (n_ == z_.size()) {
      z_.push_back(std::move(text));
    } else {
      z_[n_] = std::move(text);
    }
    ++n_;
  }
  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  std::string& operator[](std::size_t i) { return z_[i]; }
  const std::string& operator[](std::size_t i) const { return z_[i]; }
  std::string* begin() { return z_.data(); }
  std::string* end() { return z_.data() + n_; }
  void clear() { n_ = 0; }
  void reserve(std::size_t n) { z_.reserve(n); }

 private:
  std::vector<std::string> z_;
  std::size_t n_ = 0;
};

// Appends the lines of one statement (without its comment S1) to `zeilen`
// (a std::vector<std::string> or a Zeilenpuffer); runtime routine calls
// enter their files in `bibliothek`. `weit` asks for the long form of a
// jump that the short one does not reach: JMP in place of the RJMP of kind
// 32 and of a condition test (kind 109).
template <typename Zeilen>
void Statement_ausgeben(const STM_REC& stm, const Ausgabe_Kontext& k, Zeilen& zeilen,
                        Bibliotheksliste& bibliothek, bool weit = false);
extern template void Statement_ausgeben(const STM_REC&, const Ausgabe_Kontext&, std::vector<std::string>&,
                                        Bibliotheksliste&, bool);
extern template void Statement_ausgeben(const STM_REC&, const Ausgabe_Kontext&, Zeilenpuffer&,
                                        Bibliotheksliste&, bool);

// Whether a statement kind is a jump with a long form.
constexpr bool Hat_weite_Form(int32_t art) { return art == STM_RJMP || art == STM_Bedingung; }
// Words into the statement's lines at which its jump instruction stands.
constexpr int32_t Sprung_Versatz(int32_t art) { return art == STM_Bedingung ? 2 : 0; }

// Room the lines of one statement take, in the form `weit` chooses.
Umfang Statement_Umfang(const STM_REC& stm, const Ausgabe_Kontext& k, bool weit = false);

// Flash words of every statement kind whose lines are instructions and
// labels only, for one controller: looked up by kind, with the short or the
// long form of its jump, in place of counting its lines; where such lines
// stand in the text changes nothing of how they count. The other kinds
// hold directives (".cseg", ".ORG") or copied lines and are counted line by
// line (Statement_Umfang): -1.
class Arten_Worte {
 public:
  explicit Arten_Worte(const Ausgabe_Kontext& k);
  int32_t worte(int32_t art, bool weit = false) const {
    if (art < STM_ART_MIN || art > STM_ART_MAX) return 0;
    return (weit && Hat_weite_Form(art) ? lang_ : kurz_)[static_cast<std::size_t>(art)];
  }

 private:
  std::array<int32_t, STM_ART_MAX + 1> kurz_{}, lang_{};
};

// "        " + mnemonic padded to 11 characters + operands.
std::string Befehlszeile(std::string_view mnemonic, std::string_view operanden = {});

// Longest line the assembler reads (4,096 characters or more it refuses as
// "Line too long").
inline constexpr std::size_t MAX_ASSEMBLER_ZEILE = 4095;

// Inline assembler: the precompiled lines [first, second) that a block
// copies, from the first one keyed `anfang` (the 7-character prefix of file
// and line number) up to, not including, the next one keyed `ende` (or to
// the end of the list). Only the first range counts, so an include file
// spliced in twice does not copy its block twice. A block whose first line
// is its ENDASM line copies nothing. With `stellen` the first line is
// looked up there instead of searched.
std::pair<std::size_t, std::size_t> Asm_Block_Bereich(const std::vector<std::string>& pre,
                                                      std::string_view anfang, std::string_view ende,
                                                      const PRE_Stellen* stellen = nullptr);

// The assembler line a precompiled line of such a block becomes: its text.
// Lines switched off by conditional compilation carry "// " and become
// assembler comments, as do the precompiler's own directive lines
// ("{$IFDEF ...}"), which the assembler cannot read either.
std::string Asm_Block_Zeile(std::string_view pre_zeile);

// A comment line (";" ...) that the assembler reads as one line and skips
// whole: control characters other than the tab (the assembler ends a line
// at NUL and at a form feed) and DEL are written as "\xNN", and so is a
// backslash at the end, which would join the next line to the comment.
// Other lines are left as they are.
void Kommentarzeile_sichern(std::string& zeile);

}  // namespace tivora
