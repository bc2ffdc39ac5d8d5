/*
 * Translates between indexed Images and the raw layout of a DAC palette followed by one index byte
 * per pixel. Going to raw, it copies palette and indices, then looks again at the entries that
 * pixels use and describes in notes what six bits per value cost. Coming back, it widens the
 * palette and copies the indices. RawToImage does no checking of its own, so data from outside has
 * to pass CheckRawPicture first.
 */
#include "picconv/raw_conversion.h"

#include <array>
#include <map>

#include "common/raw_picture.h"
#include "picconv/dac_colour.h"

namespace picconv {

namespace {

// How many entries or groups a note names before it says "and N more".
constexpr std::size_t kNamedInNote = 4;

std::string Triple(unsigned a, unsigned b, unsigned c) {
  return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
}

std::string Triple(const Rgb& c) { return Triple(c.r, c.g, c.b); }

Rgb ToDac(const Rgb& c) { return {DacFrom8Bit(c.r), DacFrom8Bit(c.g), DacFrom8Bit(c.b)}; }
Rgb Widened(const Rgb& dac) { return {Widen(dac.r), Widen(dac.g), Widen(dac.b)}; }

// With six items, four are named and this adds " and 2 more"; with four or fewer it adds nothing.
std::string AndMore(std::size_t total) {
  return total > kNamedInNote ? " and " + std::to_string(total - kNamedInNote) + " more" : "";
}

}  // namespace

Bytes IndexedToRaw(const Image& image, std::vector<std::string>* notes) {
  // Starting from zeros makes missing palette entries black and leaves pixels the Image lacks at
  // index 0.
  Bytes out(raw::kFileSize, 0);
  for (std::size_t i = 0; i < image.palette.size() && i < raw::kPaletteEntries; ++i) {
    const Rgb dac = ToDac(image.palette[i]);
    out[raw::kPaletteOffset + i * raw::kBytesPerEntry] = dac.r;
    out[raw::kPaletteOffset + i * raw::kBytesPerEntry + 1] = dac.g;
    out[raw::kPaletteOffset + i * raw::kBytesPerEntry + 2] = dac.b;
  }
  // One flag per possible byte value, so any pixel index has a place. Unused entries are left out
  // of the notes because their loss cannot be seen.
  std::array<bool, raw::kPaletteEntries> used{};
  for (std::size_t i = 0; i < raw::kPixelCount && i < image.pixels.size(); ++i) {
    out[raw::kPixelOffset + i] = image.pixels[i];
    used[image.pixels[i]] = true;
  }

  std::vector<std::size_t> lossy;
  std::map<std::array<std::uint8_t, 3>, std::vector<std::size_t>> byDac;
  for (std::size_t i = 0; i < image.palette.size(); ++i) {
    if (!used[i]) continue;
    const Rgb& c = image.palette[i];
    if (!ExactOnDac(c.r) || !ExactOnDac(c.g) || !ExactOnDac(c.b)) lossy.push_back(i);
    const Rgb dac = ToDac(c);
    // Groups used entries by the DAC colour they end up as: red values 200 and 203 both become 50,
    // so entries differing only in that land together.
    byDac[{dac.r, dac.g, dac.b}].push_back(i);
  }
  if (!lossy.empty()) {
    std::string note = std::to_string(lossy.size()) + " palette entr" +
                       (lossy.size() == 1 ? "y loses" : "ies lose") +
                       " colour in the VGA's six bits per value:";
    for (std::size_t k = 0; k < lossy.size() && k < kNamedInNote; ++k) {
      const Rgb& c = image.palette[lossy[k]];
      // Shows the source colour beside what the screen will display, found by reducing to the DAC
      // and widening again.
      note += (k ? "; " : " ") + std::string("entry ") + std::to_string(lossy[k]) + " " +
              Triple(c) + " shows as " + Triple(Widened(ToDac(c)));
    }
    notes->push_back(note + AndMore(lossy.size()));
  }
  std::vector<std::string> merges;
  // The map is sorted by DAC colour, so the groups are reported in a fixed order.
  for (const auto& [dac, entries] : byDac) {
    bool differ = false;
    // Entries that were equal from the start lose nothing by sharing a DAC colour, so a group
    // counts only if some member differs from its first. Groups are created by adding an entry, so
    // entries[0] exists.
    for (std::size_t e : entries) differ |= !(image.palette[e] == image.palette[entries[0]]);
    if (!differ) continue;
    std::string group = "entries";
    for (std::size_t k = 0; k < entries.size(); ++k)
      group += (k ? ", " : " ") + std::to_string(entries[k]) + " (" +
               Triple(image.palette[entries[k]]) + ")";
    merges.push_back(group + " all become DAC " + Triple(dac[0], dac[1], dac[2]));
  }
  if (!merges.empty()) {
    std::string note = "different colours become one on the VGA:";
    for (std::size_t k = 0; k < merges.size() && k < kNamedInNote; ++k)
      note += (k ? "; " : " ") + merges[k];
    notes->push_back(note + AndMore(merges.size()));
  }
  return out;
}

bool CheckRawPicture(std::span<const std::uint8_t> raw, std::string* error) {
  if (raw.size() != raw::kFileSize) {
    *error = "a raw picture holds exactly " + std::to_string(raw::kFileSize) +
             " bytes (a 256-colour palette and 320x200 pixels), not " + std::to_string(raw.size());
    return false;
  }
  // The size was checked above, so these reads stay inside the data. The division turns a byte
  // position into an entry number: byte 7 belongs to entry 2.
  for (std::size_t i = 0; i < raw::kPaletteBytes; ++i)
    if (raw[raw::kPaletteOffset + i] > raw::kMaxDacValue) {
      *error = "palette entry " + std::to_string(i / raw::kBytesPerEntry) + " holds " +
               std::to_string(raw[raw::kPaletteOffset + i]) + ", above the DAC's " +
               std::to_string(raw::kMaxDacValue);
      return false;
    }
  return true;
}

// Reads the full fixed layout whatever the span's length, so the caller must supply a complete raw
// picture. All 256 entries are kept, used or not, so every index byte has a colour.
Image RawToImage(std::span<const std::uint8_t> raw) {
  Image image;
  image.width = raw::kWidth;
  image.height = raw::kHeight;
  image.indexed = true;
  for (std::size_t i = 0; i < raw::kPaletteEntries; ++i) {
    const std::uint8_t* e = raw.data() + raw::kPaletteOffset + i * raw::kBytesPerEntry;
    image.palette.push_back(Widened({e[0], e[1], e[2]}));
  }
  image.pixels.assign(raw.begin() + raw::kPixelOffset, raw.begin() + raw::kFileSize);
  return image;
}

}  // namespace picconv
