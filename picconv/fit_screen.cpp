/*
 * Turns a picture into a 320x200 one by copying pixels, never by blending them, so an indexed
 * picture needs no new colours. ParseCrop makes a Fit from text without knowing the picture;
 * FitToScreen later checks that Fit against the real size and leaves the copying to Resampled,
 * which does no bounds checks of its own.
 */
#include "picconv/fit_screen.h"

#include <charconv>

#include "common/raw_picture.h"

namespace picconv {

namespace {

std::string Size(std::size_t w, std::size_t h) {
  return std::to_string(w) + "x" + std::to_string(h);
}

Image Resampled(const Image& image, std::size_t left, std::size_t top, bool scale) {
  // Copying the whole Image carries over palette, indexed and hadTransparency; size and pixels are
  // then replaced.
  Image out = image;
  out.width = raw::kWidth;
  out.height = raw::kHeight;
  const std::size_t bytes = image.indexed ? 1 : kRgbBytes;
  out.pixels.assign(raw::kPixelCount * bytes, 0);
  for (std::size_t y = 0; y < raw::kHeight; ++y)
    for (std::size_t x = 0; x < raw::kWidth; ++x) {
      // Counting in half pixels, with the centre at 2x + 1, keeps this in integers. From a
      // 640-wide source x = 0 takes column 1 and x = 319 takes 639; as 2x + 1 stays below 640, sx
      // stays below image.width.
      const std::size_t sx = scale ? (2 * x + 1) * image.width / (2 * raw::kWidth) : left + x;
      const std::size_t sy = scale ? (2 * y + 1) * image.height / (2 * raw::kHeight) : top + y;
      for (std::size_t c = 0; c < bytes; ++c)
        out.pixels[(y * raw::kWidth + x) * bytes + c] =
            image.pixels[(sy * image.width + sx) * bytes + c];
    }
  return out;
}

}  // namespace

std::optional<Image> FitToScreen(const Image& image, const Fit& fit, std::string* error) {
  const bool exact = image.width == raw::kWidth && image.height == raw::kHeight;
  switch (fit.mode) {
    case Fit::Mode::kExact:
      if (exact) return image;
      *error = "the picture is " + Size(image.width, image.height) + "; it must be " +
               Size(raw::kWidth, raw::kHeight) +
               " (--scale stretches it, --crop=X,Y cuts a window)";
      return std::nullopt;
    case Fit::Mode::kScale:
      return exact ? image : Resampled(image, 0, 0, true);
    case Fit::Mode::kCrop:
      // The size tests come first because the unsigned subtractions after them would wrap for a
      // smaller picture.
      if (image.width < raw::kWidth || image.height < raw::kHeight ||
          fit.left > image.width - raw::kWidth || fit.top > image.height - raw::kHeight) {
        *error = "a " + Size(raw::kWidth, raw::kHeight) + " window at " + std::to_string(fit.left) +
                 "," + std::to_string(fit.top) + " does not fit in the " +
                 Size(image.width, image.height) + " picture";
        return std::nullopt;
      }
      return Resampled(image, fit.left, fit.top, false);
  }
  return std::nullopt;
}

std::optional<Fit> ParseCrop(const std::string& text) {
  Fit fit;
  fit.mode = Fit::Mode::kCrop;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, fit.left);
  // The p == end test must precede *p, as the text may stop after the first number. For an
  // unsigned type from_chars takes no sign or blank, so "-1,0" fails here and "1, 2" fails below.
  if (ec != std::errc() || p == text.data() || p == end || *p != ',') return std::nullopt;
  const char* second = p + 1;
  auto [q, ec2] = std::from_chars(second, end, fit.top);
  if (ec2 != std::errc() || q == second || q != end) return std::nullopt;
  return fit;
}

}  // namespace picconv
