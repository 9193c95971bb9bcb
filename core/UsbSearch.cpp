#include "core/UsbSearch.h"

#include <cerrno>
#include <system_error>

namespace zolt {

bool RefusedForPermission(int error) { return error == EACCES || error == EPERM; }

std::string UsbNotUsableMessage(const UsbSearchResult& search) {
  constexpr const char* kPs2Selected = "PS2 Device Selected";
  if (search.refusedPath.empty()) return std::string("ZOLT USB Device Not Found\r\r") + kPs2Selected;
  std::string text = "ZOLT USB Device found at " + search.refusedPath +
                     "\rIt cannot be opened: " + std::generic_category().message(search.refusedError) + "\r\r";
  // The udev rule gives the user at the seat the keyboard's nodes; a node
  // refused for another reason (busy, gone) is not helped by it.
  if (RefusedForPermission(search.refusedError))
    text +=
        "To allow it, install the udev rule (packaging/70-zolt.rules) as the README says, then plug the keyboard "
        "in again.\r\r";
  return text + kPs2Selected;
}

}  // namespace zolt
