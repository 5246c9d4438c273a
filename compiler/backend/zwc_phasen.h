// The phases after the parser: the assembly writer and the assembler run.
#pragma once

#include "assembler.h"
#include "compiler.h"
#include "zwc.h"

namespace tivora {

class ZWC_Phasen : public Spaetere_Phasen {
 public:
  ZWC_Phasen(ZWC_class& zwc, Assembler_class& assembler) : zwc_(zwc), assembler_(assembler) {}
  void Start_ZWC() override { zwc_.Start_ZWC(); }
  bool Assembler_starten() override { return assembler_.Assembler_starten(); }

 private:
  ZWC_class& zwc_;
  Assembler_class& assembler_;
};

}  // namespace tivora
