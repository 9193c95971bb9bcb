/*
 * Touches no device; it only remembers whether openusbkb was called since the last closeusbkb.
 */
#include "Razav.h"

namespace zolt {

int HostRazav::openusbkb(std::uint16_t, std::uint16_t) {
  open_ = true;
  return 1;
}

int HostRazav::closeusbkb() {
  const bool wasOpen = open_;
  open_ = false;
  return wasOpen ? 1 : 0;
}

}  // namespace zolt
