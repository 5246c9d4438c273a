// The intermediate code: one statement record per generated instruction or
// fixed instruction block, rendered to assembler text after the parse.
#pragma once

#include <cstdint>
#include <string>

namespace tivora {

// The kinds run densely from 1 to 119 with no gaps. Registerzugriff emits IN and LDS with the
// register as the first operand and the target second, and OUT and STS with the source register
// first and the register second.
enum STM_Art : int32_t {
  STM_Stack_init = 1,
  STM_cseg = 2,
  STM_ORG_0 = 3,
  STM_Marke = 4,
  STM_ADIW = 5,
  STM_BRCC = 6,
  STM_BRCS = 7,
  STM_BREQ = 8,
  STM_BRNE = 9,
  STM_BRTS = 10,
  STM_BRTC = 11,
  STM_CP = 12,
  STM_CPC = 13,
  STM_CLI = 14,
  STM_DEC_dword = 15,
  STM_DEC_2reg = 16,
  STM_DEC_2reg_carry = 17,
  STM_EIJMP = 18,
  STM_EICALL = 19,
  STM_ELPM = 20,
  STM_INC_dword = 21,
  STM_INC_2reg = 22,
  STM_INC_2reg_carry = 23,
  STM_ISR_Tabelle = 24,
  STM_JMP = 25,
  STM_MOV = 26,
  STM_MOVW = 27,
  STM_ORG = 28,
  // Also gives SREG back from R20 at the end of Interrupts_angehalten, which restores the
  // interrupt flag that CLI cleared.
  STM_OUT = 29,
  STM_RET = 30,
  STM_RETI = 31,
  STM_RJMP = 32,
  STM_ROL = 33,
  STM_ROR = 34,
  STM_LDS = 35,
  STM_LDI = 36,
  STM_LDI_LOW = 37,
  STM_LDI_HIGH = 38,
  STM_LDI_Byte3 = 39,
  STM_LSL = 40,
  STM_LSR = 41,
  STM_SBIW = 42,
  STM_STS = 43,
  STM_SEI = 44,
  STM_VERGL_A_curr = 45,
  STM_VERGL_B_curr = 46,
  STM_VERGL_C_curr = 47,
  STM_VERGL_byte = 48,
  STM_VERGL_CP_word = 49,
  STM_VERGL_CPC_word = 50,
  STM_CPI = 51,
  STM_LD = 52,
  STM_PUSH = 53,
  STM_POP = 54,
  STM_PUSH_R16 = 55,
  STM_PUSH_R16_2 = 56,
  STM_PUSH_R17 = 57,
  STM_PUSH_R17_2 = 58,
  STM_PUSH_R18 = 59,
  STM_PUSH_R19 = 60,
  STM_INC = 61,
  STM_INC_word = 62,
  STM_DEC = 63,
  STM_DEC_word = 64,
  STM_LSL_ROL = 65,
  STM_LSR_byte = 66,
  STM_LSR_ROR = 67,
  STM_NOP = 68,
  STM_AND = 69,
  STM_OR = 70,
  STM_CLR = 71,
  STM_SER = 72,
  STM_LPM = 73,
  STM_SBI = 74,
  STM_SBR = 75,
  STM_CBI = 76,
  STM_CBR = 77,
  STM_TST = 78,
  STM_BST = 79,
  STM_ST = 80,
  STM_RCALL = 81,
  STM_CALL = 82,
  // The low byte of a 16-bit pair is read with STM_IN_word, and its high byte with STM_IN_high on
  // the bare register name. A single byte defaults to STM_IN_byte.
  STM_IN_byte = 83,
  STM_IN_word = 84,
  STM_IN_high = 85,
  STM_zuw_op_add_byte = 86,
  STM_ADD = 87,
  STM_ADC = 88,
  STM_zuw_op_sub_byte = 89,
  STM_SUB = 90,
  STM_SBC = 91,
  STM_zuw_op_mul_byte = 92,
  STM_zuw_op_mul_word = 93,
  STM_zuw_op_mul_dword = 94,
  STM_zuw_op_div_byte = 95,
  STM_zuw_op_div_word = 96,
  STM_zuw_op_div_dword = 97,
  STM_zuw_op_add_curr = 98,
  STM_zuw_op_sub_curr = 99,
  STM_zuw_op_mul_curr = 100,
  STM_zuw_op_div_curr = 101,
  STM_ASM_Block = 102,
  STM_FOR_TO_byte = 103,
  STM_FOR_TO_word = 104,
  STM_FOR_TO_dword = 105,
  STM_FOR_DOWNTO_byte = 106,
  STM_FOR_DOWNTO_word = 107,
  STM_FOR_DOWNTO_dword = 108,
  STM_Bedingung = 109,
  STM_STRING_CONST_Laenge = 110,
  STM_STRING_CONST_kopieren = 111,
  STM_STRING_VAR_Laenge = 112,
  STM_STRING_VAR_kopieren = 113,
  STM_CHAR_anhaengen = 114,
  STM_STRING_speichern = 115,
  STM_ISR_Anfang = 116,
  STM_ISR_Ende = 117,
  STM_LDI_Adresse = 118,
  STM_ARRAY_lesen = 119,
};

// These bounds must stay equal to the first and last enumerators. Adding a kind after 119 means
// raising STM_ART_MAX and the range noted on Statement_Art.
inline constexpr int32_t STM_ART_MIN = 1;
inline constexpr int32_t STM_ART_MAX = 119;

// One intermediate statement.
struct STM_REC {
  // 0 lies below STM_ART_MIN, so an unwritten record can never be mistaken for any kind.
  int32_t Statement_Art = 0;  // kind 1..119, 0 while not written
  std::string S1;             // comment line written before the instructions
  std::string S2;             // first operand: source, target or label
  std::string S3;             // second operand: destination
};

// One entry of the interrupt vector list.
struct ISR_ZEILE_REC {
  std::string ORG;
  std::string ISR_Name;
  std::string Bemerkung;
  // Name_deklariert counts ISR_Name as declared only while this is set.
  bool benutzt = false;
};

// Together with ISR_LISTE.max_anzahl, this caps the scan in Name_deklariert, so any entry past 200
// is never checked.
inline constexpr int32_t Laenge_ISR_Liste = 200;

}  // namespace tivora
