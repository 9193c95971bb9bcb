// Files for tests: a scratch program folder with its DAT folder, and whole
// files read and written as text.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace zolt::test {

// A program folder of its own, with its "DAT" folder, in the given folder;
// removed afterwards.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& base = "/tmp") {
    std::string name = base + "/zolt-test-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("no scratch folder in " + base);
    path_ = name;
    std::filesystem::create_directory(path_ + "/DAT");
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string Dat(const std::string& name) const { return path_ + "/DAT/" + name; }

 private:
  std::string path_;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace zolt::test
