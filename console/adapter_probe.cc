#include "console/adapter_probe.h"

namespace norv {

uint8_t ProbeAdapterKind(VideoBios& bios) {
  // One register set for all three calls: the later probes set only the registers they name
  // and take the rest as the previous call left them.
  VideoRegisters registers;
  uint8_t kind = 0;

  registers.ax = 0x1C00;
  registers.cx = 0x0007;
  bios.Interrupt10(registers);
  if (registers.Al() == 0x1C) kind = 1;

  registers.ax = 0x1200;
  registers.SetBl(0x32);
  bios.Interrupt10(registers);
  if (registers.Al() == 0x12) kind = 2;

  registers.SetAh(0x12);
  registers.SetBl(0x10);
  registers.cx = 0xFFFF;
  bios.Interrupt10(registers);
  if (registers.cx != 0xFFFF) kind = 3;

  return kind;
}

void ProbeAdapter(Console& console, VideoBios& bios) {
  console.SetRetraceWait(ProbeAdapterKind(bios) != 0);
}

void ProbeAdapter(Console& console) {
  NoVideoBios none;
  ProbeAdapter(console, none);
}

}  // namespace norv
