// The words of AVR assembler text that the assembler tab colours: every
// instruction mnemonic the assembler avra knows (the whole AVR instruction
// set with its aliases, without the XMEGA-only DES, LAC, LAS, LAT and XCH,
// which avra does not assemble), the directives and functions of the
// assembler, and the register names.
#pragma once

#include <array>
#include <string_view>

namespace tivora {

inline constexpr std::array<std::string_view, 114> AVR_Befehle = {
    "ADC", "ADD", "ADIW", "AND", "ANDI", "ASR", "BCLR", "BLD", "BRBC", "BRBS",
    "BRCC", "BRCS", "BREAK", "BREQ", "BRGE", "BRHC", "BRHS", "BRID", "BRIE", "BRLO",
    "BRLT", "BRMI", "BRNE", "BRPL", "BRSH", "BRTC", "BRTS", "BRVC", "BRVS", "BSET",
    "BST", "CALL", "CBI", "CBR", "CLC", "CLH", "CLI", "CLN", "CLR", "CLS",
    "CLT", "CLV", "CLZ", "COM", "CP", "CPC", "CPI", "CPSE", "DEC", "EICALL",
    "EIJMP", "ELPM", "EOR", "FMUL", "FMULS", "FMULSU", "ICALL", "IJMP", "IN", "INC",
    "JMP", "LD", "LDD", "LDI", "LDS", "LPM", "LSL", "LSR", "MOV", "MOVW",
    "MUL", "MULS", "MULSU", "NEG", "NOP", "OR", "ORI", "OUT", "POP", "PUSH",
    "RCALL", "RET", "RETI", "RJMP", "ROL", "ROR", "SBC", "SBCI", "SBI", "SBIC",
    "SBIS", "SBIW", "SBR", "SBRC", "SBRS", "SEC", "SEH", "SEI", "SEN", "SER",
    "SES", "SET", "SEV", "SEZ", "SLEEP", "SPM", "ST", "STD", "STS", "SUB",
    "SUBI", "SWAP", "TST", "WDR",
};

// Directives and functions of the assembler (written with "." or as
// functions in expressions).
inline constexpr std::array<std::string_view, 27> ASM_Direktiven = {
    "ABS",  "BYTE",    "BYTE2", "BYTE3", "BYTE4", "CSEG", "DB",     "DEFINED", "DSEG",
    "DW",   "EQU",     "EXP2",  "FRAC",  "HIGH",  "HWRD", "INCLUDE", "INT",    "LIST",
    "LOG2", "LOW",     "LWRD",  "NOLIST", "ORG",  "PAGE", "Q15",    "Q7",      "STRLEN",
};

// Register names besides R0 to R31.
inline constexpr std::array<std::string_view, 9> ASM_Zeigerregister = {
    "X", "XH", "XL", "Y", "YH", "YL", "Z", "ZH", "ZL",
};

}  // namespace tivora
