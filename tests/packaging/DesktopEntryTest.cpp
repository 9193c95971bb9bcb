// The desktop entry starts the program. Its one command-line argument is a
// name looked up in the program's DAT folder, so the entry hands it no file:
// a path from the desktop would never be found there.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace zolt {
namespace {

TEST(DesktopEntry, StartsTheProgramWithoutAFileArgument) {
  std::ifstream in(ZOLT_DESKTOP_ENTRY_FILE);
  ASSERT_TRUE(in) << ZOLT_DESKTOP_ENTRY_FILE;
  std::string exec;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Exec=", 0) == 0) exec = line;
  EXPECT_EQ(exec, "Exec=zolt");
}

}  // namespace
}  // namespace zolt
