#include "DeviceImage.h"

#include <algorithm>

#include "core/MainView.h"
#include "core/Records.h"
#include "layouts/Layouts.h"

namespace zolt {

namespace {

using namespace ImageMap;

template <std::size_t N>
void Put(DeviceImageBytes& image, std::size_t offset, const std::array<Byte, N>& bytes) {
  static_assert(N <= kDeviceImageSize);
  std::copy_n(bytes.begin(), N, image.begin() + static_cast<std::ptrdiff_t>(offset));
}

template <std::size_t N>
void Get(const DeviceImageBytes& image, std::size_t offset, std::array<Byte, N>& bytes) {
  std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(offset), N, bytes.begin());
}

// The twenty reader affixes and where each one lives. The character affixes
// of the tracks are grouped as three preambles, then three postambles; the
// scan affixes alternate preamble and postamble per group.
template <class Msr, class Visit>
void ForEachMsrAffix(Msr& m, Visit&& visit) {
  visit(MsrDataCodePreamble, m.MsrData.CodePreamble);
  visit(MsrDataCodePostamble, m.MsrData.CodePostamble);
  visit(Track1CodePreamble, m.Track1.CodePreamble);
  visit(Track2CodePreamble, m.Track2.CodePreamble);
  visit(Track3CodePreamble, m.Track3.CodePreamble);
  visit(Track1CodePostamble, m.Track1.CodePostamble);
  visit(Track2CodePostamble, m.Track2.CodePostamble);
  visit(Track3CodePostamble, m.Track3.CodePostamble);
  visit(JisIICodePreamble, m.JisII.CodePreamble);
  visit(JisIICodePostamble, m.JisII.CodePostamble);
  visit(MsrDataScanPreamble, m.MsrData.ScanPreamble);
  visit(MsrDataScanPostamble, m.MsrData.ScanPostamble);
  visit(Track1ScanPreamble, m.Track1.ScanPreamble);
  visit(Track1ScanPostamble, m.Track1.ScanPostamble);
  visit(Track2ScanPreamble, m.Track2.ScanPreamble);
  visit(Track2ScanPostamble, m.Track2.ScanPostamble);
  visit(Track3ScanPreamble, m.Track3.ScanPreamble);
  visit(Track3ScanPostamble, m.Track3.ScanPostamble);
  visit(JisIIScanPreamble, m.JisII.ScanPreamble);
  visit(JisIIScanPostamble, m.JisII.ScanPostamble);
}

template <class Rfid, class Visit>
void ForEachRfidAffix(Rfid& r, Visit&& visit) {
  visit(RfidCodePreamble, r.CodePreamble);
  visit(RfidCodePostamble, r.CodePostamble);
  visit(RfidScanPreamble, r.ScanPreamble);
  visit(RfidScanPostamble, r.ScanPostamble);
}

// A key parameter as its byte. The windows keep every value inside its byte;
// a value from a configuration file that does not fit is brought into the
// range its window allows rather than cut to its low byte.
Byte ParamByte(int value, ParamRange range) {
  if (value < 0 || value > 0xFF) value = std::clamp(value, range.Min, range.Max);
  return static_cast<Byte>(value);
}

// A tone frequency in Hz as its byte: the frequency divided by 15, rounded down.
Byte ToneFreqByte(int hz) {
  if (hz < 0 || hz / ToneStep > 0xFF) hz = std::clamp(hz, ToneFreqRange.Min, ToneFreqRange.Max);
  return static_cast<Byte>(hz / ToneStep);
}

Byte LayoutByte(int countryIndex) { return static_cast<Byte>(kStoredCountryBase + ValidCountry(countryIndex)); }

Byte MsrOutputByte(const MsrSettings& m) {
  Byte b = 0;
  if (m.OutScan) b |= BitOutScan;
  if (m.OutLrc) b |= BitOutLrc;
  if (m.OutMakeBreak == MsrMake) b |= BitOutMake;
  if (m.OutMakeBreak == MsrBreak) b |= BitOutBreak;
  return b;  // both: neither bit
}

Byte RfidOutputByte(const RfidSettings& r) {
  Byte b = r.OutScan ? BitOutScan : 0;
  if (r.OutMakeBreak == RfidMake || r.OutMakeBreak == RfidBreak) b |= r.OutMakeBreak;
  return b;
}

}  // namespace

void SettingsToImage(Configuration& cfg) {
  auto& image = cfg.DeviceImage;

  for (int k = 1; k <= kKeyCount; ++k) {
    const std::size_t at = KeyStride * static_cast<std::size_t>(k - 1);
    Put(image, KeysLayer1 + at, cfg.Keys[k].Code1);
    Put(image, KeysLayer2 + at, cfg.Keys[k].Code2);
  }

  image[KeyDelay] = ParamByte(cfg.KeyDelay, KeyDelayRange);
  image[RepeatEnable] = cfg.RepeatEnable ? 0x01 : 0x00;
  image[CountryIndex] = LayoutByte(cfg.CountryIndex);
  image[CharacterDelay] = ParamByte(cfg.CharacterDelay, CharacterDelayRange);
  image[ToneFreq] = ToneFreqByte(cfg.ToneFreq);
  image[ToneVol] = ParamByte(cfg.ToneVol, ToneVolRange);
  image[ToneDura] = ParamByte(cfg.ToneDura, ToneDuraRange);
  image[ToneFreqReader] = ToneFreqByte(cfg.ToneFreqReader);
  image[ToneVolReader] = ParamByte(cfg.ToneVolReader, ToneVolRange);
  image[LayerKeyPos] = ParamByte(cfg.LayerKeyPos, LayerKeyPosRange);

  const auto& lock = cfg.KeyLockConfig;
  for (std::size_t p = 0; p < kLockPositionCount; ++p) {
    Put(image, LockCodes + LockStride * p, lock.Positions[p].Code);
    Put(image, LockScans + LockStride * p, lock.Positions[p].Scan);
  }
  Put(image, LockPreamble, lock.Preamble);
  Put(image, LockPostamble, lock.Postamble);
  image[LockControl] = lock.LockControl ? 0x00 : 0x01;

  const auto& msr = cfg.MsrConfig;
  image[MsrReadOkBeep] = msr.ReadOkBeep ? MsrReadOkBeepOn : 0x00;
  image[MsrTracks] = static_cast<Byte>((msr.Track1Out ? BitTrack1Out : 0) | (msr.Track2Out ? BitTrack2Out : 0) |
                                       (msr.Track3Out ? BitTrack3Out : 0) | (msr.SendStart ? BitSendStart : 0) |
                                       (msr.CdlEnable ? BitCdlEnable : 0));
  image[MsrReadErrorBeep] = msr.ReadErrorBeep ? MsrReadErrorBeepOn : 0x00;
  image[MsrOutput] = MsrOutputByte(msr);
  ForEachMsrAffix(msr, [&image](std::size_t offset, const auto& bytes) { Put(image, offset, bytes); });

  const auto& rfid = cfg.RfidConfig;
  ForEachRfidAffix(rfid, [&image](std::size_t offset, const auto& bytes) { Put(image, offset, bytes); });
  image[RfidOutput] = RfidOutputByte(rfid);
}

void ImageToSettings(Configuration& cfg, Layouts& layouts, MainView& view) {
  const auto& image = cfg.DeviceImage;

  // The layout first, so that the pad keys and every text below follow it. A
  // byte that names no layout gives US instead of a list entry that does not
  // exist.
  const int country = ValidCountry(image[CountryIndex] - kStoredCountryBase);
  cfg.CountryIndex = static_cast<std::int16_t>(country);
  view.SelectCountry(country);

  ResetKeys(cfg);
  for (int k = 1; k <= kKeyCount; ++k) {
    auto& key = cfg.Keys[k];
    const std::size_t at = KeyStride * static_cast<std::size_t>(k - 1);
    Get(image, KeysLayer1 + at, key.Code1);
    Get(image, KeysLayer2 + at, key.Code2);
  }

  // CountryIndex was taken above.
  cfg.KeyDelay = image[KeyDelay];
  cfg.RepeatEnable = image[RepeatEnable] == 0x01;
  cfg.CharacterDelay = image[CharacterDelay];
  cfg.ToneFreq = static_cast<std::int16_t>(image[ToneFreq] * ToneStep);
  cfg.ToneVol = image[ToneVol];
  cfg.ToneDura = image[ToneDura];
  cfg.ToneFreqReader = static_cast<std::int16_t>(image[ToneFreqReader] * ToneStep);
  cfg.ToneVolReader = image[ToneVolReader];
  cfg.LayerKeyPos = image[LayerKeyPos];

  ResetKeyLock(cfg);
  auto& lock = cfg.KeyLockConfig;
  for (std::size_t p = 0; p < kLockPositionCount; ++p) {
    auto& position = lock.Positions[p];
    position.PositionNo = static_cast<std::int16_t>(p);
    Get(image, LockCodes + LockStride * p, position.Code);
    Get(image, LockScans + LockStride * p, position.Scan);
  }
  Get(image, LockPreamble, lock.Preamble);
  Get(image, LockPostamble, lock.Postamble);
  lock.LockControl = image[LockControl] == 0x00;

  ClearMsr(cfg);
  auto& msr = cfg.MsrConfig;
  msr.ReadOkBeep = image[MsrReadOkBeep] == MsrReadOkBeepOn;
  const Byte tracks = image[MsrTracks];
  msr.CdlEnable = (tracks & BitCdlEnable) != 0;
  msr.SendStart = (tracks & BitSendStart) != 0;
  msr.Track3Out = (tracks & BitTrack3Out) != 0;
  msr.Track2Out = (tracks & BitTrack2Out) != 0;
  msr.Track1Out = (tracks & BitTrack1Out) != 0;
  msr.ReadErrorBeep = image[MsrReadErrorBeep] == MsrReadErrorBeepOn;
  const Byte msrOut = image[MsrOutput];
  msr.OutLrc = (msrOut & BitOutLrc) != 0;
  msr.OutScan = (msrOut & BitOutScan) != 0;
  switch (msrOut & MaskOutWay) {
    case 0x00: msr.OutMakeBreak = MsrBoth; break;
    case BitOutMake: msr.OutMakeBreak = MsrMake; break;
    case BitOutBreak: msr.OutMakeBreak = MsrBreak; break;
    default: break;  // both bits: the cleared value, make codes
  }
  ForEachMsrAffix(msr, [&image](std::size_t offset, auto& bytes) { Get(image, offset, bytes); });

  ClearRfid(cfg);
  auto& rfid = cfg.RfidConfig;
  ForEachRfidAffix(rfid, [&image](std::size_t offset, auto& bytes) { Get(image, offset, bytes); });
  const Byte rfidOut = image[RfidOutput];
  rfid.OutScan = (rfidOut & BitOutScan) != 0;
  switch (rfidOut & MaskOutWay) {
    case BitOutBreak: rfid.OutMakeBreak = RfidBreak; break;
    case BitOutMake: rfid.OutMakeBreak = RfidMake; break;
    default: break;  // none or both bits: the cleared value, both
  }

  // Every key and key-lock position is named from its bytes in the layout
  // selected above.
  layouts.RebuildDefinitionTexts(cfg);
}

}  // namespace zolt
