/*
 * Tests the syntax-highlighting core. Word lists for the Pascal-like source, the assembler and the
 * listing files sort words into kinds. Zeile_zerlegen splits one line into coloured spans and
 * updates a brace-comment flag, which the caller must pass into the next line's call so that a
 * comment can span several lines. Blocktiefe_Aenderung combines a line's spans with the flag's
 * value before and after the line to get a change in fold depth. The helper Teile renders spans as
 * "text:kind" strings, so a whole line can be checked in one comparison.
 */
#include "ide/kern/hervorhebung.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tivora {
namespace {

// Linear, case-sensitive search: true only when the exact word is present.
bool Hat(const std::vector<std::string>& liste, const std::string& wort) {
  return std::find(liste.begin(), liste.end(), wort) != liste.end();
}

TEST(Hervorhebung, TraceListsHoldTokenAndRuleNamesWithoutBrackets) {
  const std::vector<std::string> ut = UT_Namen_Liste();
  EXPECT_TRUE(Hat(ut, "UT_DEZI_ZAHL"));
  EXPECT_TRUE(Hat(ut, "UT_PAR_ISRL_BEZ"));
  EXPECT_TRUE(Hat(ut, "KEIN_UT"));
  for (const std::string& w : ut) {
    // Names must come back bare, with none of the "<", ">", "*" or blank characters of the grammar
    // notation left in them.
    EXPECT_EQ(w.find_first_of("<>* "), std::string::npos) << w;
  }
  // The list must come back in ascending byte order.
  EXPECT_TRUE(std::is_sorted(ut.begin(), ut.end()));
  const std::vector<std::string> rb = RB_Namen_Liste();
  EXPECT_TRUE(Hat(rb, "RB_PROG"));
  EXPECT_TRUE(Hat(rb, "RB_KEINER"));
  EXPECT_TRUE(Hat(rb, "RB_ISR_LISTE2"));
}

TEST(Hervorhebung, SourceListsComeFromTheCompilersTables) {
  // The device names are passed in mixed case, and the lookups below show that matching ignores
  // case: "isr_liste", "Currency" and "ATmega8" all find their kind.
  const Wortlisten l = PAS_Wortlisten({"ATMEGA328P", "atmega8"});
  EXPECT_EQ(l.Art("isr_liste"), Wortart::Schluesselwort);
  EXPECT_EQ(l.Art("ENDWHILE"), Wortart::Schluesselwort);
  EXPECT_EQ(l.Art("Currency"), Wortart::Konstante);
  EXPECT_EQ(l.Art("WORDCONVAR"), Wortart::Konstante);
  EXPECT_EQ(l.Art("ATmega8"), Wortart::Objekt);
  // A plain identifier and the empty string both fall back to Normal.
  EXPECT_EQ(l.Art("Zaehler"), Wortart::Normal);
  EXPECT_EQ(l.Art(""), Wortart::Normal);
}

struct Zerlegung {
  const char* zeile;
  Kommentarart art;
  // Expected parts as "text:kind" with kinds S, K, O, C.
  std::vector<std::string> teile;
};

// Cuts each span out of zeile by its anfang and laenge and adds a one-letter kind. No expected
// list contains '?', so plain words produce no span at all: for example, "x : BYTE" yields only
// "BYTE:K".
std::vector<std::string> Teile(std::string_view zeile, const Wortlisten& l, bool& kommentar) {
  std::vector<std::string> t;
  // kommentar is read and rewritten by Zeile_zerlegen, so the caller sees whether a comment is
  // still open after the line.
  for (const Textabschnitt& a : Zeile_zerlegen(zeile, l, kommentar)) {
    const char art = a.art == Wortart::Schluesselwort ? 'S'
                     : a.art == Wortart::Konstante    ? 'K'
                     : a.art == Wortart::Objekt       ? 'O'
                     : a.art == Wortart::Kommentar    ? 'C'
                                                      : '?';
    t.push_back(std::string(zeile.substr(a.anfang, a.laenge)) + ":" + art);
  }
  return t;
}

TEST(Hervorhebung, WordsEndAtAnyCharacterThatIsNoLetterDigitOrUnderscore) {
  const Wortlisten pas = PAS_Wortlisten({"ATMEGA328P"});
  const Wortlisten as = ASM_Wortlisten();
  const Wortlisten lst = LST_Wortlisten();
  // The cases show what ends a word and what is skipped. "." and ";" end a word. Quoted text is
  // not highlighted. A brace comment closed on the same line forms one C span. The assembler ";"
  // comment runs to the end of the line. ".ORG" is coloured without its dot, "X+" yields "X", and
  // a label line yields nothing.
  const struct {
    const Wortlisten& listen;
    const char* zeile;
    std::vector<std::string> teile;
  } faelle[] = {
      {pas, "END;", {"END:S"}},
      {pas, "  end Blink.", {"end:S"}},
      {pas, "DEVICE = ATmega328p;", {"DEVICE:S", "ATmega328p:O"}},
      {pas, "x : BYTE; { Zaehler END } y", {"BYTE:K", "{ Zaehler END }:C"}},
      {pas, "s := 'BEGIN END';", {}},
      {as, "        ldi        r16, 0x3F ; END", {"ldi:S", "r16:O", "; END:C"}},
      {as, ".ORG 0x0000", {"ORG:K"}},
      {as, "        ST         X+,R17", {"ST:S", "X:O", "R17:O"}},
      {as, "M_IF_01:", {}},
      {lst, "<RB_prog> <UT_Dezi_Zahl> REGEL_ERFOLGREICH", {"RB_prog:O", "UT_Dezi_Zahl:S", "REGEL_ERFOLGREICH:K"}},
  };
  // Every case starts outside a comment. Every comment in these lines either closes or ends with
  // the line, so the flag must be false again afterwards.
  for (const auto& f : faelle) {
    bool kommentar = false;
    EXPECT_EQ(Teile(f.zeile, f.listen, kommentar), f.teile) << f.zeile;
    EXPECT_FALSE(kommentar) << f.zeile;
  }
}

TEST(Hervorhebung, ABraceCommentRunsOverSeveralLines) {
  const Wortlisten pas = PAS_Wortlisten({});
  bool kommentar = false;
  // The unclosed "{" makes the rest of the line one C span and leaves the flag set.
  EXPECT_EQ(Teile("VAR { offen", pas, kommentar), (std::vector<std::string>{"VAR:S", "{ offen:C"}));
  EXPECT_TRUE(kommentar);
  // While the flag is set, the whole line is comment and keywords inside it lose their colour.
  EXPECT_EQ(Teile("BEGIN END", pas, kommentar), (std::vector<std::string>{"BEGIN END:C"}));
  // The closing brace belongs to the comment span; the BEGIN after it is coloured as a keyword
  // again.
  EXPECT_EQ(Teile("zu } BEGIN", pas, kommentar), (std::vector<std::string>{"zu }:C", "BEGIN:S"}));
  EXPECT_FALSE(kommentar);
}


TEST(Hervorhebung, TheSourceConstantsAreTheTypeNamesWithAddress) {
  const Wortlisten l = PAS_Wortlisten({});
  // The constants are the type names plus ADDRESS, stored in upper case and sorted.
  EXPECT_EQ(l.Konstanten.Woerter(),
            (std::vector<std::string>{"ADDRESS", "BIT", "BOOLEAN", "BYTE", "BYTECONREG", "BYTECONVAR", "CHAR",
                                      "CURRENCY", "DWORD", "STRING", "WORD", "WORDCONREG", "WORDCONVAR"}));
  EXPECT_EQ(l.Art("address"), Wortart::Konstante);
  // Only the source lists allow block folding.
  EXPECT_TRUE(l.Bloecke_falten);
  EXPECT_FALSE(ASM_Wortlisten().Bloecke_falten);
  EXPECT_FALSE(LST_Wortlisten().Bloecke_falten);
}

// Each case gives a line, the flag before it, the expected depth change and the flag after it.
// Reading the cases: opening a comment that stays open counts +1 and closing it counts -1. Words
// inside strings or comments count nothing. An IF closed by ENDIF on the same line nets 0. Whole
// words only, so "BEGINNER" and "ENDE" do not count.
TEST(Hervorhebung, BlockDepthFollowsTheOpeningAndClosingWords) {
  const Wortlisten pas = PAS_Wortlisten({});
  const struct {
    const char* zeile;
    bool kommentar_davor;
    int aenderung;
    bool kommentar_danach;
  } faelle[] = {
      {"BEGIN", false, 1, false},
      {"  end Blink.", false, -1, false},
      {"FOR i := 1 TO 9 DO", false, 1, false},
      {"IF a THEN b := 1; ELSE b := 2; ENDIF;", false, 0, false},
      {"LOOP WHILE CASE ASM;", false, 4, false},
      {"ENDLOOP; ENDWHILE; ENDCASE; ENDASM;", false, -4, false},
      {"ENDFOR;", false, -1, false},
      {"s := 'BEGIN'; { END }", false, 0, false},
      {"x := 1; { offen BEGIN", false, 1, true},
      {"  noch offen END", true, 0, true},
      {"zu } BEGIN", true, 0, false},
      {"zu }", true, -1, false},
      {"} { neu", true, 0, true},
      {"BEGINNER := ENDE;", false, 0, false},
  };
  for (const auto& f : faelle) {
    // The flag starts from the case's state, because the same line can change depth differently
    // inside and outside a comment.
    bool kommentar = f.kommentar_davor;
    const std::vector<Textabschnitt> teile = Zeile_zerlegen(f.zeile, pas, kommentar);
    EXPECT_EQ(kommentar, f.kommentar_danach) << f.zeile;
    // Both the before and after flags are passed, so a comment that opens or closes on this line
    // can be counted as a block edge.
    EXPECT_EQ(Blocktiefe_Aenderung(f.zeile, teile, f.kommentar_davor, kommentar), f.aenderung) << f.zeile;
  }
}

}  // namespace
}  // namespace tivora
