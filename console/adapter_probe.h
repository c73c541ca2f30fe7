// The display-adapter probe that runs once at start-up, between StartConsole and the driver.
//
// Three video BIOS calls, in this order, over one set of registers that starts at zero (a
// register a call does not set keeps what the previous call returned):
//   kind 1  AX = 1C00h, CX = 0007h       save/restore state, buffer size  answered: AL = 1Ch
//   kind 2  AX = 1200h, BL = 32h         enable video memory access       answered: AL = 12h
//   kind 3  AH = 12h, BL = 10h, CX = FFFFh  get EGA information           answered: CX != FFFFh
// Each call that answers sets the kind to its number, so a VGA ends at 3, an EGA (which knows
// only the last) at 3, and a CGA or monochrome adapter at 0. RetraceWait is on for kinds 1..3:
// the older adapters do not get the wait.
//
// A Linux or Windows build has no video BIOS, yet still runs the probe, through NoVideoBios:
// the console's RetraceWait then comes from the same rule as on a PC, before the first output,
// rather than from a platform's special case.
#ifndef NORV_CONSOLE_ADAPTER_PROBE_H_
#define NORV_CONSOLE_ADAPTER_PROBE_H_

#include <cstdint>

#include "console/console.h"
#include "console/video_bios.h"

namespace norv {

// The adapter kind, 0 to 3: the number of the last probe that answered, 0 when none did.
uint8_t ProbeAdapterKind(VideoBios& bios);

// Sets the console's RetraceWait from the kind that the probes find.
void ProbeAdapter(Console& console, VideoBios& bios);
// The same on this system, where no video BIOS answers: RetraceWait ends off.
void ProbeAdapter(Console& console);

}  // namespace norv

#endif  // NORV_CONSOLE_ADAPTER_PROBE_H_
