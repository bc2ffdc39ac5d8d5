// Asks an X window to close, as a window manager's close button does.
#pragma once

#include <string>

namespace pixvue_test {

// Whether this test build can talk to the X server itself (Xlib found).
bool CanCloseWindows();

// Sends the window a WM_DELETE_WINDOW message on `display` (":N"). False
// with the reason when the display cannot be opened or Xlib is missing.
bool CloseWindow(const std::string& display, const std::string& windowId, std::string* why);

}  // namespace pixvue_test
