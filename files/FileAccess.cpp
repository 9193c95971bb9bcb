#include "FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

// Creates a new file beside target; returns its descriptor and name.
int CreateSibling(const std::string& target, std::string& name, std::error_code& error) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto tick = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.%llx.tmp", static_cast<long>(::getpid()), ++counter, tick & 0xFFFFFF);
    name = target + suffix;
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
