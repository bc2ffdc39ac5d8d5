// The screen of a PC with a VGA, as a desktop window (SDL2).
//
// Mode 13h opens a window that shows the 320x200 frame buffer through the
// 256-entry DAC, each pixel drawn as a square of whole screen pixels; text
// mode hides it. While the program waits for a key the window shows exactly
// the frame buffer and DAC of that moment, redrawn whenever it is uncovered.
// A key press ends the wait; closing the window ends it too, and with it the
// showing: later waits return at once.
//
// Where no window can be opened (no display to open it on), the first mode
// switch says so once on standard error and the display goes on without one:
// every key wait then returns at once.
#pragma once

#include <cstdio>

#include "compare/display.h"

struct SDL_Window;
struct SDL_Surface;

namespace compare {

class WindowDisplay : public MemoryDisplay {
 public:
  // The window's title until a caption is set; every caption starts with it
  // too ("pixvue" is how a user or a test finds the window).
  explicit WindowDisplay(const char* title, std::FILE* messages = stderr);
  ~WindowDisplay() override;
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  void SetMode(std::uint8_t mode) override;
  void WaitKey() override;
  void SetCaption(std::string_view caption) override;

  // The largest whole scale the window uses (3: 960x600 on a big screen).
  static constexpr int kMaxScale = 3;

 private:
  enum class State { kNotOpened, kOpen, kUnavailable, kClosedByUser };

  bool Open();
  void Close();
  void Present();

  const char* title_;
  std::FILE* messages_;
  State state_ = State::kNotOpened;
  bool sdlStarted_ = false;
  int scale_ = kMaxScale;
  SDL_Window* window_ = nullptr;
  SDL_Surface* scaled_ = nullptr;  // the frame at window size, drawn by Present
};

}  // namespace compare
