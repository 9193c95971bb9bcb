/*
 * Tests HostSystemFacts. ProgramInstalled is true only when a regular file named kInstalledMark
 * exists at its path relative to the program folder; a folder of that name does not count.
 * UserHome comes from the password database entry of the effective user, and CurrentFolder comes
 * from the process.
 */
#include "core/platform/SystemFacts.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "ScratchFiles.h"

namespace zolt {
namespace {

namespace fs = std::filesystem;

// The program's folder "bin" in a scratch folder, with what an install may
// have left beside it.
TEST(HostSystemFacts, ProgramIsInstalledOnlyBesideTheInstallsMark) {
  struct Case {
    const char* what;
    const char* mark;  // "" none, "file", "folder"
    bool installed;
  };
  for (const Case& c : {Case{"a build or a copy", "", false}, Case{"installed", "file", true},
                        Case{"a folder of the mark's name", "folder", false}}) {
    test::ScratchFolder scratch;
    fs::create_directory(scratch.path() + "/bin");
    // weakly_canonical resolves any ".." in the mark's relative path, and the assertion keeps
    // every file the test writes inside the scratch folder.
    const fs::path mark = fs::weakly_canonical(scratch.path() + "/bin/" + kInstalledMark);
    ASSERT_TRUE(mark.string().starts_with(scratch.path() + "/")) << mark;
    fs::create_directories(mark.parent_path());
    if (c.mark == std::string("file")) test::WriteText(mark, "installed");
    if (c.mark == std::string("folder")) fs::create_directory(mark);

    // Only the program folder differs between cases; the second argument is left empty.
    EXPECT_EQ(HostSystemFacts(scratch.path() + "/bin", "").ProgramInstalled(), c.installed) << c.what;
  }
}

TEST(HostSystemFacts, HomeComesFromThePasswordDatabaseAndTheCurrentFolderFromTheProcess) {
  const HostSystemFacts system("/", "");
  const passwd* user = ::getpwuid(::geteuid());
  // getpwuid returns null when the user has no entry, and the home is then expected to be empty.
  EXPECT_EQ(system.UserHome(), user ? user->pw_dir : "");
  EXPECT_EQ(system.CurrentFolder(), fs::current_path().string());
}

}  // namespace
}  // namespace zolt
