#include "FileAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>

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

// The new file a save writes first is named after the file it replaces:
// "<name>.<process id>.<count>.<ticks>.tmp", the process id and the count in
// decimal, the ticks in at most six lower-case hex digits.
constexpr unsigned long long kTickMask = 0xFFFFFF;

std::string SiblingName(const std::string& target, long pid, unsigned count, unsigned long long tick) {
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".%ld.%u.%llx.tmp", pid, count, tick & kTickMask);
  return target + suffix;
}

// Takes a number of the given digits, as printf writes it (no leading zero
// unless it is 0), from the front of text.
std::optional<unsigned long long> TakeNumber(std::string_view& text, int base, std::size_t maxDigits) {
  std::size_t n = 0;
  unsigned long long value = 0;
  for (; n < text.size() && n < maxDigits + 1; ++n) {
    const char c = text[n];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) break;
    value = value * static_cast<unsigned long long>(base) + static_cast<unsigned long long>(digit);
  }
  if (n == 0 || n > maxDigits || (n > 1 && text[0] == '0')) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

bool TakeText(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

// The process id in a name that SiblingName gives for the file of that base
// name, or nothing when the name has another form.
std::optional<long> SiblingProcess(std::string_view name, std::string_view base) {
  if (!TakeText(name, base) || !TakeText(name, ".")) return std::nullopt;
  const auto pid = TakeNumber(name, 10, 10);
  if (!pid || *pid == 0 || *pid > 0x7FFFFFFF || !TakeText(name, ".") || !TakeNumber(name, 10, 10) ||
      !TakeText(name, ".") || !TakeNumber(name, 16, 6) || name != ".tmp")
    return std::nullopt;
  return static_cast<long>(*pid);
}

bool ProcessRunning(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// Removes the new files that saves of target left beside it when they were
// killed before renaming them: plain files of exactly SiblingName's form for
// target whose process is gone. A save still running keeps its file.
void RemoveStaleSiblings(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const auto pid = SiblingProcess(entry->d_name, base);
    if (!pid || ProcessRunning(*pid)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// Creates a new file beside target; returns its descriptor and name.
int CreateSibling(const std::string& target, std::string& name, std::error_code& error) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto tick = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    name = SiblingName(target, static_cast<long>(::getpid()), ++counter, tick);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      error = LastError();
      return -1;
    }
  }
  error = std::make_error_code(std::errc::file_exists);
  return -1;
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

std::error_code ReplaceFileContents(const std::string& path, std::string_view contents) {
  if (path.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
  const std::string target = ResolveLinks(path);

  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (replacing && !S_ISREG(old.st_mode)) return std::make_error_code(std::errc::not_supported);
  // Replacing stands for writing into the file: a file that may not be
  // written stays as it is.
  if (replacing && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();

  RemoveStaleSiblings(target);
  std::string temp;
  std::error_code error;
  const int fd = CreateSibling(target, temp, error);
  if (fd < 0) return error;

  error = WriteAll(fd, contents);
  if (!error && replacing && ::fchmod(fd, old.st_mode & 07777) != 0) error = LastError();
  if (!error && ::fsync(fd) != 0) error = LastError();
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = LastError();
  if (error) {
    ::unlink(temp.c_str());
    return error;
  }

  // The rename itself reaches the disk with the folder.
  const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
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
