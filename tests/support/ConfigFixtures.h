// Configurations for tests: the records as start-up leaves them, one with every
// field set, and a readable dump of the records for comparisons.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>

#include "core/Records.h"
#include "files/ConfigFile.h"  // ByteListText
#include "layouts/Layouts.h"

namespace zolt::test {

// The records as start-up leaves them on a system of the given layout.
inline void StartUp(Configuration& cfg, Layouts& layouts, std::int16_t country = CountryUS) {
  cfg = Configuration{};
  SetStartKeyParameters(cfg);
  cfg.CountryIndex = country;
  layouts.LoadCountryTables(country);
  ResetConfiguration(cfg);
}

// Names every stored definition the way a file or the keyboard is read back.
inline void RenderAll(Configuration& cfg, Layouts& layouts) {
  for (int k = 1; k <= kKeyCount; ++k) {
    auto& key = cfg.Keys[k];
    key.Name1.clear();
    key.Name2.clear();
    layouts.ShowKeyDefinition(cfg, k, IsSingleDefinition(key.Code1) ? 1 : 4);
    layouts.ShowKeyDefinition(cfg, k, IsSingleDefinition(key.Code2) ? 2 : 5);
  }
  for (int p = 0; p < kLockPositionCount; ++p) {
    cfg.KeyLockConfig.Positions[p].Name.clear();
    layouts.ShowKeyDefinition(cfg, p, IsSingleDefinition(cfg.KeyLockConfig.Positions[p].Code) ? 6 : 3);
  }
  SetDefaultKeypad(cfg);
}

inline KeyDefinition Definition(std::initializer_list<Byte> head) {
  KeyDefinition d{};
  std::size_t i = 0;
  for (Byte b : head) d[i++] = b;
  return d;
}

// Definitions that every layout can name (US names in brackets).
inline KeyDefinition SampleDefinition(int n) {
  switch (n % 8) {
    case 0: return Definition({0x1C, PrefixPlain});             // a
    case 1: return Definition({0x00, 0x00, 0x1C, 0x1B});        // a s
    case 2: return Definition({0x27, PrefixE0});                // Windows(R)
    case 3: return Definition({0x00, 0x00, 0x12, 0x1C, 0x99});  // Shift(L){ A }
    case 4: return Definition({0x7C, PrefixPrintScreen});       // Print Screen
    case 5: return Definition({0x00, 0x00, 0x14, 0x1C, 0x9A});  // Ctrl(L){ a }
    case 6: return Definition({0x77, PrefixPause});             // Pause
    default: {
      KeyDefinition d{};  // a string of all 30 codes
      for (std::size_t i = 2; i < d.size(); ++i) d[i] = 0x1C;
      return d;
    }
  }
}

template <std::size_t N>
void FillBytes(std::array<Byte, N>& a, int seed) {
  for (std::size_t i = 0; i < N; ++i) a[i] = static_cast<Byte>(seed + 7 * static_cast<int>(i) + 1);
}

// Every field set, every affix full, the reader on "Break Code", RFID on
// break codes; the texts as the renderer of the given layout gives them.
inline void FullConfiguration(Configuration& cfg, Layouts& layouts, std::int16_t country = CountryUS) {
  StartUp(cfg, layouts, country);
  for (int k = 1; k <= kKeyCount; ++k) {
    cfg.Keys[k].Code1 = SampleDefinition(k);
    cfg.Keys[k].Code2 = SampleDefinition(k + 3);
  }
  cfg.KeyDelay = 7;
  cfg.CharacterDelay = 10;
  cfg.RepeatEnable = true;
  cfg.ToneFreq = 2899;
  cfg.ToneVol = 15;
  cfg.ToneDura = 223;
  cfg.ToneFreqReader = 1234;
  cfg.ToneVolReader = 9;
  cfg.LayerKeyPos = 68;

  auto& lock = cfg.KeyLockConfig;
  lock.LockControl = false;
  FillBytes(lock.Preamble, 0x10);
  FillBytes(lock.Postamble, 0x20);
  for (int p = 0; p < kLockPositionCount; ++p) {
    lock.Positions[p].Code = SampleDefinition(p);
    FillBytes(lock.Positions[p].Scan, 0x30 + p);
  }

  auto& msr = cfg.MsrConfig;
  msr.OutLrc = msr.SendStart = msr.ReadOkBeep = msr.ReadErrorBeep = true;
  msr.Track1Out = msr.Track2Out = msr.Track3Out = msr.CdlEnable = msr.OutScan = true;
  msr.OutMakeBreak = MsrBreak;
  int seed = 0x40;
  for (MsrAffixes* g : {&msr.MsrData, &msr.Track1, &msr.Track2, &msr.Track3, &msr.JisII}) {
    FillBytes(g->ScanPreamble, seed++);
    FillBytes(g->CodePreamble, seed++);
    FillBytes(g->ScanPostamble, seed++);
    FillBytes(g->CodePostamble, seed++);
  }

  auto& rfid = cfg.RfidConfig;
  FillBytes(rfid.ScanPreamble, 0x60);
  FillBytes(rfid.CodePreamble, 0x61);
  FillBytes(rfid.ScanPostamble, 0x62);
  FillBytes(rfid.CodePostamble, 0x63);
  rfid.OutMakeBreak = RfidBreak;
  rfid.OutScan = true;

  RenderAll(cfg, layouts);
}

template <std::size_t N>
std::string Hex(const std::array<Byte, N>& a) {
  return ByteListText(a);
}

// Everything a configuration file carries, one field a line, so that a
// failed comparison names the field. PositionNo is left out: start-up leaves
// it 0, reading sets it to the position's index, and nothing reads it.
inline std::string Dump(const Configuration& c) {
  std::ostringstream o;
  for (int k = 1; k <= kKeyCount; ++k) {
    const auto& key = c.Keys[k];
    o << "key " << k << " no " << key.KeyNo << "\n";
    o << "key " << k << " layer 1 [" << key.Name1 << "] " << Hex(key.Code1) << "\n";
    o << "key " << k << " layer 2 [" << key.Name2 << "] " << Hex(key.Code2) << "\n";
  }
  o << "delay " << c.KeyDelay << " char " << c.CharacterDelay << " repeat " << c.RepeatEnable << " country "
    << c.CountryIndex << " tone " << c.ToneFreq << "/" << c.ToneVol << "/" << c.ToneDura << " reader tone "
    << c.ToneFreqReader << "/" << c.ToneVolReader << " layer key " << c.LayerKeyPos << "\n";
  const auto& lock = c.KeyLockConfig;
  o << "lock control " << lock.LockControl << " pre " << Hex(lock.Preamble) << " post " << Hex(lock.Postamble) << "\n";
  for (int p = 0; p < kLockPositionCount; ++p)
    o << "lock " << p << " [" << lock.Positions[p].Name << "] " << Hex(lock.Positions[p].Code) << " scan "
      << Hex(lock.Positions[p].Scan) << "\n";
  const auto& m = c.MsrConfig;
  o << "msr lrc " << m.OutLrc << " start " << m.SendStart << " ok " << m.ReadOkBeep << " err " << m.ReadErrorBeep
    << " t1 " << m.Track1Out << " t2 " << m.Track2Out << " t3 " << m.Track3Out << " cdl " << m.CdlEnable << " scan "
    << m.OutScan << " makebreak " << int(m.OutMakeBreak) << "\n";
  const char* names[] = {"msr", "track1", "track2", "track3", "jisii"};
  const MsrAffixes* groups[] = {&m.MsrData, &m.Track1, &m.Track2, &m.Track3, &m.JisII};
  for (int g = 0; g < 5; ++g)
    o << names[g] << " scan " << Hex(groups[g]->ScanPreamble) << " / " << Hex(groups[g]->ScanPostamble) << " code "
      << Hex(groups[g]->CodePreamble) << " / " << Hex(groups[g]->CodePostamble) << "\n";
  const auto& r = c.RfidConfig;
  o << "rfid scan " << Hex(r.ScanPreamble) << " / " << Hex(r.ScanPostamble) << " code " << Hex(r.CodePreamble) << " / "
    << Hex(r.CodePostamble) << " makebreak " << int(r.OutMakeBreak) << " scan " << r.OutScan << "\n";
  return o.str();
}

}  // namespace zolt::test
