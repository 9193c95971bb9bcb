/*
 * Decides at start-up where configuration files live. An uninstalled program first tries DAT
 * beside itself, and otherwise a zolt/DAT folder under the data home is used, either one made on
 * the spot when possible. FoundOrMade does the checking and making, and HomeFolder picks the home
 * that gives both the fallback and the default data home. DatFolderChoice then serves the dialog
 * folder and resolves names given on the command line.
 */
#include "DatFolder.h"

#include <filesystem>
#include <system_error>

namespace zolt {
namespace {

namespace fs = std::filesystem;

// Callers pass only non-empty folders: "/home/a" with "x.DAT" gives "/home/a/x.DAT", and "/" with
// "x.DAT" gives "/x.DAT".
std::string Join(std::string folder, const std::string& name) {
  if (folder.back() != '/') folder.push_back('/');
  return folder + name;
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool IsFolder(const std::string& path) {
  std::error_code error;
  return IsAbsolute(path) && fs::is_directory(path, error);
}

// True when the folder is there, or was made now because the closest folder
// above it that is there may be written.
bool FoundOrMade(const SystemFacts& system, const std::string& path) {
  std::error_code error;
  // A name that exists but is not a folder counts as not found, and nothing is made over it.
  if (fs::exists(path, error)) return fs::is_directory(path, error);

  fs::path existing = fs::path(path).parent_path();
  while (!fs::exists(existing, error) && existing != existing.parent_path()) existing = existing.parent_path();
  if (!fs::is_directory(existing, error) || !system.CanWriteFolder(existing.string())) return false;
  fs::create_directories(path, error);
  return !error && fs::is_directory(path, error);
}

std::string HomeFolder(const SystemFacts& system) {
  const std::string home = system.EnvironmentVariable("HOME");
  if (IsFolder(home)) return home;
  const std::string userHome = system.UserHome();
  return IsFolder(userHome) ? userHome : std::string();
}

}  // namespace

std::string DatFolderChoice::InDialogFolder(const std::string& name) const {
  const std::string& folder = DialogFolder();
  // Without a folder the result is empty, which Open then reports as a file not found.
  return folder.empty() ? std::string() : Join(folder, name);
}

DatFolderChoice ChooseDatFolder(const SystemFacts& system) {
  DatFolderChoice choice;
  const std::string home = HomeFolder(system);
  choice.fallback = home.empty() ? system.CurrentFolder() : home;

  if (!system.ProgramInstalled()) {
    const std::string programFolder = system.ProgramFolder();
    if (IsFolder(programFolder) && FoundOrMade(system, Join(programFolder, "DAT"))) {
      choice.dat = Join(programFolder, "DAT");
      return choice;
    }
  }

  // A data folder that is not an absolute path is not used.
  std::string dataHome = system.EnvironmentVariable("XDG_DATA_HOME");
  // An unset or relative XDG_DATA_HOME falls back to ~/.local/share, or to no data folder when
  // there is no home.
  if (!IsAbsolute(dataHome)) dataHome = home.empty() ? std::string() : Join(home, ".local/share");
  if (!dataHome.empty() && FoundOrMade(system, Join(dataHome, "zolt/DAT"))) choice.dat = Join(dataHome, "zolt/DAT");
  return choice;
}

}  // namespace zolt
