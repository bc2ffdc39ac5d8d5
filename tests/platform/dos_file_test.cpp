#include "platform/dos_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;
using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;

// Runs the body with the scratch directory as the current directory.
class InScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    fs::current_path(dir_.Path());
  }
  void TearDown() override { fs::current_path(old_); }
  Bytes Contents(const std::string& name) const { return dir_.Read(name); }
  ScratchDir dir_;
  fs::path old_;
};

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A forked child that runs `body` and talks to the test through two pipes:
// lines from the child (Hear), lines to it (Tell). Every wait is bounded, so
// that a child stuck in a blocking open fails the test instead of hanging it.
class Child {
 public:
  using Body = std::function<int(Child&)>;
  explicit Child(const Body& body) {
    int up[2], down[2];
    if (pipe(up) != 0 || pipe(down) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      close(up[0]);
      close(down[1]);
      toParent_ = up[1];
      fromParent_ = down[0];
      _exit(body(*this));
    }
    close(up[1]);
    close(down[0]);
    fromChild_ = up[0];
    toChild_ = down[1];
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {fromChild_, toChild_, toParent_, fromParent_})
      if (fd >= 0) close(fd);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // In the child.
  void Say(const std::string& line) const {
    const std::string l = line + "\n";
    (void)!write(toParent_, l.data(), l.size());
  }
  std::string Listen() const { return ReadLine(fromParent_); }

  // In the test. An empty string when the child said nothing in time.
  std::string Hear() const { return ReadLine(fromChild_); }
  void Tell(const std::string& line) const {
    const std::string l = line + "\n";
    (void)!write(toChild_, l.data(), l.size());
  }
  void Signal(int sig) const { kill(pid_, sig); }
  // The wait status, or -1 when the child did not end in time.
  int Wait() {
    for (int i = 0; i < kWaitSteps; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return status;
      }
      usleep(kStepMicros);
    }
    return -1;
  }

 private:
  static constexpr int kTimeoutMs = 10000;
  static constexpr int kStepMicros = 10000;
  static constexpr int kWaitSteps = kTimeoutMs / (kStepMicros / 1000);

  static std::string ReadLine(int fd) {
    std::string line;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, kTimeoutMs) > 0) {
      char c;
      if (read(fd, &c, 1) != 1 || c == '\n') break;
      line += c;
    }
    return line;
  }

  pid_t pid_ = -1;
  bool reaped_ = false;
  int fromChild_ = -1, toChild_ = -1, toParent_ = -1, fromParent_ = -1;
};

// One file operation with its result: true on success.
using Operation = std::function<bool(platform::Error*)>;

struct Outcome {
  bool finished = false;  // false: the call hung
  bool ok = false;
  platform::Error error;
};

// Runs `op` in a child, so that a call that blocks shows as not finished.
Outcome RunBounded(const Operation& op) {
  Child child([&](Child& c) {
    platform::Error e;
    const bool ok = op(&e);
    c.Say(ok ? "ok" : "failed");
    c.Say(std::to_string(e.dos));
    c.Say(e.text);
    return 0;
  });
  Outcome o;
  const std::string verdict = child.Hear();
  o.finished = !verdict.empty();
  if (!o.finished) return o;
  o.ok = verdict == "ok";
  o.error.dos = std::stoi(child.Hear());
  o.error.text = child.Hear();
  child.Wait();
  return o;
}

struct NamedOperation {
  const char* what;
  std::function<bool(const std::string& name, platform::Error*)> run;
};

const NamedOperation kReads[] = {
    {"OpenForRead",
     [](const std::string& n, platform::Error* e) { return platform::OpenForRead(n, e).IsOpen(); }},
    {"ReadFile",
     [](const std::string& n, platform::Error* e) {
       Bytes b;
       return platform::ReadFile(n, 100, &b, e);
     }},
};

const NamedOperation kWrites[] = {
    {"WriteFileAtomically",
     [](const std::string& n, platform::Error* e) {
       return platform::WriteFileAtomically(n, "new", 3, e);
     }},
    {"BeginReplacement (named temporary)",
     [](const std::string& n, platform::Error* e) {
       return platform::BeginReplacement(n, e, platform::Temporary::kNamed).IsOpen();
     }},
    {"CreateForWrite", [](const std::string& n,
                          platform::Error* e) { return platform::CreateForWrite(n, e).IsOpen(); }},
    {"Remove", [](const std::string& n, platform::Error* e) { return platform::Remove(n, e); }},
};

TEST(DosError, MapsOsErrorsToDosNumbers) {
  struct Case {
    int err, dos;
  } cases[] = {
      {ENOENT, 2}, {ENOTDIR, 3}, {ELOOP, 3}, {EMFILE, 4},  {ENFILE, 4}, {EACCES, 5},
      {EPERM, 5},  {EISDIR, 5},  {EROFS, 5}, {ENXIO, 5},   {ENOMEM, 8}, {ENOSPC, 29},
      {EFBIG, 29}, {EDQUOT, 29}, {EIO, 31},  {EINVAL, 31},  // no DOS counterpart: general failure,
                                                            // never the errno itself
  };
  for (const Case& c : cases) EXPECT_EQ(platform::DosErrorFromErrno(c.err), c.dos) << c.err;
}

TEST_F(InScratchDir, OpensANameWhateverItsCase) {
  struct Case {
    const char* onDisk;
    const char* asked;
  } cases[] = {{"VELK.RAW", "velk.raw"}, {"velk.raw", "VELK.RAW"}, {"Velk.Raw", "VELK.raw"}};
  for (const Case& c : cases) {
    dir_.Write(c.onDisk, std::string("abc"));
    int err = 0;
    platform::File f = platform::OpenForRead(c.asked, &err);
    ASSERT_TRUE(f.IsOpen()) << c.asked;
    char buf[8];
    EXPECT_EQ(f.Read(buf, sizeof buf), 3);
    EXPECT_EQ(f.Path(), c.onDisk);
    f.Close();
    fs::remove(c.onDisk);
  }
}

TEST_F(InScratchDir, ExactMatchWinsOverOtherCase) {
  dir_.Write("entry.com", std::string("lower"));
  dir_.Write("ENTRY.COM", std::string("UPPER!"));
  EXPECT_EQ(platform::ResolveName("ENTRY.COM"), "ENTRY.COM");
  EXPECT_EQ(platform::ResolveName("entry.com"), "entry.com");
  EXPECT_EQ(platform::MatchingNames("Entry.Com"), (Names{"ENTRY.COM", "entry.com"}));
}

TEST_F(InScratchDir, MissingFileIsError2) {
  platform::Error e;
  EXPECT_FALSE(platform::OpenForRead("VELK.RAW", &e).IsOpen());
  EXPECT_EQ(e.dos, platform::kFileNotFound);
  EXPECT_EQ(e.text, "cannot read VELK.RAW (DOS error 2, file not found)");
}

// A name that matches several files is refused by every operation, in any
// spelling, with a message that names every match; nothing is changed.
TEST_F(InScratchDir, AmbiguousNamesAreRefusedNamingEveryMatch) {
  struct Case {
    Names onDisk;
    const char* asked;
  } cases[] = {
      {{"VELK.RAW", "velk.raw"}, "velk.raw"},  // the exact spelling is one of them
      {{"VELK.RAW", "velk.raw"}, "Velk.Raw"},  // neither is exact
      {{"ENTRY.COM", "Entry.com", "entry.com"}, "ENTRY.COM"},
  };
  std::vector<NamedOperation> operations(std::begin(kReads), std::end(kReads));
  operations.insert(operations.end(), std::begin(kWrites), std::end(kWrites));
  for (const Case& c : cases) {
    for (const NamedOperation& op : operations) {
      SCOPED_TRACE(std::string(op.what) + " of " + c.asked);
      for (const std::string& n : c.onDisk) dir_.Write(n, n);
      const Outcome o = RunBounded([&](platform::Error* e) { return op.run(c.asked, e); });
      ASSERT_TRUE(o.finished);
      EXPECT_FALSE(o.ok);
      EXPECT_EQ(o.error.dos, platform::kAccessDenied);
      for (const std::string& n : c.onDisk) {
        EXPECT_NE(o.error.text.find(n), std::string::npos) << o.error.text;
        EXPECT_EQ(Contents(n), B(n));
      }
      EXPECT_EQ(dir_.List(), c.onDisk);
      for (const std::string& n : c.onDisk) fs::remove(n);
    }
  }
}

// Directories, FIFOs, devices and sockets are refused at once by every
// operation, and stay what they were. A FIFO would block an ordinary open.
TEST_F(InScratchDir, NonRegularFilesAreRefusedWithoutBlocking) {
  struct Kind {
    const char* name;
    std::function<std::string()> make;  // returns the name to use
    const char* says;
    bool forWrites;  // a link is replaced by a write, so device links are for reads only
  };
  const Kind kinds[] = {
      {"directory",
       [] {
         fs::create_directory("THING");
         return std::string("thing");
       },
       "is a directory, not a regular file", true},
      {"FIFO",
       [] {
         mkfifo("THING", 0644);
         return std::string("thing");
       },
       "is a FIFO, not a regular file", true},
      {"socket",
       [] {
         const int s = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un a{};
         a.sun_family = AF_UNIX;
         std::snprintf(a.sun_path, sizeof a.sun_path, "THING");
         bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
         close(s);
         return std::string("thing");
       },
       "is a socket, not a regular file", true},
      {"link to a character device",
       [] {
         fs::create_symlink("/dev/zero", "THING");
         return std::string("thing");
       },
       "is a character device, not a regular file", false},
      {"character device by its path", [] { return std::string("/dev/null"); },
       "is a character device, not a regular file", true},
  };
  for (const Kind& k : kinds) {
    std::vector<NamedOperation> operations(std::begin(kReads), std::end(kReads));
    if (k.forWrites) operations.insert(operations.end(), std::begin(kWrites), std::end(kWrites));
    for (const NamedOperation& op : operations) {
      SCOPED_TRACE(std::string(op.what) + " of a " + k.name);
      const std::string name = k.make();
      const Names before = dir_.List();
      const auto typeBefore = fs::symlink_status(name).type();
      const Outcome o = RunBounded([&](platform::Error* e) { return op.run(name, e); });
      ASSERT_TRUE(o.finished) << "the call blocked";
      EXPECT_FALSE(o.ok);
      EXPECT_EQ(o.error.dos, platform::kAccessDenied);
      EXPECT_NE(o.error.text.find(k.says), std::string::npos) << o.error.text;
      EXPECT_EQ(dir_.List(), before);
      EXPECT_EQ(fs::symlink_status(name).type(), typeBefore);
      if (name[0] != '/') fs::remove_all("THING");
    }
  }
}

// A symbolic link at the output name is replaced by the new file; whatever it
// pointed to is left alone, and a dangling link creates nothing elsewhere.
TEST_F(InScratchDir, ALinkAtTheOutputIsReplacedNotWrittenThrough) {
  ScratchDir outside;
  struct Case {
    const char* name;
    std::string target;
    std::function<void()> check;  // the target afterwards
  };
  const Case cases[] = {
      {"link to a file elsewhere", outside.File("kept"),
       [&] { EXPECT_EQ(outside.Read("kept"), B("elsewhere")); }},
      {"dangling link", outside.File("never"), [&] { EXPECT_FALSE(outside.Exists("never")); }},
      {"link to a device", "/dev/full", [] { EXPECT_TRUE(fs::is_character_file("/dev/full")); }},
      {"link to a directory", outside.Path(), [&] { EXPECT_EQ(outside.List(), Names{"kept"}); }},
  };
  for (const Case& c : cases) {
    for (const platform::Temporary kind :
         {platform::Temporary::kUnnamedWhereSupported, platform::Temporary::kNamed}) {
      SCOPED_TRACE(c.name);
      outside.Write("kept", std::string("elsewhere"));
      fs::create_symlink(c.target, "ENTRY.COM");
      platform::Error e;
      platform::FileReplacement r = platform::BeginReplacement("entry.com", &e, kind);
      ASSERT_TRUE(r.IsOpen()) << e.text;
      EXPECT_EQ(r.Target(), "ENTRY.COM");
      ASSERT_TRUE(r.Write("fresh", 5, &e)) << e.text;
      ASSERT_TRUE(r.Commit(&e)) << e.text;
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("ENTRY.COM")));
      EXPECT_EQ(Contents("ENTRY.COM"), B("fresh"));
      EXPECT_EQ(dir_.List(), Names{"ENTRY.COM"});
      c.check();
      fs::remove("ENTRY.COM");
    }
  }
}

TEST_F(InScratchDir, CreateForWriteRefusesALink) {
  dir_.Write("real", std::string("untouched"));
  fs::create_symlink("real", "ENTRY.COM");
  platform::Error e;
  EXPECT_FALSE(platform::CreateForWrite("entry.com", &e).IsOpen());
  EXPECT_EQ(e.dos, platform::kAccessDenied);
  EXPECT_EQ(Contents("real"), B("untouched"));
}

TEST_F(InScratchDir, CreateTruncatesTheCaseVariant) {
  dir_.Write("ENTRY.COM", std::string("old contents"));
  int err = 0;
  platform::File f = platform::CreateForWrite("entry.com", &err);
  ASSERT_TRUE(f.IsOpen());
  ASSERT_TRUE(f.Write("new", 3));
  ASSERT_TRUE(f.Close());
  EXPECT_EQ(dir_.List(), Names{"ENTRY.COM"});
  EXPECT_EQ(Contents("ENTRY.COM"), B("new"));
}

TEST_F(InScratchDir, CreateUsesTheProgramsSpellingWhenNew) {
  platform::File f = platform::CreateForWrite("entry.com");
  ASSERT_TRUE(f.IsOpen());
  f.Close();
  EXPECT_EQ(dir_.List(), Names{"entry.com"});
}

// Every way a replacement ends, for both kinds of temporary file: only Commit
// changes the target, and nothing else is ever left in the directory.
TEST_F(InScratchDir, ReplacementChangesTheTargetOnlyOnCommit) {
  struct Case {
    const char* name;
    const char* existing;  // nullptr: no old file
    bool commit;
    Names left;
    std::string contents;
  };
  const Case cases[] = {
      {"commit over the case variant", "ENTRY.COM", true, {"ENTRY.COM"}, "fresh"},
      {"commit of a new file", nullptr, true, {"entry.com"}, "fresh"},
      {"destroyed without commit, old file kept", "ENTRY.COM", false, {"ENTRY.COM"}, "old"},
      {"destroyed without commit, no file made", nullptr, false, {}, ""},
  };
  for (const Case& c : cases) {
    for (const platform::Temporary kind :
         {platform::Temporary::kUnnamedWhereSupported, platform::Temporary::kNamed}) {
      SCOPED_TRACE(c.name);
      if (c.existing) dir_.Write(c.existing, std::string("old"));
      {
        platform::Error e;
        platform::FileReplacement r = platform::BeginReplacement("entry.com", &e, kind);
        ASSERT_TRUE(r.IsOpen()) << e.text;
        ASSERT_TRUE(r.Write("fre", 3, &e));
        ASSERT_TRUE(r.Write("sh", 2, &e));
        if (kind == platform::Temporary::kUnnamedWhereSupported) {
          // While it is written, an unnamed temporary has no name to leave behind.
          EXPECT_EQ(dir_.List().size(), c.existing ? 1u : 0u);
        }
        if (c.commit) {
          ASSERT_TRUE(r.Commit(&e)) << e.text;
        }
      }
      EXPECT_EQ(dir_.List(), c.left);
      if (!c.left.empty()) {
        EXPECT_EQ(Contents(c.left[0]), B(c.contents));
      }
      for (const std::string& n : dir_.List()) fs::remove(n);
    }
  }
}

// The new version keeps the permissions of the file it replaces, without
// the set-user-ID, set-group-ID and sticky bits; a new file gets the usual
// ones.
TEST_F(InScratchDir, ReplacementKeepsThePermissions) {
  const mode_t mask = umask(022);
  struct Case {
    mode_t existing;  // 0: no old file
    mode_t expected;
  } cases[] = {{0600, 0600}, {0755, 0755}, {04755, 0755}, {06775, 0775}, {01644, 0644}, {0, 0644}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.existing);
    if (c.existing) {
      dir_.Write("ENTRY.COM", std::string("old"));
      chmod("ENTRY.COM", c.existing);
    }
    ASSERT_TRUE(platform::WriteFileAtomically("ENTRY.COM", "x", 1));
    struct stat st;
    ASSERT_EQ(stat("ENTRY.COM", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.expected);
    fs::remove("ENTRY.COM");
  }
  umask(mask);
}

// A write that fails (here at a 1 KiB file-size limit, which makes write
// fail with EFBIG) is DOS's write fault, and leaves the old file as it was.
TEST_F(InScratchDir, FailedWriteIsAWriteFaultAndKeepsTheOldFile) {
  for (const platform::Temporary kind :
       {platform::Temporary::kUnnamedWhereSupported, platform::Temporary::kNamed}) {
    for (const bool existing : {true, false}) {
      SCOPED_TRACE(existing ? "over an old file" : "no old file");
      if (existing) dir_.Write("ENTRY.COM", std::string("old"));
      const Outcome o = RunBounded([&](platform::Error* e) {
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
        const std::vector<char> big(4096, 'x');
        platform::FileReplacement r = platform::BeginReplacement("entry.com", e, kind);
        return r.IsOpen() && r.Write(big.data(), big.size(), e) && r.Commit(e);
      });
      ASSERT_TRUE(o.finished);
      EXPECT_FALSE(o.ok);
      EXPECT_EQ(o.error.dos, platform::kWriteFault);
      EXPECT_EQ(o.error.text, std::string("cannot write ") +
                                  (existing ? "ENTRY.COM" : "entry.com") +
                                  " (DOS error 29, write fault; File too large)");
      EXPECT_EQ(dir_.List(), existing ? Names{"ENTRY.COM"} : Names{});
      if (existing) {
        EXPECT_EQ(Contents("ENTRY.COM"), B("old"));
      }
      for (const std::string& n : dir_.List()) fs::remove(n);
    }
  }
}

// A program killed while it writes leaves no temporary file: an unnamed one
// has no name to leave, even under SIGKILL; a named one is removed by the
// signal handler, after which the signal ends the program as it would have.
TEST_F(InScratchDir, KilledMidWriteLeavesOnlyTheOldFile) {
  struct Case {
    int sig;
    platform::Temporary kind;
  } cases[] = {
      {SIGTERM, platform::Temporary::kUnnamedWhereSupported},
      {SIGINT, platform::Temporary::kUnnamedWhereSupported},
      {SIGKILL, platform::Temporary::kUnnamedWhereSupported},
      {SIGTERM, platform::Temporary::kNamed},
      {SIGINT, platform::Temporary::kNamed},
      {SIGHUP, platform::Temporary::kNamed},
  };
  for (const Case& c : cases) {
    const bool named = c.kind == platform::Temporary::kNamed;
    SCOPED_TRACE(std::string(strsignal(c.sig)) +
                 (named ? ", named temporary" : ", unnamed temporary"));
    dir_.Write("ENTRY.COM", std::string("old"));
    Child child([&](Child& ch) {
      // As a program starts from a shell: no signal ignored.
      if (c.sig != SIGKILL) signal(c.sig, SIG_DFL);
      platform::Error e;
      platform::FileReplacement r = platform::BeginReplacement("entry.com", &e, c.kind);
      const std::vector<char> part(100000, 'x');
      if (!r.IsOpen() || !r.Write(part.data(), part.size(), &e)) return 1;
      ch.Say("writing");
      ch.Listen();  // until killed
      return 2;
    });
    ASSERT_EQ(child.Hear(), "writing");
    // Mid-write: the named temporary is there to be cleaned up, the unnamed one is not.
    EXPECT_EQ(dir_.List().size(), named ? 2u : 1u);
    child.Signal(c.sig);
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), c.sig);
    EXPECT_EQ(dir_.List(), Names{"ENTRY.COM"});
    EXPECT_EQ(Contents("ENTRY.COM"), B("old"));
  }
}

// The clean-up does not change what a signal does to the program: an ignored
// SIGTERM stays ignored (the write completes), and a program's own handler,
// set before or during the replacement, is in place once the temporary file
// is gone.
TEST_F(InScratchDir, SignalHandlingIsTheProgramsOwnAroundAReplacement) {
  Child ignoring([](Child& ch) {
    signal(SIGTERM, SIG_IGN);
    platform::Error e;
    platform::FileReplacement r =
        platform::BeginReplacement("entry.com", &e, platform::Temporary::kNamed);
    if (!r.IsOpen()) return 1;
    ch.Say("writing");
    ch.Listen();
    return r.Write("fresh", 5, &e) && r.Commit(&e) ? 0 : 3;
  });
  ASSERT_EQ(ignoring.Hear(), "writing");
  ignoring.Signal(SIGTERM);
  ignoring.Tell("go on");
  const int status = ignoring.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir_.List(), Names{"entry.com"});
  EXPECT_EQ(Contents("entry.com"), B("fresh"));

  static volatile sig_atomic_t handled = 0;
  Child own([](Child&) {
    signal(SIGTERM, [](int) { handled = 1; });
    if (!platform::WriteFileAtomically("entry.com", "again", 5)) return 1;
    platform::FileReplacement r =
        platform::BeginReplacement("entry.com", nullptr, platform::Temporary::kNamed);
    r.Discard();
    raise(SIGTERM);
    return handled ? 0 : 4;
  });
  const int ownStatus = own.Wait();
  ASSERT_TRUE(WIFEXITED(ownStatus)) << ownStatus;
  EXPECT_EQ(WEXITSTATUS(ownStatus), 0);

  // A handler installed while the temporary file exists stays installed.
  Child later([](Child&) {
    signal(SIGTERM, SIG_DFL);
    platform::FileReplacement r =
        platform::BeginReplacement("entry.com", nullptr, platform::Temporary::kNamed);
    signal(SIGTERM, [](int) { handled = 1; });
    r.Discard();
    raise(SIGTERM);
    return handled ? 0 : 5;
  });
  const int laterStatus = later.Wait();
  ASSERT_TRUE(WIFEXITED(laterStatus)) << laterStatus;
  EXPECT_EQ(WEXITSTATUS(laterStatus), 0);
}

TEST_F(InScratchDir, RemoveFindsTheCaseVariant) {
  dir_.Write("ENTRY.COM", std::string("x"));
  EXPECT_TRUE(platform::Remove("entry.com"));
  EXPECT_TRUE(dir_.List().empty());
  int err = 0;
  EXPECT_FALSE(platform::Remove("entry.com", &err));
  EXPECT_EQ(err, platform::kFileNotFound);
}

TEST_F(InScratchDir, ReadFileAsksForOneByteMore) {
  dir_.Write("VELK.RAW", std::string(10, 'a'));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(platform::ReadFile("velk.raw", 8, &bytes));
  EXPECT_EQ(bytes.size(), 9u);
  ASSERT_TRUE(platform::ReadFile("velk.raw", 20, &bytes));
  EXPECT_EQ(bytes.size(), 10u);
}

}  // namespace
