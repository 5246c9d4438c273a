// For front-end tests: a code generator that only records declared names
// with their kind letters (V variable, C constant, L parameter, D local,
// B bit variable, P procedure, F function, A constant array, Y/Z one- and
// two-dimensional arrays), so that the parser can tell assignments, calls,
// function factors and array elements apart without generating code.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/frontend/zwc_schnittstelle.h"

namespace tivora {

// A ZWC_Schnittstelle whose code hooks do nothing and whose name checks answer from the recorded
// kind letters, so which alternative the parser takes depends only on what was declared before.
class ZWC_Platzhalter : public ZWC_Schnittstelle {
 public:
  // Kind letter of a declared name, 'X' when unknown.
  char Art(std::string_view name) const;
  // True for any name with a kind letter, constants and routines included.
  bool Name_deklariert(std::string_view name) const override { return Art(name) != 'X'; }
  void Ruecksetzen();

  // Directives and the program frame are accepted without effect.
  bool DEFINE_lesen(std::string_view) override { return true; }
  void Kopfteil_Code_Segment() override {}
  void Start_Hauptprogramm() override {}

  bool VAR_NAME_eintragen(std::string_view text) override;
  bool VAR_LISTE_eintragen(std::string_view text) override;
  bool VAR_TYPE_eintragen(std::string_view text) override;
  // Bit register and bit position are ignored; only the final VAR_BIT_TYPE call records the
  // pending names as 'B'.
  bool VAR_BIT_REGISTER_eintragen(std::string_view) override { return true; }
  bool VAR_BIT_POSITION_eintragen(std::string_view) override { return true; }
  bool VAR_BIT_TYPE_eintragen(std::string_view) override;
  bool VAR_ARRAY_von_eintragen(std::string_view, int32_t) override;
  // Numeric bounds are always accepted; a bound given by name must be a declared constant.
  bool VAR_ARRAY_bis_eintragen(std::string_view, int32_t) override { return true; }
  bool VAR_ARRAY_CONST_bis_eintragen(std::string_view text) override { return Art(text) == 'C'; }
  bool VAR_ARRAY_2d_von_eintragen(std::string_view, int32_t) override;
  bool VAR_ARRAY_2d_bis_eintragen(std::string_view, int32_t) override { return true; }
  bool VAR_ARRAY_2d_CONST_bis_eintragen(std::string_view text) override { return Art(text) == 'C'; }
  bool VAR_ARRAY_Type_eintragen(std::string_view text) override;
  // Only the exact upper-case word STRING is accepted.
  bool VAR_STRING_eintragen(std::string_view text) override { return text == "STRING"; }
  bool VAR_STRING_LEN_eintragen(std::string_view, int32_t) override;
  bool VAR_Ende() override { return true; }

  bool CONST_NAME_eintragen(std::string_view text) override;
  bool CONST_TYPE_eintragen(std::string_view) override { return true; }
  bool CONST_Term_berechnen() override;
  bool CONST_Wert_eintragen(std::string_view, int32_t) override { return true; }
  // A constant expression may refer only to names recorded as constants.
  bool CONST_Bezeichner_eintragen(std::string_view text) override { return Art(text) == 'C'; }
  bool CONST_Operator_eintragen(std::string_view) override { return true; }
  bool CONST_ARRAY_von_eintragen(std::string_view, int32_t) override { return true; }
  bool CONST_ARRAY_bis_WERT_eintragen(std::string_view, int32_t) override { return true; }
  bool CONST_ARRAY_bis_CONST_eintragen(std::string_view text) override { return Art(text) == 'C'; }
  bool CONST_ARRAY_Type_eintragen(std::string_view) override;
  bool CONST_ARRAY_Element_eintragen(std::string_view, int32_t) override { return true; }
  void CONST_ARRAY_Ende_eintragen() override {}

  // The target must carry one of the variable letters V, L, D or B; array targets are checked by
  // their own calls against 'Y' or 'Z'.
  bool Zuweisung_Ziel_eintragen(std::string_view text) override { return Ist_Variable(text); }
  bool Zuweisung_Ziel_VAR_ARRAY_eintragen(std::string_view text) override { return Art(text) == 'Y'; }
  void Zuweisung_Ziel_VAR_ARRAY_POS_eintragen() override {}
  bool Zuweisung_Ziel_VAR_ARRAY_2D_eintragen(std::string_view text) override { return Art(text) == 'Z'; }
  void Zuweisung_Ziel_VAR_ARRAY_POS_2D_01_eintragen() override {}
  void Zuweisung_Ziel_VAR_ARRAY_POS_2D_02_eintragen() override {}

  bool Zuweisung_Quelle_VAR_eintragen(std::string_view text) override { return Ist_Variable(text); }
  bool Zuweisung_Quelle_CONST_eintragen(std::string_view text) override { return Art(text) == 'C'; }
  // A register read is always accepted, whatever the name.
  bool Zuweisung_Quelle_CONRD_eintragen(std::string_view, int32_t, bool) override { return true; }
  // A function is recognised as a source only by its 'F' letter; a procedure name is rejected.
  bool Zuweisung_Quelle_FKT_eintragen(std::string_view text) override { return Art(text) == 'F'; }
  bool Zuweisung_Quelle_CONST_ARRAY_eintragen(std::string_view text) override { return Art(text) == 'A'; }
  bool Zuweisung_Quelle_VAR_ARRAY_eintragen(std::string_view text) override { return Art(text) == 'Y'; }
  void Zuweisung_Quelle_VAR_ARRAY_POS_eintragen() override {}
  bool Zuweisung_Quelle_VAR_ARRAY_2D_eintragen(std::string_view text) override { return Art(text) == 'Z'; }
  void Zuweisung_Quelle_VAR_ARRAY_POS_2D_01_eintragen() override {}
  void Zuweisung_Quelle_VAR_ARRAY_POS_2D_02_eintragen() override {}
  bool Zuweisung_DZ_Operator_eintragen(int32_t) override { return true; }
  void Zuweisung_abschliessen() override {}

  // These built-ins accept only variables as argument; a constant or a literal name is rejected.
  bool Zuweisung_Quelle_B2W_eintragen(std::string_view t) override { return Ist_Variable(t); }
  bool Zuweisung_Quelle_HIGH_eintragen(std::string_view t) override { return Ist_Variable(t); }
  bool Zuweisung_Quelle_LOW_eintragen(std::string_view t) override { return Ist_Variable(t); }
  bool Zuweisung_Quelle_BITHIGH_eintragen(std::string_view t, bool) override { return Ist_Variable(t); }
  bool Zuweisung_Quelle_B2C_eintragen(std::string_view t) override { return Ist_Variable(t); }
  bool Zuweisung_Quelle_C2B_eintragen(std::string_view t) override { return Ist_Variable(t); }
  bool Zuweisung_Quelle_LENGTH_eintragen(std::string_view t) override { return Ist_Variable(t); }
  bool Zuweisung_Quelle_DWBYTE_eintragen(int32_t, std::string_view t) override { return Ist_Variable(t); }
  bool Zuweisung_Quelle_DWLOW_eintragen(std::string_view t) override { return Ist_Variable(t); }
  bool Zuweisung_Quelle_DWHIGH_eintragen(std::string_view t) override { return Ist_Variable(t); }
  bool Zuweisung_Quelle_WORDTODW_eintragen(std::string_view t) override { return Ist_Variable(t); }
  bool Zuweisung_Quelle_BYTETODW_eintragen(std::string_view t) override { return Ist_Variable(t); }

  bool PROC_FUNC_name_eintragen(std::string_view text, std::string_view art) override;
  bool PROC_FUNC_param_name_eintragen(std::string_view text, std::string_view art) override;
  bool PROC_FUNC_param_type_eintragen(std::string_view) override { return true; }
  bool PROC_FUNC_param_liste_eintragen(std::string_view text, std::string_view art) override;
  // The closing name must equal the last one passed to PROC_FUNC_name_eintragen or ISR_NAME_RD,
  // which share routine_.
  bool PROC_FUNC_name_vergleichen(std::string_view text) override { return text == routine_; }
  // Only names recorded as 'P' can be called as a statement; a function name fails here.
  bool PCALL_name_eintragen(std::string_view text) override { return Art(text) == 'P'; }
  bool PCALL_var_parameter_eintragen(std::string_view text) override;
  // Constant arguments are always accepted.
  bool PCALL_const_parameter_eintragen(std::string_view, int32_t) override { return true; }
  bool PCALL_exec(std::string_view) override { return true; }
  bool FUNCTION_result_type_eintragen(std::string_view) override { return true; }
  bool FUNCTION_result_var_const_eintragen(std::string_view text) override;
  bool FUNCTION_result_const_eintragen(std::string_view, int32_t) override { return true; }
  bool FUNCTION_beenden() override { return true; }

  // Appends the pair to ASM_Bloecke so that tests can check which assembler blocks the parser
  // passed on.
  void ASM_Block_eintragen(std::string_view anfang, std::string_view ende) override;

  // Loop, branch and jump hooks only emit code elsewhere, so here they are empty.
  void FTD_Ziel_uebernehmen() override {}
  void FTD_Vergleich_uebernehmen() override {}
  void FTD_Abschluss_der_Schleife() override {}
  void FTD_TO_setzen() override {}
  void FTD_DOWNTO_setzen() override {}
  void loop_start() override {}
  void loop_end() override {}
  void if_then_init() override {}
  void if_then_start() override {}
  void if_then_else() override {}
  void if_then_end() override {}
  void nop() override {}
  void while_init() override {}
  void while_start() override {}
  void while_end() override {}

  // Increment, shift and bit operations need a variable operand.
  bool INC_var_lesen(std::string_view t) override { return Ist_Variable(t); }
  bool DEC_var_lesen(std::string_view t) override { return Ist_Variable(t); }
  bool SHL_var_lesen(std::string_view t) override { return Ist_Variable(t); }
  bool SHR_var_lesen(std::string_view t) override { return Ist_Variable(t); }
  bool SETBIT_var_lesen(std::string_view t) override { return Ist_Variable(t); }
  bool CLEARBIT_var_lesen(std::string_view t) override { return Ist_Variable(t); }

  bool CASE_var_lesen(std::string_view t) override { return Ist_Variable(t); }
  bool CASE_Element_CONST_lesen(std::string_view, std::string_view, int32_t) override { return true; }
  // A CASE label given by name must be a declared constant.
  bool CASE_Element_CONST_NAME_lesen(std::string_view, std::string_view t) override {
    return Art(t) == 'C';
  }
  void case_ele_ein() override {}
  void case_ele_lis_end() override {}
  void case_else() override {}
  void case_end() override {}

  bool ISR_NAME_RD(std::string_view text) override;
  // Compares against routine_, which both ISR_NAME_RD and PROC_FUNC_name_eintragen set.
  bool ISR_NAME_CP(std::string_view text) override { return text == routine_; }
  void EnableInts() override {}
  void DisableInts() override {}
  // Interrupt list entries are always accepted.
  bool ISR_LISTE_NR(std::string_view) override { return true; }
  bool ISR_LISTE_PAR(std::string_view, std::string_view) override { return true; }

  // Inline assembler blocks seen, as (first, last) line prefixes.
  std::vector<std::pair<std::string, std::string>> ASM_Bloecke;

 private:
  // True for the letters V, L, D and B only; arrays, constants and routines do not count.
  bool Ist_Variable(std::string_view name) const;
  void Eintragen(std::string_view name, char art);

  // One kind letter for each declared name; a name that is missing reads as 'X'.
  std::unordered_map<std::string, char> namen_;
  std::vector<std::string> offen_;  // names waiting for their type
  // 0 when no array is pending, 1 or 2 once an array's lower bound is given; VAR_NAME clears it,
  // VAR_LISTE does not.
  int dimensionen_ = 0;
  std::string routine_;             // procedure, function or ISR being declared
};

}  // namespace tivora
