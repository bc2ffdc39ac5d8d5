#include "picconv/notes.h"

namespace picconv {

namespace {

constexpr std::string_view kDetailIndent = "  ";

}  // namespace

std::string NoteLines(std::string_view program, const std::string& path, const Notes& notes,
                      bool verbose) {
  std::string text;
  for (const Note& note : notes) {
    text.append(program).append(": ").append(path).append(": ").append(note.summary);
    if (!verbose && !note.details.empty()) text += " (-v names them)";
    text += "\n";
    if (verbose)
      for (const std::string& detail : note.details)
        text.append(kDetailIndent).append(detail).append("\n");
  }
  return text;
}

}  // namespace picconv
