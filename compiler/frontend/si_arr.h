// The scanner item array: 1-based, capacity LEN_SI_ARR. Items are compact
// records; their texts live in one shared buffer. Storage grows with use, so
// a small program costs little. Reading past the items of this compilation
// yields the empty end item, never an item of an earlier compilation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/frontend/compiler_deklarationen.h"

namespace tivora {

struct SI_REC {
  int32_t DATEI = 0;
  int32_t ZEILE = 0;
  int32_t SPALTE = 0;
  int32_t SI_Typ = 0;
  int32_t SI_Unter_Typ = 0;
  uint32_t Text_Anfang = 0;  // PARAM: offset and length in the text buffer
  uint32_t Text_Laenge = 0;
};

class SI_ARR_class {
 public:
  // Forgets every item (a new compilation starts).
  void Leeren();
  // Writes item i (1..LEN_SI_ARR); items are written in ascending order.
  void Schreiben(int32_t i, int32_t datei, int32_t zeile, int32_t spalte, int32_t typ,
                 int32_t unter_typ, std::string_view param);
  // Changes the token code and text of an item already written.
  void Aendern(int32_t i, int32_t unter_typ, std::string_view param);

  // Item i; an index outside the written items gives the empty item.
  const SI_REC& operator[](int32_t i) const;
  std::string_view PARAM(int32_t i) const;
  // Number of the highest item written.
  int32_t Anzahl() const { return static_cast<int32_t>(items_.size()) - 1; }

 private:
  std::vector<SI_REC> items_{SI_REC{}};  // index 0 unused
  std::string texte_;
};

}  // namespace tivora
