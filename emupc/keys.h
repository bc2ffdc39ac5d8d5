// The keys a run can press at the program's wait: each with its scan code
// (set 1, the make code; the break code adds 80h) and the character the
// BIOS puts beside it in the keyboard buffer.
#pragma once

#include <cstdint>
#include <string>

namespace emupc {

struct Key {
  const char* name;
  std::uint8_t scanCode;
  std::uint8_t ascii;
};

inline constexpr std::uint8_t kBreakBit = 0x80;

// The space bar, the key pressed by default.
Key SpaceKey();
// The key of `name` (space, enter, esc, tab, backspace, a-z, 0-9; any case);
// false when there is none.
bool KeyByName(const std::string& name, Key* key);
// The names KeyByName knows, for messages ("space, enter, esc, ...").
std::string KeyNames();
// The character the BIOS gives a scan code (unshifted); 0 when none.
std::uint8_t AsciiOfScanCode(std::uint8_t scanCode);

}  // namespace emupc
