#include "emupc/isolated_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

namespace emupc {

namespace {

// The result travels through a pipe as fixed fields, then the message and
// the grab, each behind its length.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> Serialize(const RunResult& r) {
  std::vector<std::uint8_t> out;
  Put(out, r.ok, 1);
  Put(out, r.grabbed, 1);
  Put(out, r.modeAtGrab, 1);
  Put(out, r.finalMode, 1);
  Put(out, static_cast<std::uint8_t>(r.ending), 1);
  Put(out, r.instructions, 8);
  Put(out, r.exitCode, 1);
  Put(out, r.msToWait, 8);
  Put(out, r.msAfterKey, 8);
  Put(out, r.message.size(), 4);
  out.insert(out.end(), r.message.begin(), r.message.end());
  Put(out, r.grab.size(), 4);
  out.insert(out.end(), r.grab.begin(), r.grab.end());
  return out;
}

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& in) : in_(in) {}
  bool Get(std::uint64_t* value, int bytes) {
    if (in_.size() - pos_ < static_cast<std::size_t>(bytes)) return false;
    *value = 0;
    for (int i = 0; i < bytes; ++i) *value |= static_cast<std::uint64_t>(in_[pos_++]) << (8 * i);
    return true;
  }
  bool Take(std::size_t count, std::vector<std::uint8_t>* out) {
    if (in_.size() - pos_ < count) return false;
    out->assign(in_.begin() + pos_, in_.begin() + pos_ + count);
    pos_ += count;
    return true;
  }
  bool AtEnd() const { return pos_ == in_.size(); }

 private:
  const std::vector<std::uint8_t>& in_;
  std::size_t pos_ = 0;
};

bool Deserialize(const std::vector<std::uint8_t>& in, RunResult* r) {
  Reader reader(in);
  std::uint64_t ok, grabbed, modeAtGrab, finalMode, ending, exitCode, length;
  std::vector<std::uint8_t> message;
  if (!reader.Get(&ok, 1) || !reader.Get(&grabbed, 1) || !reader.Get(&modeAtGrab, 1) ||
      !reader.Get(&finalMode, 1) || !reader.Get(&ending, 1) ||
      ending > static_cast<std::uint64_t>(kLastEnding) || !reader.Get(&r->instructions, 8) ||
      !reader.Get(&exitCode, 1) || !reader.Get(&r->msToWait, 8) || !reader.Get(&r->msAfterKey, 8) ||
      !reader.Get(&length, 4) || !reader.Take(length, &message) || !reader.Get(&length, 4) ||
      !reader.Take(length, &r->grab) || !reader.AtEnd()) {
    return false;
  }
  r->ok = ok != 0;
  r->grabbed = grabbed != 0;
  r->modeAtGrab = static_cast<std::uint8_t>(modeAtGrab);
  r->finalMode = static_cast<std::uint8_t>(finalMode);
  r->ending = static_cast<Ending>(ending);
  r->exitCode = static_cast<std::uint8_t>(exitCode);
  r->message.assign(message.begin(), message.end());
  return true;
}

RunResult Failed(std::string message) {
  RunResult r;
  r.ending = Ending::Fault;
  r.message = std::move(message);
  return r;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

RunResult RunComIsolated(const std::vector<std::uint8_t>& com, const RunOptions& options) {
  int fds[2];
  if (pipe(fds) != 0) return Failed(std::string("cannot create a pipe: ") + std::strerror(errno));
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    const int err = errno;
    close(fds[0]);
    close(fds[1]);
    return Failed(std::string("cannot start a child process: ") + std::strerror(err));
  }
  if (child == 0) {
    // The run ends with the process that asked for it, however that one
    // ends (a signal, a kill): the kernel kills the child then.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);  // the parent is already gone
    close(fds[0]);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDERR_FILENO);
    RunResult r;
    try {
      r = RunCom(com, options);
    } catch (const std::exception& e) {
      r = Failed(e.what());
    }
    _exit(WriteAll(fds[1], Serialize(r)) ? 0 : 1);
  }
  close(fds[1]);
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  RunResult r;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && Deserialize(bytes, &r)) return r;
  if (WIFSIGNALED(status)) {
    return Failed("the CPU emulator crashed (signal " + std::to_string(WTERMSIG(status)) +
                  ") on the program's code, most likely an invalid instruction it cannot "
                  "translate");
  }
  return Failed("the emulated run ended without a result");
}

}  // namespace emupc
