// The working folder of one fuzz process (or one test): a temporary folder
// the runs write their files into and empty again, removed with everything
// in it when the object goes. Nothing a run writes lands outside it.
#pragma once

#include "platform/temp_ordner.h"

namespace tivora::fuzz {

class Arbeitsordner : public plattform::Temp_Ordner {
 public:
  Arbeitsordner() : Temp_Ordner("tivora_fuzz_") {}
};

}  // namespace tivora::fuzz
