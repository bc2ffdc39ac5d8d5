// Our programs and scripts against the names and limits a user can give
// them, one row a case: an output that is one of the inputs (by another
// case, path or link), names in folders (other case, twins, a missing
// folder), a read-only output, a program that cannot be read or fails beside
// the picture, an address-space or file-size limit, standard output that
// cannot be written, and outputs that are no regular file, read-only or
// named in another case for the DOSBox script. Each row checks the exit
// code, that the message names the cause, and every file in the scratch
// directory (folders included) afterwards: only the row's outputs are new,
// only its removals are gone, and nothing else changed or was left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::RunCommand;
using testing_support::ScratchDir;

namespace fs = std::filesystem;

// Sets mode 13h, waits for a key, sets mode 3 and ends.
const Bytes kGrabbable = {0xB0, 0x13, 0xCD, 0x10, 0x31, 0xC0, 0xCD, 0x16,
                          0xB8, 0x03, 0x00, 0xCD, 0x10, 0xCD, 0x20};
// Ends at once (int 20h) without waiting for a key: a failed run.
const Bytes kNoKeyWait = {0xCD, 0x20};
const std::string kOld = "an older file";

const std::string kDosboxGrab = std::string(VELK_TEST_SOURCE_DIR) + "/../scripts/dosbox-grab.sh";

// One thing made in the scratch directory before the run.
struct Thing {
  enum Kind {
    kPicture,
    kProgram,
    kFailingProgram,
    kOld,
    kReadOnly,
    kFifo,
    kFolder,
    kLink,
    kDevice,  // a character device of its own, with /dev/full's numbers
  };
  Kind kind;
  std::string path;
  std::string target = "";  // what a link points to
};

// How the program is started.
enum class Start {
  kPlain,
  kAddressSpaceLimit,  // ulimit -v 400000
  kFileSizeLimit,      // ulimit -f 1, SIGXFSZ at its default action
  kStdoutFull,         // standard output is /dev/full
};

struct FileRow {
  const char* name;
  const char* program;            // the built program, or kDosboxGrab
  std::vector<std::string> args;  // "@" at the start stands for the scratch directory
  std::vector<Thing> things;
  int exitCode;
  std::vector<std::string> mentions;  // each on standard output or error
  std::vector<std::string> written;   // new regular files afterwards
  std::vector<std::string> removed;
  Start start = Start::kPlain;
  const char* neverSaid = nullptr;  // must not be on standard output
};

const Thing kPictureFile{Thing::kPicture, "VELK.RAW"};

const std::vector<FileRow>& FileRows() {
  static const std::vector<FileRow> rows = {
      // An output that is an input: refused before anything is read or packed.
      {"bestpack_OutputIsThePicture",
       PROGRAM_BESTPACK,
       {"VELK.RAW", "VELK.RAW"},
       {kPictureFile},
       64,
       {"overwrite the picture VELK.RAW"},
       {},
       {}},
      {"bestpack_OutputIsThePictureInOtherCase",
       PROGRAM_BESTPACK,
       {"VELK.RAW", "velk.raw"},
       {kPictureFile},
       64,
       {"VELK.RAW"},
       {},
       {}},
      {"bestpack_OutputLinksToThePicture",
       PROGRAM_BESTPACK,
       {"VELK.RAW", "OUT.COM"},
       {kPictureFile, {Thing::kLink, "OUT.COM", "VELK.RAW"}},
       64,
       {"VELK.RAW"},
       {},
       {}},
      {"bestpack_HeatMapIsThePictureByItsAbsolutePath",
       PROGRAM_BESTPACK,
       {"--heat-map=@/velk.raw"},
       {kPictureFile},
       64,
       {"heat map would overwrite VELK.RAW"},
       {},
       {}},
      {"cmpack_OutputIsThePictureByAnotherPath",
       PROGRAM_CMPACK,
       {"VELK.RAW", "sub/../velk.raw"},
       {kPictureFile, {Thing::kFolder, "sub"}},
       64,
       {"is the input VELK.RAW itself"},
       {},
       {}},
      {"comgrab_OutputIsTheProgram",
       PROGRAM_COMGRAB,
       {"ENTRY.COM", "./entry.com"},
       {{Thing::kProgram, "ENTRY.COM"}},
       64,
       {"is the input ENTRY.COM itself"},
       {},
       {}},
      // comgrab never loses the program or the picture beside it.
      {"comgrab_MissingProgramKeepsThePicture",
       PROGRAM_COMGRAB,
       {"missing.com", "VELK.RAW"},
       {kPictureFile},
       1,
       {"missing.com", "file not found"},
       {},
       {}},
      {"comgrab_FailingProgramKeepsThePicture",
       PROGRAM_COMGRAB,
       {"BAD.COM", "velk.raw"},
       {kPictureFile, {Thing::kFailingProgram, "BAD.COM"}},
       2,
       {"VELK.RAW is the picture", "without waiting for a key"},
       {},
       {}},
      {"comgrab_FailingProgramRemovesItsOldGrab",
       PROGRAM_COMGRAB,
       {"SUB/bad.com", "sub/entry.raw"},
       {kPictureFile, {Thing::kFailingProgram, "sub/BAD.COM"}, {Thing::kOld, "sub/ENTRY.RAW"}},
       2,
       {"removed the old sub/ENTRY.RAW"},
       {},
       {"sub/ENTRY.RAW"}},
      // Names in folders are matched as in the current one.
      {"bestpack_NamesInAFolderInOtherCase",
       PROGRAM_BESTPACK,
       {"sub/velk.raw", "SUB/entry.com"},
       {{Thing::kPicture, "sub/VELK.RAW"}},
       0,
       {"bytes from"},
       {"sub/entry.com"},
       {}},
      {"cmpack_OutputNameTwiceInAFolder",
       PROGRAM_CMPACK,
       {"VELK.RAW", "Sub/Entry.Com"},
       {kPictureFile, {Thing::kOld, "sub/entry.com"}, {Thing::kOld, "sub/ENTRY.COM"}},
       1,
       {"sub/ENTRY.COM", "sub/entry.com", "DOS error 5"},
       {},
       {}},
      {"bestpack_InputFolderMissing",
       PROGRAM_BESTPACK,
       {"none/velk.raw"},
       {kPictureFile},
       1,
       {"DOS error 3, path not found"},
       {},
       {}},
      {"cmpack_OutputFolderMissing",
       PROGRAM_CMPACK,
       {"VELK.RAW", "none/ENTRY.COM"},
       {kPictureFile},
       1,
       {"DOS error 3, path not found"},
       {},
       {}},
      // A read-only output is refused as DOS refuses it (the other programs
      // in the bad-input sweep).
      {"cmpack_OutputReadOnly",
       PROGRAM_CMPACK,
       {},
       {kPictureFile, {Thing::kReadOnly, "ENTRY.COM"}},
       1,
       {"read-only", "DOS error 5"},
       {},
       {}},
      // A link into /proc, as the system's /dev/stdout is, names a
      // process's open stream: refused, never replaced by a file (the
      // links here are the scratch directory's own).
      {"cmpack_OutputLinksToAnOpenStream",
       PROGRAM_CMPACK,
       {"VELK.RAW", "OUT.COM"},
       {kPictureFile, {Thing::kLink, "OUT.COM", "/proc/self/fd/1"}},
       1,
       {"OUT.COM", "open stream", "DOS error 5"},
       {},
       {}},
      {"bitpack_OutputLinksToAnOpenStream",
       PROGRAM_BITPACK,
       {},
       {kPictureFile, {Thing::kLink, "ENTRY.COM", "/proc/self/fd/2"}},
       255,
       {"ENTRY.COM", "open stream"},
       {},
       {}},
      {"comgrab_OutputLinksThroughAFolderIntoProc",
       PROGRAM_COMGRAB,
       {},
       {{Thing::kProgram, "ENTRY.COM"},
        {Thing::kLink, "fd", "/proc/self/fd"},
        {Thing::kLink, "ENTRY.RAW", "fd/1"}},
       3,
       {"ENTRY.RAW", "open stream"},
       {},
       {}},
      {"picconv_OutputLinksToALinkToAnOpenStream",
       PROGRAM_PICCONV,
       {"-f", "VELK.RAW", "OUT.PNG"},
       {kPictureFile,
        {Thing::kLink, "OUT.PNG", "STREAM.PNG"},
        {Thing::kLink, "STREAM.PNG", "/proc/self/fd/1"}},
       1,
       {"OUT.PNG", "open stream"},
       {},
       {}},
      {"dosboxgrab_OutputLinksToAnOpenStream",
       kDosboxGrab.c_str(),
       {"ENTRY.COM", "OUT.RAW"},
       {{Thing::kProgram, "ENTRY.COM"}, {Thing::kLink, "OUT.RAW", "/proc/self/fd/1"}},
       1,
       {"OUT.RAW", "open stream"},
       {},
       {}},
      // Limits: an address space of 400 MB on any number of threads, and a
      // file-size limit with SIGXFSZ at its default.
      {"cmpack_UnderAnAddressSpaceLimitOnManyThreads",
       PROGRAM_CMPACK,
       {"--threads=1024"},
       {kPictureFile},
       0,
       {},
       {"ENTRY.COM"},
       {},
       Start::kAddressSpaceLimit},
      {"bestpack_UnderAnAddressSpaceLimit",
       PROGRAM_BESTPACK,
       {},
       {kPictureFile},
       0,
       {"bytes from"},
       {"ENTRY.COM"},
       {},
       Start::kAddressSpaceLimit},
      {"picconv_UnderAnAddressSpaceLimit",
       PROGRAM_PICCONV,
       {"VELK.RAW", "VELK.PNG"},
       {kPictureFile},
       0,
       {},
       {"VELK.PNG"},
       {},
       Start::kAddressSpaceLimit},
      {"cmpack_OutputCannotGrow",
       PROGRAM_CMPACK,
       {},
       {kPictureFile, {Thing::kOld, "ENTRY.COM"}},
       1,
       {"DOS error 29, write fault"},
       {},
       {},
       Start::kFileSizeLimit},
      {"bestpack_OutputCannotGrowAndNoVerdictIsPrinted",
       PROGRAM_BESTPACK,
       {},
       {kPictureFile, {Thing::kOld, "ENTRY.COM"}},
       1,
       {"DOS error 29, write fault"},
       {},
       {},
       Start::kFileSizeLimit,
       "bytes from"},
      {"picconv_OutputCannotGrow",
       PROGRAM_PICCONV,
       {"-f", "VELK.RAW", "VELK.PNG"},
       {kPictureFile, {Thing::kOld, "VELK.PNG"}},
       1,
       {"DOS error 29"},
       {},
       {},
       Start::kFileSizeLimit},
      // Standard output that cannot be written: reported, exit 1; the
      // output file itself was written before.
      {"bestpack_StandardOutputFull",
       PROGRAM_BESTPACK,
       {},
       {kPictureFile},
       1,
       {"cannot write to standard output"},
       {"ENTRY.COM"},
       {},
       Start::kStdoutFull},
      {"cmpack_StandardOutputFull",
       PROGRAM_CMPACK,
       {},
       {kPictureFile},
       1,
       {"cannot write to standard output"},
       {"ENTRY.COM"},
       {},
       Start::kStdoutFull},
      {"comgrab_StandardOutputFull",
       PROGRAM_COMGRAB,
       {},
       {{Thing::kProgram, "ENTRY.COM"}},
       1,
       {"cannot write to standard output"},
       {"ENTRY.RAW"},
       {},
       Start::kStdoutFull},
      {"picconv_StandardOutputFull",
       PROGRAM_PICCONV,
       {"--help"},
       {},
       1,
       {"cannot write to standard output"},
       {},
       {},
       Start::kStdoutFull},
      // The seed programs' own answers (--help, --version) too.
      {"bitpack_AnswerToAFullStandardOutput",
       PROGRAM_BITPACK,
       {"--help"},
       {},
       1,
       {"bitpack: cannot write to standard output (DOS error 29, write fault)"},
       {},
       {},
       Start::kStdoutFull},
      {"lzwpack_AnswerToAFullStandardOutput",
       PROGRAM_LZWPACK,
       {"--version"},
       {},
       1,
       {"lzwpack: cannot write to standard output (DOS error 29, write fault)"},
       {},
       {},
       Start::kStdoutFull},
      {"genpack_AnswerToAFullStandardOutput",
       PROGRAM_GENPACK,
       {"-h"},
       {},
       1,
       {"genpack: cannot write to standard output (DOS error 29, write fault)"},
       {},
       {},
       Start::kStdoutFull},
      {"rgbcount_AnswerToAFullStandardOutput",
       PROGRAM_RGBCOUNT,
       {"-V"},
       {},
       1,
       {"rgbcount: cannot write to standard output (DOS error 29, write fault)"},
       {},
       {},
       Start::kStdoutFull},
      {"pixvue_AnswerToAFullStandardOutput",
       PROGRAM_PIXVUE,
       {"--help"},
       {},
       1,
       {"pixvue: cannot write to standard output (DOS error 29, write fault)"},
       {},
       {},
       Start::kStdoutFull},
      // The DOSBox script refuses an output that is no regular file before
      // it starts anything (a device stays a device).
      {"dosboxgrab_OutputIsAFifo",
       kDosboxGrab.c_str(),
       {"ENTRY.COM", "OUT.RAW"},
       {{Thing::kProgram, "ENTRY.COM"}, {Thing::kFifo, "OUT.RAW"}},
       1,
       {"OUT.RAW", "FIFO"},
       {},
       {}},
      {"dosboxgrab_OutputIsADirectory",
       kDosboxGrab.c_str(),
       {"ENTRY.COM", "OUT.RAW"},
       {{Thing::kProgram, "ENTRY.COM"}, {Thing::kFolder, "OUT.RAW"}},
       1,
       {"OUT.RAW", "directory"},
       {},
       {}},
      {"dosboxgrab_OutputIsACharacterDevice",
       kDosboxGrab.c_str(),
       {"ENTRY.COM", "OUT.RAW"},
       {{Thing::kProgram, "ENTRY.COM"}, {Thing::kDevice, "OUT.RAW"}},
       1,
       {"OUT.RAW", "device"},
       {},
       {}},
      {"dosboxgrab_OutputFolderMissing",
       kDosboxGrab.c_str(),
       {"ENTRY.COM", "none/OUT.RAW"},
       {{Thing::kProgram, "ENTRY.COM"}},
       1,
       {"folder does not exist"},
       {},
       {}},
      {"dosboxgrab_OutputIsTheProgram",
       kDosboxGrab.c_str(),
       {"ENTRY.COM", "./ENTRY.COM"},
       {{Thing::kProgram, "ENTRY.COM"}},
       64,
       {"is the program"},
       {},
       {}},
      // ... and names its output as the programs do: a read-only file is
      // refused, and the name is matched without regard to case.
      {"dosboxgrab_OutputReadOnly",
       kDosboxGrab.c_str(),
       {"ENTRY.COM", "OUT.RAW"},
       {{Thing::kProgram, "ENTRY.COM"}, {Thing::kReadOnly, "OUT.RAW"}},
       1,
       {"OUT.RAW", "read-only"},
       {},
       {}},
      {"dosboxgrab_OutputIsTheProgramInOtherCase",
       kDosboxGrab.c_str(),
       {"ENTRY.COM", "entry.com"},
       {{Thing::kProgram, "ENTRY.COM"}},
       64,
       {"is the program"},
       {},
       {}},
      {"dosboxgrab_OutputNameTwice",
       kDosboxGrab.c_str(),
       {"ENTRY.COM", "Out.Raw"},
       {{Thing::kProgram, "ENTRY.COM"}, {Thing::kOld, "OUT.RAW"}, {Thing::kOld, "out.raw"}},
       1,
       {"OUT.RAW, out.raw"},
       {},
       {}},
  };
  return rows;
}

// Every entry under `dir`, folders included, by its path relative to it
// (taken from the names alone: a link is never followed):
// its type and its bytes (a file) or target (a link).
std::map<std::string, std::pair<fs::file_type, std::string>> Take(const std::string& dir) {
  std::map<std::string, std::pair<fs::file_type, std::string>> s;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const fs::file_type type = e.symlink_status().type();
    std::string contents;
    if (type == fs::file_type::symlink) {
      contents = fs::read_symlink(e.path()).string();
    } else if (type == fs::file_type::regular) {
      const Bytes b = testing_support::ReadBytes(e.path().string());
      contents.assign(b.begin(), b.end());
    }
    s[e.path().lexically_relative(dir).string()] = {type, contents};
  }
  return s;
}

void Make(const ScratchDir& dir, const Thing& t) {
  const fs::path path = dir.File(t.path);
  fs::create_directories(path.parent_path());
  switch (t.kind) {
    case Thing::kPicture:
      dir.Write(t.path, testing_support::SamplePicture());
      break;
    case Thing::kProgram:
      dir.Write(t.path, kGrabbable);
      break;
    case Thing::kFailingProgram:
      dir.Write(t.path, kNoKeyWait);
      break;
    case Thing::kOld:
      dir.Write(t.path, kOld);
      break;
    case Thing::kReadOnly:
      dir.Write(t.path, kOld);
      chmod(path.c_str(), 0444);
      break;
    case Thing::kFifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
      break;
    case Thing::kFolder:
      fs::create_directories(path);
      break;
    case Thing::kLink:
      fs::create_symlink(t.target, path);
      break;
    case Thing::kDevice:
      // Never the machine's own device: a script that replaced its output
      // would replace this one.
      if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "cannot make a device node here (not root)";
      break;
  }
}

class NamedFilesSweep : public ::testing::TestWithParam<FileRow> {};

void PrintTo(const FileRow& row, std::ostream* os) { *os << row.name; }

TEST_P(NamedFilesSweep, KeepsEveryInputAndEveryLimit) {
  const FileRow& row = GetParam();
#if defined(__SANITIZE_ADDRESS__)
  if (row.start == Start::kAddressSpaceLimit)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit";
#endif
  ScratchDir dir;
  for (const Thing& t : row.things) {
    Make(dir, t);
    if (IsSkipped()) return;
  }
  const auto before = Take(dir.Path());

  std::vector<std::string> args;
  for (const std::string& a : row.args) {
    const auto at = a.find('@');
    args.push_back(at == std::string::npos ? a : a.substr(0, at) + dir.Path() + a.substr(at + 1));
  }
  std::string shell;
  switch (row.start) {
    case Start::kPlain:
      break;
    case Start::kAddressSpaceLimit:
      shell = "ulimit -v 400000; exec \"$0\" \"$@\"";
      break;
    case Start::kFileSizeLimit:
      shell = "trap - XFSZ; ulimit -f 1; exec \"$0\" \"$@\"";
      break;
    case Start::kStdoutFull:
      shell = "exec \"$0\" \"$@\" >/dev/full";
      break;
  }
  std::vector<std::string> argv;
  if (!shell.empty()) argv = {"/bin/sh", "-c", shell};
  argv.push_back(row.program);
  argv.insert(argv.end(), args.begin(), args.end());
  constexpr double kSeconds = 60;
  const auto r = RunCommand(argv, dir.Path(), {"DISPLAY=", "WAYLAND_DISPLAY="}, kSeconds);

  EXPECT_EQ(r.exitCode, row.exitCode) << r.out << r.err;
  for (const std::string& m : row.mentions)
    EXPECT_NE((r.out + r.err).find(m), std::string::npos)
        << "no \"" << m << "\" in: " << r.out << r.err;

  if (row.neverSaid) {
    EXPECT_EQ(r.out.find(row.neverSaid), std::string::npos) << r.out;
  }

  auto after = Take(dir.Path());
  auto expected = before;
  for (const std::string& w : row.written) {
    ASSERT_TRUE(after.count(w)) << w << " not written";
    EXPECT_EQ(after[w].first, fs::file_type::regular) << w;
    EXPECT_FALSE(after[w].second.empty()) << w;
    EXPECT_NE(after[w].second, kOld) << w;
    expected[w] = after[w];
  }
  for (const std::string& gone : row.removed) expected.erase(gone);
  for (const auto& [name, entry] : after)
    if (!expected.count(name)) ADD_FAILURE() << "left behind: " << name;
  for (const auto& [name, entry] : expected) {
    auto it = after.find(name);
    if (it == after.end()) {
      ADD_FAILURE() << "lost: " << name;
    } else {
      EXPECT_TRUE(it->second == entry) << name << " changed";
    }
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

INSTANTIATE_TEST_SUITE_P(OurPrograms, NamedFilesSweep, ::testing::ValuesIn(FileRows()),
                         [](const ::testing::TestParamInfo<FileRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
