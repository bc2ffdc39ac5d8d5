// Between indexed Images and RawPictures (64768 bytes: 256 DAC colours, then
// 320x200 indices).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "picconv/image.h"
#include "picconv/notes.h"

namespace picconv {

using Bytes = std::vector<std::uint8_t>;

// An indexed Image of 320x200 as a RawPicture: the same indices, every
// palette value v as the DAC value v >> 2, entries the Image lacks black.
// For the entries that pixels use, `notes` receives what the reduction to six
// bits costs, one note per kind with the entries as its details, every value
// on the DAC's scale: values that are neither a DAC value shifted left nor one
// widened as a VGA shows it (they lose colour), and entries of different
// colours that become the same DAC colour (they can no longer be told apart).
Bytes IndexedToRaw(const Image& image, Notes* notes);

// Whether `raw` holds exactly the 64768 bytes of a RawPicture.
bool CheckRawSize(std::span<const std::uint8_t> raw, std::string* error);
// Whether `raw` is a RawPicture: exactly 64768 bytes, palette values 0..63.
bool CheckRawPicture(std::span<const std::uint8_t> raw, std::string* error);

// A RawPicture as an indexed 320x200 Image of 256 entries, each DAC value
// widened as a VGA shows it.
Image RawToImage(std::span<const std::uint8_t> raw);

}  // namespace picconv
