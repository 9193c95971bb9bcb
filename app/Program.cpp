#include "app/Program.h"

#include "core/UsbIds.h"

namespace zolt {

Program::Program(const Platform& platform)
    : app{cfg, ws, layouts, platform.prompt, platform.system, platform.clock, platform.razav, {}, {}},
      usb(platform.hid, UsbVendorId, UsbProductId),
      mainMenu(app),
      configFile(cfg, ws, layouts, mainMenu, platform.prompt, platform.system),
      transfer({cfg, ws, layouts, platform.prompt, platform.clock, mainMenu, platform.port, platform.hook, usb}) {
  app.FindHidDevice = [this] { return usb.FindHidDevice(); };
  mainMenu.SetOpenHandler([this] { configFile.CmdOpen_Click(); });
  mainMenu.SetSaveHandler([this] { configFile.CmdSave_Click(); });
  mainMenu.SetTransferEngine(&transfer);
  RegisterWindows(*this);
}

void RegisterWindows(Program& /*program*/) {
  // The windows behind the navigation buttons register here as they are built.
}

}  // namespace zolt
