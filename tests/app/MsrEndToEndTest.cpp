// The reader windows as an operator uses them: every choice and all twenty
// preambles and postambles set from "MSR Settings", saved, opened again,
// programmed into the stand-in keyboard over PS/2 and USB and read back.
#include <QGroupBox>
#include <QtTest>
#include <sstream>

#include "AppRig.h"
#include "ConfigFixtures.h"
#include "DumpCompare.h"
#include "ModalScript.h"
#include "settings/logic/MsrLogic.h"

using namespace zolt;

namespace {

// The character affixes as typed in PPCI, and what they store.
struct CharacterAffix {
  const char* text;
  std::array<Byte, 8> bytes;
};
// clang-format off
const CharacterAffix kCharacters[kMsrAffixCount] = {
    {"AB{CR}", {0x41, 0x42, 0x0D}},
    {"12345678", {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38}},
    {"{ESC}x", {0x1B, 0x78}},
    {"\xC3\xA9\xE2\x82\xAC", {0xE9, 0x80}},  // é €
    {"{TAB}T2", {0x09, 0x54, 0x32}},
    {"{BS}", {0x08}},
    {"{cr}", {0x7B, 0x63, 0x72, 0x7D}},
    {"%;?", {0x25, 0x3B, 0x3F}},
    {"{CR}{CR}", {0x0D, 0x0D}},
    {"Jis end", {0x4A, 0x69, 0x73, 0x20, 0x65, 0x6E, 0x64}},
};
// clang-format on

Byte ScanValue(int k, int j) { return static_cast<Byte>(0x10 + 16 * (k % 8) + j); }

// Builds the object name of scan box j of affix k; for example, k = 3 and j = 9 give
// "TxtT1_Postamble_SC(9)".
QString ScanBoxName(int k, int j) {
  static const char* const arrays[kMsrAffixCount] = {
      "TxtMsr_Preamble_SC", "TxtMsr_Postamble_SC", "TxtT1_Preamble_SC",  "TxtT1_Postamble_SC",  "TxtT2_Preamble_SC",
      "TxtT2_Postamble_SC", "TxtT3_Preamble_SC",   "TxtT3_Postamble_SC", "TxtJIS2_Preamble_SC", "TxtJIS2_Postamble_SC"};
  return QStringLiteral("%1(%2)").arg(arrays[k]).arg(j);
}

// The reader's settings the operator chooses below: every choice away from
// start-up's, "Break Code" and "Send as Scancode" (both only over PS/2).
void ChosenReader(MsrSettings& m) {
  // Each field set here matches an option the script clicks in the "MSR Setting" window, so the
  // dumps compare equal only if every click lands.
  m.Track1Out = m.Track2Out = m.Track3Out = true;
  m.SendStart = m.ReadOkBeep = m.ReadErrorBeep = m.CdlEnable = m.OutLrc = true;
  m.OutMakeBreak = MsrBreak;
  m.OutScan = true;
  for (int k = 0; k < kMsrAffixCount; ++k) {
    // Affix k gets the bytes of kCharacters[k], in the same order in which the PPCI steps below
    // are queued.
    MsrCodeAffix(m, k) = kCharacters[k].bytes;
    for (int j = 0; j < 10; ++j) MsrScanAffix(m, k)[static_cast<std::size_t>(j)] = ScanValue(k, j);
  }
}

}  // namespace

class MsrEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void readerSettingsSavedProgrammedAndReadBack() {
    test::AppRig r;
    r.program.Start();
    Configuration expected = r.cfg();
    ChosenReader(expected.MsrConfig);

    test::ModalScript script;
    // Each modal window the program shows is handed to the next queued step, so the steps must be
    // pushed in the order the windows open.
    r.program.showModal = script.Runner();
    r.Find<QRadioButton>("OptPS2")->click();

    // The reader window opens the advanced window through "CmdMSR_AD" before its own Exit, so the
    // advanced step runs inside this step.
    script.steps.push_back([&](QDialog& msr) {
      QCOMPARE(msr.windowTitle(), QString("MSR Setting"));
      for (const char* option :
           {"OptT1FE", "OptT2FE", "OptT3FE", "OptSSY", "OptGBRY", "OptMEBY", "OptCDLE", "OptSLS", "OptMOWB"})
        test::ClickOption(test::Child<QRadioButton>(msr, option));
      QTest::mouseClick(test::Child<QPushButton>(msr, "CmdMSR_AD"), Qt::LeftButton);
      QTest::mouseClick(test::Child<QPushButton>(msr, "CmdExit"), Qt::LeftButton);
    });
    script.steps.push_back([&](QDialog& ad) {
      // At start-up the affixes are sent as characters.
      QVERIFY(test::Child<QRadioButton>(ad, "OptMOTC")->isChecked());
      // Each "CmdEdit(k)" opens one PPCI window, answered by the step built from kCharacters[k].
      for (int k = 0; k < kMsrAffixCount; ++k)
        QTest::mouseClick(test::Child<QPushButton>(ad, QStringLiteral("CmdEdit(%1)").arg(k)), Qt::LeftButton);
      test::ClickOption(test::Child<QRadioButton>(ad, "OptMOTS"));
      // Width two, base 16. Every ScanValue is at least 0x10, so each box gets exactly two hex
      // digits.
      for (int k = 0; k < kMsrAffixCount; ++k)
        for (int j = 0; j < 10; ++j)
          QTest::keyClicks(test::Child<QLineEdit>(ad, ScanBoxName(k, j)),
                           QStringLiteral("%1").arg(ScanValue(k, j), 2, 16));
      QTest::mouseClick(test::Child<QPushButton>(ad, "CmdOK"), Qt::LeftButton);
    });
    for (const auto& c : kCharacters) {
      // The reference stays valid because it points into the file-scope array, not into the loop.
      script.steps.push_back([&c](QDialog& ppci) {
        // Letters beyond ASCII come as an input method delivers them.
        const QString text = QString::fromUtf8(c.text);
        auto* box = test::Child<QLineEdit>(ppci, "txtPrePost");
        // Selecting first makes the typed text replace what the box shows.
        box->selectAll();
        // Only text whose Latin-1 form equals its UTF-8 bytes is typed key by key. The entry with
        // "é€" fails this check and is inserted whole.
        if (text.toLatin1() == QByteArray(c.text))
          QTest::keyClicks(box, text);
        else
          box->insert(text);
        QTest::mouseClick(test::Child<QPushButton>(ppci, "CmdOK"), Qt::LeftButton);
      });
    }
    // Every queued dialog step runs during this one click.
    r.Click("CmdMsrSetting");
    QVERIFY(script.steps.empty());
    QVERIFY(r.prompt.messages.empty());
    COMPARE_DUMPS(r.cfg(), expected);

    r.SaveAs("MSR.DAT");
    QCOMPARE(r.Status(), QString("Save File OK"));

    test::AppRig again;
    again.program.Start();
    // A second rig reads only the file, so nothing carries over from r in memory.
    again.OpenCopyOf(r, "MSR.DAT");
    QCOMPARE(again.Status(), QString("Open File OK"));
    COMPARE_DUMPS(again.cfg(), expected);

    for (const bool usb : {false, true}) {
      again.Find<QRadioButton>(usb ? "OptUSB" : "OptPS2")->click();
      again.keyboard().Memory().fill(0);
      again.Click("CmdPAD");
      QCOMPARE(again.Status(), QString("Write Device OK"));
      ClearMsr(again.cfg());
      again.Click("CmdRADS");
      QCOMPARE(again.Status(), QString("Read Device OK"));
      COMPARE_DUMPS(again.cfg(), expected);
    }

    // The windows show what was read back; over USB the output way cannot be
    // changed, and opening "MSR Advanced" sends characters from then on.
    test::ModalScript look;
    // Runs after the USB pass, the last one of the loop.
    again.program.showModal = look.Runner();
    look.steps.push_back([](QDialog& msr) {
      QVERIFY(test::Child<QRadioButton>(msr, "OptMOWB")->isChecked());
      QVERIFY(!test::Child<QGroupBox>(msr, "Frame14")->isEnabled());
      QTest::mouseClick(test::Child<QPushButton>(msr, "CmdMSR_AD"), Qt::LeftButton);
      QTest::mouseClick(test::Child<QPushButton>(msr, "CmdExit"), Qt::LeftButton);
    });
    look.steps.push_back([](QDialog& ad) {
      QCOMPARE(test::Child<QLineEdit>(ad, "TxtMsr_Preamble")->text(), QString("AB{CR}"));
      QCOMPARE(test::Child<QLineEdit>(ad, "TxtT1_Postamble")->text(), QString::fromUtf8("é€"));
      // ScanValue(9, 9) = 0x10 + 16 * (9 % 8) + 9 = 0x29, shown as "29".
      QCOMPARE(test::Child<QLineEdit>(ad, ScanBoxName(9, 9))->text(), QString("29"));
      QTest::mouseClick(test::Child<QPushButton>(ad, "CmdExit"), Qt::LeftButton);
    });
    again.Click("CmdMsrSetting");
    QVERIFY(look.steps.empty());
    // Opening the advanced window over USB switched the output to characters.
    expected.MsrConfig.OutScan = false;
    COMPARE_DUMPS(again.cfg(), expected);
  }
};

QTEST_MAIN(MsrEndToEndTest)
#include "MsrEndToEndTest.moc"
