// The RFID window as an operator uses it: opened from "RFID Settings", left
// with "Previous", edited and saved, written to a file and opened again,
// programmed into the stand-in keyboard over PS/2 and USB and read back; and
// the output byte each choice programs.
#include <QGroupBox>
#include <QtTest>

#include "AppRig.h"
#include "ConfigFixtures.h"
#include "DumpCompare.h"
#include "ModalScript.h"
#include "device/DeviceImage.h"

using namespace zolt;

namespace {

void Press(QDialog& d, const char* button) { QTest::mouseClick(test::Child<QPushButton>(d, button), Qt::LeftButton); }

QString ScanBox(bool postamble, int j) {
  return QStringLiteral("%1(%2)").arg(postamble ? "TxtRFID_Postamble_SC" : "TxtRFID_Preamble_SC").arg(j);
}

// PPCI, when it opens: the text typed over what it shows, then OK.
std::function<void(QDialog&)> PpciTypes(const char* text) {
  return [text](QDialog& ppci) {
    QCOMPARE(ppci.objectName(), QString("PPCI"));
    auto* box = test::Child<QLineEdit>(ppci, "txtPrePost");
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(text));
    Press(ppci, "CmdOK");
  };
}

Byte ScanValue(bool postamble, int j) { return static_cast<Byte>((postamble ? 0xA0 : 0x10) + j); }

// What the operator chooses below: break codes, scan codes, both character
// affixes (the preamble of the full fifteen characters) and all 32 scan bytes.
void ChosenRfid(RfidSettings& r) {
  r.OutMakeBreak = RfidBreak;
  r.OutScan = true;
  r.CodePreamble = {0x41, 0x42, 0x0D, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x30, 0x1B, 0x09};
  r.CodePostamble = {0x65, 0x6E, 0x64, 0x08};
  for (int j = 0; j < 16; ++j) {
    r.ScanPreamble[static_cast<std::size_t>(j)] = ScanValue(false, j);
    r.ScanPostamble[static_cast<std::size_t>(j)] = ScanValue(true, j);
  }
}

}  // namespace

class RfidEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void rfidSettingsSavedProgrammedAndReadBack() {
    test::AppRig r;
    r.program.Start();
    const Configuration startUp = r.cfg();
    Configuration expected = startUp;
    ChosenRfid(expected.RfidConfig);

    test::ModalScript script;
    r.program.showModal = script.Runner();
    r.Find<QRadioButton>("OptPS2")->click();

    // Edits left with "Previous" are lost.
    script.steps.push_back([](QDialog& rfid) {
      QCOMPARE(rfid.windowTitle(), QString("RFID"));
      Press(rfid, "CmdEdit(0)");
      test::ClickOption(test::Child<QRadioButton>(rfid, "OptROWM"));
      Press(rfid, "CmdExit");
    });
    script.steps.push_back(PpciTypes("lost"));
    r.Click("CmdRFID");
    QVERIFY(script.steps.empty());
    QCOMPARE(r.program.ws.SettingMode, SettingRfid);
    COMPARE_DUMPS(r.cfg(), startUp);

    script.steps.push_back([](QDialog& rfid) {
      QVERIFY(test::Child<QRadioButton>(rfid, "OptROTC")->isChecked());
      QVERIFY(test::Child<QRadioButton>(rfid, "OptROWMB")->isChecked());
      QCOMPARE(test::Child<QLineEdit>(rfid, "TxtRFID_Preamble")->text(), QString());
      Press(rfid, "CmdEdit(0)");
      Press(rfid, "CmdEdit(1)");
      test::ClickOption(test::Child<QRadioButton>(rfid, "OptROWB"));
      test::ClickOption(test::Child<QRadioButton>(rfid, "OptROTS"));
      for (const bool post : {false, true})
        for (int j = 0; j < 16; ++j)
          QTest::keyClicks(test::Child<QLineEdit>(rfid, ScanBox(post, j)),
                           QStringLiteral("%1").arg(ScanValue(post, j), 2, 16));
      Press(rfid, "CmdOK");
    });
    script.steps.push_back(PpciTypes("AB{CR}1234567890{ESC}{TAB}"));
    script.steps.push_back(PpciTypes("end{BS}"));
    r.Click("CmdRFID");
    QVERIFY(script.steps.empty());
    QVERIFY(r.prompt.messages.empty());
    COMPARE_DUMPS(r.cfg(), expected);

    r.SaveAs("RFID.DAT");
    QCOMPARE(r.Status(), QString("Save File OK"));

    test::AppRig again;
    again.program.Start();
    again.OpenCopyOf(r, "RFID.DAT");
    QCOMPARE(again.Status(), QString("Open File OK"));
    COMPARE_DUMPS(again.cfg(), expected);

    for (const bool usb : {false, true}) {
      again.Find<QRadioButton>(usb ? "OptUSB" : "OptPS2")->click();
      again.keyboard().Memory().fill(0);
      again.Click("CmdPAD");
      QCOMPARE(again.Status(), QString("Write Device OK"));
      QCOMPARE(int(again.keyboard().Memory()[ImageMap::RfidOutput]), 0x05);
      ClearRfid(again.cfg());
      again.Click("CmdRADS");
      QCOMPARE(again.Status(), QString("Read Device OK"));
      COMPARE_DUMPS(again.cfg(), expected);
    }

    // Over USB the window shows what was read back, sends the characters and
    // changes neither output type nor way: saved, OutScan is false and the
    // keyboard gets break codes alone.
    test::ModalScript look;
    again.program.showModal = look.Runner();
    look.steps.push_back([](QDialog& rfid) {
      QCOMPARE(test::Child<QLineEdit>(rfid, "TxtRFID_Preamble")->text(), QString("AB{CR}1234567890{ESC}{TAB}"));
      QCOMPARE(test::Child<QLineEdit>(rfid, "TxtRFID_Postamble")->text(), QString("end{BS}"));
      QCOMPARE(test::Child<QLineEdit>(rfid, ScanBox(false, 0))->text(), QString("10"));
      QCOMPARE(test::Child<QLineEdit>(rfid, ScanBox(true, 15))->text(), QString("AF"));
      QVERIFY(test::Child<QRadioButton>(rfid, "OptROWB")->isChecked());
      QVERIFY(test::Child<QRadioButton>(rfid, "OptROTC")->isChecked());
      QVERIFY(!test::Child<QGroupBox>(rfid, "Frame20")->isEnabled());
      QVERIFY(!test::Child<QGroupBox>(rfid, "Frame14")->isEnabled());
      Press(rfid, "CmdOK");
    });
    again.Click("CmdRFID");
    QVERIFY(look.steps.empty());
    expected.RfidConfig.OutScan = false;
    COMPARE_DUMPS(again.cfg(), expected);
    again.Click("CmdPAD");
    QCOMPARE(again.Status(), QString("Write Device OK"));
    QCOMPARE(int(again.keyboard().Memory()[ImageMap::RfidOutput]), 0x04);
  }

  // Each output way programs its own bit (make 02, break 04, both none), and
  // "Send as Scancode" adds 01.
  void eachChoiceProgramsItsOutputByte() {
    test::AppRig r;
    r.program.Start();
    test::ModalScript script;
    r.program.showModal = script.Runner();
    r.Find<QRadioButton>("OptPS2")->click();
    const std::pair<const char*, int> ways[] = {{"OptROWM", 0x02}, {"OptROWB", 0x04}, {"OptROWMB", 0x00}};
    for (const auto& [way, bits] : ways) {
      for (const bool scan : {false, true}) {
        script.steps.push_back([way, scan](QDialog& rfid) {
          test::ClickOption(test::Child<QRadioButton>(rfid, way));
          test::ClickOption(test::Child<QRadioButton>(rfid, scan ? "OptROTS" : "OptROTC"));
          Press(rfid, "CmdOK");
        });
        r.Click("CmdRFID");
        r.keyboard().Memory().fill(0xFF);
        r.Click("CmdPAD");
        QCOMPARE(r.Status(), QString("Write Device OK"));
        QCOMPARE(int(r.keyboard().Memory()[ImageMap::RfidOutput]), bits + (scan ? 0x01 : 0x00));
      }
    }
    QVERIFY(script.steps.empty());
  }
};

QTEST_MAIN(RfidEndToEndTest)
#include "RfidEndToEndTest.moc"
