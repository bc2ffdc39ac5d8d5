/*
 * Asks a window to close by sending it the WM_DELETE_WINDOW client message over an X connection
 * opened for that one call. When built without Xlib, stubs take over: CanCloseWindows returns
 * false, so that a test can skip, and CloseWindow fails with a reason.
 */
#include "tests/pixvue/window_close.h"

#ifdef PIXVUE_TEST_HAS_XLIB
#include <X11/Xlib.h>
#endif

#include <cstdlib>

namespace pixvue_test {

#ifdef PIXVUE_TEST_HAS_XLIB

bool CanCloseWindows() { return true; }

bool CloseWindow(const std::string& display, const std::string& windowId, std::string* why) {
  ::Display* dpy = XOpenDisplay(display.c_str());
  if (!dpy) {
    *why = "cannot open display " + display;
    return false;
  }
  const Window window = std::strtoul(windowId.c_str(), nullptr, 10);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With NoEventMask the server sends the event to the client that created the window, whatever
  // events it selected.
  const bool sent = XSendEvent(dpy, window, False, NoEventMask, &event) != 0;
  XSync(dpy, False);
  XCloseDisplay(dpy);
  if (!sent) *why = "XSendEvent failed";
  return sent;
}

#else

bool CanCloseWindows() { return false; }

bool CloseWindow(const std::string&, const std::string&, std::string* why) {
  *why = "built without Xlib";
  return false;
}

#endif

}  // namespace pixvue_test
