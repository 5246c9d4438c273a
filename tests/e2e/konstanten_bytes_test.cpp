// Every byte of a text or character constant reaches the assembler text
// safely: as a number in data and instructions, escaped in comment lines.
// The stored bytes are checked in the simulator.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "compiler/backend/statement_ausgabe.h"
#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

// No byte of the assembler text ends a line early or is lost: only the line
// feed and the tab of all control characters occur.
void Keine_Steuerzeichen(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\t') continue;
    ASSERT_TRUE(c >= 0x20 && c != 0x7F) << "byte " << int{c} << " at " << i;
  }
}

// The smallest case: an unused string constant holding a NUL byte.
TEST(KonstantenBytes, UnusedStringConstantWithNulAssembles) {
  auto u = Uebersetzen(std::string("PROGRAM P;\nDEVICE = ATMEGA8;\nCONST S : STRING = 'a") + '\0' +
                       "b';\nBEGIN\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  const std::string text = u->asm_text();
  Keine_Steuerzeichen(text);
  EXPECT_NE(text.find("; .equ        S  =  'a\\x00b' ; STRING\n"), std::string::npos) << text;
  EXPECT_NE(text.find("; S (C) STRING Wert='a\\x00b'\n"), std::string::npos) << text;
}

// One byte in each place a constant's bytes go: a CHAR constant, a CHAR
// literal, a string literal, a CHAR constant array, a CASE label, the
// comment of an interrupt vector, and the comments that show them. The
// program stores each and counts timer interrupts; an interrupt vector
// whose comment ended in a backslash lost its .ORG line to the comment.
TEST(KonstantenBytes, EveryByteIsStoredExactly) {
  for (const uint8_t b : {0x00, 0x01, 0x09, 0x0C, 0x1B, 0x5C, 0x7F, 0x80, 0xE4, 0xFF}) {
    SCOPED_TRACE(int{b});
    const std::string c(1, static_cast<char>(b));
    const std::string quelle =
        "PROGRAM P;\nDEVICE = ATMEGA328P;\n"
        "ISR_LISTE(17, 'OVF0addr', 'T0', 'Zeitgeber " + c + "\\');\n"
        "CONST S : STRING = 'a" + c + "b';\n  C : CHAR = '" + c + "';\n"
        "  TAB : ARRAY[0..2] OF CHAR = ('x', '" + c + "', 'y');\n"
        "VAR T : STRING[6];\n  X, Y, Z, K : CHAR;\n  N, W : WORD;\n"
        "ISR T0;\nBEGIN\n  N := N + 1;\nEND T0;\n"
        "BEGIN\n  X := C;\n  Y := '" + c + "';\n  T := 'x" + c + "y';\n  Z := TAB[1];\n"
        "  CASE X OF\n    '" + c + "': K := 'k'; |\n  ELSE\n    K := 'e';\n  ENDCASE;\n"
        "ASM;\n        ldi r16, 2\n        out TCCR0B, r16\n        ldi r16, 1\n        sts TIMSK0, r16\nENDASM;\n"
        "  ENABLEINTS;\n  FOR W := 1 TO 3000 DO\n    NOP;\n  ENDFOR;\n  DISABLEINTS;\nEND P.\n";
    auto u = Uebersetzen(quelle);
    ASSERT_TRUE(u->ok()) << u->bericht();
    Keine_Steuerzeichen(u->asm_text());
    sim::Simulator s = Simulieren(*u, "ATMEGA328P");
    ASSERT_EQ(s.bis_halt().ende, sim::Laufende::Halteschleife);
    EXPECT_EQ(s.wert("X"), b);
    EXPECT_EQ(s.wert("Y"), b);
    EXPECT_EQ(s.bytes("T", 4), (std::vector<uint8_t>{3, 'x', b, 'y'}));
    EXPECT_EQ(s.wert("Z"), b);
    EXPECT_EQ(s.wert("K"), uint8_t{'k'});
    EXPECT_GT(s.wert("N", 2), 10u) << "the timer interrupt reached its routine";
  }
}

// A comment line of an inline assembler block that ends in a backslash
// (after "//", where the scanner takes any character) does not take the
// instruction below it.
TEST(KonstantenBytes, AssemblerCommentEndingInBackslashKeepsTheNextLine) {
  auto u = Uebersetzen(
      "PROGRAM P;\nDEVICE = ATMEGA8;\nVAR A : BYTE;\nBEGIN\nASM;\n; Pfad // C:\\\n        ldi r16, 42\n"
      "        sts A, r16\nENDASM;\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  EXPECT_NE(u->asm_text().find("; Pfad // C:\\x5C\nldi r16, 42\n"), std::string::npos) << u->asm_text();
  sim::Simulator s = Simulieren(*u, "ATMEGA8");
  ASSERT_EQ(s.bis_halt(100000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(s.wert("A"), 42u);
}

TEST(KonstantenBytes, CommentLinesShowControlCharactersEscaped) {
  struct Fall {
    std::string zeile, erwartet;
  };
  const std::vector<Fall> faelle = {
      {std::string("; a") + '\0' + "b\x1B\x7F\x0C", "; a\\x00b\\x1B\\x7F\\x0C"},
      {"; Tab\tbleibt, \xE4 auch", "; Tab\tbleibt, \xE4 auch"},
      {"; endet mit \\", "; endet mit \\x5C"},
      {"; \\ in der Mitte", "; \\ in der Mitte"},
      {std::string("        LDI        R16, 'A'"), "        LDI        R16, 'A'"},
      {std::string("nop ; \x1B kein Kommentar am Anfang"), "nop ; \x1B kein Kommentar am Anfang"},
  };
  for (const Fall& f : faelle) {
    std::string z = f.zeile;
    Kommentarzeile_sichern(z);
    EXPECT_EQ(z, f.erwartet);
  }
  // Every length up to several blocks of bytes tested together, each byte
  // at every place behind the ";", among tabs and bytes from 0x80: only
  // control characters and DEL are escaped.
  for (std::size_t laenge = 1; laenge <= 40; ++laenge) {
    for (std::size_t stelle = 1; stelle < laenge; ++stelle) {
      for (const unsigned char c : {0x00, 0x01, 0x09, 0x1F, 0x20, 0x7E, 0x7F, 0x80, 0xFF}) {
        std::string z(laenge, 'x');
        z[0] = ';';
        if (laenge > 3) z[laenge / 2 == stelle ? 1 : laenge / 2] = '\t';
        z[stelle] = static_cast<char>(c);
        std::string erwartet = z;
        if ((c < 0x20 && c != 0x09) || c == 0x7F) {
          char zahl[8];
          std::snprintf(zahl, sizeof zahl, "\\x%02X", c);
          erwartet.replace(stelle, 1, zahl);
        }
        Kommentarzeile_sichern(z);
        ASSERT_EQ(z, erwartet) << "Laenge " << laenge << ", Stelle " << stelle << ", Byte " << int{c};
      }
    }
  }
}

// Bytes that cannot stand in a constant get a German error at the source:
// a line end inside a string ends the string, and a CHAR holds one byte
// (a letter that UTF-8 writes in two bytes does not fit).
TEST(KonstantenBytes, WhatCannotBeAConstantIsAnErrorAtTheSource) {
  struct Fall {
    std::string deklaration, modul, text;
  };
  const std::vector<Fall> faelle = {
      {"CONST S : STRING = 'a\rb';", "Compiler/Scanner", "Zeichenkette nicht abgeschlossen"},
      {"CONST S : STRING = 'a\nb';", "Compiler/Scanner", "Zeichenkette nicht abgeschlossen"},
      {"CONST C : CHAR = '\xC3\xA4';", "ZwischenCode/CONST_WERT_ueberpruefen",
       "Einer Char-Konstante kann nur ein Zeichen (ein Byte) zugewiesen werden (\xC3\xA4: 2 Bytes)"},
      {"CONST C : CHAR = 'ab';", "ZwischenCode/CONST_WERT_ueberpruefen",
       "Einer Char-Konstante kann nur ein Zeichen (ein Byte) zugewiesen werden (ab: 2 Bytes)"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.deklaration);
    auto u = Uebersetzen("PROGRAM P;\nDEVICE = ATMEGA8;\n" + f.deklaration + "\nBEGIN\nEND P.\n");
    EXPECT_EQ(u->fehler.Modul, f.modul);
    EXPECT_EQ(u->fehler.Fehlertext, f.text);
    EXPECT_EQ(u->fehler.Zeile, 2);
    EXPECT_FALSE(u->assembler_gelaufen);
  }
  // A character literal in an assignment is checked alike.
  auto u = Uebersetzen("PROGRAM P;\nDEVICE = ATMEGA8;\nVAR X : CHAR;\nBEGIN\n  X := 'ab';\nEND P.\n");
  EXPECT_EQ(u->fehler.Fehlertext,
            "Einer Char-Konstante kann nur ein Zeichen (ein Byte) zugewiesen werden (ab: 2 Bytes)");
  EXPECT_EQ(u->fehler.Zeile, 4);
}

}  // namespace
}  // namespace tivora::test
