#include "emupc/isolated_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

namespace emupc {

namespace {

// The result travels through a pipe as fixed fields, then the message and
// the grab, each behind its length.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  // Low byte first, as Reader::Get expects: 1234h in 4 bytes becomes 34h 12h 00h 00h.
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

// Keeps a reference, so the buffer must outlive the reader. pos_ does not pass the size, so the
// subtractions below cannot wrap, whatever length the stream claims.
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

RunResult Failed(Ending ending, std::string message) {
  RunResult r;
  r.ending = ending;
  r.message = std::move(message);
  return r;
}

// How a child that has no result to send ends.
constexpr int kChildWriteFailed = 1;
constexpr int kChildOutOfMemory = 3;
constexpr int kChildLibraryExit = 4;
// Headroom below the address-space limit under which a crash or an exit
// from inside the CPU emulator is taken for want of memory: more than the
// largest allocation the PC makes (the emulator's 32 MB code buffer).
constexpr std::uint64_t kMemoryHeadroomBytes = 48ull << 20;
constexpr int kCrashSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE};

// The child's address-space limit, read before the run (0: none), and the
// size of a page.
std::uint64_t childSpaceLimit = 0;
std::uint64_t pageBytes = 4096;

// The process's address space in bytes, from /proc/self/statm; 0 when it
// cannot be read. Safe in a signal handler.
std::uint64_t AddressSpaceBytes() {
  const int fd = open("/proc/self/statm", O_RDONLY);
  if (fd < 0) return 0;
  char text[64];
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  std::uint64_t pages = 0;
  for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
    pages = pages * 10 + static_cast<std::uint64_t>(text[i] - '0');
  return pages * pageBytes;
}

bool NearSpaceLimit() {
  return childSpaceLimit != 0 && AddressSpaceBytes() + kMemoryHeadroomBytes > childSpaceLimit;
}

// The CPU emulator gives up on a failed allocation by exiting or aborting:
// near the limit, that is the host's memory, and the child says so.
void LibraryExited() { _exit(NearSpaceLimit() ? kChildOutOfMemory : kChildLibraryExit); }

void Crashed(int signal) {
  if (NearSpaceLimit()) _exit(kChildOutOfMemory);
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void WatchForWantOfMemory() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    childSpaceLimit = limit.rlim_cur;
  pageBytes = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  std::atexit(LibraryExited);
  for (const int signal : kCrashSignals) ::signal(signal, Crashed);
}

std::string Megabytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

std::string OutOfMemoryMessage() {
  rlimit limit{};
  std::string text = "the host's memory ran out for the emulated PC";
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    text += " (the address-space limit, ulimit -v, is " + Megabytes(limit.rlim_cur) + ")";
  return text;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A pipe may accept only part of the data, so the rest is sent in further rounds.
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A run started in a child process.
struct Child {
  pid_t pid = -1;
  int fd = -1;           // the read end of its pipe
  RunResult startError;  // when it could not be started (pid -1)
};

Child Start(const std::vector<std::uint8_t>& com, const RunOptions& options) {
  Child c;
  int fds[2];
  if (pipe(fds) != 0) {
    c.startError = Failed(Ending::HostFailure,
                          std::string("cannot create a pipe for the run: ") + std::strerror(errno));
    return c;
  }
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    const int err = errno;
    close(fds[0]);
    close(fds[1]);
    c.startError =
        Failed(Ending::HostFailure,
               std::string("cannot start a child process for the run: ") + std::strerror(err));
    return c;
  }
  if (child == 0) {
    // The run ends with the process that asked for it, however that one
    // ends (a signal, a kill): the kernel kills the child then.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(kChildWriteFailed);  // the parent is already gone
    close(fds[0]);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDERR_FILENO);
    WatchForWantOfMemory();
    RunResult r;
    try {
      r = RunCom(com, options);
    } catch (const std::bad_alloc&) {
      r = Failed(Ending::HostFailure, OutOfMemoryMessage());
    } catch (const HostMemoryError& e) {
      r = Failed(Ending::HostFailure, OutOfMemoryMessage() + ": " + e.what());
    } catch (const std::exception& e) {
      // The PC could not be set up (the CPU emulator cannot be opened, or
      // its library is not the one the PC is made for): nothing the
      // program did.
      r = Failed(Ending::HostFailure, e.what());
    }
    std::vector<std::uint8_t> bytes;
    try {
      bytes = Serialize(r);
    } catch (const std::bad_alloc&) {
      _exit(kChildOutOfMemory);
    }
    _exit(WriteAll(fds[1], bytes) ? 0 : kChildWriteFailed);
  }
  close(fds[1]);
  c.pid = child;
  c.fd = fds[0];
  return c;
}

RunResult Finish(Child& c) {
  if (c.pid < 0) return c.startError;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = read(c.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  close(c.fd);
  int status = 0;
  while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
  }
  RunResult r;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && Deserialize(bytes, &r)) return r;
  if (WIFEXITED(status) && WEXITSTATUS(status) == kChildOutOfMemory)
    return Failed(Ending::HostFailure, OutOfMemoryMessage());
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
    return Failed(Ending::HostFailure,
                  "the emulated run was killed (signal 9), by the host's out-of-memory killer "
                  "or by hand");
  }
  if (WIFSIGNALED(status)) {
    return Failed(Ending::Fault, "the CPU emulator crashed (signal " +
                                     std::to_string(WTERMSIG(status)) +
                                     ") on the program's code, most likely an invalid instruction "
                                     "it cannot translate");
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kChildLibraryExit)
    return Failed(Ending::Fault, "the CPU emulator gave up on the program's code and exited");
  return Failed(Ending::HostFailure, "the emulated run ended without sending its result");
}

}  // namespace

RunResult RunComIsolated(const std::vector<std::uint8_t>& com, const RunOptions& options) {
  Child child = Start(com, options);
  return Finish(child);
}

PortabilityResult RunComTwiceIsolated(const std::vector<std::uint8_t>& com,
                                      const RunOptions& options) {
  RunOptions reference = options;
  reference.start = StartState::Reference;
  RunOptions junk = options;
  junk.start = StartState::Junk;
  // Both children run at once; each waits to hand over its result until it
  // is read.
  Child first = Start(com, reference);
  Child second = Start(com, junk);
  PortabilityResult result;
  result.reference = Finish(first);
  result.junk = Finish(second);
  return result;
}

}  // namespace emupc
