// Test pictures: the bundled sample, the real pictures of tests/pictures (and
// of an optional extra folder), and small builders for synthetic ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

// The bundled sample (samples/VELK.RAW).
Bytes SamplePicture();
std::string SamplePicturePath();

// Names (without .raw) of every picture in tests/pictures, then, when the
// build was configured with VELK_EXTRA_PICTURES_DIR, "extra/NAME" for every
// NAME.raw in that folder.
std::vector<std::string> SharedPictureNames();
Bytes SharedPicture(const std::string& name);
std::string SharedPicturePath(const std::string& name);
// The extra folder of pictures, or "" when there is none.
std::string ExtraPicturesDir();

// A RawPicture of the given palette and pixels (64768 bytes).
Bytes MakePicture(const Bytes& palette768, const Bytes& pixels64000);
// All-zero picture.
Bytes ZeroPicture();

Bytes ReadBytes(const std::string& path);

}  // namespace testing_support
