/*
 * Fills the port list from Qt's serial port listing, pairing each port's system location with its
 * description, in listing order.
 */
#include "tools/fenster/qt_port_quelle.h"

#include <QSerialPortInfo>

namespace tivora {

std::vector<REC_Port_Liste> Qt_Port_Liste_Quelle::Ports_auflisten() {
  std::vector<REC_Port_Liste> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    ports.push_back({info.systemLocation().toStdString(), info.description().toStdString()});
  return ports;
}

}  // namespace tivora
