#include "host/ReportDescriptor.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zolt {

namespace {

// Item types (bits 2 and 3 of the prefix).
constexpr int kTypeMain = 0;
constexpr int kTypeGlobal = 1;

// Main item tags.
constexpr int kTagInput = 0x8;

// Global item tags.
constexpr int kTagReportSize = 0x7;
constexpr int kTagReportId = 0x8;
constexpr int kTagReportCount = 0x9;
constexpr int kTagPush = 0xA;
constexpr int kTagPop = 0xB;

constexpr std::uint8_t kLongItemPrefix = 0xFE;

// The largest report the class driver handles is far below this; anything
// beyond it is a broken descriptor and must not overflow the sums.
constexpr std::uint64_t kBitLimit = std::uint64_t{1} << 32;

struct GlobalState {
  std::uint32_t reportSize = 0;
  std::uint32_t reportCount = 0;
  std::uint8_t reportId = 0;
};

}  // namespace

std::optional<ReportDescriptorInfo> ParseReportDescriptor(std::span<const std::uint8_t> d) {
  GlobalState global;
  std::vector<GlobalState> stack;
  // Input bits declared per report identifier (0 when the device numbers no
  // reports).
  std::array<std::uint64_t, 256> inputBits{};
  bool numbered = false;

  std::size_t i = 0;
  while (i < d.size()) {
    const std::uint8_t prefix = d[i];
    if (prefix == kLongItemPrefix) {
      // Long item: data size, tag, data. No long item is defined that matters here.
      if (i + 2 >= d.size()) return std::nullopt;
      const std::size_t size = d[i + 1];
      if (d.size() - (i + 3) < size) return std::nullopt;
      i += 3 + size;
      continue;
    }
    static constexpr std::array<std::size_t, 4> kSizes = {0, 1, 2, 4};
    const std::size_t size = kSizes[prefix & 0x3];
    const int type = (prefix >> 2) & 0x3;
    const int tag = (prefix >> 4) & 0xF;
    if (d.size() - (i + 1) < size) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < size; ++k) value |= std::uint32_t{d[i + 1 + k]} << (8 * k);
    i += 1 + size;

    if (type == kTypeGlobal) {
      switch (tag) {
        case kTagReportSize: global.reportSize = value; break;
        case kTagReportCount: global.reportCount = value; break;
        case kTagReportId:
          if (value == 0 || value > 0xFF) return std::nullopt;
          global.reportId = static_cast<std::uint8_t>(value);
          numbered = true;
          break;
        case kTagPush: stack.push_back(global); break;
        case kTagPop:
          if (stack.empty()) return std::nullopt;
          global = stack.back();
          stack.pop_back();
          break;
        default: break;
      }
    } else if (type == kTypeMain && tag == kTagInput) {
      std::uint64_t& bits = inputBits[global.reportId];
      bits += std::uint64_t{global.reportSize} * global.reportCount;
      if (bits > kBitLimit) return std::nullopt;
    }
  }

  ReportDescriptorInfo info;
  info.numberedReports = numbered;
  const std::uint64_t longest = *std::max_element(inputBits.begin(), inputBits.end());
  if (longest > 0) info.inputReportLength = static_cast<int>((longest + 7) / 8 + 1);
  return info;
}

}  // namespace zolt
