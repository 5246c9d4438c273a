/*
 * Records declared names for front-end tests. A declaration arrives in several calls: the names
 * are first kept in offen_, and they get their kind letter in namen_ only when the type call
 * comes. Every check answers from namen_ alone, so a VAR needs VAR_NAME, then any VAR_LISTE, then
 * one of the type calls, and a CONST needs CONST_NAME and then CONST_Term_berechnen or
 * CONST_ARRAY_Type. Ruecksetzen clears every field, the public ones included.
 */
#include "tests/zwc_platzhalter.h"

#include "compiler/frontend/compiler_deklarationen.h"

namespace tivora {

namespace {
// A linear scan of Typnamen_Tabelle from 1 through LEN_TYPNAMEN_TABELLE inclusive, matching
// exactly and so case-sensitively.
bool Ist_Typname(std::string_view text) {
  for (int32_t i = 1; i <= LEN_TYPNAMEN_TABELLE; ++i) {
    if (Typnamen_Tabelle[i].Name == text) return true;
  }
  return false;
}
}  // namespace

char ZWC_Platzhalter::Art(std::string_view name) const {
  // The map is keyed by std::string, so the view is copied for the lookup.
  const auto it = namen_.find(std::string(name));
  return it == namen_.end() ? 'X' : it->second;
}

void ZWC_Platzhalter::Ruecksetzen() {
  namen_.clear();
  offen_.clear();
  dimensionen_ = 0;
  routine_.clear();
  ASM_Bloecke.clear();
  Programmname.clear();
}

bool ZWC_Platzhalter::Ist_Variable(std::string_view name) const {
  switch (Art(name)) {
    case 'V':
    case 'L':
    case 'D':
    case 'B':
      return true;
    default:
      return false;
  }
}

void ZWC_Platzhalter::Eintragen(std::string_view name, char art) {
  // Declaring a name again overwrites its earlier kind.
  namen_[std::string(name)] = art;
}

bool ZWC_Platzhalter::VAR_NAME_eintragen(std::string_view text) {
  // Starts a new pending list, dropping names of any unfinished declaration, and clears the array
  // dimensions of the last one.
  offen_.assign(1, std::string(text));
  dimensionen_ = 0;
  return true;
}

bool ZWC_Platzhalter::VAR_LISTE_eintragen(std::string_view text) {
  offen_.emplace_back(text);
  return true;
}

bool ZWC_Platzhalter::VAR_TYPE_eintragen(std::string_view text) {
  // An unknown type returns false and records nothing; the pending names stay until the next
  // VAR_NAME.
  if (!Ist_Typname(text)) return false;
  for (const auto& n : offen_) Eintragen(n, 'V');
  offen_.clear();
  return true;
}

bool ZWC_Platzhalter::VAR_BIT_TYPE_eintragen(std::string_view) {
  for (const auto& n : offen_) Eintragen(n, 'B');
  offen_.clear();
  return true;
}

// Only the number of dimensions matters here; the bounds are ignored.
bool ZWC_Platzhalter::VAR_ARRAY_von_eintragen(std::string_view, int32_t) {
  dimensionen_ = 1;
  return true;
}

bool ZWC_Platzhalter::VAR_ARRAY_2d_von_eintragen(std::string_view, int32_t) {
  dimensionen_ = 2;
  return true;
}

bool ZWC_Platzhalter::VAR_ARRAY_Type_eintragen(std::string_view) {
  // Two dimensions give 'Z'; one, or none set, gives 'Y'.
  for (const auto& n : offen_) Eintragen(n, dimensionen_ == 2 ? 'Z' : 'Y');
  offen_.clear();
  return true;
}

// A string variable is recorded as a plain variable 'V'.
bool ZWC_Platzhalter::VAR_STRING_LEN_eintragen(std::string_view, int32_t) {
  for (const auto& n : offen_) Eintragen(n, 'V');
  offen_.clear();
  return true;
}

bool ZWC_Platzhalter::CONST_NAME_eintragen(std::string_view text) {
  // Unlike VAR_NAME this leaves dimensionen_ untouched; constant arrays do not use it.
  offen_.assign(1, std::string(text));
  return true;
}

bool ZWC_Platzhalter::CONST_Term_berechnen() {
  for (const auto& n : offen_) Eintragen(n, 'C');
  offen_.clear();
  return true;
}

bool ZWC_Platzhalter::CONST_ARRAY_Type_eintragen(std::string_view) {
  for (const auto& n : offen_) Eintragen(n, 'A');
  offen_.clear();
  return true;
}

bool ZWC_Platzhalter::PROC_FUNC_name_eintragen(std::string_view text, std::string_view art) {
  // Any kind other than "F" is recorded as a procedure.
  Eintragen(text, art == "F" ? 'F' : 'P');
  routine_ = std::string(text);
  return true;
}

bool ZWC_Platzhalter::PROC_FUNC_param_name_eintragen(std::string_view text, std::string_view art) {
  // "D" gives 'D' and any other kind 'L'; both count as variables in Ist_Variable.
  Eintragen(text, art == "D" ? 'D' : 'L');
  return true;
}

bool ZWC_Platzhalter::PROC_FUNC_param_liste_eintragen(std::string_view text, std::string_view art) {
  return PROC_FUNC_param_name_eintragen(text, art);
}

bool ZWC_Platzhalter::PCALL_var_parameter_eintragen(std::string_view text) {
  // A by-reference argument is accepted if it is a variable or a constant.
  return Ist_Variable(text) || Art(text) == 'C';
}

bool ZWC_Platzhalter::FUNCTION_result_var_const_eintragen(std::string_view text) {
  return Ist_Variable(text) || Art(text) == 'C';
}

void ZWC_Platzhalter::ASM_Block_eintragen(std::string_view anfang, std::string_view ende) {
  ASM_Bloecke.emplace_back(anfang, ende);
}

bool ZWC_Platzhalter::ISR_NAME_RD(std::string_view text) {
  routine_ = std::string(text);
  return true;
}

}  // namespace tivora
