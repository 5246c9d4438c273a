/*
 * Simulates an STK500 version 1 programmer with a controller attached, on a pseudo-terminal. The
 * constructor opens the master side, keeps the slave side open in raw mode and starts a thread
 * running Laufen. That thread polls the master, appends bytes to eingang_, and lets
 * Befehle_abarbeiten cut off complete commands by Befehlslaenge, answer them through Antwort and
 * Universal, and write the replies with Senden. Memories, counters, addresses and the input buffer
 * are guarded by mutex_ so the test's getters and setters see whole commands; the stop and silence
 * flags are atomics read without it.
 */
#include "tests/prommer/stk500_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace tivora::test {

namespace {

// Protocol bytes of STK500 version 1.
enum : uint8_t {
  STK_OK = 0x10,
  STK_FAILED = 0x11,
  STK_UNKNOWN = 0x12,
  STK_INSYNC = 0x14,
  STK_NOSYNC = 0x15,
  CRC_EOP = 0x20,

  Cmnd_GET_SYNC = 0x30,
  Cmnd_GET_SIGN_ON = 0x31,
  Cmnd_SET_PARAMETER = 0x40,
  Cmnd_GET_PARAMETER = 0x41,
  Cmnd_SET_DEVICE = 0x42,
  Cmnd_SET_DEVICE_EXT = 0x45,
  Cmnd_ENTER_PROGMODE = 0x50,
  Cmnd_LEAVE_PROGMODE = 0x51,
  Cmnd_CHIP_ERASE = 0x52,
  Cmnd_CHECK_AUTOINC = 0x53,
  Cmnd_LOAD_ADDRESS = 0x55,
  Cmnd_UNIVERSAL = 0x56,
  Cmnd_PROG_PAGE = 0x64,
  Cmnd_READ_PAGE = 0x74,
  Cmnd_READ_SIGN = 0x75,
  Cmnd_READ_OSCCAL = 0x76,
};

// Parameters the tool asks for; the values of a firmware 1.18 board.
uint8_t Parameter(uint8_t nr) {
  // Any parameter number not listed answers 0.
  switch (nr) {
    case 0x80: return 0x02;  // hardware version
    case 0x81: return 0x01;  // software major
    case 0x82: return 0x12;  // software minor
    case 0x84: return 50;    // target voltage 5.0 V
    case 0x85: return 50;    // reference voltage
    case 0x89: return 0x01;  // SCK duration
    case 0x98: return 0xFF;  // no top card
    default: return 0x00;
  }
}

// Erased memory reads 0xFF, the state both memories also start in.
void Erase(std::vector<uint8_t>& m) { std::fill(m.begin(), m.end(), 0xFF); }

}  // namespace

// Returns the struct's default member values unchanged.
Stk500_Controller Stk500_Controller::ATmega328P() { return {}; }

// Only fields that differ from the defaults are set; EFuse_Maske 0x00 makes every extended fuse
// bit read back as 1 and ignore writes.
Stk500_Controller Stk500_Controller::ATmega8() {
  Stk500_Controller c;
  c.Signatur = {0x1E, 0x93, 0x07};
  c.Flash_Bytes = 8 * 1024;
  c.EEPROM_Bytes = 512;
  c.LFuse = 0xE1;
  c.HFuse = 0xD9;
  c.EFuse = 0xFF;
  c.EFuse_Maske = 0x00;
  return c;
}

Stk500_Peer::Stk500_Peer(const Stk500_Controller& controller)
    : c_(controller), flash_(controller.Flash_Bytes, 0xFF), eeprom_(controller.EEPROM_Bytes, 0xFF) {
  // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal; O_CLOEXEC
  // keeps the descriptor out of programs the test executes later.
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    throw std::runtime_error("Pseudo-Terminal kann nicht erzeugt werden");
  }
  char name[128];
  if (::ptsname_r(master_, name, sizeof name) != 0) {
    throw std::runtime_error("Name des Pseudo-Terminals unbekannt");
  }
  port_ = name;
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) throw std::runtime_error("Pseudo-Terminal kann nicht geoeffnet werden");
  // Raw from the start: an echoing terminal would send our answers back.
  termios t{};
  ::tcgetattr(slave_, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(slave_, TCSANOW, &t);
  // The thread starts last, once both descriptors and the raw setup exist.
  thread_ = std::thread([this] { Laufen(); });
}

Stk500_Peer::~Stk500_Peer() {
  // Laufen checks stopp_ at least once per 20 ms poll timeout, so join returns soon; the
  // descriptors are closed only after the thread has ended.
  stopp_ = true;
  if (thread_.joinable()) thread_.join();
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

std::vector<uint8_t> Stk500_Peer::Flash() const {
  std::lock_guard l(mutex_);
  return flash_;
}

Stk500_Controller Stk500_Peer::Zustand() const {
  std::lock_guard l(mutex_);
  return c_;
}

Stk500_Zaehler Stk500_Peer::Zaehler() const {
  std::lock_guard l(mutex_);
  return zaehler_;
}

void Stk500_Peer::Flash_setzen(const std::vector<uint8_t>& bytes) {
  std::lock_guard l(mutex_);
  Erase(flash_);
  // Erasing first makes bytes past the given image read 0xFF; an image longer than the flash is
  // cut to its size.
  std::copy_n(bytes.begin(), std::min(bytes.size(), flash_.size()), flash_.begin());
}

void Stk500_Peer::Fuses_setzen(uint8_t lfuse, uint8_t hfuse) {
  std::lock_guard l(mutex_);
  c_.LFuse = lfuse;
  c_.HFuse = hfuse;
}

void Stk500_Peer::Laufen() {
  while (!stopp_) {
    pollfd p{master_, POLLIN, 0};
    const int n = ::poll(&p, 1, 20);
    // A timeout (0) or an error (below 0) just loops back to check stopp_.
    if (n <= 0 || !(p.revents & POLLIN)) continue;
    uint8_t puffer[512];
    const ssize_t gelesen = ::read(master_, puffer, sizeof puffer);
    if (gelesen <= 0) continue;
    // While silent, bytes are read and discarded, so they neither pile up nor get answered later.
    if (schweigen_) continue;
    std::lock_guard l(mutex_);
    eingang_.insert(eingang_.end(), puffer, puffer + gelesen);
    Befehle_abarbeiten();
  }
}

std::size_t Stk500_Peer::Befehlslaenge() const {
  const std::size_t n = eingang_.size();
  // Only called with eingang_ non-empty. Fixed lengths count the command byte, its arguments and
  // CRC_EOP; PROG_PAGE adds command, two big-endian length bytes, memory type and end byte to the
  // data length, so a 128-byte page gives 133.
  switch (eingang_[0]) {
    case Cmnd_SET_PARAMETER: return 4;
    case Cmnd_GET_PARAMETER: return 3;
    case Cmnd_SET_DEVICE: return 22;
    case Cmnd_SET_DEVICE_EXT:
      // The second byte counts itself and the parameters that follow.
      return n < 2 ? 0 : static_cast<std::size_t>(eingang_[1]) + 2;
    case Cmnd_LOAD_ADDRESS: return 4;
    case Cmnd_UNIVERSAL: return 6;
    case Cmnd_PROG_PAGE:
      return n < 3 ? 0 : ((static_cast<std::size_t>(eingang_[1]) << 8) | eingang_[2]) + 5;
    case Cmnd_READ_PAGE: return 5;
    default: return 2;  // a command byte and its end byte
  }
}

void Stk500_Peer::Befehle_abarbeiten() {
  while (!eingang_.empty()) {
    const std::size_t laenge = Befehlslaenge();
    // A partial command stays in eingang_ until a later read supplies the rest.
    if (laenge == 0 || eingang_.size() < laenge) return;
    std::vector<uint8_t> befehl(eingang_.begin(), eingang_.begin() + static_cast<long>(laenge));
    if (befehl.back() != CRC_EOP) {
      // Out of step: drop one byte and look again, as the firmware does.
      eingang_.erase(eingang_.begin());
      Senden({STK_NOSYNC});
      continue;
    }
    eingang_.erase(eingang_.begin(), eingang_.begin() + static_cast<long>(laenge));
    Senden(Antwort(befehl));
    // The limit is checked after the answer went out, so the page that reaches it is still
    // acknowledged; with a limit of 3 the third PROG_PAGE is answered and everything after it,
    // buffered or arriving later, is dropped.
    const int grenze = schweigen_nach_seiten_;
    if (befehl[0] == Cmnd_PROG_PAGE && grenze > 0 && zaehler_.Seiten_geschrieben >= grenze) {
      schweigen_ = true;
      eingang_.clear();
      return;
    }
  }
}

std::vector<uint8_t> Stk500_Peer::Antwort(const std::vector<uint8_t>& b) {
  // Counted before the switch, so unknown commands count too.
  ++zaehler_.Befehle;
  // Every reply starts with STK_INSYNC and, except for unknown commands, ends with STK_OK.
  std::vector<uint8_t> a{STK_INSYNC};
  switch (b[0]) {
    case Cmnd_GET_SIGN_ON:
      for (char c : std::string("AVR STK")) a.push_back(static_cast<uint8_t>(c));
      break;
    case Cmnd_GET_PARAMETER:
      a.push_back(Parameter(b[1]));
      break;
    case Cmnd_GET_SYNC:
    case Cmnd_ENTER_PROGMODE:
    case Cmnd_SET_PARAMETER:
    case Cmnd_SET_DEVICE:
    case Cmnd_SET_DEVICE_EXT:
    case Cmnd_LEAVE_PROGMODE:
    case Cmnd_CHECK_AUTOINC:
      break;
    case Cmnd_CHIP_ERASE:
      ++zaehler_.Chip_Erase;
      Erase(flash_);
      Erase(eeprom_);
      break;
    case Cmnd_LOAD_ADDRESS:
      // The address arrives low byte first.
      adresse_ = static_cast<uint32_t>(b[1]) | (static_cast<uint32_t>(b[2]) << 8);
      break;
    case Cmnd_UNIVERSAL:
      a.push_back(Universal(&b[1]));
      break;
    case Cmnd_PROG_PAGE: {
      const std::size_t n = (static_cast<std::size_t>(b[1]) << 8) | b[2];
      const bool ist_flash = b[3] == 'F';
      std::vector<uint8_t>& speicher = ist_flash ? flash_ : eeprom_;
      // Flash addresses are in words, so the byte offset is twice adresse_ plus 128 KB (1 << 17)
      // per extended address step; erweitert_ 1 with adresse_ 0x100 gives byte 0x20200.
      const uint32_t start = ist_flash ? (erweitert_ << 17) + adresse_ * 2 : adresse_;
      for (std::size_t i = 0; i < n; ++i) {
        // Bytes past the memory's end are dropped, but the page is still counted.
        if (start + i < speicher.size()) {
          // Flash cells only go from 1 to 0 without an erase.
          speicher[start + i] = ist_flash ? (speicher[start + i] & b[4 + i]) : b[4 + i];
        }
      }
      ++zaehler_.Seiten_geschrieben;
      break;
    }
    case Cmnd_READ_PAGE: {
      const std::size_t n = (static_cast<std::size_t>(b[1]) << 8) | b[2];
      const bool ist_flash = b[3] == 'F';
      const std::vector<uint8_t>& speicher = ist_flash ? flash_ : eeprom_;
      const uint32_t start = ist_flash ? (erweitert_ << 17) + adresse_ * 2 : adresse_;
      for (std::size_t i = 0; i < n; ++i) {
        // Reads past the memory's end return 0xFF.
        a.push_back(start + i < speicher.size() ? speicher[start + i] : 0xFF);
      }
      break;
    }
    case Cmnd_READ_SIGN:
      a.insert(a.end(), c_.Signatur.begin(), c_.Signatur.end());
      break;
    case Cmnd_READ_OSCCAL:
      a.push_back(0x80);
      break;
    default:
      // Unknown commands get STK_UNKNOWN after STK_INSYNC, with no STK_OK.
      ++zaehler_.Unbekannt;
      return {STK_INSYNC, STK_UNKNOWN};
  }
  a.push_back(STK_OK);
  return a;
}

// The ISP instructions: four bytes as the chip receives them over SPI; the
// result is the byte the chip shifts out with the fourth.
uint8_t Stk500_Peer::Universal(const uint8_t* isp) {
  // Bits outside the mask read as 1; a value of 0x05 under mask 0x07 reads back as 0xFD.
  const auto lesen = [](uint8_t wert, uint8_t maske) {
    return static_cast<uint8_t>(wert | static_cast<uint8_t>(~maske));
  };
  // Keeps only the masked bits and sets the rest to 1, so what lesen returns afterwards matches;
  // each fuse or lock write is counted.
  const auto schreiben = [this](uint8_t& ziel, uint8_t wert, uint8_t maske) {
    ziel = static_cast<uint8_t>((wert & maske) | static_cast<uint8_t>(~maske));
    ++zaehler_.Fuses_geschrieben;
  };
  switch (isp[0]) {
    case 0x30:  // read signature byte
      // isp[2] selects the signature byte; indices from 3 up read 0xFF.
      return isp[2] < 3 ? c_.Signatur[isp[2]] : 0xFF;
    case 0x38:  // read calibration byte
      return 0x80;
    case 0x4D:  // load extended address
      // erweitert_ is used by the following PROG_PAGE and READ_PAGE flash addresses.
      erweitert_ = isp[2];
      return 0x00;
    // 0x50 reads the low fuse with second byte 0x00 and the extended fuse with 0x08; 0x58 reads
    // the high fuse with 0x08 and the lock byte with 0x00.
    case 0x50:
      if (isp[1] == 0x00) return lesen(c_.LFuse, c_.LFuse_Maske);
      if (isp[1] == 0x08) return lesen(c_.EFuse, c_.EFuse_Maske);
      break;
    case 0x58:
      if (isp[1] == 0x08) return lesen(c_.HFuse, c_.HFuse_Maske);
      if (isp[1] == 0x00) return lesen(c_.Lock, c_.Lock_Maske);
      break;
    case 0xAC:
      switch (isp[1]) {
        // The ISP chip erase clears both memories and counts like the CHIP_ERASE command.
        case 0x80: Erase(flash_); Erase(eeprom_); ++zaehler_.Chip_Erase; return 0x00;
        case 0xA0: schreiben(c_.LFuse, isp[3], c_.LFuse_Maske); return 0x00;
        case 0xA8: schreiben(c_.HFuse, isp[3], c_.HFuse_Maske); return 0x00;
        case 0xA4: schreiben(c_.EFuse, isp[3], c_.EFuse_Maske); return 0x00;
        case 0xE0:
        case 0xFF: schreiben(c_.Lock, isp[3], c_.Lock_Maske); return 0x00;
        default: break;
      }
      break;
    default:
      break;
  }
  // Unknown instructions and sub-codes answer 0x00.
  return 0x00;
}

void Stk500_Peer::Senden(const std::vector<uint8_t>& bytes) {
  std::size_t gesendet = 0;
  // Stops on shutdown or on a write error other than EINTR or EAGAIN, leaving the rest of the
  // reply unsent; called with mutex_ held from Befehle_abarbeiten.
  while (gesendet < bytes.size() && !stopp_) {
    const ssize_t n = ::write(master_, bytes.data() + gesendet, bytes.size() - gesendet);
    if (n > 0) {
      gesendet += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    }
  }
}

void Intel_Hex_schreiben(const std::string& pfad, const std::vector<uint8_t>& bytes) {
  std::size_t ende = bytes.size();
  while (ende > 0 && bytes[ende - 1] == 0xFF) --ende;
  std::ofstream f(pfad, std::ios::binary);
  char zeile[80];
  // No real segment equals 0xFFFFFFFF, so the first data record is always preceded by an extended
  // linear address record (type 04).
  uint32_t segment = 0xFFFFFFFF;
  for (std::size_t a = 0; a < ende; a += 16) {
    if ((a >> 16) != segment) {
      segment = static_cast<uint32_t>(a >> 16);
      // The checksum is the two's complement of the sum of length 02, type 04 and both address
      // bytes; segment 1 sums to 0x07 and gives 0xF9.
      const uint8_t s = static_cast<uint8_t>(0x02 + 0x04 + (segment >> 8) + (segment & 0xFF));
      std::snprintf(zeile, sizeof zeile, ":02000004%04X%02X\r\n", segment,
                    static_cast<unsigned>(static_cast<uint8_t>(-s)));
      f << zeile;
    }
    // The last record of the image may hold fewer than 16 bytes.
    const std::size_t n = std::min<std::size_t>(16, ende - a);
    // The data record checksum sums length, both address bytes, type 00 (adding nothing) and the
    // data, then is negated below.
    uint8_t summe = static_cast<uint8_t>(n + ((a >> 8) & 0xFF) + (a & 0xFF));
    std::snprintf(zeile, sizeof zeile, ":%02X%04X00", static_cast<unsigned>(n),
                  static_cast<unsigned>(a & 0xFFFF));
    f << zeile;
    for (std::size_t i = 0; i < n; ++i) {
      std::snprintf(zeile, sizeof zeile, "%02X", bytes[a + i]);
      f << zeile;
      summe = static_cast<uint8_t>(summe + bytes[a + i]);
    }
    std::snprintf(zeile, sizeof zeile, "%02X\r\n", static_cast<unsigned>(static_cast<uint8_t>(-summe)));
    f << zeile;
  }
  // The end-of-file record closes the image.
  f << ":00000001FF\r\n";
}

}  // namespace tivora::test
