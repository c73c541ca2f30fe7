#include "console/adapter_probe.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/video_bios.h"
#include "tests/support/screen_console.h"

namespace norv {
namespace {

// A video BIOS that knows some of the three functions the probe calls and answers them as the
// real adapters do; a function it lacks leaves every register alone. It keeps the registers of
// each call as they came in.
struct FakeBios : VideoBios {
  bool saveRestoreState = false;  // AH = 1Ch, VGA
  bool videoAccess = false;       // AH = 12h, BL = 32h, VGA
  bool egaInformation = false;    // AH = 12h, BL = 10h, EGA and VGA
  std::vector<VideoRegisters> calls;

  void Interrupt10(VideoRegisters& r) override {
    calls.push_back(r);
    if (r.Ah() == 0x1C && r.Al() == 0x00 && saveRestoreState) {
      r.SetAl(0x1C);
      r.bx = 0x0021;  // buffer size in 64-byte blocks
    } else if (r.Ah() == 0x12 && r.Bl() == 0x32 && videoAccess) {
      r.SetAl(0x12);
    } else if (r.Ah() == 0x12 && r.Bl() == 0x10 && egaInformation) {
      r.bx = 0x0003;  // colour, 256 KiB
      r.cx = 0x0009;  // feature bits 0, switches 9
    }
  }
};

struct AdapterCase {
  const char* name;
  FakeBios bios;
  uint8_t kind;
};

FakeBios Bios(bool saveRestoreState, bool videoAccess, bool egaInformation) {
  FakeBios bios;
  bios.saveRestoreState = saveRestoreState;
  bios.videoAccess = videoAccess;
  bios.egaInformation = egaInformation;
  return bios;
}

TEST(ProbeAdapter, KindIsLastProbeThatAnsweredAndRetraceWaitFollowsIt) {
  AdapterCase cases[] = {
      {"VGA", Bios(true, true, true), 3},
      {"EGA", Bios(false, false, true), 3},
      {"CGA", Bios(false, false, false), 0},
      {"monochrome", Bios(false, false, false), 0},
      // Later answers overwrite earlier ones, a silent later probe keeps the earlier kind.
      {"first probe only", Bios(true, false, false), 1},
      {"first two probes", Bios(true, true, false), 2},
      {"second probe only", Bios(false, true, false), 2},
  };
  for (AdapterCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeBios forKind = c.bios;
    EXPECT_EQ(ProbeAdapterKind(forKind), c.kind);
    EXPECT_EQ(forKind.calls.size(), 3u);

    // Set either way beforehand, so that the probe is seen to switch it both on and off.
    for (bool before : {false, true}) {
      ScreenConsole screen;
      screen.SetRetraceWait(before);
      FakeBios bios = c.bios;
      ProbeAdapter(screen, bios);
      EXPECT_EQ(screen.RetraceWait(), c.kind != 0);
    }
  }
}

TEST(ProbeAdapter, CallsShareOneRegisterSetStartingFromZero) {
  FakeBios vga = Bios(true, true, true);
  ProbeAdapterKind(vga);
  ASSERT_EQ(vga.calls.size(), 3u);
  const VideoRegisters& first = vga.calls[0];
  const VideoRegisters& second = vga.calls[1];
  const VideoRegisters& third = vga.calls[2];
  EXPECT_EQ(first.ax, 0x1C00);
  EXPECT_EQ(first.bx, 0x0000);
  EXPECT_EQ(first.cx, 0x0007);
  EXPECT_EQ(first.dx, 0x0000);
  // BL set, BH as the first call returned it (0x00 from BX = 0021h); CX as the first left it.
  EXPECT_EQ(second.ax, 0x1200);
  EXPECT_EQ(second.bx, 0x0032);
  EXPECT_EQ(second.cx, 0x0007);
  // Only AH is set: AL is the 12h that the second call answered with.
  EXPECT_EQ(third.ax, 0x1212);
  EXPECT_EQ(third.bx, 0x0010);
  EXPECT_EQ(third.cx, 0xFFFF);
}

TEST(ProbeAdapter, RegistersNotNamedKeepWhatThePreviousCallLeft) {
  // A BIOS that answers nothing but scribbles on BH and DX: the next call must see it.
  struct Scribbler : VideoBios {
    std::vector<VideoRegisters> calls;
    void Interrupt10(VideoRegisters& r) override {
      calls.push_back(r);
      r.SetBh(static_cast<uint8_t>(calls.size()));
      r.dx = static_cast<uint16_t>(0x1000 + calls.size());
    }
  } bios;
  EXPECT_EQ(ProbeAdapterKind(bios), 0);
  ASSERT_EQ(bios.calls.size(), 3u);
  EXPECT_EQ(bios.calls[1].Bh(), 1);
  EXPECT_EQ(bios.calls[1].dx, 0x1001);
  EXPECT_EQ(bios.calls[2].Bh(), 2);
  EXPECT_EQ(bios.calls[2].dx, 0x1002);
}

TEST(ProbeAdapter, WithoutVideoBiosRetraceWaitEndsOff) {
  ScreenConsole screen;
  screen.SetRetraceWait(true);
  ProbeAdapter(screen);
  EXPECT_FALSE(screen.RetraceWait());
}

}  // namespace
}  // namespace norv
