// pixvue: shows VELK.RAW in a window, then the map of the pixels whose colour
// ENTRY.RAW gets wrong (dark green right, white wrong), each until a key is
// pressed, and reports the count. Without a display it only compares.
#include "compare/display_window.h"
#include "compare/pixvue.h"

int main() {
  compare::WindowDisplay display("pixvue");
  return compare::RunPixvue(display);
}
