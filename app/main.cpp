// The configuration utility of the ZOLT keyboard.
#include <QApplication>
#include <QStringList>

#include "files/ConfigFile.h"
#include "host/HostPs2.h"
#include "device/transfer/TransferEngine.h"
#include "host/HostHidPlatform.h"
#include "core/UsbIds.h"
#include "device/usb/UsbLink.h"
#include "mainmenu/MainMenu.h"
#include "widgets/QtPrompt.h"
#include "emulator/Emulator.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  application.setApplicationName(QString::fromLatin1(zolt::kAppTitle));

  // The command line is one optional configuration file name.
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  const std::string commandLine = arguments.join(' ').toStdString();

  zolt::Configuration cfg;
  zolt::WindowState ws;
  zolt::Layouts layouts;
  zolt::QtPrompt prompt;
  zolt::HostSystemFacts system(QApplication::applicationDirPath().toStdString(), commandLine);
  zolt::SystemClock clock;
  zolt::HostRazav razav;
  zolt::AppContext app{cfg, ws, layouts, prompt, system, clock, razav, [] { return false; }, {}};
  app.Quit = [] { QApplication::exit(0); };

  // The keyboard: the stand-in one when ZOLT_KEYBOARD=emulator, else the one
  // on the machine's USB or PS/2 port.
  const bool standInKeyboard = zolt::emulator::EmulatedKeyboardRequested();
  zolt::emulator::EmulatedKeyboard emulated;
  std::unique_ptr<zolt::HostHidPlatform> hostHid;
  if (standInKeyboard)
    emulated = zolt::emulator::MakeEmulatedKeyboard(clock);
  else
    hostHid = std::make_unique<zolt::HostHidPlatform>();
  zolt::HidPlatform& hid = standInKeyboard ? static_cast<zolt::HidPlatform&>(*emulated.hid) : *hostHid;
  zolt::UsbLink usb(hid, zolt::UsbVendorId, zolt::UsbProductId);
  app.FindHidDevice = [&usb] { return usb.FindHidDevice(); };
  zolt::HostPortIo hostPort;
  zolt::EvdevKeyboardHook hostHook;
  zolt::PortIo& port = standInKeyboard ? static_cast<zolt::PortIo&>(*emulated.port) : hostPort;
  zolt::KeyboardHook& hook = standInKeyboard ? static_cast<zolt::KeyboardHook&>(*emulated.hook) : hostHook;
  zolt::UsbLinkTransfer usbTransfer(usb);

  zolt::MainMenu mainMenu(app);
  prompt.SetParent(&mainMenu);
  zolt::ConfigFile configFile(cfg, ws, layouts, mainMenu, prompt, system);
  mainMenu.SetOpenHandler([&configFile] { configFile.CmdOpen_Click(); });
  mainMenu.SetSaveHandler([&configFile] { configFile.CmdSave_Click(); });
  zolt::TransferEngine transfer({cfg, ws, layouts, prompt, clock, mainMenu, port, hook, usbTransfer});
  mainMenu.SetTransferEngine(&transfer);
  // Start-up runs before the window shows, as its messages come first.
  mainMenu.Form_Load();
  mainMenu.show();
  return QApplication::exec();
}
