/*
 * Creates a uniquely named directory under the system temp path, offers whole-file reads and
 * writes by name inside it, and deletes the tree on destruction. Failures to create, open or write
 * throw, while cleanup ignores the errors it collects in an error_code.
 */
#include "tests/support/scratch_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testing_support {

ScratchDir::ScratchDir() {
  std::string tmpl = (fs::temp_directory_path() / "velk-test-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so path_ can be set only afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // Tests may leave read-only entries behind; make them removable first.
  for (auto it = fs::recursive_directory_iterator(path_, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Permissions follow links, so changing a symlink could alter a target outside the tree. A
    // directory gets its bits here before the increment descends into it.
    if (!it->is_symlink())
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

void ScratchDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  std::ofstream f(File(name), std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream failed, so this check covers it.
  if (!f) throw std::runtime_error("cannot write " + File(name));
}

void ScratchDir::Write(const std::string& name, const std::string& bytes) const {
  Write(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<std::uint8_t> ScratchDir::Read(const std::string& name) const {
  std::ifstream f(File(name), std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + File(name));
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

bool ScratchDir::Exists(const std::string& name) const {
  std::error_code ec;
  // The link itself is examined, so a dangling symlink counts as existing.
  return fs::exists(fs::symlink_status(File(name), ec));
}

std::vector<std::string> ScratchDir::List() const {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(path_)) names.push_back(e.path().filename().string());
  // Directory iteration order is unspecified; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testing_support
