// The inputs the fuzzer has found, run again through the same checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../fuzz/config_open_fuzz.cpp"
#include "ScratchFiles.h"

namespace {

TEST(FuzzRegression, EveryFoundInputPassesTheOpenChecks) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZOLT_FUZZ_REGRESSIONS "/config_open")) {
    const std::string bytes = zolt::test::ReadText(entry.path().string());
    SCOPED_TRACE(entry.path().filename().string());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());  // aborts on failure
    ++count;
  }
  EXPECT_GT(count, 0);
}

}  // namespace
