/*
 * Routes a picture to one of three adapters, each of which calls its packer's core and turns that
 * core's own result type into a PackOutput. On success an adapter moves the program bytes out;
 * otherwise produced stays false and failure gets a text built from the status. No state is kept
 * between calls.
 */
#include "bestpack/packers.h"

#include "bitpack/packer.h"
#include "genpack/driver.h"
#include "lzwpack/decoder_stub.h"
#include "lzwpack/lzwpack_core.h"

namespace bestpack {

const char* PackerName(Packer packer) {
  switch (packer) {
    case Packer::Bitpack:
      return "bitpack";
    case Packer::Lzwpack:
      return "lzwpack";
    case Packer::Genpack:
      return "genpack";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

namespace {

PackOutput PackBitpack(std::span<const std::uint8_t> picture) {
  bitpack::PackResult r = bitpack::PackPicture(picture.data(), picture.size());
  PackOutput out;
  // There is no default: a status without a case here would come out as not produced with an empty
  // failure.
  switch (r.status) {
    case bitpack::PackStatus::kOk:
      out.produced = true;
      out.program = std::move(r.program);
      break;
    case bitpack::PackStatus::kPictureTooShort:
      out.failure = "picture too short";
      break;
    case bitpack::PackStatus::kStreamTooLong:
      out.failure = "stream over " + std::to_string(bitpack::kMaxStreamBytes) + " bytes";
      break;
  }
  return out;
}

PackOutput PackLzwpack(std::span<const std::uint8_t> picture) {
  lzwpack::PackResult r = lzwpack::PackPicture(picture);
  PackOutput out;
  // Both tests matter: a kGenerated outcome whose file was not kept falls through to the exit
  // status text.
  if (r.fileKept && r.outcome == lzwpack::Outcome::kGenerated) {
    out.produced = true;
    out.program = std::move(r.entryCom);
  } else if (r.outcome == lzwpack::Outcome::kTooLarge) {
    out.failure = "too large: " + std::to_string(r.compressedSize) + " > " +
                  std::to_string(lzwpack::kMaxCompressedSize) + " bytes";
  } else {
    out.failure = "failed with status " + std::to_string(r.exitStatus);
  }
  return out;
}

PackOutput PackGenpack(std::span<const std::uint8_t> picture) {
  // Only the pointer is passed, so the span must hold the full picture.
  genpack::PackResult r = genpack::PackPicture(picture.data());
  PackOutput out;
  if (r.status == genpack::PackResult::Status::Written) {
    out.produced = true;
    out.program = std::move(r.program);
  } else if (r.status == genpack::PackResult::Status::TooLarge) {
    out.failure = "program too large for one segment";
  } else {
    out.failure = r.message.empty() ? "failed" : r.message;
    // Strips trailing line ends: "bad\r\n" becomes "bad", and a message of line ends alone becomes
    // empty.
    while (!out.failure.empty() && (out.failure.back() == '\n' || out.failure.back() == '\r'))
      out.failure.pop_back();
  }
  return out;
}

}  // namespace

PackOutput Pack(Packer packer, std::span<const std::uint8_t> picture) {
  switch (packer) {
    case Packer::Bitpack:
      return PackBitpack(picture);
    case Packer::Lzwpack:
      return PackLzwpack(picture);
    case Packer::Genpack:
      return PackGenpack(picture);
  }
  return {};
}

}  // namespace bestpack
