#include "platform/name_matching.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/failure_text.h"

namespace platform {

namespace {

using detail::Fail;
using detail::JoinNames;
using detail::JoinPath;

// The entries of `dir` equal to `name` but for case, each joined to `dir`.
// Only folders when `foldersOnly`.
std::vector<std::string> EntriesLike(const std::string& name, const std::string& dir,
                                     bool foldersOnly) {
  std::vector<std::string> found;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return found;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(name.c_str(), e->d_name) != 0) continue;
    std::string path = JoinPath(dir, e->d_name);
    struct stat st;
    if (foldersOnly && (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) continue;
    found.push_back(std::move(path));
  }
  closedir(d);
  std::sort(found.begin(), found.end());
  return found;
}

// A path split into its folder part (without the last slash; "/" for the
// root, empty for none) and its last part.
struct Split {
  std::string folders;
  std::string last;
  bool hasFolders = false;
};

Split SplitPath(std::string_view name) {
  Split s;
  const std::string n(name);
  const auto slash = n.rfind('/');
  if (slash == std::string::npos) {
    s.last = n;
    return s;
  }
  s.hasFolders = true;
  s.folders = slash == 0 ? "/" : n.substr(0, slash);
  s.last = n.substr(slash + 1);
  return s;
}

// Matches every folder of `folders` (relative to `base`); the resulting path
// in `out`. False with the error set when one is missing or ambiguous.
bool ResolveFolders(const std::string& folders, const std::string& base, std::string_view verb,
                    const std::string& wholeName, std::string* out, Error* error) {
  std::string at = folders.front() == '/' ? "/" : (base == "." ? "" : base);
  std::size_t pos = 0;
  while (pos <= folders.size()) {
    std::size_t next = folders.find('/', pos);
    if (next == std::string::npos) next = folders.size();
    const std::string part = folders.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty() || part == ".") continue;
    std::string exact = at.empty() ? part : JoinPath(at, part);
    struct stat st;
    if (part == ".." || ::stat(exact.c_str(), &st) == 0) {
      at = std::move(exact);
      continue;
    }
    const int err = errno;
    if (err != ENOENT) {
      Fail(error, DosErrorFromErrno(err) == kFileNotFound ? kPathNotFound : DosErrorFromErrno(err),
           verb, wholeName, "the folder " + exact + " cannot be used", err);
      return false;
    }
    const std::vector<std::string> like = EntriesLike(part, at, true);
    if (like.empty()) {
      Fail(error, kPathNotFound, verb, wholeName, "there is no folder " + exact);
      return false;
    }
    if (like.size() > 1) {
      Fail(error, kAccessDenied, verb, wholeName,
           "more than one folder has the name " + exact + " in some mix of cases (" +
               JoinNames(like) + "); remove or rename all but one");
      return false;
    }
    at = like.front();
  }
  *out = at.empty() ? "." : at;
  return true;
}

// The folder that `name`'s file lies in and its last part; false when a
// folder cannot be matched.
bool FolderOf(std::string_view name, const std::string& base, std::string_view verb,
              std::string* dir, std::string* last, Error* error) {
  const Split s = SplitPath(name);
  *last = s.last;
  if (!s.hasFolders) {
    *dir = base;
    return true;
  }
  return ResolveFolders(s.folders, base, verb, std::string(name), dir, error);
}

}  // namespace

std::vector<std::string> MatchingNames(std::string_view name, const std::string& dir) {
  std::string folder, last;
  if (!FolderOf(name, dir, detail::kRead, &folder, &last, nullptr) || last.empty()) return {};
  return EntriesLike(last, folder, false);
}

std::string ResolveName(std::string_view name, const std::string& dir) {
  std::string folder, last;
  if (!FolderOf(name, dir, detail::kRead, &folder, &last, nullptr) || last.empty())
    return JoinPath(dir, std::string(name));
  const std::vector<std::string> matches = EntriesLike(last, folder, false);
  const std::string exact = JoinPath(folder, last);
  if (matches.empty() || std::find(matches.begin(), matches.end(), exact) != matches.end())
    return exact;
  return matches.front();
}

bool ResolveUnique(std::string_view name, std::string_view verb, std::string* path, Error* error) {
  std::string folder, last;
  if (!FolderOf(name, ".", verb, &folder, &last, error)) return false;
  if (last.empty() || last == "." || last == "..") {
    // A folder itself: left for the operation to refuse as no regular file.
    *path = std::string(name);
    return true;
  }
  const std::vector<std::string> matches = EntriesLike(last, folder, false);
  if (matches.size() > 1) {
    Fail(error, kAccessDenied, verb, std::string(name),
         "more than one file has this name in some mix of cases (" + JoinNames(matches) +
             "); remove or rename all but one");
    return false;
  }
  *path = matches.empty() ? JoinPath(folder, last) : matches.front();
  return true;
}

}  // namespace platform
