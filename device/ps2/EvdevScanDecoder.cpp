/*
 * Pairs each scan byte with the key event that follows it in the same report, or treats it as a
 * release when none does, and after a dropped-events mark skips through the next report end.
 */
#include "device/ps2/EvdevScanDecoder.h"

namespace zolt {

std::optional<HookEvent> EvdevScanDecoder::Feed(const input_event& event) {
  if (event.type == EV_SYN && event.code == SYN_DROPPED) {
    pendingScan_.reset();
    skipping_ = true;
    return HookEvent{.dropped = true};
  }
  if (skipping_) {
    if (event.type == EV_SYN && event.code == SYN_REPORT) skipping_ = false;
    return std::nullopt;
  }
  std::optional<HookEvent> out;
  if (event.type == EV_MSC && event.code == MSC_SCAN) {
    // A scan event that another one follows had no key event: a release.
    if (pendingScan_) out = HookEvent{*pendingScan_, true};
    // Only the low seven bits are kept: a scan value of 0x9E is held as 0x1E.
    pendingScan_ = static_cast<std::uint8_t>(static_cast<unsigned>(event.value) & 0x7F);
  } else if (event.type == EV_KEY) {
    if (pendingScan_) out = HookEvent{*pendingScan_, event.value == 0};
    pendingScan_.reset();
  } else if (event.type == EV_SYN) {
    if (event.code == SYN_REPORT && pendingScan_) out = HookEvent{*pendingScan_, true};
    pendingScan_.reset();
  }
  return out;
}

}  // namespace zolt
