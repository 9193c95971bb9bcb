/*
 * Gives the PS/2 interface its two host paths: writing to the keyboard controller's data port, and
 * reading the keyboard's answers from its input event device. Port access is granted by ioperm on
 * x86 builds only. Refusals become messages that tell ENOSYS, a missing capability, lockdown and a
 * non-root user apart. The event device is found by scanning the sysfs input folder for the i8042
 * keyboard port, and is then opened non-blocking, grabbed, polled for held keys, read, released
 * and closed through thin wrappers.
 */
#include "host/HostPs2.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define ZOLT_HAS_PORT_IO 1
#else
#define ZOLT_HAS_PORT_IO 0
#endif

namespace zolt {
namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

std::string ReadLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The i8042 controller's keyboard port, as the input devices name it.
constexpr const char* kAtKeyboardPhys = "isa0060/serio0";

// The end of a refusal that an ordinary user meets, at the port and at the
// keyboard's event device.
constexpr const char* kNeedsRoot = ": the PS2 interface needs root rights.";

// Whether the capability is in the effective set, as the kernel tells it.
bool HoldsCapability(int capability) {
  // Version 3 headers take an array of _LINUX_CAPABILITY_U32S_3 words; CAP_TO_INDEX picks the word
  // and CAP_TO_MASK the bit.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  return (data[CAP_TO_INDEX(capability)].effective & CAP_TO_MASK(capability)) != 0;
}

}  // namespace

PortRights CurrentPortRights() { return {::geteuid() == 0, HoldsCapability(CAP_SYS_RAWIO)}; }

// For EPERM, the capability is checked before root. Root without CAP_SYS_RAWIO gets the container
// message, a holder of the capability gets the lockdown one, and everyone else gets kNeedsRoot.
std::string PortAccessRefusal(int error, PortRights rights, bool hasPortIo) {
  if (!hasPortIo) return "This machine has no I/O ports: the PS2 interface needs an x86 PC.";
  const std::string head = "No access to I/O port 60 (" + ErrnoText(error) + ")";
  if (error == ENOSYS) return head + ": this kernel gives no program access to I/O ports.";
  if (error == EPERM) {
    // ioperm asks for the capability, not for root; with it, only the
    // kernel's lockdown is left to refuse.
    if (rights.rawIo)
      return head + ": the kernel forbids port access even to root (kernel lockdown, as with Secure Boot).";
    if (rights.root)
      return head +
             ": the program runs as root without the capability for port access (CAP_SYS_RAWIO), as in a "
             "container or a restricted service.";
    return head + kNeedsRoot;
  }
  return head + ".";
}

// ---------------------------------------------------------------------------

HostPortIo::~HostPortIo() { Close(); }

bool HostPortIo::Open(std::string& error) {
#if ZOLT_HAS_PORT_IO
  // Calling Open again after success asks for nothing more.
  if (open_) return true;
  if (ioperm(kKeyboardDataPort, 1, 1) != 0) {
    // errno is saved first, because CurrentPortRights makes system calls that can overwrite it.
    const int e = errno;  // before the rights are asked for
    error = PortAccessRefusal(e, CurrentPortRights(), true);
    return false;
  }
  open_ = true;
  return true;
#else
  error = PortAccessRefusal(ENOSYS, CurrentPortRights(), false);
  return false;
#endif
}

void HostPortIo::Close() {
#if ZOLT_HAS_PORT_IO
  // Gives the port back only when it was granted, so Close is harmless twice or before Open.
  if (open_) ioperm(kKeyboardDataPort, 1, 0);
#endif
  open_ = false;
}

void HostPortIo::Write(std::uint16_t port, std::uint8_t value) {
#if ZOLT_HAS_PORT_IO
  // Writes to any other port, or before Open, are silently dropped.
  if (open_ && port == kKeyboardDataPort) outb(value, port);
#else
  (void)port;
  (void)value;
#endif
}

// ---------------------------------------------------------------------------

HostEventDeviceSource::HostEventDeviceSource(std::string sysInputFolder, std::string devInputFolder)
    : sysFolder_(std::move(sysInputFolder)), devFolder_(std::move(devInputFolder)) {}

std::string HostEventDeviceSource::FindAtKeyboard() const {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An unreadable folder sets ec and ends the loop, giving an empty result.
  for (const auto& entry : fs::directory_iterator(sysFolder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("event", 0) != 0) continue;
    const std::string phys = ReadLine(entry.path() / "device" / "phys");
    // A prefix match, so a phys line that continues past the controller's port name still matches.
    if (phys.rfind(kAtKeyboardPhys, 0) == 0) return (fs::path(devFolder_) / name).string();
  }
  return {};
}

// Returns -1 with error set when no keyboard is found. A failed open returns its negative
// descriptor, with device still naming the node that was tried.
int HostEventDeviceSource::Open(std::string& device, std::string& error) {
  device = FindAtKeyboard();
  if (device.empty()) {
    error = "No keyboard was found on the PS2 port.";
    return -1;
  }
  const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    error = "The keyboard's answers cannot be read from " + device + " (" + ErrnoText(e) + ")" +
            (e == EACCES || e == EPERM ? kNeedsRoot : ".");
  }
  return fd;
}

// Returns 0 on success, else the errno. While grabbed, other readers of the device get no events.
int HostEventDeviceSource::Grab(int fd) { return ::ioctl(fd, EVIOCGRAB, 1) == 0 ? 0 : errno; }

void HostEventDeviceSource::Release(int fd) { ::ioctl(fd, EVIOCGRAB, 0); }

void HostEventDeviceSource::Close(int fd) { ::close(fd); }

int HostEventDeviceSource::KeysDown(int fd) {
  std::array<unsigned char, KEY_MAX / 8 + 1> keys{};
  // The kernel fills one bit per key code that is held. The bytes' set bits are summed, so a byte
  // of 0x05 counts two keys.
  if (::ioctl(fd, EVIOCGKEY(sizeof keys), keys.data()) < 0) return -1;
  int down = 0;
  for (const unsigned char bits : keys) down += std::popcount(bits);
  return down;
}

// The descriptor is non-blocking, so with nothing queued this returns -1 rather than waiting.
ssize_t HostEventDeviceSource::Read(int fd, void* buffer, std::size_t bytes) { return ::read(fd, buffer, bytes); }

}  // namespace zolt
