// The parser: walks the grammar rule table over the scanner items and calls
// the code generator at each action.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "compiler/frontend/si_arr.h"
#include "platform/ausgabedatei.h"

namespace tivora {

class Fehler_class;
class Compiler_Host;
class ZWC_Schnittstelle;
struct Offener_Kommentar;

// Deepest nesting of rule-block interpretations; deeper sources are refused
// with an error instead of exhausting the stack.
inline constexpr int32_t MAX_REGEL_TIEFE = 2000;

class Parser_class {
 public:
  Parser_class(Fehler_class& fehler, Compiler_Host& host) : fehler_(fehler), host_(host) {}

  int32_t SI_ARR_PAR_zaehler = 1;  // current scanner item
  int32_t Letztes_Prozent = 0;
  int32_t Byte_Nummer = 0;         // set by DWORDTOBYTE's first argument

  // Largest parser trace: a deeply nested source traces some ten kilobytes
  // per item. A longer trace is cut at the last whole line below this size,
  // ended by a line that says where and why, and a message in the list.
  std::size_t TRC_Grenze_Bytes = std::size_t{256} << 20;

  // Parses items 1 .. scan_zaehler - 1 (the end item at scan_zaehler).
  // `kommentar`: a "{" comment the scanner found open at the end of the
  // input; when the items run out before the program ends, that comment is
  // reported at its place instead of what the grammar expected next.
  void Parser_starten(const SI_ARR_class& SI_ARR, int32_t scan_zaehler, ZWC_Schnittstelle& zwc,
                      const Offener_Kommentar* kommentar = nullptr);

  // Position of the current item, for the code generator's reports.
  // Outside a parse these give the empty item.
  const SI_REC& Aktuelles_Item() const {
    static const SI_REC leer{};
    return si_ != nullptr ? (*si_)[SI_ARR_PAR_zaehler] : leer;
  }
  std::string_view Aktueller_Text() const {
    return si_ != nullptr ? si_->PARAM(SI_ARR_PAR_zaehler) : std::string_view();
  }

 private:
  friend class Regel_Interpreter;
  Fehler_class& fehler_;
  Compiler_Host& host_;
  const SI_ARR_class* si_ = nullptr;
  int32_t scan_zaehler_ = 1;
  ZWC_Schnittstelle* zwc_ = nullptr;
  const Offener_Kommentar* kommentar_ = nullptr;
  // The ".par" trace, written as the parse runs.
  std::unique_ptr<plattform::Ausgabedatei> trace_;
  std::string trace_puffer_;  // trace text not yet handed to trace_
  bool trace_aktiv_ = false;
  std::string trace_abgeschnitten_;  // where the trace was cut; empty: whole
};

}  // namespace tivora
