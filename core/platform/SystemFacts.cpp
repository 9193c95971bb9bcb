/*
 * Answers the SystemFacts queries from the running POSIX system. The locale in LC_ALL, LC_MESSAGES
 * or LANG becomes a Windows language identifier through two tables: one gives a primary identifier
 * per language code, the other a sub-language per language and region. The platform is always
 * reported as the NT family. The install check, the writable-folder check, the home folder and the
 * current folder come from stat, faccessat, the password database and getcwd.
 */
#include "SystemFacts.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace zolt {

// The mark's relative path is set at build time through the ZOLT_INSTALLED_MARK definition.
const char* const kInstalledMark = ZOLT_INSTALLED_MARK;

namespace {

struct Primary {
  const char* language;
  std::uint16_t id;
};

// Windows primary language identifiers of the languages a locale may name.
// clang-format off
constexpr Primary kPrimary[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07},
    {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"hu", 0x0E},
    {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"nb", 0x14}, {"no", 0x14},
    {"nn", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A}, {"sk", 0x1B},
    {"sq", 0x1C}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F}, {"ur", 0x20}, {"id", 0x21}, {"uk", 0x22},
    {"be", 0x23}, {"sl", 0x24}, {"et", 0x25}, {"lv", 0x26}, {"lt", 0x27}, {"fa", 0x29}, {"vi", 0x2A},
    {"hy", 0x2B}, {"eu", 0x2D}, {"mk", 0x2F}, {"af", 0x36}, {"ka", 0x37}, {"fo", 0x38}, {"hi", 0x39},
    {"ga", 0x3C}, {"ms", 0x3E}, {"kk", 0x3F}, {"sw", 0x41}, {"gl", 0x56},
};
// clang-format on

struct Sub {
  const char* language;
  const char* region;
  std::uint16_t sub;
};

// Sub-languages where the region is not the language's first one.
// clang-format off
constexpr Sub kSub[] = {
    {"en", "US", 1},  {"en", "GB", 2},  {"en", "AU", 3},  {"en", "CA", 4},  {"en", "NZ", 5},
    {"en", "IE", 6},  {"en", "ZA", 7},  {"en", "JM", 8},  {"en", "BZ", 10}, {"en", "TT", 11},
    {"en", "ZW", 12}, {"en", "PH", 13}, {"en", "IN", 16}, {"en", "MY", 17}, {"en", "SG", 18},
    {"de", "DE", 1},  {"de", "CH", 2},  {"de", "AT", 3},  {"de", "LU", 4},  {"de", "LI", 5},
    {"fr", "FR", 1},  {"fr", "BE", 2},  {"fr", "CA", 3},  {"fr", "CH", 4},  {"fr", "LU", 5},
    {"fr", "MC", 6},  {"es", "ES", 1},  {"es", "MX", 2},  {"es", "GT", 4},  {"es", "CR", 5},
    {"es", "PA", 6},  {"es", "DO", 7},  {"es", "VE", 8},  {"es", "CO", 9},  {"es", "PE", 10},
    {"es", "AR", 11}, {"es", "EC", 12}, {"es", "CL", 13}, {"es", "UY", 14}, {"es", "PY", 15},
    {"es", "BO", 16}, {"es", "SV", 17}, {"es", "HN", 18}, {"es", "NI", 19}, {"es", "PR", 20},
    {"es", "US", 21}, {"it", "IT", 1},  {"it", "CH", 2},  {"sv", "SE", 1},  {"sv", "FI", 2},
    {"zh", "TW", 1},  {"zh", "CN", 2},  {"zh", "HK", 3},  {"zh", "SG", 4},  {"zh", "MO", 5},
    {"pt", "BR", 1},  {"pt", "PT", 2},  {"nl", "NL", 1},  {"nl", "BE", 2},  {"ar", "SA", 1},
    {"ar", "IQ", 2},  {"ar", "EG", 3},  {"ko", "KR", 1},  {"ja", "JP", 1},  {"nb", "NO", 1},
    {"nn", "NO", 2},  {"ru", "RU", 1},  {"ms", "MY", 1},  {"ms", "BN", 2},
};
// clang-format on

}  // namespace

// Keeps only the part before "." or "@" and splits language from region at "_" or "-". The
// language is lower-cased and the region upper-cased. An unknown language gives 0. A known one
// takes sub-language 1 unless kSub has the pair, and the result is sub << 10 | primary. For
// "de_CH.UTF-8" the primary is 0x07 and the sub 2, so 0x0807; "fi_FI" has no kSub entry and gives
// 0x040B.
std::uint16_t LanguageIdFromLocale(const std::string& locale) {
  // "ll_RR.codeset@modifier"
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return 0x0409;  // the system's own default
  const auto sep = name.find_first_of("_-");
  std::string language = name.substr(0, sep);
  std::string region = sep == std::string::npos ? std::string() : name.substr(sep + 1);
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::transform(region.begin(), region.end(), region.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

  const auto primary =
      std::find_if(std::begin(kPrimary), std::end(kPrimary), [&](const Primary& p) { return language == p.language; });
  if (primary == std::end(kPrimary)) return 0;
  std::uint16_t sub = 1;
  // The whole table is scanned, and a later match would replace an earlier one; with no match, or
  // no region, sub stays 1.
  for (const auto& s : kSub)
    if (language == s.language && region == s.region) sub = s.sub;
  return static_cast<std::uint16_t>((sub << 10) | primary->id);
}

HostSystemFacts::HostSystemFacts(std::string programFolder, std::string commandLine)
    : programFolder_(std::move(programFolder)), commandLine_(std::move(commandLine)) {}

std::uint16_t HostSystemFacts::DefaultLanguageId() const {
  // The first variable that is set and non-empty decides, even when its locale is unknown and
  // yields 0; if none is set, the "C" answer is returned.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return LanguageIdFromLocale(value);
  }
  return LanguageIdFromLocale("C");
}

std::optional<int> HostSystemFacts::PlatformId() const { return kPlatformNt; }

std::string HostSystemFacts::EnvironmentVariable(const std::string& name) const {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

// AT_EACCESS checks with the effective user and group; an empty path gives false without a call.
bool HostSystemFacts::CanWriteFolder(const std::string& path) const {
  // Making a file needs the right to write into the folder and to pass through it.
  return !path.empty() && ::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Only a regular file at the mark counts; a missing file or a folder there gives false.
bool HostSystemFacts::ProgramInstalled() const {
  struct stat st {};
  return !programFolder_.empty() && ::stat((programFolder_ + "/" + kInstalledMark).c_str(), &st) == 0 &&
         S_ISREG(st.st_mode);
}

// Sizes the buffer from sysconf, or 16384 when it gives no limit, and doubles it while getpwuid_r
// reports ERANGE, up to 1 MiB. No entry, or no home directory, gives empty text.
std::string HostSystemFacts::UserHome() const {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
  struct passwd entry {};
  struct passwd* found = nullptr;
  while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < 1 << 20)
    buffer.resize(buffer.size() * 2);
  return found && found->pw_dir ? found->pw_dir : "";
}

// Doubles the buffer from 4096 while getcwd reports ERANGE; any other error, or reaching 1 MiB,
// gives empty text.
std::string HostSystemFacts::CurrentFolder() const {
  std::string folder(4096, '\0');
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE || folder.size() >= 1 << 20) return "";
    folder.resize(folder.size() * 2);
  }
  // getcwd leaves a terminated string in the buffer; trimming at the first NUL drops the unused
  // padding.
  folder.resize(folder.find('\0'));
  return folder;
}

}  // namespace zolt
