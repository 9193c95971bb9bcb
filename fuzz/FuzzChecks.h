// What the fuzz targets check. A failed check stops the run, so that the
// fuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/Records.h"
#include "layouts/Layouts.h"

namespace zolt::fuzz {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// A named point a target's checks pass through, counted, so that a fuzz run
// shows which checks its inputs reached and the driver over the kept inputs
// (tests/fuzz) can insist that every one is reached. Define them at namespace
// scope in the target.
class Checkpoint;

inline std::vector<const Checkpoint*>& Checkpoints() {
  static std::vector<const Checkpoint*> all;
  return all;
}

class Checkpoint {
 public:
  explicit Checkpoint(const char* name) : name_(name) {
    if (Checkpoints().empty()) std::atexit(Print);
    Checkpoints().push_back(this);
  }
  Checkpoint(const Checkpoint&) = delete;
  Checkpoint& operator=(const Checkpoint&) = delete;

  void Reached() { ++count_; }
  const char* Name() const { return name_; }
  unsigned long long Count() const { return count_; }

  // One line per checkpoint on the error output, when the program ends
  // normally (a fuzz run that reached its time, the driver).
  static void Print() {
    for (const Checkpoint* c : Checkpoints()) std::fprintf(stderr, "checkpoint %s: %llu\n", c->name_, c->count_);
  }

 private:
  const char* name_;
  unsigned long long count_ = 0;
};

// The fuzzer's input, read from its front one byte at a time.
class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ == size_; }
  // The next byte; 0 once the input is used up.
  std::uint8_t Next() { return Empty() ? 0 : data_[at_++]; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The device operations, as the first byte of an input chooses them (its
// value modulo 3).
enum class Operation { Write, Read, Firmware };
inline Operation ChooseOperation(InputBytes& input) { return static_cast<Operation>(input.Next() % 3); }

// The records as an open file or a read from the keyboard leaves them: one of
// the eight layouts, with its tables loaded, and output ways that the windows
// know.
inline void CheckReadRecords(const Configuration& cfg, const Layouts& layouts) {
  Check(cfg.CountryIndex >= 0 && cfg.CountryIndex < kCountryCount);
  Check(layouts.LoadedCountry() == cfg.CountryIndex);
  Check(cfg.MsrConfig.OutMakeBreak <= MsrBoth);
  Check(cfg.RfidConfig.OutMakeBreak == RfidBoth || cfg.RfidConfig.OutMakeBreak == RfidMake ||
        cfg.RfidConfig.OutMakeBreak == RfidBreak);
}

// The key parameters and tones.
inline bool SameKeyParameters(const Configuration& a, const Configuration& b) {
  return a.KeyDelay == b.KeyDelay && a.CharacterDelay == b.CharacterDelay && a.RepeatEnable == b.RepeatEnable &&
         a.CountryIndex == b.CountryIndex && a.ToneFreq == b.ToneFreq && a.ToneVol == b.ToneVol &&
         a.ToneDura == b.ToneDura && a.ToneFreqReader == b.ToneFreqReader && a.ToneVolReader == b.ToneVolReader &&
         a.LayerKeyPos == b.LayerKeyPos;
}

// What a configuration file and the keyboard's image carry: the keys, the key
// lock, the readers and the key parameters. The editing buffers, the device
// image itself and the window state are not compared.
inline bool SameSettings(const Configuration& a, const Configuration& b) {
  return a.Keys == b.Keys && a.KeyLockConfig == b.KeyLockConfig && a.MsrConfig == b.MsrConfig &&
         a.RfidConfig == b.RfidConfig && SameKeyParameters(a, b);
}

// The same without the definitions of the keys and the key-lock positions
// (their bytes, texts and scan codes).
inline bool SameSettingsButDefinitions(const Configuration& a, const Configuration& b) {
  for (std::size_t k = 0; k < a.Keys.size(); ++k)
    if (a.Keys[k].KeyNo != b.Keys[k].KeyNo) return false;
  const KeyLockSettings& x = a.KeyLockConfig;
  const KeyLockSettings& y = b.KeyLockConfig;
  return x.LockControl == y.LockControl && x.Preamble == y.Preamble && x.Postamble == y.Postamble &&
         a.MsrConfig == b.MsrConfig && a.RfidConfig == b.RfidConfig && SameKeyParameters(a, b);
}

}  // namespace zolt::fuzz
