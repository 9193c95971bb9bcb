// Runs one fuzz target's checks over kept inputs without libFuzzer: every
// file of the folders named on the command line (a folder that does not
// exist holds none) goes once through the target's entry point. A failed
// check aborts, after the name of the input was printed. At the end every
// checkpoint of the target must have been reached by some input, so that the
// kept inputs go on reaching every check.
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

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    std::error_code error;
    for (fs::directory_iterator it(argv[i], error), end; !error && it != end; it.increment(error))
      if (it->is_regular_file()) inputs.push_back(it->path());
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs\n");
    return 1;
  }

  for (const fs::path& path : inputs) {
    std::fprintf(stderr, "input %s\n", path.c_str());
    std::ifstream in(path, std::ios::binary);
    // A block of exactly the input's length, as the fuzzer hands it over, so
    // that a read past its end is caught by the sanitizers.
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(data.data(), data.size());
  }

  int unreached = 0;
  for (const zolt::fuzz::Checkpoint* c : zolt::fuzz::Checkpoints())
    if (c->Count() == 0) {
      std::fprintf(stderr, "checkpoint never reached: %s\n", c->Name());
      ++unreached;
    }
  return unreached == 0 ? 0 : 1;
}
