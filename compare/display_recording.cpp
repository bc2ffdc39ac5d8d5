#include "compare/display_recording.h"

#include <cstdio>

namespace compare {

void RecordingDisplay::Note(std::string line) {
  log_.push_back(std::move(line));
  Logged();
}

void RecordingDisplay::SetMode(std::uint8_t mode) {
  MemoryDisplay::SetMode(mode);
  char line[16];
  std::snprintf(line, sizeof line, "mode %02Xh", mode);
  Note(line);
}

void RecordingDisplay::LoadDac(std::uint8_t firstEntry, std::span<const std::uint8_t> bytes) {
  MemoryDisplay::LoadDac(firstEntry, bytes);
  Note("dac " + std::to_string(firstEntry) + "+" + std::to_string(bytes.size()));
}

void RecordingDisplay::WaitKey() {
  shots_.push_back(Shot{Mode(), Frame(), Dac().Table(), Caption()});
  Note("key");
}

}  // namespace compare
