// What a search for the keyboard on USB came to, and what the operator is
// told when it found nothing to use.
#pragma once

#include <string>

namespace zolt {

struct UsbSearchResult {
  bool found = false;
  // Not found, yet an interface of the keyboard was listed that could not be
  // opened: its node ("/dev/hidraw3") and the system's reason (an errno
  // value). Of several, the first refused for want of a permission, else the
  // first. Empty when no such interface was listed.
  std::string refusedPath;
  int refusedError = 0;
};

// True when the interface was refused for want of a permission (EACCES,
// EPERM): the refusal the udev rule mends.
bool RefusedForPermission(int error);

// The message of a search that found nothing to use: "ZOLT USB Device Not
// Found" when the keyboard is not there; when it is there but may not be
// opened, where it is, why, and (when the reason is a missing permission)
// how to allow it. Both end by saying that PS2 is selected.
std::string UsbNotUsableMessage(const UsbSearchResult& search);

}  // namespace zolt
