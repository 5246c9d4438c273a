// Invariants of the compiler's constant tables and the name look-ups.
#include "compiler/frontend/compiler_deklarationen.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tivora {
namespace {

// The text UT_To_String gives for any code without a printable name. The fallback cases in
// Namen.UT_To_String and the TRUE and FALSE entries of kSchluesselwoerter expect it.
constexpr std::string_view kFehlerUT = "*** Fehler (UT) ***";
// The fallback of UT_Text_To_String ends in two blanks. So "Zeichen: " + text + " erwartet" has
// three blanks before "erwartet", as the two-dot checks in this file and in parser_test expect.
constexpr std::string_view kFehlertextUT = "*** Fehlertext (UT) ***  ";
// The text ASM_type_To_String gives for type codes outside 0..12, tested with -1 and 13.
constexpr std::string_view kFehlerTyp = "*** Fehler (ASM_type) ***";
// The text Bez_To_String gives for block numbers outside 0..130, tested with -1 and 131.
constexpr std::string_view kFehlerBez = "*** Fehler *** Bez_To_String Eintrag fehlt -";

// Any element with this code names the block to enter in RW_Regelblock. ElementsAreWellFormed
// makes it the only code whose RW_Regelblock may be nonzero.
constexpr int32_t kAufrufCode = UT_Par_call_bez;  // 101: call a rule block

// Number of used elements of a row: up to the first element with code 0.
int Elementanzahl(const RW_REC& r) {
  // The count stops at the first code 0 or after six elements, so a row with no end marker counts
  // 6. A row whose first element is 0 counts 0, which RowsOneTo126UsedAndLastRowAllZero rejects.
  int n = 0;
  while (n < 6 && r.Rec[n].RW_SI_Unter_Typ != 0) ++n;
  return n;
}

// ---------------------------------------------------------------------------
// Structure of the rule table.

TEST(Regelwerk, RowsOneTo126UsedAndLastRowAllZero) {
  // Row 1 belongs to block 1. The trace test shows it is the row the parser reads first, as
  // <RB_prog>.
  EXPECT_EQ(Regelwerk[1].RW_Bezeichner, 1);
  // The table is used from index 1. Rows 1..126 must each carry a block, a row kind in range and
  // at least one element.
  for (int z = 1; z <= 126; ++z) {
    SCOPED_TRACE("Zeile " + std::to_string(z));
    EXPECT_NE(Regelwerk[z].RW_Bezeichner, 0);
    // Each row kind must lie numerically between RW_UND_REC and RW_ODER_REC.
    // EveryRowReadsAsExpected then pins each row to its exact kind.
    EXPECT_GE(Regelwerk[z].RW_Typ, RW_UND_REC);
    EXPECT_LE(Regelwerk[z].RW_Typ, RW_ODER_REC);
    EXPECT_GE(Elementanzahl(Regelwerk[z]), 1);
  }
  // The row at LEN_REGELWERK ends the table, and every field of it and of all six elements must be
  // 0.
  const RW_REC& ende = Regelwerk[LEN_REGELWERK];
  EXPECT_EQ(ende.RW_Bezeichner, 0);
  EXPECT_EQ(ende.RW_Typ, 0);
  for (const RW_Element_REC& e : ende.Rec) {
    EXPECT_EQ(e.RW_SI_Unter_Typ, 0);
    EXPECT_EQ(e.RW_Regelblock, 0);
    EXPECT_EQ(e.RW_Fehler_melden, 0);
  }
}

// Each used row belongs to a different block. Only blocks 0, 48, 96, 97 and 98 have a name in
// Bez_To_String but no row.
TEST(Regelwerk, EveryBlockExceptTheNamelessOnesHasExactlyOneRow) {
  std::map<int32_t, int> zeilen_je_block;
  for (int z = 1; z <= 126; ++z) ++zeilen_je_block[Regelwerk[z].RW_Bezeichner];
  // 126 distinct block numbers over 126 rows means no block has two rows.
  EXPECT_EQ(zeilen_je_block.size(), 126u);
  // Together with the size check this fixes MAX_REGELBLOCK. Blocks 0..MAX minus five without a row
  // must equal the 126 used ones, so MAX + 1 - 5 = 126 and MAX = 130, matching Bez_To_String(131)
  // being the fallback.
  for (int32_t b = 0; b <= MAX_REGELBLOCK; ++b) {
    // These blocks have printable names (for example Bez_To_String(48) is "<RB_term6>") but no row
    // may carry them.
    const bool ohne_zeile = b == 0 || b == 48 || b == 96 || b == 97 || b == 98;
    const auto it = zeilen_je_block.find(b);
    const int anzahl = it == zeilen_je_block.end() ? 0 : it->second;
    EXPECT_EQ(anzahl, ohne_zeile ? 0 : 1) << "Block " << b;
  }
}

// Every call target must own a row. The root block 1 must never be called, so it is entered only
// once, at the top.
TEST(Regelwerk, CalledBlocksExistAndBlockOneIsNeverCalled) {
  std::set<int32_t> bloecke;
  for (int z = 1; z <= 126; ++z) bloecke.insert(Regelwerk[z].RW_Bezeichner);
  for (int z = 1; z <= 126; ++z) {
    for (const RW_Element_REC& e : Regelwerk[z].Rec) {
      // Only call elements have a target to check; every other element is skipped.
      if (e.RW_SI_Unter_Typ != kAufrufCode) continue;
      EXPECT_TRUE(bloecke.count(e.RW_Regelblock)) << "Zeile " << z << " ruft Block "
                                                   << e.RW_Regelblock;
      EXPECT_NE(e.RW_Regelblock, 1) << "Zeile " << z;
    }
  }
}

// Each element must be an end marker, a symbol, a keyword or an action. Only call elements may
// carry a block number, and the report flag must be 0 or 1.
TEST(Regelwerk, ElementsAreWellFormed) {
  for (int z = 1; z <= 126; ++z) {
    SCOPED_TRACE("Zeile " + std::to_string(z));
    const RW_REC& r = Regelwerk[z];
    const int n = Elementanzahl(r);
    for (int i = 0; i < 6; ++i) {
      const RW_Element_REC& e = r.Rec[i];
      const int32_t c = e.RW_SI_Unter_Typ;
      // Element n is the end marker and may keep RW_Fehler_melden set; row 80 shows this as
      // "(end)". Elements after it must be entirely zero.
      if (i >= n) {
        // Nothing after the end of the row except the end marker's flag.
        EXPECT_EQ(c, 0);
        EXPECT_EQ(e.RW_Regelblock, 0);
        if (i > n) {
          EXPECT_EQ(e.RW_Fehler_melden, 0);
        }
        continue;
      }
      // Symbols run from UT_Zei_DZ_KG up to the two-dot symbol, code 29.
      const bool symbol = c >= UT_Zei_DZ_KG && c <= UT_Zei_PUNKT_PUNKT;
      // Keywords are codes 33..94, the exact range Bezeichner_Tabelle covers.
      const bool schluesselwort = c >= UT_Bez_PROGRAM && c <= UT_Bez_ISR_LISTE;
      // Actions are codes 96..220 except 124, 125 and 136, which UT_To_String has no name for.
      // Codes 144..146 also lack a name but stay allowed, since rows 62 and 63 use them.
      const bool aktion = c >= UT_Par_prog_name_rd && c <= UT_Par_isrl_bez && c != 124 &&
                          c != 125 && c != 136;
      EXPECT_TRUE(symbol || schluesselwort || aktion) << "Code " << c;
      // The flag marks an element whose mismatch is reported; any other value than 0 or 1 is
      // rejected.
      EXPECT_TRUE(e.RW_Fehler_melden == 0 || e.RW_Fehler_melden == 1);
      // The call code is 101, and a call must name a block above 0; block 0 never owns a row.
      if (c == kAufrufCode) {
        EXPECT_GT(e.RW_Regelblock, 0);
      } else {
        EXPECT_EQ(e.RW_Regelblock, 0);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// The readable form of every row: keywords and symbols by their source text,
// actions by their name stem, calls as "RB n", "!" for a reported mismatch.

std::string Element_lesbar(const RW_Element_REC& e) {
  // Elements are shown in this order of checks. Code 101 also lies in the action range, so the
  // call test must come first.
  const int32_t c = e.RW_SI_Unter_Typ;
  std::string teil;
  if (c == kAufrufCode) {
    teil = "RB " + std::to_string(e.RW_Regelblock);
  } else if (c >= UT_Par_prog_name_rd) {
    const std::string name = UT_To_String(c);
    const std::string kopf = "<UT_Par_";
    // rfind with start position 0 matches only at the beginning, so this is a prefix test.
    if (name.rfind(kopf, 0) == 0 && name.back() == '>')
      teil = name.substr(kopf.size(), name.size() - kopf.size() - 1);
    else
      teil = "action " + std::to_string(c);
  } else if (c == UT_Zei_PUNKT_PUNKT) {
    teil = "..";  // has no source text of its own
  } else {
    // Keywords and symbols show their source spelling, for example code 12 shows ":=".
    teil = UT_Text_To_String(c);
  }
  // "!" follows the element's text, so a reported keyword reads "PROGRAM!".
  if (e.RW_Fehler_melden == 1) teil += '!';
  return teil;
}

// The row's elements are joined with single blanks. The row stops at the first all-zero element,
// or after showing a code-0 element that still carries a block or flag as "(end)"; a row without
// any marker shows all six elements.
std::string Zeile_lesbar(const RW_REC& r) {
  std::string text;
  for (const RW_Element_REC& e : r.Rec) {
    std::string teil;
    // A code-0 element is an end marker whatever its other fields hold.
    if (e.RW_SI_Unter_Typ == 0) {
      // A row ends at code 0; an end marker carrying other fields is shown.
      if (e.RW_Regelblock == 0 && e.RW_Fehler_melden == 0) break;
      teil = "(end)";
    } else {
      teil = Element_lesbar(e);
    }
    if (!text.empty()) text += ' ';
    text += teil;
    // Even a shown "(end)" marker ends the row, so later elements are never read.
    if (e.RW_SI_Unter_Typ == 0) break;
  }
  return text;
}

// One expected row: its index in Regelwerk, owning block, block name as printed by Bez_To_String,
// row kind and the form Zeile_lesbar must produce.
struct Zeile_Erwartung {
  int zeile;
  int32_t block;
  std::string_view block_name;  // without "<RB_" and ">"
  int32_t typ;
  std::string_view lesart;
};

// Block 43's name carries a trailing blank.
constexpr Zeile_Erwartung kZeilen[] = {
    {1, 1, "prog", RW_UND_REC, "PROGRAM! prog_name_rd! ;! DEVICE! =! RB 2!"},
    {2, 2, "prog2", RW_UND_REC, "prog_device! ;! prog_kopf! RB 4 BEGIN! RB 3!"},
    {3, 3, "prog3", RW_UND_REC, "prog_jump! RB 33 END! prog_name_cp! .!"},
    {4, 4, "element", RW_ODER_SCH_0_N_REC, "RB 5 RB 21 RB 51 RB 92 RB 125 RB 129"},
    {5, 129, "ISR_LISTE", RW_UND_REC, "ISR_LISTE (! isrl_nr! ,! isrl_org! RB 130!"},
    {6, 130, "ISR_LISTE2", RW_UND_REC, ",! isrl_isr! ,! isrl_bez! )! ;!"},
    {7, 5, "var_element", RW_UND_REC, "VAR RB 6 var_ende"},
    {8, 6, "var_ele_sch", RW_ODER_SCH_0_N_REC, "RB 7"},
    {9, 8, "var_ele_lst", RW_ODER_SCH_0_N_REC, "RB 9"},
    {10, 9, "var_ele_lst2", RW_UND_REC, ", var_liste!"},
    {11, 7, "var_ele_sch2", RW_UND_REC, "var_name RB 8 RB 10!"},
    {12, 10, "var_varianten", RW_ODER_REC, "RB 11 RB 12"},
    {13, 11, "var_std", RW_UND_REC, ": RB 18"},
    {14, 18, "var_std2", RW_ODER_REC, "RB 14 RB 20 RB 19"},
    {15, 19, "var_std3", RW_UND_REC, "var_type ;!"},
    {16, 14, "var_array", RW_UND_REC, "ARRAY [! var_array_von! ..! var_array_bis! RB 15!"},
    {17, 15, "var_array2", RW_ODER_REC, "RB 16 RB 17"},
    {18, 16, "var_array_1D", RW_UND_REC, "] OF! var_array_type! ;!"},
    {19, 17, "var_array_2D", RW_UND_REC, ",! var_array_2d_von! ..! var_array_2d_bis! RB 16!"},
    {20, 20, "var_string", RW_UND_REC, "var_string [! var_str_len! ]! ;!"},
    {21, 12, "var_bit", RW_UND_REC, "[ var_bit_reg! ,! var_bit_pos! ]! RB 13!"},
    {22, 13, "var_bit2", RW_UND_REC, ":! var_bit_type! ;!"},
    {23, 21, "const_element", RW_UND_REC, "CONST RB 22"},
    {24, 22, "const_ele_sch", RW_ODER_SCH_0_N_REC, "RB 23"},
    {25, 23, "const_ele_sch2", RW_UND_REC, "const_name :! RB 24!"},
    {26, 24, "const_type", RW_ODER_REC, "RB 27 RB 25"},
    {27, 25, "const_type_grund", RW_UND_REC, "const_type =! RB 26! ;! const_ende!"},
    {28, 26, "const_gt_elemente", RW_ODER_SCH_0_N_REC, "const_wert const_bez const_operator"},
    {29, 27, "const_array", RW_UND_REC, "ARRAY [! const_array_von! ..! const_array_bis! RB 28!"},
    {30, 28, "const_array2", RW_UND_REC, "]! OF! const_array_type! =! (! RB 29!"},
    {31, 29, "const_array3", RW_UND_REC, "const_array_element! RB 30 )! const_array_end! ;!"},
    {32, 30, "const_array_liste", RW_ODER_SCH_0_N_REC, "RB 31"},
    {33, 31, "const_array_liste2", RW_UND_REC, ", const_array_element!"},
    {34, 51, "procedure", RW_UND_REC, "PROCEDURE proc_name_rd! RB 53 ;! RB 62 RB 52!"},
    {35, 53, "proc_param", RW_0_1_REC, "RB 54"},
    {36, 54, "proc_param2", RW_UND_REC, "( proc_par_name_rd! RB 60 :! proc_par_type_rd! )!"},
    {37, 60, "proc_par_lst", RW_ODER_SCH_0_N_REC, "RB 61"},
    {38, 61, "proc_par_lst2", RW_UND_REC, ", proc_par_liste_rd!"},
    {39, 52, "procedure2", RW_UND_REC, "BEGIN! RB 33 END! proc_name_cp! ;!"},
    {40, 62, "proc_VAR", RW_0_1_REC, "RB 63"},
    {41, 63, "proc_VAR2", RW_UND_REC, "VAR RB 64"},
    {42, 64, "proc_VAR3", RW_ODER_SCH_0_N_REC, "RB 65"},
    {43, 65, "proc_VAR4", RW_UND_REC, "proc_lvar_name_rd! :! proc_lvar_type_rd! ;!"},
    {44, 92, "function", RW_UND_REC, "FUNCTION func_name_rd! RB 53 :! func_result_type_rd! RB 93!"},
    {45, 93, "function2", RW_UND_REC, ";! RB 62 BEGIN! RB 33 func_end! RB 94!"},
    {46, 94, "function3", RW_UND_REC, "END! func_name_cp! ;!"},
    {47, 125, "isr", RW_UND_REC, "ISR isr_name_rd! ;! BEGIN! RB 33 RB 126!"},
    {48, 126, "isr2", RW_UND_REC, "END! isr_name_cp! ;!"},
    {49, 33, "statement_list", RW_ODER_SCH_0_N_REC, "RB 32"},
    {50, 32, "statement_list1", RW_ODER_REC, "RB 34 RB 35 RB 36 RB 37"},
    {51, 34, "statement_list2", RW_ODER_REC, "RB 84 RB 38 RB 55 RB 95 RB 99 RB 105"},
    {52, 35, "statement_list3", RW_ODER_REC, "RB 107 RB 85 RB 86 RB 87 RB 88 RB 89"},
    {53, 36, "statement_list4", RW_ODER_REC, "RB 90 RB 91 RB 111 RB 113 RB 40 RB 127"},
    {54, 37, "statement_list5", RW_ODER_REC, "RB 128 RB 129 RB 41"},
    {55, 38, "zuweisung", RW_UND_REC, "zuw_Ziel RB 39!"},
    {56, 39, "zuweisung2", RW_UND_REC, ":=! RB 43! ;! zuw_abschl!"},
    {57, 43, "term ", RW_UND_REC, "RB 44! RB 49"},
    {58, 44, "term2", RW_ODER_REC, "zuw_fak_VAR zuw_fak_CONST zuw_fak_CONRD RB 66 RB 67 RB 45"},
    {59, 45, "term3", RW_ODER_REC, "RB 68 RB 69 RB 70 RB 71 RB 72 RB 46"},
    {60, 46, "term4", RW_ODER_REC, "RB 73 RB 76 RB 77 RB 78 RB 79 RB 47"},
    {61, 47, "term5", RW_ODER_REC, "RB 80 RB 81 RB 82 RB 83 RB 74"},
    {62, 74, "zuw_quelle_var_arr_2d", RW_UND_REC, "action 144 [! RB 43! action 145! ,! RB 75!"},
    {63, 75, "zuw_quelle_var_arr_2d_02", RW_UND_REC, "RB 43! action 146! ]!"},
    {64, 68, "fak_b2w", RW_UND_REC, "BYTETOWORD (! zuw_fak_BYTETOWORD! )!"},
    {65, 76, "fak_b2c", RW_UND_REC, "BYTETOCHAR (! zuw_fak_B2C! )!"},
    {66, 77, "fak_c2b", RW_UND_REC, "CHARTOBYTE (! zuw_fak_C2B! )!"},
    {67, 69, "fak_low", RW_UND_REC, "LOW (! zuw_fak_LOW! )!"},
    {68, 70, "fak_high", RW_UND_REC, "HIGH (! zuw_fak_HIGH! )!"},
    {69, 71, "fak_bithigh", RW_UND_REC, "BITHIGH (! zuw_fak_BITHIGH! )!"},
    {70, 72, "fak_bitlow", RW_UND_REC, "BITLOW (! zuw_fak_BITLOW! )!"},
    {71, 78, "fak_length", RW_UND_REC, "LENGTH (! zuw_fak_LENGTH! )!"},
    {72, 79, "fak_dwbyte", RW_UND_REC, "DWORDTOBYTE (! zuw_fak_DWBYTE1! ,! zuw_fak_DWBYTE2! )!"},
    {73, 80, "fak_dwlow", RW_UND_REC, "DWLOW (! zuw_fak_DWLOW! )!"},
    {74, 81, "fak_dwhigh", RW_UND_REC, "DWHIGH (! zuw_fak_DWHIGH! )!"},
    {75, 82, "fak_wordtodw", RW_UND_REC, "WORDTODWORD (! zuw_fak_WORDTODW! )!"},
    {76, 83, "fak_bytetodw", RW_UND_REC, "BYTETODWORD (! zuw_fak_BYTETODW! )!"},
    {77, 49, "terme1", RW_ODER_SCH_0_N_REC, "RB 50"},
    {78, 50, "terme2", RW_UND_REC, "zuw_operator RB 44!"},
    {79, 67, "fak_con_arr", RW_UND_REC, "zuw_fak_CON_ARR [! RB 43! zuw_Q_V_ARR_POS_1D! ]!"},
    {80, 66, "fak_fkt", RW_UND_REC, "zuw_fak_FKT RB 56 func_call_exec! (end)"},
    {81, 73, "zuw_quelle_var_arr_1d", RW_UND_REC, "zuw_Q_V_ARR_1D [! RB 43! zuw_Q_V_ARR_POS_1D! ]!"},
    {82, 40, "zuw_ziel_v_array_1d", RW_UND_REC, "zuw_Z_V_ARR_1D [! RB 43! zuw_Z_V_ARR_POS_1D! ]! RB 39!"},
    {83, 41, "zuw_ziel_v_array_2d", RW_UND_REC, "zuw_Z_V_ARR_2D [! RB 43! zuw_Z_V_ARR_POS_2D_01! ,! RB 42!"},
    {84, 42, "zuw_ziel_v_array_2d_02", RW_UND_REC, "RB 43! zuw_Z_V_ARR_POS_2D_02! ]! RB 39!"},
    {85, 55, "proc_call", RW_UND_REC, "proc_call_name RB 56 proc_call_exec! ;!"},
    {86, 56, "proc_call_par", RW_0_1_REC, "RB 57"},
    {87, 57, "proc_call_par2", RW_UND_REC, "( proc_call_par! RB 58 )!"},
    {88, 58, "proc_call_par_lst", RW_ODER_SCH_0_N_REC, "RB 59"},
    {89, 59, "proc_call_par_lst2", RW_UND_REC, ", proc_call_par_lst!"},
    {90, 84, "asm", RW_UND_REC, "ASM ;! asm_start! ENDASM! ;!"},
    {91, 95, "func_return", RW_UND_REC, "RESULT :=! func_result_rd! ;!"},
    {92, 99, "for_to_do", RW_UND_REC, "FOR zuw_Ziel! :=! RB 43! ftd_ziel! RB 100"},
    {93, 100, "for_to_do2", RW_UND_REC, "RB 102! RB 43! ftd_vergl! DO! RB 33! RB 101!"},
    {94, 101, "for_to_do3", RW_UND_REC, "ENDFOR! ftd_loop! ;!"},
    {95, 102, "for_to_downto", RW_ODER_REC, "RB 103 RB 104"},
    {96, 103, "for_to_downto2", RW_UND_REC, "TO ftd_to!"},
    {97, 104, "for_to_downto3", RW_UND_REC, "DOWNTO ftd_downto!"},
    {98, 105, "loop", RW_UND_REC, "LOOP loop_start! RB 33 ENDLOOP! ;! RB 106!"},
    {99, 106, "loop2", RW_UND_REC, "loop_end!"},
    {100, 107, "if_then", RW_UND_REC, "IF if_then_init! RB 43! THEN! if_then_start! RB 108!"},
    {101, 108, "if_then2", RW_UND_REC, "RB 33 RB 109 ENDIF! if_then_end! ;!"},
    {102, 109, "if_else", RW_0_1_REC, "RB 110"},
    {103, 110, "if_else2", RW_UND_REC, "ELSE if_then_else! RB 33"},
    {104, 85, "inc", RW_UND_REC, "INC (! inc! )! ;!"},
    {105, 86, "dec", RW_UND_REC, "DEC (! dec! )! ;!"},
    {106, 87, "shl", RW_UND_REC, "SHL (! shl! )! ;!"},
    {107, 88, "shr", RW_UND_REC, "SHR (! shr! )! ;!"},
    {108, 89, "nop", RW_UND_REC, "NOP nop! ;!"},
    {109, 90, "setbit", RW_UND_REC, "SETBIT (! setbit! )! ;!"},
    {110, 91, "clearbit", RW_UND_REC, "CLEARBIT (! clearbit! )! ;!"},
    {111, 111, "while", RW_UND_REC, "WHILE while_init! RB 43! DO! while_start! RB 112!"},
    {112, 112, "while2", RW_UND_REC, "RB 33 ENDWHILE! while_end! ;!"},
    {113, 113, "case", RW_UND_REC, "CASE case_var! OF! RB 115 RB 123 RB 114!"},
    {114, 114, "case2", RW_UND_REC, "ENDCASE! case_end! ;!"},
    {115, 115, "case_liste", RW_ODER_SCH_0_N_REC, "RB 116"},
    {116, 116, "case_liste2", RW_UND_REC, "case_element RB 117! RB 33 |!"},
    {117, 117, "case_ele_typ", RW_ODER_REC, "RB 118 RB 119 RB 120"},
    {118, 118, "case_ele_ein", RW_UND_REC, ": case_ele_ein!"},
    {119, 119, "case_ele_ber", RW_UND_REC, ".. case_ele_ber :"},
    {120, 120, "case_ele_lis", RW_UND_REC, ", case_ele_lis RB 121 :! case_ele_lis_end!"},
    {121, 121, "case_ele_lis2", RW_ODER_SCH_0_N_REC, "RB 122"},
    {122, 122, "case_ele_lis3", RW_UND_REC, ", case_ele_lis"},
    {123, 123, "case_else", RW_0_1_REC, "RB 124"},
    {124, 124, "case_else2", RW_UND_REC, "ELSE case_else! RB 33"},
    {125, 127, "EnableInts", RW_UND_REC, "ENABLEINTS EnableInts! ;!"},
    {126, 128, "DisableInts", RW_UND_REC, "DISABLEINTS DisableInts! ;!"},
};

TEST(Regelwerk, EveryRowReadsAsExpected) {
  // The list must hold one entry per used row.
  ASSERT_EQ(std::size(kZeilen), 126u);
  for (size_t i = 0; i < std::size(kZeilen); ++i) {
    const Zeile_Erwartung& z = kZeilen[i];
    SCOPED_TRACE("Zeile " + std::to_string(z.zeile));
    // Entries must run 1, 2, 3 ... with no gap or reordering, so entry i describes row i + 1.
    ASSERT_EQ(z.zeile, static_cast<int>(i) + 1);
    const RW_REC& r = Regelwerk[z.zeile];
    EXPECT_EQ(r.RW_Bezeichner, z.block);
    EXPECT_EQ(r.RW_Typ, z.typ);
    // The readable form pins every element's code, call target and report flag at once.
    EXPECT_EQ(Zeile_lesbar(r), z.lesart);
    // For example row 57 gives block 43 and "<RB_term >", the blank coming from the block name
    // itself.
    EXPECT_EQ(Bez_To_String(z.block), "<RB_" + std::string(z.block_name) + ">");
  }
}

// ---------------------------------------------------------------------------
// Look-ups.

TEST(Namen, UT_To_String) {
  // Named codes cover each group: numbers, symbols, keywords and actions up to 220. The fallback
  // cases cover gaps inside the ranges and values below 0 and above 220.
  const std::vector<std::pair<int32_t, std::string_view>> faelle = {
      {0, "<kein_UT>"},
      {1, "<UT_Dezi_Zahl>"},
      {5, "<UT_Curr_Zahl>"},
      {12, "<UT_Zei_DZ_DG>"},
      {28, "<UT_Zei_SS>"},
      {29, "<UT_Zei_PUNKT_PUNKT>"},
      {31, "<UT_Bezeichner_PAR>"},
      {94, "<UT_Bez_ISR_LISTE>"},
      {96, "<UT_Par_prog_name_rd>"},
      {101, "<UT_Par_call_bez>"},
      {123, "<UT_Par_const_array_bis>"},
      {126, "<UT_Par_const_array_type>"},
      {135, "<UT_Par_zuw_Z_WAA_ADR>"},
      {137, "<UT_Par_zuw_fak_VAR>"},
      {143, "<UT_Par_zuw_Q_V_ARR_POS_1D>"},
      {147, "<UT_Par_zuw_operator>"},
      {215, "<UT_Par_EnableInts>"},
      {220, "<UT_Par_isrl_bez>"},
      // No printable name: unused codes, TRUE, FALSE, the second-dimension
      // array source actions, and everything out of range.
      {8, kFehlerUT},
      {30, kFehlerUT},
      {32, kFehlerUT},
      {42, kFehlerUT},
      {43, kFehlerUT},
      {95, kFehlerUT},
      {124, kFehlerUT},
      {125, kFehlerUT},
      {136, kFehlerUT},
      {144, kFehlerUT},
      {145, kFehlerUT},
      {146, kFehlerUT},
      {-1, kFehlerUT},
      {221, kFehlerUT},
      {1000000, kFehlerUT},
  };
  // Each case is compared separately, so one failure names its code without hiding the others.
  for (const auto& [code, name] : faelle) EXPECT_EQ(UT_To_String(code), name) << "Code " << code;
}

TEST(Namen, UT_Text_To_String) {
  // Source texts exist for numbers, symbols, code 31 and keywords. Codes 4 and 5 have UT_To_String
  // names but no source text.
  const std::vector<std::pair<int32_t, std::string_view>> faelle = {
      {0, "<kein_UT>"},
      {1, "Dezimalzahl"},
      {2, "Binaerzahl"},
      {3, "Hexadezimalzahl"},
      {6, "Zeichen (Char)"},
      {7, "Zeichenkette (String)"},
      {9, "<="},
      {11, "<>"},
      {12, ":="},
      {19, ","},
      {28, "|"},
      {31, "Parameter"},
      {65, "SETBIT"},
      {92, "ENABLEINTS"},
      {94, "ISR_LISTE"},
      {4, kFehlertextUT},
      {5, kFehlertextUT},
      {8, kFehlertextUT},
      {29, kFehlertextUT},
      {30, kFehlertextUT},
      {32, kFehlertextUT},
      {42, kFehlertextUT},
      {43, kFehlertextUT},
      {-1, kFehlertextUT},
      {221, kFehlertextUT},
  };
  // Actions 95..220 are checked by the loop that follows, not by listed cases.
  for (const auto& [code, text] : faelle) EXPECT_EQ(UT_Text_To_String(code), text) << "Code " << code;
  // Actions and everything above the keywords have no source text.
  for (int32_t code = 95; code <= 220; ++code)
    EXPECT_EQ(UT_Text_To_String(code), kFehlertextUT) << "Code " << code;
  // A missing two-dot symbol is therefore reported with the fallback text.
  EXPECT_EQ("Zeichen: " + UT_Text_To_String(UT_Zei_PUNKT_PUNKT) + " erwartet",
            "Zeichen: *** Fehlertext (UT) ***   erwartet");
}

// The printable names are indexed by type code 0..12 in exactly this order.
TEST(Namen, ASM_type_To_String) {
  const std::vector<std::string_view> namen = {
      "kein Typ", "BIT",  "BYTECONREG", "WORDCONREG", "BYTECONVAR", "WORDCONVAR", "BOOLEAN",
      "BYTE",     "WORD", "DWORD",      "CURRENCY",   "CHAR",       "STRING"};
  // Index t is the type code itself, so namen[t] is its name.
  for (int32_t t = 0; t < static_cast<int32_t>(namen.size()); ++t)
    EXPECT_EQ(ASM_type_To_String(t), namen[t]);
  EXPECT_EQ(ASM_type_To_String(-1), kFehlerTyp);
  EXPECT_EQ(ASM_type_To_String(13), kFehlerTyp);
}

// Blocks without a row (0, 48, 96..98) still have names. Block 130 is the highest named block.
TEST(Namen, Bez_To_String) {
  const std::vector<std::pair<int32_t, std::string_view>> faelle = {
      {0, "<RB_keiner>"},     {43, "<RB_term >"},    {48, "<RB_term6>"},
      {96, "<RB_func_call>"}, {97, "<RB_func_call_par>"}, {98, "<RB_func_call_par2>"},
      {127, "<RB_EnableInts>"}, {130, "<RB_ISR_LISTE2>"},
      {-1, kFehlerBez},       {131, kFehlerBez},
  };
  // Each block is checked separately and reported by number on failure.
  for (const auto& [block, name] : faelle) EXPECT_EQ(Bez_To_String(block), name) << "Block " << block;
}

// ---------------------------------------------------------------------------
// Keyword, type-name and register tables.

struct Schluesselwort_Erwartung {
  // The keyword exactly as stored in Bezeichner_Tabelle.Text.
  std::string_view text;
  // The token code the table assigns to that keyword.
  int32_t code;
  // What UT_To_String must return for the code; its spelling may differ in case from the keyword,
  // as with "<UT_Bez_SetBit>".
  std::string_view name;
  // What UT_Text_To_String must return for the code, the fallback for TRUE and FALSE.
  std::string_view quelltext;
};

// Entries follow the table order, not code order. DEVICE (34) comes after ENDLOOP (55), and DIV
// (69) comes before SETBIT (65).
constexpr Schluesselwort_Erwartung kSchluesselwoerter[] = {
    {"PROGRAM", 33, "<UT_Bez_PROGRAM>", "PROGRAM"},
    {"END", 38, "<UT_Bez_END>", "END"},
    {"CONST", 39, "<UT_Bez_CONST>", "CONST"},
    {"VAR", 40, "<UT_Bez_VAR>", "VAR"},
    {"BEGIN", 41, "<UT_Bez_BEGIN>", "BEGIN"},
    {"TRUE", 42, kFehlerUT, kFehlertextUT},
    {"FALSE", 43, kFehlerUT, kFehlertextUT},
    {"PROCEDURE", 44, "<UT_Bez_PROCEDURE>", "PROCEDURE"},
    {"FUNCTION", 45, "<UT_Bez_FUNCTION>", "FUNCTION"},
    {"ASM", 46, "<UT_Bez_ASM>", "ASM"},
    {"ENDASM", 47, "<UT_Bez_ENDASM>", "ENDASM"},
    {"RESULT", 48, "<UT_Bez_RESULT>", "RESULT"},
    {"FOR", 49, "<UT_Bez_FOR>", "FOR"},
    {"TO", 50, "<UT_Bez_TO>", "TO"},
    {"DOWNTO", 51, "<UT_Bez_DOWNTO>", "DOWNTO"},
    {"DO", 52, "<UT_Bez_DO>", "DO"},
    {"ENDFOR", 53, "<UT_Bez_ENDFOR>", "ENDFOR"},
    {"LOOP", 54, "<UT_Bez_LOOP>", "LOOP"},
    {"ENDLOOP", 55, "<UT_Bez_ENDLOOP>", "ENDLOOP"},
    {"DEVICE", 34, "<UT_Bez_DEVICE>", "DEVICE"},
    {"IMPORT", 35, "<UT_Bez_IMPORT>", "IMPORT"},
    {"DEFINE", 36, "<UT_Bez_DEFINE>", "DEFINE"},
    {"IMPLEMENTATION", 37, "<UT_Bez_IMPLEMENTATION>", "IMPLEMENTATION"},
    {"IF", 56, "<UT_Bez_IF>", "IF"},
    {"THEN", 57, "<UT_Bez_THEN>", "THEN"},
    {"ELSE", 58, "<UT_Bez_ELSE>", "ELSE"},
    {"ENDIF", 59, "<UT_Bez_ENDIF>", "ENDIF"},
    {"INC", 60, "<UT_Bez_INC>", "INC"},
    {"DEC", 61, "<UT_Bez_DEC>", "DEC"},
    {"SHL", 62, "<UT_Bez_SHL>", "SHL"},
    {"SHR", 63, "<UT_Bez_SHR>", "SHR"},
    {"NOP", 64, "<UT_Bez_NOP>", "NOP"},
    {"DIV", 69, "<UT_Bez_DIV>", "DIV"},
    {"MOD", 70, "<UT_Bez_MOD>", "MOD"},
    {"IN", 71, "<UT_Bez_IN>", "IN"},
    {"AND", 72, "<UT_Bez_AND>", "AND"},
    {"OR", 73, "<UT_Bez_OR>", "OR"},
    {"ARRAY", 74, "<UT_Bez_ARRAY>", "ARRAY"},
    {"OF", 75, "<UT_Bez_OF>", "OF"},
    {"SETBIT", 65, "<UT_Bez_SetBit>", "SETBIT"},
    {"CLEARBIT", 66, "<UT_Bez_ClearBit>", "CLEARBIT"},
    {"BITHIGH", 67, "<UT_Bez_BITHIGH>", "BITHIGH"},
    {"BITLOW", 68, "<UT_Bez_BITLOW>", "BITLOW"},
    {"BYTETOWORD", 76, "<UT_Bez_BYTETOWORD>", "BYTETOWORD"},
    {"HIGH", 77, "<UT_Bez_HIGH>", "HIGH"},
    {"LOW", 78, "<UT_Bez_LOW>", "LOW"},
    {"WHILE", 79, "<UT_Bez_WHILE>", "WHILE"},
    {"ENDWHILE", 80, "<UT_Bez_ENDWHILE>", "ENDWHILE"},
    {"CASE", 81, "<UT_Bez_CASE>", "CASE"},
    {"ENDCASE", 82, "<UT_Bez_ENDCASE>", "ENDCASE"},
    {"BYTETOCHAR", 83, "<UT_Bez_BYTETOCHAR>", "BYTETOCHAR"},
    {"CHARTOBYTE", 84, "<UT_Bez_CHARTOBYTE>", "CHARTOBYTE"},
    {"LENGTH", 85, "<UT_Bez_LENGTH>", "LENGTH"},
    {"DWORDTOBYTE", 86, "<UT_Bez_DWORDTOBYTE>", "DWORDTOBYTE"},
    {"DWLOW", 87, "<UT_Bez_DWLOW>", "DWLOW"},
    {"DWHIGH", 88, "<UT_Bez_DWHIGH>", "DWHIGH"},
    {"WORDTODWORD", 89, "<UT_Bez_WORDTODWORD>", "WORDTODWORD"},
    {"BYTETODWORD", 90, "<UT_Bez_BYTETODWORD>", "BYTETODWORD"},
    {"ISR", 91, "<UT_Bez_ISR>", "ISR"},
    {"ENABLEINTS", 92, "<UT_Bez_EnableInts>", "ENABLEINTS"},
    {"DISABLEINTS", 93, "<UT_Bez_DisableInts>", "DISABLEINTS"},
    {"ISR_LISTE", 94, "<UT_Bez_ISR_LISTE>", "ISR_LISTE"},
};

TEST(Bezeichner_Tabelle, HoldsAllKeywordsInOrderWithTheirNames) {
  // The table holds 62 keywords, one per code from 33 to 94.
  ASSERT_EQ(std::size(kSchluesselwoerter), 62u);
  std::set<int32_t> codes;
  for (size_t i = 0; i < std::size(kSchluesselwoerter); ++i) {
    const Schluesselwort_Erwartung& k = kSchluesselwoerter[i];
    SCOPED_TRACE(std::string(k.text));
    // The table is used from index 1, so entry i is compared with table row i + 1.
    const BEZ_REC& b = Bezeichner_Tabelle[i + 1];
    EXPECT_EQ(b.Text, k.text);
    EXPECT_EQ(b.Code, k.code);
    EXPECT_EQ(UT_To_String(b.Code), k.name);
    EXPECT_EQ(UT_Text_To_String(b.Code), k.quelltext);
    codes.insert(b.Code);
  }
  // Every keyword code 33..94 occurs exactly once.
  EXPECT_EQ(codes.size(), 62u);
  EXPECT_EQ(*codes.begin(), UT_Bez_PROGRAM);
  EXPECT_EQ(*codes.rbegin(), UT_Bez_ISR_LISTE);
  // The entry at LEN_BEZEICHNER_TABELLE ends the table with empty text and code 0.
  EXPECT_TRUE(Bezeichner_Tabelle[LEN_BEZEICHNER_TABELLE].Text.empty());
  EXPECT_EQ(Bezeichner_Tabelle[LEN_BEZEICHNER_TABELLE].Code, 0);
}

TEST(Typnamen_Tabelle, MapsDeclaredTypeNamesToTypeCodes) {
  // The type names in table order with their type codes. The codes also index the names
  // ASM_type_To_String prints.
  const std::vector<std::pair<std::string_view, int32_t>> erwartet = {
      {"BYTECONREG", 2}, {"WORDCONREG", 3}, {"BYTECONVAR", 4}, {"WORDCONVAR", 5},
      {"BIT", 1},        {"BOOLEAN", 6},    {"BYTE", 7},       {"WORD", 8},
      {"CHAR", 11},      {"STRING", 12},    {"DWORD", 9},      {"CURRENCY", 10}};
  // The table holds exactly these twelve names, from index 1 to LEN_TYPNAMEN_TABELLE.
  ASSERT_EQ(erwartet.size(), static_cast<size_t>(LEN_TYPNAMEN_TABELLE));
  for (size_t i = 0; i < erwartet.size(); ++i) {
    // Entry i is compared with table row i + 1.
    const VT_REC& v = Typnamen_Tabelle[i + 1];
    EXPECT_EQ(v.Name, erwartet[i].first);
    EXPECT_EQ(v.Typ, erwartet[i].second);
    // The declared name is also the printable type name.
    EXPECT_EQ(ASM_type_To_String(v.Typ), v.Name);
  }
}

// Both tables are used from index 1 and name registers by number.
TEST(Register_Tabellen, NameConsecutiveRegisters) {
  // Index i names register i - 1, so index 1 is "R0" and index 16 is "R15".
  for (int i = 1; i <= 16; ++i)
    EXPECT_EQ(Parameter_Register_Tabelle[i], "R" + std::to_string(i - 1));
  // Index i names register i + 15, so index 1 is "R16" and index 14 is "R29".
  for (int i = 1; i <= 14; ++i)
    EXPECT_EQ(Rettungs_Register_Tabelle[i], "R" + std::to_string(i + 15));
}

}  // namespace
}  // namespace tivora
