// The code generator: the tables of one compilation and the operations the
// parser's actions call. Declarations and expressions are entered here; the
// program frame, the statements and the assembly writer are in the back end.
#pragma once

#include <string>
#include <string_view>

#include "zwc_platzhalter.h"
#include "zwc_tabellen.h"

namespace tivora {

class Compiler_class;
class Compiler_Host;
class Controller_Tabelle;

class ZWC_class : public ZWC_Platzhalter, public ZWC_Tabellen {
 public:
  // `controller`: the table the DEVICE clause is looked up in.
  ZWC_class(Fehler_class& fehler, Compiler_Host& host, Compiler_class& compiler,
            Controller_Tabelle& controller);

  // Before every compilation.
  void Ruecksetzen_vor_Kompilieren();

  // Device selection and program frame.
  bool DEFINE_lesen(std::string_view name) override;
  void Kopfteil_Code_Segment() override;
  void Start_Hauptprogramm() override;
  void ASM_Block_eintragen(std::string_view anfang, std::string_view ende) override;

  // Writes the ".asm" file beside the main source.
  void Start_ZWC();

  // --- Declarations: variables, bit variables, arrays, constants, constant arrays
  // --- end of declarations

  // --- Expressions and assignments
  // --- end of expressions and assignments

  // --- Procedures, functions, calls, interrupt routines
  // --- end of procedures

  // --- Control statements
  // --- end of control statements

 protected:
  void Nicht_uebersetzt(std::string_view operation) override;

 private:
  // --- Declarations (internal)
  // --- end of declarations (internal)

  // --- Expressions and assignments (internal)
  // --- end of expressions and assignments (internal)

  // --- Procedures (internal)
  // --- end of procedures (internal)

  // --- Control statements (internal)
  // --- end of control statements (internal)

  Compiler_Host& host_;
  Compiler_class& compiler_;
  Controller_Tabelle& controller_;
};

}  // namespace tivora
