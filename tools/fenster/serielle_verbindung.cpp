#include "tools/fenster/serielle_verbindung.h"

#include <chrono>

#include <QSerialPortInfo>

namespace tivora {

namespace {

// How long a request may take to leave Qt's buffer.
constexpr int SENDEN_WARTEN_MS = 200;

}  // namespace

std::string Port_Fehlergrund(QSerialPort::SerialPortError fehler, const std::string& port,
                             std::string_view systemtext) {
  const std::string system = systemtext.empty() ? std::string() : " (" + std::string(systemtext) + ")";
  switch (fehler) {
    case QSerialPort::DeviceNotFoundError:
      return "Port " + port + " nicht gefunden";
    case QSerialPort::PermissionError:
      return "kein Zugriff auf Port " + port + " (von einem anderen Programm belegt oder keine Berechtigung)";
    case QSerialPort::OpenError:
      return "Port " + port + " ist schon geoeffnet";
    case QSerialPort::ResourceError:
      return "Port " + port + " ist nicht mehr erreichbar - wurde das Geraet entfernt?";
    case QSerialPort::TimeoutError:
      return "Port " + port + " antwortet nicht (Zeitueberschreitung)";
    case QSerialPort::UnsupportedOperationError:
      return "Port " + port + " laesst sich so nicht einstellen";
    case QSerialPort::ReadError:
      return "von Port " + port + " kann nicht gelesen werden" + system;
    case QSerialPort::WriteError:
      return "auf Port " + port + " kann nicht geschrieben werden" + system;
    default:
      return "Port " + port + " konnte nicht benutzt werden" + system;
  }
}

Qt_Serielle_Verbindung::Qt_Serielle_Verbindung() : port_(std::make_unique<QSerialPort>()) {
  QObject::connect(port_.get(), &QSerialPort::errorOccurred, port_.get(),
                   [this](QSerialPort::SerialPortError fehler) { Fehler_aufgetreten(static_cast<int>(fehler)); });
}

void Qt_Serielle_Verbindung::Fehler_aufgetreten(int fehler) {
  switch (static_cast<QSerialPort::SerialPortError>(fehler)) {
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
      break;
    default:
      return;  // a time-out of a look without waiting, errors of opening
  }
  if (!port_->isOpen() || abbruch_) return;
  // A line that hangs up (the adapter unplugged, the other end of a
  // pseudo-terminal closed) ends a read without data; Qt reports that as a
  // read or a resource error, whichever the system's last error number
  // says, and with its text, which then belongs to some call before. Both
  // mean the device is gone.
  auto art = static_cast<QSerialPort::SerialPortError>(fehler);
  if (art == QSerialPort::ReadError) art = QSerialPort::ResourceError;
  abbruch_ = "die Verbindung ist abgebrochen: " + Port_Fehlergrund(art, name_, port_->errorString().toStdString());
  // Not inside the port's own error handling: closed from the event loop,
  // or by the next call into this link, whichever comes first.
  QMetaObject::invokeMethod(port_.get(), [this] { Abgebrochen_schliessen(); }, Qt::QueuedConnection);
}

void Qt_Serielle_Verbindung::Abgebrochen_schliessen() {
  if (abbruch_ && port_->isOpen()) port_->close();
}

std::optional<std::string> Qt_Serielle_Verbindung::Verbindungsfehler() {
  Abgebrochen_schliessen();
  return abbruch_;
}

Qt_Serielle_Verbindung::~Qt_Serielle_Verbindung() {
  // Closing may still report an error; nothing of this object must hear it.
  port_->disconnect();
  if (port_->isOpen()) port_->close();
}

std::vector<std::string> Qt_Serielle_Verbindung::Ports_auflisten() {
  if (auflistung_) return auflistung_();
  std::vector<std::string> namen;
  for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts()) namen.push_back(p.systemLocation().toStdString());
  return namen;
}

std::optional<std::string> Qt_Serielle_Verbindung::Oeffnen(const std::string& port, int32_t baudrate) {
  Schliessen();
  abbruch_.reset();
  name_ = port;
  port_->setPortName(QString::fromStdString(port));
  if (!port_->open(QIODevice::ReadWrite)) {
    std::string grund = Port_Fehlergrund(port_->error(), port, port_->errorString().toStdString());
    port_->close();
    return grund;
  }
  const bool eingestellt = port_->setBaudRate(baudrate) && port_->setDataBits(QSerialPort::Data8) &&
                           port_->setParity(QSerialPort::NoParity) && port_->setStopBits(QSerialPort::OneStop) &&
                           port_->setFlowControl(QSerialPort::NoFlowControl);
  if (!eingestellt) {
    std::string grund = "Port " + port + " laesst sich nicht auf " + std::to_string(baudrate) +
                        " Baud, 8N1 einstellen (" + port_->errorString().toStdString() + ")";
    port_->close();
    return grund;
  }
  port_->clearError();
  return std::nullopt;
}

void Qt_Serielle_Verbindung::Schliessen() {
  if (port_->isOpen()) port_->close();
  abbruch_.reset();
}

bool Qt_Serielle_Verbindung::Offen() const { return port_->isOpen(); }

bool Qt_Serielle_Verbindung::Senden(std::string_view bytes) {
  Abgebrochen_schliessen();
  if (!port_->isOpen()) return false;
  if (port_->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) return false;
  // Hand the bytes to the line now: left in Qt's buffer they would go out
  // together with the next requests once the event loop runs again.
  port_->flush();
  while (port_->bytesToWrite() > 0)
    if (!port_->waitForBytesWritten(SENDEN_WARTEN_MS)) return false;
  return true;
}

bool Qt_Serielle_Verbindung::Daten_vorhanden() {
  Abgebrochen_schliessen();
  if (!port_->isOpen()) return false;
  return port_->bytesAvailable() > 0 || port_->waitForReadyRead(0);
}

std::string Qt_Serielle_Verbindung::Empfangen(int32_t ms) {
  Abgebrochen_schliessen();
  if (!port_->isOpen()) return {};
  if (port_->bytesAvailable() == 0) port_->waitForReadyRead(ms);
  const QByteArray daten = port_->readAll();
  return std::string(daten.constData(), static_cast<std::size_t>(daten.size()));
}

int64_t Echtzeit_Uhr::Jetzt_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace tivora
