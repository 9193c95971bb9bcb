// The state of the device operation in progress, shared by the transfer
// engine and the USB transport.
#pragma once

#include <array>
#include <cstdint>

#include "core/platform/Clock.h"

namespace zolt {

constexpr int kHookCodeCount = 101;

struct TransferState {
  Clock::TimePoint TransferStartTime{};
  std::int16_t TransferAddress = 0;  // offset of the current block
  bool ReadMode = false;             // a read or firmware read, not a write
  bool ReadFirmwareMode = false;     // a firmware read
  bool PacketDone = false;
  std::int16_t RetryCount = 0;
  std::int16_t WaitTicks = 0;
  std::int16_t HookCount = 0;
  std::array<std::int32_t, kHookCodeCount> HookCodes{};
};

}  // namespace zolt
