// What the fuzz targets check. A failed check stops the run, so that the
// fuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

}  // namespace zolt::fuzz
