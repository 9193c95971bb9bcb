// The whole program over PS/2 against the stand-in keyboard, whose answers
// come at the line's pace through its event device and the system's 64-event
// rule, read by the same hook as a real keyboard's.
#include <QLabel>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <vector>

#include "AppRig.h"
#include "KeyboardRig.h"
#include "core/Records.h"
#include "device/DeviceCommands.h"
#include "device/DeviceImage.h"

using namespace zolt;

namespace {

std::size_t CountCommands(const emulator::KeyboardFirmware& keyboard, Byte opcode) {
  std::size_t n = 0;
  for (const auto& c : keyboard.Commands()) n += c.Opcode() == opcode ? 1 : 0;
  return n;
}

}  // namespace

class Ps2LinkEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void programReadBackAndFirmware() {
    test::AppRig r;
    r.program.Start();
    r.Find<QRadioButton>("OptPS2")->click();
    r.cfg().Keys[7].Code1 = {0x1C};
    r.cfg().Keys[12].Code2 = {0x00, 0x00, 0x12, 0x1C, 0x99};
    r.cfg().KeyLockConfig.Preamble[0] = 0x5A;

    r.Click("CmdPAD");
    QCOMPARE(r.Status(), QString("Write Device OK"));
    QCOMPARE(CountCommands(r.keyboard(), Opcode::WriteBlock), std::size_t{299});
    QCOMPARE(r.keyboard().ResetCount(), 1);
    QVERIFY(r.prompt.messages.empty());
    // 300 ticks of 100 ms and 11,662 port pauses of 4 ms.
    QCOMPARE(r.Find<QLabel>("Label1")->text(), QString("76"));
    QVERIFY(!r.kb.events->IsOpen());
    const DeviceImageBytes programmed = r.keyboard().Memory();

    test::AppRig fresh;
    fresh.program.Start();
    fresh.keyboard().Memory() = r.keyboard().Memory();
    fresh.Find<QRadioButton>("OptPS2")->click();
    fresh.Click("CmdRADS");
    QCOMPARE(fresh.Status(), QString("Read Device OK"));
    QCOMPARE(CountCommands(fresh.keyboard(), Opcode::ReadBlock), std::size_t{299});
    // Of the last block only its first byte is kept.
    QVERIFY(std::equal(programmed.begin(), programmed.begin() + 0x2541, fresh.cfg().DeviceImage.begin()));
    QCOMPARE(fresh.cfg().Keys[7].Code1[0], Byte{0x1C});
    QCOMPARE(fresh.cfg().Keys[12].Code2[4], Byte{0x99});
    QCOMPARE(fresh.cfg().KeyLockConfig.Preamble[0], Byte{0x5A});

    fresh.Click("CmdRead_Firmware");
    QCOMPARE(fresh.Status(), QString(emulator::kFactoryFirmwareText));
    QVERIFY(fresh.prompt.messages.empty());
    QVERIFY(!fresh.kb.events->IsOpen());
  }

  // Enter on "Read All Devices Settings", the keyboard on the PS2 port being
  // the operator's: its Enter is still down when the read starts, and the
  // image read holds another layout than the system's. The keyboard is taken
  // only once Enter is up, and let go before the layout message waits.
  void enterStillDownAndTheLayoutMessage() {
    constexpr int kEnter = 0x1C;
    test::AppRig r;
    r.program.Start();
    r.Find<QRadioButton>("OptPS2")->click();
    Configuration german = r.cfg();
    german.CountryIndex = CountryGermany;
    ClearDeviceImage(german);
    SetDefaultKeypad(german);
    SettingsToImage(german);
    r.keyboard().Memory() = german.DeviceImage;

    bool grabbedWithEnterDown = false;
    bool released = false;
    const auto start = r.clock.now;
    const auto deliver = r.clock.onAdvance;
    r.clock.onAdvance = [&] {
      deliver();
      grabbedWithEnterDown = grabbedWithEnterDown || (!released && r.kb.events->IsGrabbed());
      if (!released && r.clock.now - start >= std::chrono::milliseconds(250)) {
        r.kb.events->ReleaseKey(kEnter);
        released = true;
      }
    };
    std::vector<bool> heldAtMessage;
    r.prompt.onMessage = [&](const test::ShownMessage&) { heldAtMessage.push_back(r.kb.events->IsGrabbed()); };

    test::ShowActive(r.menu());
    r.Find<QPushButton>("CmdRADS")->setFocus();
    r.kb.events->PressKey(kEnter);
    test::Press(r.menu(), Qt::Key_Return);

    QCOMPARE(r.Status(), QString("Read Device OK"));
    QVERIFY(released);
    QVERIFY(!grabbedWithEnterDown);
    QCOMPARE(r.prompt.messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(r.prompt.messages[0].text).startsWith("Selected keyboard layout"));
    QCOMPARE(heldAtMessage, std::vector<bool>{false});
    QCOMPARE(r.cfg().CountryIndex, std::int16_t{CountryGermany});
    QVERIFY(!r.kb.events->IsOpen());
  }
};

QTEST_MAIN(Ps2LinkEndToEndTest)
#include "Ps2LinkEndToEndTest.moc"
