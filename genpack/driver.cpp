#include "genpack/driver.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "common/mode13h.h"
#include "common/raw_picture.h"
#include "common/vga_dac.h"
#include "compare/rgb_compare.h"
#include "genpack/asm/code_image.h"
#include "genpack/palette.h"
#include "genpack/pixel_pass.h"
#include "genpack/work_picture.h"

namespace genpack {

// The number is padded to three digits, so error 5 reads "Runtime error 005".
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
  // Starts at entry 1 and stops before entry paletteCount: with a count of 10, entries 1 to 9 are
  // cut to the DAC's range.
  for (std::size_t i = raw::kBytesPerEntry; i < raw::kBytesPerEntry * paletteCount; ++i)
    shown[i] = vga::DacValue(shown[i]);
  return shown;
}

namespace {

bool EntryZeroBlack(const std::uint8_t* picture) {
  return picture[0] == 0 && picture[1] == 0 && picture[2] == 0;
}

std::string Warning(const std::uint8_t* picture, unsigned wrongPixels) {
  std::string reasons;
  if (!EntryZeroBlack(picture)) reasons = "palette entry 0 is not black";
  if (!raw::EntriesAboveDacRange(picture).empty()) {
    if (!reasons.empty()) reasons += "; ";
    reasons += "DAC values above 63";
  }
  return "genpack: warning: entry.com will not show the picture exactly: " +
         std::to_string(wrongPixels) + (wrongPixels == 1 ? " pixel" : " pixels") +
         " will come out in a wrong colour (" + reasons + ").\n";
}

}  // namespace

RunReport RunPacker(std::span<const std::uint8_t> picture, const RunOptions& options) {
  if (picture.size() < raw::kFileSize) throw std::invalid_argument("a picture has 64768 bytes");
  RunReport report;
  packing::PackResult& result = report.result;
  auto work = std::make_unique<WorkPicture>();
  std::memcpy(work->raw.data(), picture.data(), raw::kFileSize);
  CodeImage image;
  ProgressCounter progress(options.console);
  std::vector<double> pixelBits;
  if (options.wantCosts) pixelBits.assign(raw::kPixelCount, 0.0);

  try {
    // The palette pass comes first: its bits lead the stream, and the count taken right after it
    // separates their cost from that of the pixels.
    PreparePalette(image, *work);
    const std::size_t paletteBits = image.DataBits();
    PixelPassOptions passOptions{&progress, options.pendingOutputError,
                                 options.wantCosts ? pixelBits.data() : nullptr};
    const PixelPassStatus status = PackPixels(image, report.tokenCount, *work, passOptions);
    report.paletteCount = work->paletteCount;
    report.paintStart = work->paintStart;
    report.paintEnd = work->paintEnd;
    progress.Flush();
    // The pixel pass stops at its first progress output; with nothing to
    // draw there was none, and the error stops the run here.
    if (status == PixelPassStatus::StoppedByPendingError || options.pendingOutputError != 0) {
      report.status = RunReport::Status::OutputError;
      result.exitCode = options.pendingOutputError;
      result.consoleOut = RuntimeErrorReport(options.pendingOutputError, options.outputErrorPlace);
      result.failure = "cannot create entry.com";
      return report;
    }
    const std::size_t streamBits = image.DataBits();
    // Completing the stream here makes the padding measurable: 21 bits become 24, and otherBits is
    // 3. FinishImage calls Done again, which then adds nothing.
    image.DataWriter().Done();
    // Has to be read before FinishImage, which empties the code buffer and would leave 0 here.
    result.decoderBytes = image.CodePos();
    if (options.wantCosts) {
      result.costs.pixelBits = std::move(pixelBits);
      result.costs.paletteBits = static_cast<double>(paletteBits);
      // The zero bits that complete the stream's last byte.
      result.costs.otherBits = static_cast<double>(image.DataBits() - streamBits);
    }
    result.program = image.FinishImage();
  } catch (const AssemblerError& fault) {
    // A fault can come from the passes or from FinishImage, by which time the costs may already be
    // filled in; they are reset below so that a refused run reports none.
    progress.Flush();
    report.status = RunReport::Status::AssemblerFault;
    result.exitCode = kRefusedExitCode;
    result.consoleOut = std::string(fault.what()) + "\r\n";
    result.failure = fault.what();
    result.program.clear();
    result.costs = {};
    return report;
  }

  // The limit is 65280 - 3 - 256 = 65021 bytes, and a program of exactly that size still passes.
  if (result.program.size() > kLargestProgram) {
    report.status = RunReport::Status::TooLarge;
    result.exitCode = kRefusedExitCode;
    result.consoleOut =
        "entry.com would not fit one .COM segment: " + std::to_string(result.program.size()) +
        " bytes of program, " + std::to_string(kBssBytes) + " of work space and " +
        std::to_string(kStackReserve) + " of stack exceed " + std::to_string(kComSegmentBytes) +
        " bytes.\r\n";
    result.failure = "program too large for one segment";
    result.program.clear();
    result.costs = {};
    return report;
  }

  // Uses the work copy, whose palette is reordered and whose pixels are remapped to match, so the
  // comparison has to go by colour and not by index. A mismatch adds a warning but leaves the
  // status at Written and the program in place.
  const std::vector<std::uint8_t> shown = ShownPicture(work->raw.data(), work->paletteCount);
  result.claimedWrongPixels = compare::CountWrongPixels(picture.data(), shown.data());
  if (result.claimedWrongPixels != 0)
    result.consoleErr = Warning(picture.data(), result.claimedWrongPixels);
  return report;
}

}  // namespace genpack
