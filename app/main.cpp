// The configuration utility of the ZOLT keyboard.
#include <QApplication>
#include <QStringList>
#include <memory>
#include <thread>

#include "app/Program.h"
#include "device/ps2/EvdevKeyboardHook.h"
#include "emulator/Emulator.h"
#include "host/HostHidPlatform.h"
#include "host/HostPs2.h"
#include "widgets/QtDescriptorWatch.h"
#include "widgets/QtPrompt.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  application.setApplicationName(QString::fromLatin1(zolt::kAppTitle));

  // The command line is one optional configuration file name.
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  const std::string commandLine = arguments.join(' ').toStdString();

  zolt::QtPrompt prompt;
  zolt::HostSystemFacts system(QApplication::applicationDirPath().toStdString(), commandLine);
  zolt::SystemClock clock;
  zolt::HostRazav razav;
  // The event loop watches the keyboard's event device during a PS/2
  // operation.
  zolt::QtDescriptorWatch watch;

  // The keyboard: the stand-in one when ZOLT_KEYBOARD=emulator, else the one
  // on the machine's USB or PS/2 port.
  const bool standInKeyboard = zolt::emulator::EmulatedKeyboardRequested();
  zolt::emulator::EmulatedKeyboard emulated;
  std::unique_ptr<zolt::HostHidPlatform> hostHid;
  std::unique_ptr<zolt::HostPortIo> hostPort;
  std::unique_ptr<zolt::HostEventDeviceSource> hostEvents;
  std::unique_ptr<zolt::EvdevKeyboardHook> hostHook;
  std::jthread pacer;  // the stand-in's PS/2 answers at the line's pace
  if (standInKeyboard) {
    emulated = zolt::emulator::MakeEmulatedKeyboard(clock, watch);
    pacer = std::jthread([firmware = emulated.firmware](std::stop_token stop) { firmware->PacePs2Line(stop); });
  } else {
    hostHid = std::make_unique<zolt::HostHidPlatform>();
    hostPort = std::make_unique<zolt::HostPortIo>();
    hostEvents = std::make_unique<zolt::HostEventDeviceSource>();
    hostHook = std::make_unique<zolt::EvdevKeyboardHook>(*hostEvents, clock, watch);
  }
  zolt::HidPlatform& hid = standInKeyboard ? static_cast<zolt::HidPlatform&>(*emulated.hid) : *hostHid;
  zolt::PortIo& port = standInKeyboard ? static_cast<zolt::PortIo&>(*emulated.port) : *hostPort;
  zolt::KeyboardHook& hook = standInKeyboard ? static_cast<zolt::KeyboardHook&>(*emulated.hook) : *hostHook;

  zolt::Program program({prompt, system, clock, razav, hid, port, hook});
  program.app.Quit = [] { QApplication::exit(0); };
  prompt.SetParent(&program.mainMenu);
  // Start-up runs before the window shows, as its messages come first.
  program.Start();
  program.mainMenu.show();
  return QApplication::exec();
}
