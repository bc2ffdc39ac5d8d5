#include "platform/dos_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace {

using testing_support::ScratchDir;

// Runs the body with the scratch directory as the current directory.
class InScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
  }
  void TearDown() override { std::filesystem::current_path(old_); }
  ScratchDir dir_;
  std::filesystem::path old_;
};

TEST(DosError, MapsOsErrorsToDosNumbers) {
  struct Case {
    int err, dos;
  } cases[] = {
      {ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {ENFILE, 4},
      {EACCES, 5}, {EPERM, 5},   {EISDIR, 5}, {EIO, EIO},  // no DOS counterpart: kept
  };
  for (const Case& c : cases) EXPECT_EQ(dosfs::DosErrorFromErrno(c.err), c.dos) << c.err;
}

TEST_F(InScratchDir, OpensANameWhateverItsCase) {
  struct Case {
    const char* onDisk;
    const char* asked;
  } cases[] = {{"VELK.RAW", "velk.raw"}, {"velk.raw", "VELK.RAW"}, {"Velk.Raw", "VELK.raw"}};
  for (const Case& c : cases) {
    dir_.Write(c.onDisk, std::string("abc"));
    int err = 0;
    dosfs::File f = dosfs::OpenForRead(c.asked, &err);
    ASSERT_TRUE(f.IsOpen()) << c.asked;
    char buf[8];
    EXPECT_EQ(f.Read(buf, sizeof buf), 3);
    EXPECT_EQ(f.Path(), c.onDisk);
    f.Close();
    std::filesystem::remove(c.onDisk);
  }
}

TEST_F(InScratchDir, ExactMatchWinsOverOtherCase) {
  dir_.Write("entry.com", std::string("lower"));
  dir_.Write("ENTRY.COM", std::string("UPPER!"));
  EXPECT_EQ(dosfs::ResolveName("ENTRY.COM"), "ENTRY.COM");
  EXPECT_EQ(dosfs::ResolveName("entry.com"), "entry.com");
}

TEST_F(InScratchDir, MissingFileIsError2) {
  int err = 0;
  EXPECT_FALSE(dosfs::OpenForRead("VELK.RAW", &err).IsOpen());
  EXPECT_EQ(err, dosfs::kFileNotFound);
}

TEST_F(InScratchDir, DirectoryIsAccessDenied) {
  std::filesystem::create_directory("velk.raw");
  int err = 0;
  EXPECT_FALSE(dosfs::OpenForRead("VELK.RAW", &err).IsOpen());
  EXPECT_EQ(err, dosfs::kAccessDenied);
  err = 0;
  EXPECT_FALSE(dosfs::WriteFileAtomically("VELK.RAW", "x", 1, &err));
  EXPECT_EQ(err, dosfs::kAccessDenied);
}

TEST_F(InScratchDir, CreateTruncatesTheCaseVariant) {
  dir_.Write("ENTRY.COM", std::string("old contents"));
  int err = 0;
  dosfs::File f = dosfs::CreateForWrite("entry.com", &err);
  ASSERT_TRUE(f.IsOpen());
  ASSERT_TRUE(f.Write("new", 3));
  ASSERT_TRUE(f.Close());
  EXPECT_EQ(dir_.List(), std::vector<std::string>{"ENTRY.COM"});
  EXPECT_EQ(dir_.Read("ENTRY.COM"), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
}

TEST_F(InScratchDir, CreateUsesTheProgramsSpellingWhenNew) {
  dosfs::File f = dosfs::CreateForWrite("entry.com");
  ASSERT_TRUE(f.IsOpen());
  f.Close();
  EXPECT_EQ(dir_.List(), std::vector<std::string>{"entry.com"});
}

TEST_F(InScratchDir, AtomicWriteReplacesTheCaseVariantAndLeavesNoTemporary) {
  dir_.Write("ENTRY.COM", std::string("old"));
  ASSERT_TRUE(dosfs::WriteFileAtomically("entry.com", "fresh", 5));
  EXPECT_EQ(dir_.List(), std::vector<std::string>{"ENTRY.COM"});
  EXPECT_EQ(dir_.Read("ENTRY.COM").size(), 5u);
}

TEST_F(InScratchDir, FailedAtomicWriteLeavesTheOldFileAndNothingElse) {
  dir_.Write("ENTRY.COM", std::string("old"));
  // /dev/full takes no bytes: a link to it makes every write fail.
  std::filesystem::create_symlink("/dev/full", "ENTRY.COM.tmp-link");
  int err = 0;
  EXPECT_FALSE(dosfs::WriteFileAtomically("entry.com.tmp-link", "x", 1, &err));
  EXPECT_NE(err, 0);
  EXPECT_EQ(dir_.Read("ENTRY.COM").size(), 3u);
  EXPECT_EQ(dir_.List(), (std::vector<std::string>{"ENTRY.COM", "ENTRY.COM.tmp-link"}));
}

TEST_F(InScratchDir, RemoveFindsTheCaseVariant) {
  dir_.Write("ENTRY.COM", std::string("x"));
  EXPECT_TRUE(dosfs::Remove("entry.com"));
  EXPECT_TRUE(dir_.List().empty());
  int err = 0;
  EXPECT_FALSE(dosfs::Remove("entry.com", &err));
  EXPECT_EQ(err, dosfs::kFileNotFound);
}

TEST_F(InScratchDir, ReadFileAsksForOneByteMore) {
  dir_.Write("VELK.RAW", std::string(10, 'a'));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(dosfs::ReadFile("velk.raw", 8, &bytes));
  EXPECT_EQ(bytes.size(), 9u);
  ASSERT_TRUE(dosfs::ReadFile("velk.raw", 20, &bytes));
  EXPECT_EQ(bytes.size(), 10u);
}

}  // namespace
