// Where genpack's console bytes go. The library never prints by itself: the
// program hands it a sink for standard output (a caller packing in-process
// may pass none and discard the progress counter).
#pragma once

#include <string_view>

namespace genpack {

class ConsoleSink {
 public:
  virtual ~ConsoleSink() = default;
  // Writes the bytes exactly as given.
  virtual void Write(std::string_view bytes) = 0;
};

}  // namespace genpack
