#include "compare/display_window.h"

#include <SDL.h>

#include <algorithm>

namespace compare {

WindowDisplay::WindowDisplay(const char* title, std::FILE* messages)
    : title_(title), messages_(messages) {}

WindowDisplay::~WindowDisplay() {
  Close();
  // The window and surface must go before SDL itself. The flag is also set when Open failed after
  // SDL_Init, so that case is shut down too.
  if (sdlStarted_) SDL_Quit();
}

bool WindowDisplay::Open() {
  // Ctrl+C and kill stop the program as usual instead of becoming a
  // window-close event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Without a Wayland display's name or socket and without a runtime folder
  // to look for one in, no Wayland compositor can be reached, and Wayland's
  // client library would only say so on standard error: SDL's other
  // drivers are tried, unless the user named the driver.
  const auto unset = [](const char* name) {
    const char* value = SDL_getenv(name);
    return value == nullptr || *value == '\0';
  };
  if (unset("SDL_VIDEODRIVER") && unset("WAYLAND_DISPLAY") && unset("WAYLAND_SOCKET") &&
      unset("XDG_RUNTIME_DIR"))
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  sdlStarted_ = true;
  // Where no screen can be reached SDL falls back to drivers that draw
  // nowhere and never deliver a key: a wait there would never end.
  const char* driver = SDL_GetCurrentVideoDriver();
  for (const char* invisible : {"offscreen", "dummy"}) {
    if (driver && SDL_strcasecmp(driver, invisible) == 0) {
      SDL_SetError("no display found, only SDL's %s video driver", driver);
      return false;
    }
  }

  // As large as fits the screen, up to kMaxScale times.
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    const int fit = std::min(usable.w / static_cast<int>(mode13h::kWidth),
                             usable.h / static_cast<int>(mode13h::kHeight));
    scale_ = std::clamp(fit, 1, kMaxScale);
  }
  const int w = scale_ * static_cast<int>(mode13h::kWidth);
  const int h = scale_ * static_cast<int>(mode13h::kHeight);
  window_ = SDL_CreateWindow(Caption().empty() ? title_ : Caption().c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_HIDDEN);
  if (!window_) return false;
  scaled_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!scaled_) return false;
  SDL_SetSurfaceBlendMode(scaled_, SDL_BLENDMODE_NONE);
  return true;
}

void WindowDisplay::Close() {
  if (scaled_) SDL_FreeSurface(scaled_);
  if (window_) SDL_DestroyWindow(window_);
  // Cleared so that a second call, such as the destructor's after the user closed the window, does
  // nothing.
  scaled_ = nullptr;
  window_ = nullptr;
}

void WindowDisplay::SetMode(std::uint8_t mode) {
  MemoryDisplay::SetMode(mode);
  if (mode == mode13h::kMode && state_ == State::kNotOpened) {
    if (Open()) {
      state_ = State::kOpen;
    } else {
      std::fprintf(messages_, "pixvue: no window can be opened (%s); comparing without showing.\n",
                   SDL_GetError());
      std::fflush(messages_);
      // Frees a window whose surface could not be made. It comes after the message because SDL
      // calls may replace the error text.
      Close();
      state_ = State::kUnavailable;
    }
  }
  if (state_ != State::kOpen) return;
  if (mode == mode13h::kMode) {
    SDL_ShowWindow(window_);
    Present();
  } else {
    SDL_HideWindow(window_);
    SDL_PumpEvents();
  }
}

// Draws the frame buffer through the DAC, each pixel as a scale x scale square.
void WindowDisplay::Present() {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;
  const auto& dac = Dac().Table();
  Uint32 colour[mode13h::kDacEntries];
  for (unsigned e = 0; e < mode13h::kDacEntries; ++e)
    colour[e] = SDL_MapRGB(scaled_->format, WidenDacValue(dac[3 * e]),
                           WidenDacValue(dac[3 * e + 1]), WidenDacValue(dac[3 * e + 2]));
  const FrameBuffer& frame = Frame();
  SDL_LockSurface(scaled_);
  auto* pixels = static_cast<std::uint8_t*>(scaled_->pixels);
  for (unsigned y = 0; y < mode13h::kHeight; ++y) {
    const std::uint8_t* src = frame.data() + y * mode13h::kWidth;
    for (int dy = 0; dy < scale_; ++dy) {
      // The pitch counts bytes and may include padding, so rows are stepped on the byte pointer.
      // At scale 3, pixel (10, 2) fills columns 30..32 of rows 6..8.
      auto* row = reinterpret_cast<Uint32*>(pixels + (y * scale_ + dy) * scaled_->pitch);
      for (unsigned x = 0; x < mode13h::kWidth; ++x)
        std::fill_n(row + x * scale_, scale_, colour[src[x]]);
    }
  }
  SDL_UnlockSurface(scaled_);
  SDL_BlitSurface(scaled_, nullptr, target, nullptr);
  SDL_UpdateWindowSurface(window_);
}

void WindowDisplay::SetCaption(std::string_view caption) {
  MemoryDisplay::SetCaption(caption);
  if (window_) SDL_SetWindowTitle(window_, Caption().c_str());
}

void WindowDisplay::WaitKey() {
  if (state_ != State::kOpen || Mode() != mode13h::kMode) return;
  // Brings up everything drawn since the last Present.
  Present();
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    switch (event.type) {
      case SDL_KEYDOWN:
        // Auto-repeat from a key still held down must not end this wait.
        if (!event.key.repeat) return;
        break;
      case SDL_QUIT:
        Close();
        state_ = State::kClosedByUser;
        return;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            Close();
            state_ = State::kClosedByUser;
            return;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            Present();
            break;
        }
        break;
    }
  }
}

}  // namespace compare
