// Packing the configuration into the keyboard's configuration memory and
// unpacking it again. Offsets are written out here as the keyboard's firmware
// knows them, independently of the constants the code uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "ConfigFixtures.h"
#include "core/MainView.h"
#include "device/DeviceImage.h"
#include "layouts/Layouts.h"

namespace zolt {
namespace {

// Copies the leading bytes into a zeroed definition; the rest stays zero.
KeyDefinition Def(std::initializer_list<Byte> head) {
  KeyDefinition d{};
  std::copy(head.begin(), head.end(), d.begin());
  return d;
}

// Non-zero bytes, different for every seed.
template <std::size_t N>
std::array<Byte, N> Pattern(int seed) {
  // Each byte is 1 + (seed * 37 + i) % 255, so it lies in 1 to 255 and is never zero (seed 1, i 0
  // gives 38); a byte that packing leaves zero therefore shows up in Diff.
  std::array<Byte, N> a{};
  for (std::size_t i = 0; i < N; ++i) a[i] = static_cast<Byte>(1 + (seed * 37 + static_cast<int>(i)) % 255);
  return a;
}

template <std::size_t N>
void Put(DeviceImageBytes& image, std::size_t offset, const std::array<Byte, N>& bytes) {
  // The caller keeps offset + N within the image.
  std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The offsets where two images differ, for a readable failure.
std::string Diff(const DeviceImageBytes& got, const DeviceImageBytes& want) {
  // Lists at most 16 differing offsets as "offset: got want" in hex, then " ..."; an empty result
  // means the images are equal, which is what the tests compare against.
  std::string out;
  int shown = 0;
  for (std::size_t i = 0; i < kDeviceImageSize; ++i) {
    if (got[i] == want[i]) continue;
    if (++shown > 16) return out + " ...";
    char line[48];
    std::snprintf(line, sizeof line, " %04zX: %02X want %02X;", i, got[i], want[i]);
    out += line;
  }
  return out;
}

// The main window's layout list as a device read sees it: it takes the index
// it is given, so that a request for an entry that does not exist shows.
class LayoutList : public MainView {
 public:
  // Records every index it is asked for and runs onSelect before CountryIndex changes, then loads
  // that layout's tables, so tests can check both the request and the order.
  LayoutList(Configuration& cfg, Layouts& layouts) : cfg_(cfg), layouts_(layouts) {}
  void SelectCountry(int index) override {
    requested.push_back(index);
    if (onSelect) onSelect();
    cfg_.CountryIndex = static_cast<std::int16_t>(index);
    layouts_.LoadCountryTables(index);
  }
  void SetStatusText(const std::string&) override {}

  std::vector<int> requested;
  std::function<void()> onSelect;

 private:
  Configuration& cfg_;
  Layouts& layouts_;
};

// Unpacks cfg.DeviceImage with a layout list of its own.
void Unpack(Configuration& cfg, Layouts& layouts) {
  // Runs ImageToSettings with a throwaway list, for tests that only look at the resulting
  // configuration.
  LayoutList list(cfg, layouts);
  ImageToSettings(cfg, layouts, list);
}

// ---------------------------------------------------------------------------
// A configuration with every field non-zero somewhere. Every definition is one
// that the layout tables can show, so that rebuilding the texts keeps it.

constexpr Byte kLetters[26] = {0x1C, 0x32, 0x21, 0x23, 0x24, 0x2B, 0x34, 0x33, 0x43, 0x3B, 0x42, 0x4B, 0x3A,
                               0x31, 0x44, 0x4D, 0x15, 0x2D, 0x1B, 0x2C, 0x3C, 0x2A, 0x1D, 0x22, 0x35, 0x1A};

// The kind is chosen by (n + variant) % 5: a single plain definition, a two-code string, a Shift
// group followed by 0x29, a special single from kSpecial, or a long macro string. For n 5 and
// variant 1 the kind is 1, a string of kLetters[22] = 0x1D and kLetters[11] = 0x4B.
KeyDefinition SampleDefinition(int n, int variant) {
  using namespace MacroCode;
  const Byte a = kLetters[(n * 3 + variant * 7) % 26];
  const Byte b = kLetters[(n * 5 + variant * 11 + 1) % 26];
  switch ((n + variant) % 5) {
    case 0: return Def({a, PrefixPlain});
    case 1: return Def({0, 0, a, b});
    case 2: return Def({0, 0, ShiftLPress, a, ShiftRelease, 0x29});
    case 3: {
      // clang-format off
      static constexpr std::pair<Byte, Byte> kSpecial[] = {
          {0x6B, PrefixE0}, {0x75, PrefixE0}, {0x7C, PrefixPrintScreen}, {0x77, PrefixPause}, {0x00, PrefixNull}};
      const auto& s = kSpecial[n % 5];
      return Def({s.first, s.second});
    }
    default:
      return Def({0, 0, CtrlPress, a, CtrlRelease, AltRPress, b, AltRRelease, AltLPress, a, AltLRelease, Left, Up});
  }
}

// Fills every byte from index 2 on, so key 1's layer 1 uses the whole string part of a definition.
KeyDefinition ThirtyCodes() {
  KeyDefinition d{};
  for (std::size_t i = 2; i < d.size(); ++i) d[i] = kLetters[i % 26];
  return d;
}

KeyDefinition Layer1(int k) { return k == 1 ? ThirtyCodes() : SampleDefinition(k, 1); }
KeyDefinition Layer2(int k) { return SampleDefinition(k, 2); }
// Lock positions use seeds 70 and up with variant 3, so their definitions differ from the key
// definitions.
KeyDefinition LockCode(int p) { return SampleDefinition(p + 70, 3); }

// Reader affixes: group g (MsrData, Track1, Track2, Track3, JisII) has the
// seeds 30 + 4g (character preamble), +1 (character postamble), +2 (scan
// preamble), +3 (scan postamble).
void FillAffixes(MsrAffixes& a, int g) {
  // For group g the seeds are 30 + 4g to 33 + 4g; Track2 (g 2) gets 38, 39, 40 and 41.
  a.CodePreamble = Pattern<8>(30 + 4 * g);
  a.CodePostamble = Pattern<8>(31 + 4 * g);
  a.ScanPreamble = Pattern<10>(32 + 4 * g);
  a.ScanPostamble = Pattern<10>(33 + 4 * g);
}

// Each value is chosen to fit its packed byte exactly: 2895 = 15 * 193 and 1500 = 15 * 100, so
// they survive the division and multiplication by 15.
Configuration FullConfig() {
  Configuration c;
  c.CountryIndex = CountryUK;
  for (int k = 1; k <= kKeyCount; ++k) {
    c.Keys[k].KeyNo = static_cast<std::int16_t>(k);
    c.Keys[k].Code1 = Layer1(k);
    c.Keys[k].Code2 = Layer2(k);
  }
  c.KeyDelay = 7;
  c.RepeatEnable = true;
  c.CharacterDelay = 9;
  c.ToneFreq = 2895;
  c.ToneVol = 12;
  c.ToneDura = 200;
  c.ToneFreqReader = 1500;
  c.ToneVolReader = 5;
  c.LayerKeyPos = 33;

  auto& lock = c.KeyLockConfig;
  // False here, because true is what a zero byte reads as.
  lock.LockControl = false;
  lock.Preamble = Pattern<32>(20);
  lock.Postamble = Pattern<32>(21);
  for (int p = 0; p < kLockPositionCount; ++p) {
    lock.Positions[p].PositionNo = static_cast<std::int16_t>(p);
    lock.Positions[p].Code = LockCode(p);
    lock.Positions[p].Scan = Pattern<32>(p + 1);
  }

  auto& m = c.MsrConfig;
  m.OutLrc = m.SendStart = m.ReadOkBeep = m.ReadErrorBeep = true;
  m.Track1Out = m.Track2Out = m.Track3Out = m.CdlEnable = m.OutScan = true;
  // MsrBreak is chosen because MsrBoth is what a zero output byte reads as.
  m.OutMakeBreak = MsrBreak;
  FillAffixes(m.MsrData, 0);
  FillAffixes(m.Track1, 1);
  FillAffixes(m.Track2, 2);
  FillAffixes(m.Track3, 3);
  FillAffixes(m.JisII, 4);

  auto& r = c.RfidConfig;
  r.CodePreamble = Pattern<16>(50);
  r.CodePostamble = Pattern<16>(51);
  r.ScanPreamble = Pattern<16>(52);
  r.ScanPostamble = Pattern<16>(53);
  r.OutMakeBreak = RfidBreak;
  r.OutScan = true;
  return c;
}

// The image the keyboard expects for FullConfig.
DeviceImageBytes FullImage() {
  // Layer 1 definitions start at 0x0000 and layer 2 at 0x1000, 0x20 bytes per key, key k at 0x20 *
  // (k - 1).
  DeviceImageBytes e{};
  for (int k = 1; k <= kKeyCount; ++k) {
    Put(e, 0x0000 + 0x20 * (k - 1), Layer1(k));
    Put(e, 0x1000 + 0x20 * (k - 1), Layer2(k));
  }
  e[0x2000] = 7;
  // Repeat on is stored as 01, and the layout byte is 0x30 plus the layout index.
  e[0x2001] = 0x01;
  e[0x2002] = 0x31;
  e[0x2003] = 9;
  // 2895 / 15 = 193 = 0xC1.
  e[0x2010] = 0xC1;  // 2895 / 15
  e[0x2011] = 12;
  e[0x2012] = 200;
  e[0x2013] = 100;  // 1500 / 15
  e[0x2014] = 5;
  e[0x2020] = 33;
  // Lock position codes start at 0x2100 and their scan strings at 0x2200, 0x20 bytes apart.
  for (int p = 0; p < 8; ++p) {
    Put(e, 0x2100 + 0x20 * p, LockCode(p));
    Put(e, 0x2200 + 0x20 * p, Pattern<32>(p + 1));
  }
  Put(e, 0x2300, Pattern<32>(20));
  Put(e, 0x2320, Pattern<32>(21));
  // LockControl false is stored as 01, since only 00 reads back as true.
  e[0x2340] = 0x01;  // "Scan Code String"

  // 0x80 is the OK beep flag.
  e[0x2402] = 0x80;
  Put(e, 0x2403, Pattern<8>(30));  // MsrData characters
  Put(e, 0x240B, Pattern<8>(31));
  // 0x2F = 01 + 02 + 04 + 08 + 20: the three track flags, SendStart and CdlEnable all set.
  e[0x2431] = 0x2F;
  // 0x2446 holds the error beep flag as 01.
  e[0x2446] = 0x01;
  // The character affixes are grouped by kind, not by track: the preambles of Tracks 1 to 3 (seeds
  // 34, 38, 42) come first, then their postambles (35, 39, 43).
  Put(e, 0x2447, Pattern<8>(34));  // track preambles 1, 2, 3
  Put(e, 0x244F, Pattern<8>(38));
  Put(e, 0x2457, Pattern<8>(42));
  Put(e, 0x245F, Pattern<8>(35));  // track postambles 1, 2, 3
  Put(e, 0x2467, Pattern<8>(39));
  Put(e, 0x246F, Pattern<8>(43));
  // 0x0D = 01 scan codes + 08 LRC + 04 break codes.
  e[0x2480] = 0x0D;                  // scan, LRC, break codes
  // Ten bytes each, preamble then postamble, for MsrData, Track1, Track2, Track3 and JisII in
  // turn, with seeds 32/33, 36/37, 40/41, 44/45 and 48/49.
  Put(e, 0x2482, Pattern<10>(32));  // scan affixes, preamble and postamble per group
  Put(e, 0x248C, Pattern<10>(33));
  Put(e, 0x2496, Pattern<10>(36));
  Put(e, 0x24A0, Pattern<10>(37));
  Put(e, 0x24AA, Pattern<10>(40));
  Put(e, 0x24B4, Pattern<10>(41));
  Put(e, 0x24BE, Pattern<10>(44));
  Put(e, 0x24C8, Pattern<10>(45));
  Put(e, 0x24D2, Pattern<10>(48));
  Put(e, 0x24DC, Pattern<10>(49));
  // The JIS-II character affixes (seeds 46 and 47) follow the scan block, away from the other
  // character affixes.
  Put(e, 0x24E6, Pattern<8>(46));  // JIS-II characters
  Put(e, 0x24EE, Pattern<8>(47));

  // RFID affixes take 16 bytes each, from 0x2500 to 0x253F.
  Put(e, 0x2500, Pattern<16>(50));
  Put(e, 0x2510, Pattern<16>(51));
  Put(e, 0x2520, Pattern<16>(52));
  Put(e, 0x2530, Pattern<16>(53));
  // 0x05 = 01 scan codes + 04 break codes.
  e[0x2540] = 0x05;  // scan, break codes
  return e;
}

// Compares the four affix arrays of one reader group.
void ExpectSameAffixes(const MsrAffixes& got, const MsrAffixes& want) {
  EXPECT_EQ(got.CodePreamble, want.CodePreamble);
  EXPECT_EQ(got.CodePostamble, want.CodePostamble);
  EXPECT_EQ(got.ScanPreamble, want.ScanPreamble);
  EXPECT_EQ(got.ScanPostamble, want.ScanPostamble);
}

// Every value the image carries (texts aside).
void ExpectSameSettings(const Configuration& got, const Configuration& want) {
  // Key texts are not compared; KeyNo must equal the key number whatever want holds, and likewise
  // PositionNo the position index.
  for (int k = 1; k <= kKeyCount; ++k) {
    SCOPED_TRACE("key " + std::to_string(k));
    EXPECT_EQ(got.Keys[k].KeyNo, k);
    EXPECT_EQ(got.Keys[k].Code1, want.Keys[k].Code1);
    EXPECT_EQ(got.Keys[k].Code2, want.Keys[k].Code2);
  }
  EXPECT_EQ(got.CountryIndex, want.CountryIndex);
  EXPECT_EQ(got.KeyDelay, want.KeyDelay);
  EXPECT_EQ(got.RepeatEnable, want.RepeatEnable);
  EXPECT_EQ(got.CharacterDelay, want.CharacterDelay);
  EXPECT_EQ(got.ToneFreq, want.ToneFreq);
  EXPECT_EQ(got.ToneVol, want.ToneVol);
  EXPECT_EQ(got.ToneDura, want.ToneDura);
  EXPECT_EQ(got.ToneFreqReader, want.ToneFreqReader);
  EXPECT_EQ(got.ToneVolReader, want.ToneVolReader);
  EXPECT_EQ(got.LayerKeyPos, want.LayerKeyPos);

  const auto& gl = got.KeyLockConfig;
  const auto& wl = want.KeyLockConfig;
  EXPECT_EQ(gl.LockControl, wl.LockControl);
  EXPECT_EQ(gl.Preamble, wl.Preamble);
  EXPECT_EQ(gl.Postamble, wl.Postamble);
  for (int p = 0; p < kLockPositionCount; ++p) {
    SCOPED_TRACE("position " + std::to_string(p));
    EXPECT_EQ(gl.Positions[p].PositionNo, p);
    EXPECT_EQ(gl.Positions[p].Code, wl.Positions[p].Code);
    EXPECT_EQ(gl.Positions[p].Scan, wl.Positions[p].Scan);
  }

  const auto& gm = got.MsrConfig;
  const auto& wm = want.MsrConfig;
  EXPECT_EQ(gm.OutLrc, wm.OutLrc);
  EXPECT_EQ(gm.SendStart, wm.SendStart);
  EXPECT_EQ(gm.ReadOkBeep, wm.ReadOkBeep);
  EXPECT_EQ(gm.ReadErrorBeep, wm.ReadErrorBeep);
  EXPECT_EQ(gm.Track1Out, wm.Track1Out);
  EXPECT_EQ(gm.Track2Out, wm.Track2Out);
  EXPECT_EQ(gm.Track3Out, wm.Track3Out);
  EXPECT_EQ(gm.CdlEnable, wm.CdlEnable);
  EXPECT_EQ(gm.OutScan, wm.OutScan);
  EXPECT_EQ(gm.OutMakeBreak, wm.OutMakeBreak);
  ExpectSameAffixes(gm.MsrData, wm.MsrData);
  ExpectSameAffixes(gm.Track1, wm.Track1);
  ExpectSameAffixes(gm.Track2, wm.Track2);
  ExpectSameAffixes(gm.Track3, wm.Track3);
  ExpectSameAffixes(gm.JisII, wm.JisII);

  const auto& gr = got.RfidConfig;
  const auto& wr = want.RfidConfig;
  EXPECT_EQ(gr.CodePreamble, wr.CodePreamble);
  EXPECT_EQ(gr.CodePostamble, wr.CodePostamble);
  EXPECT_EQ(gr.ScanPreamble, wr.ScanPreamble);
  EXPECT_EQ(gr.ScanPostamble, wr.ScanPostamble);
  EXPECT_EQ(gr.OutMakeBreak, wr.OutMakeBreak);
  EXPECT_EQ(gr.OutScan, wr.OutScan);
}

// ---------------------------------------------------------------------------
// The whole map.

TEST(DeviceImage, FullConfigurationPacksAtEveryOffsetAndNowhereElse) {
  // Every byte of the packed image must match the expected map, so a field written to a wrong
  // offset or a stray byte both fail.
  Configuration c = FullConfig();
  SettingsToImage(c);
  EXPECT_EQ(Diff(c.DeviceImage, FullImage()), "");
}

TEST(DeviceImage, FullImageUnpacksIntoEveryField) {
  // Unpacking must ask for the layout once, load its tables and fill every field of FullConfig
  // back in.
  Configuration c;
  c.DeviceImage = FullImage();
  Layouts layouts;
  LayoutList list(c, layouts);
  ImageToSettings(c, layouts, list);

  EXPECT_EQ(list.requested, std::vector<int>{CountryUK});
  EXPECT_EQ(layouts.LoadedCountry(), CountryUK);
  ExpectSameSettings(c, FullConfig());
}

// The image is cleared before repacking, so every byte of the second image comes from the settings
// rebuilt by unpacking.
TEST(DeviceImage, PackUnpackPackGivesTheSameImage) {
  Configuration first = FullConfig();
  SettingsToImage(first);

  Configuration second;
  second.DeviceImage = first.DeviceImage;
  Layouts layouts;
  Unpack(second, layouts);
  ClearDeviceImage(second);
  SettingsToImage(second);

  EXPECT_EQ(Diff(second.DeviceImage, first.DeviceImage), "");
}

// The configuration right after start-up, as "Program All Devices" packs it:
// only the numeric-pad keys, the delays, the layout and the reader's output
// way (make codes) are non-zero.
struct StartupCase {
  std::int16_t country;
  std::map<std::size_t, Byte> nonZero;  // layer-1 offsets of the pad keys, then the parameters
};

// Expected non-zero bytes of the pad keys in both layers. Outside France a single definition puts
// the code at offset 0, and key 66 puts it at 2 and 3. France writes 0x12, the code (twice for key
// 66) and 0x99 from offset 2; key 28's layer 1 at 0x360 gets 0x12 at 0x362, 0x3D at 0x363 and 0x99
// at 0x364.
std::map<std::size_t, Byte> PadBytes(bool french) {
  // key, code; key 66 is the "0" key twice.
  static constexpr std::pair<int, Byte> kPad[] = {{28, 0x3D}, {29, 0x3E}, {30, 0x46}, {40, 0x25},
                                                  {41, 0x2E}, {42, 0x36}, {52, 0x16}, {53, 0x1E},
                                                  {54, 0x26}, {64, 0x45}, {65, 0x49}, {66, 0x45}};
  std::map<std::size_t, Byte> m;
  for (auto [key, code] : kPad) {
    if (french && key == 65) code = 0x41;
    for (std::size_t layer : {0x0000u, 0x1000u}) {
      const std::size_t at = layer + 0x20 * static_cast<std::size_t>(key - 1);
      if (!french && key != 66) {
        m[at] = code;
      } else if (!french) {
        // clang-format on
        m[at + 2] = m[at + 3] = code;
      } else {
        m[at + 2] = 0x12;  // Shift(L) ... release
        m[at + 3] = code;
        if (key == 66) m[at + 4] = code;
        m[at + (key == 66 ? 5 : 4)] = 0x99;
      }
    }
  }
  return m;
}

class StartupImage : public ::testing::TestWithParam<std::int16_t> {};

// Besides the pad keys only four bytes may be set: key delay 01, the layout byte, character delay
// 02 and the reader output byte 02 (make codes).
TEST_P(StartupImage, HoldsOnlyThePadKeysAndTheStartValues) {
  const std::int16_t country = GetParam();
  Configuration c;
  Layouts layouts;
  test::StartUp(c, layouts, country);
  SetDefaultKeypad(c);
  SettingsToImage(c);

  auto want = PadBytes(country == CountryFrance);
  want[0x2000] = 0x01;
  // US is index 0, giving 0x30; Japan, index 7, gives 0x37.
  want[0x2002] = static_cast<Byte>(0x30 + country);
  want[0x2003] = 0x02;
  want[0x2480] = 0x02;
  DeviceImageBytes expected{};
  for (auto [at, b] : want) expected[at] = b;
  EXPECT_EQ(Diff(c.DeviceImage, expected), "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, StartupImage, ::testing::Values(CountryUS, CountryFrance, CountryJapan));

// ---------------------------------------------------------------------------
// Key parameters.

struct ParamPackCase {
  const char* name;
  // A pointer to a member, so one test body serves every 16-bit parameter.
  std::int16_t Configuration::*field;
  std::size_t offset;
  int value;
  Byte stored;
};

// Shows the case name in gtest's failure output instead of the raw bytes.
void PrintTo(const ParamPackCase& c, std::ostream* os) { *os << c.name; }

class ParamPacking : public ::testing::TestWithParam<ParamPackCase> {};

TEST_P(ParamPacking, StoresOneByte) {
  const auto& p = GetParam();
  Configuration c;
  // Tone frequencies are stored divided by 15: 2899 gives 193 (0xC1), 14 gives 0 and 3839 gives
  // 255. 3840 would give 256, so it is brought to 0xC1 instead. Negatives become 0, an
  // out-of-range KeyDelay becomes 0x0A or 0x01, and an unknown layout becomes 0x30.
  c.*(p.field) = static_cast<std::int16_t>(p.value);
  SettingsToImage(c);
  // Only the parameter's own offset is checked.
  EXPECT_EQ(c.DeviceImage[p.offset], p.stored);
}

// A value that fits its byte is stored as it is, also when a window would not
// allow it; one that does not fit is brought into its window's range instead
// of being cut to its low byte.
INSTANTIATE_TEST_SUITE_P(
    Values, ParamPacking,
    // clang-format off
    ::testing::Values(
        ParamPackCase{"KeyDelayMax", &Configuration::KeyDelay, 0x2000, 10, 0x0A},
        ParamPackCase{"KeyDelayFitsByte", &Configuration::KeyDelay, 0x2000, 50, 0x32},
        ParamPackCase{"KeyDelayZeroFitsByte", &Configuration::KeyDelay, 0x2000, 0, 0x00},
        ParamPackCase{"KeyDelay256", &Configuration::KeyDelay, 0x2000, 256, 0x0A},
        ParamPackCase{"KeyDelayNegative", &Configuration::KeyDelay, 0x2000, -1, 0x01},
        ParamPackCase{"CharacterDelay", &Configuration::CharacterDelay, 0x2003, 10, 0x0A},
        ParamPackCase{"CharacterDelay300", &Configuration::CharacterDelay, 0x2003, 300, 0x0A},
        ParamPackCase{"CharacterDelayNegative", &Configuration::CharacterDelay, 0x2003, -5, 0x00},
        ParamPackCase{"ToneFreq2899", &Configuration::ToneFreq, 0x2010, 2899, 0xC1},
        ParamPackCase{"ToneFreq14", &Configuration::ToneFreq, 0x2010, 14, 0x00},
        ParamPackCase{"ToneFreq15", &Configuration::ToneFreq, 0x2010, 15, 0x01},
        ParamPackCase{"ToneFreq3839FitsByte", &Configuration::ToneFreq, 0x2010, 3839, 0xFF},
        ParamPackCase{"ToneFreq3840", &Configuration::ToneFreq, 0x2010, 3840, 0xC1},
        ParamPackCase{"ToneFreqMax16Bit", &Configuration::ToneFreq, 0x2010, 32767, 0xC1},
        ParamPackCase{"ToneFreqNegative", &Configuration::ToneFreq, 0x2010, -7, 0x00},
        ParamPackCase{"ToneFreqReader2899", &Configuration::ToneFreqReader, 0x2013, 2899, 0xC1},
        ParamPackCase{"ToneFreqReader5000", &Configuration::ToneFreqReader, 0x2013, 5000, 0xC1},
        ParamPackCase{"ToneFreqReaderNegative", &Configuration::ToneFreqReader, 0x2013, -32768, 0x00},
        ParamPackCase{"ToneVol", &Configuration::ToneVol, 0x2011, 15, 0x0F},
        ParamPackCase{"ToneVol1000", &Configuration::ToneVol, 0x2011, 1000, 0x0F},
        ParamPackCase{"ToneVolNegative", &Configuration::ToneVol, 0x2011, -1, 0x00},
        ParamPackCase{"ToneVolReader256", &Configuration::ToneVolReader, 0x2014, 256, 0x0F},
        ParamPackCase{"ToneDura", &Configuration::ToneDura, 0x2012, 223, 0xDF},
        ParamPackCase{"ToneDura224FitsByte", &Configuration::ToneDura, 0x2012, 224, 0xE0},
        ParamPackCase{"ToneDura300", &Configuration::ToneDura, 0x2012, 300, 0xDF},
        ParamPackCase{"LayerKeyPos", &Configuration::LayerKeyPos, 0x2020, 68, 0x44},
        ParamPackCase{"LayerKeyPos256", &Configuration::LayerKeyPos, 0x2020, 256, 0x44},
        ParamPackCase{"LayerKeyPosNegative", &Configuration::LayerKeyPos, 0x2020, -1, 0x00},
        ParamPackCase{"CountryJapan", &Configuration::CountryIndex, 0x2002, 7, 0x37},
        ParamPackCase{"CountryUnknownIsUS", &Configuration::CountryIndex, 0x2002, 8, 0x30},
        ParamPackCase{"CountryNegativeIsUS", &Configuration::CountryIndex, 0x2002, -1, 0x30}),
    [](const auto& info) { return std::string(info.param.name); });

struct ParamUnpackCase {
  const char* name;
  std::int16_t Configuration::*field;
  std::size_t offset;
  Byte stored;
  int value;
};

// Shows the case name in gtest's failure output.
void PrintTo(const ParamUnpackCase& c, std::ostream* os) { *os << c.name; }

class ParamUnpacking : public ::testing::TestWithParam<ParamUnpackCase> {};

TEST_P(ParamUnpacking, ReadsTheByte) {
  const auto& p = GetParam();
  Configuration c;
  // A valid layout byte is set, so unpacking loads US tables and only the tested byte differs.
  c.DeviceImage[0x2002] = 0x30;
  c.DeviceImage[p.offset] = p.stored;
  Layouts layouts;
  Unpack(c, layouts);
  // Frequencies are read back times 15: 0xC1 gives 2895 and 0xFF gives 3825; the other bytes are
  // read as they stand.
  EXPECT_EQ(c.*(p.field), p.value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParamUnpacking,
    ::testing::Values(ParamUnpackCase{"KeyDelay", &Configuration::KeyDelay, 0x2000, 0xFF, 255},
                      ParamUnpackCase{"CharacterDelay", &Configuration::CharacterDelay, 0x2003, 0x0A, 10},
                      ParamUnpackCase{"ToneFreqC1", &Configuration::ToneFreq, 0x2010, 0xC1, 2895},
                      ParamUnpackCase{"ToneFreqFF", &Configuration::ToneFreq, 0x2010, 0xFF, 3825},
                      ParamUnpackCase{"ToneFreqReaderC1", &Configuration::ToneFreqReader, 0x2013, 0xC1, 2895},
                      ParamUnpackCase{"ToneVol", &Configuration::ToneVol, 0x2011, 0x0F, 15},
                      ParamUnpackCase{"ToneDura", &Configuration::ToneDura, 0x2012, 0xDF, 223},
                      ParamUnpackCase{"ToneVolReader", &Configuration::ToneVolReader, 0x2014, 0x0E, 14},
                      ParamUnpackCase{"LayerKeyPos", &Configuration::LayerKeyPos, 0x2020, 0x44, 68}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The layout byte.

class LayoutByte : public ::testing::TestWithParam<std::pair<Byte, int>> {};

TEST_P(LayoutByte, SelectsAnEntryOfTheList) {
  const auto [stored, country] = GetParam();
  Configuration c;
  // Starting from Germany makes a US result show that the byte was read, not left over.
  c.CountryIndex = CountryGermany;
  c.DeviceImage[0x2002] = stored;
  Layouts layouts;
  LayoutList list(c, layouts);
  ImageToSettings(c, layouts, list);

  // 0x30 to 0x37 select index 0 to 7; 0x38, 0x2F, 0x00 and 0xFF fall back to US.
  EXPECT_EQ(list.requested, std::vector<int>{country});
  EXPECT_EQ(c.CountryIndex, country);
  EXPECT_EQ(layouts.LoadedCountry(), country);
}

// A byte that names no layout (an image from a damaged or foreign memory)
// gives US, the layout the switch uses for unknown numbers.
INSTANTIATE_TEST_SUITE_P(Bytes, LayoutByte,
                         ::testing::Values(std::pair<Byte, int>{0x30, CountryUS}, std::pair<Byte, int>{0x32, CountryFrance},
                                           std::pair<Byte, int>{0x37, CountryJapan}, std::pair<Byte, int>{0x38, CountryUS},
                                           std::pair<Byte, int>{0x2F, CountryUS}, std::pair<Byte, int>{0x00, CountryUS},
                                           std::pair<Byte, int>{0xFF, CountryUS}));

TEST(DeviceImage, LayoutIsSelectedBeforeAnyKeyIsTouched) {
  Configuration c = FullConfig();
  c.Keys[5].Name1 = "old";
  ClearDeviceImage(c);
  c.DeviceImage[0x2002] = 0x33;
  Layouts layouts;
  LayoutList list(c, layouts);
  bool untouched = false;
  // Runs inside SelectCountry, before CountryIndex changes, and records whether key 5 still holds
  // its old name and code at that moment.
  list.onSelect = [&] { untouched = c.Keys[5].Name1 == "old" && c.Keys[5].Code1 == Layer1(5); };
  ImageToSettings(c, layouts, list);

  EXPECT_TRUE(untouched);
  EXPECT_EQ(c.CountryIndex, CountryGermany);
  // 0x33 selects Germany, and the zero image then clears key 5's code.
  EXPECT_EQ(c.Keys[5].Code1, KeyDefinition{});
}

// ---------------------------------------------------------------------------
// Flags, the track bit field and the output bytes.

struct FlagCase {
  // A getter function is used because the flags sit at different depths of the configuration.
  const char* name;
  std::size_t offset;
  Byte stored;
  bool (*get)(const Configuration&);
  bool value;
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class FlagUnpacking : public ::testing::TestWithParam<FlagCase> {};

// Each flag is true only for one exact byte: 01 for repeat and the error beep, 80 for the OK beep;
// LockControl is true only for 00, so 01 and 80 read as false.
TEST_P(FlagUnpacking, IsTrueOnlyForItsOwnByte) {
  const auto& p = GetParam();
  Configuration c;
  c.DeviceImage[0x2002] = 0x30;
  c.DeviceImage[p.offset] = p.stored;
  Layouts layouts;
  Unpack(c, layouts);
  EXPECT_EQ(p.get(c), p.value);
}

// Getters handed to FlagUnpacking, one per flag.
bool Repeat(const Configuration& c) { return c.RepeatEnable; }
bool ErrorBeep(const Configuration& c) { return c.MsrConfig.ReadErrorBeep; }
bool OkBeep(const Configuration& c) { return c.MsrConfig.ReadOkBeep; }
bool AsciiLock(const Configuration& c) { return c.KeyLockConfig.LockControl; }

INSTANTIATE_TEST_SUITE_P(
    Bytes, FlagUnpacking,
    ::testing::Values(FlagCase{"Repeat01", 0x2001, 0x01, Repeat, true}, FlagCase{"Repeat02", 0x2001, 0x02, Repeat, false},
                      FlagCase{"RepeatFF", 0x2001, 0xFF, Repeat, false},
                      FlagCase{"ErrorBeep01", 0x2446, 0x01, ErrorBeep, true},
                      FlagCase{"ErrorBeep02", 0x2446, 0x02, ErrorBeep, false},
                      FlagCase{"OkBeep80", 0x2402, 0x80, OkBeep, true}, FlagCase{"OkBeep81", 0x2402, 0x81, OkBeep, false},
                      FlagCase{"OkBeep01", 0x2402, 0x01, OkBeep, false},
                      FlagCase{"LockControl00", 0x2340, 0x00, AsciiLock, true},
                      FlagCase{"LockControl01", 0x2340, 0x01, AsciiLock, false},
                      FlagCase{"LockControl80", 0x2340, 0x80, AsciiLock, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One flag of the MSR settings and its bit in the track byte at 0x2431.
struct TrackBit {
  bool MsrSettings::*flag;
  Byte bit;
};
constexpr TrackBit kTrackBits[] = {{&MsrSettings::Track1Out, 0x01},
                                   {&MsrSettings::Track2Out, 0x02},
                                   {&MsrSettings::Track3Out, 0x04},
                                   {&MsrSettings::SendStart, 0x08},
                                   {&MsrSettings::CdlEnable, 0x20}};

TEST(DeviceImage, TrackBitFieldHoldsOneBitPerFlag) {
  // Each flag packed on its own sets exactly its bit.
  for (const auto& t : kTrackBits) {
    Configuration c;
    c.MsrConfig.*(t.flag) = true;
    SettingsToImage(c);
    EXPECT_EQ(c.DeviceImage[0x2431], t.bit);
  }

  // Every bit set: the five flags; the bits 10, 40 and 80 mean nothing.
  for (const auto& [stored, value] : {std::pair<Byte, bool>{0xFF, true}, std::pair<Byte, bool>{0xD0, false}}) {
    Configuration c;
    c.DeviceImage[0x2002] = 0x30;
    c.DeviceImage[0x2431] = stored;
    Layouts layouts;
    Unpack(c, layouts);
    for (const auto& t : kTrackBits) EXPECT_EQ(c.MsrConfig.*(t.flag), value) << int(t.bit);
  }
}

// The output byte with the scan flag, the LRC flag and the output way it stands for.
struct MsrOutputCase {
  Byte stored;
  bool outScan;
  bool outLrc;
  Byte way;
};

class MsrOutputByte : public ::testing::TestWithParam<MsrOutputCase> {};

// Bit 01 is scan codes, 08 is LRC, 02 is make and 04 is break; 02 wins when both way bits are set,
// and neither gives MsrBoth.
TEST_P(MsrOutputByte, Unpacks) {
  const auto& p = GetParam();
  Configuration c;
  c.DeviceImage[0x2002] = 0x30;
  c.DeviceImage[0x2480] = p.stored;
  Layouts layouts;
  Unpack(c, layouts);
  EXPECT_EQ(c.MsrConfig.OutScan, p.outScan);
  EXPECT_EQ(c.MsrConfig.OutLrc, p.outLrc);
  EXPECT_EQ(c.MsrConfig.OutMakeBreak, p.way);
}

// 06 (both way bits) reads as make codes, 00 as both.
INSTANTIATE_TEST_SUITE_P(Bytes, MsrOutputByte,
                         ::testing::Values(MsrOutputCase{0x00, false, false, MsrBoth},
                                           MsrOutputCase{0x02, false, false, MsrMake},
                                           MsrOutputCase{0x04, false, false, MsrBreak},
                                           MsrOutputCase{0x06, false, false, MsrMake},
                                           MsrOutputCase{0x01, true, false, MsrBoth},
                                           MsrOutputCase{0x08, false, true, MsrBoth},
                                           MsrOutputCase{0x0F, true, true, MsrMake},
                                           MsrOutputCase{0xF4, false, false, MsrBreak}));

TEST(DeviceImage, MsrOutputBytePacks) {
  // A way other than make or break (MsrBoth, or 7) adds no way bit; 0x0B = 01 scan + 08 LRC + 02
  // make.
  for (const auto& p : {MsrOutputCase{0x02, false, false, MsrMake}, MsrOutputCase{0x04, false, false, MsrBreak},
                        MsrOutputCase{0x00, false, false, MsrBoth}, MsrOutputCase{0x0B, true, true, MsrMake},
                        MsrOutputCase{0x09, true, true, MsrBoth}, MsrOutputCase{0x00, false, false, 7}}) {
    Configuration c;
    c.MsrConfig.OutScan = p.outScan;
    c.MsrConfig.OutLrc = p.outLrc;
    c.MsrConfig.OutMakeBreak = p.way;
    SettingsToImage(c);
    EXPECT_EQ(c.DeviceImage[0x2480], p.stored) << "way " << int(p.way);
  }
}

struct RfidOutputCase {
  Byte stored;
  bool outScan;
  Byte way;
};

TEST(DeviceImage, RfidOutputByteUnpacks) {
  // 07 reads as scan codes and both (both way bits leave the cleared value).
  for (const auto& p : {RfidOutputCase{0x00, false, RfidBoth}, RfidOutputCase{0x01, true, RfidBoth},
                        RfidOutputCase{0x02, false, RfidMake}, RfidOutputCase{0x04, false, RfidBreak},
                        RfidOutputCase{0x05, true, RfidBreak}, RfidOutputCase{0x06, false, RfidBoth},
                        RfidOutputCase{0x07, true, RfidBoth}}) {
    Configuration c;
    // RfidMake is set first, so a byte with both way bits shows it falls back to RfidBoth rather
    // than keeping the old way.
    c.RfidConfig.OutMakeBreak = RfidMake;
    c.DeviceImage[0x2002] = 0x30;
    c.DeviceImage[0x2540] = p.stored;
    Layouts layouts;
    Unpack(c, layouts);
    EXPECT_EQ(c.RfidConfig.OutScan, p.outScan) << int(p.stored);
    EXPECT_EQ(c.RfidConfig.OutMakeBreak, p.way) << int(p.stored);
  }
}

// 01 is scan codes, 02 make and 04 break; the ways 6 and 3 are treated like RfidBoth.
TEST(DeviceImage, RfidOutputBytePacks) {
  // An output way other than 02 and 04 adds nothing.
  for (const auto& p : {RfidOutputCase{0x02, false, RfidMake}, RfidOutputCase{0x04, false, RfidBreak},
                        RfidOutputCase{0x00, false, RfidBoth}, RfidOutputCase{0x01, true, RfidBoth},
                        RfidOutputCase{0x05, true, RfidBreak}, RfidOutputCase{0x00, false, 6},
                        RfidOutputCase{0x01, true, 3}}) {
    Configuration c;
    c.RfidConfig.OutScan = p.outScan;
    c.RfidConfig.OutMakeBreak = p.way;
    SettingsToImage(c);
    EXPECT_EQ(c.DeviceImage[0x2540], p.stored) << "way " << int(p.way);
  }
}

// ---------------------------------------------------------------------------
// Unpacking replaces the whole configuration.

TEST(DeviceImage, UnpackingAClearedImageLeavesNothingOfTheOldConfiguration) {
  // Names are filled with "old" so that leftover texts would show after unpacking.
  Configuration c = FullConfig();
  for (int k = 1; k <= kKeyCount; ++k) c.Keys[k].Name1 = c.Keys[k].Name2 = "old";
  for (auto& p : c.KeyLockConfig.Positions) p.Name = "old";
  ClearDeviceImage(c);
  c.DeviceImage[0x2002] = 0x30;
  Layouts layouts;
  Unpack(c, layouts);

  // Against a default configuration, LockControl true and MsrBoth are the values that zero bytes
  // read as.
  Configuration want;  // all zero, with the values a zero byte stands for
  want.KeyLockConfig.LockControl = true;
  want.MsrConfig.OutMakeBreak = MsrBoth;
  ExpectSameSettings(c, want);
  for (int k = 1; k <= kKeyCount; ++k) {
    // The numeric-pad keys' names are not checked here.
    if (std::find(kNumericPadKeys.begin(), kNumericPadKeys.end(), k) != kNumericPadKeys.end()) continue;
    EXPECT_EQ(c.Keys[k].Name1, "") << k;
    EXPECT_EQ(c.Keys[k].Name2, "") << k;
  }
  for (const auto& p : c.KeyLockConfig.Positions) EXPECT_EQ(p.Name, "");
}

// ---------------------------------------------------------------------------
// Texts rebuilt from the bytes: the renderer's text of the right kind, and the
// US key names.

struct TextCase {
  // A stored definition, the kind it should be rendered as, its expected US text and the bytes
  // left after rendering.
  const char* name;
  KeyDefinition stored;
  bool single;           // rendered as a single definition, else as a string
  const char* text;      // with the US tables
  KeyDefinition kept;    // the bytes after rendering
};

// Shows the case name in gtest's failure output.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// A single definition with an unknown prefix (0x01) and a Shift group never closed by 0x99 both
// give empty text and a cleared definition, and a byte after the zero that ends a string is
// dropped.
const TextCase kTextCases[] = {
    {"AllZero", KeyDefinition{}, false, "", KeyDefinition{}},
    {"Single", Def({0x1C, 0x00}), true, "a", Def({0x1C, 0x00})},
    {"SingleE0", Def({0x27, 0x80}), true, "Windows(R)", Def({0x27, 0x80})},
    {"SingleNull", Def({0x00, 0x81}), true, "NULL", Def({0x00, 0x81})},
    {"SingleUnknownPrefix", Def({0x1C, 0x01}), true, "", KeyDefinition{}},
    {"String", Def({0, 0, 0x1C, 0x1B}), false, "a s ", Def({0, 0, 0x1C, 0x1B})},
    {"StringStrayAfterEnd", Def({0, 0, 0x1C, 0x1B, 0x00, 0x55}), false, "a s ", Def({0, 0, 0x1C, 0x1B})},
    {"StringShiftGroup", Def({0, 0, 0x12, 0x1C, 0x99}), false, "Shift(L){ A } ", Def({0, 0, 0x12, 0x1C, 0x99})},
    {"StringOpenGroup", Def({0, 0, 0x12, 0x1C}), false, "", KeyDefinition{}},
};

// Where a definition is placed: key 3 layer 1, key 4 layer 2, lock position 6.
struct Placed {
  std::string name;
  KeyDefinition code;
};

// Places one definition at key 3 layer 1 (0x0040), key 4 layer 2 (0x1060) and lock position 6
// (0x22C0), unpacks, and returns the text and bytes of each place.
std::array<Placed, 3> TextsAfterUnpacking(const KeyDefinition& stored, int country) {
  Configuration c;
  Put(c.DeviceImage, 0x0000 + 0x20 * 2, stored);
  Put(c.DeviceImage, 0x1000 + 0x20 * 3, stored);
  Put(c.DeviceImage, 0x2100 + 0x20 * 6, stored);
  c.DeviceImage[0x2002] = static_cast<Byte>(0x30 + country);
  Layouts layouts;
  Unpack(c, layouts);
  return {Placed{c.Keys[3].Name1, c.Keys[3].Code1}, Placed{c.Keys[4].Name2, c.Keys[4].Code2},
          Placed{c.KeyLockConfig.Positions[6].Name, c.KeyLockConfig.Positions[6].Code}};
}

// What the renderer makes of the definition on its own, asked for the kind the
// test names.
std::array<Placed, 3> TextsFromRenderer(const KeyDefinition& stored, bool single, int country) {
  // The kind is given by the test case, not read from the bytes, so comparing with the unpacked
  // texts checks that unpacking picks single or string correctly.
  Configuration c;
  c.CountryIndex = static_cast<std::int16_t>(country);
  Layouts layouts;
  layouts.LoadCountryTables(country);
  ResetKeys(c);
  c.Keys[3].Code1 = stored;
  c.Keys[4].Code2 = stored;
  c.KeyLockConfig.Positions[6].Code = stored;
  using namespace DefinitionKind;
  layouts.ShowKeyDefinition(c, 3, single ? KeySingleLayer1 : KeyStringLayer1);
  layouts.ShowKeyDefinition(c, 4, single ? KeySingleLayer2 : KeyStringLayer2);
  layouts.ShowKeyDefinition(c, 6, single ? LockSingle : LockString);
  return {Placed{c.Keys[3].Name1, c.Keys[3].Code1}, Placed{c.Keys[4].Name2, c.Keys[4].Code2},
          Placed{c.KeyLockConfig.Positions[6].Name, c.KeyLockConfig.Positions[6].Code}};
}

class RebuiltText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RebuiltText, IsTheRenderersTextOfTheRightKind) {
  const auto& p = GetParam();
  // Checked under the US and French tables, since the rendered text depends on the layout.
  for (int country : {CountryUS, CountryFrance}) {
    const auto got = TextsAfterUnpacking(p.stored, country);
    const auto want = TextsFromRenderer(p.stored, p.single, country);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, want[i].name) << "place " << i << ", layout " << country;
      EXPECT_EQ(got[i].code, want[i].code) << "place " << i << ", layout " << country;
    }
    // clang-format on
  }
}

TEST_P(RebuiltText, ShowsTheUsKeyNames) {
  const auto& p = GetParam();
  // Under the US tables each of the three places must show the case's text and keep the case's
  // bytes.
  for (const auto& placed : TextsAfterUnpacking(p.stored, CountryUS)) {
    EXPECT_EQ(placed.name, p.text);
    EXPECT_EQ(placed.code, p.kept);
  }
}

INSTANTIATE_TEST_SUITE_P(Definitions, RebuiltText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceImage, FullConfigurationGetsATextForEveryDefinition) {
  // Every definition in FullImage is one the tables can render, so no name may come out empty.
  Configuration c;
  c.DeviceImage = FullImage();
  Layouts layouts;
  Unpack(c, layouts);
  for (int k = 1; k <= kKeyCount; ++k) {
    EXPECT_NE(c.Keys[k].Name1, "") << k;
    EXPECT_NE(c.Keys[k].Name2, "") << k;
  }
  for (const auto& p : c.KeyLockConfig.Positions) EXPECT_NE(p.Name, "");
}

}  // namespace
}  // namespace zolt
