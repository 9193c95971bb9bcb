// Turns the input events of a keyboard into the hook's keystrokes.
#pragma once

#include <linux/input.h>

#include <cstdint>
#include <optional>

#include "device/ps2/Ps2Platform.h"

namespace zolt {

// One input event of this type and code with this value (time zero).
inline input_event MakeInputEvent(int type, int code, int value) {
  input_event e{};
  e.type = static_cast<__u16>(type);
  e.code = static_cast<__u16>(code);
  e.value = value;
  return e;
}

// The AT keyboard driver reports every byte it receives as a scan event
// (MSC_SCAN, without its release bit), followed in the same report by the
// key's press or release. The input system drops the release of a key that it
// does not know as pressed, so a scan event that no key event follows before
// the end of its report is a release: the keyboard's answer codes CA, CB and
// CC arrive that way.
//
// When the system's queue of events overflowed it reports SYN_DROPPED: the
// decoder gives the `dropped` mark and skips every event up to and including
// the next SYN_REPORT, whose report may be incomplete.
class EvdevScanDecoder {
 public:
  // Feeds one event; returns the keystroke (or the mark) it completes, if any.
  std::optional<HookEvent> Feed(const input_event& event);

 private:
  std::optional<std::uint8_t> pendingScan_;
  bool skipping_ = false;
};

}  // namespace zolt
