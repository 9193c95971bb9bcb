// The key-lock window through its controls: the format chosen at every
// activation, the position buttons' captions, the way to the key definition
// window of a position, and the window kept loaded between visits.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <vector>

#include "ConfigFixtures.h"
#include "ModalScript.h"
#include "ProgramRig.h"
#include "settings/KeyLock.h"
#include "settings/KeylockAD.h"
#include "ui_KeyLock.h"

using namespace zolt;

namespace {

// A rig with the key-lock window as the main window opens it. The window is
// not shown modally: each visit runs a script and then leaves as the script
// says.
struct KeyLockRig {
  explicit KeyLockRig(bool usb) {
    test::StartUp(rig.cfg, rig.layouts);
    rig.ws.UseUsb = usb;
    rig.ws.SettingMode = SettingKeyLock;
    launcher.SetRunner([this](QDialog& window) {
      auto& w = static_cast<KeyLock&>(window);
      last = &w;
      w.show();
      ++visits;
      if (script) script(w);
      if (w.isVisible() && !w.Unloaded()) w.ui().CmdRM->click();  // "Previous Menu"
    });
  }
  // One visit: shows the window, runs the script, leaves by "Previous Menu"
  // unless the script left otherwise.
  KeyLock* Visit(std::function<void(KeyLock&)> s = {}) {
    script = std::move(s);
    launcher.Open();
    return last;
  }

  test::ProgramRig rig;
  std::vector<int> opened;  // the layouts of the key definition windows opened
  std::function<void(int)> onOpen;
  KeyLockWindow launcher{rig.app, [this](int layout) {
                           opened.push_back(layout);
                           if (onOpen) onOpen(layout);
                         }};
  std::function<void(KeyLock&)> script;
  KeyLock* last = nullptr;  // the window of the last visit
  int visits = 0;
};

QString ShownCaption(QPushButton* b) { return b->text().replace("&&", "&"); }

}  // namespace

class KeyLockWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void controls() {
    test::ProgramRig r;
    KeyLock w(r.app, {});
    QCOMPARE(w.windowTitle(), QString("KeyLock Setting"));
    // clang-format off
    const std::pair<const char*, const char*> captions[] = {
        {"Frame1", "Key Lock"}, {"Frame4", "Format"}, {"OptString", "Scan Code String"},
        {"OptSingle", "Ascii Code String"}, {"CmdKAS", "KeyLock Advanced Settings"}, {"CmdRM", "Previous Menu"},
        {"Label1", "0"}, {"Label6", "5"}};
    // clang-format on
    for (const auto& [name, caption] : captions) {
      QWidget* c = w.findChild<QWidget*>(name);
      QVERIFY2(c, name);
      QVERIFY2(c->accessibleName() == caption, name);
    }
    for (int i = 0; i < 6; ++i) {
      auto* b = w.findChild<QPushButton*>(QString("CmdKey_Lock(%1)").arg(i));
      QVERIFY(b);
      QCOMPARE(b->accessibleName(), QString("Key Lock %1").arg(i));
      // Each button stands below its label, all in one row.
      auto* label = w.findChild<QLabel*>(QString("Label%1").arg(i + 1));
      QCOMPARE(label->text(), QString::number(i));
      int row, column, rs, cs;
      w.ui().GridLockButtons->getItemPosition(w.ui().GridLockButtons->indexOf(b), &row, &column, &rs, &cs);
      QCOMPARE(row, 1);
      QCOMPARE(column, i);
      w.ui().GridLockButtons->getItemPosition(w.ui().GridLockButtons->indexOf(label), &row, &column, &rs, &cs);
      QCOMPARE(row, 0);
      QCOMPARE(column, i);
    }
  }

  // Over USB the format is "Ascii Code String" after every activation, also
  // when the window was kept loaded with that option selected and a file
  // with "Scan Code String" was opened meanwhile.
  void usbActivationChoosesAsciiCodeString() {
    for (const bool lockControl : {true, false}) {
      for (const bool kept : {false, true}) {
        KeyLockRig k(true);
        if (kept) k.Visit();
        k.rig.cfg.KeyLockConfig.LockControl = lockControl;
        KeyLock* w = k.Visit([&](KeyLock& w) {
          const QByteArray what =
              QByteArray("lock control ") + (lockControl ? "true" : "false") + (kept ? ", kept" : ", fresh");
          QVERIFY2(!w.ui().OptString->isEnabled(), what);
          QVERIFY2(w.ui().OptSingle->isChecked(), what);
          QVERIFY2(k.rig.cfg.KeyLockConfig.LockControl, what);
          QVERIFY2(!w.ui().CmdKAS->isEnabled(), what);
          for (int i = 0; i < 6; ++i) QVERIFY2(w.CmdKey_Lock(i)->isEnabled(), what);
        });
        QCOMPARE(k.visits, kept ? 2 : 1);
        QVERIFY(w->isHidden());
      }
    }
  }

  void ps2FollowsLockControl() {
    KeyLockRig k(false);
    k.rig.cfg.KeyLockConfig.LockControl = false;
    k.Visit([&](KeyLock& w) {
      QVERIFY(w.ui().OptString->isEnabled());
      QVERIFY(w.ui().OptString->isChecked());
      QVERIFY(w.ui().CmdKAS->isEnabled());
      for (int i = 0; i < 6; ++i) {
        QCOMPARE(w.CmdKey_Lock(i)->text(), QString("Scan\nCode"));
        QVERIFY(!w.CmdKey_Lock(i)->isEnabled());
      }
    });
    // A file opened with the other format: the next activation follows it.
    k.rig.cfg.KeyLockConfig.LockControl = true;
    k.Visit([&](KeyLock& w) {
      QVERIFY(w.ui().OptSingle->isChecked());
      QVERIFY(!w.ui().CmdKAS->isEnabled());
      for (int i = 0; i < 6; ++i) QVERIFY(w.CmdKey_Lock(i)->isEnabled());
    });
    k.rig.cfg.KeyLockConfig.LockControl = false;
    k.Visit([&](KeyLock& w) {
      QVERIFY(w.ui().OptString->isChecked());
      QVERIFY(w.ui().CmdKAS->isEnabled());
      QVERIFY(!w.CmdKey_Lock(0)->isEnabled());
    });
  }

  // The options commit at once, however they are worked, and switching keeps
  // every name and code.
  void switchingFormatKeepsThePositions() {
    KeyLockRig k(false);
    test::FullConfiguration(k.rig.cfg, k.rig.layouts);
    k.rig.cfg.KeyLockConfig.LockControl = true;
    const std::string before = test::Dump(k.rig.cfg);
    k.Visit([&](KeyLock& w) {
      const QString caption0 = w.CmdKey_Lock(0)->text();
      QCOMPARE(caption0, QString("a"));
      w.ui().OptString->click();
      QVERIFY(!k.rig.cfg.KeyLockConfig.LockControl);
      QVERIFY(w.ui().CmdKAS->isEnabled());
      QCOMPARE(w.CmdKey_Lock(0)->text(), QString("Scan\nCode"));
      test::AccessibleToggle(w.ui().OptSingle);
      QVERIFY(k.rig.cfg.KeyLockConfig.LockControl);
      QVERIFY(!w.ui().CmdKAS->isEnabled());
      QCOMPARE(w.CmdKey_Lock(0)->text(), caption0);
      QTest::keyClick(w.ui().OptString, Qt::Key_Space);  // by keyboard
      QVERIFY(w.ui().OptString->isChecked());
      QVERIFY(!k.rig.cfg.KeyLockConfig.LockControl);
      w.ui().OptSingle->click();
    });
    QCOMPARE(test::Dump(k.rig.cfg), before);
  }

  void captions() {
    struct Case {
      const char* what;
      KeyDefinition code;
      std::string name;
      QString caption;
      QString toolTip;
    } cases[] = {
        {"single", test::Definition({0x1C, PrefixPlain}), "a", "a", ""},
        {"string", test::Definition({0, 0, 0x12, 0x1C, 0x99}), "Shift(L){ A } ", "String", "Shift(L){ A } "},
        {"empty", {}, "", "String", ""},
        {"NULL key", test::Definition({0x00, PrefixNull}), "NULL", "String", "NULL"},
        {"ampersand", test::Definition({0x16, PrefixPlain}), std::string(1, '&'), "&", ""},
    };
    KeyLockRig k(false);
    auto& lock = k.rig.cfg.KeyLockConfig;
    lock.LockControl = true;
    for (int p = 0; p < 5; ++p) {
      lock.Positions[p].Code = cases[p].code;
      lock.Positions[p].Name = cases[p].name;
    }
    k.Visit([&](KeyLock& w) {
      for (int p = 0; p < 5; ++p) {
        QPushButton* b = w.CmdKey_Lock(p);
        QVERIFY2(ShownCaption(b) == cases[p].caption, cases[p].what);
        QVERIFY2(b->accessibleDescription() == cases[p].caption, cases[p].what);
        QVERIFY2(b->toolTip() == cases[p].toolTip, cases[p].what);
        QVERIFY2(b->isEnabled(), cases[p].what);
      }
      // "&" is shown, not taken as an access key.
      QCOMPARE(w.CmdKey_Lock(4)->text(), QString("&&"));
      // "Scan Code String" leaves the tool tips as they are.
      w.ui().OptString->click();
      QCOMPARE(w.CmdKey_Lock(1)->toolTip(), QString("Shift(L){ A } "));
      QCOMPARE(w.CmdKey_Lock(3)->toolTip(), QString("NULL"));
      QCOMPARE(w.CmdKey_Lock(1)->accessibleDescription(), QString("Scan Code"));
    });
  }

  // A position button opens the key definition window of the layout for that
  // position; when it closes the captions show its result at once.
  void positionButtonOpensTheWindowOfCountryIndex() {
    const std::pair<int, int> layouts[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
                                           {5, 5}, {6, 6}, {7, 7}, {9, 0}, {-1, 0}};
    for (const auto& [country, layout] : layouts) {
      KeyLockRig k(false);
      k.rig.cfg.KeyLockConfig.LockControl = true;
      k.rig.cfg.CountryIndex = static_cast<std::int16_t>(country);
      const int position = (country + 6) % 6;
      k.onOpen = [&](int) {
        QCOMPARE(int(k.rig.ws.CurrentKey), position);
        QCOMPARE(int(k.rig.ws.SettingMode), int(SettingKeyLock));
        auto& p = k.rig.cfg.KeyLockConfig.Positions[position];  // as OK stores it
        p.Code = test::Definition({0x5A, PrefixPlain});
        p.Name = "Enter";
      };
      k.Visit([&](KeyLock& w) {
        QTest::mouseClick(w.CmdKey_Lock(position), Qt::LeftButton);
        QCOMPARE(ShownCaption(w.CmdKey_Lock(position)), QString("Enter"));
        QVERIFY(w.isVisible());
      });
      QCOMPARE(k.opened, std::vector<int>{layout});
      QCOMPARE(int(k.rig.ws.SettingMode), int(SettingKeyLock));
    }
  }

  // When the definition window closes, the window takes the keys again with
  // the focus on the position just edited, whether its button was clicked,
  // pressed with Space or pressed by an assistive technology, which leaves
  // the focus where it was.
  void focusBackOnThePositionJustEdited() {
    const struct {
      const char* name;
      std::function<void(QPushButton*)> press;
    } presses[] = {
        {"click", [](QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }},
        {"Space",
         [](QPushButton* b) {
           b->setFocus();
           QTest::keyClick(b, Qt::Key_Space);
         }},
        {"assistive press", [](QPushButton* b) { b->click(); }},
    };
    for (const auto& p : presses) {
      KeyLockRig k(false);
      k.rig.cfg.KeyLockConfig.LockControl = true;
      // The definition window takes the focus and leaves no window active.
      k.onOpen = [](int) {
        QDialog definition;
        definition.show();
        definition.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&definition));
        definition.hide();
      };
      k.Visit([&](KeyLock& w) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.ui().CmdRM->setFocus();
        p.press(w.CmdKey_Lock(4));
        QVERIFY2(QTest::qWaitForWindowActive(&w), p.name);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.CmdKey_Lock(4)));
      });
      QCOMPARE(k.opened.size(), std::size_t{1});
    }
  }

  // "KeyLock Advanced Settings" opens the advanced window over this one,
  // which stays open.
  void advancedWindowOpensFromScanCodeString() {
    KeyLockRig k(false);
    k.rig.cfg.KeyLockConfig.LockControl = false;
    int shown = 0;
    k.Visit([&](KeyLock& w) {
      w.SetAdvancedRunner([&](QDialog& window) {
        auto& ad = static_cast<KeylockAD&>(window);
        ++shown;
        QCOMPARE(ad.windowTitle(), QString("Keylock Advance Setting"));
        QVERIFY(ad.parent() == &w);
      });
      QTest::mouseClick(w.ui().CmdKAS, Qt::LeftButton);
      QVERIFY(w.isVisible());
    });
    QCOMPARE(shown, 1);
  }

  // "Previous Menu" hides the window and keeps it loaded with its option;
  // the close box unloads it, and the next opening loads it afresh. Esc does
  // nothing.
  void keptAfterPreviousMenuUnloadedByCloseBox() {
    KeyLockRig k(false);
    k.rig.cfg.KeyLockConfig.LockControl = false;
    KeyLock* first = k.Visit([](KeyLock& w) {
      QTest::keyClick(&w, Qt::Key_Escape);
      QVERIFY(w.isVisible());
      QVERIFY(!w.Unloaded());
    });
    QVERIFY(first->isHidden());
    QVERIFY(k.launcher.Loaded() == first);
    QVERIFY(k.Visit([](KeyLock& w) { w.close(); }) == first);
    QVERIFY(k.launcher.Loaded() == nullptr);
    k.rig.cfg.KeyLockConfig.LockControl = true;
    k.Visit([](KeyLock& w) {
      QVERIFY(w.ui().OptSingle->isChecked());
      QVERIFY(!w.ui().OptString->isChecked());
    });
    QVERIFY(k.launcher.Loaded() != nullptr);
  }
};

QTEST_MAIN(KeyLockWindowTest)
#include "KeyLockWindowTest.moc"
