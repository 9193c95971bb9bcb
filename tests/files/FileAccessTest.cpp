/*
 * Tests ReplaceFileContents, which returns false once it has saved, for both ways of making the
 * new file: unnamed where the filesystem allows it, or named from the start. StoppedSave forks a
 * child that runs one save under ptrace and halts it on entering a chosen system call, so a test
 * can kill it there or let it finish later. The checks then read the folder: the target holds
 * either the old or the new contents in full, and leftovers of the form SaveFiles matches are
 * removed by the next save unless a live save holds them.
 */
#include "files/FileAccess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "ScratchFiles.h"

namespace zolt {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::WriteText;

// Bare file names, not paths, so the sets compare directly with names like "NAME.DAT".
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// The names a save of NAME.DAT gives its new file.
std::set<std::string> SaveFiles(const std::string& folder) {
  std::set<std::string> names;
  // The prefix is 20 characters, so only names with exactly 16 more count, e.g.
  // ".NAME.DAT.zolt-save-0123456789abcdef" is 36 long.
  for (const auto& name : Names(folder))
    if (name.starts_with(".NAME.DAT.zolt-save-") && name.size() == 20 + 16) names.insert(name);
  return names;
}

bool UnnamedFilesIn(const std::string& folder) {
  // O_TMPFILE asks for a file with no name in the folder; a failed open makes the unnamed cases
  // skip.
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

#ifdef SYS_renameat
// Falls back to renameat2 where the headers define no renameat.
constexpr long kRename = SYS_renameat;
#else
constexpr long kRename = SYS_renameat2;
#endif

// A save run in a child process that stops on entering the first system call
// of a kind; the test then kills it there or lets it run to its end.
class StoppedSave {
 public:
  StoppedSave(const std::string& path, const std::string& contents, NewFile how, long syscall) {
    pid_ = ::fork();
    // The child asks to be traced and stops itself before saving, so the parent is attached before
    // the save's first system call; it exits with 0 only when the save reports success.
    if (pid_ == 0) {
      ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
      ::raise(SIGSTOP);
      ::_exit(ReplaceFileContents(path, contents, how) ? 1 : 0);
    }
    int status = 0;
    // If the fork, the wait or the stop fails, stopped stays false and the test's assertion on it
    // fails.
    if (pid_ < 0 || ::waitpid(pid_, &status, 0) != pid_ || !WIFSTOPPED(status)) return;
    ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    for (int signal = 0;;) {
      if (::ptrace(PTRACE_SYSCALL, pid_, nullptr, signal) != 0 || ::waitpid(pid_, &status, 0) != pid_) return;
      if (!WIFSTOPPED(status)) {
        pid_ = -1;  // it ended without making that call
        return;
      }
      // Any stop that is not a system-call stop has its signal passed on at the next resume, as
      // the save would get it untraced.
      signal = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
      __ptrace_syscall_info info{};
      // Matching on entry halts the child before the call takes effect; e.g. killed on entering
      // linkat, an unnamed new file never gets a name.
      if (signal == 0 && ::ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof info, &info) > 0 &&
          info.op == PTRACE_SYSCALL_INFO_ENTRY && static_cast<long>(info.entry.nr) == syscall) {
        stopped = true;
        return;
      }
    }
  }
  ~StoppedSave() { Kill(); }

  // Reaps the child and clears pid_, so the destructor's later call does nothing.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Lets the save run on; true when it ended saying it saved.
  bool Finish() {
    if (pid_ <= 0) return false;
    int status = 0;
    ::ptrace(PTRACE_DETACH, pid_, nullptr, 0);
    const bool ended = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  bool stopped = false;

 private:
  pid_t pid_ = -1;
};

class FileAccessTest : public ::testing::TestWithParam<NewFile> {
 protected:
  void SetUp() override {
    if (GetParam() == NewFile::UnnamedWherePossible && !UnnamedFilesIn(dat))
      GTEST_SKIP() << "this filesystem makes no unnamed files";
  }

  // Declared before dat and target, so it is built before their initialisers call folder.path().
  test::ScratchFolder folder;
  const std::string dat = folder.path() + "/DAT";
  const std::string target = dat + "/NAME.DAT";
};

TEST_P(FileAccessTest, SaveRemovesOnlyUnlockedLeftoversOfItsOwnFormAndUser) {
  // Only a plain file of this user, not locked, with the exact dot-prefixed form and 16 lowercase
  // hex digits is to be removed.
  struct Left {
    const char* name;
    const char* kind;  // "file", "locked", "other user", "link", "folder"
    bool removed;
  };
  // clang-format off
  const Left left[] = {
      {".NAME.DAT.zolt-save-0123456789abcdef",    "file",       true},
      {".NAME.DAT.zolt-save-fedcba9876543210",    "locked",     false},  // a save in progress
      {".NAME.DAT.zolt-save-00000000000000ff",    "other user", false},
      {".NAME.DAT.zolt-save-1111111111111111",    "link",       false},
      {".NAME.DAT.zolt-save-2222222222222222",    "folder",     false},
      {"NAME.DAT.2023.12.31.tmp",                 "file",       false},  // notes kept beside the file
      {"NAME.DAT.99999999.1.3fa2c.tmp",           "file",       false},
      {"NAME.DAT.zolt-save-0123456789abcdef",     "file",       false},
      {".OTHER.DAT.zolt-save-0123456789abcdef",   "file",       false},  // another file's
      {".name.dat.zolt-save-0123456789abcdef",    "file",       false},
      {".X.NAME.DAT.zolt-save-0123456789abcdef",  "file",       false},
      {".NAME.DAT.zolt-save-0123456789ABCDEF",    "file",       false},
      {".NAME.DAT.zolt-save-0123456789abcde",     "file",       false},
      {".NAME.DAT.zolt-save-0123456789abcdef0",   "file",       false},
      {".NAME.DAT.zolt-save-0123456789abcdef.tmp", "file",      false},
      {".NAME.DAT.zolt-save-0123456789abcdeg",    "file",       false},
  };
  // clang-format on
  WriteText(folder.path() + "/linked.txt", "named by a link");
  int lock = -1;
  // Only root can make a file of another user.
  const auto made = [](const Left& l) { return std::string(l.kind) != "other user" || ::geteuid() == 0; };
  for (const auto& l : left) {
    if (!made(l)) continue;
    const std::string path = dat + "/" + l.name;
    const std::string kind = l.kind;
    if (kind == "folder") {
      fs::create_directory(path);
    } else if (kind == "link") {
      // The link points out of DAT at linked.txt, whose contents are checked last, so a removal
      // that followed the link would show.
      fs::create_symlink("../linked.txt", path);
    } else {
      WriteText(path, "left");
    }
    if (kind == "other user") { ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0); }
    // Held as another copy of the program holds it, whatever process ids it sees.
    if (kind == "locked") {
      // The lock is held on its own descriptor until after the save.
      lock = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    }
  }
  WriteText(target, "old");

  // Leftovers do not stop the save.
  EXPECT_FALSE(ReplaceFileContents(target, "new", GetParam()));
  ::close(lock);

  EXPECT_EQ(ReadText(target), "new");
  std::set<std::string> kept{"NAME.DAT"};
  for (const auto& l : left)
    if (!l.removed && made(l)) kept.insert(l.name);
  EXPECT_EQ(Names(dat), kept);
  EXPECT_EQ(ReadText(folder.path() + "/linked.txt"), "named by a link");
}

// The system call a save is killed on entering, and whether that leaves a named new file.
struct Kill {
  NewFile how;
  const char* at;
  long syscall;
  bool leftover;  // a named new file stays behind, to be removed by the next save
};

class KilledSave : public ::testing::TestWithParam<Kill> {};

TEST_P(KilledSave, LeavesTheFileWholeAndTheNextSaveClearsUp) {
  const Kill& k = GetParam();
  test::ScratchFolder folder;
  const std::string dat = folder.path() + "/DAT";
  const std::string target = dat + "/NAME.DAT";
  if (k.how == NewFile::UnnamedWherePossible && !UnnamedFilesIn(dat))
    GTEST_SKIP() << "this filesystem makes no unnamed files";
  WriteText(target, "old");
  {
    StoppedSave save(target, std::string(100000, 'n'), k.how, k.syscall);
    ASSERT_TRUE(save.stopped) << k.at;
    save.Kill();
  }

  // Wherever the kill came, the target keeps its old contents whole.
  EXPECT_EQ(ReadText(target), "old") << k.at;
  EXPECT_EQ(SaveFiles(dat).size(), k.leftover ? 1u : 0u) << k.at;
  // Besides the target, only leftovers of the save's form may remain.
  EXPECT_EQ(Names(dat).size(), 1u + SaveFiles(dat).size()) << k.at;

  // The killed save holds no lock any more, so this save removes its leftover.
  EXPECT_FALSE(ReplaceFileContents(target, "next"));
  EXPECT_EQ(Names(dat), std::set<std::string>{"NAME.DAT"}) << k.at;
  EXPECT_EQ(ReadText(target), "next");
}

// An unnamed save gets a name only from linkat, so of its stops only the rename leaves a file; a
// named save has one from the start.
INSTANTIATE_TEST_SUITE_P(Points, KilledSave,
                         ::testing::Values(Kill{NewFile::UnnamedWherePossible, "writing", SYS_write, false},
                                           Kill{NewFile::UnnamedWherePossible, "syncing", SYS_fsync, false},
                                           Kill{NewFile::UnnamedWherePossible, "naming", SYS_linkat, false},
                                           Kill{NewFile::UnnamedWherePossible, "renaming", kRename, true},
                                           Kill{NewFile::Named, "writing", SYS_write, true},
                                           Kill{NewFile::Named, "renaming", kRename, true}),
                         [](const auto& info) {
                           return std::string(info.param.how == NewFile::Named ? "Named_" : "Unnamed_") + info.param.at;
                         });

// Another copy of the program saves the same file meanwhile: a save of ours
// leaves its new file alone, and its save then ends as it would have.
TEST_P(FileAccessTest, SaveInProgressElsewhereKeepsItsFileAndSucceeds) {
  WriteText(target, "old");
  // Stopped on entering the rename, their new file is in the folder but not yet in place.
  StoppedSave theirs(target, "theirs", GetParam(), kRename);
  ASSERT_TRUE(theirs.stopped);
  const auto inProgress = SaveFiles(dat);
  ASSERT_EQ(inProgress.size(), 1u);

  EXPECT_FALSE(ReplaceFileContents(target, "ours"));
  EXPECT_EQ(ReadText(target), "ours");
  EXPECT_EQ(SaveFiles(dat), inProgress);

  // Their rename then puts "theirs" over ours and leaves only the target.
  EXPECT_TRUE(theirs.Finish());
  EXPECT_EQ(ReadText(target), "theirs");
  EXPECT_EQ(Names(dat), std::set<std::string>{"NAME.DAT"});
}

INSTANTIATE_TEST_SUITE_P(NewFiles, FileAccessTest, ::testing::Values(NewFile::UnnamedWherePossible, NewFile::Named),
                         [](const auto& info) {
                           return std::string(info.param == NewFile::Named ? "Named" : "Unnamed");
                         });

}  // namespace
}  // namespace zolt
