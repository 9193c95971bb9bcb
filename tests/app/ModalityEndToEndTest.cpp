// The whole program worked as a screen reader, voice control or a GUI test
// robot works it, through the accessibility interfaces: while a device
// operation runs (the wait window up, or the program waiting for the
// operator's keys to come up) and under a settings window or a message box,
// every command of the main window pressed, toggled or opened changes nothing
// and starts nothing; the operation ends as alone, and no window is left
// behind.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QRadioButton>
#include <QtTest>
#include <chrono>
#include <set>

#include "AppRig.h"
#include "KeyboardRig.h"
#include "mainmenu/FrmWait.h"
#include "widgets/QtPrompt.h"

using namespace zolt;

Q_DECLARE_METATYPE(std::set<int>)

namespace {

// Longer than a "Press" waits before its click.
constexpr int kPressSettlesMs = 250;

void DoAction(QWidget* control, const QString& action) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  QVERIFY(accessible && accessible->actionInterface());
  accessible->actionInterface()->doAction(action);
}

void Press(QWidget* control) { DoAction(control, QAccessibleActionInterface::pressAction()); }

// Every command of the main window through its accessibility interface: each
// button pressed, the interface option not selected toggled, the layout list
// opened. The presses' clicks are not waited for.
void WorkEveryCommand(test::AppRig& r) {
  for (auto* button : r.menu().findChildren<QPushButton*>())
    if (button->window() == &r.menu()) Press(button);  // not those of the windows it opened
  for (const char* name : {"OptUSB", "OptPS2"}) {
    auto* option = r.Find<QRadioButton>(name);
    if (!option->isChecked()) DoAction(option, QAccessibleActionInterface::toggleAction());
  }
  Press(r.Find<QComboBox>("CmbCountry"));
}

std::set<int> Opcodes(const emulator::KeyboardFirmware& keyboard) {
  std::set<int> opcodes;
  for (const auto& c : keyboard.Commands()) opcodes.insert(c.Opcode() ? *c.Opcode() : c.bytes[0]);
  return opcodes;
}

// The windows shown besides the main window.
QStringList OtherWindows(test::AppRig& r) {
  QStringList shown;
  for (auto* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != &r.menu()) shown << w->metaObject()->className() + QString(":") + w->objectName();
  return shown;
}

// What the commands would have left: nothing opened, asked or sent, the
// interface as chosen, the main window and the status line as they were.
struct Untouched {
  explicit Untouched(test::AppRig& r) : r(r), usb(r.program.ws.UseUsb) {
    r.program.showModal = [this](QDialog& window) { opened << window.objectName(); };
  }
  void Check(const QString& status) {
    QCOMPARE(opened, QStringList{});
    QCOMPARE(r.prompt.openRequests.size(), std::size_t{0});
    QCOMPARE(r.prompt.saveRequests.size(), std::size_t{0});
    QCOMPARE(r.prompt.Texts(), std::vector<std::string>{});
    QCOMPARE(r.program.ws.UseUsb, usb);
    QCOMPARE(r.Find<QRadioButton>("OptUSB")->isChecked(), usb);
    QCOMPARE(r.Find<QRadioButton>("OptPS2")->isChecked(), !usb);
    QVERIFY(r.menu().isVisible());
    QVERIFY(!r.Find<QComboBox>("CmbCountry")->view()->isVisible());
    QCOMPARE(r.Status(), status);
  }
  test::AppRig& r;
  bool usb;
  QStringList opened;
};

// After an operation: none runs, the keyboard on the PS2 port is let go, no
// window is modal and none but the main window is shown.
void CheckNothingRuns(test::AppRig& r) {
  QVERIFY(!r.program.transfer.Running());
  QVERIFY(!r.kb.events->IsOpen());
  QVERIFY(!r.kb.events->IsGrabbed());
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
  QCOMPARE(OtherWindows(r), QStringList{});
}

}  // namespace

class ModalityEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void whileTheWaitWindowIsUp_data() {
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("status");
    QTest::addColumn<std::set<int>>("opcodes");
    QTest::newRow("program over PS2") << false << "CmdPAD"
                                      << "Write Device OK" << std::set<int>{Opcode::WriteBlock, KeyboardResetByte};
    QTest::newRow("read over USB") << true << "CmdRADS"
                                   << "Read Device OK" << std::set<int>{Opcode::TransferMode, Opcode::ReadBlock};
  }
  void whileTheWaitWindowIsUp() {
    QFETCH(bool, usb);
    QFETCH(QString, button);
    QFETCH(QString, status);
    QFETCH(std::set<int>, opcodes);
    test::AppRig r;
    r.program.Start();
    if (!usb) r.Find<QRadioButton>("OptPS2")->click();
    test::ShowActive(r.menu());
    Untouched untouched(r);
    // The wait window shown modally as the program shows it, the transfer
    // timer's ticks run in place of the timer.
    bool worked = false;
    r.menu().SetWaitWindowRunner([&](FrmWait& wait) {
      wait.show();
      QVERIFY(QTest::qWaitForWindowExposed(&wait));
      QCOMPARE(QApplication::activeModalWidget(), &wait);
      WorkEveryCommand(r);
      QTest::qWait(kPressSettlesMs);
      worked = true;
      while (r.program.transfer.Running()) {
        test::RunEventLoop(r.clock, 100, [] { QCoreApplication::processEvents(); });
        r.program.transfer.TimerGetKey_Timer();
      }
    });
    Press(r.Find<QPushButton>(button.toLatin1().constData()));
    QTRY_VERIFY(worked);
    untouched.Check(status);
    QCOMPARE(Opcodes(r.keyboard()), opcodes);
    CheckNothingRuns(r);
  }

  // Enter on "Program All Devices" over PS2, the keyboard on the port being
  // the operator's: while its Enter is still down every command is worked,
  // and a second operation is started by a click in code and by a click a
  // "Press" put on its timer before the operation began. Only the write runs.
  void whileTheKeysComeUp() {
    constexpr int kEnter = 0x1C;
    test::AppRig r;
    r.program.Start();
    r.Find<QRadioButton>("OptPS2")->click();
    Untouched untouched(r);
    bool worked = false;
    const auto start = r.clock.now;
    const auto deliver = r.clock.onAdvance;
    r.clock.onAdvance = [&] {
      deliver();
      if (worked || r.clock.now - start < std::chrono::milliseconds(100)) return;
      worked = true;
      QVERIFY(r.kb.events->IsOpen() && !r.kb.events->IsGrabbed());  // the keys are awaited
      WorkEveryCommand(r);
      r.Find<QPushButton>("CmdRead_Firmware")->click();
      r.menu().CmdRADS_Click();
      // The "Open File" press's click falls due now.
      QTest::qSleep(kPressSettlesMs);
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      r.kb.events->ReleaseKey(kEnter);
    };
    test::ShowActive(r.menu());
    r.Find<QPushButton>("CmdPAD")->setFocus();
    Press(r.Find<QPushButton>("CmdOpen"));
    r.kb.events->PressKey(kEnter);
    test::Press(r.menu(), Qt::Key_Return);

    QVERIFY(worked);
    QTest::qWait(kPressSettlesMs);
    untouched.Check("Write Device OK");
    QCOMPARE(Opcodes(r.keyboard()), (std::set<int>{Opcode::WriteBlock, KeyboardResetByte}));
    CheckNothingRuns(r);
  }

  // "KeyLock Setting" open: the main window's commands change nothing, while
  // the window's own "Previous Menu" pressed the same way closes it.
  void underASettingsWindow() {
    test::AppRig r;
    r.program.Start();
    test::ShowActive(r.menu());
    Untouched untouched(r);
    bool forced = false;
    r.program.showModal = [&](QDialog& window) {
      untouched.opened << window.objectName();
      QTimer::singleShot(0, &window, [&] {
        WorkEveryCommand(r);
        QTest::qWait(kPressSettlesMs);
        Press(window.findChild<QPushButton*>("CmdRM"));
      });
      QTimer::singleShot(5000, &window, [&] {
        forced = true;
        window.reject();
      });
      window.exec();
    };
    Press(r.Find<QPushButton>("CmdKeylock"));
    QTRY_COMPARE(untouched.opened, QStringList{"KeyLock"});
    QTRY_VERIFY(OtherWindows(r).isEmpty());
    QVERIFY(!forced);
    untouched.opened.clear();
    untouched.Check("");
    QCOMPARE(Opcodes(r.keyboard()), std::set<int>{});
    CheckNothingRuns(r);
  }

  // A message box of the program up: the same, and its "OK" pressed closes it.
  void underAMessageBox() {
    test::AppRig r;
    r.program.Start();
    test::ShowActive(r.menu());
    Untouched untouched(r);
    QtPrompt qtPrompt(&r.menu());
    Prompt& prompt = qtPrompt;
    QTimer::singleShot(0, &r.menu(), [&] {
      WorkEveryCommand(r);
      QTest::qWait(kPressSettlesMs);
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      Press(box->button(QMessageBox::Ok));
    });
    QCOMPARE(prompt.Message("Over Limite"), MsgResult::Ok);
    QTest::qWait(kPressSettlesMs);
    untouched.Check("");
    QCOMPARE(Opcodes(r.keyboard()), std::set<int>{});
    CheckNothingRuns(r);
  }
};

QTEST_MAIN(ModalityEndToEndTest)
#include "ModalityEndToEndTest.moc"
