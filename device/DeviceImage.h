// The keyboard's configuration memory (DeviceImage, 9,568 bytes) and the two
// conversions between it and the configuration records: packing before the
// keyboard is programmed, unpacking after its configuration was read back.
// The map is shared with the keyboard's firmware; every offset and encoding
// below is fixed.
#pragma once

#include <cstddef>

#include "core/Codes.h"

namespace zolt {

struct Configuration;

class Layouts;
class MainView;

namespace ImageMap {

// Key definitions, 32 bytes per key, key 1 first; Keys(0) is not in the image.
constexpr std::size_t KeysLayer1 = 0x0000;  // to 087F
constexpr std::size_t KeysLayer2 = 0x1000;  // to 187F
constexpr std::size_t KeyStride = kKeyDefinitionSize;

// Key parameters, one byte each.
constexpr std::size_t KeyDelay = 0x2000;
constexpr std::size_t RepeatEnable = 0x2001;  // 01 on
constexpr std::size_t CountryIndex = 0x2002;  // "0" to "7"
constexpr std::size_t CharacterDelay = 0x2003;
constexpr std::size_t ToneFreq = 0x2010;  // Hz / 15
constexpr std::size_t ToneVol = 0x2011;
constexpr std::size_t ToneDura = 0x2012;
constexpr std::size_t ToneFreqReader = 0x2013;  // Hz / 15
constexpr std::size_t ToneVolReader = 0x2014;
constexpr std::size_t LayerKeyPos = 0x2020;

constexpr int ToneStep = 15;  // Hz per stored unit

// Key lock: eight positions, 32 bytes per definition and per scan string.
constexpr std::size_t LockCodes = 0x2100;
constexpr std::size_t LockScans = 0x2200;
constexpr std::size_t LockStride = 0x20;
constexpr std::size_t LockPreamble = 0x2300;
constexpr std::size_t LockPostamble = 0x2320;
constexpr std::size_t LockControl = 0x2340;  // 00 "Ascii Code String", 01 "Scan Code String"

// Magnetic stripe reader.
constexpr std::size_t MsrReadOkBeep = 0x2402;  // 80 on
constexpr std::size_t MsrDataCodePreamble = 0x2403;
constexpr std::size_t MsrDataCodePostamble = 0x240B;
constexpr std::size_t MsrTracks = 0x2431;         // bit field below
constexpr std::size_t MsrReadErrorBeep = 0x2446;  // 01 on
constexpr std::size_t Track1CodePreamble = 0x2447;
constexpr std::size_t Track2CodePreamble = 0x244F;
constexpr std::size_t Track3CodePreamble = 0x2457;
constexpr std::size_t Track1CodePostamble = 0x245F;
constexpr std::size_t Track2CodePostamble = 0x2467;
constexpr std::size_t Track3CodePostamble = 0x246F;
constexpr std::size_t MsrOutput = 0x2480;  // output byte below
constexpr std::size_t MsrDataScanPreamble = 0x2482;
constexpr std::size_t MsrDataScanPostamble = 0x248C;
constexpr std::size_t Track1ScanPreamble = 0x2496;
constexpr std::size_t Track1ScanPostamble = 0x24A0;
constexpr std::size_t Track2ScanPreamble = 0x24AA;
constexpr std::size_t Track2ScanPostamble = 0x24B4;
constexpr std::size_t Track3ScanPreamble = 0x24BE;
constexpr std::size_t Track3ScanPostamble = 0x24C8;
constexpr std::size_t JisIIScanPreamble = 0x24D2;
constexpr std::size_t JisIIScanPostamble = 0x24DC;
constexpr std::size_t JisIICodePreamble = 0x24E6;
constexpr std::size_t JisIICodePostamble = 0x24EE;

constexpr Byte MsrReadOkBeepOn = 0x80;
constexpr Byte MsrReadErrorBeepOn = 0x01;
// Bits of MsrTracks.
constexpr Byte BitTrack1Out = 0x01;
constexpr Byte BitTrack2Out = 0x02;
constexpr Byte BitTrack3Out = 0x04;
constexpr Byte BitSendStart = 0x08;
constexpr Byte BitCdlEnable = 0x20;
// Bits of MsrOutput and RfidOutput.
constexpr Byte BitOutScan = 0x01;
constexpr Byte BitOutMake = 0x02;
constexpr Byte BitOutBreak = 0x04;
constexpr Byte BitOutLrc = 0x08;
constexpr Byte MaskOutWay = BitOutMake | BitOutBreak;

// RFID reader.
constexpr std::size_t RfidCodePreamble = 0x2500;
constexpr std::size_t RfidCodePostamble = 0x2510;
constexpr std::size_t RfidScanPreamble = 0x2520;
constexpr std::size_t RfidScanPostamble = 0x2530;
constexpr std::size_t RfidOutput = 0x2540;  // BitOutScan plus the output way

}  // namespace ImageMap

// Writes the records into cfg.DeviceImage at their offsets. Only the bytes of
// the map are written: the caller clears the image first (ClearDeviceImage)
// and gives the numeric-pad keys their fixed definitions (SetDefaultKeypad).
// A key parameter whose stored byte would fall outside 0 to 255 (only a
// configuration file can hold one) is brought into its window's range first.
void SettingsToImage(Configuration& cfg);

// Replaces the whole configuration with the one in cfg.DeviceImage: selects
// the stored layout in the main window's layout list (an unknown layout
// number selects US), then fills the keys, the key parameters, the key lock,
// the reader and the RFID reader, rebuilding every key's and position's text
// with the loaded layout. The caller gives the numeric-pad keys their fixed
// definitions afterwards.
void ImageToSettings(Configuration& cfg, Layouts& layouts, MainView& view);

}  // namespace zolt
