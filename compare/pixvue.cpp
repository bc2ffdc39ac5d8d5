#include "compare/pixvue.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/raw_picture.h"
#include "compare/raw_loader.h"
#include "compare/report.h"
#include "compare/rgb_compare.h"

namespace compare {

// Pixel i of a picture is frame-buffer byte i.
static_assert(mode13h::kFrameBytes == raw::kPixelCount);

std::string PixvuePictureCaption() {
  return "pixvue - VELK.RAW - press any key for the map of wrong pixels";
}

std::string PixvueMapCaption(unsigned wrongPixels) {
  return "pixvue - map: " + std::to_string(wrongPixels) +
         (wrongPixels == 1 ? " wrong pixel" : " wrong pixels") +
         " of ENTRY.RAW in white - press any key to end";
}

int RunPixvue(Display& display) {
  Print(kPixvueStartText);
  std::vector<std::uint8_t> reference, entry;
  std::string reason;
  if (!LoadRawFile(kReferenceName, &reference, &reason))
    return ReportLoadFailure(kCantLoadReference, "pixvue: " + reason);
  if (!LoadRawFile(kEntryName, &entry, &reason))
    return ReportLoadFailure(kCantLoadEntry, "pixvue: " + reason);

  // The reference picture in its own colours.
  display.SetMode(mode13h::kMode);
  display.LoadDac(0, std::span(reference).subspan(raw::kPaletteOffset, raw::kPaletteBytes));
  FrameBuffer& frame = display.Frame();
  std::copy_n(reference.begin() + raw::kPixelOffset, raw::kPixelCount, frame.begin());
  display.SetCaption(PixvuePictureCaption());
  display.WaitKey();

  // The map replaces the picture pixel by pixel; entries 2..255 keep the
  // picture's colours.
  display.LoadDac(0, kMarkerPalette);
  std::uint16_t wrong = 0;
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) {
    const bool isWrong = PixelWrong(reference.data(), entry.data(), i);
    wrong += isWrong;
    frame[i] = isWrong ? kWrongPixel : kRightPixel;
  }
  display.SetCaption(PixvueMapCaption(wrong));
  display.WaitKey();

  display.SetMode(mode13h::kTextMode);
  Print(std::string(kPixvueReportText) + FormatCount(wrong) + std::string(kCountSuffix));
  return ExitCodeFor(wrong);
}

}  // namespace compare
