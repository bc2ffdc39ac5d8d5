// What picconv tells the user about a conversion: one line per kind of
// loss, and behind it the entries or colours concerned, for --verbose.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace picconv {

struct Note {
  std::string summary;               // one line, without the file's name
  std::vector<std::string> details;  // one line each
};
using Notes = std::vector<Note>;

// The notes about the picture `path` as lines for standard error, each
// "PROGRAM: PATH: SUMMARY"; with `verbose` each note's details follow it,
// indented, and without, a summary that has details says that -v names
// them.
std::string NoteLines(std::string_view program, const std::string& path, const Notes& notes,
                      bool verbose);

}  // namespace picconv
