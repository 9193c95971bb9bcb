// "MSR Setting": nine choices stored at the selection, the output way fixed
// over USB, and the way to "MSR Advanced".
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include "ConfigFixtures.h"
#include "ModalScript.h"
#include "ProgramRig.h"
#include "settings/MSR.h"

using namespace zolt;

namespace {

// One row of the option table below: the radio button's object name, its frame's object name and
// title, the button's caption, and what choosing it stores.
struct OptionCase {
  const char* option;
  const char* frame;
  const char* frameCaption;
  const char* caption;
  bool MsrSettings::*flag;  // null: the output way
  // Used only when flag is set; the stored bool for this button.
  bool value;
  // Used only when flag is null; the OutMakeBreak byte for this button.
  Byte way;
};

// The nineteen options: the field each stores and the value.
constexpr OptionCase kOptions[] = {
    {"OptT1FE", "Frame4", "Track 1 Fuction", "Enable", &MsrSettings::Track1Out, true, 0},
    {"OptT1FD", "Frame4", "Track 1 Fuction", "Disable", &MsrSettings::Track1Out, false, 0},
    {"OptT2FE", "Frame5", "Track 2 Fuction", "Enable", &MsrSettings::Track2Out, true, 0},
    {"OptT2FD", "Frame5", "Track 2 Fuction", "Disable", &MsrSettings::Track2Out, false, 0},
    {"OptT3FE", "Frame6", "Track 3 Function", "Enable", &MsrSettings::Track3Out, true, 0},
    {"OptT3FD", "Frame6", "Track 3 Function", "Disable", &MsrSettings::Track3Out, false, 0},
    {"OptSSY", "Frame3", "Send Start/Stop", "Yes", &MsrSettings::SendStart, true, 0},
    {"OptSSN", "Frame3", "Send Start/Stop", "No", &MsrSettings::SendStart, false, 0},
    {"OptGBRY", "Frame7", "Good Beep Read", "Yes", &MsrSettings::ReadOkBeep, true, 0},
    {"OptGBRN", "Frame7", "Good Beep Read", "No", &MsrSettings::ReadOkBeep, false, 0},
    {"OptMEBY", "Frame1", "Msr Error Beep", "Yes", &MsrSettings::ReadErrorBeep, true, 0},
    {"OptMEBN", "Frame1", "Msr Error Beep", "No", &MsrSettings::ReadErrorBeep, false, 0},
    {"OptCDLE", "Frame16", "CDL Function", "Enable", &MsrSettings::CdlEnable, true, 0},
    {"OptCDLD", "Frame16", "CDL Function", "Disable", &MsrSettings::CdlEnable, false, 0},
    {"OptSLS", "Frame24", "Send LRC", "Send ", &MsrSettings::OutLrc, true, 0},
    {"OptSLN", "Frame24", "Send LRC", "Not Send", &MsrSettings::OutLrc, false, 0},
    {"OptMOWM", "Frame14", "MSR Data Output Way", "Make Code", nullptr, false, MsrMake},
    {"OptMOWB", "Frame14", "MSR Data Output Way", "Break Code", nullptr, false, MsrBreak},
    {"OptMOWMB", "Frame14", "MSR Data Output Way", "Both", nullptr, false, MsrBoth},
};

// Writes the value this option's selection should leave, through the member pointer for flags or
// into OutMakeBreak for the output way.
void Store(MsrSettings& m, const OptionCase& c) {
  if (c.flag)
    m.*(c.flag) = c.value;
  else
    m.OutMakeBreak = c.way;
}

// The other choice of the same frame.
void StoreOther(MsrSettings& m, const OptionCase& c) {
  // Writes a value the option does not select, so its button starts unchecked. (way + 1) % 3 never
  // equals way: way 2 gives 0, and any way of 3 or more gives something below 3.
  if (c.flag)
    m.*(c.flag) = !c.value;
  else
    m.OutMakeBreak = static_cast<Byte>((c.way + 1) % 3);
}

QRadioButton* Option(MSR& w, const char* name) { return test::Child<QRadioButton>(w, name); }

// A program with every field set and the MSR window chosen, opened over PS/2 unless usb is true.
struct Rig : test::ProgramRig {
  explicit Rig(bool usb = false) {
    test::FullConfiguration(cfg, layouts);
    ws.SettingMode = SettingMsr;
    ws.UseUsb = usb;
  }
};

}  // namespace

class MsrWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Checks each option's caption, that its direct parent is the named frame, and that frame's
  // title, then the two buttons.
  void controlsAndCaptions() {
    Rig r;
    MSR w(r.app);
    QCOMPARE(w.windowTitle(), QString("MSR Setting"));
    for (const auto& c : kOptions) {
      QRadioButton* option = Option(w, c.option);
      QCOMPARE(option->text(), QString(c.caption));
      QCOMPARE(option->parentWidget()->objectName(), QString(c.frame));
      QCOMPARE(test::Child<QGroupBox>(w, c.frame)->title(), QString(c.frameCaption));
    }
    // A caption that several frames share names its frame too.
    QCOMPARE(Option(w, "OptT1FE")->accessibleName(), QString("Track 1 Fuction Enable"));
    QCOMPARE(Option(w, "OptMEBN")->accessibleName(), QString("Msr Error Beep No"));
    QCOMPARE(test::Child<QPushButton>(w, "CmdMSR_AD")->text(), QString("Msr Advanced Settings"));
    QCOMPARE(test::Child<QPushButton>(w, "CmdExit")->text(), QString("Previous Menu"));
    // Expects test::Unnamed to report no children for the window.
    QCOMPARE(test::Unnamed(w), QStringList());
  }

  // Every option stores its value at the selection, by a click or by an
  // assistive technology's toggle, and nothing else.
  void optionsStoreAtTheSelection() {
    // Every option is tried twice, by click and by accessible toggle, each time on a fresh Rig so
    // no earlier choice carries over.
    for (const auto& c : kOptions) {
      for (const bool accessible : {false, true}) {
        Rig r;
        // The stored state starts at the other choice so that the selection is a real change.
        StoreOther(r.cfg.MsrConfig, c);
        Configuration expected = r.cfg;
        Store(expected.MsrConfig, c);
        MSR w(r.app);
        w.show();
        QVERIFY(!Option(w, c.option)->isChecked());
        if (accessible)
          test::AccessibleToggle(Option(w, c.option));
        else
          test::ClickOption(Option(w, c.option));
        // Comparing whole dumps also shows that no other field changed; the option name labels a
        // failure.
        QVERIFY2(test::Dump(r.cfg) == test::Dump(expected), c.option);
      }
    }
  }

  // Opening selects the stored choices and changes nothing, over either
  // interface; over USB the output way is disabled but shows its value.
  void openingShowsTheStoredChoicesAndChangesNothing() {
    // Twelve runs: two starting configurations, three output ways, two interfaces.
    for (const bool full : {true, false}) {
      for (const Byte way : {MsrMake, MsrBreak, MsrBoth}) {
        for (const bool usb : {false, true}) {
          Rig r(usb);
          // The second pass starts from test::StartUp with the MSR settings cleared by ClearMsr,
          // rather than from the full configuration.
          if (!full) {
            test::StartUp(r.cfg, r.layouts);
            ClearMsr(r.cfg);
          }
          // OutMakeBreak is set after either start, so every way is checked from both.
          r.cfg.MsrConfig.OutMakeBreak = way;
          const std::string before = test::Dump(r.cfg);
          MSR w(r.app);
          // Building the window must leave the dump byte-for-byte as it was.
          QCOMPARE(test::Dump(r.cfg), before);
          for (const auto& c : kOptions) {
            // A flag option should be checked when the stored flag equals its value; an output-way
            // option when the stored way equals its way.
            const bool stored = c.flag ? r.cfg.MsrConfig.*(c.flag) == c.value : way == c.way;
            QVERIFY2(Option(w, c.option)->isChecked() == stored, c.option);
          }
          QCOMPARE(test::Child<QGroupBox>(w, "Frame14")->isEnabled(), !usb);
          for (const char* name : {"OptMOWM", "OptMOWB", "OptMOWMB"}) QCOMPARE(Option(w, name)->isEnabled(), !usb);
          // USB disables only the output way; other frames stay usable.
          QVERIFY(Option(w, "OptT1FE")->isEnabled() && Option(w, "OptSLN")->isEnabled());
        }
      }
    }
  }

  // Runs the advanced dialog through a ModalScript, whose step must be queued before the click
  // that opens the dialog.
  void advancedSettingsOpenModallyAndPreviousMenuCloses() {
    Rig r;
    test::ModalScript script;
    // Passing script.Runner() routes the window's modal openings through the script.
    MSR w(r.app, nullptr, script.Runner());
    w.show();
    QSignalSpy closed(&w, &QDialog::finished);
    script.steps.push_back([](QDialog& d) {
      QCOMPARE(d.windowTitle(), QString("MSR Advanced"));
      QTest::mouseClick(d.findChild<QPushButton*>("CmdExit"), Qt::LeftButton);
    });
    QTest::mouseClick(test::Child<QPushButton>(w, "CmdMSR_AD"), Qt::LeftButton);
    // The script records the opened dialog's name and ran the queued step, which left it by its
    // own CmdExit.
    QCOMPARE(script.opened, std::vector<std::string>{"MSR_AD"});
    QVERIFY(w.isVisible());
    // Enter and Esc press nothing and close nothing.
    for (const char* name : {"CmdMSR_AD", "CmdExit", "OptT1FE"}) {
      auto* control = test::Child<QWidget>(w, name);
      control->setFocus();
      // Enter presses a focused button, so only Esc is tried on the buttons.
      const bool button = qobject_cast<QPushButton*>(control) != nullptr;
      for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        if (!button || key == Qt::Key_Escape) QTest::keyClick(control, key);
    }
    QVERIFY(w.isVisible());
    // None of the keys opened the advanced dialog a second time.
    QCOMPARE(script.opened.size(), std::size_t{1});
    QTest::mouseClick(test::Child<QPushButton>(w, "CmdExit"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    // Only CmdExit closes the window, and finished is emitted once.
    QCOMPARE(closed.count(), 1);
  }
};

QTEST_MAIN(MsrWindowTest)
#include "MsrWindowTest.moc"
