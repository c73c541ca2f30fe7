// The PC video BIOS (interrupt 10h) as the adapter probe sees it: a set of registers goes in,
// the BIOS may change any of them, and the same set comes back. A function the BIOS lacks
// leaves the registers as they were, which is how a caller tells that it did not answer.
#ifndef NORV_CONSOLE_VIDEO_BIOS_H_
#define NORV_CONSOLE_VIDEO_BIOS_H_

#include <cstdint>

namespace norv {

// The general registers of an interrupt call; AX holds AH (high byte) and AL (low byte), BX
// holds BH and BL.
struct VideoRegisters {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t dx = 0;

  uint8_t Al() const { return static_cast<uint8_t>(ax & 0xFF); }
  uint8_t Ah() const { return static_cast<uint8_t>(ax >> 8); }
  uint8_t Bl() const { return static_cast<uint8_t>(bx & 0xFF); }
  uint8_t Bh() const { return static_cast<uint8_t>(bx >> 8); }
  void SetAl(uint8_t value) { ax = static_cast<uint16_t>((ax & 0xFF00) | value); }
  void SetAh(uint8_t value) { ax = static_cast<uint16_t>((ax & 0x00FF) | (value << 8)); }
  void SetBl(uint8_t value) { bx = static_cast<uint16_t>((bx & 0xFF00) | value); }
  void SetBh(uint8_t value) { bx = static_cast<uint16_t>((bx & 0x00FF) | (value << 8)); }
};

class VideoBios {
 public:
  virtual ~VideoBios() = default;
  // One call of interrupt 10h with the function that the registers name.
  virtual void Interrupt10(VideoRegisters& registers) = 0;
};

// Linux and Windows give a program no video BIOS: nothing answers, every register comes back
// as it went in.
class NoVideoBios : public VideoBios {
 public:
  void Interrupt10(VideoRegisters&) override {}
};

}  // namespace norv

#endif  // NORV_CONSOLE_VIDEO_BIOS_H_
