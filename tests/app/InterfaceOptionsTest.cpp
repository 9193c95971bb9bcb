// The "PS2" and "USB" options chosen as an assistive technology or a GUI test
// robot chooses them (their accessible toggle action), by mouse and by
// keyboard: the device operations then use the chosen link.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QtTest>

#include <cerrno>
#include <vector>

#include "AppRig.h"
#include "core/UsbIds.h"

using namespace zolt;

namespace {

void Toggle(QWidget* option) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(option);
  QVERIFY(accessible && accessible->actionInterface());
  QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

// Programs the keyboard and tells which link carried it.
enum class Link { None, Usb, Ps2 };
Link ProgramAndSeeLink(test::AppRig& r) {
  const auto usbBefore = r.keyboard().UsbReports().size();
  const auto portBefore = r.keyboard().PortWrites().size();
  r.Click("CmdPAD");
  const bool usb = r.keyboard().UsbReports().size() > usbBefore;
  const bool ps2 = r.keyboard().PortWrites().size() > portBefore;
  if (usb == ps2) return Link::None;
  return usb ? Link::Usb : Link::Ps2;
}

}  // namespace

class InterfaceOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void accessibleToggleChoosesTheLink() {
    test::AppRig r;
    r.program.Start();
    QVERIFY(r.program.ws.UseUsb);

    Toggle(r.Find("OptPS2"));
    QVERIFY(r.Find<QRadioButton>("OptPS2")->isChecked());
    QVERIFY(!r.program.ws.UseUsb);
    QCOMPARE(ProgramAndSeeLink(r), Link::Ps2);
    QCOMPARE(r.Status(), QString("Write Device OK"));

    Toggle(r.Find("OptUSB"));  // searches the keyboard again
    QVERIFY(r.program.ws.UseUsb);
    QCOMPARE(ProgramAndSeeLink(r), Link::Usb);
    QCOMPARE(r.Status(), QString("Write Device OK"));
    QVERIFY(r.prompt.messages.empty());
  }

  void mouseAndKeyboardChooseTheLink() {
    test::AppRig r;
    r.program.Start();
    QTest::mouseClick(r.Find("OptPS2"), Qt::LeftButton);
    QCOMPARE(ProgramAndSeeLink(r), Link::Ps2);
    r.Find("OptUSB")->setFocus();
    QTest::keyClick(r.Find("OptUSB"), Qt::Key_Space);
    QVERIFY(r.program.ws.UseUsb);
    QCOMPARE(ProgramAndSeeLink(r), Link::Usb);
  }

  void usbChosenWithoutAKeyboardFallsBackToPs2Once() {
    test::AppRig r;
    r.program.Start();
    Toggle(r.Find("OptPS2"));
    r.keyboard().Disconnect();
    Toggle(r.Find("OptUSB"));
    QCOMPARE(r.prompt.Texts(), std::vector<std::string>{"ZOLT USB Device Not Found\r\rPS2 Device Selected"});
    QVERIFY(r.Find<QRadioButton>("OptPS2")->isChecked());
    QVERIFY(!r.program.ws.UseUsb);
  }

  // The keyboard is plugged in, but its node belongs to root: the operator
  // learns where it is, why it cannot be used and how to allow it, also when
  // a node listed before it is gone already.
  void keyboardThatMayNotBeOpenedIsReportedWithTheReason() {
    struct Refusal {
      const char* path;
      int error;
    };
    const std::vector<Refusal> cases[] = {
        {{"/dev/hidraw3", EACCES}},
        {{"/dev/hidraw2", ENOENT}, {"/dev/hidraw3", EACCES}},
    };
    for (const auto& listed : cases) {
      test::AppRig r;
      r.keyboard().Disconnect();
      for (const Refusal& i : listed) r.kb.hid->AddInterface({i.path, UsbVendorId, UsbProductId, 65}, i.error);
      r.program.Start();
      QCOMPARE(r.prompt.messages.size(), std::size_t(1));
      QCOMPARE(r.prompt.messages[0],
               (test::ShownMessage{"ZOLT USB Device found at /dev/hidraw3\r"
                                   "It cannot be opened: Permission denied\r\r"
                                   "To allow it, install the udev rule (packaging/70-zolt.rules) as the README says, "
                                   "then plug the keyboard in again.\r\r"
                                   "PS2 Device Selected",
                                   MsgButtons::Ok, MsgIcon::Information, kAppTitle}));
      QVERIFY(r.Find<QRadioButton>("OptPS2")->isChecked());
      QVERIFY(!r.program.ws.UseUsb);
      QCOMPARE(r.kb.hid->OpenConnections(), 0);
      QCOMPARE(ProgramAndSeeLink(r), Link::Ps2);
    }
  }
};

QTEST_MAIN(InterfaceOptionsTest)
#include "InterfaceOptionsTest.moc"
