// The identifiers the program is set up with: the vendor and product
// identifiers by which the keyboard's HID interface is found on USB, and the
// two that the main window's test button hands to the USB keyboard access
// library.
#pragma once

#include <cstdint>

namespace zolt {

constexpr std::uint16_t UsbVendorId = 0x3C7A;
constexpr std::uint16_t UsbProductId = 0x0068;
constexpr std::uint16_t TestVendorId = 0x3C7A;
constexpr std::uint16_t TestProductId = 0x0069;

}  // namespace zolt
