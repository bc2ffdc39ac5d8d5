// Every program against every kind of bad file it can meet, one row a case:
// an input that is missing, empty, one byte short or long, a directory, a
// FIFO, a device, or a name that two files share in different cases; an
// output name that is a directory, a FIFO, shared by two files, a symbolic
// link (to a file elsewhere, to nowhere, to a device), a file that cannot
// grow (a file-size limit makes the write fail), or a read-only file. Each
// row checks the text or a clear message, the exit code, that no call
// blocks, and what is on disk afterwards: the output written as a new
// regular file in place of whatever held its name, or everything exactly as
// before (comgrab alone removes an old ENTRY.RAW once it has read the
// program, so that no stale grab passes for a new one).
//
// A second table kills the packers that hold their output open while they
// work, at the moment their temporary file is open, with SIGTERM and SIGINT.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/raw_picture.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::RunCommand;
using testing_support::ScratchDir;

namespace fs = std::filesystem;

// Sets mode 13h, waits for a key, sets mode 3 and ends: the least program
// that comgrab grabs.
const Bytes kLeastProgram = {
    0xB0, 0x13,        // mov al, 13h
    0xCD, 0x10,        // int 10h
    0x31, 0xC0,        // xor ax, ax
    0xCD, 0x16,        // int 16h
    0xB8, 0x03, 0x00,  // mov ax, 3
    0xCD, 0x10,        // int 10h
    0xCD, 0x20,        // int 20h
};
constexpr std::size_t kLargestCom = 0xFF00;

// A picture of pseudo-random pixels: far beyond what lzwpack accepts.
Bytes Noise() {
  Bytes p = testing_support::SamplePicture();
  std::uint32_t s = 1;
  for (std::size_t i = raw::kPixelOffset; i < raw::kFileSize; ++i)
    p[i] = static_cast<std::uint8_t>((s = s * 1664525u + 1013904223u) >> 24);
  return p;
}

enum class In {
  Good,
  Missing,
  Empty,
  OneShort,  // a picture of 64767 bytes
  OneLong,   // 64769 bytes, or a .COM over 65280
  Directory,
  Fifo,        // would block an ordinary open until a writer comes
  DeviceLink,  // a link to /dev/zero, which never ends
  CaseTwins,   // the name and its other-case twin, both files
  TooLarge,    // a picture that lzwpack refuses as too large
};

enum class Out {
  Old,  // an older regular file of that name
  Directory,
  Fifo,          // would block an ordinary open for writing
  CaseTwins,     // the name and its other-case twin, both older files
  LinkToFile,    // a link to an older file in another directory
  DanglingLink,  // a link to a name in another directory that does not exist
  LinkToDevice,  // a link to /dev/full
  SizeLimited,   // an older file, and files limited to 1 KiB: the write fails
  ReadOnly,      // an older file that no one may write: DOS refuses it
};

enum class After {
  Written,    // the output name holds a new regular file; all else as before
  Untouched,  // every file, link and directory exactly as before
  Removed,    // the old output is gone; all else as before
};

struct Program {
  const char* name;
  const char* exe;
  std::vector<std::string> inputs;
  const char* output;  // nullptr: writes no file
  Bytes good;          // contents of a good input
};

const std::vector<Program>& Programs() {
  static const std::vector<Program> programs = {
      {"bitpack", PROGRAM_BITPACK, {"VELK.RAW"}, "ENTRY.COM", testing_support::SamplePicture()},
      {"lzwpack", PROGRAM_LZWPACK, {"velk.raw"}, "entry.com", testing_support::SamplePicture()},
      {"genpack", PROGRAM_GENPACK, {"velk.raw"}, "entry.com", testing_support::SamplePicture()},
      {"comgrab", PROGRAM_COMGRAB, {"ENTRY.COM"}, "ENTRY.RAW", kLeastProgram},
      {"rgbcount",
       PROGRAM_RGBCOUNT,
       {"VELK.RAW", "ENTRY.RAW"},
       nullptr,
       testing_support::SamplePicture()},
      {"pixvue",
       PROGRAM_PIXVUE,
       {"VELK.RAW", "ENTRY.RAW"},
       nullptr,
       testing_support::SamplePicture()},
      {"bestpack", PROGRAM_BESTPACK, {"VELK.RAW"}, "ENTRY.COM", testing_support::SamplePicture()},
  };
  return programs;
}

const Program& Find(const std::string& name) {
  for (const Program& p : Programs())
    if (p.name == name) return p;
  throw std::invalid_argument(name);
}

// The same name in the other case: VELK.RAW and velk.raw.
std::string Twin(const std::string& name) {
  std::string t = name;
  for (char& c : t)
    c = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                    : static_cast<char>(std::toupper(c));
  return t;
}

struct Row {
  const char* program;
  In in;
  Out out;
  int exitCode;
  std::string exactOut;               // when not empty: standard output, byte for byte
  std::vector<std::string> mentions;  // each named on standard output or error
  After after;
  int faultyInput = -1;  // which input receives `in`; -1: the last
};

const std::string kBitpackStart =
    "\r\nVery lame & late LZ packer for Velk Compo #7\r\nby ZUB, (damn that deadline... )\r\n"
    "\r\nPacking: VELK.RAW\r\n";
const std::string kBitpackFails = kBitpackStart + "**ERROR** \r\n";
const std::string kBitpackOkay = kBitpackStart + "\r\nOkay!";
const std::string kRgbcountStart =
    "\r\nZUB's fast RGB compare program.\r\n(NOTE: this version just counts errors. Use PIXVUE "
    "to see them).";
const std::string kPixvueStart = "\r\nZUB's 64768 byte image test suite V1.00";
const std::string kCantLoadVelk = "\r\n**Error** Can't load \"VELK.RAW\" image\r\n";
const std::string kCantLoadEntry = "\r\n**Error** Can't load \"ENTRY.RAW\" image\r\n";
const std::string kLzwReading = "Reading raw image file ...\r\n";
const std::string kLzwStarted = kLzwReading + "Compressing image data ...\r\n";
const std::string kLzwProgress = kLzwStarted +
                                 "\xFE Writting decompression code\r\n\xFE Writting palette\r\n"
                                 "\xFE Initializing decompression\r\n\xFE Compressing ...\r\n";

std::string LzwCannotRead(int dos) {
  return kLzwReading + "Cannot read velk.raw (DOS error " + std::to_string(dos) + ").\r\n";
}

const char* kNotRegular = "not a regular file";

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      // bitpack: any failure is "**ERROR** " and 255, the reason on standard error.
      {"bitpack",
       In::Missing,
       Out::Old,
       255,
       kBitpackFails,
       {"VELK.RAW", "file not found"},
       After::Untouched},
      {"bitpack", In::Empty, Out::Old, 255, kBitpackFails, {"VELK.RAW"}, After::Untouched},
      {"bitpack", In::OneShort, Out::Old, 255, kBitpackFails, {"VELK.RAW"}, After::Untouched},
      {"bitpack", In::OneLong, Out::Old, 0, kBitpackOkay, {}, After::Written},
      {"bitpack",
       In::Directory,
       Out::Old,
       255,
       kBitpackFails,
       {"VELK.RAW", "directory"},
       After::Untouched},
      {"bitpack",
       In::Fifo,
       Out::Old,
       255,
       kBitpackFails,
       {"VELK.RAW", kNotRegular},
       After::Untouched},
      {"bitpack",
       In::DeviceLink,
       Out::Old,
       255,
       kBitpackFails,
       {"VELK.RAW", "device"},
       After::Untouched},
      {"bitpack",
       In::CaseTwins,
       Out::Old,
       255,
       kBitpackFails,
       {"VELK.RAW", "velk.raw"},
       After::Untouched},
      {"bitpack", In::Missing, Out::LinkToFile, 255, kBitpackFails, {"VELK.RAW"}, After::Untouched},
      {"bitpack",
       In::Good,
       Out::Directory,
       255,
       kBitpackFails,
       {"ENTRY.COM", "directory"},
       After::Untouched},
      {"bitpack",
       In::Good,
       Out::Fifo,
       255,
       kBitpackFails,
       {"ENTRY.COM", kNotRegular},
       After::Untouched},
      {"bitpack",
       In::Good,
       Out::CaseTwins,
       255,
       kBitpackFails,
       {"ENTRY.COM", "entry.com"},
       After::Untouched},
      {"bitpack", In::Good, Out::LinkToFile, 0, kBitpackOkay, {}, After::Written},
      {"bitpack", In::Good, Out::DanglingLink, 0, kBitpackOkay, {}, After::Written},
      {"bitpack", In::Good, Out::LinkToDevice, 0, kBitpackOkay, {}, After::Written},
      {"bitpack",
       In::Good,
       Out::SizeLimited,
       255,
       kBitpackFails,
       {"ENTRY.COM", "DOS error 29"},
       After::Untouched},
      {"bitpack",
       In::Good,
       Out::ReadOnly,
       255,
       kBitpackFails,
       {"ENTRY.COM", "read-only", "DOS error 5"},
       After::Untouched},
      // lzwpack: a short or empty picture packs with zeros; errors end with the DOS number.
      {"lzwpack", In::Missing, Out::Old, 2, LzwCannotRead(2), {"velk.raw"}, After::Untouched},
      {"lzwpack", In::Empty, Out::Old, 0, "", {"succesfully"}, After::Written},
      {"lzwpack", In::OneShort, Out::Old, 0, "", {"succesfully"}, After::Written},
      {"lzwpack", In::OneLong, Out::Old, 0, "", {"succesfully"}, After::Written},
      {"lzwpack",
       In::Directory,
       Out::Old,
       5,
       LzwCannotRead(5),
       {"velk.raw", "directory"},
       After::Untouched},
      {"lzwpack",
       In::Fifo,
       Out::Old,
       5,
       LzwCannotRead(5),
       {"velk.raw", kNotRegular},
       After::Untouched},
      {"lzwpack",
       In::DeviceLink,
       Out::Old,
       5,
       LzwCannotRead(5),
       {"velk.raw", "device"},
       After::Untouched},
      {"lzwpack",
       In::CaseTwins,
       Out::Old,
       5,
       LzwCannotRead(5),
       {"VELK.RAW", "velk.raw"},
       After::Untouched},
      {"lzwpack",
       In::TooLarge,
       Out::Old,
       1,
       "",
       {"could not be compressed enough"},
       After::Untouched},
      {"lzwpack",
       In::TooLarge,
       Out::LinkToFile,
       1,
       "",
       {"could not be compressed enough"},
       After::Untouched},
      {"lzwpack",
       In::TooLarge,
       Out::DanglingLink,
       1,
       "",
       {"could not be compressed enough"},
       After::Untouched},
      {"lzwpack",
       In::Good,
       Out::Directory,
       5,
       kLzwStarted,
       {"entry.com", "directory"},
       After::Untouched},
      {"lzwpack",
       In::Good,
       Out::Fifo,
       5,
       kLzwStarted,
       {"entry.com", kNotRegular},
       After::Untouched},
      {"lzwpack",
       In::Good,
       Out::CaseTwins,
       5,
       kLzwStarted,
       {"ENTRY.COM", "entry.com"},
       After::Untouched},
      {"lzwpack", In::Good, Out::LinkToFile, 0, "", {"succesfully"}, After::Written},
      {"lzwpack", In::Good, Out::DanglingLink, 0, "", {"succesfully"}, After::Written},
      {"lzwpack", In::Good, Out::LinkToDevice, 0, "", {"succesfully"}, After::Written},
      {"lzwpack",
       In::Good,
       Out::SizeLimited,
       29,
       kLzwProgress + "Cannot write entry.com (DOS error 29); entry.com is as it was.\r\n",
       {"write fault"},
       After::Untouched},
      {"lzwpack", In::Good, Out::ReadOnly, 5, "", {"entry.com", "read-only"}, After::Untouched},
      // genpack: the run-time error report with its number as exit code.
      {"genpack",
       In::Missing,
       Out::Old,
       2,
       "Runtime error 002 at opening velk.raw.\r\n",
       {},
       After::Untouched},
      {"genpack",
       In::Empty,
       Out::Old,
       100,
       "Runtime error 100 at reading velk.raw.\r\n",
       {},
       After::Untouched},
      {"genpack",
       In::OneShort,
       Out::Old,
       100,
       "Runtime error 100 at reading velk.raw.\r\n",
       {},
       After::Untouched},
      {"genpack",
       In::OneShort,
       Out::LinkToFile,
       100,
       "Runtime error 100 at reading velk.raw.\r\n",
       {},
       After::Untouched},
      {"genpack", In::OneLong, Out::Old, 0, "", {}, After::Written},
      {"genpack",
       In::Directory,
       Out::Old,
       5,
       "Runtime error 005 at opening velk.raw.\r\n",
       {"directory"},
       After::Untouched},
      {"genpack",
       In::Fifo,
       Out::Old,
       5,
       "Runtime error 005 at opening velk.raw.\r\n",
       {kNotRegular},
       After::Untouched},
      {"genpack",
       In::DeviceLink,
       Out::Old,
       5,
       "Runtime error 005 at opening velk.raw.\r\n",
       {"device"},
       After::Untouched},
      {"genpack",
       In::CaseTwins,
       Out::Old,
       5,
       "Runtime error 005 at opening velk.raw.\r\n",
       {"VELK.RAW", "velk.raw"},
       After::Untouched},
      {"genpack",
       In::Good,
       Out::Directory,
       5,
       "",
       {"Runtime error 005 at creating entry.com.", "directory"},
       After::Untouched},
      {"genpack",
       In::Good,
       Out::Fifo,
       5,
       "",
       {"Runtime error 005 at creating entry.com.", kNotRegular},
       After::Untouched},
      {"genpack",
       In::Good,
       Out::CaseTwins,
       5,
       "",
       {"Runtime error 005 at creating entry.com.", "ENTRY.COM", "entry.com"},
       After::Untouched},
      {"genpack", In::Good, Out::LinkToFile, 0, "", {}, After::Written},
      {"genpack", In::Good, Out::DanglingLink, 0, "", {}, After::Written},
      {"genpack", In::Good, Out::LinkToDevice, 0, "", {}, After::Written},
      {"genpack",
       In::Good,
       Out::SizeLimited,
       101,
       "",
       {"Runtime error 101 at writing entry.com.", "write fault"},
       After::Untouched},
      {"genpack",
       In::Good,
       Out::ReadOnly,
       5,
       "",
       {"Runtime error 005 at creating entry.com.", "read-only"},
       After::Untouched},
      // comgrab: 1 for a bad ENTRY.COM, 3 for an unwritable ENTRY.RAW; an old
      // regular ENTRY.RAW is removed before the run once ENTRY.COM was read and
      // the name can take a new file; anything else stays.
      {"comgrab", In::Missing, Out::Old, 1, "", {"ENTRY.COM", "file not found"}, After::Untouched},
      {"comgrab", In::Empty, Out::Old, 1, "", {"ENTRY.COM"}, After::Removed},
      {"comgrab", In::OneLong, Out::Old, 1, "", {"ENTRY.COM"}, After::Removed},
      {"comgrab", In::Directory, Out::Old, 1, "", {"ENTRY.COM", "directory"}, After::Untouched},
      {"comgrab", In::Fifo, Out::Old, 1, "", {"ENTRY.COM", kNotRegular}, After::Untouched},
      {"comgrab", In::DeviceLink, Out::Old, 1, "", {"ENTRY.COM", "device"}, After::Untouched},
      {"comgrab", In::CaseTwins, Out::Old, 1, "", {"ENTRY.COM", "entry.com"}, After::Untouched},
      {"comgrab", In::Good, Out::Directory, 3, "", {"ENTRY.RAW", "directory"}, After::Untouched},
      {"comgrab", In::Good, Out::Fifo, 3, "", {"ENTRY.RAW", kNotRegular}, After::Untouched},
      {"comgrab", In::Good, Out::CaseTwins, 3, "", {"ENTRY.RAW", "entry.raw"}, After::Untouched},
      {"comgrab", In::Good, Out::LinkToFile, 0, "", {"Wrote ENTRY.RAW"}, After::Written},
      {"comgrab", In::Good, Out::DanglingLink, 0, "", {"Wrote ENTRY.RAW"}, After::Written},
      {"comgrab", In::Good, Out::LinkToDevice, 0, "", {"Wrote ENTRY.RAW"}, After::Written},
      {"comgrab", In::Good, Out::SizeLimited, 3, "", {"ENTRY.RAW", "write fault"}, After::Removed},
      {"comgrab", In::Good, Out::ReadOnly, 3, "", {"ENTRY.RAW", "read-only"}, After::Untouched},
      // The checkers refuse anything but one picture, with their fixed texts;
      // the reason goes to standard error.
      {"rgbcount", In::Missing, Out::Old, 1, kRgbcountStart + kCantLoadEntry, {}, After::Untouched},
      {"rgbcount", In::Empty, Out::Old, 1, kRgbcountStart + kCantLoadEntry, {}, After::Untouched},
      {"rgbcount",
       In::OneShort,
       Out::Old,
       1,
       kRgbcountStart + kCantLoadEntry,
       {},
       After::Untouched},
      {"rgbcount", In::OneLong, Out::Old, 1, kRgbcountStart + kCantLoadEntry, {}, After::Untouched},
      {"rgbcount",
       In::Directory,
       Out::Old,
       1,
       kRgbcountStart + kCantLoadEntry,
       {"directory"},
       After::Untouched},
      {"rgbcount",
       In::Fifo,
       Out::Old,
       1,
       kRgbcountStart + kCantLoadEntry,
       {kNotRegular},
       After::Untouched},
      {"rgbcount",
       In::Fifo,
       Out::Old,
       1,
       kRgbcountStart + kCantLoadVelk,
       {kNotRegular},
       After::Untouched,
       0},
      {"rgbcount",
       In::DeviceLink,
       Out::Old,
       1,
       kRgbcountStart + kCantLoadEntry,
       {"device"},
       After::Untouched},
      {"rgbcount",
       In::CaseTwins,
       Out::Old,
       1,
       kRgbcountStart + kCantLoadEntry,
       {"ENTRY.RAW", "entry.raw"},
       After::Untouched},
      {"rgbcount",
       In::CaseTwins,
       Out::Old,
       1,
       kRgbcountStart + kCantLoadVelk,
       {"VELK.RAW", "velk.raw"},
       After::Untouched,
       0},
      {"pixvue", In::Missing, Out::Old, 1, kPixvueStart + kCantLoadEntry, {}, After::Untouched},
      {"pixvue", In::Empty, Out::Old, 1, kPixvueStart + kCantLoadEntry, {}, After::Untouched},
      {"pixvue", In::OneShort, Out::Old, 1, kPixvueStart + kCantLoadEntry, {}, After::Untouched},
      {"pixvue", In::OneLong, Out::Old, 1, kPixvueStart + kCantLoadEntry, {}, After::Untouched},
      {"pixvue",
       In::Directory,
       Out::Old,
       1,
       kPixvueStart + kCantLoadEntry,
       {"directory"},
       After::Untouched},
      {"pixvue",
       In::Fifo,
       Out::Old,
       1,
       kPixvueStart + kCantLoadEntry,
       {kNotRegular},
       After::Untouched},
      {"pixvue",
       In::Fifo,
       Out::Old,
       1,
       kPixvueStart + kCantLoadVelk,
       {kNotRegular},
       After::Untouched,
       0},
      {"pixvue",
       In::DeviceLink,
       Out::Old,
       1,
       kPixvueStart + kCantLoadEntry,
       {"device"},
       After::Untouched},
      {"pixvue",
       In::CaseTwins,
       Out::Old,
       1,
       kPixvueStart + kCantLoadEntry,
       {"ENTRY.RAW", "entry.raw"},
       After::Untouched},
      {"pixvue",
       In::CaseTwins,
       Out::Old,
       1,
       kPixvueStart + kCantLoadVelk,
       {"VELK.RAW", "velk.raw"},
       After::Untouched,
       0},
      // bestpack: exactly one picture in, the smallest exact program out.
      {"bestpack", In::Missing, Out::Old, 1, "", {"VELK.RAW"}, After::Untouched},
      {"bestpack", In::Empty, Out::Old, 1, "", {"VELK.RAW"}, After::Untouched},
      {"bestpack", In::Empty, Out::DanglingLink, 1, "", {"VELK.RAW"}, After::Untouched},
      {"bestpack", In::OneShort, Out::Old, 1, "", {"VELK.RAW"}, After::Untouched},
      {"bestpack", In::OneLong, Out::Old, 1, "", {"VELK.RAW"}, After::Untouched},
      {"bestpack", In::Directory, Out::Old, 1, "", {"VELK.RAW", "directory"}, After::Untouched},
      {"bestpack", In::Fifo, Out::Old, 1, "", {"VELK.RAW", kNotRegular}, After::Untouched},
      {"bestpack", In::DeviceLink, Out::Old, 1, "", {"VELK.RAW", "device"}, After::Untouched},
      {"bestpack", In::CaseTwins, Out::Old, 1, "", {"VELK.RAW", "velk.raw"}, After::Untouched},
      {"bestpack", In::Good, Out::Directory, 1, "", {"ENTRY.COM", "directory"}, After::Untouched},
      {"bestpack", In::Good, Out::Fifo, 1, "", {"ENTRY.COM", kNotRegular}, After::Untouched},
      {"bestpack", In::Good, Out::CaseTwins, 1, "", {"ENTRY.COM", "entry.com"}, After::Untouched},
      {"bestpack", In::Good, Out::LinkToFile, 0, "", {}, After::Written},
      {"bestpack", In::Good, Out::DanglingLink, 0, "", {}, After::Written},
      {"bestpack", In::Good, Out::LinkToDevice, 0, "", {}, After::Written},
      {"bestpack",
       In::Good,
       Out::SizeLimited,
       1,
       "",
       {"ENTRY.COM", "write fault"},
       After::Untouched},
      {"bestpack", In::Good, Out::ReadOnly, 1, "", {"ENTRY.COM", "read-only"}, After::Untouched},
  };
  return rows;
}

const char* InName(In in) {
  switch (in) {
    case In::Good:
      return "GoodInput";
    case In::Missing:
      return "InputMissing";
    case In::Empty:
      return "InputEmpty";
    case In::OneShort:
      return "InputOneByteShort";
    case In::OneLong:
      return "InputOneByteLong";
    case In::Directory:
      return "InputIsADirectory";
    case In::Fifo:
      return "InputIsAFifo";
    case In::DeviceLink:
      return "InputLinksToADevice";
    case In::CaseTwins:
      return "InputNameTwiceInTwoCases";
    case In::TooLarge:
      return "InputTooLargeToPack";
  }
  return "?";
}

const char* OutName(Out out) {
  switch (out) {
    case Out::Old:
      return "";
    case Out::Directory:
      return "OutputIsADirectory";
    case Out::Fifo:
      return "OutputIsAFifo";
    case Out::CaseTwins:
      return "OutputNameTwiceInTwoCases";
    case Out::LinkToFile:
      return "OutputLinksToAFileElsewhere";
    case Out::DanglingLink:
      return "OutputIsADanglingLink";
    case Out::LinkToDevice:
      return "OutputLinksToDevFull";
    case Out::SizeLimited:
      return "OutputCannotGrow";
    case Out::ReadOnly:
      return "OutputIsReadOnly";
  }
  return "?";
}

std::string Alnum(const std::string& s) {
  std::string t;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c))) t += c;
  return t;
}

std::string RowName(const Row& row) {
  const Program& p = Find(row.program);
  std::string name = std::string(row.program) + "_";
  if (row.in != In::Good || row.out == Out::Old) {
    name += InName(row.in);
    if (p.inputs.size() > 1)
      name += Alnum(p.inputs[row.faultyInput < 0 ? p.inputs.size() - 1 : row.faultyInput]);
  }
  if (row.out != Out::Old) name += std::string(row.in != In::Good ? "_" : "") + OutName(row.out);
  return name;
}

// What one directory entry is: its type and, for a file, its bytes or, for
// a link, where it points.
struct Entry {
  fs::file_type type;
  std::string contents;
  bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;

Snapshot Take(const std::string& dir) {
  Snapshot s;
  for (const auto& e : fs::directory_iterator(dir)) {
    Entry entry{e.symlink_status().type(), ""};
    if (entry.type == fs::file_type::symlink) {
      entry.contents = fs::read_symlink(e.path()).string();
    } else if (entry.type == fs::file_type::regular) {
      const Bytes b = testing_support::ReadBytes(e.path().string());
      entry.contents.assign(b.begin(), b.end());
    } else if (entry.type == fs::file_type::directory) {
      for (const auto& inner : fs::directory_iterator(e.path()))
        entry.contents += inner.path().filename().string() + ";";
    }
    s[e.path().filename().string()] = entry;
  }
  return s;
}

void PrintTo(const Row& row, std::ostream* os) { *os << RowName(row); }

const std::string kOld = "an older file of that name";

class BadInputSweep : public ::testing::TestWithParam<Row> {};

TEST_P(BadInputSweep, FailsCleanlyOrWritesInPlaceOfTheName) {
  const Row& row = GetParam();
  const Program& p = Find(row.program);
  ScratchDir dir, elsewhere;
  const std::size_t faulty =
      row.faultyInput < 0 ? p.inputs.size() - 1 : static_cast<std::size_t>(row.faultyInput);
  for (std::size_t i = 0; i < p.inputs.size(); ++i) {
    const std::string& name = p.inputs[i];
    Bytes bytes = p.good;
    switch (i == faulty ? row.in : In::Good) {
      case In::Missing:
        continue;
      case In::Empty:
        bytes.clear();
        break;
      case In::OneShort:
        bytes.resize(raw::kFileSize - 1);
        break;
      case In::OneLong:
        bytes.resize(
            p.output && std::string(p.name) == "comgrab" ? kLargestCom + 1 : raw::kFileSize + 1,
            0x90);
        break;
      case In::Directory:
        fs::create_directory(dir.File(name));
        continue;
      case In::Fifo:
        ASSERT_EQ(mkfifo(dir.File(name).c_str(), 0644), 0);
        continue;
      case In::DeviceLink:
        fs::create_symlink("/dev/zero", dir.File(name));
        continue;
      case In::CaseTwins: {
        Bytes other = bytes;
        other[other.size() / 2] ^= 0xFF;
        dir.Write(Twin(name), other);
        break;
      }
      case In::TooLarge:
        bytes = Noise();
        break;
      case In::Good:
        break;
    }
    dir.Write(name, bytes);
  }
  if (p.output) {
    const std::string out = dir.File(p.output);
    switch (row.out) {
      case Out::Old:
      case Out::SizeLimited:
        dir.Write(p.output, kOld);
        break;
      case Out::Directory:
        fs::create_directory(out);
        break;
      case Out::Fifo:
        ASSERT_EQ(mkfifo(out.c_str(), 0644), 0);
        break;
      case Out::CaseTwins:
        dir.Write(p.output, kOld);
        dir.Write(Twin(p.output), kOld + " in the other case");
        break;
      case Out::LinkToFile:
        elsewhere.Write("older", kOld);
        fs::create_symlink(elsewhere.File("older"), out);
        break;
      case Out::DanglingLink:
        fs::create_symlink(elsewhere.File("nowhere"), out);
        break;
      case Out::LinkToDevice:
        fs::create_symlink("/dev/full", out);
        break;
      case Out::ReadOnly:
        dir.Write(p.output, kOld);
        fs::permissions(out,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        break;
    }
  }
  const Snapshot before = Take(dir.Path()), beforeElsewhere = Take(elsewhere.Path());

  // No call may block: a row that hangs is killed and fails.
  constexpr double kSeconds = 30;
  const std::vector<std::string> env = {"DISPLAY=", "WAYLAND_DISPLAY="};
  const auto r = row.out == Out::SizeLimited
                     ? RunCommand({"/bin/sh", "-c", "ulimit -f 1; exec \"$0\"", p.exe}, dir.Path(),
                                  env, kSeconds)
                     : RunCommand({p.exe}, dir.Path(), env, kSeconds);
  EXPECT_EQ(r.exitCode, row.exitCode) << r.out << r.err;
  if (!row.exactOut.empty()) {
    EXPECT_EQ(r.out, row.exactOut);
  }
  for (const std::string& m : row.mentions)
    EXPECT_NE((r.out + r.err).find(m), std::string::npos)
        << "no \"" << m << "\" in: " << r.out << r.err;

  Snapshot after = Take(dir.Path());
  EXPECT_EQ(Take(elsewhere.Path()), beforeElsewhere) << "a file outside the directory was touched";
  Snapshot expected = before;
  if (p.output && row.after == After::Written) {
    ASSERT_TRUE(after.count(p.output));
    EXPECT_EQ(after[p.output].type, fs::file_type::regular);
    EXPECT_FALSE(after[p.output].contents.empty());
    EXPECT_NE(after[p.output].contents, kOld);
    expected[p.output] = after[p.output];
  } else if (p.output && row.after == After::Removed) {
    expected.erase(p.output);
  }
  // Nothing else changed, and no temporary or partial file stays behind.
  EXPECT_EQ(after.size(), expected.size());
  for (const auto& [name, entry] : after) {
    auto it = expected.find(name);
    if (it == expected.end()) {
      ADD_FAILURE() << "left behind: " << name;
    } else {
      EXPECT_TRUE(it->second == entry) << name << " changed";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, BadInputSweep, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return RowName(info.param);
                         });

// The packers that claim their output before they work are killed while its
// temporary file is open; the directory must then hold exactly what it held
// before. The moment is found by watching the program's open files.
struct KillRow {
  const char* program;
  int sig;
};

class KilledWhileWriting : public ::testing::TestWithParam<KillRow> {};

// Whether the process holds a file open inside `dir` other than `except`.
bool HoldsFileIn(pid_t pid, const std::string& dir, const std::string& except) {
  std::error_code ec;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    std::error_code lec;
    const std::string target = fs::read_symlink(fd.path(), lec).string();
    if (!lec && target.rfind(dir + "/", 0) == 0 && target != except) return true;
  }
  return false;
}

TEST_P(KilledWhileWriting, LeavesNoTemporaryFile) {
  const KillRow& row = GetParam();
  const Program& p = Find(row.program);
  // The directory after a run that nothing stops: a signal that arrives
  // while the finished output is being put in place (the last step, which
  // signals cannot split) may find the new file already there.
  Snapshot finished;
  {
    ScratchDir dir;
    dir.Write(p.inputs[0], p.good);
    dir.Write(p.output, kOld);
    ASSERT_EQ(testing_support::RunCommand({p.exe}, dir.Path()).exitCode, 0);
    finished = Take(dir.Path());
  }
  constexpr int kAttempts = 50;
  int hits = 0;
  for (int attempt = 0; attempt < kAttempts && hits == 0; ++attempt) {
    ScratchDir dir;
    dir.Write(p.inputs[0], p.good);
    dir.Write(p.output, kOld);
    const std::string dirPath = fs::canonical(dir.Path()).string();
    const Snapshot before = Take(dir.Path());
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (chdir(dir.Path().c_str()) != 0) _exit(126);
      signal(row.sig, SIG_DFL);  // as from an interactive shell
      testing_support::ExecInChild({p.exe}, {});
    }
    bool sent = false;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (!sent && HoldsFileIn(pid, dirPath, dirPath + "/" + p.inputs[0])) {
        kill(pid, row.sig);
        sent = true;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the program did not end";
      }
    }
    // A run that ended before the signal came has written its result; one
    // that the signal ended must have left everything as it was.
    if (!(sent && WIFSIGNALED(status) && WTERMSIG(status) == row.sig)) continue;
    ++hits;
    const Snapshot after = Take(dir.Path());
    EXPECT_TRUE(after == before || after == finished)
        << "attempt " << attempt
        << ": the directory holds neither the old state nor the finished run's";
  }
  EXPECT_GT(hits, 0) << "the program never had its output open long enough to be killed there";
}

INSTANTIATE_TEST_SUITE_P(Packers, KilledWhileWriting,
                         ::testing::Values(KillRow{"lzwpack", SIGTERM}, KillRow{"lzwpack", SIGINT},
                                           KillRow{"genpack", SIGTERM}, KillRow{"genpack", SIGINT},
                                           KillRow{"bestpack", SIGTERM},
                                           KillRow{"bestpack", SIGINT}),
                         [](const ::testing::TestParamInfo<KillRow>& info) {
                           return std::string(info.param.program) + "_" +
                                  (info.param.sig == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

// picconv on the pictures a hostile or an unlucky user gives it: crafted
// files that declare more than a reader may take (under the address-space
// limit every program must live with), valid files that compress far better
// than ordinary ones, and names that are its input or an older output.
struct PicconvRow {
  const char* name;
  std::vector<std::string> args;
  // Files made before the run: a name and what it holds, "crafted:NAME" a
  // file of tests/hardening/crafted, "sample" the sample picture, "->TARGET"
  // a symbolic link, anything else the text itself.
  std::vector<std::pair<std::string, std::string>> files;
  int addressSpaceKb;  // ulimit -v for the run
  int exitCode;
  std::string mention;             // on standard output or error
  const char* written;             // the file the run writes; nullptr: nothing changes
  bool onlyUnderTheLimit = false;  // the limit itself is what the row shows
};

constexpr int kEveryProgramsLimitKb = 400000;
// Less than the 64 MB a reader once took for any file, and than the 48 MB
// of a 16-megapixel picture's pixels; more than picconv needs beside a small
// file.
constexpr int kSmallFileLimitKb = 48000;

const std::vector<PicconvRow>& PicconvRows() {
  static const std::vector<PicconvRow> rows = {
      {"TextChunkOf2GB",
       {"text-chunk-2gb.png", "OUT.RAW"},
       {{"text-chunk-2gb.png", "crafted:text-chunk-2gb.png"}},
       kEveryProgramsLimitKb,
       1,
       "text-chunk-2gb.png: bad PNG file: the file ends early",
       nullptr},
      {"PcxLineLongerThanThePicture",
       {"lying-line-length.pcx", "OUT.RAW"},
       {{"lying-line-length.pcx", "crafted:lying-line-length.pcx"}},
       kEveryProgramsLimitKb,
       1,
       "65535 bytes per line for a width of 320",
       nullptr},
      {"PngOf64Megapixels",
       {"--scale", "huge.png", "OUT.RAW"},
       {{"huge.png", "crafted:black-8192x8192.png"}},
       kEveryProgramsLimitKb,
       1,
       "picconv reads at most 16777216 pixels",
       nullptr},
      {"PngOf16MegapixelsShrunk",
       {"--scale", "big.png", "OUT.RAW"},
       {{"big.png", "crafted:black-4096x4096.png"}},
       kEveryProgramsLimitKb,
       0,
       "big.png -> OUT.RAW",
       "OUT.RAW"},
      {"NoMemoryForThePixels",
       {"--scale", "big.png", "OUT.RAW"},
       {{"big.png", "crafted:black-4096x4096.png"}},
       kSmallFileLimitKb,
       1,
       "big.png: not enough memory for its picture (DOS error 8, not enough memory)",
       nullptr,
       true},
      {"SolidBlackGrey1Bit",
       {"in.png", "OUT.RAW"},
       {{"in.png", "crafted:black-grey-1bit.png"}},
       kSmallFileLimitKb,
       0,
       "in.png -> OUT.RAW",
       "OUT.RAW"},
      {"SolidBlackGrey8Bit",
       {"in.png", "OUT.RAW"},
       {{"in.png", "crafted:black-grey-8bit.png"}},
       kSmallFileLimitKb,
       0,
       "in.png -> OUT.RAW",
       "OUT.RAW"},
      {"SolidBlackGrey16Bit",
       {"in.png", "OUT.RAW"},
       {{"in.png", "crafted:black-grey-16bit.png"}},
       kSmallFileLimitKb,
       0,
       "in.png -> OUT.RAW",
       "OUT.RAW"},
      {"OutputIsTheInput",
       {"a.png", "a.png"},
       {{"a.png", "crafted:black-grey-8bit.png"}},
       kEveryProgramsLimitKb,
       64,
       "the output a.png would replace its input a.png",
       nullptr},
      {"OutputIsTheInputInOtherCase",
       {"-f", "VELK.RAW", "velk.raw"},
       {{"VELK.RAW", "sample"}},
       kEveryProgramsLimitKb,
       64,
       "would replace its input VELK.RAW",
       nullptr},
      {"OutputLinksToTheInput",
       {"-f", "VELK.RAW", "LINK.RAW"},
       {{"VELK.RAW", "sample"}, {"LINK.RAW", "->VELK.RAW"}},
       kEveryProgramsLimitKb,
       64,
       "would replace its input VELK.RAW",
       nullptr},
      {"DefaultOutputExists",
       {"--scale", "big.png"},
       {{"big.png", "crafted:black-4096x4096.png"}, {"VELK.RAW", "sample"}},
       kEveryProgramsLimitKb,
       1,
       "cannot write VELK.RAW: the file exists (DOS error 80, file exists); -f replaces it",
       nullptr},
      {"DefaultOutputExistsAndForced",
       {"-f", "--scale", "big.png"},
       {{"big.png", "crafted:black-4096x4096.png"}, {"VELK.RAW", "sample"}},
       kEveryProgramsLimitKb,
       0,
       "big.png -> VELK.RAW",
       "VELK.RAW"},
      {"InputNameTwiceInTwoCases",
       {"velk.raw", "OUT.PNG"},
       {{"VELK.RAW", "sample"}, {"velk.raw", "sample"}},
       kEveryProgramsLimitKb,
       1,
       "DOS error 5",
       nullptr},
  };
  return rows;
}

class PicconvSweep : public ::testing::TestWithParam<PicconvRow> {};

void PrintTo(const PicconvRow& row, std::ostream* os) { *os << row.name; }

TEST_P(PicconvSweep, RefusesCleanlyOrWritesOnlyItsOutput) {
  const PicconvRow& row = GetParam();
  ScratchDir dir;
  const std::string crafted = std::string(VELK_TEST_SOURCE_DIR) + "/hardening/crafted/";
  for (const auto& [name, what] : row.files) {
    if (what.starts_with("crafted:")) {
      dir.Write(name, testing_support::ReadBytes(crafted + what.substr(8)));
    } else if (what == "sample") {
      dir.Write(name, testing_support::SamplePicture());
    } else if (what.starts_with("->")) {
      fs::create_symlink(what.substr(2), dir.File(name));
    } else {
      dir.Write(name, what);
    }
  }
  const Snapshot before = Take(dir.Path());
  // AddressSanitizer reserves terabytes of address space for its shadow:
  // under it the rows run without the limit.
#if defined(__SANITIZE_ADDRESS__)
  if (row.onlyUnderTheLimit) GTEST_SKIP() << "the address sanitizer cannot run under the limit";
  const std::string limit = "";
#else
  const std::string limit = "ulimit -v " + std::to_string(row.addressSpaceKb) + "; ";
#endif
  std::vector<std::string> argv = {"/bin/sh", "-c", limit + "exec \"$0\" \"$@\"", PROGRAM_PICCONV};
  argv.insert(argv.end(), row.args.begin(), row.args.end());
  constexpr double kSeconds = 30;
  const auto r = RunCommand(argv, dir.Path(), {}, kSeconds);
  EXPECT_EQ(r.exitCode, row.exitCode) << r.out << r.err;
  EXPECT_NE((r.out + r.err).find(row.mention), std::string::npos)
      << "no \"" << row.mention << "\" in: " << r.out << r.err;
  Snapshot after = Take(dir.Path());
  Snapshot expected = before;
  if (row.written) {
    ASSERT_TRUE(after.count(row.written));
    EXPECT_EQ(after[row.written].type, fs::file_type::regular);
    EXPECT_EQ(after[row.written].contents.size(), raw::kFileSize);
    EXPECT_NE(after[row.written], before.count(row.written) ? before.at(row.written) : Entry{});
    expected[row.written] = after[row.written];
  }
  EXPECT_TRUE(after == expected) << "a file other than the output changed, or one was left behind";
}

INSTANTIATE_TEST_SUITE_P(Picconv, PicconvSweep, ::testing::ValuesIn(PicconvRows()),
                         [](const ::testing::TestParamInfo<PicconvRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
