// Reading a HID report descriptor: how long the device's input reports are.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace zolt {

struct ReportDescriptorInfo {
  // The length of the longest input report counted with the report
  // identifier byte, as the HID class driver of Windows counts it: 65 for 64
  // data bytes, whether the device numbers its reports or not. 0 when the
  // descriptor declares no input report.
  int inputReportLength = 0;
  // True when the descriptor declares report identifiers: the device then
  // sends the identifier as the first byte of every report.
  bool numberedReports = false;
};

// The descriptor as the device gives it (short and long items). Empty when it
// is malformed: an item runs past the end, a report identifier is 0, or a Pop
// has no Push.
std::optional<ReportDescriptorInfo> ParseReportDescriptor(std::span<const std::uint8_t> descriptor);

}  // namespace zolt
