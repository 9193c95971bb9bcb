// The device operations from the main window, with the wait window, against
// the stand-in keyboard.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "EventLoop.h"
#include "ProgramRig.h"
#include "StandInLine.h"
#include "core/UsbIds.h"
#include "device/DeviceImage.h"
#include "device/transfer/TransferEngine.h"
#include "device/usb/UsbLink.h"
#include "emulator/Emulator.h"
#include "mainmenu/FrmWait.h"
#include "mainmenu/MainMenu.h"
#include "ui_FrmWait.h"
#include "ui_MainMenu.h"
#include "widgets/QtDescriptorWatch.h"

using namespace zolt;

namespace {

// The program with the stand-in keyboard on both interfaces, started up.
struct Fixture : test::ProgramRig {
  explicit Fixture(bool ps2) {
    app.FindHidDevice = [this] {
      link.FindHidDevice();
      return link.LastSearch();
    };
    test::PaceStandInLine(clock, *kb.firmware);
    menu = std::make_unique<MainMenu>(app);
    engine = std::make_unique<TransferEngine>(
        TransferLinks{cfg, ws, layouts, prompt, clock, *menu, *kb.port, *kb.hook, link});
    menu->SetTransferEngine(engine.get());
    menu->Form_Load();
    if (ps2) QTest::mouseClick(menu->ui().OptPS2, Qt::LeftButton);
  }
  // The wait window's loop, driven by the test in place of the timer: ticks
  // of the transfer timer with 100 ms of the event loop on the test clock
  // before each, until the engine closes the window.
  void DriveTicks() {
    menu->SetWaitWindowRunner([this](FrmWait& w) {
      menu->TimerGetKey().stop();
      while (!w.Unloaded()) {
        test::RunEventLoop(clock, 100, [] { QCoreApplication::processEvents(); });
        menu->TimerGetKey_Timer();
      }
    });
  }

  QtDescriptorWatch watch;
  emulator::EmulatedKeyboard kb = emulator::MakeEmulatedKeyboard(clock, watch);
  UsbLink link{*kb.hid, UsbVendorId, UsbProductId};
  std::unique_ptr<MainMenu> menu;
  std::unique_ptr<TransferEngine> engine;
};

}  // namespace

class TransferWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void waitWindowAsShown() {
    Fixture f(true);
    QStringList texts;
    bool checked = false;
    f.menu->SetWaitWindowRunner([&](FrmWait& w) {
      QCOMPARE(w.windowTitle(), QString());
      // Shown, its title is not left empty for the platform to fill in with
      // the program's name.
      w.show();
      QCOMPARE(w.windowHandle()->title(), QString(" "));
      QCOMPARE(w.ui().Label2->text(), QString("Please don't press any key"));
      QCOMPARE(w.ui().Label1->text(), QString());
      QVERIFY(w.ui().Label1->font().pointSize() > w.ui().Label2->font().pointSize());
      QVERIFY(w.isModal());
      QCOMPARE(w.Timer1().interval(), 333);
      QVERIFY(w.Timer1().isActive());
      // The operator cannot close it while the operation runs.
      w.reject();
      QVERIFY(!w.close());
      QVERIFY(!w.Unloaded());
      // The main window meanwhile.
      auto& ui = f.menu->ui();
      QVERIFY(!ui.PBarStatus->isHidden());
      QVERIFY(ui.TxtMessage->isHidden());
      QCOMPARE(ui.TxtMessage->font().pointSize(), 10);
      QVERIFY(f.menu->TimerGetKey().isActive());
      QCOMPARE(f.menu->TimerGetKey().interval(), 100);

      for (int tick = 1; tick <= 8; ++tick) {
        w.Timer1_Timer();
        texts << w.ui().Label1->text();
      }
      while (!w.Unloaded()) {
        f.clock.Advance(std::chrono::milliseconds(100));
        f.menu->TimerGetKey_Timer();
      }
      QVERIFY(!w.Timer1().isActive());
      checked = true;
    });
    QTest::mouseClick(f.menu->ui().CmdPAD, Qt::LeftButton);
    QVERIFY(checked);
    QCOMPARE(texts[0], QString("Writing"));
    QCOMPARE(texts[1], QString("Writing."));
    QCOMPARE(texts[6], QString("Writing......"));
    QCOMPARE(texts[7], QString("Writing"));
    QCOMPARE(f.menu->Wait(), nullptr);

    // A read's window says "Loading".
    QString first;
    f.menu->SetWaitWindowRunner([&](FrmWait& w) {
      w.Timer1_Timer();
      first = w.ui().Label1->text();
      while (!w.Unloaded()) f.menu->TimerGetKey_Timer();
    });
    QTest::mouseClick(f.menu->ui().CmdRADS, Qt::LeftButton);
    QCOMPARE(first, QString("Loading"));
  }

  void programOverPs2FromTheWindow() {
    Fixture f(true);
    QVERIFY(!f.ws.UseUsb);
    f.DriveTicks();
    f.cfg.Keys[9].Code2 = {0x00, 0x00, 0x12, 0x1C, 0x99};
    QTest::mouseClick(f.menu->ui().CmdPAD, Qt::LeftButton);

    auto& ui = f.menu->ui();
    QCOMPARE(ui.TxtMessage->text(), QString("Write Device OK"));
    QVERIFY(!ui.TxtMessage->isHidden());
    QCOMPARE(ui.TxtMessage->font().pointSize(), 14);
    QVERIFY(ui.PBarStatus->isHidden());
    QCOMPARE(ui.PBarStatus->value(), 0);
    QVERIFY(!f.menu->TimerGetKey().isActive());
    QCOMPARE(ui.Label1->text(), QString("76"));  // 300 ticks and 11,662 port pauses of 4 ms
    QCOMPARE(f.kb.firmware->ResetCount(), 1);
    QCOMPARE(f.kb.firmware->Memory()[0x1000 + 8 * 32 + 3], Byte{0x1C});
    QVERIFY(f.prompt.messages.empty() || f.prompt.messages.back().text != "Write Devie TimeOut");
  }

  void readAndFirmwareOverPs2FromTheWindow() {
    Fixture f(true);
    f.DriveTicks();
    f.kb.firmware->Memory()[0x20] = 0x1C;  // key 2, layer 1: "A"
    QTest::mouseClick(f.menu->ui().CmdRADS, Qt::LeftButton);
    QCOMPARE(f.menu->ui().TxtMessage->text(), QString("Read Device OK"));
    QCOMPARE(f.cfg.Keys[2].Code1[0], Byte{0x1C});

    QTest::mouseClick(f.menu->ui().CmdRead_Firmware, Qt::LeftButton);
    QCOMPARE(f.menu->ui().TxtMessage->text(), QString(emulator::kFactoryFirmwareText));
  }

  void theWaitWindowIsModalUntilTheEngineClosesIt() {
    // The real modal loop: the ticks come from inside it.
    Fixture f(false);
    QVERIFY(f.ws.UseUsb);
    int ticks = 0;
    QTimer::singleShot(0, [&] {
      while (f.menu->Wait() && !f.menu->Wait()->Unloaded()) {
        ++ticks;
        f.menu->TimerGetKey_Timer();
      }
    });
    QTest::mouseClick(f.menu->ui().CmdRead_Firmware, Qt::LeftButton);
    QCOMPARE(f.menu->Wait(), nullptr);
    QCOMPARE(ticks, 2);  // the transfer, then the end
    QCOMPARE(f.menu->ui().TxtMessage->text(), QString(emulator::kFactoryFirmwareText));
    QVERIFY(!f.menu->TimerGetKey().isActive());
  }

  void ps2WithoutAccessStartsNothing() {
    Fixture f(true);
    f.kb.port->RefuseOpen("No access to I/O port 60");
    bool shown = false;
    f.menu->SetWaitWindowRunner([&](FrmWait&) { shown = true; });
    QTest::mouseClick(f.menu->ui().CmdPAD, Qt::LeftButton);
    QVERIFY(!shown);
    QCOMPARE(f.prompt.messages.back().text, std::string("PS2 Keyboard Not Available\r\rNo access to I/O port 60"));
    QVERIFY(f.menu->ui().PBarStatus->isHidden());
    QVERIFY(!f.menu->TimerGetKey().isActive());
  }
};

QTEST_MAIN(TransferWindowsTest)
#include "TransferWindowsTest.moc"
