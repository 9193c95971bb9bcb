// Runs one fuzz target's checks over kept inputs without libFuzzer: every
// file of the folders named on the command line (a folder that does not
// exist holds none) goes once through the target's entry point. A failed
// check aborts, after the name of the input was printed. Every checkpoint of
// the target must be reached by its seeds (the first folder), so that the
// seeds go on reaching every check: the image read and unpacked over PS/2,
// the firmware text over USB, and the others.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// The files of a folder in name order; a folder that does not exist holds none.
std::vector<fs::path> FilesOf(const char* folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file()) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

void Run(const fs::path& path) {
  std::fprintf(stderr, "input %s\n", path.c_str());
  std::ifstream in(path, std::ios::binary);
  // A block of exactly the input's length, as the fuzzer hands it over, so
  // that a read past its end is caught by the sanitizers.
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  LLVMFuzzerTestOneInput(data.data(), data.size());
}

}  // namespace

// fuzz_inputs SEEDS [MORE...]: the seeds alone must reach every checkpoint;
// the inputs of the other folders (the kept findings) run through the checks
// after them.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SEED-FOLDER [FOLDER...]\n", argv[0]);
    return 2;
  }
  const std::vector<fs::path> seeds = FilesOf(argv[1]);
  if (seeds.empty()) {
    std::fprintf(stderr, "no seeds in %s\n", argv[1]);
    return 1;
  }
  for (const fs::path& path : seeds) Run(path);

  int unreached = 0;
  for (const zolt::fuzz::Checkpoint* c : zolt::fuzz::Checkpoints())
    if (c->Count() == 0) {
      std::fprintf(stderr, "checkpoint never reached by the seeds: %s\n", c->Name());
      ++unreached;
    }

  for (int i = 2; i < argc; ++i)
    for (const fs::path& path : FilesOf(argv[i])) Run(path);
  return unreached == 0 ? 0 : 1;
}
