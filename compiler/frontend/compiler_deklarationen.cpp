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
    {"PROGRAM", 33},
    {"END", 38},
    {"CONST", 39},
    {"VAR", 40},
    {"BEGIN", 41},
    {"TRUE", 42},
    {"FALSE", 43},
    {"PROCEDURE", 44},
    {"FUNCTION", 45},
    {"ASM", 46},
    {"ENDASM", 47},
    {"RESULT", 48},
    {"FOR", 49},
    {"TO", 50},
    {"DOWNTO", 51},
    {"DO", 52},
    {"ENDFOR", 53},
    {"LOOP", 54},
    {"ENDLOOP", 55},
    {"DEVICE", 34},
    {"IMPORT", 35},
    {"DEFINE", 36},
    {"IMPLEMENTATION", 37},
    {"IF", 56},
    {"THEN", 57},
    {"ELSE", 58},
    {"ENDIF", 59},
    {"INC", 60},
    {"DEC", 61},
    {"SHL", 62},
    {"SHR", 63},
    {"NOP", 64},
    {"DIV", 69},
    {"MOD", 70},
    {"IN", 71},
    {"AND", 72},
    {"OR", 73},
    {"ARRAY", 74},
    {"OF", 75},
    {"SETBIT", 65},
    {"CLEARBIT", 66},
    {"BITHIGH", 67},
    {"BITLOW", 68},
    {"BYTETOWORD", 76},
    {"HIGH", 77},
    {"LOW", 78},
    {"WHILE", 79},
    {"ENDWHILE", 80},
    {"CASE", 81},
    {"ENDCASE", 82},
    {"BYTETOCHAR", 83},
    {"CHARTOBYTE", 84},
    {"LENGTH", 85},
    {"DWORDTOBYTE", 86},
    {"DWLOW", 87},
    {"DWHIGH", 88},
    {"WORDTODWORD", 89},
    {"BYTETODWORD", 90},
    {"ISR", 91},
    {"ENABLEINTS", 92},
    {"DISABLEINTS", 93},
    {"ISR_LISTE", 94},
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
// Grammar rule table. One row per rule block; row 1 starts every parse.
// Element: token code / called block (for code 101) / report a mismatch.
// The comment gives the row number and the name of the row's block.

constexpr RW_REC Regelwerk[LEN_REGELWERK + 1] = {
    {0, RW_UND_REC, {}},  // [0] unused
    {1, RW_UND_REC, {{33, 0, 1}, {96, 0, 1}, {17, 0, 1}, {34, 0, 1}, {21, 0, 1}, {101, 2, 1}}},  //   1 prog
    {2, RW_UND_REC, {{97, 0, 1}, {17, 0, 1}, {98, 0, 1}, {101, 4, 0}, {41, 0, 1}, {101, 3, 1}}},  //   2 prog2
    {3, RW_UND_REC, {{99, 0, 1}, {101, 33, 0}, {38, 0, 1}, {100, 0, 1}, {20, 0, 1}}},  //   3 prog3
    {4, RW_ODER_SCH_0_N_REC, {{101, 5, 0}, {101, 21, 0}, {101, 51, 0}, {101, 92, 0}, {101, 125, 0}, {101, 129, 0}}},  //   4 element
    {129, RW_UND_REC, {{94, 0, 0}, {22, 0, 1}, {217, 0, 1}, {19, 0, 1}, {218, 0, 1}, {101, 130, 1}}},  //   5 ISR_LISTE
    {130, RW_UND_REC, {{19, 0, 1}, {219, 0, 1}, {19, 0, 1}, {220, 0, 1}, {23, 0, 1}, {17, 0, 1}}},  //   6 ISR_LISTE2
    {5, RW_UND_REC, {{40, 0, 0}, {101, 6, 0}, {115, 0, 0}}},  //   7 var_element
    {6, RW_ODER_SCH_0_N_REC, {{101, 7, 0}}},  //   8 var_ele_sch
    {8, RW_ODER_SCH_0_N_REC, {{101, 9, 0}}},  //   9 var_ele_lst
    {9, RW_UND_REC, {{19, 0, 0}, {103, 0, 1}}},  //  10 var_ele_lst2
    {7, RW_UND_REC, {{102, 0, 0}, {101, 8, 0}, {101, 10, 1}}},  //  11 var_ele_sch2
    {10, RW_ODER_REC, {{101, 11, 0}, {101, 12, 0}}},  //  12 var_varianten
    {11, RW_UND_REC, {{18, 0, 0}, {101, 18, 0}}},  //  13 var_std
    {18, RW_ODER_REC, {{101, 14, 0}, {101, 20, 0}, {101, 19, 0}}},  //  14 var_std2
    {19, RW_UND_REC, {{104, 0, 0}, {17, 0, 1}}},  //  15 var_std3
    {14, RW_UND_REC, {{74, 0, 0}, {26, 0, 1}, {108, 0, 1}, {29, 0, 1}, {109, 0, 1}, {101, 15, 1}}},  //  16 var_array
    {15, RW_ODER_REC, {{101, 16, 0}, {101, 17, 0}}},  //  17 var_array2
    {16, RW_UND_REC, {{27, 0, 0}, {75, 0, 1}, {112, 0, 1}, {17, 0, 1}}},  //  18 var_array_1D
    {17, RW_UND_REC, {{19, 0, 1}, {110, 0, 1}, {29, 0, 1}, {111, 0, 1}, {101, 16, 1}}},  //  19 var_array_2D
    {20, RW_UND_REC, {{113, 0, 0}, {26, 0, 1}, {114, 0, 1}, {27, 0, 1}, {17, 0, 1}}},  //  20 var_string
    {12, RW_UND_REC, {{26, 0, 0}, {105, 0, 1}, {19, 0, 1}, {106, 0, 1}, {27, 0, 1}, {101, 13, 1}}},  //  21 var_bit
    {13, RW_UND_REC, {{18, 0, 1}, {107, 0, 1}, {17, 0, 1}}},  //  22 var_bit2
    {21, RW_UND_REC, {{39, 0, 0}, {101, 22, 0}}},  //  23 const_element
    {22, RW_ODER_SCH_0_N_REC, {{101, 23, 0}}},  //  24 const_ele_sch
    {23, RW_UND_REC, {{116, 0, 0}, {18, 0, 1}, {101, 24, 1}}},  //  25 const_ele_sch2
    {24, RW_ODER_REC, {{101, 27, 0}, {101, 25, 0}}},  //  26 const_type
    {25, RW_UND_REC, {{117, 0, 0}, {21, 0, 1}, {101, 26, 1}, {17, 0, 1}, {118, 0, 1}}},  //  27 const_type_grund
    {26, RW_ODER_SCH_0_N_REC, {{119, 0, 0}, {120, 0, 0}, {121, 0, 0}}},  //  28 const_gt_elemente
    {27, RW_UND_REC, {{74, 0, 0}, {26, 0, 1}, {122, 0, 1}, {29, 0, 1}, {123, 0, 1}, {101, 28, 1}}},  //  29 const_array
    {28, RW_UND_REC, {{27, 0, 1}, {75, 0, 1}, {126, 0, 1}, {21, 0, 1}, {22, 0, 1}, {101, 29, 1}}},  //  30 const_array2
    {29, RW_UND_REC, {{127, 0, 1}, {101, 30, 0}, {23, 0, 1}, {128, 0, 1}, {17, 0, 1}}},  //  31 const_array3
    {30, RW_ODER_SCH_0_N_REC, {{101, 31, 0}}},  //  32 const_array_liste
    {31, RW_UND_REC, {{19, 0, 0}, {127, 0, 1}}},  //  33 const_array_liste2
    {51, RW_UND_REC, {{44, 0, 0}, {165, 0, 1}, {101, 53, 0}, {17, 0, 1}, {101, 62, 0}, {101, 52, 1}}},  //  34 procedure
    {53, RW_0_1_REC, {{101, 54, 0}}},  //  35 proc_param
    {54, RW_UND_REC, {{22, 0, 0}, {166, 0, 1}, {101, 60, 0}, {18, 0, 1}, {167, 0, 1}, {23, 0, 1}}},  //  36 proc_param2
    {60, RW_ODER_SCH_0_N_REC, {{101, 61, 0}}},  //  37 proc_par_lst
    {61, RW_UND_REC, {{19, 0, 0}, {168, 0, 1}}},  //  38 proc_par_lst2
    {52, RW_UND_REC, {{41, 0, 1}, {101, 33, 0}, {38, 0, 1}, {169, 0, 1}, {17, 0, 1}}},  //  39 procedure2
    {62, RW_0_1_REC, {{101, 63, 0}}},  //  40 proc_VAR
    {63, RW_UND_REC, {{40, 0, 0}, {101, 64, 0}}},  //  41 proc_VAR2
    {64, RW_ODER_SCH_0_N_REC, {{101, 65, 0}}},  //  42 proc_VAR3
    {65, RW_UND_REC, {{170, 0, 1}, {18, 0, 1}, {172, 0, 1}, {17, 0, 1}}},  //  43 proc_VAR4
    {92, RW_UND_REC, {{45, 0, 0}, {178, 0, 1}, {101, 53, 0}, {18, 0, 1}, {180, 0, 1}, {101, 93, 1}}},  //  44 function
    {93, RW_UND_REC, {{17, 0, 1}, {101, 62, 0}, {41, 0, 1}, {101, 33, 0}, {182, 0, 1}, {101, 94, 1}}},  //  45 function2
    {94, RW_UND_REC, {{38, 0, 1}, {179, 0, 1}, {17, 0, 1}}},  //  46 function3
    {125, RW_UND_REC, {{91, 0, 0}, {213, 0, 1}, {17, 0, 1}, {41, 0, 1}, {101, 33, 0}, {101, 126, 1}}},  //  47 isr
    {126, RW_UND_REC, {{38, 0, 1}, {214, 0, 1}, {17, 0, 1}}},  //  48 isr2
    {33, RW_ODER_SCH_0_N_REC, {{101, 32, 0}}},  //  49 statement_list
    {32, RW_ODER_REC, {{101, 34, 0}, {101, 35, 0}, {101, 36, 0}, {101, 37, 0}}},  //  50 statement_list1
    {34, RW_ODER_REC, {{101, 84, 0}, {101, 38, 0}, {101, 55, 0}, {101, 95, 0}, {101, 99, 0}, {101, 105, 0}}},  //  51 statement_list2
    {35, RW_ODER_REC, {{101, 107, 0}, {101, 85, 0}, {101, 86, 0}, {101, 87, 0}, {101, 88, 0}, {101, 89, 0}}},  //  52 statement_list3
    {36, RW_ODER_REC, {{101, 90, 0}, {101, 91, 0}, {101, 111, 0}, {101, 113, 0}, {101, 40, 0}, {101, 127, 0}}},  //  53 statement_list4
    {37, RW_ODER_REC, {{101, 128, 0}, {101, 129, 0}, {101, 41, 0}}},  //  54 statement_list5
    {38, RW_UND_REC, {{129, 0, 0}, {101, 39, 1}}},  //  55 zuweisung
    {39, RW_UND_REC, {{12, 0, 1}, {101, 43, 1}, {17, 0, 1}, {148, 0, 1}}},  //  56 zuweisung2
    {43, RW_UND_REC, {{101, 44, 1}, {101, 49, 0}}},  //  57 term
    {44, RW_ODER_REC, {{137, 0, 0}, {138, 0, 0}, {139, 0, 0}, {101, 66, 0}, {101, 67, 0}, {101, 45, 0}}},  //  58 term2
    {45, RW_ODER_REC, {{101, 68, 0}, {101, 69, 0}, {101, 70, 0}, {101, 71, 0}, {101, 72, 0}, {101, 46, 0}}},  //  59 term3
    {46, RW_ODER_REC, {{101, 73, 0}, {101, 76, 0}, {101, 77, 0}, {101, 78, 0}, {101, 79, 0}, {101, 47, 0}}},  //  60 term4
    {47, RW_ODER_REC, {{101, 80, 0}, {101, 81, 0}, {101, 82, 0}, {101, 83, 0}, {101, 74, 0}}},  //  61 term5
    {74, RW_UND_REC, {{144, 0, 0}, {26, 0, 1}, {101, 43, 1}, {145, 0, 1}, {19, 0, 1}, {101, 75, 1}}},  //  62 zuw_quelle_var_arr_2d
    {75, RW_UND_REC, {{101, 43, 1}, {146, 0, 1}, {27, 0, 1}}},  //  63 zuw_quelle_var_arr_2d_02
    {68, RW_UND_REC, {{76, 0, 0}, {22, 0, 1}, {149, 0, 1}, {23, 0, 1}}},  //  64 fak_b2w
    {76, RW_UND_REC, {{83, 0, 0}, {22, 0, 1}, {154, 0, 1}, {23, 0, 1}}},  //  65 fak_b2c
    {77, RW_UND_REC, {{84, 0, 0}, {22, 0, 1}, {155, 0, 1}, {23, 0, 1}}},  //  66 fak_c2b
    {69, RW_UND_REC, {{78, 0, 0}, {22, 0, 1}, {151, 0, 1}, {23, 0, 1}}},  //  67 fak_low
    {70, RW_UND_REC, {{77, 0, 0}, {22, 0, 1}, {150, 0, 1}, {23, 0, 1}}},  //  68 fak_high
    {71, RW_UND_REC, {{67, 0, 0}, {22, 0, 1}, {152, 0, 1}, {23, 0, 1}}},  //  69 fak_bithigh
    {72, RW_UND_REC, {{68, 0, 0}, {22, 0, 1}, {153, 0, 1}, {23, 0, 1}}},  //  70 fak_bitlow
    {78, RW_UND_REC, {{85, 0, 0}, {22, 0, 1}, {156, 0, 1}, {23, 0, 1}}},  //  71 fak_length
    {79, RW_UND_REC, {{86, 0, 0}, {22, 0, 1}, {157, 0, 1}, {19, 0, 1}, {158, 0, 1}, {23, 0, 1}}},  //  72 fak_dwbyte
    {80, RW_UND_REC, {{87, 0, 0}, {22, 0, 1}, {159, 0, 1}, {23, 0, 1}}},  //  73 fak_dwlow
    {81, RW_UND_REC, {{88, 0, 0}, {22, 0, 1}, {160, 0, 1}, {23, 0, 1}}},  //  74 fak_dwhigh
    {82, RW_UND_REC, {{89, 0, 0}, {22, 0, 1}, {161, 0, 1}, {23, 0, 1}}},  //  75 fak_wordtodw
    {83, RW_UND_REC, {{90, 0, 0}, {22, 0, 1}, {162, 0, 1}, {23, 0, 1}}},  //  76 fak_bytetodw
    {49, RW_ODER_SCH_0_N_REC, {{101, 50, 0}}},  //  77 terme1
    {50, RW_UND_REC, {{147, 0, 0}, {101, 44, 1}}},  //  78 terme2
    {67, RW_UND_REC, {{141, 0, 0}, {26, 0, 1}, {101, 43, 1}, {143, 0, 1}, {27, 0, 1}}},  //  79 fak_con_arr
    {66, RW_UND_REC, {{140, 0, 0}, {101, 56, 0}, {183, 0, 1}, {0, 0, 1}}},  //  80 fak_fkt (ends at the flagged code 0)
    {73, RW_UND_REC, {{142, 0, 0}, {26, 0, 1}, {101, 43, 1}, {143, 0, 1}, {27, 0, 1}}},  //  81 zuw_quelle_var_arr_1d
    {40, RW_UND_REC, {{130, 0, 0}, {26, 0, 1}, {101, 43, 1}, {131, 0, 1}, {27, 0, 1}, {101, 39, 1}}},  //  82 zuw_ziel_v_array_1d
    {41, RW_UND_REC, {{132, 0, 0}, {26, 0, 1}, {101, 43, 1}, {133, 0, 1}, {19, 0, 1}, {101, 42, 1}}},  //  83 zuw_ziel_v_array_2d
    {42, RW_UND_REC, {{101, 43, 1}, {134, 0, 1}, {27, 0, 1}, {101, 39, 1}}},  //  84 zuw_ziel_v_array_2d_02
    {55, RW_UND_REC, {{173, 0, 0}, {101, 56, 0}, {176, 0, 1}, {17, 0, 1}}},  //  85 proc_call
    {56, RW_0_1_REC, {{101, 57, 0}}},  //  86 proc_call_par
    {57, RW_UND_REC, {{22, 0, 0}, {174, 0, 1}, {101, 58, 0}, {23, 0, 1}}},  //  87 proc_call_par2
    {58, RW_ODER_SCH_0_N_REC, {{101, 59, 0}}},  //  88 proc_call_par_lst
    {59, RW_UND_REC, {{19, 0, 0}, {175, 0, 1}}},  //  89 proc_call_par_lst2
    {84, RW_UND_REC, {{46, 0, 0}, {17, 0, 1}, {177, 0, 1}, {47, 0, 1}, {17, 0, 1}}},  //  90 asm
    {95, RW_UND_REC, {{48, 0, 0}, {12, 0, 1}, {181, 0, 1}, {17, 0, 1}}},  //  91 func_return
    {99, RW_UND_REC, {{49, 0, 0}, {129, 0, 1}, {12, 0, 1}, {101, 43, 1}, {184, 0, 1}, {101, 100, 0}}},  //  92 for_to_do
    {100, RW_UND_REC, {{101, 102, 1}, {101, 43, 1}, {185, 0, 1}, {52, 0, 1}, {101, 33, 1}, {101, 101, 1}}},  //  93 for_to_do2
    {101, RW_UND_REC, {{53, 0, 1}, {186, 0, 1}, {17, 0, 1}}},  //  94 for_to_do3
    {102, RW_ODER_REC, {{101, 103, 0}, {101, 104, 0}}},  //  95 for_to_downto
    {103, RW_UND_REC, {{50, 0, 0}, {187, 0, 1}}},  //  96 for_to_downto2
    {104, RW_UND_REC, {{51, 0, 0}, {188, 0, 1}}},  //  97 for_to_downto3
    {105, RW_UND_REC, {{54, 0, 0}, {189, 0, 1}, {101, 33, 0}, {55, 0, 1}, {17, 0, 1}, {101, 106, 1}}},  //  98 loop
    {106, RW_UND_REC, {{190, 0, 1}}},  //  99 loop2
    {107, RW_UND_REC, {{56, 0, 0}, {191, 0, 1}, {101, 43, 1}, {57, 0, 1}, {192, 0, 1}, {101, 108, 1}}},  // 100 if_then
    {108, RW_UND_REC, {{101, 33, 0}, {101, 109, 0}, {59, 0, 1}, {194, 0, 1}, {17, 0, 1}}},  // 101 if_then2
    {109, RW_0_1_REC, {{101, 110, 0}}},  // 102 if_else
    {110, RW_UND_REC, {{58, 0, 0}, {193, 0, 1}, {101, 33, 0}}},  // 103 if_else2
    {85, RW_UND_REC, {{60, 0, 0}, {22, 0, 1}, {195, 0, 1}, {23, 0, 1}, {17, 0, 1}}},  // 104 inc
    {86, RW_UND_REC, {{61, 0, 0}, {22, 0, 1}, {196, 0, 1}, {23, 0, 1}, {17, 0, 1}}},  // 105 dec
    {87, RW_UND_REC, {{62, 0, 0}, {22, 0, 1}, {197, 0, 1}, {23, 0, 1}, {17, 0, 1}}},  // 106 shl
    {88, RW_UND_REC, {{63, 0, 0}, {22, 0, 1}, {198, 0, 1}, {23, 0, 1}, {17, 0, 1}}},  // 107 shr
    {89, RW_UND_REC, {{64, 0, 0}, {199, 0, 1}, {17, 0, 1}}},  // 108 nop
    {90, RW_UND_REC, {{65, 0, 0}, {22, 0, 1}, {200, 0, 1}, {23, 0, 1}, {17, 0, 1}}},  // 109 setbit
    {91, RW_UND_REC, {{66, 0, 0}, {22, 0, 1}, {201, 0, 1}, {23, 0, 1}, {17, 0, 1}}},  // 110 clearbit
    {111, RW_UND_REC, {{79, 0, 0}, {202, 0, 1}, {101, 43, 1}, {52, 0, 1}, {203, 0, 1}, {101, 112, 1}}},  // 111 while
    {112, RW_UND_REC, {{101, 33, 0}, {80, 0, 1}, {204, 0, 1}, {17, 0, 1}}},  // 112 while2
    {113, RW_UND_REC, {{81, 0, 0}, {205, 0, 1}, {75, 0, 1}, {101, 115, 0}, {101, 123, 0}, {101, 114, 1}}},  // 113 case
    {114, RW_UND_REC, {{82, 0, 1}, {212, 0, 1}, {17, 0, 1}}},  // 114 case2
    {115, RW_ODER_SCH_0_N_REC, {{101, 116, 0}}},  // 115 case_liste
    {116, RW_UND_REC, {{206, 0, 0}, {101, 117, 1}, {101, 33, 0}, {28, 0, 1}}},  // 116 case_liste2
    {117, RW_ODER_REC, {{101, 118, 0}, {101, 119, 0}, {101, 120, 0}}},  // 117 case_ele_typ
    {118, RW_UND_REC, {{18, 0, 0}, {207, 0, 1}}},  // 118 case_ele_ein
    {119, RW_UND_REC, {{29, 0, 0}, {208, 0, 0}, {18, 0, 0}}},  // 119 case_ele_ber
    {120, RW_UND_REC, {{19, 0, 0}, {209, 0, 0}, {101, 121, 0}, {18, 0, 1}, {210, 0, 1}}},  // 120 case_ele_lis
    {121, RW_ODER_SCH_0_N_REC, {{101, 122, 0}}},  // 121 case_ele_lis2
    {122, RW_UND_REC, {{19, 0, 0}, {209, 0, 0}}},  // 122 case_ele_lis3
    {123, RW_0_1_REC, {{101, 124, 0}}},  // 123 case_else
    {124, RW_UND_REC, {{58, 0, 0}, {211, 0, 1}, {101, 33, 0}}},  // 124 case_else2
    {127, RW_UND_REC, {{92, 0, 0}, {215, 0, 1}, {17, 0, 1}}},  // 125 EnableInts
    {128, RW_UND_REC, {{93, 0, 0}, {216, 0, 1}, {17, 0, 1}}},  // 126 DisableInts
    {0, RW_UND_REC, {}},  // 127 end of table
};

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
