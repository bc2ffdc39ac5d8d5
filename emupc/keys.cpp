#include "emupc/keys.h"

#include <array>
#include <cctype>

namespace emupc {

namespace {

constexpr Key kNamedKeys[] = {
    {"space", 0x39, ' '}, {"enter", 0x1C, 0x0D},     {"esc", 0x01, 0x1B},
    {"tab", 0x0F, 0x09},  {"backspace", 0x0E, 0x08},
};

// Set-1 scan codes 02h..39h and the characters of the unshifted keys.
constexpr char kRowChars[] = "1234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./\0*\0 ";
constexpr std::uint8_t kFirstRowCode = 0x02;
constexpr std::uint8_t kEscCode = 0x01, kEscChar = 0x1B;

}  // namespace

Key SpaceKey() { return kNamedKeys[0]; }

std::uint8_t AsciiOfScanCode(std::uint8_t scanCode) {
  if (scanCode == kEscCode) return kEscChar;
  if (scanCode < kFirstRowCode || scanCode >= kFirstRowCode + sizeof kRowChars - 1) return 0;
  return static_cast<std::uint8_t>(kRowChars[scanCode - kFirstRowCode]);
}

bool KeyByName(const std::string& name, Key* key) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Key& k : kNamedKeys) {
    if (lower == k.name) {
      *key = k;
      return true;
    }
  }
  if (lower.size() != 1 || !std::isalnum(static_cast<unsigned char>(lower[0]))) return false;
  for (std::uint8_t code = kFirstRowCode; code < kFirstRowCode + sizeof kRowChars - 1; ++code) {
    if (AsciiOfScanCode(code) == static_cast<std::uint8_t>(lower[0])) {
      // The one-character names, made once, for the life of the program.
      static const std::array<std::array<char, 2>, 128> names = [] {
        std::array<std::array<char, 2>, 128> n{};
        for (unsigned c = 0; c < n.size(); ++c) n[c][0] = static_cast<char>(c);
        return n;
      }();
      const auto c = static_cast<unsigned char>(lower[0]);
      *key = Key{names[c].data(), code, c};
      return true;
    }
  }
  return false;
}

std::string KeyNames() {
  std::string names;
  for (const Key& k : kNamedKeys) names += std::string(k.name) + ", ";
  return names + "a-z, 0-9";
}

}  // namespace emupc
