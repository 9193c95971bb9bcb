// The configuration utility of the ZOLT keyboard.
#include <QApplication>
#include <QStringList>
#include <memory>

#include "app/Program.h"
#include "emulator/Emulator.h"
#include "host/HostHidPlatform.h"
#include "host/HostPs2.h"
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

  // The keyboard: the stand-in one when ZOLT_KEYBOARD=emulator, else the one
  // on the machine's USB or PS/2 port.
  const bool standInKeyboard = zolt::emulator::EmulatedKeyboardRequested();
  zolt::emulator::EmulatedKeyboard emulated;
  std::unique_ptr<zolt::HostHidPlatform> hostHid;
  std::unique_ptr<zolt::HostPortIo> hostPort;
  std::unique_ptr<zolt::EvdevKeyboardHook> hostHook;
  if (standInKeyboard) {
    emulated = zolt::emulator::MakeEmulatedKeyboard(clock);
  } else {
    hostHid = std::make_unique<zolt::HostHidPlatform>();
    hostPort = std::make_unique<zolt::HostPortIo>();
    hostHook = std::make_unique<zolt::EvdevKeyboardHook>();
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
