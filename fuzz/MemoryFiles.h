// Files held in memory, for the configuration file's fuzz target: a run
// saves and opens without touching the disk. Names are plain keys; there are
// no folders.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <system_error>

#include "files/FileAccess.h"

namespace zolt::fuzz {

class MemoryFiles : public FileStore {
 public:
  bool IsExistingFile(const std::string& path) const override { return files.contains(path); }
  bool NameExists(const std::string& path) const override { return files.contains(path); }
  bool IsFolder(const std::string&) const override { return false; }
  std::error_code ReadWholeFile(const std::string& path, std::string& contents) const override {
    const auto it = files.find(path);
    if (it == files.end()) {
      contents.clear();
      return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    contents = it->second;
    return {};
  }
  std::error_code ReplaceFileContents(const std::string& path, std::string_view contents) override {
    files[path].assign(contents);
    return {};
  }

  std::map<std::string, std::string, std::less<>> files;
};

}  // namespace zolt::fuzz
