// The screen pixvue draws on: what the PC's BIOS video and keyboard services
// and the VGA give a DOS program, as a small interface.
//
// A DOS program sets a video mode (int 10h, function 00h), programs the DAC
// through its index port 3C8h and data port 3C9h, writes pixel bytes into the
// mode-13h frame buffer at A000h:0000 and waits for one key (int 16h, function
// 00h). Display offers exactly these operations, so the checker's flow reads
// as it would under DOS while the screen behind it can be a window, nothing at
// all, or a recorder that keeps every frame a test needs to see.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/mode13h.h"
#include "common/vga_dac.h"

namespace compare {

// The DAC model is the toolkit's one (common/vga_dac.h).
using vga::WidenDacValue;

// The VGA's colour table, shared with the emulated PC (common/vga_dac.h).
// Table() is what the screen shows: each entry's last complete R, G, B.
class VgaDac : public vga::Dac {
 public:
  const vga::Dac::Table& Table() const { return Complete(); }
};

using FrameBuffer = std::array<std::uint8_t, mode13h::kFrameBytes>;

class Display {
 public:
  virtual ~Display() = default;

  // int 10h, AH = 00h: mode13h::kMode (320x200, 256 colours) or
  // mode13h::kTextMode (80x25 text). Either clears the screen.
  virtual void SetMode(std::uint8_t mode) = 0;
  // Sets the DAC write index to `firstEntry`, then sends each byte in turn to
  // the data port: three bytes per entry, R, G, B.
  virtual void LoadDac(std::uint8_t firstEntry, std::span<const std::uint8_t> bytes) = 0;
  // The mode-13h frame buffer: pixel (x, y) at byte 320 * y + x.
  virtual FrameBuffer& Frame() = 0;
  // int 16h, AH = 00h: waits for one key and takes it.
  virtual void WaitKey() = 0;
  // What the screen is titled with (a window's title bar): what it shows and
  // which key goes on. A PC screen has none; a window shows it.
  virtual void SetCaption(std::string_view caption) = 0;
};

// A display that keeps the mode, the frame buffer and the DAC in memory and
// shows nothing: a key wait returns at once. The window and the recorder
// build on it.
class MemoryDisplay : public Display {
 public:
  void SetMode(std::uint8_t mode) override;
  void LoadDac(std::uint8_t firstEntry, std::span<const std::uint8_t> bytes) override;
  FrameBuffer& Frame() override { return frame_; }
  void WaitKey() override {}
  void SetCaption(std::string_view caption) override { caption_ = caption; }

  std::uint8_t Mode() const { return mode_; }
  const std::string& Caption() const { return caption_; }
  const FrameBuffer& Frame() const { return frame_; }
  const VgaDac& Dac() const { return dac_; }

 private:
  std::uint8_t mode_ = mode13h::kTextMode;
  FrameBuffer frame_{};
  VgaDac dac_;
  std::string caption_;
};

}  // namespace compare
