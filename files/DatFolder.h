// The folder configuration files are kept in, decided once at start-up.
#pragma once

#include <string>

#include "core/platform/SystemFacts.h"

namespace zolt {

struct DatFolderChoice {
  // The DAT folder; empty when none could be made.
  std::string dat;
  // The home folder, where the dialogs start when there is no DAT folder.
  std::string home;

  const std::string& DialogFolder() const { return dat.empty() ? home : dat; }
};

// "DAT" beside the program when it may be written there or can be made there
// (a build, a copy unpacked anywhere); else "zolt/DAT" in the user's data
// folder ($XDG_DATA_HOME, by default ~/.local/share), since an installed
// program's folder cannot be written. The folder chosen is made when it is
// missing; nothing is made when neither can be.
DatFolderChoice ChooseDatFolder(const SystemFacts& system);

}  // namespace zolt
