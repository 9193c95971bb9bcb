// The advanced key-lock window through its boxes: what it shows, what "Save
// Settings" stores, and what leaving it drops.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ConfigFixtures.h"
#include "ModalScript.h"
#include "ProgramRig.h"
#include "settings/KeylockAD.h"
#include "ui_KeylockAD.h"

using namespace zolt;

namespace {

// Loads the start-up configuration and selects key-lock setting mode before any window is built.
struct AdRig {
  AdRig() {
    test::StartUp(rig.cfg, rig.layouts);
    rig.ws.SettingMode = SettingKeyLock;
  }
  // Returns a reference into the rig's configuration. Writes made through it before construction
  // are what the window shows, and reads made through it after a save see what was stored.
  KeyLockSettings& lock() { return rig.cfg.KeyLockConfig; }
  test::ProgramRig rig;
};

}  // namespace

class KeylockADWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Checks the exact frame captions, including their odd spacing, and the 8 by 16 grid of
  // two-character boxes. The window is shown before positions are compared, so the boxes have
  // their laid-out geometry.
  void controls() {
    AdRig a;
    KeylockAD w(a.rig.app);
    QCOMPARE(w.windowTitle(), QString("Keylock Advance Setting"));
    const std::pair<const char*, const char*> frames[] = {
        {"Frame7", "Preamble / Postamble Setting"}, {"Frame8", "Preamble (Scan Code)"},
        {"Frame9", "Postamble (Scan Code)"},        {"Frame11", "Key Lock Scan Code"},
        {"Frame1", "KeyLock (0) Scan Code "},       {"Frame2", "KeyLock (1) Scan Code "},
        {"Frame3", "KeyLock (2)  Scan Code"},       {"Frame4", "KeyLock (3) Scan Code"},
        {"Frame5", "KeyLock (4) Scan Code"},        {"Frame6", "KeyLock (5) Scan Code"}};
    for (const auto& [name, caption] : frames) {
      auto* f = w.findChild<QGroupBox*>(name);
      QVERIFY2(f && f->title() == caption, name);
    }
    QCOMPARE(w.ui().CmdOK->text(), QString("Save Settings"));
    QCOMPARE(w.ui().CmdRM->text(), QString("Previous"));
    // Each array: 16 boxes, left to right, in the frame of its row.
    const std::pair<const char*, const char*> arrays[] = {
        {"TxtPreamble", "Frame8"}, {"TxtPostamble", "Frame9"}, {"TxtKeyLock0", "Frame1"}, {"TxtKeyLock1", "Frame2"},
        {"TxtKeyLock2", "Frame3"}, {"TxtKeyLock3", "Frame4"},  {"TxtKeyLock4", "Frame5"}, {"TxtKeyLock5", "Frame6"}};
    w.show();
    for (int row = 0; row < 8; ++row) {
      const auto& [array, frame] = arrays[row];
      for (int i = 0; i < 16; ++i) {
        // Box names take the form array(index), for example "TxtKeyLock2(7)". Box(row, i) must
        // return that same widget.
        auto* box = w.findChild<QLineEdit*>(QString("%1(%2)").arg(array).arg(i));
        QVERIFY(box == w.Box(row, i));
        QCOMPARE(box->parent()->objectName(), QString(frame));
        QCOMPARE(box->maxLength(), 2);
        if (i > 0) QVERIFY(box->x() > w.Box(row, i - 1)->x());
      }
    }
    // Row 4 is TxtKeyLock2: the rows run preamble, postamble, then key-lock positions, so the
    // position number is the row minus 2.
    QCOMPARE(w.Box(4, 7)->accessibleName(), QString("KeyLock (2) Scan Code byte 7"));
    QCOMPARE(w.Box(0, 0)->accessibleName(), QString("Preamble (Scan Code) byte 0"));
    // The rows stand from top to bottom: preamble, postamble, positions 0 to 5.
    for (int row = 1; row < 8; ++row)
      QVERIFY(w.Box(row, 0)->mapTo(&w, QPoint()).y() > w.Box(row - 1, 0)->mapTo(&w, QPoint()).y());
  }

  // Every box shows its own field's byte: 00 empty, 05 "5", 1A "1A".
  void showsTheBytes() {
    // Each of the 8 rows gets bytes row*32+i, so every box has its own value.
    AdRig a;
    for (int row = 0; row < 8; ++row)
      for (int i = 0; i < 32; ++i) ScanRowField(a.lock(), row)[i] = static_cast<Byte>(row * 32 + i);
    // Row 3 is key-lock position 1. These bytes cover a single digit, a letter pair and a zero,
    // and the zero shows as an empty box.
    ScanRowField(a.lock(), 3)[5] = 0x05;
    ScanRowField(a.lock(), 3)[6] = 0x1A;
    ScanRowField(a.lock(), 3)[7] = 0x00;
    KeylockAD w(a.rig.app);
    QCOMPARE(w.Box(3, 5)->text(), QString("5"));
    QCOMPARE(w.Box(3, 6)->text(), QString("1A"));
    QCOMPARE(w.Box(3, 7)->text(), QString(""));
    QCOMPARE(w.Box(0, 1)->text(), QString("1"));
    QCOMPARE(w.Box(0, 15)->text(), QString("F"));
    QCOMPARE(w.Box(1, 0)->text(), QString("20"));
    QCOMPARE(w.Box(7, 15)->text(), QString("EF"));
  }

  // Types "Nb" into byte 2 of each row, where N is row+1, so row 0 stores 0x1B and row 7 stores
  // 0x8B. Row 2 (position 0) also gets an empty box, a lowercase entry, a pasted blank and a
  // refused key.
  void saveSettingsStoresTheBoxes() {
    AdRig a;
    test::FullConfiguration(a.rig.cfg, a.rig.layouts);
    KeyLockSettings before = a.lock();
    KeylockAD w(a.rig.app);
    w.show();
    // Every row into its own field.
    for (int row = 0; row < 8; ++row) test::Type(w.Box(row, 2), QString::number(row + 1) + "b");
    test::Type(w.Box(2, 0), "");    // empty: 00
    test::Type(w.Box(2, 1), "5");   // 05
    test::Type(w.Box(2, 3), "1a");  // typed as 1A
    w.Box(2, 4)->setText(" 5");     // pasted: the blank is dropped
    test::Type(w.Box(2, 5), "g");   // refused
    // The refused "g" puts up the only message. The other entries are accepted without a prompt.
    QCOMPARE(a.rig.prompt.Texts(), std::vector<std::string>{"Input Error"});
    QCOMPARE(w.Box(2, 5)->text(), QString(""));
    QCOMPARE(w.Box(2, 3)->text(), QString("1A"));

    QTest::mouseClick(w.ui().CmdOK, Qt::LeftButton);
    QVERIFY(w.isVisible());
    for (int row = 0; row < 8; ++row) QCOMPARE(int(ScanRowField(a.lock(), row)[2]), 0x10 * (row + 1) + 0x0B);
    // Row 2 of the grid is Positions[0].Scan: byte 0 was emptied to 00, byte 1 holds 05, byte 3
    // holds 1A, byte 4 holds 05 from " 5", and byte 5 holds 00 after the refused key.
    const auto& scan0 = a.lock().Positions[0].Scan;
    QCOMPARE(int(scan0[0]), 0x00);
    QCOMPARE(int(scan0[1]), 0x05);
    QCOMPARE(int(scan0[3]), 0x1A);
    QCOMPARE(int(scan0[4]), 0x05);
    QCOMPARE(int(scan0[5]), 0x00);

    // Bytes 16 to 31 and positions 6 and 7 stay as they were.
    for (int row = 0; row < 8; ++row)
      for (int i = 16; i < 32; ++i) QVERIFY(ScanRowField(a.lock(), row)[i] == ScanRowField(before, row)[i]);
    for (int p = 6; p < 8; ++p) QVERIFY(a.lock().Positions[p].Scan == before.Positions[p].Scan);
    for (int p = 0; p < 8; ++p) {
      QVERIFY(a.lock().Positions[p].Code == before.Positions[p].Code);
      QCOMPARE(a.lock().Positions[p].Name, before.Positions[p].Name);
    }
    QCOMPARE(a.lock().LockControl, before.LockControl);

    // Saved twice in a row: the same bytes.
    const std::string once = test::Dump(a.rig.cfg);
    QTest::mouseClick(w.ui().CmdOK, Qt::LeftButton);
    QCOMPARE(test::Dump(a.rig.cfg), once);
  }

  // "Previous" and the close box drop what was typed since "Save Settings";
  // the next opening shows what was saved.
  void leavingDropsUnsavedTyping() {
    // 0x12 is saved, then "34" and "56" are typed and not saved. The window is destroyed at the
    // end of the block, so the check below reads only what reached the configuration.
    for (const bool closeBox : {false, true}) {
      AdRig a;
      {
        KeylockAD w(a.rig.app);
        w.show();
        test::Type(w.Box(0, 0), "12");
        QTest::mouseClick(w.ui().CmdOK, Qt::LeftButton);
        test::Type(w.Box(0, 0), "34");
        test::Type(w.Box(7, 15), "56");
        if (closeBox)
          w.close();
        else
          QTest::mouseClick(w.ui().CmdRM, Qt::LeftButton);
        QVERIFY(w.isHidden());
      }
      QCOMPARE(int(a.lock().Preamble[0]), 0x12);
      // Box(7, 15) is Positions[5].Scan[15]. The typed 56 never reached it, so it stays 0x00 and a
      // new window shows it empty.
      QCOMPARE(int(a.lock().Positions[5].Scan[15]), 0x00);
      KeylockAD again(a.rig.app);
      QCOMPARE(again.Box(0, 0)->text(), QString("12"));
      QCOMPARE(again.Box(7, 15)->text(), QString(""));
    }
  }

  // Keys are sent to the window itself, not to one of its controls.
  void enterAndEscDoNothing() {
    AdRig a;
    KeylockAD w(a.rig.app);
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_Return);
    QVERIFY(w.isVisible());
  }
};

QTEST_MAIN(KeylockADWindowTest)
#include "KeylockADWindowTest.moc"
