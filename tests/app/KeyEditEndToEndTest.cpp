// Defining keys as a new user would: "Key Definition Settings", a key, a
// string with Shift and Ctrl groups by mouse and by keyboard, the layer key,
// a key of layer 2, back to the main window; then the file and the stand-in
// keyboard keep what was defined. On the US, UK and Japanese layouts.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>
#include <deque>
#include <functional>
#include <sstream>

#include "AppRig.h"
#include "ConfigFixtures.h"
#include "DumpCompare.h"
#include "highlight/rtbSyntax.h"
#include "keyedit/KB_Layer.h"
#include "keyedit/KeyDefinitionWindow.h"
#include "keyedit/LatchButton.h"
#include "settings/KeyLock.h"
#include "ui_KB_Layer.h"
#include "ui_KeyDefinitionWindow.h"
#include "ui_KeyLock.h"

using namespace zolt;

namespace {

constexpr int kA = 43, kOne = 15, kS = 44, kInsert = 72;

// Shown over the main window and active, as a modal window is.
void ShowActive(QWidget& w) {
  w.show();
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The windows the operator meets, in order, each with what the operator does.
struct Script {
  std::deque<std::function<void(KB_Layer&)>> matrix;
  std::deque<std::function<void(KeyDefinitionWindow&)>> definition;
  int shown = 0;

  // Each window the program shows modally runs the operator's next step.
  void Attach(Program& program) {
    program.showModal = [this](QDialog& w) {
      ++shown;
      ShowActive(w);
      if (auto* m = qobject_cast<KB_Layer*>(&w)) {
        QVERIFY(!matrix.empty());
        auto step = std::move(matrix.front());
        matrix.pop_front();
        step(*m);
      } else if (auto* d = qobject_cast<KeyDefinitionWindow*>(&w)) {
        QVERIFY(!definition.empty());
        auto step = std::move(definition.front());
        definition.pop_front();
        step(*d);
      } else {
        QFAIL("an unexpected window");
      }
    };
  }
};

void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// Tab from control to control until the target has the window's focus,
// then Space.
void TabAndSpace(QWidget* window, QWidget* target) {
  if (window->focusWidget() == nullptr) window->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 400 && window->focusWidget() != target; ++i) QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
  QCOMPARE(window->focusWidget(), target);
  QTest::keyClick(target, Qt::Key_Space);
}

}  // namespace

class KeyEditEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void defineProgramAndReadBack_data() {
    QTest::addColumn<int>("country");
    QTest::addColumn<QString>("window");
    QTest::newRow("US") << int(CountryUS) << "KB_Define_EN";
    QTest::newRow("UK") << int(CountryUK) << "KB_Define_UK";
    QTest::newRow("Japan") << int(CountryJapan) << "KB_Define_JP";
  }

  void defineProgramAndReadBack() {
    QFETCH(int, country);
    QFETCH(QString, window);
    test::AppRig r;
    r.program.Start();
    r.menu().SelectCountry(country);
    QCOMPARE(r.cfg().CountryIndex, country);
    r.menu().show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.menu()));

    const std::string stringText = "Shift(L){ A ! } Ctrl(L){ s } ";
    Script script;
    script.Attach(r.program);
    script.matrix.push_back([](KB_Layer& m) {
      QCOMPARE(m.windowTitle(), QString("Key Definition Settings"));
      QCOMPARE(m.ui().LabCL->text(), QString("Current Layer :1"));
      Click(m.CmdKBKey(12));
    });
    script.definition.push_back([&](KeyDefinitionWindow& d) {
      QCOMPARE(d.objectName(), window);
      Click(d.ui().OptString);
      // Shift group by mouse.
      Click(d.Latch(GroupPair::Shift, 0));
      Click(d.CmdKB_Key(kA));
      Click(d.CmdKB_Key(kOne));
      Click(d.Latch(GroupPair::Shift, 0));
      // Ctrl group by keyboard.
      TabAndSpace(&d, d.Latch(GroupPair::Ctrl, 0));
      QVERIFY(!d.Latch(GroupPair::Ctrl, 1)->isEnabled());
      TabAndSpace(&d, d.CmdKB_Key(kS));
      TabAndSpace(&d, d.Latch(GroupPair::Ctrl, 0));
      QVERIFY(d.Latch(GroupPair::Ctrl, 1)->isEnabled());
      QCOMPARE(d.ui().rtbItem->Text(), QString::fromStdString(stringText));
      TabAndSpace(&d, d.ui().ChkLayer);
      QVERIFY(d.ui().ChkLayer->isChecked());
      Click(d.ui().CmdOK);
    });
    script.matrix.push_back([](KB_Layer& m) {
      QCOMPARE(m.CmdKBKey(12)->text(), QString("Layer"));
      Click(m.ui().CmdLayer);
      Click(m.CmdKBKey(20));
    });
    script.definition.push_back([](KeyDefinitionWindow& d) {
      QVERIFY(d.ui().OptString->isChecked());  // an empty key opens as a string
      Click(d.ui().OptSingle);
      Click(d.CmdKB_Key(kInsert));
      Click(d.ui().CmdOK);
    });
    script.matrix.push_back([](KB_Layer& m) {
      QCOMPARE(m.ui().LabCL->text(), QString("Current Layer :2"));
      QCOMPARE(m.CmdKBKey(20)->text(), QString("Insert"));
      QCOMPARE(m.CmdKBKey(12)->text(), QString("Layer"));
      Click(m.ui().CmdRM);
    });
    r.Click("CmdKeySetting");
    QCOMPARE(script.shown, 5);
    QVERIFY(script.matrix.empty() && script.definition.empty());
    QCOMPARE(r.program.ws.SettingMode, SettingKey);

    Configuration& cfg = r.cfg();
    QCOMPARE(cfg.LayerKeyPos, 12);
    QCOMPARE(cfg.Keys[12].Name1, stringText);
    QCOMPARE(cfg.Keys[12].Code1, test::Definition({0, 0, 0x12, 0x1C, 0x16, 0x99, 0x14, 0x1B, 0x9A}));
    QCOMPARE(cfg.Keys[20].Name2, std::string("Insert"));
    QCOMPARE(cfg.Keys[20].Code2, test::Definition({0x70, 0x80}));

    // The file keeps it.
    r.SaveAs("KEYS.DAT");
    QCOMPARE(r.Status(), QString("Save File OK"));
    // Read back, every text is the name tables' (a single Insert reads "Ins").
    Configuration readBack = cfg;
    test::RenderAll(readBack, r.program.layouts);
    QCOMPARE(readBack.Keys[12].Code1, cfg.Keys[12].Code1);
    QCOMPARE(readBack.Keys[12].Name1, stringText);
    QCOMPARE(readBack.Keys[20].Code2, cfg.Keys[20].Code2);
    const std::string defined = test::Dump(readBack);
    {
      test::AppRig fresh;
      fresh.program.Start();
      fresh.OpenCopyOf(r, "KEYS.DAT");
      QCOMPARE(fresh.Status(), QString("Open File OK"));
      COMPARE_DUMP(fresh.cfg(), defined);
    }

    // So does the keyboard, over either link.
    for (const bool usb : {true, false}) {
      r.Find<QRadioButton>(usb ? "OptUSB" : "OptPS2")->click();
      r.keyboard().Memory().fill(0);
      r.Click("CmdPAD");
      QCOMPARE(r.Status(), QString("Write Device OK"));

      test::AppRig fresh;
      fresh.program.Start();
      std::copy(r.keyboard().Memory().begin(), r.keyboard().Memory().end(), fresh.keyboard().Memory().begin());
      fresh.Find<QRadioButton>(usb ? "OptUSB" : "OptPS2")->click();
      fresh.Click("CmdRADS");
      QCOMPARE(fresh.Status(), QString("Read Device OK"));
      COMPARE_DUMP(fresh.cfg(), defined);
    }
  }

  // On the French layout a string of its own characters, one inside a Shift
  // group: the keys, the text, the file's bytes and the keyboard keep them.
  void frenchCharactersThroughTheWholeProgram() {
    test::AppRig r;
    r.program.Start();
    r.menu().SelectCountry(CountryFrance);
    r.menu().show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.menu()));

    constexpr int kTwoE = 16, kSquare = 14, kSevenE = 21, kNineC = 23;
    const std::string text = "\xE9 Shift(L){ \xB2 } \xE8 \xE7 ";  // é Shift(L){ ² } è ç
    Script script;
    script.Attach(r.program);
    script.matrix.push_back([](KB_Layer& m) { Click(m.CmdKBKey(7)); });
    script.definition.push_back([&](KeyDefinitionWindow& d) {
      QCOMPARE(d.objectName(), QString("KB_Define_FR"));
      QCOMPARE(d.CmdKB_Key(kTwoE)->text(), QString("2\n\u00E9"));
      QCOMPARE(d.CmdKB_Key(kSquare)->text(), QString("\u00B2"));
      Click(d.ui().OptString);
      Click(d.CmdKB_Key(kTwoE));
      Click(d.Latch(GroupPair::Shift, 0));
      Click(d.CmdKB_Key(kSquare));
      Click(d.Latch(GroupPair::Shift, 0));
      Click(d.CmdKB_Key(kSevenE));
      Click(d.CmdKB_Key(kNineC));
      QCOMPARE(d.ui().rtbItem->Text(), QString("\u00E9 Shift(L){ \u00B2 } \u00E8 \u00E7 "));
      Click(d.ui().CmdOK);
    });
    script.matrix.push_back([](KB_Layer& m) {
      QCOMPARE(m.CmdKBKey(7)->text(), QString("String"));
      Click(m.ui().CmdRM);
    });
    r.Click("CmdKeySetting");
    QCOMPARE(script.shown, 3);
    const KeyDefinition bytes = test::Definition({0, 0, 0x1E, 0x12, 0x0E, 0x99, 0x3D, 0x46});
    QCOMPARE(r.cfg().Keys[7].Code1, bytes);
    QCOMPARE(r.cfg().Keys[7].Name1, text);

    // The file holds the text as bytes of the code page; a fresh program
    // opens it to the same bytes and text.
    r.SaveAs("FRENCH.DAT");
    QCOMPARE(r.Status(), QString("Save File OK"));
    const std::string file = test::ReadText(r.folder.Dat("FRENCH.DAT"));
    QVERIFY(file.find("[KeyLayer1_key07]\r\ncode=00 00 1E 12 0E 99 3D 46") != std::string::npos);
    QVERIFY(file.find("\r\nname=" + text + "\r\n") != std::string::npos);
    const std::string defined = test::Dump(r.cfg());
    {
      test::AppRig fresh;
      fresh.program.Start();
      fresh.OpenCopyOf(r, "FRENCH.DAT");
      QCOMPARE(fresh.Status(), QString("Open File OK"));
      QCOMPARE(fresh.cfg().Keys[7].Code1, bytes);
      QCOMPARE(fresh.cfg().Keys[7].Name1, text);
      COMPARE_DUMP(fresh.cfg(), defined);
    }

    // Programmed and read back over USB: the same records and text.
    r.Click("CmdPAD");
    QCOMPARE(r.Status(), QString("Write Device OK"));
    test::AppRig fresh;
    fresh.program.Start();
    std::copy(r.keyboard().Memory().begin(), r.keyboard().Memory().end(), fresh.keyboard().Memory().begin());
    fresh.Click("CmdRADS");
    QCOMPARE(fresh.Status(), QString("Read Device OK"));
    QCOMPARE(fresh.cfg().CountryIndex, CountryFrance);
    QCOMPARE(fresh.cfg().Keys[7].Name1, text);
    COMPARE_DUMP(fresh.cfg(), defined);
  }

  // "KeyLock Settings", a position: the same key definition window, over the
  // key-lock window; a group left open is closed on "OK" and kept by the file.
  void keyLockPositionThroughTheSameWindow() {
    test::AppRig r;
    r.program.Start();
    r.menu().SelectCountry(CountryUK);
    int definitions = 0;
    r.program.showModal = [&](QDialog& d) {
      ShowActive(d);
      if (auto* w = qobject_cast<KeyDefinitionWindow*>(&d)) {
        ++definitions;
        QCOMPARE(w->objectName(), QString("KB_Define_UK"));
        QVERIFY(!w->ui().ChkLayer->isVisible());
        Click(w->ui().OptString);
        Click(w->Latch(GroupPair::Shift, 0));
        Click(w->CmdKB_Key(kA));
        Click(w->ui().CmdOK);
      } else if (auto* lock = qobject_cast<KeyLock*>(&d)) {
        lock->ui().OptSingle->click();  // "Ascii Code String": the positions' buttons
        Click(lock->CmdKey_Lock(2));
        QCOMPARE(lock->CmdKey_Lock(2)->text(), QString("String"));  // refreshed on return
        Click(lock->ui().CmdRM);
      }
    };
    r.Click("CmdKeylock");
    QCOMPARE(definitions, 1);
    const LockPosition& p = r.cfg().KeyLockConfig.Positions[2];
    QCOMPARE(p.Code, test::Definition({0, 0, 0x12, 0x1C, 0x99}));
    QCOMPARE(p.Name, std::string("Shift(L){ A } "));

    r.SaveAs("LOCK.DAT");
    test::AppRig fresh;
    fresh.program.Start();
    fresh.OpenCopyOf(r, "LOCK.DAT");
    COMPARE_DUMP(fresh.cfg(), test::Dump(r.cfg()));
  }
};

QTEST_MAIN(KeyEditEndToEndTest)
#include "KeyEditEndToEndTest.moc"
