/*
 * Lists and opens a device's HID interfaces through hidapi, learning each interface from its
 * hidraw node's report descriptor, read from sysfs first and from the node itself second, then
 * parsed. Enumerate reports one entry per node, with its input report length when the descriptor
 * can be read. Open needs that descriptor before it opens the node, because the connection must
 * know whether reports carry an identifier byte. The connection owns its hid_device and closes it
 * when destroyed. hid_init and hid_exit bracket the platform object's life.
 */
#include "host/HostHidPlatform.h"

#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <set>

#include "host/ReportDescriptor.h"

namespace zolt {

namespace {

// "hidraw" followed by digits, and nothing else: the only names that may be
// put into a path below the sysfs folder.
bool IsHidrawNodeName(const std::string& name) {
  static constexpr std::string_view kPrefix = "hidraw";
  // A name no longer than the prefix is refused, so "hidraw" alone fails; "hidraw3" passes,
  // "hidraw3x" fails on the digit test.
  if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0) return false;
  return std::all_of(name.begin() + kPrefix.size(), name.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Reads byte by byte, stopping at HID_MAX_DESCRIPTOR_SIZE. An empty or unreadable file gives
// nothing, so the caller falls back to asking the node.
std::optional<std::vector<std::uint8_t>> ReadFromSysfs(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(HID_MAX_DESCRIPTOR_SIZE);
  char c;
  while (bytes.size() < HID_MAX_DESCRIPTOR_SIZE && in.get(c)) bytes.push_back(static_cast<std::uint8_t>(c));
  if (in.bad() || bytes.empty()) return std::nullopt;
  return bytes;
}

// Asks the size first and accepts it only up to HID_MAX_DESCRIPTOR_SIZE, the size of the
// descriptor's fixed value array. The descriptor is then fetched with that size. The descriptor is
// closed on every path.
std::optional<std::vector<std::uint8_t>> ReadFromNode(const std::string& devicePath) {
  const int fd = ::open(devicePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> result;
  int size = 0;
  hidraw_report_descriptor desc{};
  if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
    desc.size = static_cast<std::uint32_t>(size);
    if (::ioctl(fd, HIDIOCGRDESC, &desc) == 0) result.emplace(desc.value, desc.value + desc.size);
  }
  ::close(fd);
  return result;
}

class HostHidConnection : public HidConnection {
 public:
  HostHidConnection(hid_device* device, bool numberedReports) : device_(device), numberedReports_(numberedReports) {}
  ~HostHidConnection() override { hid_close(device_); }
  HostHidConnection(const HostHidConnection&) = delete;
  HostHidConnection& operator=(const HostHidConnection&) = delete;

  bool Write(const HidReport& report) override {
    // The whole report with its identifier byte; the kernel drops an
    // identifier of 0 before the report goes out.
    return hid_write(device_, report.data(), report.size()) >= 0;
  }

  HidReadResult Read(HidReport& report, int timeoutMs) override {
    // Zeroing first leaves an identifier of 0 in front of unnumbered data, and zeros after a short
    // read.
    report.fill(0);
    // A device that numbers its reports sends the identifier first; one that
    // does not sends the data alone, which goes behind an identifier of 0.
    std::uint8_t* const into = numberedReports_ ? report.data() : report.data() + 1;
    // For a 65-byte report from an unnumbered device, up to 64 bytes land at offset 1.
    const std::size_t room = numberedReports_ ? report.size() : report.size() - 1;
    const int n = hid_read_timeout(device_, into, room, timeoutMs);
    if (n < 0) return HidReadResult::Failed;
    if (n == 0) return HidReadResult::TimedOut;
    return HidReadResult::Ok;
  }

 private:
  hid_device* device_;
  bool numberedReports_;
};

// Nothing when the descriptor cannot be read; otherwise whatever the parser makes of the bytes.
std::optional<ReportDescriptorInfo> DescribeNode(const std::string& path) {
  const auto bytes = ReadHidrawReportDescriptor(path);
  if (!bytes) return std::nullopt;
  return ParseReportDescriptor(*bytes);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadHidrawReportDescriptor(const std::string& devicePath,
                                                                    const std::string& sysfsRoot) {
  const auto slash = devicePath.find_last_of('/');
  const std::string name = slash == std::string::npos ? devicePath : devicePath.substr(slash + 1);
  // Only "/dev/" plus a hidraw name passes, so "/dev/hidraw2" is read and "/tmp/hidraw2" or
  // "hidraw2" are refused. The sysfs path then gains nothing but that name.
  if (devicePath != "/dev/" + name || !IsHidrawNodeName(name)) return std::nullopt;
  if (auto bytes = ReadFromSysfs(sysfsRoot + "/" + name + "/device/report_descriptor")) return bytes;
  return ReadFromNode(devicePath);
}

HostHidPlatform::HostHidPlatform() { hid_init(); }

HostHidPlatform::~HostHidPlatform() { hid_exit(); }

std::vector<HidInterfaceInfo> HostHidPlatform::Enumerate(std::uint16_t vendorId, std::uint16_t productId) {
  std::vector<HidInterfaceInfo> result;
  hid_device_info* const list = hid_enumerate(vendorId, productId);
  // hidapi lists a node once per top-level collection; the interface is the node.
  std::set<std::string> seen;
  for (const hid_device_info* d = list; d != nullptr; d = d->next) {
    // Skips entries without a path and any path already listed.
    if (d->path == nullptr || !seen.insert(d->path).second) continue;
    HidInterfaceInfo info;
    info.path = d->path;
    info.vendorId = d->vendor_id;
    info.productId = d->product_id;
    // An interface whose descriptor cannot be read is still listed, with inputReportLength left at
    // its default.
    if (const auto described = DescribeNode(info.path)) info.inputReportLength = described->inputReportLength;
    result.push_back(std::move(info));
  }
  hid_free_enumeration(list);
  return result;
}

int HidrawOpenError(const std::string& devicePath) {
  // Opened with the same read-write access as a real open, then closed at once.
  const int fd = ::open(devicePath.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  ::close(fd);
  return EIO;
}

std::unique_ptr<HidConnection> HostHidPlatform::Open(const std::string& path, int& error) {
  error = 0;
  const auto described = DescribeNode(path);
  // Without a parsed descriptor the node is not opened at all, and the error comes from the probe
  // below.
  hid_device* const device = described ? hid_open_path(path.c_str()) : nullptr;
  if (device == nullptr) {
    error = HidrawOpenError(path);
    return nullptr;
  }
  return std::make_unique<HostHidConnection>(device, described->numberedReports);
}

}  // namespace zolt
