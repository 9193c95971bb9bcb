// The HID layer of the host: hidapi over the kernel's hidraw nodes. hidraw
// leaves the kernel's own keyboard driver attached, so the keyboard keeps
// typing while the program talks to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/usb/HidPlatform.h"

namespace zolt {

// The folder where the kernel lists the hidraw nodes.
inline constexpr const char* kHidrawSysfsRoot = "/sys/class/hidraw";

// The report descriptor of a hidraw node ("/dev/hidrawN"): from
// <sysfsRoot>/hidrawN/device/report_descriptor, else asked of the node itself
// (HIDIOCGRDESC). Nothing when the path names no hidraw node or neither way
// gives the descriptor.
std::optional<std::vector<std::uint8_t>> ReadHidrawReportDescriptor(const std::string& devicePath,
                                                                    const std::string& sysfsRoot = kHidrawSysfsRoot);

// Why a node cannot be opened for reading and writing, as the system says it
// (an errno value); EIO when it can be opened now, the reason being unknown.
int HidrawOpenError(const std::string& devicePath);

class HostHidPlatform : public HidPlatform {
 public:
  HostHidPlatform();
  ~HostHidPlatform() override;
  HostHidPlatform(const HostHidPlatform&) = delete;
  HostHidPlatform& operator=(const HostHidPlatform&) = delete;

  std::vector<HidInterfaceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
  // hidapi does not say why an open failed: the reason is learnt by opening
  // the node the same way once more.
  std::unique_ptr<HidConnection> Open(const std::string& path, int& error) override;
};

}  // namespace zolt
