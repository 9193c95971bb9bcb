// The usage-counter and key-repeat window through its controls: captions,
// names, the boxes that take no input, the keys that close nothing, and the
// page timer that drives the reading against the stand-in keyboard.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "EventLoop.h"
#include "KbtcoTicks.h"
#include "ProgramRig.h"
#include "core/UsbIds.h"
#include "device/usb/UsbLink.h"
#include "emulator/Emulator.h"
#include "settings/KBTCO.h"
#include "ui_KBTCO.h"

using namespace zolt;

namespace {

// The main window's part while a reply is awaited: pending events run.
class QtEvents : public EventPump {
 public:
  // Handed to each window as its EventPump, so that every call just runs Qt's pending events.
  void ProcessPendingEvents() override { QCoreApplication::processEvents(); }
};

// A program with the stand-in keyboard found over USB.
struct Rig {
  // Members are built in declaration order before this body runs, so the keyboard and link already
  // exist. The search makes the emulated keyboard the found device before any window is built on
  // the link.
  Rig() { link.FindHidDevice(); }
  test::ProgramRig p;
  test::FakeDescriptorWatch watch;
  // Depends on p.clock and watch, which are declared above it; moving either below this line would
  // hand it unbuilt members.
  emulator::EmulatedKeyboard kb = emulator::MakeEmulatedKeyboard(p.clock, watch);
  UsbLink link{*kb.hid, UsbVendorId, UsbProductId};
  QtEvents events;
};

}  // namespace

class KBTCOWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsCarryTheirCaptionsAndNames() {
    Rig r;
    KBTCO w(r.p.app, r.link, r.events);
    QCOMPARE(w.windowTitle(), QString("TCO and Key Repeat"));
    const std::pair<const char*, const char*> captions[] = {
        {"Frame1", "KeyNO"},
        {"Frame2", "KeyLock"},
        {"Frame4", "MSR"},
        {"Frame3", "Key Repeat"},
        {"Label1", "Total Count"},
        {"Label2", "Resetable Count"},
        {"Label3", "Total Count"},
        {"Label4", "Resetable Count"},
        {"Label5", "Misread Count"},
        {"Label6", "Misread Resetable Count"},
        {"CmdReset_KeyLock", "Reset KeyLock Count"},
        {"CmdReset_MSR_Total", "Reset MSR Total Count"},
        {"CmdReset_MSR_Misreads", "Reset MSR Misreads Count"},
        {"CmdResetAll", "Reset All"},
        {"OptRepY", "Yes"},
        {"OptRepN", "No"},
        {"CmdOK", "Save Setting"},
        {"cmdPrevious", "Previous"},
    };
    // The caption is read from whichever widget type matches. A control of any other type leaves
    // text empty and fails the comparison.
    for (const auto& [name, caption] : captions) {
      QWidget* c = w.findChild<QWidget*>(name);
      QVERIFY2(c, name);
      QString text;
      if (auto* g = qobject_cast<QGroupBox*>(c)) text = g->title();
      if (auto* l = qobject_cast<QLabel*>(c)) text = l->text();
      if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
      QCOMPARE(text, QString(caption));
    }
    // The line edits are checked by accessible name rather than text, because their text is a
    // counter value filled in by the reading.
    const std::pair<const char*, const char*> boxes[] = {
        {"TxtKeyNO(5)", "KeyNO 5"},
        {"TxtKeyLock_Total", "KeyLock Total Count"},
        {"TxtKeyLock_Resetable", "KeyLock Resetable Count"},
        {"TxtMSR_Total", "MSR Total Count"},
        {"TxtMSR_Resetable", "MSR Resetable Count"},
        {"TxtMSR_Misread", "MSR Misread Count"},
        {"TxtMSR_Misread_Restable", "MSR Misread Resetable Count"},
    };
    for (const auto& [name, accessible] : boxes) {
      auto* box = w.findChild<QLineEdit*>(name);
      QVERIFY2(box, name);
      QCOMPARE(box->accessibleName(), QString(accessible));
    }
    // Every control can be found by a name a person understands.
    for (QWidget* c : w.findChildren<QWidget*>()) {
      if (qobject_cast<QLabel*>(c) || qobject_cast<QGroupBox*>(c) || qobject_cast<QAbstractButton*>(c) ||
          qobject_cast<QLineEdit*>(c))
        QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    }
    // With no default or auto-default button, pressing Enter in the window has no button to
    // trigger; enterAndEscCloseNothing relies on this.
    for (QPushButton* b : w.findChildren<QPushButton*>()) QVERIFY(!b->autoDefault() && !b->isDefault());
  }

  void keyBoxesStandInRowsOfTenTenAndTwelves() {
    Rig r;
    KBTCO w(r.p.app, r.link, r.events);
    // The rows hold 10 + 10 + 4 × 12 = 68 boxes, which is the key count checked after the loops.
    const int rowLengths[] = {10, 10, 12, 12, 12, 12};
    auto* grid = qobject_cast<QGridLayout*>(w.ui().Frame1->layout());
    QVERIFY(grid);
    int key = 0;
    for (int row = 0; row < 6; ++row) {
      for (int column = 0; column < rowLengths[row]; ++column, ++key) {
        auto* box = w.findChild<QLineEdit*>(QString("TxtKeyNO(%1)").arg(key));
        QVERIFY(box);
        // The widget found by name must be the one CounterBox returns, so the index the code uses
        // and the grid position describe the same box.
        QCOMPARE(&w.CounterBox(key), box);
        int at, r0, c0, rs, cs;
        at = grid->indexOf(box);
        grid->getItemPosition(at, &r0, &c0, &rs, &cs);
        QCOMPARE(std::make_pair(r0, c0), std::make_pair(row, column));
      }
    }
    QCOMPARE(key, 68);
    QVERIFY(!w.findChild<QLineEdit*>("TxtKeyNO(68)"));
  }

  void counterBoxesTakeNoTypingOrPasting() {
    Rig r;
    KBTCO w(r.p.app, r.link, r.events);
    w.show();
    // Finishes the reading first, so every box holds a value and the non-empty check below means
    // something.
    test::RunTicks(w);
    // The clipboard holds digits, so a paste or a cut would visibly change the text if the box
    // allowed it.
    QApplication::clipboard()->setText("999");
    for (int b = 0; b < kTcoBoxCount; ++b) {
      QLineEdit& box = w.CounterBox(b);
      const QString before = box.text();
      QVERIFY(!before.isEmpty());
      QVERIFY(box.isReadOnly());
      box.setFocus();
      // With everything selected, any typed key, Delete, Backspace or Ctrl+X would replace or
      // empty the whole text.
      box.selectAll();
      QTest::keyClicks(&box, "12");
      QTest::keyClick(&box, Qt::Key_Delete);
      QTest::keyClick(&box, Qt::Key_Backspace);
      QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
      QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
      QCOMPARE(box.text(), before);
    }
  }

  void thePageTimerReadsTheCountersAndStopsWithTheWindow() {
    Rig r;
    KBTCO w(r.p.app, r.link, r.events);
    // The timer starts at construction with a 10 ms interval, before the window is shown.
    QCOMPARE(w.TimerPage().interval(), 10);
    QVERIFY(w.TimerPage().isActive());
    w.show();
    // The real timer's ticks, from the event loop.
    QTRY_VERIFY(!w.TimerPage().isActive() && w.logic().TcoPage == KbtcoLogic::kReadingOver);
    QCOMPARE(w.CounterBox(0).text(), QString("100"));
    QCOMPARE(w.ui().TxtMSR_Misread_Restable->text(), QString("4"));

    // A new reading (as after a reset), then the window closed.
    w.logic().Form_Load();
    QVERIFY(w.TimerPage().isActive());
    QTest::mouseClick(w.ui().cmdPrevious, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY(!w.TimerPage().isActive());
  }

  void enterAndEscCloseNothing() {
    Rig r;
    KBTCO w(r.p.app, r.link, r.events);
    w.show();
    test::RunTicks(w);
    const int commands = static_cast<int>(r.kb.firmware->Commands().size());
    for (QWidget* target : {static_cast<QWidget*>(&w), static_cast<QWidget*>(w.ui().cmdPrevious),
                            static_cast<QWidget*>(w.ui().CmdResetAll), static_cast<QWidget*>(&w.CounterBox(3))}) {
      target->setFocus();
      // Enter presses a focused button, so only Esc is tried on the buttons.
      const bool button = qobject_cast<QPushButton*>(target) != nullptr;
      for (const auto key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        if (!button || key == Qt::Key_Escape) QTest::keyClick(target, key);
    }
    QVERIFY(w.isVisible());
    QVERIFY(r.p.prompt.messages.empty());
    // An unchanged command count shows that none of these keys sent anything to the keyboard.
    QCOMPARE(static_cast<int>(r.kb.firmware->Commands().size()), commands);
  }

  void theCloseBoxWaitsForTheReplyUnderWay() {
    Rig r;
    KBTCO w(r.p.app, r.link, r.events);
    w.show();
    w.logic().TimerPage_Timer();  // the first page request goes out
    // After the first tick a request is outstanding, so the close is refused and the window stays
    // up.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    w.logic().TimerPage_Timer();  // its reply is read
    // Reading the reply completes the deferred close: the window hides and its timer stops. The
    // single command recorded shows that no further page was requested.
    QVERIFY(!w.isVisible());
    QVERIFY(!w.TimerPage().isActive());
    QCOMPARE(r.kb.firmware->Commands().size(), std::size_t{1});

    KBTCO idle(r.p.app, r.link, r.events);
    idle.show();
    // This window has had no tick and so has nothing pending, so the close succeeds at once and
    // also stops its timer.
    QVERIFY(idle.close());
    QVERIFY(!idle.TimerPage().isActive());
  }

  void saveSettingStoresTheOptionHoweverItIsWorked() {
    Rig r;
    KBTCO w(r.p.app, r.link, r.events);
    w.show();
    test::RunTicks(w);
    QVERIFY(w.ui().OptRepN->isChecked());
    // An assistive technology's "Toggle" on the option, then a click on the button.
    QAccessibleInterface* option = QAccessible::queryAccessibleInterface(w.ui().OptRepY);
    QVERIFY(option && option->actionInterface());
    option->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // Toggling the option only checks it; the configuration is still unchanged until Save Setting
    // is pressed.
    QVERIFY(w.ui().OptRepY->isChecked());
    QVERIFY(!r.p.cfg.RepeatEnable);
    const auto sent = r.kb.firmware->Commands().size();
    QTest::mouseClick(w.ui().CmdOK, Qt::LeftButton);
    QVERIFY(r.p.cfg.RepeatEnable);
    QVERIFY(w.isVisible());
    // The unchanged command count and the still-visible window show that saving only stores the
    // option in the configuration.
    QCOMPARE(r.kb.firmware->Commands().size(), sent);
  }
};

QTEST_MAIN(KBTCOWindowTest)
#include "KBTCOWindowTest.moc"
