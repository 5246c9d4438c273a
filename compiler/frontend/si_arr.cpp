/*
 * Keeps scanner items in a vector indexed from 1 and appends each item's text to one shared
 * buffer, recording its offset and length. Schreiben grows the vector up to the index it writes.
 * Aendern rewrites text in place when the length is unchanged. Reads outside the written items
 * give the empty end item.
 */
#include "compiler/frontend/si_arr.h"

namespace tivora {

namespace {
const SI_REC kEndItem{};
}

void SI_ARR_class::Leeren() {
  // Slot 0 stays, so indexing remains 1-based.
  items_.resize(1);
  texte_.clear();
}

void SI_ARR_class::Schreiben(int32_t i, int32_t datei, int32_t zeile, int32_t spalte,
                             int32_t typ, int32_t unter_typ, std::string_view param) {
  if (i < 1 || i > LEN_SI_ARR) return;
  const auto index = static_cast<std::size_t>(i);
  if (index == items_.size()) {
    items_.emplace_back();
  } else if (index > items_.size()) {
    // Gaps are filled with empty records: writing item 5 at size 3 resizes to 6.
    items_.resize(index + 1);
  }
  SI_REC& r = items_[index];
  r.DATEI = datei;
  r.ZEILE = zeile;
  r.SPALTE = spalte;
  r.SI_Typ = typ;
  r.SI_Unter_Typ = unter_typ;
  r.Text_Anfang = static_cast<uint32_t>(texte_.size());
  r.Text_Laenge = static_cast<uint32_t>(param.size());
  texte_.append(param);
}

void SI_ARR_class::Aendern(int32_t i, int32_t unter_typ, std::string_view param) {
  if (i < 1 || static_cast<std::size_t>(i) >= items_.size()) return;
  SI_REC& r = items_[static_cast<std::size_t>(i)];
  r.SI_Unter_Typ = unter_typ;
  if (param.size() == r.Text_Laenge) {
    texte_.replace(r.Text_Anfang, r.Text_Laenge, param);
  } else {
    // A text of another length is appended; the old bytes remain in the buffer.
    r.Text_Anfang = static_cast<uint32_t>(texte_.size());
    r.Text_Laenge = static_cast<uint32_t>(param.size());
    texte_.append(param);
  }
}

const SI_REC& SI_ARR_class::operator[](int32_t i) const {
  if (i < 1 || static_cast<std::size_t>(i) >= items_.size()) return kEndItem;
  return items_[static_cast<std::size_t>(i)];
}

std::string_view SI_ARR_class::PARAM(int32_t i) const {
  const SI_REC& r = (*this)[i];
  // An index out of range reads kEndItem, whose offset and length of 0 give an empty view.
  return std::string_view(texte_).substr(r.Text_Anfang, r.Text_Laenge);
}

}  // namespace tivora
