// "RFID": what it shows of RfidConfig, the output type and output way, the
// character affixes edited through PPCI into RfidEdit, the scan-code boxes,
// and what "Save Settings", "Previous" and the close box store.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <vector>

#include "ConfigFixtures.h"
#include "ModalScript.h"
#include "ProgramRig.h"
#include "settings/RFID.h"

using namespace zolt;

namespace {

using ByteList = std::vector<Byte>;
using Affix = std::array<Byte, 16>;

QLineEdit* Box(RFID& w, const char* name) { return test::Child<QLineEdit>(w, name); }
QLineEdit* PreScan(RFID& w, int j) {
  return test::Child<QLineEdit>(w, QStringLiteral("TxtRFID_Preamble_SC(%1)").arg(j));
}
QLineEdit* PostScan(RFID& w, int j) {
  return test::Child<QLineEdit>(w, QStringLiteral("TxtRFID_Postamble_SC(%1)").arg(j));
}
QPushButton* Edit(RFID& w, int i) { return test::Child<QPushButton>(w, QStringLiteral("CmdEdit(%1)").arg(i)); }
QRadioButton* Option(RFID& w, const char* name) { return test::Child<QRadioButton>(w, name); }
QGroupBox* Frame(RFID& w, const char* name) { return test::Child<QGroupBox>(w, name); }
void Click(RFID& w, const char* button) { QTest::mouseClick(test::Child<QPushButton>(w, button), Qt::LeftButton); }

Affix Padded(ByteList head) {
  Affix a{};
  std::copy(head.begin(), head.end(), a.begin());
  return a;
}

// A program with every field set; the RFID window opened over PS/2 or USB.
struct Rig : test::ProgramRig {
  explicit Rig(bool usb = false, bool outScan = false) {
    test::FullConfiguration(cfg, layouts);
    cfg.RfidConfig.OutScan = outScan;
    ws.SettingMode = SettingRfid;
    ws.UseUsb = usb;
  }
  test::ModalScript script;
};

// Whether the character side (true) or the scan-code side is the one enabled.
void CheckSides(RFID& w, bool charMode) {
  for (const char* frame : {"Frame9", "Frame8"}) QCOMPARE(Frame(w, frame)->isEnabled(), charMode);
  for (const char* frame : {"Frame27(0)", "Frame28"}) QCOMPARE(Frame(w, frame)->isEnabled(), !charMode);
  QCOMPARE(Edit(w, 0)->isEnabled(), charMode);
  QCOMPARE(Edit(w, 1)->isEnabled(), charMode);
  for (int j = 0; j < 16; ++j) {
    QCOMPARE(PreScan(w, j)->isEnabled(), !charMode);
    QCOMPARE(PostScan(w, j)->isEnabled(), !charMode);
  }
}

}  // namespace

class RfidWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsAndCaptions() {
    Rig r;
    RFID w(r.app);
    QCOMPARE(w.windowTitle(), QString("RFID"));
    const std::pair<const char*, const char*> frames[] = {
        {"Frame20", "RFID Preamble/Postamble Output Type"},
        {"Frame14", "RFID Data Output Way"},
        {"Frame9", "RFID Data Preamble"},
        {"Frame8", "RFID Data Postamble"},
        {"Frame27(0)", "RFID  Preamble "},
        {"Frame28", "RFID Postamble"},
    };
    for (const auto& [name, title] : frames) QCOMPARE(Frame(w, name)->title(), QString(title));
    const std::pair<const char*, const char*> options[] = {
        {"OptROTC", "Send as Character"},
        {"OptROTS", "Send as Scancode"},
        {"OptROWM", "Make Code"},
        {"OptROWB", "Break Code"},
        {"OptROWMB", "Both"},
    };
    for (const auto& [name, text] : options) QCOMPARE(Option(w, name)->text(), QString(text));
    for (const char* name : {"OptROTC", "OptROTS"})
      QCOMPARE(Option(w, name)->parentWidget(), static_cast<QWidget*>(Frame(w, "Frame20")));
    for (const char* name : {"OptROWM", "OptROWB", "OptROWMB"})
      QCOMPARE(Option(w, name)->parentWidget(), static_cast<QWidget*>(Frame(w, "Frame14")));
    QCOMPARE(test::Child<QPushButton>(w, "CmdOK")->text(), QString("Save Settings"));
    QCOMPARE(test::Child<QPushButton>(w, "CmdExit")->text(), QString("Previous"));
    QCOMPARE(Edit(w, 0)->text(), QString("Edit"));
    QCOMPARE(Edit(w, 1)->text(), QString("Edit"));
    QCOMPARE(Edit(w, 0)->parentWidget(), static_cast<QWidget*>(Frame(w, "Frame9")));
    QCOMPARE(Box(w, "TxtRFID_Preamble")->parentWidget(), static_cast<QWidget*>(Frame(w, "Frame9")));
    QCOMPARE(Edit(w, 1)->parentWidget(), static_cast<QWidget*>(Frame(w, "Frame8")));
    QCOMPARE(Box(w, "TxtRFID_Postamble")->parentWidget(), static_cast<QWidget*>(Frame(w, "Frame8")));
    for (int j = 0; j < 16; ++j) {
      QCOMPARE(PreScan(w, j)->maxLength(), 2);
      QCOMPARE(PostScan(w, j)->maxLength(), 2);
      QCOMPARE(PreScan(w, j)->parentWidget(), static_cast<QWidget*>(Frame(w, "Frame27(0)")));
      QCOMPARE(PostScan(w, j)->parentWidget(), static_cast<QWidget*>(Frame(w, "Frame28")));
    }
    QVERIFY(!w.findChild<QLineEdit*>("TxtRFID_Preamble_SC(16)"));
    // Boxes and buttons are told apart by their frames.
    QCOMPARE(Edit(w, 1)->accessibleName(), QString("RFID Data Postamble Edit"));
    QCOMPARE(Box(w, "TxtRFID_Preamble")->accessibleName(), QString("RFID Data Preamble"));
    QCOMPARE(PreScan(w, 3)->accessibleName(), QString("RFID Preamble byte 3"));
    QCOMPARE(PostScan(w, 15)->accessibleName(), QString("RFID Postamble byte 15"));
    QCOMPARE(test::Unnamed(w), QStringList());
  }

  // A character box shows the affix's non-zero bytes as tokens; the working
  // copy holds all 16 bytes; "Save Settings" keeps them as they are.
  void characterBoxes_data() {
    QTest::addColumn<bool>("postamble");
    QTest::addColumn<ByteList>("bytes");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("41 42 0D") << false << ByteList{0x41, 0x42, 0x0D} << "AB{CR}";
    QTest::newRow("zero inside") << true << ByteList{0x41, 0x00, 0x42} << "AB";
    QTest::newRow("tokens") << false << ByteList{0x08, 0x09, 0x1B, 0x31} << "{BS}{TAB}{ESC}1";
    QTest::newRow("code page") << true << ByteList{0xE9, 0x80} << QString::fromUtf8("é€");
    QTest::newRow("sixteen") << false << ByteList(16, 0x5A) << QString(16, 'Z');
    QTest::newRow("empty") << true << ByteList{} << "";
    // clang-format on
  }

  void characterBoxes() {
    QFETCH(bool, postamble);
    QFETCH(ByteList, bytes);
    QFETCH(QString, shown);
    Rig r;
    Affix& stored = postamble ? r.cfg.RfidConfig.CodePostamble : r.cfg.RfidConfig.CodePreamble;
    stored = Padded(bytes);
    const Configuration loaded = r.cfg;
    RFID w(r.app);
    QCOMPARE(Box(w, postamble ? "TxtRFID_Postamble" : "TxtRFID_Preamble")->text(), shown);
    QCOMPARE(postamble ? r.cfg.RfidEdit.CodePostamble : r.cfg.RfidEdit.CodePreamble, Padded(bytes));
    Click(w, "CmdOK");
    QCOMPARE(test::Dump(r.cfg), test::Dump(loaded));
  }

  void scanBoxesShowTheirBytesAndSaveThemUnchanged() {
    Rig r;
    r.cfg.RfidConfig.ScanPreamble = Padded({0x12, 0x05});
    r.cfg.RfidConfig.ScanPostamble = Padded({0x00, 0xAB});
    r.cfg.RfidConfig.ScanPostamble[15] = 0x01;
    const Configuration loaded = r.cfg;
    RFID w(r.app);
    QCOMPARE(PreScan(w, 0)->text(), QString("12"));
    QCOMPARE(PreScan(w, 1)->text(), QString("05"));
    for (int j = 2; j < 16; ++j) QCOMPARE(PreScan(w, j)->text(), QString());
    QCOMPARE(PostScan(w, 0)->text(), QString());
    QCOMPARE(PostScan(w, 1)->text(), QString("AB"));
    QCOMPARE(PostScan(w, 15)->text(), QString("01"));
    Click(w, "CmdOK");
    QCOMPARE(test::Dump(r.cfg), test::Dump(loaded));
  }

  // RFID's numbering: 2 make, 4 break, 0 both; any other value selects no
  // option and is saved unchanged. Over USB the options show the value but
  // cannot be changed.
  void outputWayShown_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("selected");
    QTest::newRow("both") << 0 << "OptROWMB";
    QTest::newRow("make") << 2 << "OptROWM";
    QTest::newRow("break") << 4 << "OptROWB";
    QTest::newRow("1, the reader's break") << 1 << "";
    QTest::newRow("6") << 6 << "";
    QTest::newRow("255") << 255 << "";
  }

  void outputWayShown() {
    QFETCH(int, value);
    QFETCH(QString, selected);
    for (const bool usb : {false, true}) {
      Rig r(usb);
      r.cfg.RfidConfig.OutMakeBreak = static_cast<Byte>(value);
      const Configuration loaded = r.cfg;
      RFID w(r.app);
      for (const char* name : {"OptROWM", "OptROWB", "OptROWMB"}) {
        QCOMPARE(Option(w, name)->isChecked(), selected == name);
        QCOMPARE(Option(w, name)->isEnabled(), !usb);
      }
      QCOMPARE(Frame(w, "Frame14")->isEnabled(), !usb);
      QCOMPARE(int(r.cfg.RfidEdit.OutMakeBreak), value);
      Click(w, "CmdOK");
      QCOMPARE(int(r.cfg.RfidConfig.OutMakeBreak), value);
      if (!usb) QCOMPARE(test::Dump(r.cfg), test::Dump(loaded));
    }
  }

  // Each option sets the working copy however it is worked; "Save Settings"
  // stores it, "Previous" does not.
  void outputWayChosen() {
    const std::pair<const char*, Byte> ways[] = {{"OptROWM", RfidMake}, {"OptROWB", RfidBreak}, {"OptROWMB", RfidBoth}};
    for (const bool save : {false, true}) {
      for (const auto& [name, value] : ways) {
        Rig r;
        r.cfg.RfidConfig.OutMakeBreak = 6;
        RFID w(r.app);
        // Another option first, so that the last one is a change.
        test::AccessibleToggle(Option(w, value == RfidBoth ? "OptROWM" : "OptROWMB"));
        QCOMPARE(r.cfg.RfidEdit.OutMakeBreak, value == RfidBoth ? RfidMake : RfidBoth);
        test::ClickOption(Option(w, name));
        QVERIFY(Option(w, name)->isChecked());
        QCOMPARE(r.cfg.RfidEdit.OutMakeBreak, value);
        Click(w, save ? "CmdOK" : "CmdExit");
        QCOMPARE(r.cfg.RfidConfig.OutMakeBreak, save ? value : Byte{6});
      }
    }
  }

  // Over PS/2 scan codes are chosen from OutScan; choosing characters and
  // saving stores OutScan false, and the scan bytes typed before are stored
  // all the same.
  void outputTypeOverPs2() {
    Rig r(/*usb=*/false, /*outScan=*/true);
    RFID w(r.app);
    w.show();
    QVERIFY(Option(w, "OptROTS")->isChecked());
    QVERIFY(Option(w, "OptROTC")->isEnabled() && Option(w, "OptROTS")->isEnabled());
    QVERIFY(Frame(w, "Frame20")->isEnabled());
    QVERIFY(r.cfg.RfidEdit.OutScan);
    CheckSides(w, false);
    test::Type(PreScan(w, 0), "1c");
    test::Type(PostScan(w, 15), "f0");
    test::ClickOption(Option(w, "OptROTC"));
    QVERIFY(!r.cfg.RfidEdit.OutScan);
    QVERIFY(r.cfg.RfidConfig.OutScan);  // stored on "Save Settings" only
    CheckSides(w, true);
    test::AccessibleToggle(Option(w, "OptROTS"));
    QVERIFY(r.cfg.RfidEdit.OutScan);
    CheckSides(w, false);
    test::ClickOption(Option(w, "OptROTC"));
    Configuration expected = r.cfg;
    expected.RfidConfig.OutScan = false;
    expected.RfidConfig.ScanPreamble[0] = 0x1C;
    expected.RfidConfig.ScanPostamble[15] = 0xF0;
    Click(w, "CmdOK");
    QCOMPARE(test::Dump(r.cfg), test::Dump(expected));

    Rig chars(false, false);
    RFID w2(chars.app);
    QVERIFY(Option(w2, "OptROTC")->isChecked());
    CheckSides(w2, true);
  }

  // Over USB characters are sent: "Send as Character" is selected and
  // neither output type nor output way can be changed. "Save Settings"
  // stores OutScan false; "Previous" and the close box leave it true.
  void outputTypeOverUsb() {
    for (const char* leave : {"CmdOK", "CmdExit", "close box"}) {
      Rig r(/*usb=*/true, /*outScan=*/true);
      const Configuration loaded = r.cfg;
      RFID w(r.app);
      w.show();
      QVERIFY(Option(w, "OptROTC")->isChecked());
      for (const char* name : {"Frame20", "Frame14"}) QVERIFY(!Frame(w, name)->isEnabled());
      for (const char* name : {"OptROTC", "OptROTS", "OptROWM", "OptROWB", "OptROWMB"})
        QVERIFY(!Option(w, name)->isEnabled());
      QVERIFY(!r.cfg.RfidEdit.OutScan);
      CheckSides(w, true);
      if (QString(leave) == "close box")
        w.close();
      else
        Click(w, leave);
      QVERIFY(!w.isVisible());
      Configuration expected = loaded;
      expected.RfidConfig.OutScan = QString(leave) != "CmdOK";
      QCOMPARE(test::Dump(r.cfg), test::Dump(expected));
    }
  }

  void editOpensPpciOnTheAffix() {
    Rig r;
    RFID w(r.app, nullptr, r.script.Runner());
    w.show();
    r.script.steps.push_back(test::PpciOk("{CR}x"));
    // The next opening starts from the box's text.
    r.script.steps.push_back([](QDialog& d) {
      QCOMPARE(d.findChild<QLineEdit*>("txtPrePost")->text(), QString("{CR}x"));
      d.findChild<QLineEdit*>("txtPrePost")->setText("{CR}x{TAB}");
      QTest::mouseClick(d.findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
    });
    Click(w, "CmdEdit(1)");
    QCOMPARE(r.ws.PpciField, Byte{1});
    QCOMPARE(r.script.opened, std::vector<std::string>{"PPCI"});
    QCOMPARE(Box(w, "TxtRFID_Postamble")->text(), QString("{CR}x"));
    QCOMPARE(r.cfg.RfidEdit.CodePostamble, Padded({0x0D, 0x78}));
    Click(w, "CmdEdit(1)");
    QCOMPARE(Box(w, "TxtRFID_Postamble")->text(), QString("{CR}x{TAB}"));
    QCOMPARE(r.cfg.RfidEdit.CodePostamble, Padded({0x0D, 0x78, 0x09}));
    // The other affix and the settings are untouched until "Save Settings".
    QCOMPARE(r.cfg.RfidEdit.CodePreamble, r.cfg.RfidConfig.CodePreamble);
    QVERIFY(r.cfg.RfidConfig.CodePostamble != r.cfg.RfidEdit.CodePostamble);

    // Fifteen characters are taken; sixteen are refused, and the box and the
    // working copy keep what they had.
    r.script.steps.push_back(test::PpciOk("ABCDEFGHIJKLMNO"));
    Click(w, "CmdEdit(0)");
    QCOMPARE(r.ws.PpciField, Byte{0});
    QCOMPARE(r.cfg.RfidEdit.CodePreamble, Padded(ByteList{0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A,
                                                          0x4B, 0x4C, 0x4D, 0x4E, 0x4F}));
    r.script.steps.push_back([](QDialog& d) {
      d.show();
      d.findChild<QLineEdit*>("txtPrePost")->setText("ABCDEFGHIJKLMNOP");
      QTest::mouseClick(d.findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
      QVERIFY(d.isVisible());
      QTest::mouseClick(d.findChild<QPushButton*>("CmdCancel"), Qt::LeftButton);
    });
    Click(w, "CmdEdit(0)");
    QCOMPARE(r.prompt.Texts(),
             std::vector<std::string>{"Bad Input! It is only allowed no more than 15 characters to enter."});
    QCOMPARE(Box(w, "TxtRFID_Preamble")->text(), QString("ABCDEFGHIJKLMNO"));
    QCOMPARE(r.cfg.RfidEdit.CodePreamble[14], Byte{0x4F});
    QCOMPARE(r.cfg.RfidEdit.CodePreamble[15], Byte{0x00});

    Configuration expected = r.cfg;
    expected.RfidConfig.CodePreamble = r.cfg.RfidEdit.CodePreamble;
    expected.RfidConfig.CodePostamble = r.cfg.RfidEdit.CodePostamble;
    Click(w, "CmdOK");
    QCOMPARE(test::Dump(r.cfg), test::Dump(expected));
  }

  // Edits left by "Previous" or the close box are lost: RfidConfig keeps its
  // bytes, and the next opening shows them again.
  void previousAndCloseBoxDropEdits() {
    for (const bool closeBox : {false, true}) {
      Rig r;
      const Configuration loaded = r.cfg;
      {
        RFID w(r.app, nullptr, r.script.Runner());
        w.show();
        r.script.steps.push_back(test::PpciOk("new"));
        Click(w, "CmdEdit(0)");
        QCOMPARE(r.cfg.RfidEdit.CodePreamble, Padded({0x6E, 0x65, 0x77}));
        test::Type(PreScan(w, 0), "7");
        test::ClickOption(Option(w, "OptROWM"));
        if (closeBox)
          w.close();
        else
          Click(w, "CmdExit");
        QVERIFY(!w.isVisible());
      }
      QCOMPARE(test::Dump(r.cfg), test::Dump(loaded));
      RFID again(r.app);
      QCOMPARE(r.cfg.RfidEdit.CodePreamble, loaded.RfidConfig.CodePreamble);
      QCOMPARE(r.cfg.RfidEdit.OutMakeBreak, RfidBreak);
      QVERIFY(Box(again, "TxtRFID_Preamble")->text() != QString("new"));
    }
  }

  // The characters change only through PPCI: typing, deleting, cutting and
  // pasting change neither the box nor the working copy; Enter and Esc press
  // nothing and close nothing.
  void characterBoxesTakeNoEditing() {
    Rig r;
    r.cfg.RfidConfig.CodePostamble = Padded({0x41, 0x00, 0x42});
    RFID w(r.app);
    w.show();
    QSignalSpy closed(&w, &QDialog::finished);
    QLineEdit* box = Box(w, "TxtRFID_Postamble");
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
    QVERIFY(box->isReadOnly() && Box(w, "TxtRFID_Preamble")->isReadOnly());
    QVERIFY(box->focusPolicy() != Qt::NoFocus);
    box->selectAll();
    QCOMPARE(box->selectedText(), QString("AB"));
    for (const char* button : {"CmdOK", "CmdExit", "CmdEdit(0)", "CmdEdit(1)"}) {
      auto* b = test::Child<QPushButton>(w, button);
      b->setFocus();
      QTest::keyClick(b, Qt::Key_Escape);  // Enter would press it
    }
    QVERIFY(w.isVisible());
    QCOMPARE(closed.count(), 0);
    Click(w, "CmdOK");
    QCOMPARE(r.cfg.RfidConfig.CodePostamble, Padded({0x41, 0x00, 0x42}));
  }

  // A scan box is read as hexadecimal: "7" stores 07, an empty box 00, small
  // letters are made capitals; a key that is no hex digit says "Input Error"
  // and is dropped.
  void scanBoxesTakeHexDigits() {
    Rig r(false, true);
    RFID w(r.app);
    w.show();
    test::Type(PreScan(w, 4), "7");
    test::Type(PreScan(w, 0), "");
    QVERIFY(r.prompt.Texts().empty());
    test::Type(PostScan(w, 9), "g");
    QCOMPARE(r.prompt.Texts(), std::vector<std::string>{"Input Error"});
    QCOMPARE(PostScan(w, 9)->text(), QString());
    QTest::keyClicks(PostScan(w, 9), "cx1");
    QCOMPARE(PostScan(w, 9)->text(), QString("C1"));
    QCOMPARE(r.prompt.Texts().size(), std::size_t{2});
    Click(w, "CmdOK");
    QCOMPARE(r.cfg.RfidConfig.ScanPreamble[4], Byte{0x07});
    QCOMPARE(r.cfg.RfidConfig.ScanPreamble[0], Byte{0x00});
    QCOMPARE(r.cfg.RfidConfig.ScanPostamble[9], Byte{0xC1});
  }
};

QTEST_MAIN(RfidWindowTest)
#include "RfidWindowTest.moc"
