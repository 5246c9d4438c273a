// Search and replace in the text of one editor, without the editor: where a
// search starts, which match it finds, and where a replacement leaves the
// caret. The editor hands over its text as UTF-8 bytes and byte positions.
//
// "Suchen" looks forwards from the end of the selection (from the caret when
// nothing is selected) and selects the next match, so pressing it again
// steps through the matches; it does not wrap round at the end of the text.
// "Ersetzen" replaces the match that starts at the selection start (the one
// "Suchen" has just shown) or, failing that, the next one after it; the
// caret then stands after the replacement, so the next "Ersetzen" goes on
// with the following match.
//
// Letters are compared without regard to case: ASCII and the Latin-1
// letters (so "Ä" finds "ä").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tivora {

// A range of byte positions [anfang, ende) in an editor's text.
struct Textbereich {
  std::size_t anfang = 0;
  std::size_t ende = 0;
  bool operator==(const Textbereich&) const = default;
};

// The first match of `muster` that starts at or after `ab`; none for an
// empty pattern or when no match follows.
std::optional<Textbereich> Naechster_Treffer(std::string_view text, std::string_view muster, std::size_t ab);

// The match "Suchen" selects, given the current selection.
std::optional<Textbereich> Suchen_Treffer(std::string_view text, std::string_view muster, Textbereich auswahl);

// The match "Ersetzen" replaces, given the current selection.
std::optional<Textbereich> Ersetzen_Treffer(std::string_view text, std::string_view muster, Textbereich auswahl);

// The text in the case-folded form the search compares (same byte length).
std::string Suchform(std::string_view text);

}  // namespace tivora
