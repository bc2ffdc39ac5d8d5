#include "picconv/fit_screen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "common/raw_picture.h"
#include "picconv/dac_colour.h"

namespace picconv {

namespace {

constexpr std::size_t kLevels = 256;
constexpr std::size_t kHexDigits = 6;
constexpr unsigned kHexBase = 16;

std::string Size(std::size_t w, std::size_t h) {
  return std::to_string(w) + "x" + std::to_string(h);
}

// sRGB's transfer function, both ways, on values 0 to 1.
double ToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double FromLinear(double v) {
  return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

const std::array<double, kLevels>& LinearTable() {
  static const std::array<double, kLevels> table = [] {
    std::array<double, kLevels> t{};
    for (std::size_t v = 0; v < kLevels; ++v) t[v] = ToLinear(static_cast<double>(v) / 255);
    return t;
  }();
  return table;
}

std::uint8_t To8Bit(double linear) {
  const double v = std::round(FromLinear(std::clamp(linear, 0.0, 1.0)) * 255);
  return static_cast<std::uint8_t>(v);
}

// How much of source pixel `source` lies under one destination pixel.
struct Tap {
  std::size_t source;
  double weight;
};

// For each of `to` destination pixels along one direction, the source pixels
// of the `from` it covers and their shares of its area (summing to 1).
std::vector<std::vector<Tap>> AreaTaps(std::size_t from, std::size_t to) {
  std::vector<std::vector<Tap>> taps(to);
  const double step = static_cast<double>(from) / static_cast<double>(to);
  for (std::size_t i = 0; i < to; ++i) {
    const double a = static_cast<double>(i) * step, b = a + step;
    for (auto s = static_cast<std::size_t>(a); s < from && static_cast<double>(s) < b; ++s) {
      const double w =
          std::min(b, static_cast<double>(s) + 1) - std::max(a, static_cast<double>(s));
      if (w > 0) taps[i].push_back({s, w / step});
    }
  }
  return taps;
}

// The picture shrunk (or stretched) to w x h by area averaging in linear
// light: a true-colour Image.
Image AreaAveraged(const Image& image, std::size_t w, std::size_t h) {
  const auto& linear = LinearTable();
  const auto xTaps = AreaTaps(image.width, w), yTaps = AreaTaps(image.height, h);
  Image out;
  out.width = w;
  out.height = h;
  out.hadTransparency = image.hadTransparency;
  out.pixels.resize(w * h * kRgbBytes);
  std::vector<double> row(w * kRgbBytes), sum(w * kRgbBytes);
  for (std::size_t y = 0; y < h; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0);
    for (const Tap& ty : yTaps[y]) {
      std::fill(row.begin(), row.end(), 0.0);
      const std::size_t base = ty.source * image.width;
      for (std::size_t x = 0; x < w; ++x)
        for (const Tap& tx : xTaps[x]) {
          const Rgb c = image.ColourAt(base + tx.source);
          row[x * kRgbBytes] += tx.weight * linear[c.r];
          row[x * kRgbBytes + 1] += tx.weight * linear[c.g];
          row[x * kRgbBytes + 2] += tx.weight * linear[c.b];
        }
      for (std::size_t k = 0; k < row.size(); ++k) sum[k] += ty.weight * row[k];
    }
    for (std::size_t k = 0; k < sum.size(); ++k) out.pixels[y * w * kRgbBytes + k] = To8Bit(sum[k]);
  }
  return out;
}

Image Resized(const Image& image, std::size_t w, std::size_t h) {
  if (image.width == w && image.height == h) return image;
  return image.width > w || image.height > h ? AreaAveraged(image, w, h) : Nearest(image, w, h);
}

// As a true-colour Image.
Image TrueColour(const Image& image) {
  if (!image.indexed) return image;
  Image out;
  out.width = image.width;
  out.height = image.height;
  out.hadTransparency = image.hadTransparency;
  out.pixels.reserve(image.PixelCount() * kRgbBytes);
  for (std::size_t i = 0; i < image.PixelCount(); ++i) {
    const Rgb c = image.ColourAt(i);
    out.pixels.insert(out.pixels.end(), {c.r, c.g, c.b});
  }
  return out;
}

// `picture` in the middle of a 320x200 screen of `background`.
Image OnBackground(const Image& resized, const Rgb& background) {
  Image picture = resized;
  std::uint8_t fill = 0;
  if (picture.indexed) {
    const auto at = std::find(picture.palette.begin(), picture.palette.end(), background);
    if (at != picture.palette.end()) {
      fill = static_cast<std::uint8_t>(at - picture.palette.begin());
    } else if (picture.palette.size() < kMaxPaletteEntries) {
      fill = static_cast<std::uint8_t>(picture.palette.size());
      picture.palette.push_back(background);
    } else {
      picture = TrueColour(picture);
    }
  }
  Image out = picture;
  out.width = raw::kWidth;
  out.height = raw::kHeight;
  const std::size_t bytes = picture.indexed ? 1 : kRgbBytes;
  out.pixels.resize(raw::kPixelCount * bytes);
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) {
    if (picture.indexed) {
      out.pixels[i] = fill;
    } else {
      out.pixels[i * kRgbBytes] = background.r;
      out.pixels[i * kRgbBytes + 1] = background.g;
      out.pixels[i * kRgbBytes + 2] = background.b;
    }
  }
  const std::size_t left = (raw::kWidth - picture.width) / 2;
  const std::size_t top = (raw::kHeight - picture.height) / 2;
  for (std::size_t y = 0; y < picture.height; ++y)
    std::copy_n(&picture.pixels[y * picture.width * bytes], picture.width * bytes,
                &out.pixels[((top + y) * raw::kWidth + left) * bytes]);
  return out;
}

// The largest size of the picture's shape that fits the screen, rounded to
// whole pixels (at least one).
std::pair<std::size_t, std::size_t> FittedSize(std::size_t w, std::size_t h) {
  // Compare w/h with 320/200 in whole numbers: the wider side fills.
  if (w * raw::kHeight >= h * raw::kWidth) {
    const std::size_t fh = (h * raw::kWidth + w / 2) / w;
    return {raw::kWidth, std::clamp<std::size_t>(fh, 1, raw::kHeight)};
  }
  const std::size_t fw = (w * raw::kHeight + h / 2) / h;
  return {std::clamp<std::size_t>(fw, 1, raw::kWidth), raw::kHeight};
}

Image Cropped(const Image& image, std::size_t left, std::size_t top) {
  Image out = image;
  out.width = raw::kWidth;
  out.height = raw::kHeight;
  const std::size_t bytes = image.indexed ? 1 : kRgbBytes;
  out.pixels.resize(raw::kPixelCount * bytes);
  for (std::size_t y = 0; y < raw::kHeight; ++y)
    std::copy_n(&image.pixels[((top + y) * image.width + left) * bytes], raw::kWidth * bytes,
                &out.pixels[y * raw::kWidth * bytes]);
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
               " (picconv --scale stretches it, --fit scales it whole, --crop=X,Y cuts a window)";
      return std::nullopt;
    case Fit::Mode::kScale:
      return Resized(image, raw::kWidth, raw::kHeight);
    case Fit::Mode::kFit: {
      const auto [w, h] = FittedSize(image.width, image.height);
      return OnBackground(Resized(image, w, h), fit.background);
    }
    case Fit::Mode::kCrop:
      if (image.width < raw::kWidth || image.height < raw::kHeight ||
          fit.left > image.width - raw::kWidth || fit.top > image.height - raw::kHeight) {
        *error = "a " + Size(raw::kWidth, raw::kHeight) + " window at " + std::to_string(fit.left) +
                 "," + std::to_string(fit.top) + " does not fit in the " +
                 Size(image.width, image.height) + " picture";
        return std::nullopt;
      }
      return Cropped(image, fit.left, fit.top);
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

std::optional<Rgb> ParseColour(const std::string& text) {
  if (text.size() == 1 + kHexDigits && text[0] == '#') {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data() + 1, end, value, kHexBase);
    if (ec != std::errc() || p != end) return std::nullopt;
    return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value)};
  }
  std::array<unsigned, 3> dac{};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (std::size_t i = 0; i < dac.size(); ++i) {
    if (i > 0) {
      if (p == end || *p != ',') return std::nullopt;
      ++p;
    }
    auto [q, ec] = std::from_chars(p, end, dac[i]);
    if (ec != std::errc() || q == p || dac[i] > raw::kMaxDacValue) return std::nullopt;
    p = q;
  }
  if (p != end) return std::nullopt;
  return Rgb{Widen(static_cast<std::uint8_t>(dac[0])), Widen(static_cast<std::uint8_t>(dac[1])),
             Widen(static_cast<std::uint8_t>(dac[2]))};
}

}  // namespace picconv
