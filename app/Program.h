// One run of the program: the records and the window state, the main window,
// the configuration files, the device operations and the links to the
// keyboard, wired together. main makes one with the machine's platform;
// end-to-end tests make one with the doubles and the stand-in keyboard.
#pragma once

#include <functional>

#include "core/Records.h"
#include "core/WindowState.h"
#include "core/platform/Clock.h"
#include "core/platform/Prompt.h"
#include "core/platform/Razav.h"
#include "core/platform/SystemFacts.h"
#include "device/ps2/Ps2Platform.h"
#include "device/transfer/TransferEngine.h"
#include "device/usb/HidPlatform.h"
#include "device/usb/UsbLink.h"
#include "files/ConfigFile.h"
#include "layouts/Layouts.h"
#include "mainmenu/MainMenu.h"
#include "widgets/AppContext.h"
#include "widgets/ModalRunner.h"

class QDialog;

namespace zolt {

// What the program reaches the machine and the operator through; all of it
// lives longer than the program.
struct Platform {
  Prompt& prompt;
  const SystemFacts& system;
  Clock& clock;
  Razav& razav;
  HidPlatform& hid;
  PortIo& port;
  KeyboardHook& hook;
};

class Program {
 public:
  // Decides the DAT folder (ChooseDatFolder), making it when it is missing.
  explicit Program(const Platform& platform);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up (the main window's load), before the main window shows.
  void Start() { mainMenu.Form_Load(); }

 private:
  // A window under a modal window acts on nothing, by every route: in place
  // before the first window is made, as Qt makes a control's accessibility
  // interface as soon as the control is named.
  struct Modality {
    Modality();
  } modality_;

 public:
  Configuration cfg;
  WindowState ws;
  Layouts layouts;
  AppContext app;
  UsbLink usb;
  MainMenu mainMenu;
  ConfigFile configFile;
  TransferEngine transfer;
  // Shows a window of the navigation buttons modally and returns when it is
  // closed; end-to-end tests replace it to work the window while it is open.
  ModalRunner showModal = ExecModal;
};

// Which button of the main window opens which window: every window of the
// program is registered here.
void RegisterWindows(Program& program);

}  // namespace zolt
