// The statements INC, DEC, SHL, SHR, SETBIT, CLEARBIT, LOOP and the ends of
// the nested statements, generated from hand-filled tables: the instructions
// they append for every type and storage (also a WORD on an odd register
// pair and a controller without MOVW), their comments and their messages.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "compiler/backend/statement_ausgabe.h"
#include "compiler/codegen/zwc.h"
#include "compiler/frontend/compiler.h"
#include "compiler/frontend/fehler.h"
#include "platform/programmverzeichnis.h"
#include "tests/kompilieren.h"
#include "tests/test_host.h"
#include "tools/controller_tabelle.h"

namespace tivora::test {
namespace {

// Each test builds a fresh Erzeugung, fills its name, procedure and bit tables by hand (mostly
// through Namen_eintragen), then calls one statement method of ZWC_class, directly or through
// Ausfuehren. It checks three results: the rendered statement table, the comment on each
// statement, and the message left in Fehler_class. Rendering and comment listing both start at
// statement index 1, so a generator that appended nothing still has STM_TAB_counter equal to 1.
// Each case table feeds a parameterized test, and a PrintTo overload plus a name lambda label the
// cases by operation and operand.
Controller_Tabelle& Controller() { return Geladene_Controller_Tabelle(); }

// Instruction lines without the indent and with single blanks: "LDS R16, B".
std::string Normalisiert(const std::string& zeile) {
  std::string n;
  for (char c : zeile) {
    // A blank is dropped at the start or right after another blank, so leading indent vanishes and
    // runs of blanks shrink to one; only the space character is treated this way. Example: "
    // LDS   R16, B" becomes "LDS R16, B".
    if (c == ' ' && (n.empty() || n.back() == ' ')) continue;
    n += c;
  }
  while (!n.empty() && n.back() == ' ') n.pop_back();
  return n;
}

// A code generator whose tables the test fills by hand; nothing is parsed,
// so reports carry the empty position.
struct Erzeugung {
  Test_Host host;
  Fehler_class fehler;
  // Members are built in declaration order, so host and fehler must stay declared above compiler,
  // and compiler above z, because each is handed to the next one's constructor.
  Compiler_class compiler{fehler, host};
  ZWC_class z{fehler, host, compiler, Controller()};

  // The reset comes first so the later setup writes into freshly reset tables. MOVW is on by
  // default, and cases without it switch it off per test.
  Erzeugung() {
    z.Ruecksetzen_vor_Kompilieren();
    z.hat_MOVW = true;
    z.PROC_akt()->Name = "P";
  }

  // Writes the record at the current NAME_TAB_counter and then advances it, so entries keep the
  // order in which they are registered.
  void Name(const std::string& name, ANW_Art art, int32_t typ, const std::string& wert = {}) {
    NT_REC r;
    r.Name = name;
    r.ANW_Type = art;
    r.ASM_type = typ;
    r.Wert = wert;
    z.NAME_TAB.Eintrag_setzen(z.NAME_TAB_counter++, r);
  }

  // A parameter ('L') or local ('D') of the procedure being compiled.
  void Lokal(const std::string& name, ANW_Art art, int32_t typ, const std::vector<std::string>& reg) {
    // The name table entry is needed as well, so that the name is found by lookup before its
    // procedure parameter is searched.
    Name(name, art, typ);
    PROC_REC* p = z.PROC_akt();
    PROC_PAR_REC* e = p->Parameter.schreiben(p->naechster_Parameter++);
    e->Name = name;
    e->ASM_type = typ;
    e->ANW_Type = art;
    // Register slots are numbered from 1 in the given order, so {"R1", "R2"} puts R1 in slot 1
    // (low byte) and R2 in slot 2.
    for (std::size_t i = 0; i < reg.size(); ++i) e->Register.setzen(static_cast<int32_t>(i + 1), reg[i]);
  }

  void Bit(const std::string& name, const std::string& traeger, int32_t traeger_typ, uint8_t position,
           ANW_Art traeger_art = ANW_Variable) {
    Name(name, ANW_Bitvariable, TYP_BIT);
    // ASSERT_TRUE in a void function returns early on failure, leaving the name entered without a
    // bit record. The record is written at the counter value after the increment.
    ASSERT_TRUE(z.Inc_BIT_LIS_counter());
    BIT_RECORD* b = z.BIT_LIS_REC.schreiben(z.BIT_LIS_counter);
    b->Name = name;
    b->Traeger_Name = traeger;
    b->Traeger_ASM_type = traeger_typ;
    b->Traeger_ANW_Type = traeger_art;
    b->Bit_Position = position;
  }

  // The statements from `von` on, rendered and joined by " / ".
  std::string Code(int32_t von = 1) const {
    std::string c;
    // One output context and one library list are shared by all rendered statements, as in a
    // single pass over the table.
    Ausgabe_Kontext k;
    Bibliotheksliste b;
    // Index 0 is never rendered; with STM_TAB_counter 4, statements 1 to 3 are output and all
    // their lines are joined in order.
    for (int32_t i = von; i < z.STM_TAB_counter; ++i) {
      std::vector<std::string> zeilen;
      Statement_ausgeben(z.STM_TAB[i], k, zeilen, b);
      for (const auto& l : zeilen) c += (c.empty() ? "" : " / ") + Normalisiert(l);
    }
    return c;
  }

  // The comments of the statements from `von` on, each as "index:comment"
  // counted from `von`.
  std::vector<std::string> Kommentare(int32_t von = 1) const {
    std::vector<std::string> k;
    for (int32_t i = von; i < z.STM_TAB_counter; ++i) {
      // Statements without a comment are skipped, so the indices show which statement carried the
      // comment; statement 1 is reported as "0:".
      if (!z.STM_TAB[i].S1.empty()) k.push_back(std::to_string(i - von) + ":" + z.STM_TAB[i].S1);
    }
    return k;
  }

  std::string meldung() const {
    // Gives the same "Modul|Text" form as the expected strings in the message tables, or "kein
    // Fehler" when nothing was reported.
    if (!fehler.Fehler_vorhanden) return "kein Fehler";
    return fehler.Modul + "|" + fehler.Fehlertext;
  }
};

// Globals of every type, parameters and locals in registers; LW lies on the
// odd pair R1:R2 (after a BYTE parameter in R0), LE on the even pair R4:R5.
void Namen_eintragen(Erzeugung& e) {
  e.Name("B", ANW_Variable, TYP_BYTE);
  e.Name("C", ANW_Variable, TYP_CHAR);
  e.Name("W", ANW_Variable, TYP_WORD);
  e.Name("D", ANW_Variable, TYP_DWORD);
  e.Name("O", ANW_Variable, TYP_BOOLEAN);
  e.Name("Y", ANW_Variable, TYP_CURRENCY);
  e.Name("S", ANW_Variable, TYP_STRING);
  e.Name("PB", ANW_Variable, TYP_BYTECONREG);
  e.Name("WR", ANW_Variable, TYP_WORDCONREG);
  e.Name("BV", ANW_Variable, TYP_BYTECONVAR);
  e.Name("WV", ANW_Variable, TYP_WORDCONVAR);
  // K is a constant, not a variable, and is used by the cases where a constant operand is
  // reported.
  e.Name("K", ANW_Konstante, TYP_BYTE, "0x05");
  e.Lokal("P0", ANW_Parameter, TYP_BYTE, {"R0"});
  e.Lokal("LW", ANW_Parameter, TYP_WORD, {"R1", "R2"});
  e.Lokal("LB", ANW_Parameter, TYP_BYTE, {"R3"});
  e.Lokal("LE", ANW_Lokal, TYP_WORD, {"R4", "R5"});
  e.Lokal("LD", ANW_Lokal, TYP_DWORD, {"R6", "R7", "R8", "R9"});
  e.Lokal("LC", ANW_Lokal, TYP_CHAR, {"R10"});
  // BI is bit 1 of the global B; its bit kind makes the INC and SHL cases on it report instead of
  // generating code.
  e.Bit("BI", "B", TYP_BYTE, 1);
  // A name the symbol table knows as a parameter, but not the procedure.
  e.Name("Q", ANW_Parameter, TYP_BYTE);
}

// The order of these values indexes kOpName, and every value not listed in the switch below ends
// up as CLEARBIT.
enum Op { INC, DEC, SHL, SHR, SETBIT, CLEARBIT };

// Returns the method's own result. That result is not an error flag: the message table expects
// true for several reported errors, so tests always check meldung as well.
bool Ausfuehren(ZWC_class& z, Op op, const std::string& name) {
  switch (op) {
    case INC: return z.INC_var_lesen(name);
    case DEC: return z.DEC_var_lesen(name);
    case SHL: return z.SHL_var_lesen(name);
    case SHR: return z.SHR_var_lesen(name);
    case SETBIT: return z.SETBIT_var_lesen(name);
    default: return z.CLEARBIT_var_lesen(name);
  }
}

// Must list the names in the order of Op, because it is indexed by an Op value.
const char* kOpName[] = {"INC", "DEC", "SHL", "SHR", "SETBIT", "CLEARBIT"};

// ---------------------------------------------------------------------------
// INC, DEC, SHL, SHR

struct Schrittfall {
  Op op;
  const char* name;
  // Copied into hat_MOVW after the names are entered and before the statement method runs.
  bool movw;
  const char* code;
  // Expected text of the first appended statement's comment; no other appended statement may carry
  // one.
  const char* kommentar;
};

// The prefix ends in " / " and the suffix begins with one, so ld + body + sd joins into one line
// list exactly as Code renders it.
const char* const kLadenD = "LDS R16, D / LDS R17, D+1 / LDS R18, D+2 / LDS R19, D+3 / ";
const char* const kSpeichernD = " / STS D, R16 / STS D+1, R17 / STS D+2, R18 / STS D+3, R19";

std::vector<Schrittfall> Schrittfaelle() {
  const std::string ld = kLadenD, sd = kSpeichernD;
  static std::vector<std::string> texte;  // keeps the composed texts alive
  // Stores each composed string in the static vector and hands back its characters, so literal and
  // composed texts can share the const char* fields.
  auto t = [](std::string s) { return texte.emplace_back(std::move(s)).c_str(); };
  // DWORD INC and DEC use a zero register with carry set, so a carry or borrow ripples upward.
  // Example: D = 0x000000FF gives R16 = FF+0+1 = 00 with carry, R17 = 00+0+1 = 01, and D becomes
  // 0x00000100. Word shifts go through R16:R17, and SHR starts at the high byte so the carry moves
  // downward. Register words with MOVW are copied as a pair into R25:R24 for ADIW or SBIW, while
  // SHL and SHR change the registers in place.
  return {
      // Globals in memory.
      {INC, "B", true, "LDS R16, B / INC R16 / STS B, R16", "; INC(B) - Byte"},
      {INC, "C", true, "LDS R16, C / INC R16 / STS C, R16", "; INC(C) - Byte"},
      {DEC, "C", true, "LDS R16, C / DEC R16 / STS C, R16", "; DEC(C) - Byte"},
      {INC, "W", true, "LDS R24, W / LDS R25, W+1 / ADIW R25:R24, 1 / STS W, R24 / STS W+1, R25", "; INC(W) - Word"},
      {INC, "W", false, "LDS R24, W / LDS R25, W+1 / ADIW R25:R24, 1 / STS W, R24 / STS W+1, R25", "; INC(W) - Word"},
      {INC, "D", true, t(ld + "CLR R24 / SEC / ADC R16, R24 / ADC R17, R24 / ADC R18, R24 / ADC R19, R24" + sd),
       "; INC(D) - DWord"},
      {DEC, "B", true, "LDS R16, B / DEC R16 / STS B, R16", "; DEC(B) - Byte"},
      {DEC, "W", true, "LDS R24, W / LDS R25, W+1 / SBIW R25:R24, 1 / STS W, R24 / STS W+1, R25", "; DEC(W) - Word"},
      {DEC, "D", true, t(ld + "CLR R24 / SEC / SBC R16, R24 / SBC R17, R24 / SBC R18, R24 / SBC R19, R24" + sd),
       "; DEC(D) - DWord"},
      {SHL, "B", true, "LDS R16, B / LSL R16 / STS B, R16", "; SHL(B) - Byte"},
      {SHL, "W", true, "LDS R16, W / LDS R17, W+1 / LSL R16 / ROL R17 / STS W, R16 / STS W+1, R17", "; SHL(W) - Word"},
      {SHL, "D", true, t(ld + "LSL R16 / ROL R17 / ROL R18 / ROL R19" + sd), "; SHL(D) - DWord"},
      {SHR, "B", true, "LDS R16, B / LSR R16 / STS B, R16", "; SHR(B) - Byte"},
      {SHR, "W", true, "LDS R16, W / LDS R17, W+1 / LSR R17 / ROR R16 / STS W, R16 / STS W+1, R17", "; SHR(W) - Word"},
      {SHR, "D", true, t(ld + "LSR R19 / ROR R18 / ROR R17 / ROR R16" + sd), "; SHR(D) - DWord"},
      // Parameters and locals in their registers.
      {INC, "LB", true, "INC R3", "; INC(LB) - Byte"},
      {INC, "LC", true, "INC R10", "; INC(LC) - Byte"},
      {DEC, "LB", true, "DEC R3", "; DEC(LB) - Byte"},
      {SHL, "LB", true, "LSL R3", "; SHL(LB) - Byte"},
      {SHR, "LB", true, "LSR R3", "; SHR(LB) - Byte"},
      {INC, "LE", true, "MOVW R25:R24, R5:R4 / ADIW R25:R24, 1 / MOVW R5:R4, R25:R24", "; INC(LE) - Word"},
      {DEC, "LE", true, "MOVW R25:R24, R5:R4 / SBIW R25:R24, 1 / MOVW R5:R4, R25:R24", "; DEC(LE) - Word"},
      {INC, "LE", false, "MOV R24, R4 / MOV R25, R5 / ADIW R25:R24, 1 / MOV R4, R24 / MOV R5, R25", "; INC(LE) - Word"},
      {DEC, "LE", false, "MOV R24, R4 / MOV R25, R5 / SBIW R25:R24, 1 / MOV R4, R24 / MOV R5, R25", "; DEC(LE) - Word"},
      // MOVW copies even pairs only: the odd pair R1:R2 goes byte by byte.
      {INC, "LW", true, "MOV R24, R1 / MOV R25, R2 / ADIW R25:R24, 1 / MOV R1, R24 / MOV R2, R25", "; INC(LW) - Word"},
      {DEC, "LW", true, "MOV R24, R1 / MOV R25, R2 / SBIW R25:R24, 1 / MOV R1, R24 / MOV R2, R25", "; DEC(LW) - Word"},
      {SHL, "LE", true, "LSL R4 / ROL R5", "; SHL(LE) - Word"},
      {SHR, "LW", true, "LSR R2 / ROR R1", "; SHR(LW) - Word"},
      {INC, "LD", true, "CLR R24 / SEC / ADC R6, R24 / ADC R7, R24 / ADC R8, R24 / ADC R9, R24", "; INC(LD) - DWord"},
      {DEC, "LD", true, "CLR R24 / SEC / SBC R6, R24 / SBC R7, R24 / SBC R8, R24 / SBC R9, R24", "; DEC(LD) - DWord"},
      {SHL, "LD", true, "LSL R6 / ROL R7 / ROL R8 / ROL R9", "; SHL(LD) - DWord"},
      {SHR, "LD", true, "LSR R9 / ROR R8 / ROR R7 / ROR R6", "; SHR(LD) - DWord"},
  };
}

class SteuerungSchritteTabelle : public ::testing::TestWithParam<Schrittfall> {};

// Googletest prints this instead of raw bytes when a case fails, for example "INC(LE)".
void PrintTo(const Schrittfall& f, std::ostream* os) { *os << kOpName[f.op] << "(" << f.name << ")"; }

TEST_P(SteuerungSchritteTabelle, AppendTheseInstructionsWithTheCommentOnTheFirst) {
  const Schrittfall& f = GetParam();
  Erzeugung e;
  Namen_eintragen(e);
  // Set after Namen_eintragen and before the call, so only the code generation sees the changed
  // flag.
  e.z.hat_MOVW = f.movw;
  EXPECT_TRUE(Ausfuehren(e.z, f.op, f.name));
  EXPECT_EQ(e.meldung(), "kein Fehler");
  EXPECT_EQ(e.Code(), f.code);
  // Exactly one comment is expected, on the first appended statement.
  EXPECT_EQ(e.Kommentare(), std::vector<std::string>{std::string("0:") + f.kommentar});
}

INSTANTIATE_TEST_SUITE_P(Steuerung, SteuerungSchritteTabelle, ::testing::ValuesIn(Schrittfaelle()),
                         [](const auto& info) {
                           // Case names must be unique. The index guarantees this even where
                           // operation, name and MOVW flag repeat, for example the fifth case is
                           // named "INC_W_ohne_MOVW_4".
                           return std::string(kOpName[info.param.op]) + "_" + info.param.name +
                                  (info.param.movw ? "" : "_ohne_MOVW") + "_" + std::to_string(info.index);
                         });

// ---------------------------------------------------------------------------
// SETBIT and CLEARBIT

struct Bitfall {
  const char* traeger;
  int32_t typ;
  uint8_t position;
  // The CLEARBIT code is obtained from this text by Loeschen, so a clear case needs no separate
  // expected string.
  const char* setzen;  // code of SETBIT; CLEARBIT has SBI->CBI, SBR->CBR
};

// For memory words and dwords only the byte holding the bit is touched: offset position/8 and mask
// bit position%8. Example: W bit 12 gives W+1 with 0b00010000, and D bit 20 gives D+2 with
// 0b00010000. A register word's low bit 2 still uses a plain SBI, while WV uses the guarded pair
// sequence even for bit 5.
const Bitfall kBitfaelle[] = {
    {"PB", TYP_BYTECONREG, 3, "SBI PB, 3"},
    {"PB", TYP_BYTECONREG, 7, "SBI PB, 7"},
    {"WR", TYP_WORDCONREG, 2, "SBI WR, 2"},
    // A 16-bit register is changed as a pair, low byte read first and
    // written last, with interrupts held off.
    {"WR", TYP_WORDCONREG, 10,
     "IN R20, SREG / CLI / IN R16, WR / IN R17, WR+1 / SBR R17, 0b00000100 / OUT WR+1, R17 / OUT WR, R16 / "
     "OUT SREG, R20"},
    {"WR", TYP_WORDCONREG, 15,
     "IN R20, SREG / CLI / IN R16, WR / IN R17, WR+1 / SBR R17, 0b10000000 / OUT WR+1, R17 / OUT WR, R16 / "
     "OUT SREG, R20"},
    {"BV", TYP_BYTECONVAR, 7, "LDS R16, BV / SBR R16, 0b10000000 / STS BV, R16"},
    {"B", TYP_BYTE, 0, "LDS R16, B / SBR R16, 0b00000001 / STS B, R16"},
    {"WV", TYP_WORDCONVAR, 5,
     "IN R20, SREG / CLI / LDS R16, WV / LDS R17, WV+1 / SBR R16, 0b00100000 / STS WV+1, R17 / STS WV, R16 / "
     "OUT SREG, R20"},
    {"WV", TYP_WORDCONVAR, 8,
     "IN R20, SREG / CLI / LDS R16, WV / LDS R17, WV+1 / SBR R17, 0b00000001 / STS WV+1, R17 / STS WV, R16 / "
     "OUT SREG, R20"},
    {"W", TYP_WORD, 12, "LDS R16, W+1 / SBR R16, 0b00010000 / STS W+1, R16"},
    {"D", TYP_DWORD, 0, "LDS R16, D / SBR R16, 0b00000001 / STS D, R16"},
    {"D", TYP_DWORD, 9, "LDS R16, D+1 / SBR R16, 0b00000010 / STS D+1, R16"},
    {"D", TYP_DWORD, 20, "LDS R16, D+2 / SBR R16, 0b00010000 / STS D+2, R16"},
    {"D", TYP_DWORD, 31, "LDS R16, D+3 / SBR R16, 0b10000000 / STS D+3, R16"},
};

std::string Loeschen(std::string code) {
  for (const auto& [von, zu] : {std::pair<std::string, std::string>{"SBI ", "CBI "}, {"SBR ", "CBR "}}) {
    // Search resumes at the replaced spot; since the replacement has the same length and no longer
    // matches, each occurrence is changed once. Example: "SBR R16, 0b00000001" becomes "CBR R16,
    // 0b00000001" with the mask unchanged.
    for (std::size_t p = code.find(von); p != std::string::npos; p = code.find(von, p)) code.replace(p, 4, zu);
  }
  return code;
}

class SteuerungBitsTabelle : public ::testing::TestWithParam<Bitfall> {};

// The int cast makes the uint8_t position print as a number rather than a character.
void PrintTo(const Bitfall& f, std::ostream* os) { *os << f.traeger << " bit " << int(f.position); }

TEST_P(SteuerungBitsTabelle, SetAndClearTheBitInItsCarrier) {
  const Bitfall& f = GetParam();
  // Each pass gets its own generator, so the SETBIT output is not in the table when CLEARBIT is
  // checked.
  for (const bool setzen : {true, false}) {
    Erzeugung e;
    Namen_eintragen(e);
    // X is a second bit entry after BI, carried by the case's own carrier, type and position as a
    // global variable.
    e.Bit("X", f.traeger, f.typ, f.position);
    EXPECT_TRUE(Ausfuehren(e.z, setzen ? SETBIT : CLEARBIT, "X"));
    EXPECT_EQ(e.meldung(), "kein Fehler");
    EXPECT_EQ(e.Code(), setzen ? std::string(f.setzen) : Loeschen(f.setzen));
    EXPECT_EQ(e.Kommentare(), std::vector<std::string>{setzen ? "0:; SetBit(X)" : "0:; ClearBit(X)"});
  }
}

INSTANTIATE_TEST_SUITE_P(Steuerung, SteuerungBitsTabelle, ::testing::ValuesIn(kBitfaelle), [](const auto& info) {
  // Carrier and position are unique across kBitfaelle, giving names such as "WR_10".
  return std::string(info.param.traeger) + "_" + std::to_string(info.param.position);
});

// ---------------------------------------------------------------------------
// Messages

struct Meldungsfall {
  Op op;
  const char* name;
  // Runs after Namen_eintragen, so it can add a bit on a carrier entered there.
  std::function<void(Erzeugung&)> vorbereiten;
  const char* erwartet;  // "Modul|Text"
  // Expected return value of the statement method, checked alongside the message.
  bool ergebnis;
};

// Setup for the cases that need only the common names.
void Nichts(Erzeugung&) {}

std::vector<Meldungsfall> Meldungsfaelle() {
  const std::string z = "ZwischenCode/";
  static std::vector<std::string> texte;
  auto t = [](std::string s) { return texte.emplace_back(std::move(s)).c_str(); };
  const std::string typ = " kann nur fuer Byte-, Word- oder DWord-Variablen genutzt werden";
  // Names not found and every SETBIT or CLEARBIT message expect false. Wrong types or kinds for
  // INC to SHR expect true while still reporting. Q is entered as a parameter that the procedure
  // lacks, so the report comes from lokalen_Parameter_suchen. Bit 9 on a BYTE carrier is reported
  // by BIT_TO_BITMaske.
  return {
      {INC, "X", Nichts, t(z + "INC_var_lesen|Name <X> der INC-Variablen konnte nicht gefunden werden"), false},
      {DEC, "X", Nichts, t(z + "DEC_var_lesen|Name <X> der DEC-Variablen konnte nicht gefunden werden"), false},
      {SHL, "X", Nichts, t(z + "SHL_var_lesen|Name <X> der SHL-Variablen konnte nicht gefunden werden"), false},
      {SHR, "X", Nichts, t(z + "SHR_var_lesen|Name <X> der SHR-Variablen konnte nicht gefunden werden"), false},
      {INC, "O", Nichts, t(z + "INC_var_lesen|INC" + typ), true},
      {INC, "Y", Nichts, t(z + "INC_var_lesen|INC" + typ), true},
      {DEC, "S", Nichts, t(z + "DEC_var_lesen|DEC" + typ), true},
      {INC, "PB", Nichts, t(z + "INC_var_lesen|INC" + typ), true},
      {DEC, "WV", Nichts, t(z + "DEC_var_lesen|DEC" + typ), true},
      {SHL, "C", Nichts, t(z + "SHL_var_lesen|SHL" + typ), true},
      {SHR, "C", Nichts, t(z + "SHR_var_lesen|SHR" + typ), true},
      {SHL, "LC", Nichts, t(z + "SHL_var_lesen|SHL" + typ), true},
      {INC, "BI", Nichts, t(z + "INC_var_lesen|Es koennen nur Variablen inkrementiert werden"), true},
      {DEC, "K", Nichts, t(z + "DEC_var_lesen|Es koennen nur Variablen dekrementiert werden"), true},
      {SHL, "BI", Nichts, t(z + "SHL_var_lesen|Es koennen nur Variablen geschiftet werden"), true},
      {SHR, "K", Nichts, t(z + "SHR_var_lesen|Es koennen nur Variablen geschiftet werden"), true},
      {INC, "Q", Nichts, t(z + "lokalen_Parameter_suchen|Der Parameter Q konnte nicht gefunden werden"), true},
      {SETBIT, "X", Nichts, t(z + "SETBIT_var_lesen|Name <X> der SETBIT-Variablen konnte nicht gefunden werden"),
       false},
      {CLEARBIT, "X", Nichts, t(z + "CLEARBIT_var_lesen|Name <X> der CLEARBIT-Variablen konnte nicht gefunden werden"),
       false},
      {SETBIT, "B", Nichts, t(z + "SETBIT_var_lesen|fuer SETBIT wird eine BIT-Variable benoetigt"), false},
      {CLEARBIT, "LB", Nichts, t(z + "CLEARBIT_var_lesen|fuer CLEARBIT wird eine BIT-Variable benoetigt"), false},
      {SETBIT, "X", [](Erzeugung& e) { e.Bit("X", "LB", TYP_BYTE, 1, ANW_Parameter); },
       t(z + "SETBIT_var_lesen|SETBIT ist nur fuer Register und globale Variablen programmiert"), false},
      {CLEARBIT, "X", [](Erzeugung& e) { e.Bit("X", "LD", TYP_DWORD, 1, ANW_Lokal); },
       t(z + "CLEARBIT_var_lesen|CLEARBIT ist nur fuer Register und globale Variablen programmiert"), false},
      {SETBIT, "X", [](Erzeugung& e) { e.Bit("X", "C", TYP_CHAR, 1); },
       t(z + "SETBIT_var_lesen|SETBIT fuer <CHAR> nicht programmiert"), false},
      {CLEARBIT, "X", [](Erzeugung& e) { e.Bit("X", "Y", TYP_CURRENCY, 1); },
       t(z + "CLEARBIT_var_lesen|CLEARBIT fuer <CURRENCY> nicht programmiert"), false},
      {SETBIT, "X", [](Erzeugung& e) { e.Bit("X", "B", TYP_BYTE, 9); },
       t(z + "BIT_TO_BITMaske|Der Bit-Wert muss zwischen 0 und 7 liegen (9)"), false},
  };
}

class SteuerungMeldungenTabelle : public ::testing::TestWithParam<Meldungsfall> {};

void PrintTo(const Meldungsfall& f, std::ostream* os) { *os << kOpName[f.op] << "(" << f.name << ")"; }

TEST_P(SteuerungMeldungenTabelle, AreReportedAndAppendNothing) {
  const Meldungsfall& f = GetParam();
  Erzeugung e;
  Namen_eintragen(e);
  f.vorbereiten(e);
  // The return value and the message are compared separately, because a true result can still come
  // with a report.
  EXPECT_EQ(Ausfuehren(e.z, f.op, f.name), f.ergebnis);
  EXPECT_EQ(e.meldung(), f.erwartet);
  // A counter of 1 means nothing was appended even when the result is true; on failure the stray
  // code is printed.
  EXPECT_EQ(e.z.STM_TAB_counter, 1) << e.Code();
}

INSTANTIATE_TEST_SUITE_P(Steuerung, SteuerungMeldungenTabelle, ::testing::ValuesIn(Meldungsfaelle()),
                         [](const auto& info) {
                           return std::string(kOpName[info.param.op]) + "_" + info.param.name + "_" +
                                  std::to_string(info.index);
                         });

// ---------------------------------------------------------------------------
// LOOP

TEST(SteuerungLoop, EachEndJumpsBackToItsOwnStart) {
  Erzeugung e;
  // Labels are numbered in the order loops open, and each end jumps back to the innermost loop
  // still open: the NOP sits in loop 02, and loop 03 opens and closes inside loop 01.
  e.z.loop_start();
  e.z.loop_start();
  e.z.nop();
  e.z.loop_end();
  e.z.loop_start();
  e.z.loop_end();
  e.z.loop_end();
  EXPECT_EQ(e.meldung(), "kein Fehler");
  EXPECT_EQ(e.Code(), "M_LOOP_01: / M_LOOP_02: / NOP / RJMP M_LOOP_02 / M_LOOP_03: / RJMP M_LOOP_03 / RJMP M_LOOP_01");
  EXPECT_EQ(e.Kommentare(),
            (std::vector<std::string>{"0:; LOOP - Start_Marke", "1:; LOOP - Start_Marke", "2:; NOP", "3:; LOOP - Ende",
                                      "4:; LOOP - Start_Marke", "5:; LOOP - Ende", "6:; LOOP - Ende"}));
}

TEST(SteuerungLoop, FiftyNestedAreAcceptedTheFiftyFirstIsReported) {
  Erzeugung e;
  // Fifty open loops fill statements 1 to 50, and the fifty-first start is refused by
  // Inc_LOOP_LIS_counter.
  for (int i = 0; i < 50; ++i) e.z.loop_start();
  EXPECT_EQ(e.meldung(), "kein Fehler");
  e.z.loop_start();
  EXPECT_EQ(e.meldung(),
            "ZwischenCode/Inc_LOOP_LIS_counter|Es duerfen nur maximal 50 LOOP-Schleifen ineinander aufgerufen werden");
  EXPECT_EQ(e.z.STM_TAB_counter, 51) << "the refused LOOP places no label";
}

TEST(SteuerungLoop, LoopsLeftOpenByAnEarlierCompilationAreForgotten) {
  Erzeugung e;
  for (int i = 0; i < 40; ++i) e.z.loop_start();
  // The reset discards the 40 still open loops, so fifty new ones fit and numbering restarts at 1.
  e.z.Ruecksetzen_vor_Kompilieren();
  for (int i = 0; i < 50; ++i) e.z.loop_start();
  for (int i = 0; i < 50; ++i) e.z.loop_end();
  EXPECT_EQ(e.meldung(), "kein Fehler");
  // Starts occupy 1 to 50 and ends 51 to 100. The first end targets the fiftieth label, written
  // M_LOOP_050, and the last end targets M_LOOP_01.
  EXPECT_EQ(e.z.STM_TAB[51].S2, "M_LOOP_050");
  EXPECT_EQ(e.z.STM_TAB[100].S2, "M_LOOP_01");
  // All fifty loops are closed, so one more end is reported as closed too often.
  e.z.loop_end();
  EXPECT_EQ(e.meldung(), "ZwischenCode/loop_end|LOOP-Schleife mehrfach beendet");
}

TEST(SteuerungLoop, NopIsOneStatement) {
  Erzeugung e;
  e.z.nop();
  EXPECT_EQ(e.Code(), "NOP");
  // A single NOP appends exactly one statement, at index 1, of kind STM_NOP.
  EXPECT_EQ(e.z.STM_TAB[1].Statement_Art, STM_NOP);
  EXPECT_EQ(e.Kommentare(), std::vector<std::string>{"0:; NOP"});
}

// ---------------------------------------------------------------------------
// Ends without an open statement

struct Endefall {
  const char* name;
  std::function<void(ZWC_class&)> ende;
  const char* erwartet;
};

// Each end is called on a fresh generator in which nothing was opened.
const Endefall kEnden[] = {
    {"IF", [](ZWC_class& z) { z.if_then_end(); }, "ZwischenCode/if_then_end|IF-THEN-Schleife mehrfach beendet"},
    {"WHILE", [](ZWC_class& z) { z.while_end(); }, "ZwischenCode/while_end|WHILE-Schleife mehrfach beendet"},
    {"FOR", [](ZWC_class& z) { z.FTD_Abschluss_der_Schleife(); },
     "ZwischenCode/FTD_Abschluss_der_Schleife|FOR TO DO-Schleife mehrfach beendet"},
    {"CASE", [](ZWC_class& z) { z.case_end(); }, "ZwischenCode/case_end|CASE-Schleife mehrfach beendet"},
    {"LOOP", [](ZWC_class& z) { z.loop_end(); }, "ZwischenCode/loop_end|LOOP-Schleife mehrfach beendet"},
};

class SteuerungEndenTabelle : public ::testing::TestWithParam<Endefall> {};

void PrintTo(const Endefall& f, std::ostream* os) { *os << f.name; }

TEST_P(SteuerungEndenTabelle, WithoutAnOpenStatementAreReported) {
  Erzeugung e;
  GetParam().ende(e.z);
  EXPECT_EQ(e.meldung(), GetParam().erwartet);
  // The reported end appends no statement, leaving the counter at 1.
  EXPECT_EQ(e.z.STM_TAB_counter, 1);
}

INSTANTIATE_TEST_SUITE_P(Steuerung, SteuerungEndenTabelle, ::testing::ValuesIn(kEnden),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tivora::test
