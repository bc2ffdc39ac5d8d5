// picconv's PNG and PCX readers on arbitrary bytes, with their memory
// watched: every allocation is counted through the sanitizer's hooks, and
// the most a reader holds at once must stay within what a picture of the
// input's size can need (see kFixedBytes and kBytesPerInputByte), and within
// what the largest picture the readers take can need. Run with
// -malloc_limit_mb so that no single request can pass unnoticed either.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstdint>
#include <span>

#include "picconv/pcx_reader.h"
#include "picconv/picture_limits.h"
#include "picconv/png_io.h"
#include "tests/fuzz/picconv_readers_fuzz.h"

namespace {

// What any reader may hold besides pixels: libpng's and zlib's state, a
// chunk of at most kMaxChunkBytes, a row or two.
constexpr std::size_t kFixedBytes = (std::size_t{4} << 20) + picconv::kMaxChunkBytes;
// The most pixels a byte of input can stand for: a 1-bit PNG whose deflate
// stream is as dense as deflate gets (8 pixels a stored byte, about 1032
// stored bytes a compressed one), rounded up.
constexpr std::size_t kPixelsPerInputByte = 8 * 1040;
// What a reader holds per pixel at most: the RGB picture and, for an
// interlaced PNG, all its rows as RGBA.
constexpr std::size_t kBytesPerPixel = 3 + 4;

std::size_t held = 0;
std::size_t peak = 0;

void OnAllocate(const volatile void*, std::size_t size) {
  held += size;
  peak = std::max(peak, held);
}

void OnFree(const volatile void* p) {
  if (p != nullptr && __sanitizer_get_ownership(const_cast<const void*>(p)))
    held -= std::min(held, __sanitizer_get_allocated_size(const_cast<const void*>(p)));
}

template <typename Reader>
void CheckReader(const char* name, Reader read, std::span<const std::uint8_t> input) {
  std::string error;
  const std::size_t before = held;
  peak = held;
  std::optional<picconv::Image> image = read(input, &error);
  const std::size_t most = peak - before;
  const std::size_t pixels =
      std::min(picconv::kMaxPixels, std::max<std::size_t>(input.size(), 1) * kPixelsPerInputByte);
  if (most > kFixedBytes + kBytesPerPixel * pixels) {
    std::fprintf(stderr, "%s held %zu bytes for an input of %zu bytes\n", name, most, input.size());
    std::abort();
  }
  fuzz::CheckDecoded(image, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  CheckReader("the PNG reader", picconv::DecodePng, input);
  CheckReader("the PCX reader", picconv::DecodePcx, input);
  return 0;
}
