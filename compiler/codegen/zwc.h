// The code generator: the tables of one compilation and the operations the
// parser's actions call. Declarations and expressions are in
// compiler/codegen, the program frame, procedures and statements in
// compiler/backend; the class builds as one library (tv_codegen). The
// assembly writer (compiler/backend/asm_schreiber.h) reads its tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "compiler/codegen/assembler_namen.h"
#include "compiler/codegen/zwc_tabellen.h"
#include "compiler/frontend/zwc_schnittstelle.h"

namespace tivora {

class Compiler_class;
class Compiler_Host;
class Controller_Tabelle;

class ZWC_class : public ZWC_Schnittstelle, public ZWC_Tabellen {
 public:
  // `controller`: the table the DEVICE clause is looked up in.
  ZWC_class(Fehler_class& fehler, Compiler_Host& host, Compiler_class& compiler,
            const Controller_Tabelle& controller);

  // Before every compilation.
  void Ruecksetzen_vor_Kompilieren();

  bool Name_deklariert(std::string_view name) const override;

  // Index (counted from 0) in the controller table of the controller the
  // program's DEVICE clause selected; -1 before the clause and when the
  // table does not know the name.
  int32_t DEFINE_Index = -1;

  // Device selection and program frame.
  bool DEFINE_lesen(std::string_view name) override;
  void Kopfteil_Code_Segment() override;
  void Start_Hauptprogramm() override;
  void ASM_Block_eintragen(std::string_view anfang, std::string_view ende) override;

  // --- Declarations: variables, bit variables, arrays, constants, constant arrays
  bool VAR_NAME_eintragen(std::string_view name) override;
  bool VAR_LISTE_eintragen(std::string_view name) override;
  // Gives every name of the open list the type.
  void VAR_Liste_Typ_setzen(std::string_view typname);
  bool VAR_TYPE_eintragen(std::string_view typname) override;
  bool VAR_STRING_eintragen(std::string_view typname) override;
  bool VAR_STRING_LEN_eintragen(std::string_view text, int32_t code) override;
  bool VAR_BIT_REGISTER_eintragen(std::string_view traeger) override;
  bool VAR_BIT_POSITION_eintragen(std::string_view text) override;
  bool VAR_BIT_TYPE_eintragen(std::string_view typname) override;
  bool VAR_ARRAY_von_eintragen(std::string_view text, int32_t code) override;
  bool VAR_ARRAY_bis_eintragen(std::string_view text, int32_t code) override;
  bool VAR_ARRAY_CONST_bis_eintragen(std::string_view name) override;
  bool VAR_ARRAY_2d_von_eintragen(std::string_view text, int32_t code) override;
  bool VAR_ARRAY_2d_bis_eintragen(std::string_view text, int32_t code) override;
  bool VAR_ARRAY_2d_CONST_bis_eintragen(std::string_view name) override;
  bool VAR_ARRAY_Type_eintragen(std::string_view typname) override;
  bool VAR_Ende() override;

  // Checks a literal (token code 1..7, 42 TRUE, 43 FALSE) against a type and
  // turns `text` into the type's normal form; reports and returns false when
  // the literal does not fit. CURRENCY texts may carry a leading "-".
  bool CONST_WERT_ueberpruefen(std::string& text, int32_t code, int32_t typ);
  bool CONST_NAME_eintragen(std::string_view name) override;
  bool CONST_TYPE_eintragen(std::string_view typname) override;
  bool CONST_Wert_eintragen(std::string_view text, int32_t code) override;
  bool CONST_Bezeichner_eintragen(std::string_view name) override;
  bool CONST_Operator_eintragen(std::string_view op) override;
  bool CONST_Term_berechnen() override;
  bool CONST_ARRAY_von_eintragen(std::string_view text, int32_t code) override;
  bool CONST_ARRAY_bis_WERT_eintragen(std::string_view text, int32_t code) override;
  bool CONST_ARRAY_bis_CONST_eintragen(std::string_view name) override;
  bool CONST_ARRAY_Type_eintragen(std::string_view typname) override;
  bool CONST_ARRAY_Element_eintragen(std::string_view text, int32_t code) override;
  void CONST_ARRAY_Ende_eintragen() override;
  // --- end of declarations

  // --- Expressions and assignments
  // Assignment targets: a level for the target, index levels above it.
  bool Zuweisung_Ziel_eintragen(std::string_view name) override;
  bool Zuweisung_Ziel_VAR_ARRAY_eintragen(std::string_view name) override;
  void Zuweisung_Ziel_VAR_ARRAY_POS_eintragen() override;
  bool Zuweisung_Ziel_VAR_ARRAY_2D_eintragen(std::string_view name) override;
  void Zuweisung_Ziel_VAR_ARRAY_POS_2D_01_eintragen() override;
  void Zuweisung_Ziel_VAR_ARRAY_POS_2D_02_eintragen() override;
  // Factors and operators of the current level.
  bool Zuweisung_Quelle_VAR_eintragen(std::string_view name) override;
  bool Zuweisung_Quelle_CONST_eintragen(std::string_view name) override;
  bool Zuweisung_Quelle_CONRD_eintragen(std::string_view text, int32_t code, bool negativ) override;
  bool Zuweisung_Quelle_FKT_eintragen(std::string_view name) override;
  bool Zuweisung_Quelle_CONST_ARRAY_eintragen(std::string_view name) override;
  bool Zuweisung_Quelle_VAR_ARRAY_eintragen(std::string_view name) override;
  void Zuweisung_Quelle_VAR_ARRAY_POS_eintragen() override;
  bool Zuweisung_Quelle_VAR_ARRAY_2D_eintragen(std::string_view name) override;
  void Zuweisung_Quelle_VAR_ARRAY_POS_2D_01_eintragen() override;
  void Zuweisung_Quelle_VAR_ARRAY_POS_2D_02_eintragen() override;
  bool Zuweisung_DZ_Operator_eintragen(int32_t code) override;
  // Conversion-function factors.
  bool Zuweisung_Quelle_B2W_eintragen(std::string_view name) override;
  bool Zuweisung_Quelle_HIGH_eintragen(std::string_view name) override;
  bool Zuweisung_Quelle_LOW_eintragen(std::string_view name) override;
  bool Zuweisung_Quelle_BITHIGH_eintragen(std::string_view name, bool high) override;
  bool Zuweisung_Quelle_B2C_eintragen(std::string_view name) override;
  bool Zuweisung_Quelle_C2B_eintragen(std::string_view name) override;
  bool Zuweisung_Quelle_LENGTH_eintragen(std::string_view name) override;
  bool Zuweisung_Quelle_DWBYTE_eintragen(int32_t byte_nummer, std::string_view name) override;
  bool Zuweisung_Quelle_DWLOW_eintragen(std::string_view name) override;
  bool Zuweisung_Quelle_DWHIGH_eintragen(std::string_view name) override;
  bool Zuweisung_Quelle_WORDTODW_eintragen(std::string_view name) override;
  bool Zuweisung_Quelle_BYTETODW_eintragen(std::string_view name) override;
  // The right-hand side's code, the store into the target, the level closed.
  void Zuweisung_abschliessen() override;
  // Code of the current level (assignments, conditions, FOR bounds, array
  // indexes); the value ends in R16 upwards. `text` names the caller in the
  // comment lines ("Zuweisung Quelle", "IF THEN", ...).
  void Faktor_STM_TAB_eintragen(std::string_view text);
  // Brings the two factors of a comparison to one type (a literal takes the
  // other factor's type); false, reported, when they cannot be compared.
  bool Typeanpassung_bei_2_Faktoren();
  // Load of factor n (1 or 2) of the current level into its registers.
  void Quelle_in_STM_TAB_eintragen(std::string kommentar, int32_t n);
  // Code of the operator after factor f, on the loaded factors.
  void Zuweisung_Operator_ausfuehren(int32_t f);
  // R16 := 0xFF after a branch to `wahr`, else 0x00; ends at `ende`.
  void Vergleichsergebnis_eintragen(std::string_view wahr, std::string_view ende);
  // Store of the value in R16 upwards into the current level's target.
  void Ziel_in_STM_TAB_eintragen(std::string_view kommentar);
  // --- end of expressions and assignments

  // --- Procedures, functions, calls, interrupt routines
  // Declarations: name and entry label, parameters and locals with their
  // registers, the END with the return and the removal of their names.
  bool PROC_FUNC_name_eintragen(std::string_view name, std::string_view art) override;
  bool PROC_FUNC_param_name_eintragen(std::string_view name, std::string_view art) override;
  bool PROC_FUNC_param_liste_eintragen(std::string_view name, std::string_view art) override;
  bool PROC_FUNC_param_type_eintragen(std::string_view typname) override;
  bool PROC_FUNC_name_vergleichen(std::string_view name) override;
  // The next register of the parameter bank R0..R15; empty, reported, when
  // all 16 are taken.
  void naechstes_Register(std::string& name);
  // Calls: procedure statements ("P") and function factors ("F").
  bool PCALL_name_eintragen(std::string_view name) override;
  bool PCALL_var_parameter_eintragen(std::string_view name) override;
  bool PCALL_const_parameter_eintragen(std::string_view text, int32_t code) override;
  bool PCALL_exec(std::string_view art) override;
  // PROC_LISTE index of a completed procedure or function called by `name`
  // from the code being compiled; 0, reported under "ZwischenCode/" +
  // `prozedur`, for a call of the routine being declared (no recursion)
  // and for an unknown name.
  int32_t Aufruf_suchen(std::string_view name, std::string_view prozedur);
  // Function results.
  bool FUNCTION_result_type_eintragen(std::string_view typname) override;
  bool FUNCTION_result_var_const_eintragen(std::string_view name) override;
  bool FUNCTION_result_const_eintragen(std::string_view text, int32_t code) override;
  bool FUNCTION_beenden() override;
  // Interrupt routines and the vector list.
  bool ISR_LISTE_NR(std::string_view text) override;
  bool ISR_LISTE_PAR(std::string_view art, std::string_view text) override;
  bool ISR_NAME_RD(std::string_view name) override;
  bool ISR_NAME_CP(std::string_view name) override;
  void EnableInts() override;
  void DisableInts() override;
  // --- end of procedures

  // --- Control statements
  // IF, WHILE, LOOP and NOP: labels, the condition's level, tests and jumps.
  void if_then_init() override;
  void if_then_start() override;
  void if_then_else() override;
  void if_then_end() override;
  void while_init() override;
  void while_start() override;
  void while_end() override;
  void loop_start() override;
  void loop_end() override;
  void nop() override;
  // FOR loops: start assignment, end value kept on the stack, compare, step.
  void FTD_Ziel_uebernehmen() override;
  void FTD_TO_setzen() override;
  void FTD_DOWNTO_setzen() override;
  void FTD_Vergleich_uebernehmen() override;
  void FTD_Abschluss_der_Schleife() override;
  // CASE: the selector in R16 upwards, one chain of compares per arm.
  bool CASE_var_lesen(std::string_view name) override;
  bool CASE_Element_CONST_lesen(std::string_view ele_type, std::string_view text, int32_t code) override;
  bool CASE_Element_CONST_NAME_lesen(std::string_view ele_type, std::string_view name) override;
  void case_ele_ein() override;
  void case_ele_lis_end() override;
  void case_else() override;
  void case_end() override;
  // One-operand statements that change a variable in place.
  bool INC_var_lesen(std::string_view name) override;
  bool DEC_var_lesen(std::string_view name) override;
  bool SHL_var_lesen(std::string_view name) override;
  bool SHR_var_lesen(std::string_view name) override;
  bool SETBIT_var_lesen(std::string_view name) override;
  bool CLEARBIT_var_lesen(std::string_view name) override;
  // --- end of control statements

 private:
  // --- Declarations (internal)
  struct Term_Wert {
    char art;      // 'C' value, or the operator
    int64_t wert;  // value of a 'C' element
  };
  // Value of a normal form "0x" + hexadecimal digits.
  static uint32_t Normalform_Zahl(std::string_view normalform);
  int32_t Deklaration_Anfang() const;
  bool Deklarierte_Namen_pruefen(std::string_view prozedur);
  // Checks the names of a register-type declaration against the
  // controller and keeps where the device include puts their registers;
  // false after a report.
  bool Registernamen_eintragen(int32_t typ);
  bool Bitvariable_offen(std::string_view prozedur);
  // Element count from the upper bound text; refuses fewer than 2 and more
  // than 65535 elements.
  bool Array_Elementanzahl(std::string_view prozedur, std::string_view text, int32_t code,
                           uint16_t untergrenze, uint16_t& anzahl);
  bool Term_Element_anhaengen(char art, std::string_view wert);
  bool CURRENCY_Minimum_nach_Minus(std::string_view text);
  bool Terme_verknuepfen(int32_t typ, const std::vector<Term_Wert>& elemente, int64_t& ergebnis);
  bool CONST_ARRAY_Name_pruefen(std::string_view prozedur, std::string_view text);
  // --- end of declarations (internal)

  // --- Expressions and assignments (internal)
  // A factor after a factor needs an operator between them.
  bool Operator_nach_Faktor_pruefen();
  // Only CURRENCY takes a minus sign; other types are reported.
  bool negatives_Vorzeichen_erlaubt(int32_t typ);
  // An array element stands alone: no factor after it (reported).
  bool Array_Regel_pruefen(std::string_view prozedur);
  // Element of a constant array ('A'), a variable array ('Y', 'Z') or a
  // STRING character as factor; opens its index levels.
  bool Quelle_Array_eintragen(std::string_view prozedur, std::string_view name, ANW_Art art);
  // Conversion function `glied` (row of the members' table) on `name`.
  bool Umwandlung_eintragen(int32_t glied, std::string_view name, int32_t byte_nummer);
  // Pushes the address of the target element from its index in R16:R17.
  void VAR_ARRAY_Ziel_Adresse();
  // --- end of expressions and assignments (internal)

  // --- Procedures (internal)
  // Stores a parameter or local into the current PROC_REC with its registers.
  bool PROC_LISTE_Eintrag(std::string_view name, int32_t typ, ANW_Art art);
  // Registers R0 upwards a caller keeps around its calls: its parameters and
  // locals, and a function's result registers.
  static int32_t Belegte_Register(const PROC_REC& p);
  std::string Typname_ohne_Meldung(int32_t typ);
  // Whether the call being built has a callee (reported when not).
  bool Aufruf_pruefen(std::string_view prozedur);
  void Argument_laden(int32_t i, bool funktion);
  // The caller's own parameters and locals passed as arguments, moved into
  // the callee's registers through rescue registers.
  void Uebergabe_lokaler_Variablen_an_PCALL(bool funktion);
  // RESULT where no function is being compiled: reported; true then.
  bool RESULT_ausserhalb_melden(std::string_view prozedur, const PROC_REC* p);
  // Loads a value text of the type through R16 upwards into `ziel`: each
  // byte loaded and moved in turn (`abwechselnd`), or all loads first.
  bool Werte_laden(std::string_view pfad, std::string_view wert, int32_t typ, const Register_Liste& ziel,
                   const std::string& kommentar, bool abwechselnd);
  // Registers (bits 0..31) and RAMPZ (bit 32) that statements von..bis-1
  // can change, calls included; `bekannt` keeps the results per procedure.
  uint64_t Geaenderte_Register(int32_t von, int32_t bis, std::vector<int64_t>& bekannt);
  uint64_t Prozedur_Register(std::string_view name, std::vector<int64_t>& bekannt);
  // Statement range (label to RET) of each procedure, by PROC_LISTE index;
  // written when the procedure is declared, read only for completed ones.
  std::vector<std::pair<int32_t, int32_t>> Prozedur_Code;
  int32_t ISR_Rumpf_Anfang = 0;  // first statement of the open routine's body
  // --- end of procedures (internal)

  // --- Control statements (internal)
  // Start labels of the open LOOPs, innermost last; emptied before every
  // compilation.
  std::vector<std::string> LOOP_Stapel_;
  // Whether one more LOOP may open; reports the limit of 50 open LOOPs.
  bool Inc_LOOP_LIS_counter();
  // The arms of the innermost CASE, from an element's value and source text.
  void CASE_Element_lesen(const std::string& wert, const std::string& text);
  void CASE_STM_Bereich_Element(const std::string& von, const std::string& bis, const std::string& von_text,
                                const std::string& bis_text);
  void CASE_STM_Listen_Element(const std::string& wert, const std::string& text);
  void CASE_STM_Listen_Element_Ende(const std::string& wert, const std::string& text);
  // Holds, ranges or lists an element by its kind "E", "B" or "L".
  bool CASE_Element_annehmen(std::string_view ele_type, const std::string& wert, const std::string& text);
  // --- end of control statements (internal)

  // Refuses a name that reaches the assembler text when the assembler
  // already knows it; reports under "ZwischenCode/" + `prozedur`.
  bool Assemblername_pruefen(std::string_view prozedur, std::string_view name);
  Assembler_Namen Assembler_Namen_;
  // The ASM blocks of the program and its include files, read from the
  // scanned program at the first need of a compilation: the names they
  // define that a count of their lines does not follow (labels, .def,
  // #define) and how the assembler reads each name they define; whether
  // they read other files; and every name the program's other text uses,
  // which may become a label or symbol of the assembler text (but for the
  // names declared with a register type, which name the assembler's own).
  struct Programm_Asm {
    std::unordered_set<std::string> namen;
    std::unordered_map<std::string, Programmsymbol> symbole;
    bool liest_Dateien = false;
    std::unordered_set<std::string> bezeichner;
  };
  const Programm_Asm& Programm_Asm_lesen();
  std::optional<Programm_Asm> Programm_Asm_;
  // Whether `name` (upper case) may be defined where a count of the
  // program's assembler text asks for it, beyond the .equ and .set lines
  // the count has read: by the device include, the generated program, a
  // label, .def or #define of the ASM blocks or an included file.
  bool Im_Assemblertext_definierbar(const std::string& name);

  Compiler_Host& host_;
  Compiler_class& compiler_;
  const Controller_Tabelle& controller_;
};

}  // namespace tivora
