// The shipped controller table for the tests that compile, read once from
// the program folder.
#pragma once

#include "tools/controller_tabelle.h"

namespace tivora::test {

Controller_Tabelle& Geladene_Controller_Tabelle();

}  // namespace tivora::test
