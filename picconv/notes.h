// What picconv tells the user about a conversion: one line per kind of
// loss, and behind it the entries or colours concerned, for --verbose.
#pragma once

#include <string>
#include <vector>

namespace picconv {

struct Note {
  std::string summary;               // one line, without the file's name
  std::vector<std::string> details;  // one line each
};
using Notes = std::vector<Note>;

}  // namespace picconv
