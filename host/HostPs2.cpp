#include "host/HostPs2.h"

#include <fcntl.h>
#include <unistd.h>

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

}  // namespace

// ---------------------------------------------------------------------------

HostPortIo::~HostPortIo() { Close(); }

bool HostPortIo::Open(std::string& error) {
#if ZOLT_HAS_PORT_IO
  if (open_) return true;
  if (ioperm(kKeyboardDataPort, 1, 1) != 0) {
    const int e = errno;
    error = "No access to I/O port 60 (" + ErrnoText(e) + "): the PS2 interface needs root rights.";
    return false;
  }
  open_ = true;
  return true;
#else
  error = "This machine has no I/O ports: the PS2 interface needs an x86 PC.";
  return false;
#endif
}

void HostPortIo::Close() {
#if ZOLT_HAS_PORT_IO
  if (open_) ioperm(kKeyboardDataPort, 1, 0);
#endif
  open_ = false;
}

void HostPortIo::Write(std::uint16_t port, std::uint8_t value) {
#if ZOLT_HAS_PORT_IO
  if (open_ && port == kKeyboardDataPort) outb(value, port);
#else
  (void)port;
  (void)value;
#endif
}

// ---------------------------------------------------------------------------

std::optional<HookEvent> EvdevScanDecoder::Feed(const input_event& event) {
  std::optional<HookEvent> out;
  if (event.type == EV_MSC && event.code == MSC_SCAN) {
    // A scan event that another one follows had no key event: a release.
    if (pendingScan_) out = HookEvent{*pendingScan_, true};
    pendingScan_ = static_cast<std::uint8_t>(static_cast<unsigned>(event.value) & 0x7F);
  } else if (event.type == EV_KEY) {
    if (pendingScan_) out = HookEvent{*pendingScan_, event.value == 0};
    pendingScan_.reset();
  } else if (event.type == EV_SYN) {
    if (event.code == SYN_REPORT && pendingScan_) out = HookEvent{*pendingScan_, true};
    pendingScan_.reset();
  }
  return out;
}

// ---------------------------------------------------------------------------

EvdevKeyboardHook::EvdevKeyboardHook(std::string sysInputFolder, std::string devInputFolder)
    : sysFolder_(std::move(sysInputFolder)), devFolder_(std::move(devInputFolder)) {}

EvdevKeyboardHook::~EvdevKeyboardHook() { Uninstall(); }

std::string EvdevKeyboardHook::FindAtKeyboard() const {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(sysFolder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("event", 0) != 0) continue;
    const std::string phys = ReadLine(entry.path() / "device" / "phys");
    if (phys.rfind(kAtKeyboardPhys, 0) == 0) return (fs::path(devFolder_) / name).string();
  }
  return {};
}

bool EvdevKeyboardHook::Install(Handler handler, std::string& error) {
  Uninstall();
  const std::string device = FindAtKeyboard();
  if (device.empty()) {
    error = "No keyboard was found on the PS2 port.";
    return false;
  }
  const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    error = "The keyboard's answers cannot be read from " + device + " (" + ErrnoText(e) + ")" +
            (e == EACCES || e == EPERM ? ": the PS2 interface needs root rights." : ".");
    return false;
  }
  // Keystrokes from before the operation belong to no answer.
  input_event events[64];
  while (::read(fd, events, sizeof events) > 0) {}
  fd_ = fd;
  handler_ = std::move(handler);
  decoder_ = EvdevScanDecoder{};
  return true;
}

void EvdevKeyboardHook::Uninstall() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  handler_ = nullptr;
}

void EvdevKeyboardHook::Pump() {
  input_event events[64];
  while (fd_ >= 0) {
    const ssize_t n = ::read(fd_, events, sizeof events);
    if (n <= 0) break;  // nothing more for now (or the device went away)
    const std::size_t count = static_cast<std::size_t>(n) / sizeof(input_event);
    for (std::size_t i = 0; i < count; ++i) {
      if (auto key = decoder_.Feed(events[i]); key && handler_) {
        const Handler handler = handler_;  // the handler may end the operation
        handler(*key);
        if (fd_ < 0) return;
      }
    }
  }
}

}  // namespace zolt
