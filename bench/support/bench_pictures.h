// The pictures every benchmark runs on: the bundled sample first, then each
// picture of tests/pictures (and of the optional extra folder), by name.
#pragma once

#include <string>
#include <vector>

#include "tests/support/pictures.h"

namespace bench_support {

struct NamedPicture {
  std::string name;  // "sample", or the file's name without .raw
  std::string path;
};

inline std::vector<NamedPicture> BenchPictures() {
  std::vector<NamedPicture> pictures = {{"sample", testing_support::SamplePicturePath()}};
  for (const std::string& name : testing_support::SharedPictureNames())
    pictures.push_back({name, testing_support::SharedPicturePath(name)});
  return pictures;
}

}  // namespace bench_support
