// Test pictures: the bundled sample, the shared real pictures, and small
// builders for synthetic ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

// The bundled sample (samples/VELK.RAW).
Bytes SamplePicture();
std::string SamplePicturePath();

// Names (without .raw) of every picture in tests/pictures.
std::vector<std::string> SharedPictureNames();
Bytes SharedPicture(const std::string& name);

// A RawPicture of the given palette and pixels (64768 bytes).
Bytes MakePicture(const Bytes& palette768, const Bytes& pixels64000);
// All-zero picture.
Bytes ZeroPicture();

Bytes ReadBytes(const std::string& path);

}  // namespace testing_support
