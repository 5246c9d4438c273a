// The serial ports as Qt SerialPort lists them: the device path (such as
// /dev/ttyUSB0) as the port name and the adapter's product description as
// its friendly name. A pseudo-terminal or a by-id link is never listed; the
// user types those.
#pragma once

#include "tools/ports.h"

namespace tivora {

class Qt_Port_Liste_Quelle : public Port_Liste_Quelle {
 public:
  std::vector<REC_Port_Liste> Ports_auflisten() override;
};

}  // namespace tivora
