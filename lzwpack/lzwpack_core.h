// The whole of lzwpack apart from its file and console services, so that it
// can run in-process on a picture in memory as well as on the files.
//
// entry.com is written in one pass, in file order: the 302-byte decoder stub,
// the 768-byte palette, the LZW code stream in sub-blocks with its zero-length
// block, and the trailer byte 3Bh. CompressedSize counts everything after the
// stub; the result is kept only when it is at most 16768, so that the loaded
// program ends below the decoder's tables at 43AEh. Otherwise what was written
// is discarded again: a host that writes entry.com beside the old one puts it
// in place only when told to keep it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lzwpack/sub_block_writer.h"

namespace lzwpack {

inline constexpr std::uint8_t kTrailerByte = 0x3B;  // ';'

// DOS error numbers the program ends with beyond those of the file layer.
inline constexpr int kDosNotEnoughMemory = 8;
inline constexpr int kDosWriteFault = 29;

// Exit status when the picture did not compress enough.
inline constexpr int kTooLargeStatus = 1;

// The size test: CompressedSize must stay below 16769.
bool FitsSizeLimit(std::int32_t compressedSize);

// What the run needs from its surroundings: the console, velk.raw and
// entry.com. Write (from ByteSink) receives the bytes of entry.com in file
// order once it is created; a host that fails a write keeps the first error
// and reports it from CloseOutput.
class PackHost : public ByteSink {
 public:
  // Bytes exactly as they reach the console.
  virtual void Print(std::string_view consoleBytes) = 0;
  // Reads at most `capacity` bytes of velk.raw into `picture`, which is
  // zeroed. False with `dosError` set when it cannot be opened or read.
  virtual bool ReadPicture(std::uint8_t* picture, std::size_t capacity, int* dosError) = 0;
  // Creates (or empties) entry.com. False with `dosError` set on failure.
  virtual bool CreateOutput(int* dosError) = 0;
  // Writes what is pending and closes entry.com. False with `dosError` set
  // when this or any earlier write failed.
  virtual bool CloseOutput(int* dosError) = 0;
  // Puts the complete, closed entry.com in place. False with `dosError` set
  // when that fails.
  virtual bool KeepOutput(int* dosError) = 0;
  // Discards what was written of entry.com (closed); an entry.com of an
  // earlier run stays as it was.
  virtual void RemoveOutput() = 0;
};

enum class Outcome {
  kGenerated,      // entry.com kept, status 0
  kTooLarge,       // written, then deleted; status 1
  kCannotRead,     // velk.raw missing or unreadable; status its DOS error
  kCannotCreate,   // entry.com not created; status its DOS error
  kNoTableMemory,  // code table not allocated; file deleted; status 8
  kWriteFailed,    // a write to entry.com failed; file deleted; status its DOS error
};

struct RunReport {
  Outcome outcome = Outcome::kGenerated;
  int exitStatus = 0;
  std::int32_t compressedSize = 0;  // 0 until the palette is written
  // Pixels that the program will show in another colour than the picture's
  // (the DAC keeps only 6 bits of each value); counted for a kept result.
  unsigned wrongPixels = 0;
};

// The picture as the program shows it: every palette value cut to the DAC's
// 6 bits; the pixels as they are.
std::vector<std::uint8_t> ShownPicture(std::span<const std::uint8_t> picture);

// The program's main flow, with the texts, file steps and exit status.
RunReport RunLzwpack(PackHost& host);

// A run on `velkRaw` (the contents of velk.raw; shorter is padded with zero
// bytes, longer is cut at 64768) with everything kept in memory.
struct PackResult {
  Outcome outcome = Outcome::kGenerated;
  int exitStatus = 0;
  std::int32_t compressedSize = 0;
  unsigned wrongPixels = 0;
  std::vector<std::uint8_t> entryCom;  // every byte written, even when the file is deleted again
  bool fileKept = false;               // whether entry.com would remain on disk
  std::string console;                 // the bytes printed, CR LF line ends
};
PackResult PackPicture(std::span<const std::uint8_t> velkRaw);

// A ByteSink that collects the bytes.
class MemorySink : public ByteSink {
 public:
  void Write(const std::uint8_t* data, std::size_t count) override;
  std::vector<std::uint8_t> bytes;
};

}  // namespace lzwpack
