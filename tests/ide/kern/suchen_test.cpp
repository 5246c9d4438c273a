#include "ide/kern/suchen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tivora {
namespace {

using Treffer = std::optional<Textbereich>;

TEST(Suchen, MatchesIgnoreLetterCaseAndDoNotWrap) {
  const struct {
    const char* text;
    const char* muster;
    std::size_t ab;
    Treffer erwartet;
  } faelle[] = {
      {"PORTB := portb;", "portb", 0, Textbereich{0, 5}},
      {"PORTB := portb;", "portb", 1, Textbereich{9, 14}},
      {"PORTB := portb;", "portb", 10, std::nullopt},  // no wrap to the start
      {"Größe := GRÖSSE;", "grÖße", 0, Textbereich{0, 7}},
      {"Zähler ZÄHLER", "zähler", 1, Textbereich{8, 15}},
      {"a × b", "×", 0, Textbereich{2, 4}},       // the multiplication sign is no letter
      {"a × b", "÷", 0, std::nullopt},            // nor is its lower-case neighbour
      {"abc", "", 0, std::nullopt},
      {"abc", "c", 3, std::nullopt},
      {"abc", "c", 99, std::nullopt},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Naechster_Treffer(f.text, f.muster, f.ab), f.erwartet) << f.text << " / " << f.muster << " ab " << f.ab;
}

TEST(Suchen, SearchStepsThroughTheMatchesAndReplaceTakesTheShownOne) {
  // "x" at 0, 4 and 8.
  const std::string text = "x = X + x";
  // Caret at the start, nothing selected: the first match.
  Treffer t = Suchen_Treffer(text, "x", {0, 0});
  ASSERT_EQ(t, (Textbereich{0, 1}));
  // Each further search starts after the selection.
  t = Suchen_Treffer(text, "x", *t);
  ASSERT_EQ(t, (Textbereich{4, 5}));
  EXPECT_EQ(Suchen_Treffer(text, "x", *t), (Textbereich{8, 9}));
  EXPECT_EQ(Suchen_Treffer(text, "x", {8, 9}), std::nullopt);
  // Replace takes the match the search has just selected ...
  EXPECT_EQ(Ersetzen_Treffer(text, "x", {4, 5}), (Textbereich{4, 5}));
  // ... or, with only a caret, the next one from there.
  EXPECT_EQ(Ersetzen_Treffer(text, "x", {5, 5}), (Textbereich{8, 9}));
  // A selection made backwards counts from its start as well.
  EXPECT_EQ(Ersetzen_Treffer(text, "x", {5, 1}), (Textbereich{4, 5}));
}

}  // namespace
}  // namespace tivora
