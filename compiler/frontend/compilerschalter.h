// Conditional compilation as the precompiler applies it: "{$DEFINE name}",
// "{$IFDEF name}", "{$ELSE}" and "{$ENDIF}" at the start of a trimmed line,
// one skip flag per file and no nesting, one list of symbols for the main
// source and the include files read so far. The precompiler and the
// debugger's gutter read a source through it, so both find the same lines
// switched off.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zeichen.h"

namespace tivora {

inline constexpr std::string_view SCHALTER_DEFINE = "{$DEFINE ";
inline constexpr std::string_view SCHALTER_IFDEF = "{$IFDEF ";
inline constexpr std::string_view SCHALTER_ELSE = "{$ELSE}";
inline constexpr std::string_view SCHALTER_ENDIF = "{$ENDIF}";
inline constexpr std::string_view SCHALTER_INCLUDE = "{$I ";

// A line that begins with `anweisung` but holds no "}" at all: the
// directive is not closed (its brace would comment out all that follows).
// "{$ELSE" and "{$ENDIF" end at their last letter or a blank.
bool Nicht_abgeschlossen(std::string_view zeile, std::string_view anweisung);

// The name in a closed "{$I name}" line, as written (up to the last
// character, not trimmed); nothing for any other line.
std::optional<std::string> INC_Name(std::string_view zeile);

class Compilerschalter {
 public:
  // Applies the directives of one trimmed line to `skip`, the flag of the
  // line's file. A "{$DEFINE" counts only while its file is not skipping;
  // a directive counts only when the first "}" of the line is its last
  // character ("{$ELSE}" and "{$ENDIF}" at the line's start always).
  void Zeile_auswerten(std::string_view zeile, bool& skip);

  const std::set<std::string, plattform::Ohne_Gross_Klein>& Symbole() const { return symbole_; }

 private:
  std::set<std::string, plattform::Ohne_Gross_Klein> symbole_;
};

// The lines of the include file a "{$I name}" line names; nothing when it
// cannot be read.
using INC_Leser = std::function<std::optional<std::vector<std::string>>(const std::string& name)>;

// For every line of a main source: whether conditional compilation
// switches it off, as the precompiler decides. The include files named by
// lines that are not switched off are read through `lesen` for the
// symbols they define (without `lesen` none are read).
std::vector<bool> Abgeschaltete_Zeilen(const std::vector<std::string>& zeilen, const INC_Leser& lesen);

// Reads include files from disk, found in `source_path` as the
// precompiler finds them.
INC_Leser INC_Dateien_von_Platte(const std::filesystem::path& source_path);

}  // namespace tivora
