// The whole program over PS/2 against the stand-in keyboard, whose answers
// come at the line's pace through its event device and the system's 64-event
// rule, read by the same hook as a real keyboard's.
#include <QLabel>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>

#include "AppRig.h"
#include "core/Records.h"
#include "device/DeviceCommands.h"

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
};

QTEST_MAIN(Ps2LinkEndToEndTest)
#include "Ps2LinkEndToEndTest.moc"
