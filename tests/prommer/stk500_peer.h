// A programmer that answers the STK500 version 1 protocol on a
// pseudo-terminal, for tests that run the real programming tool against it.
// It holds the memories of one controller (flash, EEPROM, signature, fuses,
// lock byte) and carries out the ISP instructions the tool sends through the
// universal command. It runs in a thread of its own from construction to
// destruction; the tool opens Port() like a serial port.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tivora::test {

struct Stk500_Controller {
  std::array<uint8_t, 3> Signatur{0x1E, 0x95, 0x0F};
  uint32_t Flash_Bytes = 32 * 1024;
  uint32_t EEPROM_Bytes = 1024;
  // Fuse and lock bytes as the chip holds them, and the bits each one uses;
  // unused bits read back as 1 and ignore what is written to them.
  uint8_t LFuse = 0x62, HFuse = 0xD9, EFuse = 0xFF, Lock = 0xFF;
  uint8_t LFuse_Maske = 0xFF, HFuse_Maske = 0xFF, EFuse_Maske = 0x07, Lock_Maske = 0x3F;

  static Stk500_Controller ATmega328P();
  static Stk500_Controller ATmega8();
};

// What the peer was asked to do, for tests that count operations.
struct Stk500_Zaehler {
  int Befehle = 0;            // every command answered, the first GET_SYNC included
  int Chip_Erase = 0;
  int Seiten_geschrieben = 0; // PROG_PAGE, flash and EEPROM
  int Fuses_geschrieben = 0;  // fuse and lock writes through the universal command
  int Unbekannt = 0;          // commands the peer does not know
};

class Stk500_Peer {
 public:
  explicit Stk500_Peer(const Stk500_Controller& controller = Stk500_Controller::ATmega328P());
  ~Stk500_Peer();
  Stk500_Peer(const Stk500_Peer&) = delete;
  Stk500_Peer& operator=(const Stk500_Peer&) = delete;

  // The path of the pseudo-terminal's device side ("/dev/pts/N").
  const std::string& Port() const { return port_; }

  // While silent the peer reads what arrives and answers nothing.
  void Schweigen(bool schweigen) { schweigen_ = schweigen; }
  // Falls silent once it has written `seiten` pages (a programmer unplugged
  // in the middle of a write); 0: never.
  void Schweigen_nach_Seiten(int seiten) { schweigen_nach_seiten_ = seiten; }

  // Copies of the memories and counters (taken under the peer's lock).
  std::vector<uint8_t> Flash() const;
  Stk500_Controller Zustand() const;
  Stk500_Zaehler Zaehler() const;

  // Sets the memories directly, as a chip that was programmed before.
  void Flash_setzen(const std::vector<uint8_t>& bytes);
  void Fuses_setzen(uint8_t lfuse, uint8_t hfuse);

 private:
  void Laufen();
  // Handles the complete commands at the start of `eingang_`; leaves an
  // incomplete one for the next read.
  void Befehle_abarbeiten();
  // Length of the command at the start of `eingang_` including its end
  // byte, or 0 when more bytes are needed to know it.
  std::size_t Befehlslaenge() const;
  std::vector<uint8_t> Antwort(const std::vector<uint8_t>& befehl);
  uint8_t Universal(const uint8_t* isp);
  void Senden(const std::vector<uint8_t>& bytes);

  int master_ = -1;
  int slave_ = -1;  // kept open so the terminal stays set up between tool runs
  std::string port_;
  std::atomic<bool> stopp_{false};
  std::atomic<bool> schweigen_{false};
  std::atomic<int> schweigen_nach_seiten_{0};
  std::thread thread_;

  mutable std::mutex mutex_;
  Stk500_Controller c_;
  std::vector<uint8_t> flash_, eeprom_;
  Stk500_Zaehler zaehler_;
  uint32_t adresse_ = 0;      // last LOAD_ADDRESS (words for flash, bytes for EEPROM)
  uint32_t erweitert_ = 0;    // extended address byte (flash beyond 128 KB)
  std::vector<uint8_t> eingang_;
};

// Writes a memory image as Intel HEX (blocks of 0xFF at the end are left
// out), so the simulator can load what the peer holds.
void Intel_Hex_schreiben(const std::string& pfad, const std::vector<uint8_t>& bytes);

}  // namespace tivora::test
