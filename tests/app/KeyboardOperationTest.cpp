// Every window worked with real key events: where the focus is when it
// opens, the Tab chain, Enter on each focused button, Esc, the arrow keys in
// the option groups, and what a single key pressed at opening changes.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

#include "DumpCompare.h"
#include "KeyboardRig.h"
#include "device/DeviceCommands.h"

using namespace zolt;

namespace {

QStringList Range(const char* array, int first, int last) {
  QStringList names;
  for (int i = first; i <= last; ++i) names << QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i);
  return names;
}

// A window of the table and how the operator reaches it: a button of the main
// window, then a button of each window on the way.
struct WindowCase {
  const char* name;
  bool ps2;
  QStringList path;
  QStringList chain;  // the focus at opening, then every tab stop in order
};

// The program set up for a case: PS/2 or USB, and on PS/2 the key lock in
// "Scan Code String", so that "KeyLock Advanced Settings" opens.
struct CaseRig : test::KeyboardRig {
  explicit CaseRig(const WindowCase& c) {
    StartShown();
    if (c.ps2) {
      Find<QRadioButton>("OptPS2")->click();
      cfg().KeyLockConfig.LockControl = false;
    }
    prompt.messages.clear();
  }
  // Runs `work` on the case's window, reached along its path by clicks.
  void Reach(const WindowCase& c, std::function<void(QDialog&)> work) {
    for (qsizetype i = 1; i < c.path.size(); ++i)
      steps.push_back([next = c.path[i]](QDialog& d) { d.findChild<QPushButton*>(next)->click(); });
    steps.push_back([c, work = std::move(work)](QDialog& d) {
      QCOMPARE(d.objectName(), QString(c.name));
      work(d);
    });
    Find<QPushButton>(c.path.front().toLatin1().constData())->click();
    QVERIFY2(steps.empty(), c.name);
  }
};

QStringList Keys(std::initializer_list<std::pair<int, int>> runs) {
  QStringList names;
  for (const auto& [first, last] : runs) names += Range("CmdKB_Key", first, last);
  return names;
}

// The US key definition window in string mode: the window itself, then row by
// row the keys and latches of the on-screen keyboard (the NULL key is off),
// the options and the buttons.
QStringList UsDefinitionChain() {
  // clang-format off
  return QStringList{"KB_Define_EN"} +
         Keys({{1, 13}, {69, 71}, {14, 28}, {72, 74}, {82, 85}, {29, 41}, {54, 54}, {75, 77}, {86, 89}, {42, 53},
               {90, 92}}) +
         QStringList{"BtnShift(0)"} + Keys({{55, 64}}) + QStringList{"BtnShift(1)"} + Keys({{78, 78}, {93, 96}}) +
         QStringList{"BtnCtrl(0)", "CmdKB_Key(65)", "BtnAlt(0)", "CmdKB_Key(66)", "BtnAlt(1)", "CmdKB_Key(67)",
                     "CmdKB_Key(68)", "BtnCtrl(1)"} +
         Keys({{79, 81}, {97, 98}}) + QStringList{"OptString", "ChkLayer", "CmdBack", "CmdCls", "CmdOK", "CmdCancel"};
  // clang-format on
}

// Over USB the scan codes and the output type cannot be reached.
QStringList MsrAdvancedChain() {
  QStringList chain;
  for (const char* box :
       {"TxtMsr_Preamble", "TxtMsr_Postamble", "TxtT1_Preamble", "TxtT1_Postamble", "TxtT2_Preamble", "TxtT2_Postamble",
        "TxtT3_Preamble", "TxtT3_Postamble", "TxtJIS2_Preamble", "TxtJIS2_Postamble"})
    chain << box << QStringLiteral("CmdEdit(%1)").arg(chain.size() / 2);
  return chain + QStringList{"CmdOK", "CmdExit", "TxtMsr_Preamble"};
}

QList<WindowCase> Cases() {
  // clang-format off
  return {
      {"KB_Layer", false, {"CmdKeySetting"},
       QStringList{"CmdKBKey(1)"} + Range("CmdKBKey", 2, 68) + QStringList{"CmdLayer", "CmdRM", "CmdKBKey(1)"}},
      {"KB_Define_EN", false, {"CmdKeySetting", "CmdKBKey(12)"}, UsDefinitionChain()},
      {"KeyLock", false, {"CmdKeylock"},
       Range("CmdKey_Lock", 0, 5) + QStringList{"OptSingle", "CmdRM", "CmdKey_Lock(0)"}},
      {"KeyLock", true, {"CmdKeylock"},
       QStringList{"CmdKAS", "CmdRM", "OptString", "CmdKAS"}},
      {"KeylockAD", true, {"CmdKeylock", "CmdKAS"},
       Range("TxtPreamble", 0, 15) + Range("TxtPostamble", 0, 15) + Range("TxtKeyLock0", 0, 15) +
           Range("TxtKeyLock1", 0, 15) + Range("TxtKeyLock2", 0, 15) + Range("TxtKeyLock3", 0, 15) +
           Range("TxtKeyLock4", 0, 15) + Range("TxtKeyLock5", 0, 15) + QStringList{"CmdOK", "CmdRM", "TxtPreamble(0)"}},
      {"MSR", false, {"CmdMsrSetting"},
       {"CmdMSR_AD", "CmdExit", "OptT1FD", "OptGBRN", "OptT2FD", "OptMEBN", "OptT3FD", "OptSSN", "OptCDLD", "OptSLN", "CmdMSR_AD"}},
      {"MSR", true, {"CmdMsrSetting"},
       {"CmdMSR_AD", "CmdExit", "OptT1FD", "OptGBRN", "OptT2FD", "OptMEBN", "OptT3FD", "OptMOWM", "OptSSN", "OptCDLD", "OptSLN",
        "CmdMSR_AD"}},
      {"MSR_AD", false, {"CmdMsrSetting", "CmdMSR_AD"}, MsrAdvancedChain()},
      {"PPCI", false, {"CmdMsrSetting", "CmdMSR_AD", "CmdEdit(0)"},
       {"txtPrePost", "CmdOK", "lstPrePost", "CmdCancel", "txtPrePost"}},
      {"RFID", true, {"CmdRFID"},
       {"TxtRFID_Preamble", "CmdEdit(0)", "TxtRFID_Postamble", "CmdEdit(1)", "CmdOK", "CmdExit", "OptROTC", "OptROWMB",
        "TxtRFID_Preamble"}},
      {"Tone_Control", false, {"CmdToneSetting"},
       {"TxtFre", "TxtVolue", "TxtDur", "TxtR_Fre", "TxtR_Vol", "CmdExit", "TxtFre"}},
      {"KBTCO", false, {"CmdKeydelay"},
       {"OptRepN", "CmdOK", "cmdPrevious", "CmdReset_KeyLock", "CmdReset_MSR_Total", "CmdReset_MSR_Misreads",
        "CmdResetAll", "OptRepN"}},
      {"Key_Delay", true, {"CmdKeydelay"},
       {"Slider_ScanCode_Time", "Slider_AsciiCode_Time", "OptRepN", "CmdOK", "cmdPrevious", "Slider_ScanCode_Time"}},
  };
  // clang-format on
}

bool IsButton(QDialog& d, const QString& name) { return d.findChild<QPushButton*>(name) != nullptr; }

}  // namespace

class KeyboardOperationTest : public QObject {
  Q_OBJECT

 private slots:
  // The main window: the first button, then the menu row by row, the layout
  // list and the interface; the status box and the test button below the
  // window are no tab stops. Enter presses the focused button once.
  void mainWindow() {
    const QStringList expected{"CmdKeySetting", "CmdRADS", "CmdKeylock", "CmdPAD",         "CmdMsrSetting",
                               "CmdOpen",       "CmdRFID", "CmdSave",    "CmdToneSetting", "CmdRead_Firmware",
                               "CmdKeydelay",   "CmdExit", "CmbCountry", "OptUSB"};
    test::KeyboardRig r;
    r.StartShown();
    QCOMPARE(test::TabChain(r.menu()), expected + QStringList{"CmdKeySetting"});
    for (const QString& name : expected) {
      auto* button = r.Find<QPushButton>(name.toLatin1().constData());
      if (!button || name == "CmdExit") continue;
      QVERIFY(test::TabTo(r.menu(), name));
      QSignalSpy clicked(button, &QPushButton::clicked);
      test::Press(r.menu(), Qt::Key_Enter);
      QVERIFY2(clicked.count() == 1, qPrintable(name));
    }
    QCOMPARE(r.opened, (QStringList{"KB_Layer", "KeyLock", "MSR", "RFID", "Tone_Control", "KBTCO"}));
    QVERIFY(test::TabTo(r.menu(), "CmdExit"));
    test::Press(r.menu(), Qt::Key_Escape);
    QVERIFY(r.menu().isVisible());
    test::Press(r.menu(), Qt::Key_Return);
    QVERIFY(!r.menu().isVisible());
  }

  // The focus as each window opens, then Tab through every stop in reading
  // order; no hidden control or status box on the way.
  void tabChainFromTheFirstFocus() {
    for (const WindowCase& c : Cases()) {
      CaseRig r(c);
      QStringList chain;
      r.Reach(c, [&](QDialog& d) { chain = test::TabChain(d); });
      QVERIFY2(chain == c.chain, qPrintable(QStringLiteral("%1: %2").arg(c.name, chain.join(' '))));
    }
  }

  // Enter on a focused button runs its handler once; Esc then changes
  // nothing and closes nothing.
  void enterPressesTheFocusedButtonOnceEscNothing() {
    for (const WindowCase& c : Cases()) {
      for (const QString& name : c.chain) {
        CaseRig r(c);
        r.Reach(c, [&](QDialog& d) {
          if (!IsButton(d, name)) return;
          auto* button = d.findChild<QPushButton*>(name);
          QVERIFY2(test::TabTo(d, name), qPrintable(name));
          QSignalSpy clicked(button, &QPushButton::clicked);
          test::Press(d, Qt::Key_Return);
          QVERIFY2(clicked.count() == 1, qPrintable(QStringLiteral("%1 %2").arg(c.name, name)));
        });
      }
      CaseRig r(c);
      r.Reach(c, [&](QDialog& d) {
        const std::string before = test::Dump(r.cfg());
        for (int i = 0; i < 3; ++i) {
          test::Press(d, Qt::Key_Escape);
          test::Press(d, Qt::Key_Tab);
        }
        QVERIFY2(d.isVisible(), c.name);
        QCOMPARE(test::Dump(r.cfg()), before);
      });
    }
  }

  // A single key pressed as a window opens changes no record and no layer.
  void aKeyAtOpeningChangesNothing() {
    for (const WindowCase& c : Cases()) {
      for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Right, Qt::Key_Down, Qt::Key_A}) {
        CaseRig r(c);
        const std::string before = test::Dump(r.cfg());
        const auto layer = r.program.ws.CurrentLayer;
        r.Reach(c, [&](QDialog& d) {
          test::Press(d, key);
          // The usage counters are being read as the window opens: a reset
          // asked for meanwhile would follow the reading.
          if (auto* counter = d.findChild<QLineEdit*>("TxtKeyLock_Total")) QTRY_VERIFY(!counter->text().isEmpty());
        });
        QVERIFY2(test::Dump(r.cfg()) == before, c.name);
        QCOMPARE(r.program.ws.CurrentLayer, layer);
        // Nor does it reach the keyboard: no counter is reset.
        const auto& sent = r.keyboard().Commands();
        QVERIFY2(std::none_of(sent.begin(), sent.end(), [](const auto& s) { return s.Opcode() == Opcode::ResetTco; }),
                 c.name);
      }
    }
  }

  // Tab enters each option group on its selected option; the arrow keys
  // select the next and the previous one as a click does, once each.
  void arrowKeysSelectWithinAnOptionGroup() {
    for (const WindowCase& c : Cases()) {
      CaseRig r(c);
      r.Reach(c, [&](QDialog& d) {
        for (const QString& name : c.chain) {
          auto* option = d.findChild<QRadioButton*>(name);
          if (!option) continue;
          QVERIFY2(option->isChecked(), qPrintable(name));
          QVERIFY(test::TabTo(d, name));
          QList<QRadioButton*> group;
          for (auto* o : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (o->isEnabled()) group << o;
          std::sort(group.begin(), group.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
          if (group.size() < 2) {  // its other option is disabled
            test::Press(d, Qt::Key_Right);
            QVERIFY(option->isChecked() && option->hasFocus());
            continue;
          }
          const auto at = group.indexOf(option);
          QRadioButton* next = group[(at + 1) % group.size()];
          QSignalSpy selected(next, &QRadioButton::toggled);
          test::Press(d, Qt::Key_Right);
          QVERIFY2(next->isChecked() && next->hasFocus(), qPrintable(next->objectName()));
          QCOMPARE(selected.count(), 1);
          test::Press(d, Qt::Key_Left);
          QVERIFY(option->isChecked() && option->hasFocus());
          // Tab leaves the group.
          test::Press(d, Qt::Key_Tab);
          QVERIFY(!group.contains(d.focusWidget()));
        }
      });
    }
  }
};

QTEST_MAIN(KeyboardOperationTest)
#include "KeyboardOperationTest.moc"
