#include "platform/file_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/failure_text.h"
#include "platform/file_reading.h"
#include "platform/name_matching.h"

namespace platform {

using detail::Fail;
using detail::FailErrno;
using detail::FailNotRegular;
using detail::JoinPath;
using detail::kWrite;
using detail::ToDosNumber;

namespace {

// Named temporary files that exist right now, for the signal handler to
// remove. Slots are claimed and released with every handled signal blocked.
constexpr int kCleanupSlots = 8;
constexpr std::size_t kCleanupPathBytes = 4096;
struct CleanupSlot {
  volatile sig_atomic_t used = 0;
  char path[kCleanupPathBytes];
};
CleanupSlot gCleanup[kCleanupSlots];
int gSlotsInUse = 0;

constexpr int kHandledSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction gPrevious[NSIG];
bool gInstalled[NSIG];

void RemoveTemporariesAndResignal(int sig) {
  const int saved = errno;
  for (CleanupSlot& s : gCleanup)
    if (s.used) ::unlink(s.path);
  // The signal then takes the effect it had before.
  ::sigaction(sig, &gPrevious[sig], nullptr);
  gInstalled[sig] = false;
  errno = saved;
  ::raise(sig);
}

// Blocks the handled signals for as long as it lives.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kHandledSignals) sigaddset(&set, sig);
    ::sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsBlocked() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

// Registers `path` for removal on a signal; -1 when every slot is taken or
// the path is too long (the file then goes unguarded).
int ClaimSlot(const std::string& path) {
  if (path.size() >= kCleanupPathBytes) return -1;
  SignalsBlocked blocked;
  for (int i = 0; i < kCleanupSlots; ++i) {
    if (gCleanup[i].used) continue;
    std::memcpy(gCleanup[i].path, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gCleanup[i].used = 1;
    if (gSlotsInUse++ == 0) {
      for (int sig : kHandledSignals) {
        struct sigaction previous;
        if (::sigaction(sig, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
        struct sigaction ours {};
        ours.sa_handler = RemoveTemporariesAndResignal;
        sigemptyset(&ours.sa_mask);
        for (int other : kHandledSignals) sigaddset(&ours.sa_mask, other);
        gPrevious[sig] = previous;
        gInstalled[sig] = ::sigaction(sig, &ours, nullptr) == 0;
      }
    }
    return i;
  }
  return -1;
}

// Call with the handled signals blocked.
void ReleaseSlot(int slot) {
  if (slot < 0) return;
  gCleanup[slot].used = 0;
  if (--gSlotsInUse == 0) {
    for (int sig : kHandledSignals) {
      // Put back only what is still ours: a handler the program installed
      // in the meantime stays.
      struct sigaction now;
      if (gInstalled[sig] && ::sigaction(sig, nullptr, &now) == 0 &&
          now.sa_handler == RemoveTemporariesAndResignal)
        ::sigaction(sig, &gPrevious[sig], nullptr);
      gInstalled[sig] = false;
    }
  }
}

// A fresh name for a temporary file beside `base` in `dir`.
std::string TemporaryName(const std::string& dir, const std::string& base) {
  static unsigned counter = 0;
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%ld-%u", static_cast<long>(::getpid()), ++counter);
  return JoinPath(dir, "." + base + suffix);
}

constexpr int kNameAttempts = 100;

// A file DOS would call read-only: no one may write it, or this user may not.
bool IsReadOnly(const std::string& path, const struct stat& st) {
  if ((st.st_mode & 0222) == 0) return true;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Whether the symbolic link `path`, or a link it leads to, points into
// /proc: the system's /dev/stdout, /dev/stderr and /dev/fd/N name a
// process's open streams that way, and replacing such a link would take
// them from every later program.
bool LinksIntoProc(const std::string& path) {
  std::string hop = path;
  for (int i = 0; i < 40; ++i) {
    char text[4096];
    const ssize_t n = ::readlink(hop.c_str(), text, sizeof text - 1);
    if (n <= 0) return false;
    text[n] = '\0';
    std::string next = text;
    if (next[0] != '/') {
      const std::size_t slash = hop.rfind('/');
      if (slash != std::string::npos) next = hop.substr(0, slash + 1) + next;
    }
    // The folder the link leads to, with every link on its way followed.
    const std::size_t slash = next.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : next.substr(0, slash + 1);
    char real[PATH_MAX];
    if (::realpath(folder.c_str(), real) != nullptr) {
      const std::string_view r = real;
      if (r == "/proc" || r.starts_with("/proc/")) return true;
    }
    struct stat st;
    if (::lstat(next.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    hop = next;
  }
  return false;
}

}  // namespace

FileReplacement::~FileReplacement() { Discard(); }

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      target_(std::move(other.target_)),
      dir_(std::move(other.dir_)),
      tempPath_(std::move(other.tempPath_)),
      slot_(std::exchange(other.slot_, -1)),
      firstError_(std::move(other.firstError_)) {
  other.tempPath_.clear();
}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
  if (this != &other) {
    Discard();
    fd_ = std::exchange(other.fd_, -1);
    target_ = std::move(other.target_);
    dir_ = std::move(other.dir_);
    tempPath_ = std::move(other.tempPath_);
    other.tempPath_.clear();
    slot_ = std::exchange(other.slot_, -1);
    firstError_ = std::move(other.firstError_);
  }
  return *this;
}

FileReplacement BeginReplacement(std::string_view name, Error* error, Temporary temporary,
                                 Existing existing) {
  ReportFileSizeLimitAsWriteFault();
  FileReplacement r;
  std::string target;
  if (!ResolveUnique(name, kWrite, &target, error)) return r;
  struct stat st;
  mode_t mode = 0666;
  bool keepMode = false;
  if (::lstat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
      FailNotRegular(error, kWrite, target, st.st_mode);
      return r;
    }
    if (existing == Existing::kRefuse) {
      Fail(error, kFileExists, kWrite, target,
           S_ISLNK(st.st_mode) ? "a symbolic link has this name" : "the file exists");
      return r;
    }
    if (S_ISLNK(st.st_mode) && LinksIntoProc(target)) {
      Fail(error, kAccessDenied, kWrite, target,
           "it is a link to a process's open stream (in /proc), not a file");
      return r;
    }
    if (S_ISREG(st.st_mode)) {
      // The read, write and execute rights; never set-user-ID, set-group-ID
      // or sticky, which would give the old file's privileges to new bytes.
      mode = st.st_mode & 0777;
      keepMode = true;
      if (existing == Existing::kReplace && IsReadOnly(target, st)) {
        Fail(error, kAccessDenied, kWrite, target, "the file is read-only");
        return r;
      }
    }
  } else if (errno != ENOENT) {
    FailErrno(error, kWrite, target, errno);
    return r;
  }

  // The temporary file lies beside the target, so that the final rename stays
  // within one file system.
  std::string dir = ".";
  std::string base = target;
  if (auto slash = target.rfind('/'); slash != std::string::npos) {
    dir = target.substr(0, slash);
    base = target.substr(slash + 1);
  }

  int fd = -1;
  // Naming an unnamed file at the end goes through /proc/self/fd.
  if (temporary == Temporary::kUnnamedWhereSupported && ::access("/proc/self/fd", X_OK) == 0) {
    fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      FailErrno(error, kWrite, target, errno);
      return r;
    }
  }
  if (fd < 0) {
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
      std::string path = TemporaryName(dir, base);
      // Claimed before the file exists, so that no moment is unguarded.
      const int slot = ClaimSlot(path);
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd >= 0) {
        r.tempPath_ = std::move(path);
        r.slot_ = slot;
        break;
      }
      const int err = errno;
      {
        SignalsBlocked blocked;
        ReleaseSlot(slot);
      }
      if (err != EEXIST) {
        FailErrno(error, kWrite, target, err);
        return r;
      }
    }
    if (fd < 0) {
      Fail(error, kGeneralFailure, kWrite, target, "no free name for a temporary file");
      return r;
    }
  }
  if (keepMode) ::fchmod(fd, mode);
  r.fd_ = fd;
  r.target_ = std::move(target);
  r.dir_ = std::move(dir);
  return r;
}

bool FileReplacement::Write(const void* bytes, std::size_t count, Error* error) {
  if (firstError_.dos == 0) {
    if (fd_ < 0) {
      Fail(&firstError_, kWriteFault, kWrite, target_, "not open");
    } else if (const int err = detail::WriteAll(fd_, bytes, count); err != 0) {
      Fail(&firstError_, kWriteFault, kWrite, target_, "", err);
    }
  }
  if (firstError_.dos == 0) return true;
  if (error) *error = firstError_;
  return false;
}

bool FileReplacement::Commit(Error* error) {
  if (firstError_.dos != 0 || fd_ < 0) {
    if (firstError_.dos == 0) Fail(&firstError_, kWriteFault, kWrite, target_, "not open");
    if (error) *error = firstError_;
    Discard();
    return false;
  }
  // From here on a SIGTERM or SIGINT waits until the rename is done or undone.
  SignalsBlocked blocked;
  if (tempPath_.empty()) {
    // Give the unnamed file a name for the rename.
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      std::string path = TemporaryName(dir_, target_.substr(target_.rfind('/') + 1));
      if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        tempPath_ = std::move(path);
        break;
      }
      if (errno != EEXIST) {
        const int err = errno;
        Fail(error, DosErrorFromErrno(err), kWrite, target_, "cannot name the new file", err);
        Discard();
        return false;
      }
    }
    if (tempPath_.empty()) {
      Fail(error, kGeneralFailure, kWrite, target_, "no free name for a temporary file");
      Discard();
      return false;
    }
  }
  // On disk before it has the name, so that a crash cannot leave the name
  // on an empty or partial file.
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
    Fail(error, kWriteFault, kWrite, target_, "", errno);
    Discard();
    return false;
  }
  if (::close(std::exchange(fd_, -1)) != 0) {
    Fail(error, kWriteFault, kWrite, target_, "", errno);
    Discard();
    return false;
  }
  if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
    FailErrno(error, kWrite, target_, errno);
    Discard();
    return false;
  }
  tempPath_.clear();
  ReleaseSlot(std::exchange(slot_, -1));
  return true;
}

void FileReplacement::Discard() {
  if (fd_ < 0 && tempPath_.empty() && slot_ < 0) return;
  SignalsBlocked blocked;
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
  ReleaseSlot(std::exchange(slot_, -1));
}

bool WriteFileAtomically(std::string_view name, const void* bytes, std::size_t count, Error* error,
                         Existing existing) {
  FileReplacement r = BeginReplacement(name, error, Temporary::kUnnamedWhereSupported, existing);
  if (!r.IsOpen()) return false;
  return r.Write(bytes, count, error) && r.Commit(error);
}

bool WriteFileAtomically(std::string_view name, const void* bytes, std::size_t count, int* dosError,
                         Existing existing) {
  Error e;
  if (WriteFileAtomically(name, bytes, count, &e, existing)) return true;
  ToDosNumber(e, dosError);
  return false;
}

}  // namespace platform
