// The PS/2 layer on a Linux host: port I/O on the keyboard controller's data
// port, and the event device of the keyboard on the PS/2 port, which the
// keyboard hook (device/ps2/EvdevKeyboardHook) reads.
#pragma once

#include <cstdint>
#include <string>

#include "device/ps2/Ps2Platform.h"

namespace zolt {

// What the program may do with I/O ports: whether it runs as root, and whether
// it holds CAP_SYS_RAWIO in its effective set, which ioperm asks for. Root in
// a container or in a service with a narrowed bounding set may lack it.
struct PortRights {
  bool root = false;
  bool rawIo = false;
};

// The running program's rights.
PortRights CurrentPortRights();

// Why the data port cannot be reached, from ioperm's error number, the
// program's rights and whether the machine has I/O ports at all.
std::string PortAccessRefusal(int error, PortRights rights, bool hasPortIo);

// Writes bytes to I/O port 60 hex with ioperm and outb. Needs root rights (the
// CAP_SYS_RAWIO capability), a kernel that allows port access and an x86
// processor; elsewhere Open fails with its reason and nothing is ever written.
class HostPortIo : public PortIo {
 public:
  ~HostPortIo() override;
  bool Open(std::string& error) override;
  void Close() override;
  // Only the data port that Open made reachable is written.
  void Write(std::uint16_t port, std::uint8_t value) override;

 private:
  bool open_ = false;
};

// The event device of the keyboard on the PS/2 port (serio0 of the i8042
// controller), held with EVIOCGRAB; its keys down as EVIOCGKEY tells them.
class HostEventDeviceSource : public EventDeviceSource {
 public:
  // The folders where the input devices are listed and opened.
  explicit HostEventDeviceSource(std::string sysInputFolder = "/sys/class/input",
                                 std::string devInputFolder = "/dev/input");

  int Open(std::string& device, std::string& error) override;
  int Grab(int fd) override;
  void Release(int fd) override;
  void Close(int fd) override;
  int KeysDown(int fd) override;
  ssize_t Read(int fd, void* buffer, std::size_t bytes) override;

  // The event device of the keyboard on the PS/2 port, or the empty text.
  std::string FindAtKeyboard() const;

 private:
  std::string sysFolder_;
  std::string devFolder_;
};

}  // namespace zolt
