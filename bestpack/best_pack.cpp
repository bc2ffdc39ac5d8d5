#include "bestpack/best_pack.h"

#include <chrono>
#include <cstdio>

#include "common/dosbox_speed.h"
#include "common/mode13h.h"
#include "common/raw_picture.h"
#include "compare/rgb_compare.h"
#include "emupc/emulated_pc.h"
#include "emupc/isolated_run.h"

namespace bestpack {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

Row PackAndProve(const Packer& packer, std::span<const std::uint8_t> picture,
                 const packing::PackOptions& options) {
  Row row;
  row.packer = packer.name;
  auto start = Clock::now();
  packing::PackResult out = packer.pack(picture, options);
  row.packMs = MsSince(start);
  row.produced = out.Produced();
  if (!row.produced) {
    row.failure =
        out.failure.empty() ? "failed with status " + std::to_string(out.exitCode) : out.failure;
    return row;
  }
  row.program = std::move(out.program);
  row.decoderBytes = out.decoderBytes;
  row.costs = std::move(out.costs);

  // From the reference PC's start and from junk in the memory past the
  // program and in the registers' upper halves: only a program that shows the
  // picture from both can be trusted on a real PC. Each run is a child
  // process of its own, so that no program can end bestpack.
  start = Clock::now();
  const emupc::PortabilityResult runs = emupc::RunComTwiceIsolated(row.program);
  const emupc::RunResult& run = runs.reference;
  const emupc::RunResult& junk = runs.junk;
  row.runMs = MsSince(start);
  if (run.ending == emupc::Ending::HostFailure || junk.ending == emupc::Ending::HostFailure) {
    row.failure =
        "could not be proven: " + (run.ending == emupc::Ending::HostFailure ? run : junk).message;
    row.unproven = true;
    return row;
  }
  if (!run.ok) {
    row.failure = "does not run: " + run.message;
    return row;
  }
  row.ran = true;
  row.instructions = run.instructions;
  row.withinBudget = run.instructions <= options.maxInstructions;

  start = Clock::now();
  row.wrongPixels = compare::CountWrongPixels(picture.data(), run.grab.data());
  row.portable = junk.ok && compare::CountWrongPixels(picture.data(), junk.grab.data()) == 0;
  row.checkMs = MsSince(start);
  if (row.wrongPixels != 0) {
    row.failure = "not exact";
  } else if (!row.portable) {
    row.failure = std::string("exact only from zeroed memory: ") + emupc::kPortabilityWarning;
  } else if (!row.withinBudget) {
    row.failure = "over the budget of " + std::to_string(options.maxInstructions) + " instructions";
  }
  return row;
}

std::optional<std::size_t> ChooseBest(const std::vector<Row>& rows) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].Exact() || !rows[i].withinBudget) continue;
    if (!best || rows[i].program.size() < rows[*best].program.size()) best = i;
  }
  return best;
}

BestPack PackWithEveryPacker(std::span<const std::uint8_t> picture,
                             const packing::PackOptions& options) {
  BestPack result;
  for (const Packer& packer : Packers())
    result.rows.push_back(PackAndProve(packer, picture, options));
  result.best = ChooseBest(result.rows);
  return result;
}

std::string FormatTable(const BestPack& result, std::string_view programName) {
  return FormatRows(result) + FormatVerdict(result, programName);
}

std::string FormatRows(const BestPack& result) {
  std::string text;
  char line[256];
  std::snprintf(line, sizeof line, "%-8s %9s %12s %12s %9s %9s %9s %9s  %s\n", "packer", "bytes",
                "wrong pixels", "instructions", "DOSBox s", "pack ms", "run ms", "check ms",
                "note");
  text += line;
  for (std::size_t i = 0; i < result.rows.size(); ++i) {
    const Row& r = result.rows[i];
    std::string size = r.produced ? std::to_string(r.program.size()) : "-";
    std::string wrong = r.ran ? std::to_string(r.wrongPixels) : "-";
    std::string instructions = "-", seconds = "-";
    if (r.ran) {
      instructions = dosbox::MillionsText(r.instructions);
      seconds = dosbox::SecondsText(r.instructions);
    }
    std::string note = result.best == i ? "smallest exact: kept" : r.failure;
    std::snprintf(line, sizeof line, "%-8s %9s %12s %12s %9s %9.1f %9.1f %9.1f  %s\n",
                  r.packer.c_str(), size.c_str(), wrong.c_str(), instructions.c_str(),
                  seconds.c_str(), r.packMs, r.runMs, r.checkMs, note.c_str());
    text += line;
  }
  return text;
}

std::string FormatVerdict(const BestPack& result, std::string_view programName) {
  std::string text;
  if (result.best) {
    const Row& b = result.rows[*result.best];
    text += std::string(programName) + ": " + std::to_string(b.program.size()) + " bytes from " +
            b.packer + "\n";
  } else {
    text += "No packer shows this picture exactly; " + std::string(programName) + " not written.\n";
  }
  return text;
}

}  // namespace bestpack
