#include "app/Program.h"

#include <QDialog>
#include <memory>

#include "core/UsbIds.h"
#include "keyedit/KeyEditNavigation.h"
#include "settings/KBTCO.h"
#include "settings/KeyLock.h"
#include "settings/Key_Delay.h"
#include "settings/MSR.h"
#include "settings/RFID.h"
#include "settings/Tone_Control.h"
#include "widgets/Modality.h"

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

// "KeyLock Settings": the key-lock window, kept loaded between visits. Its
// position buttons open the key definition window of a layout.
void RegisterKeyLockWindows(Program& program) {
  KeyLock::KeyDefinitionOpener openKeyDefinition = [&program](int layoutNumber) {
    RunKeyDefinitionWindow(program.app, layoutNumber, program.showModal);
  };
  auto window = std::make_shared<KeyLockWindow>(program.app, std::move(openKeyDefinition), &program.mainMenu);
  window->SetRunner([&program](QDialog& w) { program.showModal(w); });
  program.mainMenu.RegisterWindow(MenuWindow::KeyLock, [window] { window->Open(); });
}

// The keyboard parameter window (PS/2) and the tone window, made afresh at
// every opening.
void RegisterParameterWindows(Program& program) {
  program.mainMenu.RegisterWindow(MenuWindow::Key_Delay, [&program] {
    Key_Delay window(program.app, &program.mainMenu);
    program.showModal(window);
  });
  program.mainMenu.RegisterWindow(MenuWindow::Tone_Control, [&program] {
    Tone_Control window(program.app, &program.mainMenu);
    program.showModal(window);
  });
}

// "MSR Settings": the reader windows; the windows opened from them are shown
// the same way.
void RegisterReaderWindows(Program& program) {
  program.mainMenu.RegisterWindow(MenuWindow::MSR, [&program] {
    MSR window(program.app, &program.mainMenu, program.showModal);
    program.showModal(window);
  });
}

// "Key Definition Settings": the key matrix and, for each key picked, the key
// definition window of the layout, back and forth until "Previous Menu".
void RegisterKeyEditWindows(Program& program) {
  program.mainMenu.RegisterWindow(MenuWindow::KB_Layer, [&program] { RunKeyMatrix(program.app, program.showModal); });
}

// "RFID Settings": the RFID window, made afresh at every opening; PPCI, opened
// from its "Edit" buttons, is shown the same way.
void RegisterRfidWindow(Program& program) {
  program.mainMenu.RegisterWindow(MenuWindow::RFID, [&program] {
    RFID window(program.app, &program.mainMenu, program.showModal);
    program.showModal(window);
  });
}

}  // namespace

Program::Program(const Platform& platform)
    : app{cfg, ws, layouts, platform.prompt, platform.system, platform.clock, platform.razav, {}, {}},
      usb(platform.hid, UsbVendorId, UsbProductId),
      mainMenu(app),
      configFile(cfg, ws, layouts, mainMenu, platform.prompt, platform.system, ChooseDatFolder(platform.system)),
      transfer({cfg, ws, layouts, platform.prompt, platform.clock, mainMenu, platform.port, platform.hook, usb}) {
  app.FindHidDevice = [this] {
    usb.FindHidDevice();
    return usb.LastSearch();
  };
  mainMenu.SetOpenHandler([this] { configFile.CmdOpen_Click(); });
  mainMenu.SetSaveHandler([this] { configFile.CmdSave_Click(); });
  mainMenu.SetTransferEngine(&transfer);
  RegisterWindows(*this);
}

Program::Modality::Modality() { InstallModalityForEveryRoute(); }

void RegisterWindows(Program& program) {
  // The windows behind the navigation buttons register here as they are built.
  RegisterCounterWindow(program);
  RegisterKeyLockWindows(program);
  RegisterParameterWindows(program);
  RegisterReaderWindows(program);
  RegisterKeyEditWindows(program);
  RegisterRfidWindow(program);
}

}  // namespace zolt
