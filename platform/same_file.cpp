#include "platform/same_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "platform/failure_text.h"
#include "platform/name_matching.h"

namespace platform {

namespace {

bool StatByName(std::string_view name, struct stat* st) {
  const std::string path = ResolveName(name);
  return ::stat(path.c_str(), st) == 0;
}

}  // namespace

bool SameFile(std::string_view a, std::string_view b) {
  struct stat sa, sb;
  if (!StatByName(a, &sa) || !StatByName(b, &sb)) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool SameName(std::string_view a, std::string_view b) {
  auto folded = [](std::string_view path) {
    std::string text = std::filesystem::path(path).lexically_normal().string();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  };
  return folded(a) == folded(b) || SameFile(a, b);
}

bool DistinctFromInput(std::string_view input, std::string_view output, Error* error) {
  if (!SameFile(input, output)) return true;
  detail::Fail(error, kAccessDenied, detail::kWrite, ResolveName(output),
               "it is the input " + ResolveName(input) + " itself");
  return false;
}

}  // namespace platform
