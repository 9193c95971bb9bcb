// Configuration files: "Open File" and "Save File" of the main window, and the
// file named on the command line at start-up.
//
// A configuration file is a profile file (see ProfileFile.h) holding bytes and
// numbers only; the display texts of the key definitions are written beside
// them but never read: opening a file rebuilds them from the bytes with the
// layout stored in the file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "core/MainView.h"
#include "core/WindowState.h"
#include "core/platform/Prompt.h"
#include "core/platform/SystemFacts.h"
#include "files/DatFolder.h"
#include "files/FileAccess.h"
#include "files/ProfileFile.h"
#include "layouts/Layouts.h"

namespace zolt {

struct Configuration;

// The value forms of a configuration file.

// The text followed by the byte's two upper-case hex digits and one blank.
std::string AppendHexByte(std::string text, Byte b);
// A byte list: every byte as two upper-case hex digits, separated by one blank.
std::string ByteListText(std::span<const Byte> bytes);
// Reads a byte list into the array: blanks removed, element i is the hex
// number of characters 2i and 2i+1, read as far as they are hex digits from
// the start; a pair that is missing or has no hex digit at its start gives 00,
// characters past the end of the array are ignored.
void ParseByteList(std::string_view value, std::span<Byte> bytes);
// A 16-bit value in upper-case hex without leading zeros ("0", "A", "B53";
// negative values as their four-digit 16-bit form, -1 is "FFFF").
std::string HexNumberText(std::int16_t value);
// A hex number read as far as it consists of hex digits from its start (none
// gives 0). Up to four digits' worth (0 to FFFF) is the 16-bit value they
// form, FFFF being -1 as the writer writes it; a larger number does not fit
// and reads as the largest 16-bit value, 7FFF.
std::int16_t ParseHexNumber(std::string_view value);
// A decimal number with an optional sign, nothing else in the value; nothing
// when the value is empty or not such a number. Numbers beyond the 16-bit
// range read as its nearest end.
std::optional<std::int16_t> ParseDecimalNumber(std::string_view value);
// "key_delay": decimal with at least two digits ("01", "10").
std::string TwoDigitDecimalText(std::int16_t value);

// Writes every key of the configuration into the document, in the order of a
// save: the header, both layers of keys 1 to 68, "KeyPara", "KeyLock", "MSR",
// "RFID". Sections and keys of the document that are not written stay.
void WriteConfiguration(const Configuration& cfg, ProfileDocument& doc);

class ConfigFile {
 public:
  // The dialogs start in the folders' DialogFolder(), and a name on the
  // command line is taken from there. The files are the machine's
  // unless a store is given.
  ConfigFile(Configuration& cfg, WindowState& ws, Layouts& layouts, MainView& view, Prompt& prompt,
             const SystemFacts& system, DatFolderChoice folders, FileStore& files = DiskFiles());

  // "Open File"; at start-up also the file named on the command line, when
  // OpenCommandLineFile is set.
  void CmdOpen_Click();
  // "Save File".
  void CmdSave_Click();

  // The full name of the file being read (from the open dialog or the command
  // line).
  std::string CurrentDatFile;

 private:
  // Reading the accepted file into the records.
  // A view into the file being read.
  std::string_view ReadIniValue(std::string_view section, std::string_view key) const;
  void ReadIniHexBytes(std::span<Byte> bytes, std::string_view section, std::string_view key) const;
  bool ReadIniMsrFlag(std::string_view key) const;
  bool ReadIniRfidFlag(std::string_view key) const;
  void ReadConfiguration();
  void ReadKeys();
  void ReadKeyPara();
  void ReadKeyLock();
  void ReadMsr();
  void ReadRfid();

  void ShowSaveError(const std::string& name, std::error_code reason);

  Configuration& cfg_;
  WindowState& ws_;
  Layouts& layouts_;
  MainView& view_;
  Prompt& prompt_;
  const SystemFacts& system_;
  DatFolderChoice folders_;
  FileStore& files_;
  ProfileDocument file_;  // the file being read
};

}  // namespace zolt
