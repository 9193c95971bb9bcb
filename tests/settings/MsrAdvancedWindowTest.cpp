// "MSR Advanced": the output type, the character boxes (edited through PPCI
// into MsrEdit) and the scan-code boxes, and what "Save Settings" and
// "Previous" store.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <vector>

#include "ByteLists.h"
#include "ConfigFixtures.h"
#include "ModalScript.h"
#include "ProgramRig.h"
#include "settings/MSR_AD.h"
#include "settings/PPCI.h"
#include "settings/logic/PpciLogic.h"
#include "widgets/QtCodePage.h"

using namespace zolt;

namespace {

using ByteList = std::vector<Byte>;
using test::List;
using test::Padded;

// Index k is the affix number passed to MsrCodeAffix and used in "CmdEdit(k)". Each affix's
// scan-code boxes are named this string plus "_SC(j)", with j from 0 to 9.
const char* const kCharBoxes[kMsrAffixCount] = {
    "TxtMsr_Preamble", "TxtMsr_Postamble", "TxtT1_Preamble",  "TxtT1_Postamble",  "TxtT2_Preamble",
    "TxtT2_Postamble", "TxtT3_Preamble",   "TxtT3_Postamble", "TxtJIS2_Preamble", "TxtJIS2_Postamble"};

QLineEdit* CharBox(MSR_AD& w, int k) { return test::Child<QLineEdit>(w, kCharBoxes[k]); }
QLineEdit* ScanBox(MSR_AD& w, int k, int j) {
  return test::Child<QLineEdit>(w, QStringLiteral("%1_SC(%2)").arg(kCharBoxes[k]).arg(j));
}
QPushButton* Edit(MSR_AD& w, int k) { return test::Child<QPushButton>(w, QStringLiteral("CmdEdit(%1)").arg(k)); }
QRadioButton* Option(MSR_AD& w, const char* name) { return test::Child<QRadioButton>(w, name); }
void Click(MSR_AD& w, const char* button) { QTest::mouseClick(test::Child<QPushButton>(w, button), Qt::LeftButton); }

// A program with every field set; the reader opened over PS/2 or USB.
struct Rig : test::ProgramRig {
  // Every field is set, then OutScan and the interface are chosen before a window is built. The
  // ModalScript runs any dialog the window opens, but only when its Runner is passed to the
  // window.
  explicit Rig(bool usb = false, bool outScan = false) {
    test::FullConfiguration(cfg, layouts);
    cfg.MsrConfig.OutScan = outScan;
    ws.SettingMode = SettingMsr;
    ws.UseUsb = usb;
  }
  test::ModalScript script;
};

// Whether the character side (true) or the scan-code side is the one enabled.
void CheckSides(MSR_AD& w, bool charMode) {
  QCOMPARE(test::Child<QGroupBox>(w, "Frame19")->isEnabled(), charMode);
  QCOMPARE(test::Child<QGroupBox>(w, "Frame26")->isEnabled(), !charMode);
  for (int k = 0; k < kMsrAffixCount; ++k) {
    QCOMPARE(Edit(w, k)->isEnabled(), charMode);
    QCOMPARE(CharBox(w, k)->parentWidget()->isEnabled(), charMode);
    QCOMPARE(ScanBox(w, k, 0)->parentWidget()->isEnabled(), !charMode);
    for (int j = 0; j < 10; ++j) QCOMPARE(ScanBox(w, k, j)->isEnabled(), !charMode);
  }
}

}  // namespace

class MsrAdvancedWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Frame titles are compared exactly, with their doubled and trailing spaces. Each Edit button
  // must share a frame with its character box.
  void controlsAndCaptions() {
    Rig r;
    MSR_AD w(r.app);
    QCOMPARE(w.windowTitle(), QString("MSR Advanced"));
    const std::pair<const char*, const char*> frames[] = {
        {"Frame19", "ASCII Code of Preamble /Postamble"},
        {"Frame26", "ScanCode for Preamble and Postamble "},
        {"Frame20", "MSR Preamble/Postamble Output Type"},
        {"Frame9", "Msr Data Preamble"},
        {"Frame8", "Msr Data Postamble"},
        {"Frame12", "Track 2  Preamble"},
        {"Frame23", "Jis II Postamble"},
        {"Frame27(0)", "Msr  Preamble "},
        {"Frame28", "Msr Postamble"},
        {"Frame36", "Jis II Postamble"},
    };
    for (const auto& [name, title] : frames) QCOMPARE(test::Child<QGroupBox>(w, name)->title(), QString(title));
    QCOMPARE(Option(w, "OptMOTC")->text(), QString("Send as Character"));
    QCOMPARE(Option(w, "OptMOTS")->text(), QString("Send as Scancode"));
    QCOMPARE(test::Child<QPushButton>(w, "CmdOK")->text(), QString("Save Settings"));
    QCOMPARE(test::Child<QPushButton>(w, "CmdExit")->text(), QString("Previous"));
    for (int k = 0; k < kMsrAffixCount; ++k) {
      QCOMPARE(Edit(w, k)->text(), QString("Edit"));
      QCOMPARE(Edit(w, k)->parentWidget(), CharBox(w, k)->parentWidget());
      for (int j = 0; j < 10; ++j) QCOMPARE(ScanBox(w, k, j)->maxLength(), 2);
    }
    // Repeated captions and boxes are told apart by their frames.
    QCOMPARE(Edit(w, 2)->accessibleName(), QString("Track 1 Preamble Edit"));
    QCOMPARE(CharBox(w, 4)->accessibleName(), QString("Track 2 Preamble"));
    QCOMPARE(ScanBox(w, 0, 3)->accessibleName(), QString("Msr Preamble byte 3"));
    // No control may be left without an accessible name.
    QCOMPARE(test::Unnamed(w), QStringList());
  }

  // Over USB, building the window alone stores OutScan false, although the rig set it true. It
  // stays false after either Save or Previous, and both option buttons stay disabled.
  void overUsbCharactersAreSentAndOutScanStoredFalseAtOnce() {
    for (const bool save : {false, true}) {
      Rig r(/*usb=*/true, /*outScan=*/true);
      MSR_AD w(r.app);
      QVERIFY(!r.cfg.MsrConfig.OutScan);
      QVERIFY(Option(w, "OptMOTC")->isChecked());
      QVERIFY(!Option(w, "OptMOTC")->isEnabled());
      QVERIFY(!Option(w, "OptMOTS")->isEnabled());
      CheckSides(w, true);
      Click(w, save ? "CmdOK" : "CmdExit");
      QVERIFY(!r.cfg.MsrConfig.OutScan);
    }
  }

  // Over PS/2 each option click writes OutScan at once and swaps the enabled side. The snapshot is
  // taken after the last click, so an equal dump after Previous means nothing else was stored.
  void outputTypeOverPs2StoresAtTheSelection() {
    Rig r(/*usb=*/false, /*outScan=*/true);
    MSR_AD w(r.app);
    QVERIFY(Option(w, "OptMOTS")->isChecked());
    QVERIFY(Option(w, "OptMOTC")->isEnabled() && Option(w, "OptMOTS")->isEnabled());
    CheckSides(w, false);
    test::ClickOption(Option(w, "OptMOTC"));
    QVERIFY(!r.cfg.MsrConfig.OutScan);
    CheckSides(w, true);
    test::AccessibleToggle(Option(w, "OptMOTS"));
    QVERIFY(r.cfg.MsrConfig.OutScan);
    CheckSides(w, false);
    test::ClickOption(Option(w, "OptMOTC"));
    // "Previous" keeps the output type already stored, and nothing else.
    Configuration expected = r.cfg;
    Click(w, "CmdExit");
    QCOMPARE(test::Dump(r.cfg), test::Dump(expected));
    QVERIFY(!r.cfg.MsrConfig.OutScan);
  }

  // A character box shows the affix's non-zero bytes; "Save Settings" keeps
  // the bytes as they are; an edit through PPCI stores the text's bytes.
  void characterBoxes_data() {
    QTest::addColumn<int>("affix");
    QTest::addColumn<ByteList>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<ByteList>("afterEdit");  // after "Edit", OK unchanged, "Save Settings"
    // clang-format off
    QTest::newRow("41 00 42") << 0 << ByteList{0x41, 0x00, 0x42} << "AB" << ByteList{0x41, 0x42};
    QTest::newRow("0D") << 3 << ByteList{0x0D} << "{CR}" << ByteList{0x0D};
    QTest::newRow("41 42 43 08") << 5 << ByteList{0x41, 0x42, 0x43, 0x08} << "ABC{BS}"
                                 << ByteList{0x41, 0x42, 0x43, 0x08};
    QTest::newRow("01 0A") << 6 << ByteList{0x01, 0x0A} << QString("\x01\n") << ByteList{0x01, 0x0A};
    QTest::newRow("eight, no zero after") << 8 << ByteList{0x09, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x1B}
                                          << "{TAB}123456{ESC}" << ByteList{0x09, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x1B};
    QTest::newRow("code page") << 9 << ByteList{0xE9, 0x80} << QString::fromUtf8("é€") << ByteList{0xE9, 0x80};
    QTest::newRow("empty") << 1 << ByteList{} << "" << ByteList{};
    // clang-format on
  }

  // The stored affix is padded to 8 bytes. On opening, the window copies it into MsrEdit
  // unchanged, and saving without an edit leaves the whole dump equal. The second window's PPCI
  // step must see the same text before OK. Only after this round trip do the bytes change, to the
  // expected column padded with zeros.
  void characterBoxes() {
    QFETCH(int, affix);
    QFETCH(ByteList, bytes);
    QFETCH(QString, shown);
    QFETCH(ByteList, afterEdit);
    Rig r;
    auto& stored = MsrCodeAffix(r.cfg.MsrConfig, affix);
    const ByteList full = Padded(bytes, 8);
    std::copy(full.begin(), full.end(), stored.begin());
    const Configuration loaded = r.cfg;
    {
      MSR_AD w(r.app);
      QCOMPARE(CharBox(w, affix)->text(), shown);
      QCOMPARE(List(MsrCodeAffix(r.cfg.MsrEdit, affix)), full);
      Click(w, "CmdOK");
    }
    QCOMPARE(test::Dump(r.cfg), test::Dump(loaded));
    {
      MSR_AD w(r.app, nullptr, r.script.Runner());
      r.script.steps.push_back([&](QDialog& d) {
        QCOMPARE(d.findChild<QLineEdit*>("txtPrePost")->text(), shown);
        QTest::mouseClick(d.findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
      });
      // Edit buttons are found by name, so the affix number is formatted into "CmdEdit(k)".
      Click(w, QStringLiteral("CmdEdit(%1)").arg(affix).toLatin1().constData());
      QCOMPARE(CharBox(w, affix)->text(), shown);
      Click(w, "CmdOK");
    }
    QCOMPARE(List(stored), Padded(afterEdit, 8));
  }

  // The characters change only through PPCI: typing, deleting, cutting and
  // pasting in a box change neither the box nor the working copy; Enter and
  // Esc press nothing and close nothing.
  void characterBoxesTakeNoEditing() {
    // Affix 2 is Track 1's preamble, so the box shows "AB". A non-empty clipboard and typed "zz"
    // give each edit key something to change. The spy counts any close the keys might cause.
    Rig r;
    r.cfg.MsrConfig.Track1.CodePreamble = {0x41, 0x00, 0x42};
    MSR_AD w(r.app);
    w.show();
    QSignalSpy closed(&w, &QDialog::finished);
    QLineEdit* box = CharBox(w, 2);
    QApplication::clipboard()->setText("XY");
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "zz");
    for (const auto key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
      QTest::keyClick(box, key);
    box->selectAll();
    QTest::keySequence(box, QKeySequence::Cut);
    QTest::keySequence(box, QKeySequence::Paste);
    QCOMPARE(box->text(), QString("AB"));
    QVERIFY(box->isReadOnly());
    QVERIFY(box->focusPolicy() != Qt::NoFocus);
    // It can still be selected and copied.
    box->selectAll();
    QCOMPARE(box->selectedText(), QString("AB"));
    for (const char* button : {"CmdOK", "CmdExit", "CmdEdit(0)"}) {
      auto* b = test::Child<QPushButton>(w, button);
      b->setFocus();
      // Only Esc is sent to the focused buttons.
      QTest::keyClick(b, Qt::Key_Escape);  // Enter would press it
    }
    QVERIFY(w.isVisible());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(List(r.cfg.MsrEdit.Track1.CodePreamble), Padded({0x41, 0x00, 0x42}, 8));
    Click(w, "CmdOK");
    QCOMPARE(List(r.cfg.MsrConfig.Track1.CodePreamble), Padded({0x41, 0x00, 0x42}, 8));
  }

  void editOpensPpciOnTheAffixAndFocusesItsBox() {
    // "CmdEdit(7)" is Track 3's postamble. PpciField records the affix and only the PPCI dialog
    // opens. "{CR}x" becomes 0D 78 in MsrEdit, and focus returns to the box.
    Rig r;
    MSR_AD w(r.app, nullptr, r.script.Runner());
    w.show();
    r.script.steps.push_back(test::PpciOk("{CR}x"));
    Click(w, "CmdEdit(7)");
    QCOMPARE(r.ws.PpciField, Byte{7});
    QCOMPARE(r.script.opened, std::vector<std::string>{"PPCI"});
    QCOMPARE(CharBox(w, 7)->text(), QString("{CR}x"));
    QCOMPARE(List(r.cfg.MsrEdit.Track3.CodePostamble), Padded({0x0D, 0x78}, 8));
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(CharBox(w, 7)));
    // The settings are reached on "Save Settings" only.
    QVERIFY(List(r.cfg.MsrConfig.Track3.CodePostamble) != Padded({0x0D, 0x78}, 8));
    // A refused text leaves the box and the working copy.
    r.script.steps.push_back([](QDialog& d) {
      d.show();
      d.findChild<QLineEdit*>("txtPrePost")->setText("123456789");
      QTest::mouseClick(d.findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
      QVERIFY(d.isVisible());
      QTest::mouseClick(d.findChild<QPushButton*>("CmdCancel"), Qt::LeftButton);
    });
    Click(w, "CmdEdit(7)");
    QCOMPARE(r.prompt.Texts(),
             std::vector<std::string>{"Bad Input! It is only allowed no more than 8 characters to enter."});
    QCOMPARE(CharBox(w, 7)->text(), QString("{CR}x"));
    QCOMPARE(List(r.cfg.MsrEdit.Track3.CodePostamble), Padded({0x0D, 0x78}, 8));
  }

  void previousAndCloseBoxDropCharacterEdits() {
    // A PPCI edit and a scan-box edit are both made and then dropped. An equal dump shows neither
    // reached the configuration, and a new window shows the loaded preamble.
    for (const bool closeBox : {false, true}) {
      Rig r;
      const Configuration loaded = r.cfg;
      {
        MSR_AD w(r.app, nullptr, r.script.Runner());
        w.show();
        r.script.steps.push_back(test::PpciOk("new"));
        Click(w, "CmdEdit(0)");
        ScanBox(w, 0, 0)->setText("7");
        if (closeBox)
          w.close();
        else
          Click(w, "CmdExit");
        QVERIFY(!w.isVisible());
      }
      QCOMPARE(test::Dump(r.cfg), test::Dump(loaded));
      MSR_AD again(r.app);
      QCOMPARE(CharBox(again, 0)->text(), AnsiToQString(AffixBoxText(loaded.MsrConfig.MsrData.CodePreamble)));
    }
  }

  // Both sides are stored whatever the output type: in scan-code mode the
  // working copy's characters unchanged, in character mode the scan-code
  // boxes as they stand.
  void saveStoresBothSides() {
    // With OutScan set, the Edit buttons are disabled, so only a scan box is changed. Clearing box
    // (9, 9) stores 0 in JisII's ScanPostamble[9]. In character mode the PPCI text "Q" stores 0x51
    // in Track 2's preamble, and every other field must match the loaded configuration.
    for (const bool outScan : {true, false}) {
      Rig r(false, outScan);
      Configuration expected = r.cfg;
      MSR_AD w(r.app, nullptr, r.script.Runner());
      if (!outScan) {
        r.script.steps.push_back(test::PpciOk("Q"));
        Click(w, "CmdEdit(4)");
        expected.MsrConfig.Track2.CodePreamble = {0x51};
      } else {
        QVERIFY(!Edit(w, 4)->isEnabled());
        ScanBox(w, 9, 9)->setText("");
        expected.MsrConfig.JisII.ScanPostamble[9] = 0;
      }
      Click(w, "CmdOK");
      QCOMPARE(test::Dump(r.cfg), test::Dump(expected));
    }
  }

  // A scan-code box is read as hexadecimal: "7" stores 07, an empty box 00;
  // a key that is no hex digit says "Input Error" and is dropped.
  void scanBoxesTakeHexDigits() {
    Rig r(false, true);
    MSR_AD w(r.app);
    w.show();
    QLineEdit* seven = ScanBox(w, 2, 4);
    QLineEdit* empty = ScanBox(w, 3, 0);
    QLineEdit* typed = ScanBox(w, 9, 1);
    // Select-all then Backspace empties each box before the typing below.
    for (QLineEdit* box : {seven, empty, typed}) {
      box->setFocus();
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Backspace);
    }
    QTest::keyClicks(seven, "7");
    QTest::keyClicks(typed, "g");
    QCOMPARE(r.prompt.Texts(), std::vector<std::string>{"Input Error"});
    // "c" is shown as "C" and "x" is not taken, so the box reads "C1".
    QTest::keyClicks(typed, "cx1");
    QCOMPARE(typed->text(), QString("C1"));
    Click(w, "CmdOK");
    // Box (2, 4) is Track 1's preamble byte 4, box (3, 0) is Track 1's postamble byte 0, and box
    // (9, 1) is JisII's postamble byte 1.
    QCOMPARE(r.cfg.MsrConfig.Track1.ScanPreamble[4], Byte{0x07});
    QCOMPARE(r.cfg.MsrConfig.Track1.ScanPostamble[0], Byte{0x00});
    QCOMPARE(r.cfg.MsrConfig.JisII.ScanPostamble[1], Byte{0xC1});
  }

  // Affix 5 is Track 2's postamble. These boxes show two hex digits, so 05 appears as "05", while
  // a zero byte and the unset tail appear empty.
  void scanBoxesShowTheirBytes() {
    Rig r;
    r.cfg.MsrConfig.Track2.ScanPostamble = {0x12, 0x05, 0x00, 0xAB};
    MSR_AD w(r.app);
    QCOMPARE(ScanBox(w, 5, 0)->text(), QString("12"));
    QCOMPARE(ScanBox(w, 5, 1)->text(), QString("05"));
    QCOMPARE(ScanBox(w, 5, 2)->text(), QString(""));
    QCOMPARE(ScanBox(w, 5, 3)->text(), QString("AB"));
    QCOMPARE(ScanBox(w, 5, 9)->text(), QString(""));
  }
};

QTEST_MAIN(MsrAdvancedWindowTest)
#include "MsrAdvancedWindowTest.moc"
