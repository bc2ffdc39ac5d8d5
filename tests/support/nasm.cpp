/*
 * Builds one shell command line, runs nasm into a scratch directory and hands back the bytes of
 * the output file.
 */
#include "tests/support/nasm.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/pictures.h"
#include "tests/support/scratch_dir.h"

namespace testing_support {

namespace {

// Single quotes stop the shell from expanding anything; an inner quote closes the string, adds an
// escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::vector<std::uint8_t> AssembleWithNasm(const std::string& sourcePath,
                                           const std::vector<std::string>& options) {
  ScratchDir dir;
  const std::string out = dir.File("out.bin");
  std::string command = Quoted(VELK_NASM) + " -f bin";
  for (const std::string& o : options) command.append(" ").append(Quoted(o));
  command.append(" -o ").append(Quoted(out)).append(" ").append(Quoted(sourcePath));
  if (std::system(command.c_str()) != 0 || !dir.Exists("out.bin")) {
    ADD_FAILURE() << "nasm failed: " << command;
    return {};
  }
  return ReadBytes(out);
}

}  // namespace testing_support
