/*
 * Opens, reads, creates, removes and replaces files on a POSIX host, reporting failures as DOS
 * error numbers with a line of text. The operations that take a name first pass it through
 * ResolveUnique, then check the file type. A replacement runs from BeginReplacement through Write
 * to Commit, and Discard cleans up whatever was not committed. Named temporaries are also listed
 * in a global slot table that a signal handler reads, so changes to that table are made with the
 * handled signals blocked. The overloads taking an int pointer wrap those taking an Error and keep
 * just the number.
 */
#include "platform/dos_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {

std::string DosErrorName(int dosError) {
  switch (dosError) {
    case kFileNotFound:
      return "file not found";
    case kPathNotFound:
      return "path not found";
    case kNoHandleLeft:
      return "no handle left";
    case kAccessDenied:
      return "access denied";
    case kNotEnoughMemory:
      return "not enough memory";
    case kWriteFault:
      return "write fault";
    case kReadFault:
      return "read fault";
    case kGeneralFailure:
      return "general failure";
    default:
      return "error";
  }
}

int DosErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kNoHandleLeft;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case ENXIO:
    case ENODEV:
      return kAccessDenied;
    case ENOMEM:
      return kNotEnoughMemory;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kWriteFault;
    default:
      return kGeneralFailure;
  }
}

namespace {

// Fills `error` (when given) with the DOS number and the line
// "cannot VERB NAME[: DETAIL] (DOS error N, its name[; the host's words])".
// The host's words are added where DOS's own are vague.
void Fail(Error* error, int dos, std::string_view verb, const std::string& name,
          const std::string& detail = "", int hostErr = 0) {
  // A null error means that the caller does not want the reason, so no text is built.
  if (!error) return;
  error->dos = dos;
  error->text = "cannot " + std::string(verb) + " " + name;
  if (!detail.empty()) error->text += ": " + detail;
  error->text += " (DOS error " + std::to_string(dos) + ", " + DosErrorName(dos);
  // The numbers from 29 up are the write, read and general faults, which cover many host causes.
  // ENOSPC, for example, ends as "(DOS error 29, write fault; " plus the strerror text, while
  // ENOENT gives just "(DOS error 2, file not found)".
  if (hostErr != 0 && dos >= kWriteFault) error->text += std::string("; ") + std::strerror(hostErr);
  error->text += ")";
}

void FailErrno(Error* error, std::string_view verb, const std::string& name, int err) {
  Fail(error, DosErrorFromErrno(err), verb, name, "", err);
}

constexpr std::string_view kRead = "read";
constexpr std::string_view kWrite = "write";
constexpr std::string_view kRemove = "remove";

std::string JoinPath(const std::string& dir, const std::string& name) {
  // Names in the current directory stay bare, without "./", so that they compare equal to the name
  // asked for and read plainly in messages.
  if (dir.empty() || dir == ".") return name;
  return dir + "/" + name;
}

// What kind of non-regular file `mode` describes.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a plain file";
}

void FailNotRegular(Error* error, std::string_view verb, const std::string& path, mode_t mode) {
  Fail(error, kAccessDenied, verb, path,
       std::string("it is ") + KindOf(mode) + ", not a regular file");
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& n : names) all += (all.empty() ? "" : ", ") + n;
  return all;
}

// The one directory entry that `name` stands for, or `name` itself when none
// matches. False, with the error set, when several entries match.
bool ResolveUnique(std::string_view name, std::string_view verb, std::string* path, Error* error) {
  // The search covers the current directory's own entries. A name containing a slash equals no
  // entry there, so it goes on unchanged and the host matches it exactly.
  const std::vector<std::string> matches = MatchingNames(name);
  if (matches.size() > 1) {
    Fail(error, kAccessDenied, verb, std::string(name),
         "more than one file has this name in some mix of cases (" + JoinNames(matches) +
             "); remove or rename all but one");
    return false;
  }
  *path = matches.empty() ? std::string(name) : matches.front();
  return true;
}

void ToDosNumber(const Error& error, int* dosError) {
  if (dosError) *dosError = error.dos;
}

}  // namespace

std::vector<std::string> MatchingNames(std::string_view name, const std::string& dir) {
  // strcasecmp needs a terminating NUL, which a string_view does not promise.
  const std::string wanted(name);
  std::vector<std::string> found;
  DIR* d = opendir(dir.c_str());
  // A directory that cannot be opened counts as having no match; callers then use the name as
  // given and get the real error from their own system call.
  if (!d) return found;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(wanted.c_str(), e->d_name) == 0) found.push_back(JoinPath(dir, e->d_name));
  }
  closedir(d);
  // readdir gives no fixed order; sorting makes the messages, and the choice made by ResolveName,
  // repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

std::string ResolveName(std::string_view name, const std::string& dir) {
  const std::vector<std::string> matches = MatchingNames(name, dir);
  const std::string exact = JoinPath(dir, std::string(name));
  if (matches.empty() || std::find(matches.begin(), matches.end(), exact) != matches.end())
    return exact;
  // With VELK.RAW and velk.raw both present, asking for Velk.Raw gives VELK.RAW, since capitals
  // sort first; asking for velk.raw gives velk.raw.
  return matches.front();
}

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor does not close the handle that now belongs to this
// object.
File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

// Loops because one read may deliver less than asked for. A result below count therefore means end
// of file. An error after some bytes have arrived still returns -1, and the count of those bytes
// is lost.
long File::Read(void* dest, std::size_t count, int* dosError) {
  auto* p = static_cast<unsigned char*>(dest);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(fd_, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (dosError) *dosError = errno == EISDIR ? kAccessDenied : kReadFault;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}

namespace {

// Writes all bytes to `fd`; the errno value of a failure, or 0.
int WriteAll(int fd, const void* src, std::size_t count) {
  const auto* p = static_cast<const unsigned char*>(src);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing is treated as a full disk; going round again could loop forever.
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

bool File::Write(const void* src, std::size_t count, int* dosError) {
  if (WriteAll(fd_, src, count) == 0) return true;
  if (dosError) *dosError = kWriteFault;
  return false;
}

bool File::Close(int* dosError) {
  if (fd_ < 0) return true;
  // The member is cleared before the result is known, so neither the destructor nor a second Close
  // touches the descriptor number again, which the system may already have given to another file.
  int rc = ::close(std::exchange(fd_, -1));
  if (rc != 0) {
    if (dosError) *dosError = kWriteFault;
    return false;
  }
  return true;
}

File OpenForRead(std::string_view name, Error* error) {
  std::string path;
  if (!ResolveUnique(name, kRead, &path, error)) return File();
  // Looked at before it is opened, so that a device is never opened at all;
  // then opened without blocking and looked at again through the handle, in
  // case the name changed hands in between.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    FailErrno(error, kRead, path, errno);
    return File();
  }
  if (!S_ISREG(st.st_mode)) {
    FailNotRegular(error, kRead, path, st.st_mode);
    return File();
  }
  // O_NONBLOCK keeps the open from waiting if a FIFO has taken the name since the stat. The flag
  // is removed again once fstat has confirmed a regular file.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    FailErrno(error, kRead, path, errno);
    return File();
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    FailNotRegular(error, kRead, path, st.st_mode);
    return File();
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return File(fd, std::move(path));
}

File OpenForRead(std::string_view name, int* dosError) {
  Error e;
  File f = OpenForRead(name, &e);
  // On success dosError is left untouched, so the caller must test the returned File and not the
  // number.
  if (!f.IsOpen()) ToDosNumber(e, dosError);
  return f;
}

File CreateForWrite(std::string_view name, Error* error) {
  std::string path;
  if (!ResolveUnique(name, kWrite, &path, error)) return File();
  struct stat st;
  // lstat looks at the link itself, so a symbolic link is refused here. A failing lstat is no
  // error yet: the file may simply not exist, and open then creates it or reports the cause.
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    FailNotRegular(error, kWrite, path, st.st_mode);
    return File();
  }
  // O_TRUNC is left out on purpose: the contents are dropped by ftruncate further down, after
  // fstat has shown that the opened file is regular. O_NOFOLLOW makes the open fail if a link has
  // appeared since the lstat.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                  0666);
  if (fd < 0) {
    FailErrno(error, kWrite, path, errno);
    return File();
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    FailNotRegular(error, kWrite, path, st.st_mode);
    return File();
  }
  if (::ftruncate(fd, 0) != 0) {
    // Saved first, because close may change errno.
    const int err = errno;
    ::close(fd);
    FailErrno(error, kWrite, path, err);
    return File();
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return File(fd, std::move(path));
}

File CreateForWrite(std::string_view name, int* dosError) {
  Error e;
  File f = CreateForWrite(name, &e);
  if (!f.IsOpen()) ToDosNumber(e, dosError);
  return f;
}

bool Remove(std::string_view name, Error* error) {
  std::string path;
  if (!ResolveUnique(name, kRemove, &path, error)) return false;
  struct stat st;
  // lstat rather than stat, so that a link whose target is gone can still be removed and the type
  // checked is that of the link.
  if (::lstat(path.c_str(), &st) != 0) {
    FailErrno(error, kRemove, path, errno);
    return false;
  }
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    FailNotRegular(error, kRemove, path, st.st_mode);
    return false;
  }
  if (::unlink(path.c_str()) != 0) {
    FailErrno(error, kRemove, path, errno);
    return false;
  }
  return true;
}

bool Remove(std::string_view name, int* dosError) {
  Error e;
  if (Remove(name, &e)) return true;
  ToDosNumber(e, dosError);
  return false;
}

bool ReadFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>* out,
              Error* error) {
  File f = OpenForRead(name, error);
  if (!f.IsOpen()) return false;
  // With limit 100, a file of 250 bytes leaves 101 bytes in out and the call still returns true;
  // the caller sees from size() > limit that the file is too long. A file of exactly 100 bytes
  // leaves 100.
  out->assign(limit + 1, 0);
  int dos = 0;
  long n = f.Read(out->data(), out->size(), &dos);
  if (n < 0) {
    out->clear();
    Fail(error, dos, kRead, f.Path(), "", errno);
    return false;
  }
  out->resize(static_cast<std::size_t>(n));
  return true;
}

bool ReadFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>* out,
              int* dosError) {
  Error e;
  if (ReadFile(name, limit, out, &e)) return true;
  ToDosNumber(e, dosError);
  return false;
}

// ---------------------------------------------------------------------------
// Replacements and their temporary files.

namespace {

// Named temporary files that exist right now, for the signal handler to
// remove. Slots are claimed and released with every handled signal blocked.
constexpr int kCleanupSlots = 8;
constexpr std::size_t kCleanupPathBytes = 4096;
// Plain fixed storage, because the signal handler may not allocate memory or use std::string. The
// path counts only while used is nonzero, and it must be NUL-terminated for unlink.
struct CleanupSlot {
  volatile sig_atomic_t used = 0;
  char path[kCleanupPathBytes];
};
CleanupSlot gCleanup[kCleanupSlots];
// Handlers are installed when this goes from 0 to 1 and taken out when it returns to 0, so the
// program's own signal handling is altered only while a named temporary is registered.
int gSlotsInUse = 0;

constexpr int kHandledSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Indexed by signal number: the action to restore, meaningful only where gInstalled is true for
// the same signal.
struct sigaction gPrevious[NSIG];
bool gInstalled[NSIG];

// Runs in signal context, so it keeps to async-signal-safe calls and plain globals. The signal is
// blocked while its handler runs, so the raised one stays pending until this returns and then
// meets the restored action, which by default ends the process.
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
  // Restores the saved mask instead of unblocking the three signals. Blocks can therefore nest, as
  // when Commit calls Discard: the inner one ends with the signals still blocked.
  ~SignalsBlocked() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

// Registers `path` for removal on a signal; -1 when every slot is taken or
// the path is too long (the file then goes unguarded).
int ClaimSlot(const std::string& path) {
  // The terminating NUL needs a byte as well, so the longest path that fits has 4095 characters.
  if (path.size() >= kCleanupPathBytes) return -1;
  SignalsBlocked blocked;
  for (int i = 0; i < kCleanupSlots; ++i) {
    if (gCleanup[i].used) continue;
    std::memcpy(gCleanup[i].path, path.c_str(), path.size() + 1);
    // The handler unlinks the path of a slot whose flag is set, so the path must be complete
    // first; the fence keeps the compiler from reordering the two stores.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gCleanup[i].used = 1;
    if (gSlotsInUse++ == 0) {
      for (int sig : kHandledSignals) {
        struct sigaction previous;
        // A signal that the program ignores stays ignored, as SIGHUP does under nohup; catching it
        // would make the program react to something it was told to outlive.
        if (::sigaction(sig, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
        struct sigaction ours {};
        ours.sa_handler = RemoveTemporariesAndResignal;
        sigemptyset(&ours.sa_mask);
        // The other handled signals wait while the handler runs, so one clean-up is not
        // interrupted by another.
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
  // Slot -1 stands for a file that was never registered, so callers can pass on the result of
  // ClaimSlot unchecked.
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
  // The process number keeps concurrent programs apart and the counter keeps calls within one
  // process apart. For base OUT.RAW in process 1234 the first name is ".OUT.RAW.1234-1", and the
  // next attempt ends in "-2".
  std::snprintf(suffix, sizeof suffix, ".%ld-%u", static_cast<long>(::getpid()), ++counter);
  return JoinPath(dir, "." + base + suffix);
}

constexpr int kNameAttempts = 100;

}  // namespace

FileReplacement::~FileReplacement() { Discard(); }

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      target_(std::move(other.target_)),
      dir_(std::move(other.dir_)),
      tempPath_(std::move(other.tempPath_)),
      slot_(std::exchange(other.slot_, -1)),
      firstError_(std::move(other.firstError_)) {
  // A moved-from string may still hold its text. Left in place, it would make the source's
  // destructor unlink the temporary that this object now owns.
  other.tempPath_.clear();
}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
  if (this != &other) {
    // Whatever this object had under way is abandoned first; otherwise its descriptor, temporary
    // file and slot would be lost.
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

// The result becomes open only at the very end, when fd_ is set, so an early return hands back a
// replacement whose IsOpen is false.
FileReplacement BeginReplacement(std::string_view name, Error* error, Temporary temporary) {
  FileReplacement r;
  std::string target;
  if (!ResolveUnique(name, kWrite, &target, error)) return r;
  struct stat st;
  mode_t mode = 0666;
  bool keepMode = false;
  if (::lstat(target.c_str(), &st) == 0) {
    if (S_ISREG(st.st_mode)) {
      // Keeps the permission bits and drops the file type: 0100640 becomes 0640. The new file then
      // carries the old one's mode after the rename.
      mode = st.st_mode & 07777;
      keepMode = true;
    } else if (!S_ISLNK(st.st_mode)) {
      FailNotRegular(error, kWrite, target, st.st_mode);
      return r;
    }
  } else if (errno != ENOENT) {
    FailErrno(error, kWrite, target, errno);
    return r;
  }

  // The temporary file lies beside the target, so that the final rename stays
  // within one file system.
  std::string dir = ".";
  std::string base = target;
  // For "out/A.RAW" dir is "out" and base is "A.RAW"; without a slash the defaults above stand.
  if (auto slash = target.rfind('/'); slash != std::string::npos) {
    dir = target.substr(0, slash);
    base = target.substr(slash + 1);
  }

  int fd = -1;
  // Naming an unnamed file at the end goes through /proc/self/fd.
  if (temporary == Temporary::kUnnamedWhereSupported && ::access("/proc/self/fd", X_OK) == 0) {
    fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    // These three values are how hosts say that unnamed files are not supported, so the code falls
    // through to a named one. Other errors, such as a directory without write permission, would
    // stop a named file too and are reported at once.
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
      // O_EXCL makes the open fail if the name is taken, so an existing file is never reused.
      // EEXIST leads to another attempt with a new name; other errors end the search.
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd >= 0) {
        r.tempPath_ = std::move(path);
        r.slot_ = slot;
        break;
      }
      // Releasing the slot makes system calls that may change errno, so the value is kept first.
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
  // fchmod is not subject to the umask, unlike the mode given to open, so the old bits are carried
  // over exactly. Without an old regular file, the new one keeps 0666 less the umask.
  if (keepMode) ::fchmod(fd, mode);
  r.fd_ = fd;
  r.target_ = std::move(target);
  r.dir_ = std::move(dir);
  return r;
}

// The first failure is remembered and later calls write nothing more, so a caller may ignore the
// results of single writes and rely on Commit. Continuing after a gap would produce a file with a
// hole in its contents.
bool FileReplacement::Write(const void* bytes, std::size_t count, Error* error) {
  if (firstError_.dos == 0) {
    if (fd_ < 0) {
      Fail(&firstError_, kWriteFault, kWrite, target_, "not open");
    } else if (const int err = WriteAll(fd_, bytes, count); err != 0) {
      Fail(&firstError_, kWriteFault, kWrite, target_, "", err);
    }
  }
  if (firstError_.dos == 0) return true;
  if (error) *error = firstError_;
  return false;
}

bool FileReplacement::Commit(Error* error) {
  // Covers an earlier failed write as well as a replacement that was never opened, was moved from
  // or is already finished.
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
      // Without a slash rfind gives npos, and npos + 1 wraps to 0, so substr returns the whole
      // name. The name must lie in dir_ because a hard link cannot cross file systems.
      std::string path = TemporaryName(dir_, target_.substr(target_.rfind('/') + 1));
      // The entry under /proc/self/fd is a symbolic link to the open file; AT_SYMLINK_FOLLOW makes
      // linkat link the file itself and not that entry. The new name needs no clean-up slot, since
      // the handled signals stay blocked until it is renamed or removed.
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
  // Closed before the rename because some file systems report a failed write only at close; the
  // old file is then still in place.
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
  // The temporary name no longer exists after the rename. Clearing it leaves Discard, which the
  // destructor calls, with nothing to unlink.
  tempPath_.clear();
  ReleaseSlot(std::exchange(slot_, -1));
  return true;
}

void FileReplacement::Discard() {
  // Makes repeated calls harmless and spares finished or moved-from objects the signal mask calls.
  if (fd_ < 0 && tempPath_.empty() && slot_ < 0) return;
  SignalsBlocked blocked;
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
  // Released after the unlink and within the same blocked stretch, so a signal finds the temporary
  // either still registered or already gone.
  ReleaseSlot(std::exchange(slot_, -1));
}

bool WriteFileAtomically(std::string_view name, const void* bytes, std::size_t count,
                         Error* error) {
  FileReplacement r = BeginReplacement(name, error);
  if (!r.IsOpen()) return false;
  // If Write fails, Commit is skipped and the destructor of r removes the temporary file. If
  // Commit fails, it has already discarded it.
  return r.Write(bytes, count, error) && r.Commit(error);
}

bool WriteFileAtomically(std::string_view name, const void* bytes, std::size_t count,
                         int* dosError) {
  Error e;
  if (WriteFileAtomically(name, bytes, count, &e)) return true;
  ToDosNumber(e, dosError);
  return false;
}

}  // namespace platform
