// From the key matrix to the key definition window and back, as a loop: no
// window opens inside another, however many keys are defined.
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "ConfigFixtures.h"
#include "ProgramRig.h"
#include "keyedit/KeyEditNavigation.h"
#include "ui_KB_Layer.h"
#include "ui_KeyDefinitionWindow.h"

using namespace zolt;

namespace {

constexpr int kA = 43;

struct Rig : test::ProgramRig {
  Rig() {
    test::StartUp(cfg, layouts, CountryUS);
    ws.SettingMode = SettingKey;
    ws.CurrentLayer = 1;
  }
};

void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

int VisibleWindows() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible();
  return n;
}

// Counts the windows open at a time and the event loops running.
struct Watch {
  int depth = 0;
  int deepest = 0;
  std::vector<int> loopLevels;
  std::string order;
  template <typename Body>
  void Open(char which, Body body) {
    ++depth;
    deepest = std::max(deepest, depth);
    loopLevels.push_back(QThread::currentThread()->loopLevel());
    order += which;
    body();
    --depth;
  }
};

// One runner for both windows: each kind of window meets its own step.
ModalRunner ByWindow(std::function<void(KB_Layer&)> matrix, std::function<void(KeyDefinitionWindow&)> definition) {
  return [matrix, definition](QDialog& w) {
    if (auto* m = qobject_cast<KB_Layer*>(&w))
      matrix(*m);
    else if (auto* d = qobject_cast<KeyDefinitionWindow*>(&w))
      definition(*d);
    else
      QFAIL("a window the test did not expect");
  };
}

}  // namespace

class KeyEditNavigationTest : public QObject {
  Q_OBJECT

 private slots:
  // 100 keys defined in a row: matrix, definition, matrix, ... each window
  // alone on the screen and no deeper than the first.
  void hundredEditsInARow() {
    Rig r;
    Watch watch;
    int edits = 0;
    const auto matrix = [&](KB_Layer& m) {
      watch.Open('M', [&] {
        m.show();
        QCOMPARE(VisibleWindows(), 1);
        if (edits == 100)
          Click(m.ui().CmdRM);
        else
          Click(m.CmdKBKey(1 + edits % kKeyCount));
      });
    };
    const auto definition = [&](KeyDefinitionWindow& d) {
      watch.Open('D', [&] {
        d.show();
        QCOMPARE(VisibleWindows(), 1);
        Click(d.ui().OptSingle);
        Click(d.CmdKB_Key(kA));
        Click(edits % 2 ? d.ui().CmdCancel : d.ui().CmdOK);
        ++edits;
      });
    };
    RunKeyMatrix(r.app, ByWindow(matrix, definition));
    QCOMPARE(edits, 100);
    QCOMPARE(watch.deepest, 1);
    QCOMPARE(watch.order.size(), std::size_t{201});
    for (std::size_t i = 0; i < watch.order.size(); ++i) QCOMPARE(watch.order[i], i % 2 ? 'D' : 'M');
    for (int level : watch.loopLevels) QCOMPARE(level, watch.loopLevels.front());
    QCOMPARE(VisibleWindows(), 0);
    // Even edits stored "a", odd ones were cancelled.
    QCOMPARE(r.cfg.Keys[1].Name1, std::string("a"));
    QCOMPARE(r.cfg.Keys[2].Name1, std::string());
  }

  // Back from a key's definition window, by OK or Cancel, the matrix opens
  // with the focus on that key, drawn as after a Tab; at its first opening on
  // key 1. A matrix shown again keeps the key picked on it.
  void matrixOpensOnTheKeyJustEdited() {
    Rig r;
    const int picks[] = {25, 68, 3};
    QStringList focused;
    std::size_t edits = 0;
    const auto matrix = [&](KB_Layer& m) {
      m.show();
      focused << m.focusWidget()->objectName();
      QCOMPARE(m.testAttribute(Qt::WA_KeyboardFocusChange), edits > 0);
      Click(edits < std::size(picks) ? m.CmdKBKey(picks[edits]) : m.ui().CmdRM);
    };
    const auto definition = [&](KeyDefinitionWindow& d) {
      d.show();
      Click(edits++ % 2 ? d.ui().CmdCancel : d.ui().CmdOK);
    };
    RunKeyMatrix(r.app, ByWindow(matrix, definition));
    QCOMPARE(focused, (QStringList{"CmdKBKey(1)", "CmdKBKey(25)", "CmdKBKey(68)", "CmdKBKey(3)"}));

    KB_Layer shown(r.app);
    shown.show();
    QCOMPARE(shown.focusWidget(), static_cast<QWidget*>(shown.CmdKBKey(1)));
    Click(shown.CmdKBKey(40));
    QVERIFY(!shown.isVisible());
    shown.show();
    QCOMPARE(shown.focusWidget(), static_cast<QWidget*>(shown.CmdKBKey(40)));
  }

  // Shown modally: each window runs one event loop above the caller's, the
  // same for every window.
  void modalWindowsOneLevelDeep() {
    Rig r;
    const int base = QThread::currentThread()->loopLevel();
    std::vector<int> levels;
    int step = 0;
    std::function<void()> script = [&] {
      QWidget* top = QApplication::activeModalWidget();
      QVERIFY(top != nullptr);
      levels.push_back(QThread::currentThread()->loopLevel());
      if (auto* m = qobject_cast<KB_Layer*>(top))
        Click(step < 6 ? m->CmdKBKey(12) : m->ui().CmdRM);
      else if (auto* d = qobject_cast<KeyDefinitionWindow*>(top))
        Click(d->ui().CmdOK);
      ++step;
      if (step <= 6) QTimer::singleShot(0, script);
    };
    QTimer::singleShot(0, script);
    RunKeyMatrix(r.app);
    QCOMPARE(step, 7);
    for (int level : levels) QCOMPARE(level, base + 1);
  }

  // "Cancel" goes back to the matrix; a close box ends the loop.
  void closeBoxesEndTheLoop() {
    struct Case {
      const char* name;
      bool closeDefinition;
      const char* order;
    } cases[] = {{"definition's close box", true, "MD"}, {"matrix's close box", false, "M"}};
    for (const Case& c : cases) {
      Rig r;
      std::string order;
      const auto matrix = [&](KB_Layer& m) {
        order += 'M';
        m.show();
        if (c.closeDefinition)
          Click(m.CmdKBKey(3));
        else
          m.close();
      };
      const auto definition = [&](KeyDefinitionWindow& d) {
        order += 'D';
        d.show();
        d.close();
      };
      RunKeyMatrix(r.app, ByWindow(matrix, definition));
      QCOMPARE(order, std::string(c.order));
    }
  }
};

QTEST_MAIN(KeyEditNavigationTest)
#include "KeyEditNavigationTest.moc"
