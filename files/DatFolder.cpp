#include "DatFolder.h"

#include <filesystem>
#include <system_error>

namespace zolt {
namespace {

namespace fs = std::filesystem;

std::string Join(std::string folder, const std::string& name) {
  if (folder.back() != '/') folder.push_back('/');
  return folder + name;
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// True when the folder exists and may be written, or was made now because the
// closest folder above it that exists may be written.
bool UsableFolder(const SystemFacts& system, const std::string& path) {
  std::error_code error;
  if (fs::exists(path, error)) return fs::is_directory(path, error) && system.CanWriteFolder(path);

  fs::path existing = fs::path(path).parent_path();
  while (!fs::exists(existing, error) && existing != existing.parent_path()) existing = existing.parent_path();
  if (!fs::is_directory(existing, error) || !system.CanWriteFolder(existing.string())) return false;
  fs::create_directories(path, error);
  return !error && fs::is_directory(path, error);
}

}  // namespace

DatFolderChoice ChooseDatFolder(const SystemFacts& system) {
  DatFolderChoice choice;
  const std::string home = system.EnvironmentVariable("HOME");
  if (IsAbsolute(home)) choice.home = home;

  const std::string programFolder = system.ProgramFolder();
  std::error_code error;
  if (IsAbsolute(programFolder) && fs::is_directory(programFolder, error) &&
      UsableFolder(system, Join(programFolder, "DAT"))) {
    choice.dat = Join(programFolder, "DAT");
    return choice;
  }

  // A data folder that is not an absolute path is not used.
  std::string dataHome = system.EnvironmentVariable("XDG_DATA_HOME");
  if (!IsAbsolute(dataHome)) dataHome = choice.home.empty() ? std::string() : Join(choice.home, ".local/share");
  if (!dataHome.empty() && UsableFolder(system, Join(dataHome, "zolt/DAT"))) choice.dat = Join(dataHome, "zolt/DAT");
  return choice;
}

}  // namespace zolt
