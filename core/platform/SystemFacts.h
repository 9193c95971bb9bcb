// Facts about the system the program runs on: its default language as a
// Windows language identifier, the system family, the program's folder and
// whether it was installed there, the command line, the environment, the
// user's home folder, the current folder and which folders may be written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zolt {

// The platform identifiers of the version query: 1 the 9x family, 2 the NT family.
constexpr int kPlatformWin9x = 1;
constexpr int kPlatformNt = 2;

class SystemFacts {
 public:
  virtual ~SystemFacts() = default;
  virtual std::uint16_t DefaultLanguageId() const = 0;
  // The platform identifier, or nothing when the version query fails.
  virtual std::optional<int> PlatformId() const = 0;
  virtual std::string ProgramFolder() const = 0;
  virtual std::string CommandLine() const = 0;
  // The value of an environment variable; empty when it is not set.
  virtual std::string EnvironmentVariable(const std::string& name) const = 0;
  // True when files may be made in the folder by this program.
  virtual bool CanWriteFolder(const std::string& path) const = 0;
  // True when the program runs from where `cmake --install` put it (the
  // install leaves its mark, kInstalledMark, beside the program's folder).
  virtual bool ProgramInstalled() const = 0;
  // The home folder of the user the program runs as, from the password
  // database; empty when it has none.
  virtual std::string UserHome() const = 0;
  // The current folder; empty when it cannot be told.
  virtual std::string CurrentFolder() const = 0;
};

// The file `cmake --install` puts beside the program's folder, relative to
// that folder ("../share/zolt/installed").
extern const char* const kInstalledMark;

// Maps a POSIX locale name ("de_CH.UTF-8", "fr_FR", "C") to the Windows
// language identifier of the same language and region (0 when unknown).
std::uint16_t LanguageIdFromLocale(const std::string& locale);

// The real system: language from LC_ALL / LC_MESSAGES / LANG, the NT family.
class HostSystemFacts : public SystemFacts {
 public:
  HostSystemFacts(std::string programFolder, std::string commandLine);
  std::uint16_t DefaultLanguageId() const override;
  std::optional<int> PlatformId() const override;
  std::string ProgramFolder() const override { return programFolder_; }
  std::string CommandLine() const override { return commandLine_; }
  std::string EnvironmentVariable(const std::string& name) const override;
  bool CanWriteFolder(const std::string& path) const override;
  bool ProgramInstalled() const override;
  std::string UserHome() const override;
  std::string CurrentFolder() const override;

 private:
  std::string programFolder_;
  std::string commandLine_;
};

}  // namespace zolt
