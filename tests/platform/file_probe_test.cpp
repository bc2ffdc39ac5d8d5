// Whether an output can be made, and removing only regular files: what each
// leaves in the directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "platform/file_probe.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::ScratchDir;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// Runs `body` with `dir` as the current directory, as the programs run.
void InDir(const ScratchDir& dir, const std::function<void()>& body) {
  // The current directory belongs to the whole process, so the old one is kept and put back after
  // the body; the bare name "entry.com" passed by the tests resolves inside the scratch directory.
  const fs::path home = fs::current_path();
  fs::current_path(dir.Path());
  body();
  fs::current_path(home);
}

// Each case gets a fresh directory and checks two things: the returned code and the names left
// behind. The listing catches a probe that creates a file to test for writability and then leaves
// it there.
TEST(FileProbe, ProbeWritableLeavesTheDirectoryAsItWas) {
  struct Case {
    const char* name;
    std::function<void(const ScratchDir&)> setUp;
    int error;
    Names left;
  } cases[] = {
      {"no such file: creatable", [](const ScratchDir&) {}, 0, {}},
      {"an existing file, found without regard to case",
       [](const ScratchDir& d) { d.Write("ENTRY.COM", std::string("old")); },
       0,
       {"ENTRY.COM"}},
      {"a directory",
       [](const ScratchDir& d) { fs::create_directory(d.File("entry.com")); },
       dosfs::kAccessDenied,
       {"entry.com"}},
      {"a device behind a link",
       [](const ScratchDir& d) { fs::create_symlink("/dev/null", d.File("entry.com")); },
       0,
       {"entry.com"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    c.setUp(dir);
    // Starts at a value the cases expecting 0 reject, so they pass only if the lambda stored a
    // result.
    int error = -1;
    InDir(dir, [&] { error = dosfs::ProbeWritable("entry.com"); });
    EXPECT_EQ(error, c.error);
    // Names are compared with their case. In the second case a new "entry.com" beside "ENTRY.COM",
    // or a renamed file, would fail here.
    EXPECT_EQ(dir.List(), c.left);
  }
  // An existing file keeps its bytes.
  ScratchDir dir;
  // The loop above compares names only, so a probe that emptied an existing file would pass it;
  // this part reads the content back.
  dir.Write("entry.com", std::string("old"));
  InDir(dir, [] { dosfs::ProbeWritable("entry.com"); });
  EXPECT_EQ(dir.Read("entry.com"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

TEST(FileProbe, RemoveRegularFileRemovesNothingElse) {
  struct Case {
    const char* name;
    std::function<void(const ScratchDir&)> setUp;
    bool removed;
    Names left;
  } cases[] = {
      {"a file, found without regard to case",
       [](const ScratchDir& d) { d.Write("ENTRY.COM", std::string("x")); },
       true,
       {}},
      {"no such file", [](const ScratchDir&) {}, false, {}},
      {"a directory",
       [](const ScratchDir& d) { fs::create_directory(d.File("entry.com")); },
       false,
       {"entry.com"}},
      {"a link to a device",
       [](const ScratchDir& d) { fs::create_symlink("/dev/null", d.File("entry.com")); },
       false,
       {"entry.com"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    c.setUp(dir);
    // Starts as the opposite of the expected answer, so the check below cannot pass unless the
    // call's result was stored.
    bool removed = !c.removed;
    InDir(dir, [&] { removed = dosfs::RemoveRegularFile("entry.com"); });
    EXPECT_EQ(removed, c.removed);
    // For the link case the name must still be listed, so the link itself has to survive, not just
    // the device it points to.
    EXPECT_EQ(dir.List(), c.left);
  }
}

}  // namespace
