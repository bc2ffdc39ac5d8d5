/*
 * Packs a picture into a program and reports a status instead of console texts. The image is
 * blanked before the search indexes it, then coded, and the stream goes behind the decoder
 * template. Both failures return early with an empty program, and the finished stream is decoded
 * again to count wrong colours.
 */
#include "bitpack/packer.h"

#include <algorithm>
#include <memory>

#include "bitpack/encoder.h"
#include "bitpack/match_search.h"
#include "bitpack/rebuild.h"
#include "bitpack/screen_image.h"
#include "compare/rgb_compare.h"

namespace bitpack {

PackResult PackPicture(const std::uint8_t* file, std::size_t size) {
  PackResult result;
  auto image = std::make_unique<ScreenImage>();
  if (!LoadScreenImage(file, size, image.get())) {
    result.status = PackStatus::kPictureTooShort;
    return result;
  }
  BlankCopyBlocks(image.get());

  const MatchSearch search(*image);
  BitStream stream;
  // The lambda hands CodeScreenImage the search as a plain callable of position, bytes left and
  // history.
  const bool fits = CodeScreenImage(
      *image, [&search](unsigned p, unsigned r, unsigned h) { return search.Find(p, r, h); },
      &stream, 8 * kMaxStreamBytes);
  // Set before the test, so an overlong stream also reports how far it got.
  result.streamBits = stream.BitCount();
  if (!fits) {
    result.status = PackStatus::kStreamTooLong;
    return result;
  }

  // The template plus every stream byte that holds at least one written bit.
  result.program.assign(kDecoderTemplate.begin(), kDecoderTemplate.end());
  result.program.insert(result.program.end(), stream.Bytes().begin(), stream.Bytes().end());

  const std::vector<std::uint8_t> shown = RebuildPicture(stream.Bytes().data(), stream.Bytes().size());
  result.wrongPixels = compare::CountWrongPixels(file, shown.data());
  return result;
}

}  // namespace bitpack
