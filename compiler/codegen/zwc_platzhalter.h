// A code generator that only records declared names with their kind letters
// (V variable, C constant, L parameter, D local, B bit variable, P procedure,
// F function, A constant array, Y/Z one- and two-dimensional arrays). It
// lets the parser tell assignments, calls, function factors and array
// elements apart before code is generated for them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "zwc_schnittstelle.h"

namespace tivora {

// Implements every ZWC_Schnittstelle hook without emitting code. The bool hooks compare a name
// with the kind letter stored for it in namen_ and pass the result through Angenommen. The void
// hooks cannot reject anything, so they call Nicht_uebersetzt directly. A false return tells the
// caller that the name does not have the kind that hook expects.
class ZWC_Platzhalter : public ZWC_Schnittstelle {
 public:
  // Kind letter of a declared name, 'X' when unknown.
  char Art(std::string_view name) const;
  void Ruecksetzen();

  // These three return or do nothing without going through Angenommen, so they never call
  // Nicht_uebersetzt.
  bool DEFINE_lesen(std::string_view) override { return true; }
  void Kopfteil_Code_Segment() override {}
  void Start_Hauptprogramm() override {}

  bool VAR_NAME_eintragen(std::string_view text) override;
  bool VAR_LISTE_eintragen(std::string_view text) override;
  bool VAR_TYPE_eintragen(std::string_view text) override;
  // Register and position of a bit variable are not checked here; any text is accepted and
  // reported as untranslated.
  bool VAR_BIT_REGISTER_eintragen(std::string_view) override { return Angenommen("VAR_BIT_REGISTER_eintragen", true); }
  bool VAR_BIT_POSITION_eintragen(std::string_view) override { return Angenommen("VAR_BIT_POSITION_eintragen", true); }
  bool VAR_BIT_TYPE_eintragen(std::string_view) override;
  bool VAR_ARRAY_von_eintragen(std::string_view, int32_t) override;
  bool VAR_ARRAY_bis_eintragen(std::string_view, int32_t) override { return Angenommen("VAR_ARRAY_bis_eintragen", true); }
  // A bound given by name is accepted only if that name was recorded with kind 'C'. An undeclared
  // name reads as 'X' and is rejected without a call to Nicht_uebersetzt.
  bool VAR_ARRAY_CONST_bis_eintragen(std::string_view text) override { return Angenommen("VAR_ARRAY_CONST_bis_eintragen", Art(text) == 'C'); }
  bool VAR_ARRAY_2d_von_eintragen(std::string_view, int32_t) override;
  bool VAR_ARRAY_2d_bis_eintragen(std::string_view, int32_t) override { return Angenommen("VAR_ARRAY_2d_bis_eintragen", true); }
  bool VAR_ARRAY_2d_CONST_bis_eintragen(std::string_view text) override { return Angenommen("VAR_ARRAY_2d_CONST_bis_eintragen", Art(text) == 'C'); }
  bool VAR_ARRAY_Type_eintragen(std::string_view text) override;
  // The comparison is exact, so only the upper-case spelling STRING is accepted.
  bool VAR_STRING_eintragen(std::string_view text) override { return Angenommen("VAR_STRING_eintragen", text == "STRING"); }
  bool VAR_STRING_LEN_eintragen(std::string_view, int32_t) override;
  bool VAR_Ende() override { return Angenommen("VAR_Ende", true); }

  bool CONST_NAME_eintragen(std::string_view text) override;
  // The type of a constant is not checked.
  bool CONST_TYPE_eintragen(std::string_view) override { return Angenommen("CONST_TYPE_eintragen", true); }
  bool CONST_Term_berechnen() override;
  bool CONST_Wert_eintragen(std::string_view, int32_t) override { return Angenommen("CONST_Wert_eintragen", true); }
  // Names inside a constant term must themselves be constants ('C'); a variable name makes the
  // term fail.
  bool CONST_Bezeichner_eintragen(std::string_view text) override { return Angenommen("CONST_Bezeichner_eintragen", Art(text) == 'C'); }
  bool CONST_Operator_eintragen(std::string_view) override { return Angenommen("CONST_Operator_eintragen", true); }
  // Array bounds given as numbers are accepted without a range check; only bounds given by name
  // need the 'C' lookup.
  bool CONST_ARRAY_von_eintragen(std::string_view, int32_t) override { return Angenommen("CONST_ARRAY_von_eintragen", true); }
  bool CONST_ARRAY_bis_WERT_eintragen(std::string_view, int32_t) override { return Angenommen("CONST_ARRAY_bis_WERT_eintragen", true); }
  bool CONST_ARRAY_bis_CONST_eintragen(std::string_view text) override { return Angenommen("CONST_ARRAY_bis_CONST_eintragen", Art(text) == 'C'); }
  bool CONST_ARRAY_Type_eintragen(std::string_view) override;
  bool CONST_ARRAY_Element_eintragen(std::string_view, int32_t) override { return Angenommen("CONST_ARRAY_Element_eintragen", true); }
  // Void hooks have no way to reject input, so they report every call.
  void CONST_ARRAY_Ende_eintragen() override { Nicht_uebersetzt("CONST_ARRAY_Ende_eintragen"); }

  // Ist_Variable alone decides which kinds count as assignable; array targets use the hooks after
  // this one.
  bool Zuweisung_Ziel_eintragen(std::string_view text) override { return Angenommen("Zuweisung_Ziel_eintragen", Ist_Variable(text)); }
  // An array target must match its dimension: 'Y' for one-dimensional and 'Z' for two-dimensional.
  // A two-dimensional array offered to this one-dimensional hook is therefore rejected.
  bool Zuweisung_Ziel_VAR_ARRAY_eintragen(std::string_view text) override { return Angenommen("Zuweisung_Ziel_VAR_ARRAY_eintragen", Art(text) == 'Y'); }
  void Zuweisung_Ziel_VAR_ARRAY_POS_eintragen() override { Nicht_uebersetzt("Zuweisung_Ziel_VAR_ARRAY_POS_eintragen"); }
  bool Zuweisung_Ziel_VAR_ARRAY_2D_eintragen(std::string_view text) override { return Angenommen("Zuweisung_Ziel_VAR_ARRAY_2D_eintragen", Art(text) == 'Z'); }
  void Zuweisung_Ziel_VAR_ARRAY_POS_2D_01_eintragen() override { Nicht_uebersetzt("Zuweisung_Ziel_VAR_ARRAY_POS_2D_01_eintragen"); }
  void Zuweisung_Ziel_VAR_ARRAY_POS_2D_02_eintragen() override { Nicht_uebersetzt("Zuweisung_Ziel_VAR_ARRAY_POS_2D_02_eintragen"); }

  // The CONST, FKT, CONST_ARRAY, VAR_ARRAY and VAR_ARRAY_2D source hooks each test a different
  // letter. For any one name, at most one of those five returns true.
  bool Zuweisung_Quelle_VAR_eintragen(std::string_view text) override { return Angenommen("Zuweisung_Quelle_VAR_eintragen", Ist_Variable(text)); }
  bool Zuweisung_Quelle_CONST_eintragen(std::string_view text) override { return Angenommen("Zuweisung_Quelle_CONST_eintragen", Art(text) == 'C'); }
  // Literal numbers need no lookup and are always accepted.
  bool Zuweisung_Quelle_CONRD_eintragen(std::string_view, int32_t, bool) override { return Angenommen("Zuweisung_Quelle_CONRD_eintragen", true); }
  bool Zuweisung_Quelle_FKT_eintragen(std::string_view text) override { return Angenommen("Zuweisung_Quelle_FKT_eintragen", Art(text) == 'F'); }
  // 'A' marks a constant array. It can be read as a source, but unlike 'Y' and 'Z' it has no
  // assignment target hook in this class.
  bool Zuweisung_Quelle_CONST_ARRAY_eintragen(std::string_view text) override { return Angenommen("Zuweisung_Quelle_CONST_ARRAY_eintragen", Art(text) == 'A'); }
  bool Zuweisung_Quelle_VAR_ARRAY_eintragen(std::string_view text) override { return Angenommen("Zuweisung_Quelle_VAR_ARRAY_eintragen", Art(text) == 'Y'); }
  void Zuweisung_Quelle_VAR_ARRAY_POS_eintragen() override { Nicht_uebersetzt("Zuweisung_Quelle_VAR_ARRAY_POS_eintragen"); }
  bool Zuweisung_Quelle_VAR_ARRAY_2D_eintragen(std::string_view text) override { return Angenommen("Zuweisung_Quelle_VAR_ARRAY_2D_eintragen", Art(text) == 'Z'); }
  void Zuweisung_Quelle_VAR_ARRAY_POS_2D_01_eintragen() override { Nicht_uebersetzt("Zuweisung_Quelle_VAR_ARRAY_POS_2D_01_eintragen"); }
  void Zuweisung_Quelle_VAR_ARRAY_POS_2D_02_eintragen() override { Nicht_uebersetzt("Zuweisung_Quelle_VAR_ARRAY_POS_2D_02_eintragen"); }
  // Operators are accepted as given; the int argument is not looked at.
  bool Zuweisung_DZ_Operator_eintragen(int32_t) override { return Angenommen("Zuweisung_DZ_Operator_eintragen", true); }
  void Zuweisung_abschliessen() override { Nicht_uebersetzt("Zuweisung_abschliessen"); }

  // The built-in conversions and byte or word selectors all require their argument to pass
  // Ist_Variable, so a name recorded as a constant or function is rejected.
  bool Zuweisung_Quelle_B2W_eintragen(std::string_view t) override { return Angenommen("Zuweisung_Quelle_B2W_eintragen", Ist_Variable(t)); }
  bool Zuweisung_Quelle_HIGH_eintragen(std::string_view t) override { return Angenommen("Zuweisung_Quelle_HIGH_eintragen", Ist_Variable(t)); }
  bool Zuweisung_Quelle_LOW_eintragen(std::string_view t) override { return Angenommen("Zuweisung_Quelle_LOW_eintragen", Ist_Variable(t)); }
  bool Zuweisung_Quelle_BITHIGH_eintragen(std::string_view t, bool) override { return Angenommen("Zuweisung_Quelle_BITHIGH_eintragen", Ist_Variable(t)); }
  bool Zuweisung_Quelle_B2C_eintragen(std::string_view t) override { return Angenommen("Zuweisung_Quelle_B2C_eintragen", Ist_Variable(t)); }
  bool Zuweisung_Quelle_C2B_eintragen(std::string_view t) override { return Angenommen("Zuweisung_Quelle_C2B_eintragen", Ist_Variable(t)); }
  bool Zuweisung_Quelle_LENGTH_eintragen(std::string_view t) override { return Angenommen("Zuweisung_Quelle_LENGTH_eintragen", Ist_Variable(t)); }
  bool Zuweisung_Quelle_DWBYTE_eintragen(int32_t, std::string_view t) override { return Angenommen("Zuweisung_Quelle_DWBYTE_eintragen", Ist_Variable(t)); }
  bool Zuweisung_Quelle_DWLOW_eintragen(std::string_view t) override { return Angenommen("Zuweisung_Quelle_DWLOW_eintragen", Ist_Variable(t)); }
  bool Zuweisung_Quelle_DWHIGH_eintragen(std::string_view t) override { return Angenommen("Zuweisung_Quelle_DWHIGH_eintragen", Ist_Variable(t)); }
  bool Zuweisung_Quelle_WORDTODW_eintragen(std::string_view t) override { return Angenommen("Zuweisung_Quelle_WORDTODW_eintragen", Ist_Variable(t)); }
  bool Zuweisung_Quelle_BYTETODW_eintragen(std::string_view t) override { return Angenommen("Zuweisung_Quelle_BYTETODW_eintragen", Ist_Variable(t)); }

  bool PROC_FUNC_name_eintragen(std::string_view text, std::string_view art) override;
  bool PROC_FUNC_param_name_eintragen(std::string_view text, std::string_view art) override;
  // Parameter types are accepted without a type-name check.
  bool PROC_FUNC_param_type_eintragen(std::string_view) override { return Angenommen("PROC_FUNC_param_type_eintragen", true); }
  bool PROC_FUNC_param_liste_eintragen(std::string_view text, std::string_view art) override;
  // Compares the name at the end of a routine with routine_, the name stored for the heading being
  // declared. The comparison is case-sensitive.
  bool PROC_FUNC_name_vergleichen(std::string_view text) override { return Angenommen("PROC_FUNC_name_vergleichen", text == routine_); }
  // Only names of kind 'P' can be called as statements. A function name ('F') is rejected here and
  // accepted as a source factor instead.
  bool PCALL_name_eintragen(std::string_view text) override { return Angenommen("PCALL_name_eintragen", Art(text) == 'P'); }
  bool PCALL_var_parameter_eintragen(std::string_view text) override;
  // Constant arguments are accepted as they come; only variable arguments need the lookup in
  // PCALL_var_parameter_eintragen.
  bool PCALL_const_parameter_eintragen(std::string_view, int32_t) override { return Angenommen("PCALL_const_parameter_eintragen", true); }
  bool PCALL_exec(std::string_view) override { return Angenommen("PCALL_exec", true); }
  // Result types are not checked either.
  bool FUNCTION_result_type_eintragen(std::string_view) override { return Angenommen("FUNCTION_result_type_eintragen", true); }
  bool FUNCTION_result_var_const_eintragen(std::string_view text) override;
  bool FUNCTION_result_const_eintragen(std::string_view, int32_t) override { return Angenommen("FUNCTION_result_const_eintragen", true); }
  bool FUNCTION_beenden() override { return Angenommen("FUNCTION_beenden", true); }

  void ASM_Block_eintragen(std::string_view anfang, std::string_view ende) override;

  // Loop, IF, WHILE and no-op hooks carry no name to check, so they only report.
  void FTD_Ziel_uebernehmen() override { Nicht_uebersetzt("FTD_Ziel_uebernehmen"); }
  void FTD_Vergleich_uebernehmen() override { Nicht_uebersetzt("FTD_Vergleich_uebernehmen"); }
  void FTD_Abschluss_der_Schleife() override { Nicht_uebersetzt("FTD_Abschluss_der_Schleife"); }
  void FTD_TO_setzen() override { Nicht_uebersetzt("FTD_TO_setzen"); }
  void FTD_DOWNTO_setzen() override { Nicht_uebersetzt("FTD_DOWNTO_setzen"); }
  void loop_start() override { Nicht_uebersetzt("loop_start"); }
  void loop_end() override { Nicht_uebersetzt("loop_end"); }
  void if_then_init() override { Nicht_uebersetzt("if_then_init"); }
  void if_then_start() override { Nicht_uebersetzt("if_then_start"); }
  void if_then_else() override { Nicht_uebersetzt("if_then_else"); }
  void if_then_end() override { Nicht_uebersetzt("if_then_end"); }
  void nop() override { Nicht_uebersetzt("nop"); }
  void while_init() override { Nicht_uebersetzt("while_init"); }
  void while_start() override { Nicht_uebersetzt("while_start"); }
  void while_end() override { Nicht_uebersetzt("while_end"); }

  // INC, DEC, the shifts and the bit operations all change their operand, so the operand must pass
  // Ist_Variable.
  bool INC_var_lesen(std::string_view t) override { return Angenommen("INC_var_lesen", Ist_Variable(t)); }
  bool DEC_var_lesen(std::string_view t) override { return Angenommen("DEC_var_lesen", Ist_Variable(t)); }
  bool SHL_var_lesen(std::string_view t) override { return Angenommen("SHL_var_lesen", Ist_Variable(t)); }
  bool SHR_var_lesen(std::string_view t) override { return Angenommen("SHR_var_lesen", Ist_Variable(t)); }
  bool SETBIT_var_lesen(std::string_view t) override { return Angenommen("SETBIT_var_lesen", Ist_Variable(t)); }
  bool CLEARBIT_var_lesen(std::string_view t) override { return Angenommen("CLEARBIT_var_lesen", Ist_Variable(t)); }

  bool CASE_var_lesen(std::string_view t) override { return Angenommen("CASE_var_lesen", Ist_Variable(t)); }
  // CASE labels given as numbers are accepted; labels given by name must be constants.
  bool CASE_Element_CONST_lesen(std::string_view, std::string_view, int32_t) override { return Angenommen("CASE_Element_CONST_lesen", true); }
  bool CASE_Element_CONST_NAME_lesen(std::string_view, std::string_view t) override {
    return Angenommen("CASE_Element_CONST_NAME_lesen", Art(t) == 'C');
  }
  // Case bodies and their ends carry no name and only report.
  void case_ele_ein() override { Nicht_uebersetzt("case_ele_ein"); }
  void case_ele_lis_end() override { Nicht_uebersetzt("case_ele_lis_end"); }
  void case_else() override { Nicht_uebersetzt("case_else"); }
  void case_end() override { Nicht_uebersetzt("case_end"); }

  bool ISR_NAME_RD(std::string_view text) override;
  // Same check as PROC_FUNC_name_vergleichen, against the same routine_ field.
  bool ISR_NAME_CP(std::string_view text) override { return Angenommen("ISR_NAME_CP", text == routine_); }
  // Interrupt enable and disable only report.
  void EnableInts() override { Nicht_uebersetzt("EnableInts"); }
  void DisableInts() override { Nicht_uebersetzt("DisableInts"); }
  // ISR list entries are accepted without any check.
  bool ISR_LISTE_NR(std::string_view) override { return Angenommen("ISR_LISTE_NR", true); }
  bool ISR_LISTE_PAR(std::string_view, std::string_view) override { return Angenommen("ISR_LISTE_PAR", true); }

  // Called when an operation accepted an item for which this class
  // generates no code; a real code generator reports it.
  virtual void Nicht_uebersetzt(std::string_view operation) { (void)operation; }

  // Inline assembler blocks seen, as (first, last) line prefixes.
  std::vector<std::pair<std::string, std::string>> ASM_Bloecke;

 protected:
  // Records a declared name for the decisions above (last entry wins).
  void Namen_eintragen(std::string_view name, char art) { Eintragen(name, art); }

  // Central acceptance point. Only accepted items are reported to Nicht_uebersetzt, and a rejected
  // item is left to the caller's error handling. ok is returned unchanged, so a hook can return
  // its result directly.
  bool Angenommen(std::string_view operation, bool ok) {
    if (ok) Nicht_uebersetzt(operation);
    return ok;
  }

 private:
  bool Ist_Variable(std::string_view name) const;
  void Eintragen(std::string_view name, char art);

  // Maps each declared name to one kind letter. Keys are compared exactly, so names that differ
  // only in case are separate entries.
  std::unordered_map<std::string, char> namen_;
  std::vector<std::string> offen_;  // names waiting for their type
  int dimensionen_ = 0;
  std::string routine_;             // procedure, function or ISR being declared
};

}  // namespace tivora
