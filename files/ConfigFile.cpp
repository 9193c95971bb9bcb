/*
 * Converts the configuration records to and from the sections and keys of a profile document, and
 * runs the main window's Open and Save commands on top of that. Saving parses the existing file,
 * when there is one, into a document, lets WriteConfiguration set its keys, and replaces the file
 * with the serialized result, so keys the writer does not set survive. Opening parses the file
 * into file_ and accepts it only when the header key reads "1". ReadConfiguration then fills the
 * records section by section through ReadIniValue, whose views point into file_. Writer and reader
 * share the key-name builders and the hex and decimal value forms below.
 */
#include "ConfigFile.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "core/CodePage.h"
#include "core/Records.h"
#include "files/FileAccess.h"

namespace zolt {
namespace {

// Open rejects a file unless this section's kHeaderKey reads exactly "1"; WriteConfiguration sets
// it before anything else.
constexpr const char* kHeaderSection = "Quorvane ZOLT configuration file";
constexpr const char* kHeaderKey = "zolt";
constexpr const char* kKeyPara = "KeyPara";
constexpr const char* kKeyLock = "KeyLock";
constexpr const char* kMsr = "MSR";
constexpr const char* kRfid = "RFID";

constexpr const char* kFileTitle = "Message";
constexpr const char* kOverwriteTitle = "SaveFile";
constexpr const char* kFileNotFound = "File not found!";
constexpr const char* kNotDatFile = "File not Currect DAT File!";
constexpr const char* kOverwriteQuestion = "Do you want to over write this File?";
constexpr const char* kOpenOk = "Open File OK";
constexpr const char* kSaveOk = "Save File OK";
constexpr const char* kSaveError = "Save File Error";

constexpr const char* kOpenFilter = "*.DAT | *.DAT";
constexpr const char* kSaveFilter = "*.DAT |*.DAT";
constexpr const char* kDatExtension = ".DAT";

// The layer key's constant lines: the writer writes them, the reader never reads them.
constexpr const char* kLayerKeyCode =
    "4b 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
constexpr const char* kLayerKeyScan =
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

// The value of one hex digit in either case, or -1 for any other character; callers take -1 as the
// end of a number or a bad pair.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The section of one key on one layer, with the key number padded to two digits: layer 1, key 5
// gives "KeyLayer1_key05".
std::string KeySection(int layer, int key) {
  char name[32];
  std::snprintf(name, sizeof name, "KeyLayer%d_key%02d", layer, key);
  return name;
}

// Positions count from 0 in the records but from 1 in key names: position 0 with "code" gives
// "lock1_code".
std::string LockKey(int position, const char* kind) { return "lock" + std::to_string(position + 1) + "_" + kind; }

// The reader's affix groups by the names their keys start with, in the order
// the reader reads them.
struct MsrGroup {
  const char* name;
  // A pointer to the MsrSettings member holding this group's four affixes, so one loop in ReadMsr
  // can read every group.
  MsrAffixes MsrSettings::*group;
};
constexpr MsrGroup kMsrGroups[] = {
    {"msr", &MsrSettings::MsrData},   {"jisii", &MsrSettings::JisII},   {"track1", &MsrSettings::Track1},
    {"track2", &MsrSettings::Track2}, {"track3", &MsrSettings::Track3},
};

// "track1" with "code_preamble" gives "track1_code_preamble".
std::string AffixKey(const char* group, const char* kind) { return std::string(group) + "_" + kind; }

// The on-value of a reader flag key.
const char* MsrFlagOnValue(std::string_view key) {
  // Readers compare the stored text with this exactly, so read_ok_beep is on only for "80",
  // msr_out_scan only for "0", and every other key only for "1".
  if (key == "read_ok_beep") return "80";
  if (key == "msr_out_scan") return "0";
  return "1";
}

void WriteIniHexBytes(ProfileDocument& doc, std::span<const Byte> bytes, std::string_view section,
                      std::string_view key) {
  doc.SetString(section, key, ByteListText(bytes));
}

void WriteIniMsrFlag(ProfileDocument& doc, bool flag, std::string_view key) {
  const char* on = MsrFlagOnValue(key);
  // The off value is the other of "0" and "1": "1" for msr_out_scan, and "0" for the rest,
  // including read_ok_beep, whose on value is "80".
  const char* off = std::string_view(on) == "0" ? "1" : "0";
  doc.SetString(kMsr, key, flag ? on : off);
}

void WriteFlag(ProfileDocument& doc, std::string_view section, std::string_view key, bool flag) {
  doc.SetString(section, key, flag ? "1" : "0");
}

}  // namespace

// ---- value forms ----

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

// Unlike ByteListText, each appended byte carries its own trailing blank: "" with 0x0A and then
// 0xFF gives "0A FF ".
std::string AppendHexByte(std::string text, Byte b) {
  text.push_back(kHexDigits[b >> 4]);
  text.push_back(kHexDigits[b & 0x0F]);
  text.push_back(' ');
  return text;
}

std::string ByteListText(std::span<const Byte> bytes) {
  if (bytes.empty()) return {};
  // Written into its place: two digits a byte, a blank between bytes.
  std::string text(bytes.size() * 3 - 1, ' ');
  // Byte i fills characters 3i and 3i+1 and leaves the blank at 3i+2: bytes 01 A0 3F give "01 A0
  // 3F", eight characters.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    text[3 * i] = kHexDigits[bytes[i] >> 4];
    text[3 * i + 1] = kHexDigits[bytes[i] & 0x0F];
  }
  return text;
}

void ParseByteList(std::string_view value, std::span<Byte> bytes) {
  // Read where it stands, the blanks stepped over: byte i is the pair of
  // characters 2i and 2i+1 of the text without blanks.
  std::size_t at = 0;
  // Each element uses up to two non-blank characters, and a bad character is still used up, so
  // later pairs stay aligned. Tracing "1A 2" into three bytes gives 1A, then 02 from the lone 2,
  // then 00 because nothing is left.
  for (Byte& byte : bytes) {
    int v = 0;
    bool digits = true;
    for (int k = 0; k < 2; ++k) {
      while (at < value.size() && value[at] == ' ') ++at;
      if (at == value.size()) break;
      const int d = HexDigit(value[at++]);
      // Once a character is not a hex digit, later digits of the pair are not added: "G5" gives 00
      // and "5G" gives 05.
      if (d < 0) digits = false;
      if (digits) v = v * 16 + d;
    }
    byte = static_cast<Byte>(v);
  }
}

std::string HexNumberText(std::int16_t value) {
  char text[8];
  // Converting through the unsigned 16-bit type makes a negative value print as four digits rather
  // than eight.
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(static_cast<std::uint16_t>(value)));
  return text;
}

std::int16_t ParseHexNumber(std::string_view value) {
  std::uint32_t v = 0;
  for (char c : value) {
    const int d = HexDigit(c);
    if (d < 0) break;
    v = v * 16 + static_cast<std::uint32_t>(d);
    // Checked after every digit, so the running value never leaves 32 bits: "10000" stops at its
    // fifth digit with 7FFF, while "FFFF" gives 65535, which the cast below turns into -1.
    if (v > 0xFFFF) return std::numeric_limits<std::int16_t>::max();
  }
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
}

std::optional<std::int16_t> ParseDecimalNumber(std::string_view value) {
  bool negative = false;
  if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  // A lone sign counts as empty, so "-" and "" both give nothing.
  if (value.empty()) return std::nullopt;
  long v = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    // Capped at 100000 while reading, so a long digit string cannot overflow long. Any cap above
    // 32768 clamps the same way below: "99999999" stays at 100000 and becomes 32767.
    v = std::min<long>(v * 10 + (c - '0'), 100000);
  }
  if (negative) v = -v;
  // "-40000" gives -32768, and "40000" gives 32767.
  return static_cast<std::int16_t>(
      std::clamp<long>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::string TwoDigitDecimalText(std::int16_t value) {
  char text[16];
  // The magnitude is taken in int so that -32768 has a positive counterpart: 5 gives "05", -3
  // gives "-03" and 120 gives "120".
  const int magnitude = value < 0 ? -static_cast<int>(value) : value;
  std::snprintf(text, sizeof text, "%s%02d", value < 0 ? "-" : "", magnitude);
  return text;
}

// ---- writing ----

void WriteConfiguration(const Configuration& cfg, ProfileDocument& doc) {
  doc.SetString(kHeaderSection, kHeaderKey, "1");

  // Keys are indexed from 1 to kKeyCount, and each gets one section per layer holding its code
  // bytes and its display name.
  for (int k = 1; k <= kKeyCount; ++k) {
    const KeyRecord& key = cfg.Keys[k];
    const std::string layer1 = KeySection(1, k);
    const std::string layer2 = KeySection(2, k);
    WriteIniHexBytes(doc, key.Code1, layer1, "code");
    WriteIniHexBytes(doc, key.Code2, layer2, "code");
    doc.SetString(layer1, "name", key.Name1);
    doc.SetString(layer2, "name", key.Name2);
  }

  doc.SetString(kKeyPara, "key_delay", TwoDigitDecimalText(cfg.KeyDelay));
  WriteFlag(doc, kKeyPara, "repeat", cfg.RepeatEnable);
  // The country is stored offset by kStoredCountryBase, and ReadConfiguration subtracts the same
  // base before checking the index.
  doc.SetString(kKeyPara, "country", HexNumberText(static_cast<std::int16_t>(kStoredCountryBase + cfg.CountryIndex)));
  doc.SetString(kKeyPara, "character_delay", HexNumberText(cfg.CharacterDelay));
  doc.SetString(kKeyPara, "tone_freq", HexNumberText(cfg.ToneFreq));
  doc.SetString(kKeyPara, "tone_vol", HexNumberText(cfg.ToneVol));
  doc.SetString(kKeyPara, "tone_dura", HexNumberText(cfg.ToneDura));
  doc.SetString(kKeyPara, "tone_freq_reader", HexNumberText(cfg.ToneFreqReader));
  doc.SetString(kKeyPara, "tone_vol_reader", HexNumberText(cfg.ToneVolReader));
  doc.SetString(kKeyPara, "layerkey_pos", HexNumberText(cfg.LayerKeyPos));
  // These three layer-key values are constants whatever the records hold, and ReadKeyPara reads
  // none of them.
  doc.SetString(kKeyPara, "layerkey_out", "0");
  doc.SetString(kKeyPara, "layerkey_code", kLayerKeyCode);
  doc.SetString(kKeyPara, "layerkey_scan", kLayerKeyScan);

  const KeyLockSettings& lock = cfg.KeyLockConfig;
  for (int p = 0; p < kLockPositionCount; ++p) {
    WriteIniHexBytes(doc, lock.Positions[p].Code, kKeyLock, LockKey(p, "code"));
    WriteIniHexBytes(doc, lock.Positions[p].Scan, kKeyLock, LockKey(p, "scan"));
  }
  WriteIniHexBytes(doc, lock.Preamble, kKeyLock, "lock_preamble");
  WriteIniHexBytes(doc, lock.Postamble, kKeyLock, "lock_postamble");
  // Stored inverted: a true LockControl is written as "0", which ReadKeyLock reads back as true.
  doc.SetString(kKeyLock, "lock_control", lock.LockControl ? "0" : "1");

  const MsrSettings& msr = cfg.MsrConfig;
  WriteIniMsrFlag(doc, msr.ReadOkBeep, "read_ok_beep");
  WriteIniMsrFlag(doc, msr.Track1Out, "track1_out");
  WriteIniMsrFlag(doc, msr.Track2Out, "track2_out");
  WriteIniMsrFlag(doc, msr.Track3Out, "track3_out");
  WriteIniMsrFlag(doc, msr.SendStart, "send_start");
  WriteIniMsrFlag(doc, msr.CdlEnable, "cdl_enable");
  WriteIniMsrFlag(doc, msr.ReadErrorBeep, "read_error_beep");
  WriteIniMsrFlag(doc, msr.OutScan, "msr_out_scan");
  WriteIniMsrFlag(doc, msr.OutLrc, "msr_out_lrc");
  // A value past MsrBoth writes neither key, so a save over an old file keeps whatever that file
  // had. MsrBoth writes both keys as "0", the pair ReadMsr maps back to MsrBoth.
  if (msr.OutMakeBreak <= MsrBoth) {
    WriteFlag(doc, kMsr, "msr_out_make", msr.OutMakeBreak == MsrMake);
    WriteFlag(doc, kMsr, "msr_out_break", msr.OutMakeBreak == MsrBreak);
  }
  WriteIniHexBytes(doc, msr.MsrData.CodePreamble, kMsr, "msr_code_preamble");
  WriteIniHexBytes(doc, msr.MsrData.CodePostamble, kMsr, "msr_code_postamble");
  WriteIniHexBytes(doc, msr.Track1.CodePreamble, kMsr, "track1_code_preamble");
  WriteIniHexBytes(doc, msr.Track1.CodePostamble, kMsr, "track1_code_postamble");
  WriteIniHexBytes(doc, msr.Track2.CodePreamble, kMsr, "track2_code_preamble");
  WriteIniHexBytes(doc, msr.Track2.CodePostamble, kMsr, "track2_code_Postamble");
  WriteIniHexBytes(doc, msr.Track3.CodePreamble, kMsr, "track3_code_preamble");
  WriteIniHexBytes(doc, msr.Track3.CodePostamble, kMsr, "track3_code_Postamble");
  WriteIniHexBytes(doc, msr.MsrData.ScanPreamble, kMsr, "msr_scan_preamble");
  WriteIniHexBytes(doc, msr.MsrData.ScanPostamble, kMsr, "msr_scan_postamble");
  WriteIniHexBytes(doc, msr.Track1.ScanPreamble, kMsr, "track1_scan_preamble");
  WriteIniHexBytes(doc, msr.Track1.ScanPostamble, kMsr, "track1_scan_postamble");
  WriteIniHexBytes(doc, msr.Track2.ScanPreamble, kMsr, "track2_scan_preamble");
  WriteIniHexBytes(doc, msr.Track2.ScanPostamble, kMsr, "track2_scan_postamble");
  WriteIniHexBytes(doc, msr.Track3.ScanPreamble, kMsr, "track3_scan_preamble");
  WriteIniHexBytes(doc, msr.Track3.ScanPostamble, kMsr, "track3_scan_postamble");
  WriteIniHexBytes(doc, msr.JisII.ScanPreamble, kMsr, "jisii_scan_preamble");
  WriteIniHexBytes(doc, msr.JisII.ScanPostamble, kMsr, "jisii_scan_postamble");
  WriteIniHexBytes(doc, msr.JisII.CodePreamble, kMsr, "jisii_code_preamble");
  WriteIniHexBytes(doc, msr.JisII.CodePostamble, kMsr, "jisii_code_postamble");

  const RfidSettings& rfid = cfg.RfidConfig;
  WriteIniHexBytes(doc, rfid.CodePostamble, kRfid, "RFID_code_postamble");
  WriteIniHexBytes(doc, rfid.ScanPostamble, kRfid, "RFID_scan_postamble");
  WriteIniHexBytes(doc, rfid.CodePreamble, kRfid, "RFID_code_preamble");
  WriteIniHexBytes(doc, rfid.ScanPreamble, kRfid, "RFID_scan_preamble");
  WriteFlag(doc, kRfid, "RFID_out_scan", rfid.OutScan);
  // Only these three values write the make and break keys; RfidBoth writes "0" and "0", which
  // ReadRfid maps back to RfidBoth.
  if (rfid.OutMakeBreak == RfidBoth || rfid.OutMakeBreak == RfidMake || rfid.OutMakeBreak == RfidBreak) {
    WriteFlag(doc, kRfid, "RFID_out_make", rfid.OutMakeBreak == RfidMake);
    WriteFlag(doc, kRfid, "RFID_out_break", rfid.OutMakeBreak == RfidBreak);
  }
}

// ---- the main window's handlers ----

ConfigFile::ConfigFile(Configuration& cfg, WindowState& ws, Layouts& layouts, MainView& view, Prompt& prompt,
                       const SystemFacts& system, DatFolderChoice folders, FileStore& files)
    : cfg_(cfg),
      ws_(ws),
      layouts_(layouts),
      view_(view),
      prompt_(prompt),
      system_(system),
      folders_(std::move(folders)),
      files_(files) {}

void ConfigFile::CmdOpen_Click() {
  // A start-up flag, cleared below so that later clicks show the open dialog.
  if (ws_.OpenCommandLineFile) {
    std::string name = system_.CommandLine();
    // Every blank is removed from the command line, and what is left is taken as a bare name
    // inside the dialog folder.
    std::erase(name, ' ');
    // Looked for where the dialogs start, so that what Save File wrote there
    // opens; without a folder to look in it is not found.
    CurrentDatFile = folders_.InDialogFolder(name);
    ws_.OpenCommandLineFile = false;
  } else {
    CurrentDatFile = prompt_.OpenFileName({kOpenFilter, folders_.DialogFolder(), kDatExtension, ""}).value_or("");
    // A cancelled dialog leaves CurrentDatFile empty and opens nothing.
    if (CurrentDatFile.empty()) return;
  }

  if (!files_.IsExistingFile(CurrentDatFile)) {
    prompt_.Message(kFileNotFound, MsgButtons::Ok, MsgIcon::Critical, kFileTitle);
    return;
  }
  // A file that cannot be read holds no keys, so it is not a configuration file.
  std::string contents;
  files_.ReadWholeFile(CurrentDatFile, contents);
  file_ = ProfileDocument::Parse(std::move(contents));
  // The header is checked in file_ itself, so the document must be parsed before ReadIniValue is
  // used.
  if (ReadIniValue(kHeaderSection, kHeaderKey) != "1") {
    // The document of a rejected file is dropped, so nothing of it stays behind for a later read.
    file_ = ProfileDocument();
    prompt_.Message(kNotDatFile, MsgButtons::Ok, MsgIcon::Critical, kFileTitle);
    return;
  }

  ReadConfiguration();
  // ReadIniValue returns views into file_, so the document is cleared only after ReadConfiguration
  // has copied everything into the records.
  file_ = ProfileDocument();
  view_.SetStatusText(kOpenOk);
}

void ConfigFile::CmdSave_Click() {
  const std::string name = prompt_.SaveFileName({kSaveFilter, folders_.DialogFolder(), kDatExtension, ""}).value_or("");
  if (name.empty()) return;
  // The question is about a file; a folder of that name is not one, and
  // writing to it fails below.
  const bool exists = files_.NameExists(name) && !files_.IsFolder(name);
  // Only Yes goes on; No and Cancel both end the save with nothing written.
  if (exists && prompt_.Message(kOverwriteQuestion, MsgButtons::YesNoCancel, MsgIcon::Question, kOverwriteTitle) !=
                    MsgResult::Yes)
    return;

  // The records pass through SetDefaultKeypad before WriteConfiguration reads them, just as
  // ReadConfiguration calls it after reading.
  SetDefaultKeypad(cfg_);

  // The file is changed in memory and replaced whole: what the writer does not
  // write stays as the old file had it.
  ProfileDocument doc;
  if (exists) {
    std::string old;
    // An old file that cannot be read stops the save, because writing without its contents would
    // drop every key the writer does not set.
    if (const auto error = files_.ReadWholeFile(name, old)) {
      ShowSaveError(name, error);
      return;
    }
    doc = ProfileDocument::Parse(std::move(old));
  }
  WriteConfiguration(cfg_, doc);
  // The serialized document becomes the whole new file; on an error the status line and a message
  // show the reason.
  if (const auto error = files_.ReplaceFileContents(name, doc.Serialize())) {
    ShowSaveError(name, error);
    return;
  }
  view_.SetStatusText(kSaveOk);
}

void ConfigFile::ShowSaveError(const std::string& name, std::error_code reason) {
  view_.SetStatusText(kSaveError);
  // The message has three lines separated by "\r": the heading with "!", the file name, and the
  // error text, the last two converted from UTF-8 by Utf8ToAnsi.
  prompt_.Message(std::string(kSaveError) + "!\r" + Utf8ToAnsi(name) + "\r" + Utf8ToAnsi(reason.message()),
                  MsgButtons::Ok, MsgIcon::Critical, kFileTitle);
}

// ---- reading ----

std::string_view ConfigFile::ReadIniValue(std::string_view section, std::string_view key) const {
  // The view points into file_ and stays valid only until file_ is replaced.
  return file_.GetView(section, key);
}

void ConfigFile::ReadIniHexBytes(std::span<Byte> bytes, std::string_view section, std::string_view key) const {
  // The span's size decides how many bytes are set, and an empty value sets every one of them to
  // 00.
  ParseByteList(ReadIniValue(section, key), bytes);
}

bool ConfigFile::ReadIniMsrFlag(std::string_view key) const { return ReadIniValue(kMsr, key) == MsrFlagOnValue(key); }

// Only exactly "1" is on; "01" or " 1" reads as off.
bool ConfigFile::ReadIniRfidFlag(std::string_view key) const { return ReadIniValue(kRfid, key) == "1"; }

void ConfigFile::ReadConfiguration() {
  // The stored layout first, so that every key is named in it. A number that
  // names no layout gives US, as the layout switch treats it.
  const int index = ValidCountry(ParseHexNumber(ReadIniValue(kKeyPara, "country")) - kStoredCountryBase);
  // Stored and shown before the keys are read, so RebuildDefinitionTexts names the bytes with the
  // file's layout.
  cfg_.CountryIndex = static_cast<std::int16_t>(index);
  view_.SelectCountry(index);

  // The keys are reset before reading; the lock, reader and RFID steps also reset their own
  // records first.
  ResetKeys(cfg_);
  ReadKeys();
  ReadKeyPara();
  ReadKeyLock();
  ReadMsr();
  ReadRfid();
  // Texts stored in the file are not read: every one is named from its bytes.
  layouts_.RebuildDefinitionTexts(cfg_);
  SetDefaultKeypad(cfg_);
}

void ConfigFile::ReadKeys() {
  for (int k = 1; k <= kKeyCount; ++k) {
    KeyRecord& key = cfg_.Keys[k];
    ReadIniHexBytes(key.Code1, KeySection(1, k), "code");
    ReadIniHexBytes(key.Code2, KeySection(2, k), "code");
  }
}

void ConfigFile::ReadKeyPara() {
  // An empty or non-decimal delay gives kStartKeyDelay.
  cfg_.KeyDelay = ParseDecimalNumber(ReadIniValue(kKeyPara, "key_delay")).value_or(kStartKeyDelay);
  // Decimal 1 in any form ("1", "+1", "01") turns repeat on; anything else, empty included, turns
  // it off.
  cfg_.RepeatEnable = ParseDecimalNumber(ReadIniValue(kKeyPara, "repeat")) == 1;
  // These hex values are taken as read with no range check, and an empty value gives 0.
  cfg_.CharacterDelay = ParseHexNumber(ReadIniValue(kKeyPara, "character_delay"));
  cfg_.ToneFreq = ParseHexNumber(ReadIniValue(kKeyPara, "tone_freq"));
  cfg_.ToneVol = ParseHexNumber(ReadIniValue(kKeyPara, "tone_vol"));
  cfg_.ToneDura = ParseHexNumber(ReadIniValue(kKeyPara, "tone_dura"));
  cfg_.ToneFreqReader = ParseHexNumber(ReadIniValue(kKeyPara, "tone_freq_reader"));
  cfg_.ToneVolReader = ParseHexNumber(ReadIniValue(kKeyPara, "tone_vol_reader"));
  cfg_.LayerKeyPos = ParseHexNumber(ReadIniValue(kKeyPara, "layerkey_pos"));
}

void ConfigFile::ReadKeyLock() {
  ResetKeyLock(cfg_);
  KeyLockSettings& lock = cfg_.KeyLockConfig;
  ReadIniHexBytes(lock.Preamble, kKeyLock, "lock_preamble");
  ReadIniHexBytes(lock.Postamble, kKeyLock, "lock_postamble");
  for (int p = 0; p < kLockPositionCount; ++p) {
    LockPosition& position = lock.Positions[p];
    // PositionNo keeps the 0-based index, while the key names use p + 1.
    position.PositionNo = static_cast<std::int16_t>(p);
    ReadIniHexBytes(position.Code, kKeyLock, LockKey(p, "code"));
    ReadIniHexBytes(position.Scan, kKeyLock, LockKey(p, "scan"));
  }
  // Only "0" sets LockControl, matching the inverted form the writer uses.
  lock.LockControl = ReadIniValue(kKeyLock, "lock_control") == "0";
}

void ConfigFile::ReadMsr() {
  ClearMsr(cfg_);
  MsrSettings& msr = cfg_.MsrConfig;
  msr.ReadOkBeep = ReadIniMsrFlag("read_ok_beep");
  msr.Track1Out = ReadIniMsrFlag("track1_out");
  msr.Track2Out = ReadIniMsrFlag("track2_out");
  msr.Track3Out = ReadIniMsrFlag("track3_out");
  msr.SendStart = ReadIniMsrFlag("send_start");
  msr.CdlEnable = ReadIniMsrFlag("cdl_enable");
  msr.ReadErrorBeep = ReadIniMsrFlag("read_error_beep");
  msr.OutLrc = ReadIniMsrFlag("msr_out_lrc");
  msr.OutScan = ReadIniMsrFlag("msr_out_scan");
  const bool make = ReadIniMsrFlag("msr_out_make");
  const bool brk = ReadIniMsrFlag("msr_out_break");
  // Exactly one flag set picks that mode, neither set picks MsrBoth, and both set leaves the value
  // ClearMsr gave.
  if (make && !brk) msr.OutMakeBreak = MsrMake;
  if (brk && !make) msr.OutMakeBreak = MsrBreak;
  if (!make && !brk) msr.OutMakeBreak = MsrBoth;

  // Groups are read in table order, four affixes each, with their key names built by AffixKey.
  for (const MsrGroup& g : kMsrGroups) {
    MsrAffixes& affixes = msr.*g.group;
    ReadIniHexBytes(affixes.CodePreamble, kMsr, AffixKey(g.name, "code_preamble"));
    ReadIniHexBytes(affixes.CodePostamble, kMsr, AffixKey(g.name, "code_postamble"));
    ReadIniHexBytes(affixes.ScanPreamble, kMsr, AffixKey(g.name, "scan_preamble"));
    ReadIniHexBytes(affixes.ScanPostamble, kMsr, AffixKey(g.name, "scan_postamble"));
  }
}

void ConfigFile::ReadRfid() {
  ClearRfid(cfg_);
  RfidSettings& rfid = cfg_.RfidConfig;
  ReadIniHexBytes(rfid.CodePostamble, kRfid, "RFID_code_postamble");
  ReadIniHexBytes(rfid.ScanPostamble, kRfid, "RFID_scan_postamble");
  ReadIniHexBytes(rfid.CodePreamble, kRfid, "RFID_code_preamble");
  ReadIniHexBytes(rfid.ScanPreamble, kRfid, "RFID_scan_preamble");
  rfid.OutScan = ReadIniRfidFlag("RFID_out_scan");
  const bool make = ReadIniRfidFlag("RFID_out_make");
  const bool brk = ReadIniRfidFlag("RFID_out_break");
  // This is the same mapping as in ReadMsr: one flag picks make or break, neither gives RfidBoth,
  // and both leaves what ClearRfid set.
  if (make && !brk) rfid.OutMakeBreak = RfidMake;
  if (brk && !make) rfid.OutMakeBreak = RfidBreak;
  if (!make && !brk) rfid.OutMakeBreak = RfidBoth;
}

}  // namespace zolt
