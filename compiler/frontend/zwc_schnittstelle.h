// The code-generator operations that the parser actions call. The code
// generator implements this interface; the front end depends on nothing else
// of it. A Boolean result says whether the item was accepted: false without
// an error report lets the parser try its next alternative.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tivora {

class ZWC_Schnittstelle {
 public:
  virtual ~ZWC_Schnittstelle() = default;

  std::string Programmname;  // set by the program heading, compared at its end

  // Whether `name` (upper case) is declared where the parser stands: a
  // variable, constant, array, bit variable, procedure, function or
  // interrupt routine, or a parameter or local of the routine being
  // compiled. Only asks; never reports.
  virtual bool Name_deklariert(std::string_view name) const = 0;

  // Program frame and device.
  virtual bool DEFINE_lesen(std::string_view text) = 0;
  virtual void Kopfteil_Code_Segment() = 0;
  virtual void Start_Hauptprogramm() = 0;

  // Variables.
  virtual bool VAR_NAME_eintragen(std::string_view text) = 0;
  virtual bool VAR_LISTE_eintragen(std::string_view text) = 0;
  virtual bool VAR_TYPE_eintragen(std::string_view text) = 0;
  virtual bool VAR_BIT_REGISTER_eintragen(std::string_view text) = 0;
  virtual bool VAR_BIT_POSITION_eintragen(std::string_view text) = 0;
  virtual bool VAR_BIT_TYPE_eintragen(std::string_view text) = 0;
  virtual bool VAR_ARRAY_von_eintragen(std::string_view text, int32_t code) = 0;
  virtual bool VAR_ARRAY_bis_eintragen(std::string_view text, int32_t code) = 0;
  virtual bool VAR_ARRAY_CONST_bis_eintragen(std::string_view text) = 0;
  virtual bool VAR_ARRAY_2d_von_eintragen(std::string_view text, int32_t code) = 0;
  virtual bool VAR_ARRAY_2d_bis_eintragen(std::string_view text, int32_t code) = 0;
  virtual bool VAR_ARRAY_2d_CONST_bis_eintragen(std::string_view text) = 0;
  virtual bool VAR_ARRAY_Type_eintragen(std::string_view text) = 0;
  virtual bool VAR_STRING_eintragen(std::string_view text) = 0;
  virtual bool VAR_STRING_LEN_eintragen(std::string_view text, int32_t code) = 0;
  virtual bool VAR_Ende() = 0;

  // Constants and constant arrays.
  virtual bool CONST_NAME_eintragen(std::string_view text) = 0;
  virtual bool CONST_TYPE_eintragen(std::string_view text) = 0;
  virtual bool CONST_Term_berechnen() = 0;
  virtual bool CONST_Wert_eintragen(std::string_view text, int32_t code) = 0;
  virtual bool CONST_Bezeichner_eintragen(std::string_view text) = 0;
  virtual bool CONST_Operator_eintragen(std::string_view op) = 0;
  virtual bool CONST_ARRAY_von_eintragen(std::string_view text, int32_t code) = 0;
  virtual bool CONST_ARRAY_bis_WERT_eintragen(std::string_view text, int32_t code) = 0;
  virtual bool CONST_ARRAY_bis_CONST_eintragen(std::string_view text) = 0;
  virtual bool CONST_ARRAY_Type_eintragen(std::string_view text) = 0;
  virtual bool CONST_ARRAY_Element_eintragen(std::string_view text, int32_t code) = 0;
  virtual void CONST_ARRAY_Ende_eintragen() = 0;

  // Assignment targets.
  virtual bool Zuweisung_Ziel_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Ziel_VAR_ARRAY_eintragen(std::string_view text) = 0;
  virtual void Zuweisung_Ziel_VAR_ARRAY_POS_eintragen() = 0;
  virtual bool Zuweisung_Ziel_VAR_ARRAY_2D_eintragen(std::string_view text) = 0;
  virtual void Zuweisung_Ziel_VAR_ARRAY_POS_2D_01_eintragen() = 0;
  virtual void Zuweisung_Ziel_VAR_ARRAY_POS_2D_02_eintragen() = 0;

  // Factors.
  virtual bool Zuweisung_Quelle_VAR_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_CONST_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_CONRD_eintragen(std::string_view text, int32_t code,
                                                bool negativ) = 0;
  virtual bool Zuweisung_Quelle_FKT_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_CONST_ARRAY_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_VAR_ARRAY_eintragen(std::string_view text) = 0;
  virtual void Zuweisung_Quelle_VAR_ARRAY_POS_eintragen() = 0;
  virtual bool Zuweisung_Quelle_VAR_ARRAY_2D_eintragen(std::string_view text) = 0;
  virtual void Zuweisung_Quelle_VAR_ARRAY_POS_2D_01_eintragen() = 0;
  virtual void Zuweisung_Quelle_VAR_ARRAY_POS_2D_02_eintragen() = 0;
  virtual bool Zuweisung_DZ_Operator_eintragen(int32_t code) = 0;
  virtual void Zuweisung_abschliessen() = 0;

  // Conversion-function factors.
  virtual bool Zuweisung_Quelle_B2W_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_HIGH_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_LOW_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_BITHIGH_eintragen(std::string_view text, bool high) = 0;
  virtual bool Zuweisung_Quelle_B2C_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_C2B_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_LENGTH_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_DWBYTE_eintragen(int32_t byte_nummer, std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_DWLOW_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_DWHIGH_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_WORDTODW_eintragen(std::string_view text) = 0;
  virtual bool Zuweisung_Quelle_BYTETODW_eintragen(std::string_view text) = 0;

  // Procedures, functions and calls. `art`: "P" procedure, "F" function,
  // "L" parameter, "D" local variable.
  virtual bool PROC_FUNC_name_eintragen(std::string_view text, std::string_view art) = 0;
  virtual bool PROC_FUNC_param_name_eintragen(std::string_view text, std::string_view art) = 0;
  virtual bool PROC_FUNC_param_type_eintragen(std::string_view text) = 0;
  virtual bool PROC_FUNC_param_liste_eintragen(std::string_view text, std::string_view art) = 0;
  virtual bool PROC_FUNC_name_vergleichen(std::string_view text) = 0;
  virtual bool PCALL_name_eintragen(std::string_view text) = 0;
  virtual bool PCALL_var_parameter_eintragen(std::string_view text) = 0;
  virtual bool PCALL_const_parameter_eintragen(std::string_view text, int32_t code) = 0;
  virtual bool PCALL_exec(std::string_view art) = 0;
  virtual bool FUNCTION_result_type_eintragen(std::string_view text) = 0;
  virtual bool FUNCTION_result_var_const_eintragen(std::string_view text) = 0;
  virtual bool FUNCTION_result_const_eintragen(std::string_view text, int32_t code) = 0;
  virtual bool FUNCTION_beenden() = 0;

  // Inline assembler: the 7-character prefixes of the first and last line.
  virtual void ASM_Block_eintragen(std::string_view anfang, std::string_view ende) = 0;

  // FOR, LOOP, IF, WHILE, NOP.
  virtual void FTD_Ziel_uebernehmen() = 0;
  virtual void FTD_Vergleich_uebernehmen() = 0;
  virtual void FTD_Abschluss_der_Schleife() = 0;
  virtual void FTD_TO_setzen() = 0;
  virtual void FTD_DOWNTO_setzen() = 0;
  virtual void loop_start() = 0;
  virtual void loop_end() = 0;
  virtual void if_then_init() = 0;
  virtual void if_then_start() = 0;
  virtual void if_then_else() = 0;
  virtual void if_then_end() = 0;
  virtual void nop() = 0;
  virtual void while_init() = 0;
  virtual void while_start() = 0;
  virtual void while_end() = 0;

  // INC, DEC, SHL, SHR, SETBIT, CLEARBIT.
  virtual bool INC_var_lesen(std::string_view text) = 0;
  virtual bool DEC_var_lesen(std::string_view text) = 0;
  virtual bool SHL_var_lesen(std::string_view text) = 0;
  virtual bool SHR_var_lesen(std::string_view text) = 0;
  virtual bool SETBIT_var_lesen(std::string_view text) = 0;
  virtual bool CLEARBIT_var_lesen(std::string_view text) = 0;

  // CASE. `art`: "E" single value, "B" range end, "L" list entry.
  virtual bool CASE_var_lesen(std::string_view text) = 0;
  virtual bool CASE_Element_CONST_lesen(std::string_view art, std::string_view text,
                                        int32_t code) = 0;
  virtual bool CASE_Element_CONST_NAME_lesen(std::string_view art, std::string_view text) = 0;
  virtual void case_ele_ein() = 0;
  virtual void case_ele_lis_end() = 0;
  virtual void case_else() = 0;
  virtual void case_end() = 0;

  // Interrupt service routines. `art` of ISR_LISTE_PAR: "O", "I" or "B".
  virtual bool ISR_NAME_RD(std::string_view text) = 0;
  virtual bool ISR_NAME_CP(std::string_view text) = 0;
  virtual void EnableInts() = 0;
  virtual void DisableInts() = 0;
  virtual bool ISR_LISTE_NR(std::string_view text) = 0;
  virtual bool ISR_LISTE_PAR(std::string_view art, std::string_view text) = 0;
};

}  // namespace tivora
