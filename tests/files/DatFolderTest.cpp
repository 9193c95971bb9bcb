#include "files/DatFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "FakeSystem.h"
#include "ScratchFiles.h"

namespace zolt {
namespace {

namespace fs = std::filesystem;

// Every name under the folder, relative to it.
std::set<std::string> NamesUnder(const std::string& root) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(root)) names.insert(fs::relative(e.path(), root).string());
  return names;
}

std::set<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::set<std::string> words;
  for (std::string w; in >> w;) words.insert(w);
  return words;
}

// Folders are named relative to a scratch folder that holds the program's
// folder "bin" and the home folder "home".
struct Case {
  const char* what;
  bool datBeside;          // "bin/DAT" is there before
  const char* unwritable;  // the folders that may not be written ("." the scratch folder)
  const char* dataHome;    // $XDG_DATA_HOME: "" unset, "=x" the text x, else a folder
  const char* chosen;      // the DAT folder chosen, "" for none
  const char* made;        // the folders made
};

constexpr const char* kLocalShare = "home/.local home/.local/share home/.local/share/zolt home/.local/share/zolt/DAT";
// clang-format off
const Case kCases[] = {
    {"build tree with DAT",                true,  "",           "",      "bin/DAT",                    ""},
    {"copy without DAT",                   false, "",           "",      "bin/DAT",                    "bin/DAT"},
    {"DAT open to all in a locked folder", true,  "bin",        "",      "bin/DAT",                    ""},
    {"installed, data home set",           false, "bin",        "data",  "data/zolt/DAT",              "data data/zolt data/zolt/DAT"},
    {"installed, data home unset",         false, "bin",        "",      "home/.local/share/zolt/DAT", kLocalShare},
    {"installed, data home relative",      false, "bin",        "=data", "home/.local/share/zolt/DAT", kLocalShare},
    {"DAT beside that is read-only",       true,  "bin/DAT",    "data",  "data/zolt/DAT",              "data data/zolt data/zolt/DAT"},
    {"nothing writable",                   false, "bin home",   "",      "",                           ""},
    {"nothing writable, data home set",    false, "bin home .", "data",  "",                           ""},
};
// clang-format on

class ChooseDatFolderTest : public ::testing::TestWithParam<Case> {};

TEST_P(ChooseDatFolderTest, ChoosesAndMakesTheFolder) {
  const Case& c = GetParam();
  test::ScratchFolder scratch;
  const std::string root = scratch.path();
  fs::remove(root + "/DAT");
  fs::create_directory(root + "/bin");
  fs::create_directory(root + "/home");
  if (c.datBeside) fs::create_directory(root + "/bin/DAT");

  test::FakeSystemFacts system;
  system.programFolder = root + "/bin";
  system.environment["HOME"] = root + "/home";
  const std::string dataHome = c.dataHome;
  if (!dataHome.empty())
    system.environment["XDG_DATA_HOME"] = dataHome[0] == '=' ? dataHome.substr(1) : root + "/" + dataHome;
  for (const auto& folder : Words(c.unwritable))
    system.unwritableFolders.insert(folder == "." ? root : root + "/" + folder);
  const auto before = NamesUnder(root);

  const DatFolderChoice choice = ChooseDatFolder(system);

  const std::string chosen = c.chosen;
  EXPECT_EQ(choice.dat, chosen.empty() ? "" : root + "/" + chosen) << c.what;
  EXPECT_EQ(choice.home, root + "/home");
  EXPECT_EQ(choice.DialogFolder(), chosen.empty() ? root + "/home" : choice.dat);
  std::set<std::string> made = NamesUnder(root);
  for (const auto& name : before) made.erase(name);
  EXPECT_EQ(made, Words(c.made)) << c.what;
  EXPECT_TRUE(chosen.empty() || fs::is_directory(choice.dat));
}

INSTANTIATE_TEST_SUITE_P(Folders, ChooseDatFolderTest, ::testing::ValuesIn(kCases));

TEST(ChooseDatFolder, NoHomeAndNoWritableProgramFolderGivesNothing) {
  test::ScratchFolder scratch;
  test::FakeSystemFacts system;
  system.programFolder = scratch.path();
  system.unwritableFolders = {scratch.path(), scratch.path() + "/DAT"};
  system.environment["HOME"] = "relative/home";  // not a folder that can be told where it is
  const DatFolderChoice choice = ChooseDatFolder(system);
  EXPECT_EQ(choice.dat, "");
  EXPECT_EQ(choice.home, "");
  EXPECT_EQ(NamesUnder(scratch.path()), std::set<std::string>{"DAT"});
}

}  // namespace
}  // namespace zolt
