// lzwpack's console texts. They are kept as written, with "\n" for a line end
// and "\376" for the byte FEh (a small square on the PC console);
// ConsoleBytes turns every line end into carriage return and line feed, which
// is what reaches the console.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lzwpack {

inline constexpr std::string_view kInputName = "velk.raw";
inline constexpr std::string_view kOutputName = "entry.com";

// Exit statuses beyond 0 and the DOS error numbers of the file layer.
inline constexpr int kTooLargeStatus = 1;      // the picture did not compress enough
inline constexpr int kDosNotEnoughMemory = 8;  // no memory for the code table
inline constexpr int kDosWriteFault = 29;      // a write failed without a reason

inline constexpr std::string_view kReadingText = "Reading raw image file ...\n";
inline constexpr std::string_view kCompressingText = "Compressing image data ...\n";
inline constexpr std::string_view kWritingStubText = "\376 Writting decompression code\n";
inline constexpr std::string_view kWritingPaletteText = "\376 Writting palette\n";
inline constexpr std::string_view kInitializingText = "\376 Initializing decompression\n";
inline constexpr std::string_view kEncodingText = "\376 Compressing ...\n";
inline constexpr std::string_view kGeneratedText = "entry.com was generated succesfully!\n";
inline constexpr std::string_view kTooLargeText =
    "Raw image file could not be compressed enough.\n";

// The line ends of `text` as the console receives them.
std::string ConsoleBytes(std::string_view text);

// CompressedSize as a share of the raw picture's 64768 bytes, in per cent:
// the single-precision product with 100/64768 rounded to single precision.
float CompressionRatio(std::int32_t compressedSize);

// "Compression done.\nCompressed size: %d bytes.\nRatio:%3.2f.\n"
std::string SuccessText(std::int32_t compressedSize);
// "Compressed image size=%d bytes.\n"
std::string TooLargeSizeText(std::int32_t compressedSize);

// For standard error, when the program will not show the picture exactly:
// "lzwpack: warning: entry.com will not show the picture exactly: ..."
std::string InexactWarningText(unsigned wrongPixels);

// Texts of the failures the program handles beyond the fixed ones.
std::string CannotReadText(int dosError);
std::string CannotWriteText(int dosError);
std::string NoTableMemoryText();

}  // namespace lzwpack
