#include "cmpack/reference_decoder.h"

#include "cmpack/decoder_program.h"
#include "cmpack/symbol_stream.h"

namespace cmpack {

std::optional<ReferencePicture> DecodeProgram(std::span<const std::uint8_t> program,
                                              const std::vector<std::uint8_t>& tail) {
  DecoderSettings settings;
  if (!ReadSettings(program, &settings)) return std::nullopt;
  ReferencePicture out;
  const std::vector<std::uint8_t> symbols =
      DecodeSymbols(program.data() + DecoderBytes(settings.config),
                    program.size() - DecoderBytes(settings.config), settings.paletteEntries,
                    settings.config, tail, &out.counts);
  out.instructions = Instructions(settings.config, out.counts).value_or(0);
  Colour value{0, 0, 0};
  std::size_t s = 0;
  for (unsigned e = 0; e < settings.paletteEntries; ++e) {
    for (unsigned k = 0; k < kChannels; ++k)
      value[k] = static_cast<std::uint8_t>((value[k] + symbols[s++]) & kDeltaMask);
    out.colours.push_back(value);
  }
  out.pixels.assign(symbols.begin() + static_cast<std::ptrdiff_t>(s), symbols.end());
  return out;
}

}  // namespace cmpack
