// The folder configuration files are kept in, decided once at start-up.
#pragma once

#include <string>

#include "core/platform/SystemFacts.h"

namespace zolt {

struct DatFolderChoice {
  // The DAT folder; empty when there is none and none could be made.
  std::string dat;
  // Where the dialogs start without a DAT folder: the home folder, else the
  // current folder.
  std::string fallback;

  // Where the dialogs start, and where a file named on the command line is
  // looked for: what Save File wrote there is what the command line opens.
  const std::string& DialogFolder() const { return dat.empty() ? fallback : dat; }
  // The file of that name in DialogFolder(); empty when there is no folder.
  std::string InDialogFolder(const std::string& name) const;
};

// An installed program keeps its files in "zolt/DAT" of the user's data folder
// ($XDG_DATA_HOME, by default ~/.local/share), whoever runs it, root included,
// and makes nothing beside itself. Any other program (a build, a copy unpacked
// anywhere) uses "DAT" beside itself when it is there, writable or not, and
// makes it when it is missing and can be made; only when it can be neither
// found nor made does it use the data folder. The folder chosen is made when
// it is missing; nothing is made when it cannot be.
//
// The home folder is HOME when that is an absolute path to a folder, else the
// user's home in the password database.
DatFolderChoice ChooseDatFolder(const SystemFacts& system);

}  // namespace zolt
