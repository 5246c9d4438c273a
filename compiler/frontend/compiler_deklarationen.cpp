// The compiler's constant tables: keywords, type names, register names, the
// grammar rule table and the printable names of token codes, type codes and
// rule blocks. Everything here is built at compile time; the look-ups index
// fixed arrays by code.
#include "compiler/frontend/compiler_deklarationen.h"

#include <array>

namespace tivora {

// ---------------------------------------------------------------------------
// Keywords, in the order the scanner and the highlighter receive them.

constexpr BEZ_REC Bezeichner_Tabelle[LEN_BEZEICHNER_TABELLE + 1] = {
    {"", 0},  // [0] unused
    {"PROGRAM", UT_Bez_PROGRAM},
    {"END", UT_Bez_END},
    {"CONST", UT_Bez_CONST},
    {"VAR", UT_Bez_VAR},
    {"BEGIN", UT_Bez_BEGIN},
    {"TRUE", UT_Bez_TRUE},
    {"FALSE", UT_Bez_FALSE},
    {"PROCEDURE", UT_Bez_PROCEDURE},
    {"FUNCTION", UT_Bez_FUNCTION},
    {"ASM", UT_Bez_ASM},
    {"ENDASM", UT_Bez_ENDASM},
    {"RESULT", UT_Bez_RESULT},
    {"FOR", UT_Bez_FOR},
    {"TO", UT_Bez_TO},
    {"DOWNTO", UT_Bez_DOWNTO},
    {"DO", UT_Bez_DO},
    {"ENDFOR", UT_Bez_ENDFOR},
    {"LOOP", UT_Bez_LOOP},
    {"ENDLOOP", UT_Bez_ENDLOOP},
    {"DEVICE", UT_Bez_DEVICE},
    {"IMPORT", UT_Bez_IMPORT},
    {"DEFINE", UT_Bez_DEFINE},
    {"IMPLEMENTATION", UT_Bez_IMPLEMENTATION},
    {"IF", UT_Bez_IF},
    {"THEN", UT_Bez_THEN},
    {"ELSE", UT_Bez_ELSE},
    {"ENDIF", UT_Bez_ENDIF},
    {"INC", UT_Bez_INC},
    {"DEC", UT_Bez_DEC},
    {"SHL", UT_Bez_SHL},
    {"SHR", UT_Bez_SHR},
    {"NOP", UT_Bez_NOP},
    {"DIV", UT_Bez_DIV},
    {"MOD", UT_Bez_MOD},
    {"IN", UT_Bez_IN},
    {"AND", UT_Bez_AND},
    {"OR", UT_Bez_OR},
    {"ARRAY", UT_Bez_ARRAY},
    {"OF", UT_Bez_OF},
    {"SETBIT", UT_Bez_SETBIT},
    {"CLEARBIT", UT_Bez_CLEARBIT},
    {"BITHIGH", UT_Bez_BITHIGH},
    {"BITLOW", UT_Bez_BITLOW},
    {"BYTETOWORD", UT_Bez_BYTETOWORD},
    {"HIGH", UT_Bez_HIGH},
    {"LOW", UT_Bez_LOW},
    {"WHILE", UT_Bez_WHILE},
    {"ENDWHILE", UT_Bez_ENDWHILE},
    {"CASE", UT_Bez_CASE},
    {"ENDCASE", UT_Bez_ENDCASE},
    {"BYTETOCHAR", UT_Bez_BYTETOCHAR},
    {"CHARTOBYTE", UT_Bez_CHARTOBYTE},
    {"LENGTH", UT_Bez_LENGTH},
    {"DWORDTOBYTE", UT_Bez_DWORDTOBYTE},
    {"DWLOW", UT_Bez_DWLOW},
    {"DWHIGH", UT_Bez_DWHIGH},
    {"WORDTODWORD", UT_Bez_WORDTODWORD},
    {"BYTETODWORD", UT_Bez_BYTETODWORD},
    {"ISR", UT_Bez_ISR},
    {"ENABLEINTS", UT_Bez_ENABLEINTS},
    {"DISABLEINTS", UT_Bez_DISABLEINTS},
    {"ISR_LISTE", UT_Bez_ISR_LISTE},
    {"", 0},  // 63: empty end entry
};

// ---------------------------------------------------------------------------
// Type names as written in declarations.

constexpr VT_REC Typnamen_Tabelle[LEN_TYPNAMEN_TABELLE + 1] = {
    {"", kein_Typ},  // [0] unused
    {"BYTECONREG", TYP_BYTECONREG},
    {"WORDCONREG", TYP_WORDCONREG},
    {"BYTECONVAR", TYP_BYTECONVAR},
    {"WORDCONVAR", TYP_WORDCONVAR},
    {"BIT", TYP_BIT},
    {"BOOLEAN", TYP_BOOLEAN},
    {"BYTE", TYP_BYTE},
    {"WORD", TYP_WORD},
    {"CHAR", TYP_CHAR},
    {"STRING", TYP_STRING},
    {"DWORD", TYP_DWORD},
    {"CURRENCY", TYP_CURRENCY},
};

// ---------------------------------------------------------------------------
// Register names: parameters, function results and local variables live in
// R0..R15; the caller's registers are saved around a call in R16..R29.

constexpr std::string_view Parameter_Register_Tabelle[16 + 1] = {
    "",  // [0] unused
    "R0", "R1", "R2",  "R3",  "R4",  "R5",  "R6",  "R7",
    "R8", "R9", "R10", "R11", "R12", "R13", "R14", "R15",
};

constexpr std::string_view Rettungs_Register_Tabelle[14 + 1] = {
    "",  // [0] unused
    "R16", "R17", "R18", "R19", "R20", "R21", "R22",
    "R23", "R24", "R25", "R26", "R27", "R28", "R29",
};

// ---------------------------------------------------------------------------
// Grammar rule table. One row per rule block; row 1 starts every parse. The
// comment above each row gives its rule in EBNF: "PROGRAM" and ";" are
// keywords and symbols the item must be, a bare name calls that block, and
// <name> is the parser action UT_Par_name, which hands the current item to
// the code generator (and, where it takes a name or a value, moves on). A
// sequence whose elements are all `kann` fails without a word; a `muss`
// element that does not match reports "... erwartet".

namespace {

// An element the row needs: a mismatch is reported.
constexpr RW_Element_REC muss(UnterTyp code) { return {code, RB_keiner, 1}; }
constexpr RW_Element_REC muss(Regelblock block) { return {UT_Par_call_bez, block, 1}; }
// An element that may fail silently: the row yields false and its caller
// tries the next alternative.
constexpr RW_Element_REC kann(UnterTyp code) { return {code, RB_keiner, 0}; }
constexpr RW_Element_REC kann(Regelblock block) { return {UT_Par_call_bez, block, 0}; }

}  // namespace

constexpr RW_REC Regelwerk[LEN_REGELWERK + 1] = {
    {RB_keiner, RW_UND_REC, {}},  // [0] unused
    // prog = "PROGRAM" <prog_name_rd> ";" "DEVICE" "=" prog2 .
    {RB_prog, RW_UND_REC,
     {muss(UT_Bez_PROGRAM), muss(UT_Par_prog_name_rd), muss(UT_Zei_SEMI), muss(UT_Bez_DEVICE),
      muss(UT_Zei_GLEICH), muss(RB_prog2)}},
    // prog2 = <prog_device> ";" <prog_kopf> element "BEGIN" prog3 .
    {RB_prog2, RW_UND_REC,
     {muss(UT_Par_prog_device), muss(UT_Zei_SEMI), muss(UT_Par_prog_kopf), kann(RB_element),
      muss(UT_Bez_BEGIN), muss(RB_prog3)}},
    // prog3 = <prog_jump> statement_list "END" <prog_name_cp> "." .
    {RB_prog3, RW_UND_REC,
     {muss(UT_Par_prog_jump), kann(RB_statement_list), muss(UT_Bez_END), muss(UT_Par_prog_name_cp),
      muss(UT_Zei_PUNKT)}},
    // element = { var_element | const_element | procedure | function | isr | ISR_LISTE } .
    {RB_element, RW_ODER_SCH_0_N_REC,
     {kann(RB_var_element), kann(RB_const_element), kann(RB_procedure), kann(RB_function), kann(RB_isr),
      kann(RB_ISR_LISTE)}},
    // ISR_LISTE = "ISR_LISTE" "(" <isrl_nr> "," <isrl_org> ISR_LISTE2 .
    {RB_ISR_LISTE, RW_UND_REC,
     {kann(UT_Bez_ISR_LISTE), muss(UT_Zei_KA), muss(UT_Par_isrl_nr), muss(UT_Zei_KOMMAR),
      muss(UT_Par_isrl_org), muss(RB_ISR_LISTE2)}},
    // ISR_LISTE2 = "," <isrl_isr> "," <isrl_bez> ")" ";" .
    {RB_ISR_LISTE2, RW_UND_REC,
     {muss(UT_Zei_KOMMAR), muss(UT_Par_isrl_isr), muss(UT_Zei_KOMMAR), muss(UT_Par_isrl_bez),
      muss(UT_Zei_KZ), muss(UT_Zei_SEMI)}},
    // var_element = "VAR" var_ele_sch <var_ende> .
    {RB_var_element, RW_UND_REC, {kann(UT_Bez_VAR), kann(RB_var_ele_sch), kann(UT_Par_var_ende)}},
    // var_ele_sch = { var_ele_sch2 } .
    {RB_var_ele_sch, RW_ODER_SCH_0_N_REC, {kann(RB_var_ele_sch2)}},
    // var_ele_lst = { var_ele_lst2 } .
    {RB_var_ele_lst, RW_ODER_SCH_0_N_REC, {kann(RB_var_ele_lst2)}},
    // var_ele_lst2 = "," <var_liste> .
    {RB_var_ele_lst2, RW_UND_REC, {kann(UT_Zei_KOMMAR), muss(UT_Par_var_liste)}},
    // var_ele_sch2 = <var_name> var_ele_lst var_varianten .
    {RB_var_ele_sch2, RW_UND_REC, {kann(UT_Par_var_name), kann(RB_var_ele_lst), muss(RB_var_varianten)}},
    // var_varianten = var_std | var_bit .
    {RB_var_varianten, RW_ODER_REC, {kann(RB_var_std), kann(RB_var_bit)}},
    // var_std = ":" var_std2 .
    {RB_var_std, RW_UND_REC, {kann(UT_Zei_DP), kann(RB_var_std2)}},
    // var_std2 = var_array | var_string | var_std3 .
    {RB_var_std2, RW_ODER_REC, {kann(RB_var_array), kann(RB_var_string), kann(RB_var_std3)}},
    // var_std3 = <var_type> ";" .
    {RB_var_std3, RW_UND_REC, {kann(UT_Par_var_type), muss(UT_Zei_SEMI)}},
    // var_array = "ARRAY" "[" <var_array_von> ".." <var_array_bis> var_array2 .
    {RB_var_array, RW_UND_REC,
     {kann(UT_Bez_ARRAY), muss(UT_Zei_EKA), muss(UT_Par_var_array_von), muss(UT_Zei_PUNKT_PUNKT),
      muss(UT_Par_var_array_bis), muss(RB_var_array2)}},
    // var_array2 = var_array_1D | var_array_2D .
    {RB_var_array2, RW_ODER_REC, {kann(RB_var_array_1D), kann(RB_var_array_2D)}},
    // var_array_1D = "]" "OF" <var_array_type> ";" .
    {RB_var_array_1D, RW_UND_REC,
     {kann(UT_Zei_EKZ), muss(UT_Bez_OF), muss(UT_Par_var_array_type), muss(UT_Zei_SEMI)}},
    // var_array_2D = "," <var_array_2d_von> ".." <var_array_2d_bis> var_array_1D .
    {RB_var_array_2D, RW_UND_REC,
     {muss(UT_Zei_KOMMAR), muss(UT_Par_var_array_2d_von), muss(UT_Zei_PUNKT_PUNKT),
      muss(UT_Par_var_array_2d_bis), muss(RB_var_array_1D)}},
    // var_string = <var_string> "[" <var_str_len> "]" ";" .
    {RB_var_string, RW_UND_REC,
     {kann(UT_Par_var_string), muss(UT_Zei_EKA), muss(UT_Par_var_str_len), muss(UT_Zei_EKZ),
      muss(UT_Zei_SEMI)}},
    // var_bit = "[" <var_bit_reg> "," <var_bit_pos> "]" var_bit2 .
    {RB_var_bit, RW_UND_REC,
     {kann(UT_Zei_EKA), muss(UT_Par_var_bit_reg), muss(UT_Zei_KOMMAR), muss(UT_Par_var_bit_pos),
      muss(UT_Zei_EKZ), muss(RB_var_bit2)}},
    // var_bit2 = ":" <var_bit_type> ";" .
    {RB_var_bit2, RW_UND_REC, {muss(UT_Zei_DP), muss(UT_Par_var_bit_type), muss(UT_Zei_SEMI)}},
    // const_element = "CONST" const_ele_sch .
    {RB_const_element, RW_UND_REC, {kann(UT_Bez_CONST), kann(RB_const_ele_sch)}},
    // const_ele_sch = { const_ele_sch2 } .
    {RB_const_ele_sch, RW_ODER_SCH_0_N_REC, {kann(RB_const_ele_sch2)}},
    // const_ele_sch2 = <const_name> ":" const_type .
    {RB_const_ele_sch2, RW_UND_REC, {kann(UT_Par_const_name), muss(UT_Zei_DP), muss(RB_const_type)}},
    // const_type = const_array | const_type_grund .
    {RB_const_type, RW_ODER_REC, {kann(RB_const_array), kann(RB_const_type_grund)}},
    // const_type_grund = <const_type> "=" const_gt_elemente ";" <const_ende> .
    {RB_const_type_grund, RW_UND_REC,
     {kann(UT_Par_const_type), muss(UT_Zei_GLEICH), muss(RB_const_gt_elemente), muss(UT_Zei_SEMI),
      muss(UT_Par_const_ende)}},
    // const_gt_elemente = { <const_wert> | <const_bez> | <const_operator> } .
    {RB_const_gt_elemente, RW_ODER_SCH_0_N_REC,
     {kann(UT_Par_const_wert), kann(UT_Par_const_bez), kann(UT_Par_const_operator)}},
    // const_array = "ARRAY" "[" <const_array_von> ".." <const_array_bis> const_array2 .
    {RB_const_array, RW_UND_REC,
     {kann(UT_Bez_ARRAY), muss(UT_Zei_EKA), muss(UT_Par_const_array_von), muss(UT_Zei_PUNKT_PUNKT),
      muss(UT_Par_const_array_bis), muss(RB_const_array2)}},
    // const_array2 = "]" "OF" <const_array_type> "=" "(" const_array3 .
    {RB_const_array2, RW_UND_REC,
     {muss(UT_Zei_EKZ), muss(UT_Bez_OF), muss(UT_Par_const_array_type), muss(UT_Zei_GLEICH),
      muss(UT_Zei_KA), muss(RB_const_array3)}},
    // const_array3 = <const_array_element> const_array_liste ")" <const_array_end> ";" .
    {RB_const_array3, RW_UND_REC,
     {muss(UT_Par_const_array_element), kann(RB_const_array_liste), muss(UT_Zei_KZ),
      muss(UT_Par_const_array_end), muss(UT_Zei_SEMI)}},
    // const_array_liste = { const_array_liste2 } .
    {RB_const_array_liste, RW_ODER_SCH_0_N_REC, {kann(RB_const_array_liste2)}},
    // const_array_liste2 = "," <const_array_element> .
    {RB_const_array_liste2, RW_UND_REC, {kann(UT_Zei_KOMMAR), muss(UT_Par_const_array_element)}},
    // procedure = "PROCEDURE" <proc_name_rd> proc_param ";" proc_VAR procedure2 .
    {RB_procedure, RW_UND_REC,
     {kann(UT_Bez_PROCEDURE), muss(UT_Par_proc_name_rd), kann(RB_proc_param), muss(UT_Zei_SEMI),
      kann(RB_proc_VAR), muss(RB_procedure2)}},
    // proc_param = [ proc_param2 ] .
    {RB_proc_param, RW_0_1_REC, {kann(RB_proc_param2)}},
    // proc_param2 = "(" <proc_par_name_rd> proc_par_lst ":" <proc_par_type_rd> ")" .
    {RB_proc_param2, RW_UND_REC,
     {kann(UT_Zei_KA), muss(UT_Par_proc_par_name_rd), kann(RB_proc_par_lst), muss(UT_Zei_DP),
      muss(UT_Par_proc_par_type_rd), muss(UT_Zei_KZ)}},
    // proc_par_lst = { proc_par_lst2 } .
    {RB_proc_par_lst, RW_ODER_SCH_0_N_REC, {kann(RB_proc_par_lst2)}},
    // proc_par_lst2 = "," <proc_par_liste_rd> .
    {RB_proc_par_lst2, RW_UND_REC, {kann(UT_Zei_KOMMAR), muss(UT_Par_proc_par_liste_rd)}},
    // procedure2 = "BEGIN" statement_list "END" <proc_name_cp> ";" .
    {RB_procedure2, RW_UND_REC,
     {muss(UT_Bez_BEGIN), kann(RB_statement_list), muss(UT_Bez_END), muss(UT_Par_proc_name_cp),
      muss(UT_Zei_SEMI)}},
    // proc_VAR = [ proc_VAR2 ] .
    {RB_proc_VAR, RW_0_1_REC, {kann(RB_proc_VAR2)}},
    // proc_VAR2 = "VAR" proc_VAR3 .
    {RB_proc_VAR2, RW_UND_REC, {kann(UT_Bez_VAR), kann(RB_proc_VAR3)}},
    // proc_VAR3 = { proc_VAR4 } .
    {RB_proc_VAR3, RW_ODER_SCH_0_N_REC, {kann(RB_proc_VAR4)}},
    // proc_VAR4 = <proc_lvar_name_rd> ":" <proc_lvar_type_rd> ";" .
    {RB_proc_VAR4, RW_UND_REC,
     {muss(UT_Par_proc_lvar_name_rd), muss(UT_Zei_DP), muss(UT_Par_proc_lvar_type_rd),
      muss(UT_Zei_SEMI)}},
    // function = "FUNCTION" <func_name_rd> proc_param ":" <func_result_type_rd> function2 .
    {RB_function, RW_UND_REC,
     {kann(UT_Bez_FUNCTION), muss(UT_Par_func_name_rd), kann(RB_proc_param), muss(UT_Zei_DP),
      muss(UT_Par_func_result_type_rd), muss(RB_function2)}},
    // function2 = ";" proc_VAR "BEGIN" statement_list <func_end> function3 .
    {RB_function2, RW_UND_REC,
     {muss(UT_Zei_SEMI), kann(RB_proc_VAR), muss(UT_Bez_BEGIN), kann(RB_statement_list),
      muss(UT_Par_func_end), muss(RB_function3)}},
    // function3 = "END" <func_name_cp> ";" .
    {RB_function3, RW_UND_REC, {muss(UT_Bez_END), muss(UT_Par_func_name_cp), muss(UT_Zei_SEMI)}},
    // isr = "ISR" <isr_name_rd> ";" "BEGIN" statement_list isr2 .
    {RB_isr, RW_UND_REC,
     {kann(UT_Bez_ISR), muss(UT_Par_isr_name_rd), muss(UT_Zei_SEMI), muss(UT_Bez_BEGIN),
      kann(RB_statement_list), muss(RB_isr2)}},
    // isr2 = "END" <isr_name_cp> ";" .
    {RB_isr2, RW_UND_REC, {muss(UT_Bez_END), muss(UT_Par_isr_name_cp), muss(UT_Zei_SEMI)}},
    // statement_list = { statement_list1 } .
    {RB_statement_list, RW_ODER_SCH_0_N_REC, {kann(RB_statement_list1)}},
    // statement_list1 = statement_list2 | statement_list3 | statement_list4 | statement_list5 .
    {RB_statement_list1, RW_ODER_REC,
     {kann(RB_statement_list2), kann(RB_statement_list3), kann(RB_statement_list4),
      kann(RB_statement_list5)}},
    // statement_list2 = asm | zuweisung | proc_call | func_return | for_to_do | loop .
    {RB_statement_list2, RW_ODER_REC,
     {kann(RB_asm), kann(RB_zuweisung), kann(RB_proc_call), kann(RB_func_return), kann(RB_for_to_do),
      kann(RB_loop)}},
    // statement_list3 = if_then | inc | dec | shl | shr | nop .
    {RB_statement_list3, RW_ODER_REC,
     {kann(RB_if_then), kann(RB_inc), kann(RB_dec), kann(RB_shl), kann(RB_shr), kann(RB_nop)}},
    // statement_list4 = setbit | clearbit | while | case | zuw_ziel_v_array_1d | EnableInts .
    {RB_statement_list4, RW_ODER_REC,
     {kann(RB_setbit), kann(RB_clearbit), kann(RB_while), kann(RB_case), kann(RB_zuw_ziel_v_array_1d),
      kann(RB_EnableInts)}},
    // statement_list5 = DisableInts | ISR_LISTE | zuw_ziel_v_array_2d .
    {RB_statement_list5, RW_ODER_REC,
     {kann(RB_DisableInts), kann(RB_ISR_LISTE), kann(RB_zuw_ziel_v_array_2d)}},
    // zuweisung = <zuw_Ziel> zuweisung2 .
    {RB_zuweisung, RW_UND_REC, {kann(UT_Par_zuw_Ziel), muss(RB_zuweisung2)}},
    // zuweisung2 = ":=" term ";" <zuw_abschl> .
    {RB_zuweisung2, RW_UND_REC,
     {muss(UT_Zei_DZ_DG), muss(RB_term), muss(UT_Zei_SEMI), muss(UT_Par_zuw_abschl)}},
    // term = term2 terme1 .
    {RB_term, RW_UND_REC, {muss(RB_term2), kann(RB_terme1)}},
    // term2 = <zuw_fak_VAR> | <zuw_fak_CONST> | <zuw_fak_CONRD> | fak_fkt | fak_con_arr | term3 .
    {RB_term2, RW_ODER_REC,
     {kann(UT_Par_zuw_fak_VAR), kann(UT_Par_zuw_fak_CONST), kann(UT_Par_zuw_fak_CONRD), kann(RB_fak_fkt),
      kann(RB_fak_con_arr), kann(RB_term3)}},
    // term3 = fak_b2w | fak_low | fak_high | fak_bithigh | fak_bitlow | term4 .
    {RB_term3, RW_ODER_REC,
     {kann(RB_fak_b2w), kann(RB_fak_low), kann(RB_fak_high), kann(RB_fak_bithigh), kann(RB_fak_bitlow),
      kann(RB_term4)}},
    // term4 = zuw_quelle_var_arr_1d | fak_b2c | fak_c2b | fak_length | fak_dwbyte | term5 .
    {RB_term4, RW_ODER_REC,
     {kann(RB_zuw_quelle_var_arr_1d), kann(RB_fak_b2c), kann(RB_fak_c2b), kann(RB_fak_length),
      kann(RB_fak_dwbyte), kann(RB_term5)}},
    // term5 = fak_dwlow | fak_dwhigh | fak_wordtodw | fak_bytetodw | zuw_quelle_var_arr_2d .
    {RB_term5, RW_ODER_REC,
     {kann(RB_fak_dwlow), kann(RB_fak_dwhigh), kann(RB_fak_wordtodw), kann(RB_fak_bytetodw),
      kann(RB_zuw_quelle_var_arr_2d)}},
    // zuw_quelle_var_arr_2d = <zuw_Q_V_ARR_2D> "[" term <zuw_Q_V_ARR_POS_2D_01> "," zuw_quelle_var_arr_2d_02
    //     .
    {RB_zuw_quelle_var_arr_2d, RW_UND_REC,
     {kann(UT_Par_zuw_Q_V_ARR_2D), muss(UT_Zei_EKA), muss(RB_term), muss(UT_Par_zuw_Q_V_ARR_POS_2D_01),
      muss(UT_Zei_KOMMAR), muss(RB_zuw_quelle_var_arr_2d_02)}},
    // zuw_quelle_var_arr_2d_02 = term <zuw_Q_V_ARR_POS_2D_02> "]" .
    {RB_zuw_quelle_var_arr_2d_02, RW_UND_REC,
     {muss(RB_term), muss(UT_Par_zuw_Q_V_ARR_POS_2D_02), muss(UT_Zei_EKZ)}},
    // fak_b2w = "BYTETOWORD" "(" <zuw_fak_BYTETOWORD> ")" .
    {RB_fak_b2w, RW_UND_REC,
     {kann(UT_Bez_BYTETOWORD), muss(UT_Zei_KA), muss(UT_Par_zuw_fak_BYTETOWORD), muss(UT_Zei_KZ)}},
    // fak_b2c = "BYTETOCHAR" "(" <zuw_fak_B2C> ")" .
    {RB_fak_b2c, RW_UND_REC,
     {kann(UT_Bez_BYTETOCHAR), muss(UT_Zei_KA), muss(UT_Par_zuw_fak_B2C), muss(UT_Zei_KZ)}},
    // fak_c2b = "CHARTOBYTE" "(" <zuw_fak_C2B> ")" .
    {RB_fak_c2b, RW_UND_REC,
     {kann(UT_Bez_CHARTOBYTE), muss(UT_Zei_KA), muss(UT_Par_zuw_fak_C2B), muss(UT_Zei_KZ)}},
    // fak_low = "LOW" "(" <zuw_fak_LOW> ")" .
    {RB_fak_low, RW_UND_REC, {kann(UT_Bez_LOW), muss(UT_Zei_KA), muss(UT_Par_zuw_fak_LOW), muss(UT_Zei_KZ)}},
    // fak_high = "HIGH" "(" <zuw_fak_HIGH> ")" .
    {RB_fak_high, RW_UND_REC,
     {kann(UT_Bez_HIGH), muss(UT_Zei_KA), muss(UT_Par_zuw_fak_HIGH), muss(UT_Zei_KZ)}},
    // fak_bithigh = "BITHIGH" "(" <zuw_fak_BITHIGH> ")" .
    {RB_fak_bithigh, RW_UND_REC,
     {kann(UT_Bez_BITHIGH), muss(UT_Zei_KA), muss(UT_Par_zuw_fak_BITHIGH), muss(UT_Zei_KZ)}},
    // fak_bitlow = "BITLOW" "(" <zuw_fak_BITLOW> ")" .
    {RB_fak_bitlow, RW_UND_REC,
     {kann(UT_Bez_BITLOW), muss(UT_Zei_KA), muss(UT_Par_zuw_fak_BITLOW), muss(UT_Zei_KZ)}},
    // fak_length = "LENGTH" "(" <zuw_fak_LENGTH> ")" .
    {RB_fak_length, RW_UND_REC,
     {kann(UT_Bez_LENGTH), muss(UT_Zei_KA), muss(UT_Par_zuw_fak_LENGTH), muss(UT_Zei_KZ)}},
    // fak_dwbyte = "DWORDTOBYTE" "(" <zuw_fak_DWBYTE1> "," <zuw_fak_DWBYTE2> ")" .
    {RB_fak_dwbyte, RW_UND_REC,
     {kann(UT_Bez_DWORDTOBYTE), muss(UT_Zei_KA), muss(UT_Par_zuw_fak_DWBYTE1), muss(UT_Zei_KOMMAR),
      muss(UT_Par_zuw_fak_DWBYTE2), muss(UT_Zei_KZ)}},
    // fak_dwlow = "DWLOW" "(" <zuw_fak_DWLOW> ")" .
    {RB_fak_dwlow, RW_UND_REC,
     {kann(UT_Bez_DWLOW), muss(UT_Zei_KA), muss(UT_Par_zuw_fak_DWLOW), muss(UT_Zei_KZ)}},
    // fak_dwhigh = "DWHIGH" "(" <zuw_fak_DWHIGH> ")" .
    {RB_fak_dwhigh, RW_UND_REC,
     {kann(UT_Bez_DWHIGH), muss(UT_Zei_KA), muss(UT_Par_zuw_fak_DWHIGH), muss(UT_Zei_KZ)}},
    // fak_wordtodw = "WORDTODWORD" "(" <zuw_fak_WORDTODW> ")" .
    {RB_fak_wordtodw, RW_UND_REC,
     {kann(UT_Bez_WORDTODWORD), muss(UT_Zei_KA), muss(UT_Par_zuw_fak_WORDTODW), muss(UT_Zei_KZ)}},
    // fak_bytetodw = "BYTETODWORD" "(" <zuw_fak_BYTETODW> ")" .
    {RB_fak_bytetodw, RW_UND_REC,
     {kann(UT_Bez_BYTETODWORD), muss(UT_Zei_KA), muss(UT_Par_zuw_fak_BYTETODW), muss(UT_Zei_KZ)}},
    // terme1 = { terme2 } .
    {RB_terme1, RW_ODER_SCH_0_N_REC, {kann(RB_terme2)}},
    // terme2 = <zuw_operator> term2 .
    {RB_terme2, RW_UND_REC, {kann(UT_Par_zuw_operator), muss(RB_term2)}},
    // fak_con_arr = <zuw_fak_CON_ARR> "[" term <zuw_Q_V_ARR_POS_1D> "]" .
    {RB_fak_con_arr, RW_UND_REC,
     {kann(UT_Par_zuw_fak_CON_ARR), muss(UT_Zei_EKA), muss(RB_term), muss(UT_Par_zuw_Q_V_ARR_POS_1D),
      muss(UT_Zei_EKZ)}},
    // fak_fkt = <zuw_fak_FKT> proc_call_par <func_call_exec> .
    // (The row ends at a flagged empty element; an end reads alike with or without the flag.)
    {RB_fak_fkt, RW_UND_REC,
     {kann(UT_Par_zuw_fak_FKT), kann(RB_proc_call_par), muss(UT_Par_func_call_exec), muss(kein_UT)}},
    // zuw_quelle_var_arr_1d = <zuw_Q_V_ARR_1D> "[" term <zuw_Q_V_ARR_POS_1D> "]" .
    {RB_zuw_quelle_var_arr_1d, RW_UND_REC,
     {kann(UT_Par_zuw_Q_V_ARR_1D), muss(UT_Zei_EKA), muss(RB_term), muss(UT_Par_zuw_Q_V_ARR_POS_1D),
      muss(UT_Zei_EKZ)}},
    // zuw_ziel_v_array_1d = <zuw_Z_V_ARR_1D> "[" term <zuw_Z_V_ARR_POS_1D> "]" zuweisung2 .
    {RB_zuw_ziel_v_array_1d, RW_UND_REC,
     {kann(UT_Par_zuw_Z_V_ARR_1D), muss(UT_Zei_EKA), muss(RB_term), muss(UT_Par_zuw_Z_V_ARR_POS_1D),
      muss(UT_Zei_EKZ), muss(RB_zuweisung2)}},
    // zuw_ziel_v_array_2d = <zuw_Z_V_ARR_2D> "[" term <zuw_Z_V_ARR_POS_2D_01> "," zuw_ziel_v_array_2d_02 .
    {RB_zuw_ziel_v_array_2d, RW_UND_REC,
     {kann(UT_Par_zuw_Z_V_ARR_2D), muss(UT_Zei_EKA), muss(RB_term), muss(UT_Par_zuw_Z_V_ARR_POS_2D_01),
      muss(UT_Zei_KOMMAR), muss(RB_zuw_ziel_v_array_2d_02)}},
    // zuw_ziel_v_array_2d_02 = term <zuw_Z_V_ARR_POS_2D_02> "]" zuweisung2 .
    {RB_zuw_ziel_v_array_2d_02, RW_UND_REC,
     {muss(RB_term), muss(UT_Par_zuw_Z_V_ARR_POS_2D_02), muss(UT_Zei_EKZ), muss(RB_zuweisung2)}},
    // proc_call = <proc_call_name> proc_call_par <proc_call_exec> ";" .
    {RB_proc_call, RW_UND_REC,
     {kann(UT_Par_proc_call_name), kann(RB_proc_call_par), muss(UT_Par_proc_call_exec),
      muss(UT_Zei_SEMI)}},
    // proc_call_par = [ proc_call_par2 ] .
    {RB_proc_call_par, RW_0_1_REC, {kann(RB_proc_call_par2)}},
    // proc_call_par2 = "(" <proc_call_par> proc_call_par_lst ")" .
    {RB_proc_call_par2, RW_UND_REC,
     {kann(UT_Zei_KA), muss(UT_Par_proc_call_par), kann(RB_proc_call_par_lst), muss(UT_Zei_KZ)}},
    // proc_call_par_lst = { proc_call_par_lst2 } .
    {RB_proc_call_par_lst, RW_ODER_SCH_0_N_REC, {kann(RB_proc_call_par_lst2)}},
    // proc_call_par_lst2 = "," <proc_call_par_lst> .
    {RB_proc_call_par_lst2, RW_UND_REC, {kann(UT_Zei_KOMMAR), muss(UT_Par_proc_call_par_lst)}},
    // asm = "ASM" ";" <asm_start> "ENDASM" ";" .
    {RB_asm, RW_UND_REC,
     {kann(UT_Bez_ASM), muss(UT_Zei_SEMI), muss(UT_Par_asm_start), muss(UT_Bez_ENDASM),
      muss(UT_Zei_SEMI)}},
    // func_return = "RESULT" ":=" <func_result_rd> ";" .
    {RB_func_return, RW_UND_REC,
     {kann(UT_Bez_RESULT), muss(UT_Zei_DZ_DG), muss(UT_Par_func_result_rd), muss(UT_Zei_SEMI)}},
    // for_to_do = "FOR" <zuw_Ziel> ":=" term <ftd_ziel> for_to_do2 .
    {RB_for_to_do, RW_UND_REC,
     {kann(UT_Bez_FOR), muss(UT_Par_zuw_Ziel), muss(UT_Zei_DZ_DG), muss(RB_term), muss(UT_Par_ftd_ziel),
      kann(RB_for_to_do2)}},
    // for_to_do2 = for_to_downto term <ftd_vergl> "DO" statement_list for_to_do3 .
    {RB_for_to_do2, RW_UND_REC,
     {muss(RB_for_to_downto), muss(RB_term), muss(UT_Par_ftd_vergl), muss(UT_Bez_DO),
      muss(RB_statement_list), muss(RB_for_to_do3)}},
    // for_to_do3 = "ENDFOR" <ftd_loop> ";" .
    {RB_for_to_do3, RW_UND_REC, {muss(UT_Bez_ENDFOR), muss(UT_Par_ftd_loop), muss(UT_Zei_SEMI)}},
    // for_to_downto = for_to_downto2 | for_to_downto3 .
    {RB_for_to_downto, RW_ODER_REC, {kann(RB_for_to_downto2), kann(RB_for_to_downto3)}},
    // for_to_downto2 = "TO" <ftd_to> .
    {RB_for_to_downto2, RW_UND_REC, {kann(UT_Bez_TO), muss(UT_Par_ftd_to)}},
    // for_to_downto3 = "DOWNTO" <ftd_downto> .
    {RB_for_to_downto3, RW_UND_REC, {kann(UT_Bez_DOWNTO), muss(UT_Par_ftd_downto)}},
    // loop = "LOOP" <loop_start> statement_list "ENDLOOP" ";" loop2 .
    {RB_loop, RW_UND_REC,
     {kann(UT_Bez_LOOP), muss(UT_Par_loop_start), kann(RB_statement_list), muss(UT_Bez_ENDLOOP),
      muss(UT_Zei_SEMI), muss(RB_loop2)}},
    // loop2 = <loop_end> .
    {RB_loop2, RW_UND_REC, {muss(UT_Par_loop_end)}},
    // if_then = "IF" <if_then_init> term "THEN" <if_then_start> if_then2 .
    {RB_if_then, RW_UND_REC,
     {kann(UT_Bez_IF), muss(UT_Par_if_then_init), muss(RB_term), muss(UT_Bez_THEN),
      muss(UT_Par_if_then_start), muss(RB_if_then2)}},
    // if_then2 = statement_list if_else "ENDIF" <if_then_end> ";" .
    {RB_if_then2, RW_UND_REC,
     {kann(RB_statement_list), kann(RB_if_else), muss(UT_Bez_ENDIF), muss(UT_Par_if_then_end),
      muss(UT_Zei_SEMI)}},
    // if_else = [ if_else2 ] .
    {RB_if_else, RW_0_1_REC, {kann(RB_if_else2)}},
    // if_else2 = "ELSE" <if_then_else> statement_list .
    {RB_if_else2, RW_UND_REC, {kann(UT_Bez_ELSE), muss(UT_Par_if_then_else), kann(RB_statement_list)}},
    // inc = "INC" "(" <inc> ")" ";" .
    {RB_inc, RW_UND_REC,
     {kann(UT_Bez_INC), muss(UT_Zei_KA), muss(UT_Par_inc), muss(UT_Zei_KZ), muss(UT_Zei_SEMI)}},
    // dec = "DEC" "(" <dec> ")" ";" .
    {RB_dec, RW_UND_REC,
     {kann(UT_Bez_DEC), muss(UT_Zei_KA), muss(UT_Par_dec), muss(UT_Zei_KZ), muss(UT_Zei_SEMI)}},
    // shl = "SHL" "(" <shl> ")" ";" .
    {RB_shl, RW_UND_REC,
     {kann(UT_Bez_SHL), muss(UT_Zei_KA), muss(UT_Par_shl), muss(UT_Zei_KZ), muss(UT_Zei_SEMI)}},
    // shr = "SHR" "(" <shr> ")" ";" .
    {RB_shr, RW_UND_REC,
     {kann(UT_Bez_SHR), muss(UT_Zei_KA), muss(UT_Par_shr), muss(UT_Zei_KZ), muss(UT_Zei_SEMI)}},
    // nop = "NOP" <nop> ";" .
    {RB_nop, RW_UND_REC, {kann(UT_Bez_NOP), muss(UT_Par_nop), muss(UT_Zei_SEMI)}},
    // setbit = "SETBIT" "(" <setbit> ")" ";" .
    {RB_setbit, RW_UND_REC,
     {kann(UT_Bez_SETBIT), muss(UT_Zei_KA), muss(UT_Par_setbit), muss(UT_Zei_KZ), muss(UT_Zei_SEMI)}},
    // clearbit = "CLEARBIT" "(" <clearbit> ")" ";" .
    {RB_clearbit, RW_UND_REC,
     {kann(UT_Bez_CLEARBIT), muss(UT_Zei_KA), muss(UT_Par_clearbit), muss(UT_Zei_KZ),
      muss(UT_Zei_SEMI)}},
    // while = "WHILE" <while_init> term "DO" <while_start> while2 .
    {RB_while, RW_UND_REC,
     {kann(UT_Bez_WHILE), muss(UT_Par_while_init), muss(RB_term), muss(UT_Bez_DO),
      muss(UT_Par_while_start), muss(RB_while2)}},
    // while2 = statement_list "ENDWHILE" <while_end> ";" .
    {RB_while2, RW_UND_REC,
     {kann(RB_statement_list), muss(UT_Bez_ENDWHILE), muss(UT_Par_while_end), muss(UT_Zei_SEMI)}},
    // case = "CASE" <case_var> "OF" case_liste case_else case2 .
    {RB_case, RW_UND_REC,
     {kann(UT_Bez_CASE), muss(UT_Par_case_var), muss(UT_Bez_OF), kann(RB_case_liste), kann(RB_case_else),
      muss(RB_case2)}},
    // case2 = "ENDCASE" <case_end> ";" .
    {RB_case2, RW_UND_REC, {muss(UT_Bez_ENDCASE), muss(UT_Par_case_end), muss(UT_Zei_SEMI)}},
    // case_liste = { case_liste2 } .
    {RB_case_liste, RW_ODER_SCH_0_N_REC, {kann(RB_case_liste2)}},
    // case_liste2 = <case_element> case_ele_typ statement_list "|" .
    {RB_case_liste2, RW_UND_REC,
     {kann(UT_Par_case_element), muss(RB_case_ele_typ), kann(RB_statement_list), muss(UT_Zei_SS)}},
    // case_ele_typ = case_ele_ein | case_ele_ber | case_ele_lis .
    {RB_case_ele_typ, RW_ODER_REC, {kann(RB_case_ele_ein), kann(RB_case_ele_ber), kann(RB_case_ele_lis)}},
    // case_ele_ein = ":" <case_ele_ein> .
    {RB_case_ele_ein, RW_UND_REC, {kann(UT_Zei_DP), muss(UT_Par_case_ele_ein)}},
    // case_ele_ber = ".." <case_ele_ber> ":" .
    {RB_case_ele_ber, RW_UND_REC, {kann(UT_Zei_PUNKT_PUNKT), kann(UT_Par_case_ele_ber), kann(UT_Zei_DP)}},
    // case_ele_lis = "," <case_ele_lis> case_ele_lis2 ":" <case_ele_lis_end> .
    {RB_case_ele_lis, RW_UND_REC,
     {kann(UT_Zei_KOMMAR), kann(UT_Par_case_ele_lis), kann(RB_case_ele_lis2), muss(UT_Zei_DP),
      muss(UT_Par_case_ele_lis_end)}},
    // case_ele_lis2 = { case_ele_lis3 } .
    {RB_case_ele_lis2, RW_ODER_SCH_0_N_REC, {kann(RB_case_ele_lis3)}},
    // case_ele_lis3 = "," <case_ele_lis> .
    {RB_case_ele_lis3, RW_UND_REC, {kann(UT_Zei_KOMMAR), kann(UT_Par_case_ele_lis)}},
    // case_else = [ case_else2 ] .
    {RB_case_else, RW_0_1_REC, {kann(RB_case_else2)}},
    // case_else2 = "ELSE" <case_else> statement_list .
    {RB_case_else2, RW_UND_REC, {kann(UT_Bez_ELSE), muss(UT_Par_case_else), kann(RB_statement_list)}},
    // EnableInts = "ENABLEINTS" <EnableInts> ";" .
    {RB_EnableInts, RW_UND_REC, {kann(UT_Bez_ENABLEINTS), muss(UT_Par_EnableInts), muss(UT_Zei_SEMI)}},
    // DisableInts = "DISABLEINTS" <DisableInts> ";" .
    {RB_DisableInts, RW_UND_REC, {kann(UT_Bez_DISABLEINTS), muss(UT_Par_DisableInts), muss(UT_Zei_SEMI)}},
    {RB_keiner, RW_UND_REC, {}},  // end of table
};

// Every element of a row is a terminal, an action, a block call or the end.
static_assert([] {
  for (int32_t z = 1; z <= LEN_REGELWERK; ++z) {
    for (const RW_Element_REC& e : Regelwerk[z].Rec) {
      const int32_t c = e.RW_SI_Unter_Typ;
      if (c != kein_UT && c != UT_Par_call_bez && !Ist_Terminal(c) && !Ist_Aktion(c)) return false;
    }
  }
  return true;
}());

// ---------------------------------------------------------------------------
// Printable names.

namespace {

constexpr int32_t UT_ANZAHL = 221;         // token codes 0..220
constexpr int32_t ASM_TYP_ANZAHL = 13;     // type codes 0..12
constexpr int32_t REGELBLOCK_ANZAHL = MAX_REGELBLOCK + 1;

constexpr std::string_view UT_FEHLER = "*** Fehler (UT) ***";
constexpr std::string_view UT_FEHLERTEXT = "*** Fehlertext (UT) ***  ";
constexpr std::string_view ASM_TYP_FEHLER = "*** Fehler (ASM_type) ***";
constexpr std::string_view BEZ_FEHLER = "*** Fehler *** Bez_To_String Eintrag fehlt -";

using UT_Namensliste = std::array<std::string_view, UT_ANZAHL>;

// Printable token names; an empty entry has no name (TRUE, FALSE, the
// second-dimension array source actions and the unused codes).
constexpr UT_Namensliste UT_Namen = [] {
  UT_Namensliste n{};
  n[0] = "<kein_UT>";
  n[1] = "<UT_Dezi_Zahl>";
  n[2] = "<UT_Bin_Zahl>";
  n[3] = "<UT_Hex_Zahl>";
  n[4] = "<UT_Char_Zahl>";
  n[5] = "<UT_Curr_Zahl>";
  n[6] = "<UT_Char>";
  n[7] = "<UT_String>";
  n[9] = "<UT_Zei_DZ_KG>";
  n[10] = "<UT_Zei_DZ_GG>";
  n[11] = "<UT_Zei_DZ_UG>";
  n[12] = "<UT_Zei_DZ_DG>";
  n[13] = "<UT_Zei_PLUS>";
  n[14] = "<UT_Zei_MINUS>";
  n[15] = "<UT_Zei_MAL>";
  n[16] = "<UT_Zei_DURCH>";
  n[17] = "<UT_Zei_SEMI>";
  n[18] = "<UT_Zei_DP>";
  n[19] = "<UT_Zei_KOMMAR>";
  n[20] = "<UT_Zei_PUNKT>";
  n[21] = "<UT_Zei_GLEICH>";
  n[22] = "<UT_Zei_KA>";
  n[23] = "<UT_Zei_KZ>";
  n[24] = "<UT_Zei_KLEINER>";
  n[25] = "<UT_Zei_GROESSER>";
  n[26] = "<UT_Zei_EKA>";
  n[27] = "<UT_Zei_EKZ>";
  n[28] = "<UT_Zei_SS>";
  n[29] = "<UT_Zei_PUNKT_PUNKT>";
  n[31] = "<UT_Bezeichner_PAR>";
  // Keywords (TRUE and FALSE have no printable name).
  n[33] = "<UT_Bez_PROGRAM>";
  n[34] = "<UT_Bez_DEVICE>";
  n[35] = "<UT_Bez_IMPORT>";
  n[36] = "<UT_Bez_DEFINE>";
  n[37] = "<UT_Bez_IMPLEMENTATION>";
  n[38] = "<UT_Bez_END>";
  n[39] = "<UT_Bez_CONST>";
  n[40] = "<UT_Bez_VAR>";
  n[41] = "<UT_Bez_BEGIN>";
  n[44] = "<UT_Bez_PROCEDURE>";
  n[45] = "<UT_Bez_FUNCTION>";
  n[46] = "<UT_Bez_ASM>";
  n[47] = "<UT_Bez_ENDASM>";
  n[48] = "<UT_Bez_RESULT>";
  n[49] = "<UT_Bez_FOR>";
  n[50] = "<UT_Bez_TO>";
  n[51] = "<UT_Bez_DOWNTO>";
  n[52] = "<UT_Bez_DO>";
  n[53] = "<UT_Bez_ENDFOR>";
  n[54] = "<UT_Bez_LOOP>";
  n[55] = "<UT_Bez_ENDLOOP>";
  n[56] = "<UT_Bez_IF>";
  n[57] = "<UT_Bez_THEN>";
  n[58] = "<UT_Bez_ELSE>";
  n[59] = "<UT_Bez_ENDIF>";
  n[60] = "<UT_Bez_INC>";
  n[61] = "<UT_Bez_DEC>";
  n[62] = "<UT_Bez_SHL>";
  n[63] = "<UT_Bez_SHR>";
  n[64] = "<UT_Bez_NOP>";
  n[65] = "<UT_Bez_SetBit>";
  n[66] = "<UT_Bez_ClearBit>";
  n[67] = "<UT_Bez_BITHIGH>";
  n[68] = "<UT_Bez_BITLOW>";
  n[69] = "<UT_Bez_DIV>";
  n[70] = "<UT_Bez_MOD>";
  n[71] = "<UT_Bez_IN>";
  n[72] = "<UT_Bez_AND>";
  n[73] = "<UT_Bez_OR>";
  n[74] = "<UT_Bez_ARRAY>";
  n[75] = "<UT_Bez_OF>";
  n[76] = "<UT_Bez_BYTETOWORD>";
  n[77] = "<UT_Bez_HIGH>";
  n[78] = "<UT_Bez_LOW>";
  n[79] = "<UT_Bez_WHILE>";
  n[80] = "<UT_Bez_ENDWHILE>";
  n[81] = "<UT_Bez_CASE>";
  n[82] = "<UT_Bez_ENDCASE>";
  n[83] = "<UT_Bez_BYTETOCHAR>";
  n[84] = "<UT_Bez_CHARTOBYTE>";
  n[85] = "<UT_Bez_LENGTH>";
  n[86] = "<UT_Bez_DWORDTOBYTE>";
  n[87] = "<UT_Bez_DWLOW>";
  n[88] = "<UT_Bez_DWHIGH>";
  n[89] = "<UT_Bez_WORDTODWORD>";
  n[90] = "<UT_Bez_BYTETODWORD>";
  n[91] = "<UT_Bez_ISR>";
  n[92] = "<UT_Bez_EnableInts>";
  n[93] = "<UT_Bez_DisableInts>";
  n[94] = "<UT_Bez_ISR_LISTE>";
  // Parser actions.
  n[96] = "<UT_Par_prog_name_rd>";
  n[97] = "<UT_Par_prog_device>";
  n[98] = "<UT_Par_prog_kopf>";
  n[99] = "<UT_Par_prog_jump>";
  n[100] = "<UT_Par_prog_name_cp>";
  n[101] = "<UT_Par_call_bez>";
  n[102] = "<UT_Par_var_name>";
  n[103] = "<UT_Par_var_liste>";
  n[104] = "<UT_Par_var_type>";
  n[105] = "<UT_Par_var_bit_reg>";
  n[106] = "<UT_Par_var_bit_pos>";
  n[107] = "<UT_Par_var_bit_type>";
  n[108] = "<UT_Par_var_array_von>";
  n[109] = "<UT_Par_var_array_bis>";
  n[110] = "<UT_Par_var_array_2d_von>";
  n[111] = "<UT_Par_var_array_2d_bis>";
  n[112] = "<UT_Par_var_array_type>";
  n[113] = "<UT_Par_var_string>";
  n[114] = "<UT_Par_var_str_len>";
  n[115] = "<UT_Par_var_ende>";
  n[116] = "<UT_Par_const_name>";
  n[117] = "<UT_Par_const_type>";
  n[118] = "<UT_Par_const_ende>";
  n[119] = "<UT_Par_const_wert>";
  n[120] = "<UT_Par_const_bez>";
  n[121] = "<UT_Par_const_operator>";
  n[122] = "<UT_Par_const_array_von>";
  n[123] = "<UT_Par_const_array_bis>";
  n[126] = "<UT_Par_const_array_type>";
  n[127] = "<UT_Par_const_array_element>";
  n[128] = "<UT_Par_const_array_end>";
  n[129] = "<UT_Par_zuw_Ziel>";
  n[130] = "<UT_Par_zuw_Z_V_ARR_1D>";
  n[131] = "<UT_Par_zuw_Z_V_ARR_POS_1D>";
  n[132] = "<UT_Par_zuw_Z_V_ARR_2D>";
  n[133] = "<UT_Par_zuw_Z_V_ARR_POS_2D_01>";
  n[134] = "<UT_Par_zuw_Z_V_ARR_POS_2D_02>";
  n[135] = "<UT_Par_zuw_Z_WAA_ADR>";
  n[137] = "<UT_Par_zuw_fak_VAR>";
  n[138] = "<UT_Par_zuw_fak_CONST>";
  n[139] = "<UT_Par_zuw_fak_CONRD>";
  n[140] = "<UT_Par_zuw_fak_FKT>";
  n[141] = "<UT_Par_zuw_fak_CON_ARR>";
  n[142] = "<UT_Par_zuw_Q_V_ARR_1D>";
  n[143] = "<UT_Par_zuw_Q_V_ARR_POS_1D>";
  n[147] = "<UT_Par_zuw_operator>";
  n[148] = "<UT_Par_zuw_abschl>";
  n[149] = "<UT_Par_zuw_fak_BYTETOWORD>";
  n[150] = "<UT_Par_zuw_fak_HIGH>";
  n[151] = "<UT_Par_zuw_fak_LOW>";
  n[152] = "<UT_Par_zuw_fak_BITHIGH>";
  n[153] = "<UT_Par_zuw_fak_BITLOW>";
  n[154] = "<UT_Par_zuw_fak_B2C>";
  n[155] = "<UT_Par_zuw_fak_C2B>";
  n[156] = "<UT_Par_zuw_fak_LENGTH>";
  n[157] = "<UT_Par_zuw_fak_DWBYTE1>";
  n[158] = "<UT_Par_zuw_fak_DWBYTE2>";
  n[159] = "<UT_Par_zuw_fak_DWLOW>";
  n[160] = "<UT_Par_zuw_fak_DWHIGH>";
  n[161] = "<UT_Par_zuw_fak_WORDTODW>";
  n[162] = "<UT_Par_zuw_fak_BYTETODW>";
  n[163] = "<UT_Par_zuw_fak_ARRTOADR>";
  n[164] = "<UT_Par_zuw_fak_RDADRARR>";
  n[165] = "<UT_Par_proc_name_rd>";
  n[166] = "<UT_Par_proc_par_name_rd>";
  n[167] = "<UT_Par_proc_par_type_rd>";
  n[168] = "<UT_Par_proc_par_liste_rd>";
  n[169] = "<UT_Par_proc_name_cp>";
  n[170] = "<UT_Par_proc_lvar_name_rd>";
  n[171] = "<UT_Par_proc_lvar_liste_rd>";
  n[172] = "<UT_Par_proc_lvar_type_rd>";
  n[173] = "<UT_Par_proc_call_name>";
  n[174] = "<UT_Par_proc_call_par>";
  n[175] = "<UT_Par_proc_call_par_lst>";
  n[176] = "<UT_Par_proc_call_exec>";
  n[177] = "<UT_Par_asm_start>";
  n[178] = "<UT_Par_func_name_rd>";
  n[179] = "<UT_Par_func_name_cp>";
  n[180] = "<UT_Par_func_result_type_rd>";
  n[181] = "<UT_Par_func_result_rd>";
  n[182] = "<UT_Par_func_end>";
  n[183] = "<UT_Par_func_call_exec>";
  n[184] = "<UT_Par_ftd_ziel>";
  n[185] = "<UT_Par_ftd_vergl>";
  n[186] = "<UT_Par_ftd_loop>";
  n[187] = "<UT_Par_ftd_to>";
  n[188] = "<UT_Par_ftd_downto>";
  n[189] = "<UT_Par_loop_start>";
  n[190] = "<UT_Par_loop_end>";
  n[191] = "<UT_Par_if_then_init>";
  n[192] = "<UT_Par_if_then_start>";
  n[193] = "<UT_Par_if_then_else>";
  n[194] = "<UT_Par_if_then_end>";
  n[195] = "<UT_Par_inc>";
  n[196] = "<UT_Par_dec>";
  n[197] = "<UT_Par_shl>";
  n[198] = "<UT_Par_shr>";
  n[199] = "<UT_Par_nop>";
  n[200] = "<UT_Par_setbit>";
  n[201] = "<UT_Par_clearbit>";
  n[202] = "<UT_Par_while_init>";
  n[203] = "<UT_Par_while_start>";
  n[204] = "<UT_Par_while_end>";
  n[205] = "<UT_Par_case_var>";
  n[206] = "<UT_Par_case_element>";
  n[207] = "<UT_Par_case_ele_ein>";
  n[208] = "<UT_Par_case_ele_ber>";
  n[209] = "<UT_Par_case_ele_lis>";
  n[210] = "<UT_Par_case_ele_lis_end>";
  n[211] = "<UT_Par_case_else>";
  n[212] = "<UT_Par_case_end>";
  n[213] = "<UT_Par_isr_name_rd>";
  n[214] = "<UT_Par_isr_name_cp>";
  n[215] = "<UT_Par_EnableInts>";
  n[216] = "<UT_Par_DisableInts>";
  n[217] = "<UT_Par_isrl_nr>";
  n[218] = "<UT_Par_isrl_org>";
  n[219] = "<UT_Par_isrl_isr>";
  n[220] = "<UT_Par_isrl_bez>";
  return n;
}();

// Source texts as they appear in messages; an empty entry has none.
constexpr UT_Namensliste UT_Texte = [] {
  UT_Namensliste t{};
  t[0] = "<kein_UT>";
  t[1] = "Dezimalzahl";
  t[2] = "Binaerzahl";
  t[3] = "Hexadezimalzahl";
  t[6] = "Zeichen (Char)";
  t[7] = "Zeichenkette (String)";
  t[9] = "<=";
  t[10] = ">=";
  t[11] = "<>";
  t[12] = ":=";
  t[13] = "+";
  t[14] = "-";
  t[15] = "*";
  t[16] = "/";
  t[17] = ";";
  t[18] = ":";
  t[19] = ",";
  t[20] = ".";
  t[21] = "=";
  t[22] = "(";
  t[23] = ")";
  t[24] = "<";
  t[25] = ">";
  t[26] = "[";
  t[27] = "]";
  t[28] = "|";
  t[31] = "Parameter";
  // Keywords are their own source text, except TRUE and FALSE.
  for (int32_t i = 1; i <= LEN_BEZEICHNER_TABELLE; ++i) {
    const BEZ_REC& b = Bezeichner_Tabelle[i];
    if (b.Code != 0 && b.Code != UT_Bez_TRUE && b.Code != UT_Bez_FALSE) t[b.Code] = b.Text;
  }
  return t;
}();

constexpr std::array<std::string_view, ASM_TYP_ANZAHL> ASM_Typ_Namen = {
    "kein Typ", "BIT",  "BYTECONREG", "WORDCONREG", "BYTECONVAR", "WORDCONVAR", "BOOLEAN",
    "BYTE",     "WORD", "DWORD",      "CURRENCY",   "CHAR",       "STRING",
};

constexpr std::array<std::string_view, REGELBLOCK_ANZAHL> Regelblock_Namen = {
    "<RB_keiner>",  // 0
    "<RB_prog>",  // 1
    "<RB_prog2>",  // 2
    "<RB_prog3>",  // 3
    "<RB_element>",  // 4
    "<RB_var_element>",  // 5
    "<RB_var_ele_sch>",  // 6
    "<RB_var_ele_sch2>",  // 7
    "<RB_var_ele_lst>",  // 8
    "<RB_var_ele_lst2>",  // 9
    "<RB_var_varianten>",  // 10
    "<RB_var_std>",  // 11
    "<RB_var_bit>",  // 12
    "<RB_var_bit2>",  // 13
    "<RB_var_array>",  // 14
    "<RB_var_array2>",  // 15
    "<RB_var_array_1D>",  // 16
    "<RB_var_array_2D>",  // 17
    "<RB_var_std2>",  // 18
    "<RB_var_std3>",  // 19
    "<RB_var_string>",  // 20
    "<RB_const_element>",  // 21
    "<RB_const_ele_sch>",  // 22
    "<RB_const_ele_sch2>",  // 23
    "<RB_const_type>",  // 24
    "<RB_const_type_grund>",  // 25
    "<RB_const_gt_elemente>",  // 26
    "<RB_const_array>",  // 27
    "<RB_const_array2>",  // 28
    "<RB_const_array3>",  // 29
    "<RB_const_array_liste>",  // 30
    "<RB_const_array_liste2>",  // 31
    "<RB_statement_list1>",  // 32
    "<RB_statement_list>",  // 33
    "<RB_statement_list2>",  // 34
    "<RB_statement_list3>",  // 35
    "<RB_statement_list4>",  // 36
    "<RB_statement_list5>",  // 37
    "<RB_zuweisung>",  // 38
    "<RB_zuweisung2>",  // 39
    "<RB_zuw_ziel_v_array_1d>",  // 40
    "<RB_zuw_ziel_v_array_2d>",  // 41
    "<RB_zuw_ziel_v_array_2d_02>",  // 42
    "<RB_term >",  // 43
    "<RB_term2>",  // 44
    "<RB_term3>",  // 45
    "<RB_term4>",  // 46
    "<RB_term5>",  // 47
    "<RB_term6>",  // 48
    "<RB_terme1>",  // 49
    "<RB_terme2>",  // 50
    "<RB_procedure>",  // 51
    "<RB_procedure2>",  // 52
    "<RB_proc_param>",  // 53
    "<RB_proc_param2>",  // 54
    "<RB_proc_call>",  // 55
    "<RB_proc_call_par>",  // 56
    "<RB_proc_call_par2>",  // 57
    "<RB_proc_call_par_lst>",  // 58
    "<RB_proc_call_par_lst2>",  // 59
    "<RB_proc_par_lst>",  // 60
    "<RB_proc_par_lst2>",  // 61
    "<RB_proc_VAR>",  // 62
    "<RB_proc_VAR2>",  // 63
    "<RB_proc_VAR3>",  // 64
    "<RB_proc_VAR4>",  // 65
    "<RB_fak_fkt>",  // 66
    "<RB_fak_con_arr>",  // 67
    "<RB_fak_b2w>",  // 68
    "<RB_fak_low>",  // 69
    "<RB_fak_high>",  // 70
    "<RB_fak_bithigh>",  // 71
    "<RB_fak_bitlow>",  // 72
    "<RB_zuw_quelle_var_arr_1d>",  // 73
    "<RB_zuw_quelle_var_arr_2d>",  // 74
    "<RB_zuw_quelle_var_arr_2d_02>",  // 75
    "<RB_fak_b2c>",  // 76
    "<RB_fak_c2b>",  // 77
    "<RB_fak_length>",  // 78
    "<RB_fak_dwbyte>",  // 79
    "<RB_fak_dwlow>",  // 80
    "<RB_fak_dwhigh>",  // 81
    "<RB_fak_wordtodw>",  // 82
    "<RB_fak_bytetodw>",  // 83
    "<RB_asm>",  // 84
    "<RB_inc>",  // 85
    "<RB_dec>",  // 86
    "<RB_shl>",  // 87
    "<RB_shr>",  // 88
    "<RB_nop>",  // 89
    "<RB_setbit>",  // 90
    "<RB_clearbit>",  // 91
    "<RB_function>",  // 92
    "<RB_function2>",  // 93
    "<RB_function3>",  // 94
    "<RB_func_return>",  // 95
    "<RB_func_call>",  // 96
    "<RB_func_call_par>",  // 97
    "<RB_func_call_par2>",  // 98
    "<RB_for_to_do>",  // 99
    "<RB_for_to_do2>",  // 100
    "<RB_for_to_do3>",  // 101
    "<RB_for_to_downto>",  // 102
    "<RB_for_to_downto2>",  // 103
    "<RB_for_to_downto3>",  // 104
    "<RB_loop>",  // 105
    "<RB_loop2>",  // 106
    "<RB_if_then>",  // 107
    "<RB_if_then2>",  // 108
    "<RB_if_else>",  // 109
    "<RB_if_else2>",  // 110
    "<RB_while>",  // 111
    "<RB_while2>",  // 112
    "<RB_case>",  // 113
    "<RB_case2>",  // 114
    "<RB_case_liste>",  // 115
    "<RB_case_liste2>",  // 116
    "<RB_case_ele_typ>",  // 117
    "<RB_case_ele_ein>",  // 118
    "<RB_case_ele_ber>",  // 119
    "<RB_case_ele_lis>",  // 120
    "<RB_case_ele_lis2>",  // 121
    "<RB_case_ele_lis3>",  // 122
    "<RB_case_else>",  // 123
    "<RB_case_else2>",  // 124
    "<RB_isr>",  // 125
    "<RB_isr2>",  // 126
    "<RB_EnableInts>",  // 127
    "<RB_DisableInts>",  // 128
    "<RB_ISR_LISTE>",  // 129
    "<RB_ISR_LISTE2>",  // 130
};

// Entry `code` of `liste`, or `fehlt` when the code is out of range or the
// entry is empty.
template <std::size_t N>
std::string_view Nachschlagen(const std::array<std::string_view, N>& liste, int32_t code,
                              std::string_view fehlt) {
  if (code >= 0 && static_cast<std::size_t>(code) < N && !liste[code].empty()) return liste[code];
  return fehlt;
}

}  // namespace

std::string ASM_type_To_String(int32_t typ) {
  return std::string(Nachschlagen(ASM_Typ_Namen, typ, ASM_TYP_FEHLER));
}

std::string UT_To_String(int32_t code) { return std::string(UT_Name(code)); }

std::string UT_Text_To_String(int32_t code) {
  return std::string(Nachschlagen(UT_Texte, code, UT_FEHLERTEXT));
}

std::string Bez_To_String(int32_t block) { return std::string(Bez_Name(block)); }

std::string_view UT_Name(int32_t code) { return Nachschlagen(UT_Namen, code, UT_FEHLER); }

std::string_view Bez_Name(int32_t block) { return Nachschlagen(Regelblock_Namen, block, BEZ_FEHLER); }

}  // namespace tivora
