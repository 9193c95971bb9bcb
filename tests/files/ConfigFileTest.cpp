/*
 * Drives ConfigFile's open and save commands against a scratch folder, with a fake prompt that
 * answers dialogs and questions from queued answers and a fake main view that records status text
 * and layout choices. Each test compares Dump(cfg) snapshots before and after, or inspects the
 * written text directly through ProfileDocument. The tests cover the exact file form, round trips
 * of start-up and full configurations, the handling of hand-written files, refused files, the
 * overwrite question, and failed saves caused by size limits, file types and permissions.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "ConfigFixtures.h"
#include "FakeMainView.h"
#include "FakePrompt.h"
#include "FakeSystem.h"
#include "ScratchFiles.h"
#include "files/ConfigFile.h"
#include "files/ProfileFile.h"

namespace zolt {
namespace {

using test::Dump;
using test::ReadText;
using test::WriteText;

// 32 "00" pairs joined by spaces, 95 characters. substr(2) drops the first pair so another first
// byte can be spliced in, substr(11) drops four pairs, and substr(0, 47) keeps sixteen pairs.
const std::string kZeros32 =
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
// Files without this header, or whose zolt value is not exactly "1" (e.g. "0" or "01"), are
// refused.
const std::string kHeader = "[Quorvane ZOLT configuration file]\r\nzolt=1\r\n";

class ConfigFileTest : public ::testing::Test {
 protected:
  // Points the program folder at the scratch folder and resets the configuration and layouts to
  // the US start-up state.
  ConfigFileTest() {
    system.programFolder = folder.path();
    test::StartUp(cfg, layouts, CountryUS);
  }

  // Queues the path as the save dialog's answer before clicking. When no answer is queued, the
  // fake dialog answers cancelled.
  void Save(const std::string& path) {
    prompt.saveAnswers.push_back(path);
    file.CmdSave_Click();
  }
  void Open(const std::string& path) {
    prompt.openAnswers.push_back(path);
    file.CmdOpen_Click();
  }
  // Opens a file with the given text.
  void OpenText(const std::string& text) {
    // Always writes HAND.DAT in the DAT folder, so each call replaces the previous text.
    WriteText(folder.Dat("HAND.DAT"), text);
    Open(folder.Dat("HAND.DAT"));
  }
  // Used to check that a save leaves no extra or temporary files in the DAT folder.
  std::set<std::string> DatFolderNames() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path() + "/DAT"))
      names.insert(e.path().filename().string());
    return names;
  }

  test::ScratchFolder folder;
  Configuration cfg;
  WindowState ws;
  Layouts layouts;
  test::FakeMainView view{cfg, layouts};
  test::FakePrompt prompt;
  test::FakeSystemFacts system;
  // The first member is the DAT folder. The second is empty here; the homeless test shows it
  // becomes the dialogs' starting folder when the first is empty.
  ConfigFile file{cfg, ws, layouts, view, prompt, system, {folder.path() + "/DAT", {}}};
};

TEST_F(ConfigFileTest, StartUpConfigurationIsWrittenInTheFileFormAndReadBack) {
  const std::string before = Dump(cfg);
  Save(folder.Dat("START.DAT"));
  EXPECT_TRUE(prompt.messages.empty());
  EXPECT_EQ(view.status, "Save File OK");

  const std::string text = ReadText(folder.Dat("START.DAT"));
  // The header, then both layers of each key, "code" before "name".
  EXPECT_EQ(text.substr(0, 200), (kHeader + "[KeyLayer1_key01]\r\ncode=" + kZeros32 + "\r\nname=\r\n" +
                                  "[KeyLayer2_key01]\r\ncode=" + kZeros32 + "\r\nname=\r\n[KeyLayer1_key02]")
                                     .substr(0, 200));
  // Key 28 is a pad key: at start-up its layer-1 code begins with 3D and its name is "7".
  EXPECT_NE(text.find("[KeyLayer1_key28]\r\ncode=3D" + kZeros32.substr(2) + "\r\nname=7\r\n"), std::string::npos);
  EXPECT_NE(text.find("[KeyLayer2_key66]\r\ncode=00 00 45 45" + kZeros32.substr(11) + "\r\nname=00\r\n"),
            std::string::npos);
  // The last sections, whole.
  const std::string tail =
      "[KeyPara]\r\nkey_delay=01\r\nrepeat=0\r\ncountry=30\r\ncharacter_delay=2\r\ntone_freq=0\r\ntone_vol=0\r\n"
      "tone_dura=0\r\ntone_freq_reader=0\r\ntone_vol_reader=0\r\nlayerkey_pos=0\r\nlayerkey_out=0\r\n"
      "layerkey_code=4b" +
      kZeros32.substr(2) + "\r\nlayerkey_scan=" + kZeros32 +
      "\r\n"
      "[KeyLock]\r\n";
  EXPECT_NE(text.find(tail), std::string::npos);
  EXPECT_NE(text.find("lock8_scan=" + kZeros32 + "\r\nlock_preamble=" + kZeros32 + "\r\nlock_postamble=" + kZeros32 +
                      "\r\nlock_control=0\r\n[MSR]\r\nread_ok_beep=0\r\ntrack1_out=0\r\ntrack2_out=0\r\n"
                      "track3_out=0\r\nsend_start=0\r\ncdl_enable=0\r\nread_error_beep=0\r\nmsr_out_scan=1\r\n"
                      "msr_out_lrc=0\r\nmsr_out_make=1\r\nmsr_out_break=0\r\nmsr_code_preamble="),
            std::string::npos);
  const std::string zeros16 = kZeros32.substr(0, 47);
  EXPECT_TRUE(text.ends_with("[RFID]\r\nRFID_code_postamble=" + zeros16 + "\r\nRFID_scan_postamble=" + zeros16 +
                             "\r\nRFID_code_preamble=" + zeros16 + "\r\nRFID_scan_preamble=" + zeros16 +
                             "\r\nRFID_out_scan=0\r\nRFID_out_make=0\r\nRFID_out_break=0\r\n"));
  // The first LF must come straight after a CR; the loop then checks every LF.
  EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1) << "every line ends in CR LF";
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    ASSERT_EQ(text[at - 1], '\r');

  // Opening it over another configuration gives back the same records.
  test::FullConfiguration(cfg, layouts);
  Open(folder.Dat("START.DAT"));
  EXPECT_EQ(Dump(cfg), before);
  EXPECT_EQ(view.status, "Open File OK");
  EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(ConfigFileTest, FullConfigurationRoundTrips) {
  test::FullConfiguration(cfg, layouts);
  const std::string before = Dump(cfg);
  Save(folder.Dat("FULL.DAT"));

  // Values are written as hex text with no padding, except key_delay with two digits and country
  // as given.
  const auto doc = ProfileDocument::Parse(ReadText(folder.Dat("FULL.DAT")));
  // clang-format off
  const std::pair<const char*, const char*> written[] = {
      {"key_delay", "07"},      {"repeat", "1"},       {"character_delay", "A"}, {"tone_freq", "B53"},
      {"tone_vol", "F"},        {"tone_dura", "DF"},   {"tone_freq_reader", "4D2"}, {"tone_vol_reader", "9"},
      {"layerkey_pos", "44"},   {"country", "30"}};
  for (const auto& [key, value] : written) EXPECT_EQ(doc.GetString("KeyPara", key), value) << key;
  EXPECT_EQ(doc.GetString("KeyLock", "lock_control"), "1");
  const std::pair<const char*, const char*> flags[] = {
      {"read_ok_beep", "80"}, {"track1_out", "1"},  {"track2_out", "1"},   {"track3_out", "1"},
      {"send_start", "1"},    {"cdl_enable", "1"},  {"read_error_beep", "1"}, {"msr_out_scan", "0"},
      {"msr_out_lrc", "1"},   {"msr_out_make", "0"}, {"msr_out_break", "1"}};
  for (const auto& [key, value] : flags) EXPECT_EQ(doc.GetString("MSR", key), value) << key;
  EXPECT_EQ(doc.GetString("RFID", "RFID_out_scan"), "1");
  EXPECT_EQ(doc.GetString("RFID", "RFID_out_make"), "0");
  EXPECT_EQ(doc.GetString("RFID", "RFID_out_break"), "1");
  const std::string text = ReadText(folder.Dat("FULL.DAT"));
  // These two key names keep a capital P in the file, and exact text search checks that.
  EXPECT_NE(text.find("\r\ntrack2_code_Postamble="), std::string::npos);
  EXPECT_NE(text.find("\r\ntrack3_code_Postamble="), std::string::npos);

  // Starts from Japan so that only the file's country can bring the layout back.
  test::StartUp(cfg, layouts, CountryJapan);
  Open(folder.Dat("FULL.DAT"));
  EXPECT_EQ(Dump(cfg), before);
  EXPECT_EQ(cfg.MsrConfig.OutMakeBreak, MsrBreak);  // "Break Code"
  // After opening, each lock position's number equals its index.
  for (int p = 0; p < kLockPositionCount; ++p) EXPECT_EQ(cfg.KeyLockConfig.Positions[p].PositionNo, p);
}

// A file as an operator or another tool may have written it on the target
// system: CR LF, names in any case, extra sections and keys, comments, short
// and broken byte lists, texts that do not match the codes.
const std::string kHandWritten =
    "; keyboard of the front desk\r\n"
    "[QUORVANE ZOLT CONFIGURATION FILE]\r\n"
    "ZOLT = 1\r\n"
    "written_by=hand\r\n"
    "\r\n"
    "[Notes]\r\n"
    "owner=front desk\r\n"
    "\r\n"
    "[keylayer1_KEY05]\r\n"
    "Code=1c\r\n"                      // short list: 1C 00 ..., the letter a
    "name=anything at all\r\n"         // never read
    "colour=red\r\n"
    "[KeyLayer2_key05]\r\n"
    "code=00 00 1C ZZ 1B\r\n"          // a non-hex pair reads as 00
    "[KeyLayer1_key28]\r\n"
    "code=1C 00\r\n"                   // a pad key: its fixed definition wins
    "[keypara]\r\n"
    "KEY_DELAY=05\r\n"
    "Country=30\r\n"
    "character_delay=a\r\n"
    "[KeyLock]\r\n"
    "LOCK1_SCAN=12 G4 4G 3\r\n"
    "lock_control=0\r\n"
    "[msr]\r\n"
    "Track2_Code_Postamble=31 32 33\r\n"
    "msr_out_make=0\r\n"
    "msr_out_break=1\r\n"
    "; end of the reader\r\n";


TEST_F(ConfigFileTest, HandWrittenFileOpensAndKeepsItsExtrasWhenSavedOver) {
  OpenText(kHandWritten);
  // The message text is only streamed when the assertion fails, so messages[0] is read only when
  // it exists.
  ASSERT_TRUE(prompt.messages.empty()) << prompt.messages[0].text;
  EXPECT_EQ(view.status, "Open File OK");

  Configuration expected;
  Layouts expectedLayouts;
  test::StartUp(expected, expectedLayouts, CountryUS);
  // "1c" fills 1C and then zeros. "ZZ" reads as 00 between 1C and 1B.
  expected.Keys[5].Code1 = test::Definition({0x1C});
  expected.Keys[5].Code2 = test::Definition({0x00, 0x00, 0x1C, 0x00, 0x1B});
  expected.KeyDelay = 5;
  // character_delay "a" is read as hex, giving 10.
  expected.CharacterDelay = 10;
  expected.KeyLockConfig.LockControl = true;
  // 12 reads as 12, 4G as 04 and the lone 3 as 03. Scan[1] is expected to keep its start-up value
  // for G4.
  expected.KeyLockConfig.Positions[0].Scan[0] = 0x12;
  expected.KeyLockConfig.Positions[0].Scan[2] = 0x04;
  expected.KeyLockConfig.Positions[0].Scan[3] = 0x03;
  expected.MsrConfig.Track2.CodePostamble = {0x31, 0x32, 0x33};
  expected.MsrConfig.OutMakeBreak = MsrBreak;
  // Names are rebuilt from the codes, so the file's "name=anything at all" must not appear.
  test::RenderAll(expected, expectedLayouts);  // texts from the codes; the file's "name" is not read
  EXPECT_EQ(Dump(cfg), Dump(expected));
  EXPECT_NE(cfg.Keys[5].Name1, "anything at all");

  // Saved over, the file keeps what the writer does not write, where it was.
  const std::string before = Dump(cfg);
  Save(folder.Dat("HAND.DAT"));
  // Saving over the opened file shows exactly one message, the overwrite question.
  ASSERT_EQ(prompt.Texts(), std::vector<std::string>{"Do you want to over write this File?"});
  const std::string text = ReadText(folder.Dat("HAND.DAT"));
  // Everything before the first rewritten value stays verbatim: the comment, the unknown section
  // and keys, and the original case of section and key names. "ZOLT = 1" loses its spaces, Code is
  // padded to 32 pairs and name is filled in.
  EXPECT_TRUE(text.starts_with(
      "; keyboard of the front desk\r\n[QUORVANE ZOLT CONFIGURATION FILE]\r\nZOLT=1\r\nwritten_by=hand\r\n\r\n"
      "[Notes]\r\nowner=front desk\r\n\r\n[keylayer1_KEY05]\r\nCode=1C" +
      kZeros32.substr(2) + "\r\nname=" + cfg.Keys[5].Name1 + "\r\ncolour=red\r\n[KeyLayer2_key05]\r\n"))
      << text.substr(0, 400);
  EXPECT_NE(text.find("msr_out_break=1\r\n"), std::string::npos);
  // New keys of an existing section go before the comment that ends it. Sections the file lacked
  // are appended after that comment.
  EXPECT_LT(text.find("jisii_code_postamble="), text.find("; end of the reader\r\n"));
  EXPECT_LT(text.find("; end of the reader\r\n"), text.find("[KeyLayer1_key01]"));
  const auto doc = ProfileDocument::Parse(text);
  // The three-byte postamble is padded to eight pairs on save.
  EXPECT_EQ(doc.GetString("MSR", "track2_code_postamble"), "31 32 33 00 00 00 00 00");
  for (const char* section : {"[KeyLayer2_key05]", "[KeyPara]", "[MSR]", "[KeyLock]"}) {
    // Upper-cased so that sections differing only in case count as one, each found exactly once.
    const std::string upper = ProfileUpper(text);
    const std::string name = ProfileUpper(section);
    EXPECT_EQ(upper.find(name), upper.rfind(name)) << section << " written twice";
  }
  // clang-format on

  test::StartUp(cfg, layouts, CountryUS);
  Open(folder.Dat("HAND.DAT"));
  EXPECT_EQ(Dump(cfg), before);
}

struct MakeBreakCase {
  const char* lines;
  Byte msr;
  Byte rfid;
};

class MakeBreak : public ConfigFileTest, public ::testing::WithParamInterface<MakeBreakCase> {};

TEST_P(MakeBreak, FlagPairsGiveTheOutputMode) {
  // 7 is not one of the mode values, so any case left unset would show.
  cfg.MsrConfig.OutMakeBreak = 7;  // nothing of the old value survives
  cfg.RfidConfig.OutMakeBreak = 7;
  OpenText(kHeader + GetParam().lines);
  EXPECT_EQ(cfg.MsrConfig.OutMakeBreak, GetParam().msr);
  EXPECT_EQ(cfg.RfidConfig.OutMakeBreak, GetParam().rfid);
}

// With both flags set, the reader gives Make but RFID gives Both. When both flags are clear or
// missing, both give Both.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeBreak,
    // clang-format off
    ::testing::Values(
        MakeBreakCase{"[MSR]\r\nmsr_out_make=1\r\nmsr_out_break=0\r\n[RFID]\r\nRFID_out_make=1\r\nRFID_out_break=0\r\n",
                      MsrMake, RfidMake},
        MakeBreakCase{"[MSR]\r\nmsr_out_make=0\r\nmsr_out_break=1\r\n[RFID]\r\nRFID_out_make=0\r\nRFID_out_break=1\r\n",
                      MsrBreak, RfidBreak},
        MakeBreakCase{"[MSR]\r\nmsr_out_make=0\r\nmsr_out_break=0\r\n[RFID]\r\nRFID_out_make=0\r\nRFID_out_break=0\r\n",
                      MsrBoth, RfidBoth},
        MakeBreakCase{"[MSR]\r\nmsr_out_make=1\r\nmsr_out_break=1\r\n[RFID]\r\nRFID_out_make=1\r\nRFID_out_break=1\r\n",
                      MsrMake, RfidBoth},
        MakeBreakCase{"", MsrBoth, RfidBoth}));  // missing flags are false

TEST_F(ConfigFileTest, OutputModesWithoutAFileFormAreNotWritten) {
  // The first save writes the start-up modes. Modes 3 and 1 have no file form, so the second save
  // over the same file keeps the old flag keys, and a fresh file gets none.
  Save(folder.Dat("MODE.DAT"));
  cfg.MsrConfig.OutMakeBreak = 3;
  cfg.RfidConfig.OutMakeBreak = 1;
  Save(folder.Dat("MODE.DAT"));
  // The keys of the old file stay as they were.
  const auto doc = ProfileDocument::Parse(ReadText(folder.Dat("MODE.DAT")));
  EXPECT_EQ(doc.GetString("MSR", "msr_out_make"), "1");
  EXPECT_EQ(doc.GetString("RFID", "RFID_out_make"), "0");
  Save(folder.Dat("FRESH.DAT"));
  const std::string fresh = ReadText(folder.Dat("FRESH.DAT"));
  EXPECT_EQ(fresh.find("msr_out_make"), std::string::npos);
  EXPECT_EQ(fresh.find("RFID_out_break"), std::string::npos);
}

TEST_F(ConfigFileTest, LayoutChosenSinceTheLastResetGivesThePadKeysItsFormWhenSaved) {
  // Set directly, without reloading layouts. Saving still writes country 32 and the French pad-key
  // codes, and updates cfg.Keys[65].
  cfg.CountryIndex = CountryFrance;  // chosen in the layout list: the pad keys keep their US form
  Save(folder.Dat("FR.DAT"));

  const auto doc = ProfileDocument::Parse(ReadText(folder.Dat("FR.DAT")));
  EXPECT_EQ(doc.GetString("KeyPara", "country"), "32");
  EXPECT_EQ(doc.GetString("KeyLayer1_key28", "code"), "00 00 12 3D 99" + kZeros32.substr(14));
  EXPECT_EQ(doc.GetString("KeyLayer2_key66", "code"), "00 00 12 45 45 99" + kZeros32.substr(17));
  EXPECT_EQ(doc.GetString("KeyLayer1_key65", "name"), ".");
  EXPECT_EQ(cfg.Keys[65].Code1, test::Definition({0x00, 0x00, 0x12, 0x41, 0x99}));
}

// Records what the configuration looked like when the layout was selected.
class OrderingView : public test::FakeMainView {
 public:
  using FakeMainView::FakeMainView;
  // Captures key 5's layer-1 code at the moment the layout is chosen, before the base view handles
  // the choice.
  void SelectCountry(int index) override {
    keyAtSelection = cfgRef->Keys[5].Code1;
    FakeMainView::SelectCountry(index);
  }
  Configuration* cfgRef = nullptr;
  KeyDefinition keyAtSelection{};
};

TEST_F(ConfigFileTest, FrenchFileSelectsItsLayoutBeforeAnyKeyIsRead) {
  OrderingView ordering(cfg, layouts);
  ordering.cfgRef = &cfg;
  ConfigFile french(cfg, ws, layouts, ordering, prompt, system, {folder.path() + "/DAT", {}});
  // A value the file would change, so seeing it at selection time shows that no key had been read
  // yet.
  cfg.Keys[5].Code1 = test::Definition({0x77, PrefixPause});

  WriteText(folder.Dat("FR.DAT"), kHeader + "[KeyPara]\r\ncountry=32\r\n[KeyLayer1_key05]\r\ncode=15 00\r\n");
  prompt.openAnswers.push_back(folder.Dat("FR.DAT"));
  french.CmdOpen_Click();

  EXPECT_EQ(ordering.selected, std::vector<int>{CountryFrance});
  EXPECT_EQ(ordering.keyAtSelection, test::Definition({0x77, PrefixPause}));  // nothing read yet
  EXPECT_EQ(cfg.CountryIndex, CountryFrance);
  EXPECT_EQ(layouts.LoadedCountry(), CountryFrance);
  // The file does not list keys 28, 65 or 66; they get the French layout's fixed pad definitions.
  EXPECT_EQ(cfg.Keys[28].Code1, test::Definition({0x00, 0x00, 0x12, 0x3D, 0x99}));
  EXPECT_EQ(cfg.Keys[65].Code2, test::Definition({0x00, 0x00, 0x12, 0x41, 0x99}));
  EXPECT_EQ(cfg.Keys[66].Code1, test::Definition({0x00, 0x00, 0x12, 0x45, 0x45, 0x99}));
  EXPECT_EQ(cfg.Keys[65].Name1, ".");
}

struct KeyParaCase {
  const char* lines;
  std::int16_t country;
  std::int16_t keyDelay;
  bool repeat;
  std::int16_t characterDelay;
  std::int16_t toneFreq;
};

class KeyPara : public ConfigFileTest, public ::testing::WithParamInterface<KeyParaCase> {};

// Exactly one layout selection per open, including the US fallback.
TEST_P(KeyPara, NumbersAreReadSoundly) {
  OpenText(kHeader + "[KeyPara]\r\n" + GetParam().lines);
  ASSERT_EQ(view.status, "Open File OK");
  EXPECT_EQ(view.selected, std::vector<int>{GetParam().country});
  EXPECT_EQ(cfg.CountryIndex, GetParam().country);
  EXPECT_EQ(cfg.KeyDelay, GetParam().keyDelay);
  EXPECT_EQ(cfg.RepeatEnable, GetParam().repeat);
  EXPECT_EQ(cfg.CharacterDelay, GetParam().characterDelay);
  EXPECT_EQ(cfg.ToneFreq, GetParam().toneFreq);
}

// Country 30 is US, 31 UK, 32 France and 37 Japan. repeat is true only for 1 or 01, and key_delay
// defaults to 1. Oversized values clamp to 32767, except tone_freq FFFF, which is expected as the
// 16-bit pattern -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyPara,
    ::testing::Values(
        KeyParaCase{"country=37\r\nkey_delay=10\r\nrepeat=1\r\n", CountryJapan, 10, true, 0, 0},
        KeyParaCase{"country=31\r\nkey_delay=3\r\nrepeat=01\r\n", CountryUK, 3, true, 0, 0},
        // No layout of that number: US, as the layout switch treats it.
        KeyParaCase{"country=38\r\n", CountryUS, 1, false, 0, 0},
        KeyParaCase{"country=2F\r\n", CountryUS, 1, false, 0, 0},
        KeyParaCase{"country=France\r\n", CountryUS, 1, false, 0, 0},
        KeyParaCase{"country=FFFFFFFF\r\n", CountryUS, 1, false, 0, 0},
        KeyParaCase{"", CountryUS, 1, false, 0, 0},
        // Missing or not a number: the key delay's start value; repeat off.
        KeyParaCase{"country=30\r\nkey_delay=fast\r\nrepeat=yes\r\n", CountryUS, 1, false, 0, 0},
        KeyParaCase{"country=30\r\nkey_delay=\r\nrepeat=2\r\n", CountryUS, 1, false, 0, 0},
        // Too large for the field: read without overflow; the device image
        // packing keeps every value within its window's range.
        KeyParaCase{"country=30\r\nkey_delay=99999\r\ncharacter_delay=FFFFF\r\ntone_freq=FFFF\r\n", CountryUS,
                    32767, false, 32767, -1}));

struct RejectedCase {
  const char* name;
  const char* text;  // nullptr: no such file; "/": a folder of that name
  const char* message;
};

class Rejected : public ConfigFileTest, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(Rejected, FileThatIsNotAConfigurationChangesNothing) {
  const std::string path = folder.Dat(GetParam().name);
  // A text of "/" makes a folder in place of the file; nullptr leaves the path absent.
  if (GetParam().text && std::string(GetParam().text) == "/")
    std::filesystem::create_directory(path);
  else if (GetParam().text)
    WriteText(path, GetParam().text);
  test::FullConfiguration(cfg, layouts);
  const std::string before = Dump(cfg);

  Open(path);

  EXPECT_EQ(Dump(cfg), before);
  EXPECT_TRUE(view.selected.empty());
  EXPECT_EQ(view.status, "");
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0], (test::ShownMessage{GetParam().message, MsgButtons::Ok, MsgIcon::Critical, "Message"}));
  // Even a refused file is recorded as the current file.
  EXPECT_EQ(file.CurrentDatFile, path);
}

// ONE.DAT shows that zolt is compared as text, so "01" is not taken as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rejected,
    ::testing::Values(RejectedCase{"NONE.DAT", nullptr, "File not found!"},
                      RejectedCase{"FOLDER.DAT", "/", "File not found!"},
                      RejectedCase{"EMPTY.DAT", "", "File not Currect DAT File!"},
                      RejectedCase{"NOHEAD.DAT", "[KeyPara]\r\ncountry=32\r\n", "File not Currect DAT File!"},
                      RejectedCase{"ZERO.DAT", "[Quorvane ZOLT configuration file]\r\nzolt=0\r\n[KeyPara]\r\ncountry=32\r\n",
                                   "File not Currect DAT File!"},
                      RejectedCase{"ONE.DAT", "[Quorvane ZOLT configuration file]\r\nzolt=01\r\n",
                                   "File not Currect DAT File!"},
                      RejectedCase{"ELSE.DAT", "[Other file]\r\nzolt=1\r\n", "File not Currect DAT File!"},
                      RejectedCase{"BINARY.DAT", "\x7F" "ELF\x02\x01\x01[zolt=1", "File not Currect DAT File!"}));

TEST_F(ConfigFileTest, DialogsAndCancelling) {
  test::FullConfiguration(cfg, layouts);
  const std::string before = Dump(cfg);
  file.CurrentDatFile = "earlier";

  // Nothing is queued, so both dialogs answer cancelled. The empty string queued next also counts
  // as cancelled.
  file.CmdOpen_Click();  // the dialogs answer "cancelled"
  file.CmdSave_Click();
  prompt.openAnswers.push_back(std::string());
  file.CmdOpen_Click();

  EXPECT_EQ(Dump(cfg), before);
  EXPECT_TRUE(prompt.messages.empty());
  EXPECT_EQ(view.status, "");
  // Cancelling clears the current file name that was set before.
  EXPECT_EQ(file.CurrentDatFile, "");
  EXPECT_TRUE(DatFolderNames().empty());

  const std::string dat = folder.path() + "/DAT";
  ASSERT_EQ(prompt.openRequests.size(), 2u);
  // The filter strings are compared exactly, including their differing spaces around the bar.
  EXPECT_EQ(prompt.openRequests[0].filter, "*.DAT | *.DAT");
  EXPECT_EQ(prompt.openRequests[0].initialFolder, dat);
  EXPECT_EQ(prompt.openRequests[0].defaultExtension, ".DAT");
  EXPECT_EQ(prompt.openRequests[0].fileName, "");
  ASSERT_EQ(prompt.saveRequests.size(), 1u);
  EXPECT_EQ(prompt.saveRequests[0].filter, "*.DAT |*.DAT");
  EXPECT_EQ(prompt.saveRequests[0].initialFolder, dat);
  EXPECT_EQ(prompt.saveRequests[0].defaultExtension, ".DAT");
  EXPECT_EQ(prompt.saveRequests[0].fileName, "");
}

TEST_F(ConfigFileTest, WithoutADatFolderTheCommandLineFileOpensFromWhereTheDialogsStart) {
  const std::string home = folder.path();
  // With no DAT folder, the second member serves both as the dialogs' start and as the folder the
  // command-line file is resolved in.
  ConfigFile homeless(cfg, ws, layouts, view, prompt, system, {"", home});
  cfg.KeyDelay = 7;
  prompt.saveAnswers.push_back(home + "/HOME.DAT");
  homeless.CmdSave_Click();
  test::StartUp(cfg, layouts, CountryUS);

  ws.OpenCommandLineFile = true;
  system.commandLine = "HOME.DAT";
  homeless.CmdOpen_Click();
  EXPECT_TRUE(prompt.messages.empty());
  EXPECT_EQ(homeless.CurrentDatFile, home + "/HOME.DAT");
  EXPECT_EQ(cfg.KeyDelay, 7);
  EXPECT_EQ(view.status, "Open File OK");

  // OpenCommandLineFile was cleared by the open above, so this click goes through the dialog.
  homeless.CmdOpen_Click();  // the dialog answers "cancelled"
  ASSERT_EQ(prompt.saveRequests.size(), 1u);
  EXPECT_EQ(prompt.saveRequests[0].initialFolder, home);
  ASSERT_EQ(prompt.openRequests.size(), 1u);
  EXPECT_EQ(prompt.openRequests[0].initialFolder, home);
}

class Overwrite : public ConfigFileTest, public ::testing::WithParamInterface<MsgResult> {};

TEST_P(Overwrite, OnlyYesReplacesTheFile) {
  const std::string path = folder.Dat("OLD.DAT");
  WriteText(path, "old contents");
  // Pad key 28 normally reads 3D. Only a save that actually happens puts it back.
  cfg.Keys[28].Code1 = test::Definition({0x1C});  // a pad key changed: only a save restores it
  prompt.answers.push_back(GetParam());

  Save(path);

  ASSERT_EQ(prompt.messages.size(), 1u);
  // The question offers Yes, No and Cancel. Only Yes writes the file, and no answer leaves stray
  // files behind.
  EXPECT_EQ(prompt.messages[0], (test::ShownMessage{"Do you want to over write this File?", MsgButtons::YesNoCancel,
                                                     MsgIcon::Question, "SaveFile"}));
  const bool yes = GetParam() == MsgResult::Yes;
  EXPECT_EQ(ReadText(path) == "old contents", !yes);
  EXPECT_EQ(cfg.Keys[28].Code1 == test::Definition({0x3D}), yes);
  EXPECT_EQ(view.status, yes ? "Save File OK" : "");
  EXPECT_EQ(DatFolderNames(), std::set<std::string>{"OLD.DAT"});
}

INSTANTIATE_TEST_SUITE_P(Answers, Overwrite, ::testing::Values(MsgResult::Yes, MsgResult::No, MsgResult::Cancel));

TEST_F(ConfigFileTest, CommandLineFileIsOpenedFromTheDatFolderWithoutADialog) {
  cfg.KeyDelay = 3;
  Save(folder.Dat("myfile.DAT"));
  test::StartUp(cfg, layouts, CountryUS);

  ws.OpenCommandLineFile = true;
  // Spaces inside and around the name are dropped, so " my file .DAT " resolves to myfile.DAT in
  // the DAT folder.
  system.commandLine = " my file .DAT ";
  file.CmdOpen_Click();

  EXPECT_TRUE(prompt.openRequests.empty());
  EXPECT_FALSE(ws.OpenCommandLineFile);
  EXPECT_EQ(file.CurrentDatFile, folder.Dat("myfile.DAT"));
  EXPECT_EQ(cfg.KeyDelay, 3);
  EXPECT_EQ(view.status, "Open File OK");

  ws.OpenCommandLineFile = true;
  system.commandLine = "other.DAT";
  // A missing command-line file is reported, and the flag is cleared just as it is after a
  // success.
  file.CmdOpen_Click();
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"File not found!"});
  EXPECT_FALSE(ws.OpenCommandLineFile);
}

// Writes beyond the given size fail, as on a full disk; also for root.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
  // process. active is false when setrlimit refuses the new limit.
  explicit FileSizeLimit(rlim_t bytes) {
    previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  // Puts back the limit first and then the signal action, so no write past the old limit can raise
  // SIGXFSZ while it is still ignored.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousSignal_);
  }
  bool active = false;

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = nullptr;
};

TEST_F(ConfigFileTest, FailedSaveSaysSoAndLeavesTheOldFileWhole) {
  const std::string path = folder.Dat("KEEP.DAT");
  Save(path);
  const std::string old = ReadText(path);
  view.status.clear();
  // Makes the new file larger than the old one, so the 4096-byte limit can stop it.
  test::FullConfiguration(cfg, layouts);  // a larger file than the old one
  {
    FileSizeLimit full(4096);
    if (!full.active) GTEST_SKIP() << "the file size limit cannot be set here";
    Save(path);
  }
  // The old file is untouched and no other file remains, so the save wrote elsewhere and removed
  // that file on failure.
  EXPECT_EQ(ReadText(path), old);
  EXPECT_EQ(DatFolderNames(), std::set<std::string>{"KEEP.DAT"}) << "the new file is removed";
  EXPECT_EQ(view.status, "Save File Error");
  ASSERT_EQ(prompt.messages.size(), 2u);  // the overwrite question, then the failure
  const auto& shown = prompt.messages[1];
  // The message joins its three parts with CR: the heading, the path and the system's text for
  // EFBIG.
  EXPECT_EQ(shown.text, "Save File Error!\r" + path + "\r" + std::make_error_code(std::errc::file_too_large).message());
  EXPECT_EQ(shown.icon, MsgIcon::Critical);
  EXPECT_EQ(shown.title, "Message");
}

// Runs the test as an ordinary user when it runs as root, for whom every file
// may be written; the scratch folder is opened to that user meanwhile.
class AsOrdinaryUser {
 public:
  // A non-root user counts as ordinary already. As root, both folders are opened to everyone and
  // then group 65534 and user 65534 are taken. The group goes first because after giving up root
  // the process may not change its group.
  explicit AsOrdinaryUser(const test::ScratchFolder& folder) {
    if (::geteuid() != 0) {
      ordinary = true;
      return;
    }
    // clang-format on
    ::chmod(folder.path().c_str(), 0777);
    ::chmod((folder.path() + "/DAT").c_str(), 0777);
    if (::setegid(65534) != 0) return;
    dropped_ = ::seteuid(65534) == 0;
    // Taking the user failed, so the group is put back and the fixture stays root, which makes the
    // test skip.
    if (!dropped_) ::setegid(0);
    ordinary = dropped_;
  }
  // Root is taken back before the group, since only root may set group 0.
  ~AsOrdinaryUser() {
    if (!dropped_) return;
    ::seteuid(0);
    ::setegid(0);
  }
  bool ordinary = false;

 private:
  bool dropped_ = false;
};

struct UnwritableCase {
  const char* name;
  std::errc reason;
  bool asked;  // the name is a file, so the overwrite question comes first
};

class Unwritable : public ConfigFileTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(Unwritable, SaveThatCannotBeWrittenSaysSoAndChangesNothing) {
  WriteText(folder.Dat("plain.txt"), "a file, not a folder");
  std::filesystem::create_directory(folder.Dat("FOLDER.DAT"));
  // Entries of several kinds: a file, a folder, a pipe and a read-only file.
  ASSERT_EQ(::mkfifo(folder.Dat("PIPE.DAT").c_str(), 0666), 0);
  WriteText(folder.Dat("LOCKED.DAT"), "write-protected");
  ::chmod(folder.Dat("LOCKED.DAT").c_str(), 0444);
  // Taken before the save so the listing can prove that nothing was added or removed.
  const auto names = DatFolderNames();
  const std::string path = folder.Dat(GetParam().name);
  {
    AsOrdinaryUser user(folder);
    if (!user.ordinary) GTEST_SKIP() << "cannot run as an ordinary user here";
    Save(path);
  }

  EXPECT_EQ(view.status, "Save File Error");
  const test::ShownMessage error{"Save File Error!\r" + path + "\r" + std::make_error_code(GetParam().reason).message(),
                                 MsgButtons::Ok, MsgIcon::Critical, "Message"};
  if (GetParam().asked)
    EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{"Do you want to over write this File?", error.text}));
  else
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{error.text});
  EXPECT_EQ(prompt.messages.back(), error);
  EXPECT_EQ(DatFolderNames(), names);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Dat("FOLDER.DAT")));
  EXPECT_TRUE(std::filesystem::is_fifo(folder.Dat("PIPE.DAT")));
  EXPECT_EQ(ReadText(folder.Dat("LOCKED.DAT")), "write-protected");
}

// A folder gets no overwrite question, but a pipe and a read-only file do, because they exist as
// entries that can be replaced.
INSTANTIATE_TEST_SUITE_P(Cases, Unwritable,
                         ::testing::Values(UnwritableCase{"plain.txt/NEW.DAT", std::errc::not_a_directory, false},
                                           UnwritableCase{"nowhere/NEW.DAT", std::errc::no_such_file_or_directory,
                                                          false},
                                           // a folder is not a file: no question
                                           UnwritableCase{"FOLDER.DAT", std::errc::is_a_directory, false},
                                           // a pipe is refused at once, not waited on
                                           UnwritableCase{"PIPE.DAT", std::errc::not_supported, true},
                                           // replacing stands for writing into the file
                                           UnwritableCase{"LOCKED.DAT", std::errc::permission_denied, true}));

TEST_F(ConfigFileTest, SaveKeepsPermissionsAndWritesThroughLinks) {
  const std::string real = folder.Dat("REAL.DAT");
  WriteText(real, "old");
  ::chmod(real.c_str(), 0640);
  std::filesystem::create_symlink("REAL.DAT", folder.Dat("LINK.DAT"));

  Save(folder.Dat("LINK.DAT"));

  EXPECT_TRUE(std::filesystem::is_symlink(folder.Dat("LINK.DAT")));
  // The save writes into the link's target and keeps its old "old" line in front of the header.
  EXPECT_TRUE(ReadText(real).starts_with("old\r\n" + kHeader));  // the old line stays
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  // The target's permission bits stay 0640 after the save.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(DatFolderNames(), (std::set<std::string>{"REAL.DAT", "LINK.DAT"}));
}

// Needs the layout tables: until they are there every text is empty and only
// the round trip itself is checked.
TEST_F(ConfigFileTest, SavedFileOpensWithTheNamesOfTheLayoutItWasMadeIn) {
  test::StartUp(cfg, layouts, CountryFrance);
  // Keys are numbered from 1 to kKeyCount. Each layer gets a different sample so the layers cannot
  // be confused.
  for (int k = 1; k <= kKeyCount; ++k) {
    cfg.Keys[k].Code1 = test::SampleDefinition(k);
    cfg.Keys[k].Code2 = test::SampleDefinition(k + 1);
  }
  for (int p = 0; p < kLockPositionCount; ++p) cfg.KeyLockConfig.Positions[p].Code = test::SampleDefinition(p);
  test::RenderAll(cfg, layouts);
  const std::string french = Dump(cfg);
  Save(folder.Dat("FRENCH.DAT"));

  // Opening from a US start-up gives back the French dump, because the file's country selects
  // France before any key is read.
  test::StartUp(cfg, layouts, CountryUS);
  Open(folder.Dat("FRENCH.DAT"));
  EXPECT_EQ(Dump(cfg), french);

  Configuration us = cfg;
  Layouts usLayouts;
  usLayouts.LoadCountryTables(CountryUS);
  us.CountryIndex = CountryUS;
  test::RenderAll(us, usLayouts);
  // Renders the same codes with US tables to show that the round trip kept the French texts, not
  // US ones.
  EXPECT_NE(us.Keys[8].Name1, cfg.Keys[8].Name1) << "the French texts differ from the US ones";
}

// A national character is its one byte of the code page in the file. A file
// saved while the tables held "?" for it opens to the character: the texts of
// a file are not read but rebuilt from the codes.
TEST_F(ConfigFileTest, NationalCharactersAreBytesOfTheCodePage) {
  test::StartUp(cfg, layouts, CountryFrance);
  cfg.Keys[5].Code1 = test::Definition({0x1E, PrefixPlain});
  cfg.Keys[6].Code2 = test::Definition({0, 0, 0x3D, 0x12, 0x54, 0x99});
  test::RenderAll(cfg, layouts);
  ASSERT_EQ(cfg.Keys[5].Name1, "\xE9");                    // é
  ASSERT_EQ(cfg.Keys[6].Name2, "\xE8 Shift(L){ \xA8 } ");  // è Shift(L){ ¨ }
  const std::string french = Dump(cfg);
  Save(folder.Dat("FR.DAT"));
  std::string text = ReadText(folder.Dat("FR.DAT"));
  const std::string single = "[KeyLayer1_key05]\r\ncode=1E" + kZeros32.substr(2) + "\r\nname=\xE9\r\n";
  const std::string string = "\r\nname=\xE8 Shift(L){ \xA8 } \r\n";
  ASSERT_NE(text.find(single), std::string::npos);
  ASSERT_NE(text.find(string), std::string::npos);

  // Replaces the national characters in the names with "?". Reopening still gives the French dump,
  // because names are rebuilt from the codes.
  text.replace(text.find(single), single.size(),
               "[KeyLayer1_key05]\r\ncode=1E" + kZeros32.substr(2) + "\r\nname=?\r\n");
  text.replace(text.find(string), string.size(), "\r\nname=? Shift(L){ ? } \r\n");
  WriteText(folder.Dat("BEFORE.DAT"), text);
  test::StartUp(cfg, layouts, CountryUS);
  Open(folder.Dat("BEFORE.DAT"));
  EXPECT_EQ(Dump(cfg), french);
}

}  // namespace
}  // namespace zolt
