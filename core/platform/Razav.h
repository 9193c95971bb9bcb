// The USB keyboard access library that only the main window's test button
// calls. Its results are not used.
#pragma once

#include <cstdint>

namespace zolt {

class Razav {
 public:
  virtual ~Razav() = default;
  virtual int openusbkb(std::uint16_t vendor, std::uint16_t product) = 0;
  virtual int closeusbkb() = 0;
};

// Our own stand-in: it looks for no device; openusbkb always answers 1 and
// closeusbkb answers 1 when an open came before it, else 0.
class HostRazav : public Razav {
 public:
  int openusbkb(std::uint16_t vendor, std::uint16_t product) override;
  int closeusbkb() override;

 private:
  bool open_ = false;
};

}  // namespace zolt
