#include "files/DatFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "ConfigFixtures.h"
#include "FakeMainView.h"
#include "FakePrompt.h"
#include "FakeSystem.h"
#include "ScratchFiles.h"
#include "files/ConfigFile.h"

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
// folder "bin", the folder "home", the home folder of the password database
// "pw" and the current folder "cwd". A program run by root is one whose
// folder may be written.
struct Case {
  const char* what;
  bool installed;
  const char* beside;      // "bin/DAT" before: "" none, "dir" a folder, "file" a file
  const char* unwritable;  // the folders that may not be written
  const char* home;        // $HOME: "" unset, "=x" the text x, else a folder that may not be there
  const char* userHome;    // the password database's home: "" none, else a folder
  const char* dataHome;    // $XDG_DATA_HOME: "" unset, "=x" the text x, else a folder made before
  const char* dialogs;     // where the dialogs start and the command-line file is looked for
  const char* made;        // the folders made
};

constexpr const char* kHomeData = "home/.local home/.local/share home/.local/share/zolt home/.local/share/zolt/DAT";
constexpr const char* kUserData = "pw/.local pw/.local/share pw/.local/share/zolt pw/.local/share/zolt/DAT";
constexpr const char* kInHome = "home/.local/share/zolt/DAT";
// clang-format off
const Case kCases[] = {
    {"build tree with DAT",                    false, "dir",  "",             "home",  "",   "",      "bin/DAT",          ""},
    {"copy without DAT, writable folder",      false, "",     "",             "home",  "",   "",      "bin/DAT",          "bin/DAT"},
    {"copy with a read-only DAT",              false, "dir",  "bin bin/DAT",  "home",  "",   "data",  "bin/DAT",          ""},
    {"copy without DAT, read-only folder",     false, "",     "bin",          "home",  "",   "",      kInHome,            kHomeData},
    {"copy beside a file named DAT",           false, "file", "",             "home",  "",   "",      kInHome,            kHomeData},
    {"installed, run by root",                 true,  "",     "",             "home",  "",   "",      kInHome,            kHomeData},
    {"installed, run by a user",               true,  "",     "bin",          "home",  "",   "",      kInHome,            kHomeData},
    {"installed beside a DAT folder",          true,  "dir",  "",             "home",  "",   "",      kInHome,            kHomeData},
    {"installed, data home set",               true,  "",     "bin",          "home",  "",   "data",  "data/zolt/DAT",    "data/zolt data/zolt/DAT"},
    {"installed, data home relative",          true,  "",     "bin",          "home",  "",   "=data", kInHome,            kHomeData},
    {"installed, data home unwritable",        true,  "",     "bin data",     "home",  "",   "data",  "home",             ""},
    {"HOME unset, password home",              true,  "",     "",             "",      "pw", "",      "pw/.local/share/zolt/DAT", kUserData},
    {"HOME relative, password home",           true,  "",     "",             "=home", "pw", "",      "pw/.local/share/zolt/DAT", kUserData},
    {"HOME missing, password home",            true,  "",     "",             "gone",  "pw", "",      "pw/.local/share/zolt/DAT", kUserData},
    {"HOME unset, no password home",           true,  "",     "",             "",      "",   "",      "cwd",              ""},
    {"HOME relative, password home missing",   false, "",     "bin",          "=home", "gone", "",    "cwd",              ""},
    {"HOME missing, no password home",         true,  "",     "",             "gone",  "",   "",      "cwd",              ""},
    {"no home, data home set",                 true,  "",     "",             "",      "",   "data",  "data/zolt/DAT",    "data/zolt data/zolt/DAT"},
    {"nothing writable",                       false, "",     "bin home",     "home",  "",   "",      "home",             ""},
};
// clang-format on

class ChooseDatFolderTest : public ::testing::TestWithParam<Case> {};

TEST_P(ChooseDatFolderTest, ChoosesAndMakesTheFolderAndLooksForTheCommandLineFileThere) {
  const Case& c = GetParam();
  test::ScratchFolder scratch;
  const std::string root = scratch.path();
  fs::remove(root + "/DAT");
  for (const char* folder : {"/bin", "/home", "/pw", "/cwd"}) fs::create_directory(root + folder);
  if (c.beside == std::string("dir")) fs::create_directory(root + "/bin/DAT");
  if (c.beside == std::string("file")) test::WriteText(root + "/bin/DAT", "not a folder");

  test::FakeSystemFacts system;
  system.installed = c.installed;
  system.programFolder = root + "/bin";
  system.currentFolder = root + "/cwd";
  const std::string home = c.home;
  if (!home.empty()) system.environment["HOME"] = home[0] == '=' ? home.substr(1) : root + "/" + home;
  if (*c.userHome) system.userHome = root + "/" + c.userHome;
  const std::string dataHome = c.dataHome;
  if (!dataHome.empty() && dataHome[0] == '=') {
    system.environment["XDG_DATA_HOME"] = dataHome.substr(1);
  } else if (!dataHome.empty()) {
    system.environment["XDG_DATA_HOME"] = root + "/" + dataHome;
    fs::create_directory(root + "/" + dataHome);
  }
  for (const auto& folder : Words(c.unwritable)) system.unwritableFolders.insert(root + "/" + folder);
  const auto before = NamesUnder(root);

  const DatFolderChoice choice = ChooseDatFolder(system);

  const std::string dialogs = root + "/" + c.dialogs;
  EXPECT_EQ(choice.DialogFolder(), dialogs) << c.what;
  EXPECT_EQ(choice.dat.empty(), !std::string(c.dialogs).ends_with("DAT")) << c.what;
  std::set<std::string> made = NamesUnder(root);
  for (const auto& name : before) made.erase(name);
  EXPECT_EQ(made, Words(c.made)) << c.what;
  EXPECT_TRUE(fs::is_directory(choice.DialogFolder())) << c.what;

  // The file named on the command line is looked for where Save File starts.
  Configuration cfg;
  Layouts layouts;
  test::StartUp(cfg, layouts, CountryUS);
  WindowState ws;
  test::FakeMainView view{cfg, layouts};
  test::FakePrompt prompt;
  ConfigFile file(cfg, ws, layouts, view, prompt, system, choice);
  system.commandLine = "NAME.DAT";
  ws.OpenCommandLineFile = true;
  file.CmdOpen_Click();
  EXPECT_EQ(file.CurrentDatFile, dialogs + "/NAME.DAT") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Folders, ChooseDatFolderTest, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace zolt
