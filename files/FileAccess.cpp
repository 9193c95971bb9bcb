#include "FileAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace zolt {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// The file a name stands for: symbolic links followed (a link to a file that
// does not exist yet names the file to create).
std::string ResolveLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(n));
    if (target.front() != '/') {
      const std::size_t slash = path.rfind('/');
      target = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
    }
    path = std::move(target);
  }
  return path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The new file of a save is named, once it has a name, after the file it
// replaces, hidden and marked as the program's: ".<name>.zolt-save-<tag>",
// the tag 16 lower-case hex digits drawn at random. Nobody names a file of
// their own so; a save removes no other name.
constexpr std::string_view kSaveMark = ".zolt-save-";
constexpr std::size_t kTagDigits = 16;

std::string SaveFileName(const std::string& base) {
  std::uint64_t tag = 0;
  if (::getrandom(&tag, sizeof tag, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof tag)) {
    static std::uint64_t counter = 0;
    tag = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
          (static_cast<std::uint64_t>(::getpid()) << 40) ^ ++counter;
  }
  char digits[kTagDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(tag));
  return "." + base + std::string(kSaveMark) + digits;
}

bool IsSaveFileOf(std::string_view name, std::string_view base) {
  if (!name.starts_with('.')) return false;
  name.remove_prefix(1);
  if (!name.starts_with(base)) return false;
  name.remove_prefix(base.size());
  if (!name.starts_with(kSaveMark)) return false;
  name.remove_prefix(kSaveMark.size());
  return name.size() == kTagDigits && name.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Removes the new files that saves of the file left beside it when they were
// killed before renaming them. A name is removed only when it has exactly the
// form of a save of this file, is a plain file (not followed through a link)
// of this user, and its lock can be taken at once: a save holds its file
// locked from making it until the rename, in this program or any other copy
// of it on the machine, whatever process ids that copy sees.
void RemoveLeftovers(int folder, const std::string& base) {
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (!dir) {
    ::close(listing);
    return;
  }
  const uid_t user = ::geteuid();
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsSaveFileOf(entry->d_name, base)) continue;
    struct stat named {};
    // Only a plain file is opened: opening a device may do something.
    if (::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != user)
      continue;
    const int fd = ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    // The name must still stand for the file locked: removing it then removes
    // nothing a save still holds.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == user &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
      ::unlinkat(folder, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(dir);
}

// Makes the new file under a name of SaveFileName's form and locks it; its
// descriptor, or -1.
int CreateNamedSaveFile(int folder, const std::string& base, std::string& name, std::error_code& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = SaveFileName(base);
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error = LastError();
      name.clear();
      return -1;
    }
    // Another save may have found the file unlocked in the moment before the
    // lock and removed it: then it is made again under another name.
    struct stat st {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    ::close(fd);
  }
  name.clear();
  error = std::make_error_code(std::errc::file_exists);
  return -1;
}

// Gives the unnamed file a name of SaveFileName's form, through /proc or, for
// a user who may, directly.
bool NameUnnamedFile(int fd, int folder, const std::string& base, std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = SaveFileName(base);
    if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) continue;
    if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != EEXIST) break;
  }
  name.clear();
  return false;
}

std::error_code WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (n == 0) return std::make_error_code(std::errc::no_space_on_device);
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Writes the contents into the new file, gives it the permissions of the file
// it replaces (when there is one) and syncs it.
std::error_code FillFile(int fd, std::string_view contents, const struct stat* old) {
  if (const auto error = WriteAll(fd, contents)) return error;
  if (old && ::fchmod(fd, old->st_mode & 07777) != 0) return LastError();
  if (::fsync(fd) != 0) return LastError();
  return {};
}

// Writes the new file of a save in the folder: fd its descriptor, holding its
// lock, and name the name it has now (empty when it was never named). On
// failure fd may still be open and the file named; the caller cleans up.
std::error_code WriteNewFile(int folder, const std::string& base, std::string_view contents, const struct stat* old,
                             NewFile how, int& fd, std::string& name) {
  // The contents go into a file without a name where the filesystem has
  // them, so that a save killed before the rename leaves nothing behind; the
  // file is named, and locked, only for the rename.
  if (how == NewFile::UnnamedWherePossible) {
    fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) return LastError();
    if (fd >= 0) {
      if (const auto error = FillFile(fd, contents, old)) return error;
      if (::flock(fd, LOCK_EX) == 0 && NameUnnamedFile(fd, folder, base, name)) return {};
      // Unnamed files that cannot be named here: a named file instead.
      ::close(fd);
    }
  }
  std::error_code error;
  fd = CreateNamedSaveFile(folder, base, name, error);
  if (fd < 0) return error;
  return FillFile(fd, contents, old);
}

}  // namespace

bool IsExistingFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool NameExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::error_code ReadWholeFile(const std::string& path, std::string& contents) {
  contents.clear();
  // Without blocking: a pipe or a device of that name must not hold the
  // program up; only a plain file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code error;
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    error = LastError();
  else if (S_ISDIR(st.st_mode))
    error = std::make_error_code(std::errc::is_a_directory);
  else if (!S_ISREG(st.st_mode))
    error = std::make_error_code(std::errc::not_supported);
  if (error) {
    ::close(fd);
    return error;
  }
  std::size_t chunk = 4096;
  if (st.st_size > 0) chunk = static_cast<std::size_t>(st.st_size) + 1;
  std::size_t used = 0;
  for (;;) {
    if (contents.size() - used < chunk) contents.resize(used + chunk);
    const ssize_t n = ::read(fd, contents.data() + used, contents.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = LastError();
      break;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  contents.resize(error ? 0 : used);
  return error;
}

std::error_code ReplaceFileContents(const std::string& path, std::string_view contents, NewFile how) {
  if (path.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
  const std::string target = ResolveLinks(path);

  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (replacing && !S_ISREG(old.st_mode)) return std::make_error_code(std::errc::not_supported);
  // Replacing stands for writing into the file: a file that may not be
  // written stays as it is.
  if (replacing && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();

  const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return LastError();
  const std::string base = BaseOf(target);
  RemoveLeftovers(folder, base);

  int fd = -1;
  std::string temp;
  std::error_code error = WriteNewFile(folder, base, contents, replacing ? &old : nullptr, how, fd, temp);
  if (!error && ::renameat(folder, temp.c_str(), folder, base.c_str()) != 0) error = LastError();
  if (error && !temp.empty()) ::unlinkat(folder, temp.c_str(), 0);
  // The lock goes with the descriptor, once the new file has its final name
  // or is gone.
  if (fd >= 0) ::close(fd);
  // The rename itself reaches the disk with the folder.
  if (!error) ::fsync(folder);
  ::close(folder);
  return error;
}

namespace {

class Disk : public FileStore {
 public:
  bool IsExistingFile(const std::string& path) const override { return zolt::IsExistingFile(path); }
  bool NameExists(const std::string& path) const override { return zolt::NameExists(path); }
  bool IsFolder(const std::string& path) const override { return zolt::IsFolder(path); }
  std::error_code ReadWholeFile(const std::string& path, std::string& contents) const override {
    return zolt::ReadWholeFile(path, contents);
  }
  std::error_code ReplaceFileContents(const std::string& path, std::string_view contents) override {
    return zolt::ReplaceFileContents(path, contents);
  }
};

}  // namespace

FileStore& DiskFiles() {
  static Disk disk;
  return disk;
}

}  // namespace zolt
