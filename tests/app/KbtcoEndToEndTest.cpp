// "Keyboard Parameter" over USB: the usage-counter and key-repeat window on the
// stand-in keyboard, its resets, and the key repeat saved, programmed and read
// back.
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>

#include "AppRig.h"
#include "KbtcoTicks.h"
#include "device/DeviceImage.h"
#include "settings/KBTCO.h"
#include "ui_KBTCO.h"

using namespace zolt;

namespace {

// Replaces the program's modal runner: a KBTCO window is worked by the script, and any other
// window is only recorded by its object name.
struct TcoAppRig : test::AppRig {
  // While the window is "open", the test's script works it; the window must
  // have been closed by the end of the script.
  TcoAppRig() {
    program.showModal = [this](QDialog& d) {
      auto* w = qobject_cast<KBTCO*>(&d);
      if (!w) {
        others << d.objectName();  // another window, left at once
        return;
      }
      // Counts only the KBTCO windows shown.
      ++opened;
      if (script) script(*w);
      // Read after the script has run and overwritten at each opening, so it reflects the most
      // recent window.
      closedAtEnd = w->logic().Unloaded();
    };
  }
  std::function<void(KBTCO&)> script;
  int opened = 0;
  QStringList others;
  bool closedAtEnd = false;
};

// The texts of all counter boxes, in box order.
QStringList Boxes(KBTCO& w) {
  QStringList out;
  for (int b = 0; b < kTcoBoxCount; ++b) out << w.CounterBox(b).text();
  return out;
}

// The texts the boxes should show: each box's counter read at its offset, as a decimal number.
QStringList BoxesFor(const std::array<Byte, kTcoPagedSize>& counters) {
  QStringList out;
  for (int b = 0; b < kTcoBoxCount; ++b) out << QString::number(ReadTcoCounter(counters, TcoBoxOffset(b)));
  return out;
}

}  // namespace

class KbtcoEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void overUsbTheCountersAreShownAndEachResetClearsItsGroup() {
    TcoAppRig r;
    r.program.Start();
    QVERIFY(r.program.ws.UseUsb);

    struct Case {
      const char* button;
      std::vector<std::size_t> cleared;
    };
    // The three resettable totals plus every per-key counter, all of which "CmdResetAll" is
    // expected to zero.
    std::vector<std::size_t> everyResetable = {kTcoKeyLockResetable, kTcoMsrResetable, kTcoMsrMisreadResetable};
    for (int k = 0; k < kTcoKeyCounters; ++k) everyResetable.push_back(TcoKeyCounterOffset(k));
    const Case cases[] = {
        {"CmdReset_KeyLock", {kTcoKeyLockResetable}},
        {"CmdReset_MSR_Total", {kTcoMsrResetable}},
        {"CmdReset_MSR_Misreads", {kTcoMsrMisreadResetable}},
        {"CmdResetAll", everyResetable},
    };
    for (const auto& c : cases) {
      // Each case starts from factory counters, so an earlier reset does not change what this case
      // expects.
      r.keyboard().Counters() = emulator::FactoryCounters();
      auto expected = emulator::FactoryCounters();
      for (const std::size_t offset : c.cleared) WriteTcoCounter(expected, offset, 0);
      // Cleared so the prompt check below sees only this case's messages.
      r.prompt.messages.clear();
      r.script = [&](KBTCO& w) {
        // Ticks let the window read the counters before the boxes are compared, and again after
        // the reset so the cleared values are shown.
        test::RunTicks(w);
        QCOMPARE(Boxes(w), BoxesFor(emulator::FactoryCounters()));
        QTest::mouseClick(w.findChild<QPushButton*>(c.button), Qt::LeftButton);
        test::RunTicks(w);
        QCOMPARE(Boxes(w), BoxesFor(expected));
        QTest::mouseClick(w.ui().cmdPrevious, Qt::LeftButton);
      };
      r.Click("CmdKeydelay");
      QVERIFY(r.closedAtEnd);
      // Each reset shows the wait message and then the success message, in that order.
      QCOMPARE(r.prompt.Texts(), (std::vector<std::string>{kTcoResetWait, kTcoResetSuccess}));
      // After each visit the keyboard is back in normal transfer mode.
      QCOMPARE(r.keyboard().TransferMode(), kTransferModeNormal);
    }
    // One opening for each of the four cases.
    QCOMPARE(r.opened, 4);
  }

  void keyRepeatIsSavedProgrammedAndReadBack() {
    TcoAppRig r;
    r.program.Start();
    QVERIFY(!r.cfg().RepeatEnable);
    r.script = [](KBTCO& w) {
      test::RunTicks(w);
      // Choosing OptRepY and then OK is what stores RepeatEnable.
      w.ui().OptRepY->click();
      QTest::mouseClick(w.ui().CmdOK, Qt::LeftButton);
      QTest::mouseClick(w.ui().cmdPrevious, Qt::LeftButton);
    };
    r.Click("CmdKeydelay");
    QVERIFY(r.closedAtEnd);
    QVERIFY(r.cfg().RepeatEnable);

    r.SaveAs("REPEAT.DAT");
    // Cleared before reopening, so only the file can set it again.
    r.cfg().RepeatEnable = false;
    r.OpenFile("REPEAT.DAT");
    QVERIFY(r.cfg().RepeatEnable);

    r.Click("CmdPAD");
    QCOMPARE(r.Status(), QString("Write Device OK"));
    // Programming writes the setting as 1 at its place in the device image; reading it back after
    // clearing restores it.
    QCOMPARE(r.keyboard().Memory()[ImageMap::RepeatEnable], Byte{1});
    r.cfg().RepeatEnable = false;
    r.Click("CmdRADS");
    QVERIFY(r.cfg().RepeatEnable);

    // The window shows the setting when it opens again.
    r.script = [](KBTCO& w) {
      QVERIFY(w.ui().OptRepY->isChecked());
      test::RunTicks(w);
      QTest::mouseClick(w.ui().cmdPrevious, Qt::LeftButton);
    };
    r.Click("CmdKeydelay");
    QCOMPARE(r.opened, 2);
  }

  void aReadingCutShortLeavesTheLinkClosedForTheNextOperation() {
    TcoAppRig r;
    r.program.Start();
    r.keyboard().AddFault({emulator::FaultKind::NoAnswer, 3, 1, Opcode::ReadTcoPage});
    r.script = [](KBTCO& w) {
      test::RunTicks(w);
      // Box 41 shows 100 + 7 * 41 = 387, while box 42 and the MSR total stay empty: the reading
      // stopped between them.
      QCOMPARE(w.CounterBox(41).text(), QString::number(100 + 7 * 41));
      QVERIFY(w.CounterBox(42).text().isEmpty());
      QVERIFY(w.ui().TxtMSR_Total->text().isEmpty());
      QTest::mouseClick(w.ui().cmdPrevious, Qt::LeftButton);
    };
    r.Click("CmdKeydelay");
    QVERIFY(r.closedAtEnd);
    // No message is shown for the cut-short reading.
    QVERIFY(r.prompt.messages.empty());
    r.Click("CmdPAD");
    // The write that follows is expected to report failure.
    QCOMPARE(r.Status(), QString("Write Device False"));
  }

  void overPs2KeyboardParameterDoesNotOpenTheCounters() {
    // Chosen by the operator, and chosen at start-up when no keyboard is found.
    for (const bool unplugged : {false, true}) {
      TcoAppRig r;
      if (unplugged) r.keyboard().Disconnect();
      r.program.Start();
      if (!unplugged) r.Find<QRadioButton>("OptPS2")->click();
      QVERIFY(!r.program.ws.UseUsb);
      // Records are cleared after start-up, so an empty command list proves "Keyboard Parameter"
      // sent nothing.
      r.keyboard().ClearRecords();
      r.Click("CmdKeydelay");
      QCOMPARE(r.opened, 0);
      // A different window, Key_Delay, is shown instead of the counters.
      QCOMPARE(r.others, QStringList{"Key_Delay"});
      QVERIFY(r.keyboard().Commands().empty());
    }
  }
};

QTEST_MAIN(KbtcoEndToEndTest)
#include "KbtcoEndToEndTest.moc"
