// Names in folders, what a replacement does with a file already there, when
// two names are one file, and the host limits the file layer turns into DOS
// errors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;
using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;

class FileRules : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    fs::current_path(dir_.Path());
  }
  void TearDown() override { fs::current_path(old_); }
  // Makes `path` (folders included) holding `text`.
  static void Put(const std::string& path, const std::string& text) {
    const fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  ScratchDir dir_;
  fs::path old_;
};

// Runs `body` in a forked child and returns its exit status (or 128 + the
// signal that ended it), so that limits set there stay there.
int InChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Every folder of a path is matched without regard to case, as the file.
TEST_F(FileRules, NamesInFoldersMatchWhateverTheirCase) {
  Put("sub/VELK.RAW", "picture");
  Put("Deep/Er/Entry.Com", "program");
  struct Case {
    std::string asked, found;
  } cases[] = {
      {"sub/velk.raw", "sub/VELK.RAW"},
      {"SUB/velk.raw", "sub/VELK.RAW"},
      {"./Sub/./Velk.Raw", "sub/VELK.RAW"},
      {"deep/er/ENTRY.COM", "Deep/Er/Entry.Com"},
      {"deep/../sub/velk.raw", "Deep/../sub/VELK.RAW"},
      {dir_.Path() + "/SUB/velk.raw", dir_.Path() + "/sub/VELK.RAW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    platform::Error e;
    platform::File f = platform::OpenForRead(c.asked, &e);
    ASSERT_TRUE(f.IsOpen()) << e.text;
    EXPECT_EQ(f.Path(), c.found);
    EXPECT_EQ(platform::ResolveName(c.asked), c.found);
  }
  // A write in such a folder replaces the file there and makes no other.
  ASSERT_TRUE(platform::WriteFileAtomically("SUB/velk.raw", "new", 3));
  EXPECT_EQ(Text("sub/VELK.RAW"), "new");
  Names inSub;
  for (const auto& e : fs::directory_iterator("sub")) inSub.push_back(e.path().filename());
  EXPECT_EQ(inSub, Names{"VELK.RAW"});
}

// Several files or folders that differ only in case, and missing folders,
// are refused by reads and writes alike, and nothing changes.
TEST_F(FileRules, AmbiguousOrMissingFoldersAreRefused) {
  Put("sub/entry.com", "lower");
  Put("sub/ENTRY.COM", "upper");
  Put("Twice/x", "1");
  Put("TWICE/x", "2");
  Put("VELK.RAW", "a file, not a folder");
  struct Case {
    const char* asked;
    int dos;
    const char* says;
  } cases[] = {
      {"sub/Entry.Com", platform::kAccessDenied, "sub/ENTRY.COM, sub/entry.com"},
      {"twice/x", platform::kAccessDenied, "(TWICE, Twice)"},  // no exact folder: both match
      {"none/ENTRY.COM", platform::kPathNotFound, "there is no folder none"},
      {"sub/none/ENTRY.COM", platform::kPathNotFound, "there is no folder sub/none"},
      {"velk.raw/ENTRY.COM", platform::kPathNotFound, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    platform::Error read, write, begin;
    EXPECT_FALSE(platform::OpenForRead(c.asked, &read).IsOpen());
    EXPECT_FALSE(platform::WriteFileAtomically(c.asked, "x", 1, &write));
    EXPECT_FALSE(platform::BeginReplacement(c.asked, &begin, platform::Temporary::kNamed).IsOpen());
    for (const platform::Error* e : {&read, &write, &begin}) {
      EXPECT_EQ(e->dos, c.dos) << e->text;
      EXPECT_NE(e->text.find(c.says), std::string::npos) << e->text;
    }
  }
  EXPECT_EQ(Text("sub/entry.com"), "lower");
  EXPECT_EQ(Text("sub/ENTRY.COM"), "upper");
  EXPECT_EQ(dir_.List(), (Names{"TWICE", "Twice", "VELK.RAW", "sub"}));
  // A folder that exists as written is used as written.
  Put("twice/x", "3");
  EXPECT_TRUE(platform::OpenForRead("twice/X").IsOpen());
}

// What each way of treating an existing file does with what is there.
TEST_F(FileRules, ExistingFilesAreReplacedForcedOrRefused) {
  using platform::Existing;
  enum Before { kNothing, kWritable, kReadOnly, kLink };
  struct Case {
    Before before;
    Existing how;
    int dos;  // 0: replaced
  } cases[] = {
      {kNothing, Existing::kReplace, 0},
      {kNothing, Existing::kForce, 0},
      {kNothing, Existing::kRefuse, 0},
      {kWritable, Existing::kReplace, 0},
      {kWritable, Existing::kForce, 0},
      {kWritable, Existing::kRefuse, platform::kFileExists},
      {kReadOnly, Existing::kReplace, platform::kAccessDenied},
      {kReadOnly, Existing::kForce, 0},
      {kReadOnly, Existing::kRefuse, platform::kFileExists},
      {kLink, Existing::kReplace, 0},
      {kLink, Existing::kForce, 0},
      {kLink, Existing::kRefuse, platform::kFileExists},
  };
  for (const Case& c : cases) {
    for (const bool whole : {true, false}) {
      SCOPED_TRACE(std::to_string(c.before) + " " + std::to_string(static_cast<int>(c.how)) +
                   (whole ? " WriteFileAtomically" : " BeginReplacement"));
      Put("elsewhere", "kept");
      if (c.before == kWritable || c.before == kReadOnly) Put("ENTRY.COM", "old");
      if (c.before == kReadOnly) chmod("ENTRY.COM", 0444);
      if (c.before == kLink) fs::create_symlink("elsewhere", "ENTRY.COM");
      platform::Error e;
      bool ok;
      if (whole) {
        ok = platform::WriteFileAtomically("entry.com", "new", 3, &e, c.how);
      } else {
        platform::FileReplacement r = platform::BeginReplacement(
            "entry.com", &e, platform::Temporary::kUnnamedWhereSupported, c.how);
        ok = r.IsOpen() && r.Write("new", 3, &e) && r.Commit(&e);
      }
      const std::string name = c.before == kNothing ? "entry.com" : "ENTRY.COM";
      EXPECT_EQ(ok, c.dos == 0) << e.text;
      EXPECT_EQ(e.dos, c.dos) << e.text;
      EXPECT_EQ(Text("elsewhere"), "kept");
      if (c.dos == 0) {
        EXPECT_EQ(Text(name), "new");
        Names expected{name, "elsewhere"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(dir_.List(), expected);
      } else {
        EXPECT_EQ(fs::is_symlink(name), c.before == kLink);
        EXPECT_EQ(Text(name), c.before == kLink ? "kept" : "old");
        EXPECT_EQ(dir_.List(), (Names{"ENTRY.COM", "elsewhere"}));
      }
      if (c.dos == platform::kAccessDenied) {
        EXPECT_EQ(e.text,
                  "cannot write ENTRY.COM: the file is read-only (DOS error 5, access denied)");
      }
      if (c.dos == platform::kFileExists) {
        EXPECT_NE(e.text.find("(DOS error 80, file exists)"), std::string::npos) << e.text;
      }
      for (const std::string& n : dir_.List()) fs::remove(n);
    }
  }
}

// Two names are one file after case matching, paths and links, and only
// then.
TEST_F(FileRules, SameFileSeesThroughCasePathsAndLinks) {
  Put("VELK.RAW", "picture");
  Put("sub/OTHER.RAW", "another");
  fs::create_symlink("VELK.RAW", "link.raw");
  fs::create_hard_link("VELK.RAW", "sub/hard.raw");
  struct Case {
    std::string a, b;
    bool same;
  } cases[] = {
      {"VELK.RAW", "VELK.RAW", true},        {"VELK.RAW", "velk.raw", true},
      {"velk.raw", "./Velk.Raw", true},      {"VELK.RAW", dir_.Path() + "/velk.raw", true},
      {"VELK.RAW", "sub/../velk.raw", true}, {"VELK.RAW", "LINK.RAW", true},
      {"VELK.RAW", "SUB/HARD.RAW", true},    {"VELK.RAW", "sub/other.raw", false},
      {"VELK.RAW", "ENTRY.COM", false},  // does not exist
      {"ENTRY.COM", "entry.com", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " and " + c.b);
    EXPECT_EQ(platform::SameFile(c.a, c.b), c.same);
    EXPECT_EQ(platform::SameFile(c.b, c.a), c.same);
    platform::Error e;
    EXPECT_EQ(platform::DistinctFromInput(c.a, c.b, &e), !c.same);
    if (c.same) {
      EXPECT_EQ(e.dos, platform::kAccessDenied);
      EXPECT_NE(e.text.find("it is the input"), std::string::npos) << e.text;
    }
  }
}

// Under a file-size limit a write fails with a write fault; the process is
// not ended by SIGXFSZ, and no temporary file of either kind is left.
TEST_F(FileRules, AFileSizeLimitIsAWriteFaultWithNothingLeft) {
  for (const platform::Temporary kind :
       {platform::Temporary::kUnnamedWhereSupported, platform::Temporary::kNamed}) {
    Put("ENTRY.COM", "old");
    const int status = InChild([kind] {
      signal(SIGXFSZ, SIG_DFL);  // as a shell starts a program
      const rlimit limit{1024, 1024};
      setrlimit(RLIMIT_FSIZE, &limit);
      const std::vector<char> big(4096, 'x');
      platform::Error e;
      platform::FileReplacement r = platform::BeginReplacement("entry.com", &e, kind);
      if (!r.IsOpen()) return 1;
      if (r.Write(big.data(), big.size(), &e) || r.Commit(&e)) return 2;
      return e.dos == platform::kWriteFault ? 0 : 3;
    });
    EXPECT_EQ(status, 0) << "128 + " << SIGXFSZ << " is SIGXFSZ";
    EXPECT_EQ(dir_.List(), Names{"ENTRY.COM"});
    EXPECT_EQ(Text("ENTRY.COM"), "old");
  }
}

// The size of the process's address space now, in bytes.
rlim_t AddressSpaceNow() {
  std::ifstream statm("/proc/self/statm");
  unsigned long pages = 0;
  statm >> pages;
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Reading takes memory for what the file holds, not for the limit it may
// reach; memory that cannot be had is DOS error 8, never an abort.
TEST_F(FileRules, ReadFileTakesMemoryForTheFileOnly) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit";
#endif
  constexpr std::size_t kBig = std::size_t{1} << 30;
  constexpr std::size_t kHeadroom = std::size_t{8} << 20;
  Put("SMALL.RAW", "abc");
  Put("LARGE.RAW", std::string(32u << 20, 'x'));
  const int status = InChild([] {
    const rlim_t cap = AddressSpaceNow() + kHeadroom;
    const rlimit limit{cap, cap};
    if (setrlimit(RLIMIT_AS, &limit) != 0) return 10;
    Bytes bytes;
    platform::Error e;
    if (!platform::ReadFile("small.raw", kBig, &bytes, &e) || bytes.size() != 3) return 1;
    if (platform::ReadFile("large.raw", kBig, &bytes, &e)) return 2;
    if (e.dos != platform::kNotEnoughMemory) return 3;
    return e.text.find("DOS error 8, not enough memory") == std::string::npos ? 4 : 0;
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
