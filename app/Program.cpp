#include "app/Program.h"

#include <QDialog>

#include "core/UsbIds.h"
#include "settings/KBTCO.h"

namespace zolt {

namespace {

// The usage-counter and key-repeat window, over USB only: it reads and resets
// the counters on the transfers' USB link.
void RegisterCounterWindow(Program& program) {
  program.mainMenu.RegisterWindow(MenuWindow::KBTCO, [&program] {
    KBTCO window(program.app, program.usb, program.mainMenu, &program.mainMenu);
    program.showModal(window);
  });
}

}  // namespace

Program::Program(const Platform& platform)
    : app{cfg, ws, layouts, platform.prompt, platform.system, platform.clock, platform.razav, {}, {}},
      usb(platform.hid, UsbVendorId, UsbProductId),
      mainMenu(app),
      configFile(cfg, ws, layouts, mainMenu, platform.prompt, platform.system),
      transfer({cfg, ws, layouts, platform.prompt, platform.clock, mainMenu, platform.port, platform.hook, usb}),
      showModal([](QDialog& window) { window.exec(); }) {
  app.FindHidDevice = [this] { return usb.FindHidDevice(); };
  mainMenu.SetOpenHandler([this] { configFile.CmdOpen_Click(); });
  mainMenu.SetSaveHandler([this] { configFile.CmdSave_Click(); });
  mainMenu.SetTransferEngine(&transfer);
  RegisterWindows(*this);
}

void RegisterWindows(Program& program) {
  // The windows behind the navigation buttons register here as they are built.
  RegisterCounterWindow(program);
}

}  // namespace zolt
