// Shared vocabulary of the compiler: token codes, keyword table, type names,
// register names, rule blocks, the grammar rule table and capacities.
// All tables are constant data; nothing here changes at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tivora {

// Capacities.
inline constexpr int32_t LEN_SI_ARR = 2000000;      // scanner items
inline constexpr int32_t LEN_STM_LISTE = 100000;    // intermediate statements

// Longest name and longest text in quotes. A generated assembler line holds
// one name or one text (a procedure's header comment up to eleven names),
// and the assembler takes lines of at most 4,095 characters.
inline constexpr std::size_t MAX_BEZEICHNER_LAENGE = 255;
inline constexpr std::size_t MAX_ZEICHENKETTEN_LAENGE = 255;

// Token code (UnterTyp): literals, symbols, identifier, keywords (33..94)
// and parser actions (96..220).
enum UnterTyp : int32_t {
  kein_UT = 0,
  UT_Dezi_Zahl = 1,
  UT_Bin_Zahl = 2,
  UT_Hex_Zahl = 3,
  UT_Char_Zahl = 4,
  UT_Curr_Zahl = 5,
  UT_Char = 6,
  UT_String = 7,
  UT_Zei_DZ_KG = 9,
  UT_Zei_DZ_GG = 10,
  UT_Zei_DZ_UG = 11,
  UT_Zei_DZ_DG = 12,
  UT_Zei_PLUS = 13,
  UT_Zei_MINUS = 14,
  UT_Zei_MAL = 15,
  UT_Zei_DURCH = 16,
  UT_Zei_SEMI = 17,
  UT_Zei_DP = 18,
  UT_Zei_KOMMAR = 19,
  UT_Zei_PUNKT = 20,
  UT_Zei_GLEICH = 21,
  UT_Zei_KA = 22,
  UT_Zei_KZ = 23,
  UT_Zei_KLEINER = 24,
  UT_Zei_GROESSER = 25,
  UT_Zei_EKA = 26,
  UT_Zei_EKZ = 27,
  UT_Zei_SS = 28,
  UT_Zei_PUNKT_PUNKT = 29,
  UT_Bezeichner_PAR = 31,
  UT_Bez_PROGRAM = 33,
  UT_Bez_DEVICE = 34,
  UT_Bez_IMPORT = 35,
  UT_Bez_DEFINE = 36,
  UT_Bez_IMPLEMENTATION = 37,
  UT_Bez_END = 38,
  UT_Bez_CONST = 39,
  UT_Bez_VAR = 40,
  UT_Bez_BEGIN = 41,
  UT_Bez_TRUE = 42,
  UT_Bez_FALSE = 43,
  UT_Bez_PROCEDURE = 44,
  UT_Bez_FUNCTION = 45,
  UT_Bez_ASM = 46,
  UT_Bez_ENDASM = 47,
  UT_Bez_RESULT = 48,
  UT_Bez_FOR = 49,
  UT_Bez_TO = 50,
  UT_Bez_DOWNTO = 51,
  UT_Bez_DO = 52,
  UT_Bez_ENDFOR = 53,
  UT_Bez_LOOP = 54,
  UT_Bez_ENDLOOP = 55,
  UT_Bez_IF = 56,
  UT_Bez_THEN = 57,
  UT_Bez_ELSE = 58,
  UT_Bez_ENDIF = 59,
  UT_Bez_INC = 60,
  UT_Bez_DEC = 61,
  UT_Bez_SHL = 62,
  UT_Bez_SHR = 63,
  UT_Bez_NOP = 64,
  UT_Bez_SETBIT = 65,
  UT_Bez_CLEARBIT = 66,
  UT_Bez_BITHIGH = 67,
  UT_Bez_BITLOW = 68,
  UT_Bez_DIV = 69,
  UT_Bez_MOD = 70,
  UT_Bez_IN = 71,
  UT_Bez_AND = 72,
  UT_Bez_OR = 73,
  UT_Bez_ARRAY = 74,
  UT_Bez_OF = 75,
  UT_Bez_BYTETOWORD = 76,
  UT_Bez_HIGH = 77,
  UT_Bez_LOW = 78,
  UT_Bez_WHILE = 79,
  UT_Bez_ENDWHILE = 80,
  UT_Bez_CASE = 81,
  UT_Bez_ENDCASE = 82,
  UT_Bez_BYTETOCHAR = 83,
  UT_Bez_CHARTOBYTE = 84,
  UT_Bez_LENGTH = 85,
  UT_Bez_DWORDTOBYTE = 86,
  UT_Bez_DWLOW = 87,
  UT_Bez_DWHIGH = 88,
  UT_Bez_WORDTODWORD = 89,
  UT_Bez_BYTETODWORD = 90,
  UT_Bez_ISR = 91,
  UT_Bez_ENABLEINTS = 92,
  UT_Bez_DISABLEINTS = 93,
  UT_Bez_ISR_LISTE = 94,
  UT_Par_prog_name_rd = 96,
  UT_Par_prog_device = 97,
  UT_Par_prog_kopf = 98,
  UT_Par_prog_jump = 99,
  UT_Par_prog_name_cp = 100,
  UT_Par_call_bez = 101,
  UT_Par_var_name = 102,
  UT_Par_var_liste = 103,
  UT_Par_var_type = 104,
  UT_Par_var_bit_reg = 105,
  UT_Par_var_bit_pos = 106,
  UT_Par_var_bit_type = 107,
  UT_Par_var_array_von = 108,
  UT_Par_var_array_bis = 109,
  UT_Par_var_array_2d_von = 110,
  UT_Par_var_array_2d_bis = 111,
  UT_Par_var_array_type = 112,
  UT_Par_var_string = 113,
  UT_Par_var_str_len = 114,
  UT_Par_var_ende = 115,
  UT_Par_const_name = 116,
  UT_Par_const_type = 117,
  UT_Par_const_ende = 118,
  UT_Par_const_wert = 119,
  UT_Par_const_bez = 120,
  UT_Par_const_operator = 121,
  UT_Par_const_array_von = 122,
  UT_Par_const_array_bis = 123,
  UT_Par_const_array_type = 126,
  UT_Par_const_array_element = 127,
  UT_Par_const_array_end = 128,
  UT_Par_zuw_Ziel = 129,
  UT_Par_zuw_Z_V_ARR_1D = 130,
  UT_Par_zuw_Z_V_ARR_POS_1D = 131,
  UT_Par_zuw_Z_V_ARR_2D = 132,
  UT_Par_zuw_Z_V_ARR_POS_2D_01 = 133,
  UT_Par_zuw_Z_V_ARR_POS_2D_02 = 134,
  UT_Par_zuw_Z_WAA_ADR = 135,
  UT_Par_zuw_fak_VAR = 137,
  UT_Par_zuw_fak_CONST = 138,
  UT_Par_zuw_fak_CONRD = 139,
  UT_Par_zuw_fak_FKT = 140,
  UT_Par_zuw_fak_CON_ARR = 141,
  UT_Par_zuw_Q_V_ARR_1D = 142,
  UT_Par_zuw_Q_V_ARR_POS_1D = 143,
  UT_Par_zuw_Q_V_ARR_2D = 144,
  UT_Par_zuw_Q_V_ARR_POS_2D_01 = 145,
  UT_Par_zuw_Q_V_ARR_POS_2D_02 = 146,
  UT_Par_zuw_operator = 147,
  UT_Par_zuw_abschl = 148,
  UT_Par_zuw_fak_BYTETOWORD = 149,
  UT_Par_zuw_fak_HIGH = 150,
  UT_Par_zuw_fak_LOW = 151,
  UT_Par_zuw_fak_BITHIGH = 152,
  UT_Par_zuw_fak_BITLOW = 153,
  UT_Par_zuw_fak_B2C = 154,
  UT_Par_zuw_fak_C2B = 155,
  UT_Par_zuw_fak_LENGTH = 156,
  UT_Par_zuw_fak_DWBYTE1 = 157,
  UT_Par_zuw_fak_DWBYTE2 = 158,
  UT_Par_zuw_fak_DWLOW = 159,
  UT_Par_zuw_fak_DWHIGH = 160,
  UT_Par_zuw_fak_WORDTODW = 161,
  UT_Par_zuw_fak_BYTETODW = 162,
  UT_Par_zuw_fak_ARRTOADR = 163,
  UT_Par_zuw_fak_RDADRARR = 164,
  UT_Par_proc_name_rd = 165,
  UT_Par_proc_par_name_rd = 166,
  UT_Par_proc_par_type_rd = 167,
  UT_Par_proc_par_liste_rd = 168,
  UT_Par_proc_name_cp = 169,
  UT_Par_proc_lvar_name_rd = 170,
  UT_Par_proc_lvar_liste_rd = 171,
  UT_Par_proc_lvar_type_rd = 172,
  UT_Par_proc_call_name = 173,
  UT_Par_proc_call_par = 174,
  UT_Par_proc_call_par_lst = 175,
  UT_Par_proc_call_exec = 176,
  UT_Par_asm_start = 177,
  UT_Par_func_name_rd = 178,
  UT_Par_func_name_cp = 179,
  UT_Par_func_result_type_rd = 180,
  UT_Par_func_result_rd = 181,
  UT_Par_func_end = 182,
  UT_Par_func_call_exec = 183,
  UT_Par_ftd_ziel = 184,
  UT_Par_ftd_vergl = 185,
  UT_Par_ftd_loop = 186,
  UT_Par_ftd_to = 187,
  UT_Par_ftd_downto = 188,
  UT_Par_loop_start = 189,
  UT_Par_loop_end = 190,
  UT_Par_if_then_init = 191,
  UT_Par_if_then_start = 192,
  UT_Par_if_then_else = 193,
  UT_Par_if_then_end = 194,
  UT_Par_inc = 195,
  UT_Par_dec = 196,
  UT_Par_shl = 197,
  UT_Par_shr = 198,
  UT_Par_nop = 199,
  UT_Par_setbit = 200,
  UT_Par_clearbit = 201,
  UT_Par_while_init = 202,
  UT_Par_while_start = 203,
  UT_Par_while_end = 204,
  UT_Par_case_var = 205,
  UT_Par_case_element = 206,
  UT_Par_case_ele_ein = 207,
  UT_Par_case_ele_ber = 208,
  UT_Par_case_ele_lis = 209,
  UT_Par_case_ele_lis_end = 210,
  UT_Par_case_else = 211,
  UT_Par_case_end = 212,
  UT_Par_isr_name_rd = 213,
  UT_Par_isr_name_cp = 214,
  UT_Par_EnableInts = 215,
  UT_Par_DisableInts = 216,
  UT_Par_isrl_nr = 217,
  UT_Par_isrl_org = 218,
  UT_Par_isrl_isr = 219,
  UT_Par_isrl_bez = 220,
};

// The classes of token codes. In a grammar row a symbol or a keyword must
// be the current item, an action is handed to the code generator and
// UT_Par_call_bez calls another rule block.
constexpr bool Ist_Zeichen(int32_t code) { return code >= UT_Zei_DZ_KG && code <= UT_Zei_PUNKT_PUNKT; }
constexpr bool Ist_Schluesselwort(int32_t code) { return code >= UT_Bez_PROGRAM && code <= UT_Bez_ISR_LISTE; }
constexpr bool Ist_Terminal(int32_t code) { return Ist_Zeichen(code) || Ist_Schluesselwort(code); }
// The actions: the codes from UT_Par_prog_name_rd to UT_Par_isrl_bez, but not
// the block call and not the codes no action answers to.
constexpr bool Ist_Aktion(int32_t code) {
  switch (code) {
    case UT_Par_call_bez:  // calls a rule block
    case 124:              // no token has these three codes
    case 125:
    case 136:
    case UT_Par_zuw_Z_WAA_ADR:  // names for printing only
    case UT_Par_zuw_fak_ARRTOADR:
    case UT_Par_zuw_fak_RDADRARR: return false;
    default: return code >= UT_Par_prog_name_rd && code <= UT_Par_isrl_bez;
  }
}

// Item classes of a scanner item.
enum SI_Typ_Klasse : int32_t {
  kein_SI = 0,
  SI_Zahl = 1,
  SI_Zeichen = 2,
  SI_Bezeichner = 3,
  SI_Zeichenkette = 4,
};

// Type codes (ASM_type).
enum ASM_type : int32_t {
  kein_Typ = 0,
  TYP_BIT = 1,
  TYP_BYTECONREG = 2,
  TYP_WORDCONREG = 3,
  TYP_BYTECONVAR = 4,
  TYP_WORDCONVAR = 5,
  TYP_BOOLEAN = 6,
  TYP_BYTE = 7,
  TYP_WORD = 8,
  TYP_DWORD = 9,
  TYP_CURRENCY = 10,
  TYP_CHAR = 11,
  TYP_STRING = 12,
};

// Bytes of a value of the type in registers and in SRAM, lowest byte first:
// BOOLEAN, BYTE and CHAR 1, WORD 2, DWORD 4, CURRENCY 8. 0 for the types
// that are no value of their own (BIT, the I/O register types) and for
// STRING, which takes its declared length + 1 bytes.
constexpr int32_t Typbreite(int32_t typ) {
  constexpr int32_t breite[] = {0, 0, 0, 0, 0, 0, 1, 1, 2, 4, 8, 1, 0};
  return typ >= kein_Typ && typ <= TYP_STRING ? breite[typ] : 0;
}

// The I/O register types: they name a register of the controller (CONREG)
// or a fixed SRAM address (CONVAR) and occupy no memory of their own.
constexpr bool Ist_Registertyp(int32_t typ) { return typ >= TYP_BYTECONREG && typ <= TYP_WORDCONVAR; }

// The unsigned numbers BYTE, WORD and DWORD: arithmetic adds and subtracts
// them byte by byte.
constexpr bool Ist_Ganzzahltyp(int32_t typ) { return typ == TYP_BYTE || typ == TYP_WORD || typ == TYP_DWORD; }

// The values of one to four bytes (BOOLEAN, BYTE, CHAR, WORD, DWORD): the
// element types of arrays, and the values the control statements compare,
// count and shift in place (CURRENCY goes through runtime routines).
constexpr bool Ist_Wert_bis_DWORD(int32_t typ) {
  return typ == TYP_BOOLEAN || typ == TYP_BYTE || typ == TYP_CHAR || typ == TYP_WORD || typ == TYP_DWORD;
}

// Keyword table entry.
struct BEZ_REC {
  std::string_view Text;  // upper case
  int32_t Code;
};
inline constexpr int32_t LEN_BEZEICHNER_TABELLE = 63;
// 1-based: entries 1..62 hold the keywords, entry 63 is empty; [0] unused.
extern const BEZ_REC Bezeichner_Tabelle[LEN_BEZEICHNER_TABELLE + 1];

// Type-name table entry.
struct VT_REC {
  std::string_view Name;
  int32_t Typ;
};
inline constexpr int32_t LEN_TYPNAMEN_TABELLE = 12;
extern const VT_REC Typnamen_Tabelle[LEN_TYPNAMEN_TABELLE + 1];  // 1-based

// Register names: entry i is "R" + (i - 1) and "R" + (i + 15).
extern const std::string_view Parameter_Register_Tabelle[16 + 1];  // 1-based
extern const std::string_view Rettungs_Register_Tabelle[14 + 1];   // 1-based

// Rule blocks: the left-hand sides of the grammar, printed as "<RB_" name ">".
enum Regelblock : int32_t {
  RB_keiner = 0,
  RB_prog = 1,
  RB_prog2 = 2,
  RB_prog3 = 3,
  RB_element = 4,
  RB_var_element = 5,
  RB_var_ele_sch = 6,
  RB_var_ele_sch2 = 7,
  RB_var_ele_lst = 8,
  RB_var_ele_lst2 = 9,
  RB_var_varianten = 10,
  RB_var_std = 11,
  RB_var_bit = 12,
  RB_var_bit2 = 13,
  RB_var_array = 14,
  RB_var_array2 = 15,
  RB_var_array_1D = 16,
  RB_var_array_2D = 17,
  RB_var_std2 = 18,
  RB_var_std3 = 19,
  RB_var_string = 20,
  RB_const_element = 21,
  RB_const_ele_sch = 22,
  RB_const_ele_sch2 = 23,
  RB_const_type = 24,
  RB_const_type_grund = 25,
  RB_const_gt_elemente = 26,
  RB_const_array = 27,
  RB_const_array2 = 28,
  RB_const_array3 = 29,
  RB_const_array_liste = 30,
  RB_const_array_liste2 = 31,
  RB_statement_list1 = 32,
  RB_statement_list = 33,
  RB_statement_list2 = 34,
  RB_statement_list3 = 35,
  RB_statement_list4 = 36,
  RB_statement_list5 = 37,
  RB_zuweisung = 38,
  RB_zuweisung2 = 39,
  RB_zuw_ziel_v_array_1d = 40,
  RB_zuw_ziel_v_array_2d = 41,
  RB_zuw_ziel_v_array_2d_02 = 42,
  RB_term = 43,
  RB_term2 = 44,
  RB_term3 = 45,
  RB_term4 = 46,
  RB_term5 = 47,
  RB_term6 = 48,
  RB_terme1 = 49,
  RB_terme2 = 50,
  RB_procedure = 51,
  RB_procedure2 = 52,
  RB_proc_param = 53,
  RB_proc_param2 = 54,
  RB_proc_call = 55,
  RB_proc_call_par = 56,
  RB_proc_call_par2 = 57,
  RB_proc_call_par_lst = 58,
  RB_proc_call_par_lst2 = 59,
  RB_proc_par_lst = 60,
  RB_proc_par_lst2 = 61,
  RB_proc_VAR = 62,
  RB_proc_VAR2 = 63,
  RB_proc_VAR3 = 64,
  RB_proc_VAR4 = 65,
  RB_fak_fkt = 66,
  RB_fak_con_arr = 67,
  RB_fak_b2w = 68,
  RB_fak_low = 69,
  RB_fak_high = 70,
  RB_fak_bithigh = 71,
  RB_fak_bitlow = 72,
  RB_zuw_quelle_var_arr_1d = 73,
  RB_zuw_quelle_var_arr_2d = 74,
  RB_zuw_quelle_var_arr_2d_02 = 75,
  RB_fak_b2c = 76,
  RB_fak_c2b = 77,
  RB_fak_length = 78,
  RB_fak_dwbyte = 79,
  RB_fak_dwlow = 80,
  RB_fak_dwhigh = 81,
  RB_fak_wordtodw = 82,
  RB_fak_bytetodw = 83,
  RB_asm = 84,
  RB_inc = 85,
  RB_dec = 86,
  RB_shl = 87,
  RB_shr = 88,
  RB_nop = 89,
  RB_setbit = 90,
  RB_clearbit = 91,
  RB_function = 92,
  RB_function2 = 93,
  RB_function3 = 94,
  RB_func_return = 95,
  RB_func_call = 96,
  RB_func_call_par = 97,
  RB_func_call_par2 = 98,
  RB_for_to_do = 99,
  RB_for_to_do2 = 100,
  RB_for_to_do3 = 101,
  RB_for_to_downto = 102,
  RB_for_to_downto2 = 103,
  RB_for_to_downto3 = 104,
  RB_loop = 105,
  RB_loop2 = 106,
  RB_if_then = 107,
  RB_if_then2 = 108,
  RB_if_else = 109,
  RB_if_else2 = 110,
  RB_while = 111,
  RB_while2 = 112,
  RB_case = 113,
  RB_case2 = 114,
  RB_case_liste = 115,
  RB_case_liste2 = 116,
  RB_case_ele_typ = 117,
  RB_case_ele_ein = 118,
  RB_case_ele_ber = 119,
  RB_case_ele_lis = 120,
  RB_case_ele_lis2 = 121,
  RB_case_ele_lis3 = 122,
  RB_case_else = 123,
  RB_case_else2 = 124,
  RB_isr = 125,
  RB_isr2 = 126,
  RB_EnableInts = 127,
  RB_DisableInts = 128,
  RB_ISR_LISTE = 129,
  RB_ISR_LISTE2 = 130,
};

// Rule types of a grammar row.
enum RW_Typ_Art : int32_t {
  RW_UND_REC = 0,           // sequence
  RW_0_1_REC = 1,           // optional
  RW_ODER_SCH_0_N_REC = 2,  // repeated choice
  RW_ODER_REC = 3,          // choice
};

struct RW_Element_REC {
  int32_t RW_SI_Unter_Typ;  // token code; 101 calls a block; 0 ends the row
  int32_t RW_Regelblock;    // the block to call for code 101
  int32_t RW_Fehler_melden; // 1: a mismatching terminal is reported
};

struct RW_REC {
  int32_t RW_Bezeichner;  // rule block of the row
  int32_t RW_Typ;         // RW_Typ_Art
  RW_Element_REC Rec[6];
};

inline constexpr int32_t LEN_REGELWERK = 127;
inline constexpr int32_t MAX_REGELBLOCK = 130;
// 1-based: rows 1..126 in use, row 127 all zero; [0] unused.
extern const RW_REC Regelwerk[LEN_REGELWERK + 1];

// Printable names and texts (pure look-ups).
std::string ASM_type_To_String(int32_t typ);
std::string UT_To_String(int32_t code);
std::string UT_Text_To_String(int32_t code);
std::string Bez_To_String(int32_t block);
// UT_To_String and Bez_To_String without a copy (texts of static storage).
std::string_view UT_Name(int32_t code);
std::string_view Bez_Name(int32_t block);

}  // namespace tivora
