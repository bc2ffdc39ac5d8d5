#include "genpack/driver.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/mode13h.h"
#include "common/raw_picture.h"
#include "compare/rgb_compare.h"
#include "genpack/asm/code_image.h"
#include "genpack/palette.h"
#include "genpack/pixel_pass.h"
#include "genpack/work_picture.h"

namespace genpack {

std::string RuntimeErrorReport(int errorNumber, std::string_view place) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", errorNumber);
  std::string text = "Runtime error ";
  text += number;
  text += " at ";
  text += place;
  text += ".\r\n";
  return text;
}

std::vector<std::uint8_t> ShownPicture(const std::uint8_t* workRaw, std::uint16_t paletteCount) {
  std::vector<std::uint8_t> shown(workRaw, workRaw + raw::kFileSize);
  // DAC entry 0 is never written and stays black; entries from paletteCount
  // on keep the mode's colours, which no pixel uses.
  std::memset(shown.data(), 0, raw::kBytesPerEntry);
  for (std::size_t i = raw::kBytesPerEntry; i < raw::kBytesPerEntry * paletteCount; ++i)
    shown[i] &= mode13h::kDacValueMask;
  return shown;
}

namespace {

bool EntryZeroBlack(const std::uint8_t* picture) {
  return picture[0] == 0 && picture[1] == 0 && picture[2] == 0;
}

bool AnyValueAbove63(const std::uint8_t* picture) {
  std::array<bool, raw::kPaletteEntries> used{};
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) used[picture[raw::kPixelOffset + i]] = true;
  for (std::size_t e = 0; e < raw::kPaletteEntries; ++e)
    for (std::size_t c = 0; c < raw::kBytesPerEntry && used[e]; ++c)
      if (picture[raw::kBytesPerEntry * e + c] > raw::kMaxDacValue) return true;
  return false;
}

std::string Warning(const std::uint8_t* picture, unsigned wrongPixels) {
  std::string reasons;
  if (!EntryZeroBlack(picture)) reasons = "palette entry 0 is not black";
  if (AnyValueAbove63(picture)) {
    if (!reasons.empty()) reasons += "; ";
    reasons += "DAC values above 63";
  }
  return "genpack: warning: entry.com will not show the picture exactly: " +
         std::to_string(wrongPixels) + (wrongPixels == 1 ? " pixel" : " pixels") +
         " will come out in a wrong colour (" + reasons + ").\n";
}

}  // namespace

PackResult PackPicture(const std::uint8_t* picture, const PackOptions& options) {
  PackResult result;
  auto work = std::make_unique<WorkPicture>();
  std::memcpy(work->raw.data(), picture, raw::kFileSize);
  CodeImage image;
  ProgressCounter progress(options.console);

  try {
    PreparePalette(image, *work);
    PixelPassOptions passOptions{&progress, options.pendingOutputError};
    const PixelPassStatus status = PackPixels(image, result.tokenCount, *work, passOptions);
    result.paletteCount = work->paletteCount;
    result.paintStart = work->paintStart;
    result.paintEnd = work->paintEnd;
    progress.Flush();
    // The pixel pass stops at its first progress output; with nothing to
    // draw there was none, and the error stops the run here.
    if (status == PixelPassStatus::StoppedByPendingError || options.pendingOutputError != 0) {
      result.status = PackResult::Status::OutputError;
      result.exitCode = options.pendingOutputError;
      result.message = RuntimeErrorReport(options.pendingOutputError, options.outputErrorPlace);
      return result;
    }
    image.DataWriter().Done();
    result.codeBytes = image.CodePos();
    result.program = image.FinishImage();
  } catch (const AssemblerError& fault) {
    progress.Flush();
    result.status = PackResult::Status::AssemblerFault;
    result.exitCode = kRefusedExitCode;
    result.message = std::string(fault.what()) + "\r\n";
    result.program.clear();
    return result;
  }

  if (result.program.size() > kLargestProgram) {
    result.status = PackResult::Status::TooLarge;
    result.exitCode = kRefusedExitCode;
    result.message = "entry.com would not fit one .COM segment: " +
                     std::to_string(result.program.size()) + " bytes of program, " +
                     std::to_string(kBssBytes) + " of work space and " +
                     std::to_string(kStackReserve) + " of stack exceed " +
                     std::to_string(kComSegmentBytes) + " bytes.\r\n";
    result.program.clear();
    return result;
  }

  const std::vector<std::uint8_t> shown = ShownPicture(work->raw.data(), work->paletteCount);
  result.wrongPixels = compare::CountWrongPixels(picture, shown.data());
  if (result.wrongPixels != 0) result.warning = Warning(picture, result.wrongPixels);
  return result;
}

}  // namespace genpack
