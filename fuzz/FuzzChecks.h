// What the fuzz targets check. A failed check stops the run, so that the
// fuzzer keeps the input.
#pragma once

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

}  // namespace zolt::fuzz
