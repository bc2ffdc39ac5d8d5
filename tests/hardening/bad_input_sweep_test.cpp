// Every program against every kind of bad file it can meet: an input that is
// missing, empty, one byte short or long, or a directory; an output name that
// is a directory, or that leads to a device that takes no bytes. Each row
// checks the text or a clear message, the exit code, and that nothing is left
// behind that could pass for a result: after a failure the output either
// does not exist or still holds exactly what it held before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/raw_picture.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::RunProgram;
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

enum class Fault {
  None,  // the input is good
  Missing,
  Empty,
  OneShort,  // a picture of 64767 bytes
  OneLong,   // 64769 bytes, or a .COM over 65280
  InputIsDirectory,
  OutputIsDirectory,
  OutputIsFullDevice,  // the output name is a link to /dev/full
};

struct Program {
  const char* name;
  const char* exe;
  std::vector<std::string> inputs;  // the last one receives the fault
  const char* output;               // nullptr: writes no file
  Bytes good;                       // contents of a good input
};

const std::string kBitpackStart =
    "\r\nVery lame & late LZ packer for Velk Compo #7\r\nby ZUB, (damn that deadline... )\r\n"
    "\r\nPacking: VELK.RAW\r\n";
const std::string kBitpackFails = kBitpackStart + "**ERROR** \r\n";
const std::string kRgbcountStart =
    "\r\nZUB's fast RGB compare program.\r\n(NOTE: this version just counts errors. Use PIXVUE "
    "to see them).";
const std::string kPixvueStart = "\r\nZUB's 64768 byte image test suite V1.00";
const std::string kCantLoadEntry = "\r\n**Error** Can't load \"ENTRY.RAW\" image\r\n";

struct Row {
  const char* program;
  Fault fault;
  int exitCode;
  std::string exactOut;        // when not empty: standard output, byte for byte
  std::string mention;         // when not empty: standard output or error names it
  bool outputWritten = false;  // the run succeeds and writes its output
};

const Program& Find(const char* name) {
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
  for (const Program& p : programs)
    if (std::string(p.name) == name) return p;
  throw std::invalid_argument(name);
}

const char* FaultName(Fault f) {
  switch (f) {
    case Fault::None:
      return "good input";
    case Fault::Missing:
      return "input missing";
    case Fault::Empty:
      return "input empty";
    case Fault::OneShort:
      return "input one byte short";
    case Fault::OneLong:
      return "input one byte long";
    case Fault::InputIsDirectory:
      return "input is a directory";
    case Fault::OutputIsDirectory:
      return "output name is a directory";
    case Fault::OutputIsFullDevice:
      return "output leads to /dev/full";
  }
  return "?";
}

const std::string kOld = "an older file of that name";

void RunRow(const Row& row) {
  const Program& p = Find(row.program);
  SCOPED_TRACE(std::string(p.name) + ": " + FaultName(row.fault));
  ScratchDir dir;
  for (std::size_t i = 0; i < p.inputs.size(); ++i) {
    const std::string& name = p.inputs[i];
    bool faulty = i + 1 == p.inputs.size();
    Bytes bytes = p.good;
    switch (faulty ? row.fault : Fault::None) {
      case Fault::Missing:
        continue;
      case Fault::Empty:
        bytes.clear();
        break;
      case Fault::OneShort:
        bytes.resize(raw::kFileSize - 1);
        break;
      case Fault::OneLong:
        bytes.resize(
            p.output && std::string(p.name) == "comgrab" ? kLargestCom + 1 : raw::kFileSize + 1,
            0x90);
        break;
      case Fault::InputIsDirectory:
        fs::create_directory(dir.File(name));
        continue;
      default:
        break;
    }
    dir.Write(name, bytes);
  }
  bool hasOld = false;
  if (p.output) {
    if (row.fault == Fault::OutputIsDirectory) {
      fs::create_directory(dir.File(p.output));
    } else if (row.fault == Fault::OutputIsFullDevice) {
      fs::create_symlink("/dev/full", dir.File(p.output));
    } else {
      dir.Write(p.output, kOld);
      hasOld = true;
    }
  }

  auto r = RunProgram(p.exe, dir.Path(), {"DISPLAY=", "WAYLAND_DISPLAY="}, 60);
  EXPECT_EQ(r.exitCode, row.exitCode) << r.out << r.err;
  if (!row.exactOut.empty()) {
    EXPECT_EQ(r.out, row.exactOut);
  }
  if (!row.mention.empty()) {
    EXPECT_NE((r.out + r.err).find(row.mention), std::string::npos) << r.out << r.err;
  }

  if (!p.output) return;
  const std::string out = dir.File(p.output);
  if (row.outputWritten) {
    ASSERT_TRUE(fs::is_regular_file(out));
    EXPECT_NE(dir.Read(p.output), Bytes(kOld.begin(), kOld.end()));
  } else if (row.fault == Fault::OutputIsDirectory) {
    EXPECT_TRUE(fs::is_directory(out));
    EXPECT_TRUE(fs::is_empty(out));
  } else if (row.fault == Fault::OutputIsFullDevice) {
    // Whatever the link, no regular file may have appeared in its place.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(out)));
  } else if (hasOld && fs::exists(out)) {
    EXPECT_EQ(dir.Read(p.output), Bytes(kOld.begin(), kOld.end()));
  }
  // No temporary or partial file stays behind under another name.
  for (const std::string& name : dir.List()) {
    bool known = name == p.output;
    for (const std::string& in : p.inputs) known = known || name == in;
    EXPECT_TRUE(known) << "left behind: " << name;
  }
}

TEST(BadInputSweep, EveryProgramFailsCleanly) {
  const Row rows[] = {
      // bitpack: any failure is "**ERROR** " and 255; a longer picture packs.
      {"bitpack", Fault::Missing, 255, kBitpackFails, "VELK.RAW"},
      {"bitpack", Fault::Empty, 255, kBitpackFails, "VELK.RAW"},
      {"bitpack", Fault::OneShort, 255, kBitpackFails, "VELK.RAW"},
      {"bitpack", Fault::OneLong, 0, kBitpackStart + "\r\nOkay!", "", true},
      {"bitpack", Fault::InputIsDirectory, 255, kBitpackFails, "VELK.RAW"},
      {"bitpack", Fault::OutputIsDirectory, 255, kBitpackFails, "ENTRY.COM"},
      {"bitpack", Fault::OutputIsFullDevice, 255, kBitpackFails, "ENTRY.COM"},
      // lzwpack: a short or empty picture packs with zeros; errors end with the DOS number.
      {"lzwpack", Fault::Missing, 2, "", "velk.raw"},
      {"lzwpack", Fault::Empty, 0, "", "succesfully", true},
      {"lzwpack", Fault::OneShort, 0, "", "succesfully", true},
      {"lzwpack", Fault::OneLong, 0, "", "succesfully", true},
      {"lzwpack", Fault::InputIsDirectory, 5, "", "velk.raw"},
      {"lzwpack", Fault::OutputIsDirectory, 5,
       "Reading raw image file ...\r\nCompressing image data ...\r\n", ""},
      {"lzwpack", Fault::OutputIsFullDevice, 28, "", "entry.com"},
      // genpack: the run-time error report with its number as exit code.
      {"genpack", Fault::Missing, 2, "Runtime error 002 at opening velk.raw.\r\n", ""},
      {"genpack", Fault::Empty, 100, "", "Runtime error 100 at "},
      {"genpack", Fault::OneShort, 100, "", "Runtime error 100 at "},
      {"genpack", Fault::OneLong, 0, "", "", true},
      {"genpack", Fault::InputIsDirectory, 5, "", "Runtime error 005 at "},
      {"genpack", Fault::OutputIsDirectory, 5, "", "Runtime error 005 at creating entry.com"},
      {"genpack", Fault::OutputIsFullDevice, 28, "", "Runtime error 028 at writing entry.com"},
      // comgrab: a clear message; 1 for a bad ENTRY.COM, 3 for an unwritable ENTRY.RAW.
      {"comgrab", Fault::Missing, 1, "", "ENTRY.COM"},
      {"comgrab", Fault::Empty, 1, "", "ENTRY.COM"},
      {"comgrab", Fault::OneLong, 1, "", "ENTRY.COM"},
      {"comgrab", Fault::InputIsDirectory, 1, "", "ENTRY.COM"},
      {"comgrab", Fault::OutputIsDirectory, 3, "", "ENTRY.RAW"},
      {"comgrab", Fault::OutputIsFullDevice, 3, "", "ENTRY.RAW"},
      // The checkers refuse anything but one picture, with their fixed texts.
      {"rgbcount", Fault::Missing, 1, kRgbcountStart + kCantLoadEntry, ""},
      {"rgbcount", Fault::Empty, 1, kRgbcountStart + kCantLoadEntry, ""},
      {"rgbcount", Fault::OneShort, 1, kRgbcountStart + kCantLoadEntry, ""},
      {"rgbcount", Fault::OneLong, 1, kRgbcountStart + kCantLoadEntry, ""},
      {"rgbcount", Fault::InputIsDirectory, 1, kRgbcountStart + kCantLoadEntry, ""},
      {"pixvue", Fault::Missing, 1, kPixvueStart + kCantLoadEntry, ""},
      {"pixvue", Fault::Empty, 1, kPixvueStart + kCantLoadEntry, ""},
      {"pixvue", Fault::OneShort, 1, kPixvueStart + kCantLoadEntry, ""},
      {"pixvue", Fault::OneLong, 1, kPixvueStart + kCantLoadEntry, ""},
      {"pixvue", Fault::InputIsDirectory, 1, kPixvueStart + kCantLoadEntry, ""},
      // bestpack: exactly one picture in, the smallest exact program out.
      {"bestpack", Fault::Missing, 1, "", "VELK.RAW"},
      {"bestpack", Fault::Empty, 1, "", "VELK.RAW"},
      {"bestpack", Fault::OneShort, 1, "", "VELK.RAW"},
      {"bestpack", Fault::OneLong, 1, "", "VELK.RAW"},
      {"bestpack", Fault::InputIsDirectory, 1, "", "VELK.RAW"},
      {"bestpack", Fault::OutputIsDirectory, 1, "", "ENTRY.COM"},
      {"bestpack", Fault::OutputIsFullDevice, 1, "", "ENTRY.COM"},
  };
  for (const Row& row : rows) RunRow(row);
}

}  // namespace
