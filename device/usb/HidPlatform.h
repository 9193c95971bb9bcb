// The USB HID layer: finding HID interfaces by vendor and product identifier
// and exchanging 65-byte reports with one of them. The host implementation
// uses hidapi (hidraw); the stand-in keyboard offers the same interface.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zolt {

// A report as the program sees it: byte 0 the report identifier, bytes 1 to
// 64 the data.
constexpr std::size_t kHidReportSize = 65;
using HidReport = std::array<std::uint8_t, kHidReportSize>;

struct HidInterfaceInfo {
  std::string path;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  // The input report length counted with the report identifier byte (65 for
  // 64 data bytes), 0 when it could not be learnt.
  int inputReportLength = 0;
};

enum class HidReadResult { Ok, TimedOut, Failed };

class HidConnection {
 public:
  virtual ~HidConnection() = default;
  // Sends one output report (byte 0 the report identifier). False when the
  // device did not take it.
  virtual bool Write(const HidReport& report) = 0;
  // Waits up to timeoutMs for one input report.
  virtual HidReadResult Read(HidReport& report, int timeoutMs) = 0;
};

class HidPlatform {
 public:
  virtual ~HidPlatform() = default;
  // Every HID interface with these identifiers, in the system's order.
  virtual std::vector<HidInterfaceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) = 0;
  // Opens an interface for reading and writing; null when it cannot be
  // opened, with the system's reason (an errno value) in error.
  virtual std::unique_ptr<HidConnection> Open(const std::string& path, int& error) = 0;
};

}  // namespace zolt
