// The entries of a window's combo box, taken from the texts a plain object
// gives for them.
#pragma once

#include <string>
#include <vector>

class QComboBox;

namespace tivora {

// Fills `combo` with `texte` unless it already holds exactly them, so that
// a list shown anew after every change keeps its items (and the user's
// place in them) while nothing in it changed.
void Eintraege_setzen(QComboBox& combo, const std::vector<std::string>& texte);

}  // namespace tivora
