// The vendor and product identifiers by which the keyboard's HID interface is
// found on USB.
#pragma once

#include <cstdint>

namespace zolt {

constexpr std::uint16_t UsbVendorId = 0x3C7A;
constexpr std::uint16_t UsbProductId = 0x0068;

}  // namespace zolt
