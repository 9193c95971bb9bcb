// Arbitrary bytes as the report descriptor of a HID interface, as the host
// layer reads it from the device while it searches the keyboard.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "FuzzChecks.h"
#include "host/ReportDescriptor.h"

namespace {

using zolt::fuzz::Check;

zolt::fuzz::Checkpoint accepted("descriptor with input reports");

bool Same(const std::optional<zolt::ReportDescriptorInfo>& a, const std::optional<zolt::ReportDescriptorInfo>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->inputReportLength == b->inputReportLength && a->numberedReports == b->numberedReports);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> descriptor(data, size);
  const auto info = zolt::ParseReportDescriptor(descriptor);
  if (!info) return 0;

  // A length counts the identifier byte and at least one bit of data; the sums
  // stop at 2^32 bits.
  Check(info->inputReportLength == 0 || (info->inputReportLength >= 2 && info->inputReportLength <= (1 << 29) + 1));

  // Items that declare no input change nothing after a well-formed descriptor:
  // a long item, an End Collection and an Output.
  std::vector<std::uint8_t> longer(descriptor.begin(), descriptor.end());
  longer.insert(longer.end(), {0xFE, 0x02, 0x10, 0xAA, 0xBB, 0xC0, 0x91, 0x02});
  Check(Same(zolt::ParseReportDescriptor(longer), info));
  if (info->inputReportLength > 0) accepted.Reached();
  return 0;
}
