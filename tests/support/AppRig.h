// The whole program, wired as main wires it, with the platform doubles and the
// stand-in keyboard behind USB and PS/2; its program folder is a scratch
// folder with a DAT folder (given before the program is made, which decides
// its DAT folder). The USB option finds the stand-in keyboard unless
// it is unplugged first.
#pragma once

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "EventLoop.h"
#include "FakePrompt.h"
#include "FakeSystem.h"
#include "ScratchFiles.h"
#include "StandInLine.h"
#include "app/Program.h"
#include "core/platform/Razav.h"
#include "emulator/Emulator.h"
#include "widgets/QtDescriptorWatch.h"

namespace zolt {
class FrmWait;  // the wait window is only passed on
}  // namespace zolt

namespace zolt::test {

struct AppRig {
  AppRig() {
    // The wait window is not shown: the transfer timer's ticks are run until
    // the operation closes it, in place of the timer itself, with 100 ms of
    // the event loop between them.
    program.mainMenu.SetWaitWindowRunner([this](FrmWait&) {
      program.mainMenu.TimerGetKey().stop();
      while (program.transfer.Running()) {
        RunEventLoop(clock, 100, [] { QCoreApplication::processEvents(); });
        program.transfer.TimerGetKey_Timer();
      }
    });
    PaceStandInLine(clock, keyboard());
  }

  emulator::KeyboardFirmware& keyboard() { return *kb.firmware; }
  MainMenu& menu() { return program.mainMenu; }
  Configuration& cfg() { return program.cfg; }

  static FakeSystemFacts InFolder(const std::string& programFolder) {
    FakeSystemFacts facts;
    facts.programFolder = programFolder;
    return facts;
  }

  template <typename T = QWidget>
  T* Find(const char* name) {
    return program.mainMenu.findChild<T*>(QString::fromLatin1(name));
  }
  // A button of the main window, clicked as the operator would.
  void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  QString Status() { return Find<QLineEdit>("TxtMessage")->text(); }
  // Saves into the DAT folder under that name, answering the dialog.
  void SaveAs(const std::string& name) {
    prompt.saveAnswers.push_back(folder.Dat(name));
    Click("CmdSave");
  }
  // Copies a file of another run's DAT folder into this one's and opens it.
  void OpenCopyOf(const AppRig& other, const std::string& name) {
    WriteText(folder.Dat(name), ReadText(other.folder.Dat(name)));
    OpenFile(name);
  }
  void OpenFile(const std::string& name) {
    prompt.openAnswers.push_back(folder.Dat(name));
    Click("CmdOpen");
  }

  ScratchFolder folder;
  FakePrompt prompt;
  FakeSystemFacts system = InFolder(folder.path());  // English (United States)
  ManualClock clock;
  HostRazav razav;
  QtDescriptorWatch watch;
  emulator::EmulatedKeyboard kb = emulator::MakeEmulatedKeyboard(clock, watch);
  Program program{{prompt, system, clock, razav, *kb.hid, *kb.port, *kb.hook}};
};

}  // namespace zolt::test
