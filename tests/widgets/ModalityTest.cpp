// A window under a modal window acts on nothing, by every route: a control of
// each kind, worked through its accessibility interface as a screen reader or
// a test robot works it, changes nothing and signals nothing while a modal
// window is up or its window is held, and works again afterwards; the modal
// window's own controls work throughout; what the interfaces report is Qt's.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QVBoxLayout>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>

#include "widgets/Modality.h"

using namespace zolt;

namespace {

QAccessibleInterface* Accessible(QWidget* control) { return QAccessible::queryAccessibleInterface(control); }

void DoAction(QWidget* control, const QString& action) { Accessible(control)->actionInterface()->doAction(action); }

// Longer than a "Press" waits before its click.
constexpr int kPressSettlesMs = 250;

// One kind of control: how it is made (in a frame of its own), worked through
// its accessibility interface, what it holds, and the signal its handlers
// would hang on.
struct Kind {
  const char* name;
  std::function<QWidget*(QWidget& frame)> make;
  std::function<void(QWidget* control)> act;
  std::function<QString(QWidget* control)> holds;
  const char* signal;
};

QString Checked(QWidget* frame) {
  QString s;
  for (auto* b : frame->findChildren<QAbstractButton*>()) s += b->isChecked() ? '1' : '0';
  return s;
}

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"button", [](QWidget& f) { return new QPushButton("Program", &f); },
       [](QWidget* c) { DoAction(c, QAccessibleActionInterface::pressAction()); },
       [](QWidget* c) { return QString::number(static_cast<QPushButton*>(c)->isDown()); }, SIGNAL(clicked(bool))},
      {"option",
       [](QWidget& f) {
         (new QRadioButton("PS2", &f))->setChecked(true);
         return new QRadioButton("USB", &f);
       },
       [](QWidget* c) { DoAction(c, QAccessibleActionInterface::toggleAction()); },
       [](QWidget* c) { return Checked(c->parentWidget()); }, SIGNAL(toggled(bool))},
      {"check box", [](QWidget& f) { return new QCheckBox("Enable", &f); },
       [](QWidget* c) { DoAction(c, QAccessibleActionInterface::toggleAction()); },
       [](QWidget* c) { return Checked(c->parentWidget()); }, SIGNAL(toggled(bool))},
      {"box", [](QWidget& f) { return new QLineEdit("1C", &f); },
       [](QWidget* c) {
         Accessible(c)->editableTextInterface()->insertText(0, "E0");
         Accessible(c)->setText(QAccessible::Value, "5A");
       },
       [](QWidget* c) { return static_cast<QLineEdit*>(c)->text(); }, SIGNAL(textChanged(QString))},
      {"combo box",
       [](QWidget& f) {
         auto* combo = new QComboBox(&f);
         combo->addItems({"US", "UK"});
         return combo;
       },
       [](QWidget* c) { DoAction(c, QAccessibleActionInterface::pressAction()); },
       [](QWidget* c) { return QString::number(static_cast<QComboBox*>(c)->view()->isVisible()); },
       SIGNAL(currentIndexChanged(int))},
      {"slider",
       [](QWidget& f) {
         auto* slider = new QSlider(Qt::Horizontal, &f);
         slider->setRange(1, 10);
         return slider;
       },
       [](QWidget* c) { Accessible(c)->valueInterface()->setCurrentValue(7); },
       [](QWidget* c) { return QString::number(static_cast<QSlider*>(c)->value()); }, SIGNAL(valueChanged(int))},
  };
  return kinds;
}

// A window with one control of every kind, each in a frame of its own.
struct Window {
  explicit Window(QWidget* parent = nullptr) : window(parent) {
    auto* layout = new QVBoxLayout(&window);
    for (const Kind& kind : Kinds()) {
      auto* frame = new QWidget(&window);
      new QVBoxLayout(frame);
      QWidget* control = kind.make(*frame);
      for (auto* child : frame->findChildren<QWidget*>()) frame->layout()->addWidget(child);
      layout->addWidget(frame);
      controls.push_back(control);
    }
  }
  QWidget window;
  std::vector<QWidget*> controls;
};

// A modal window over `parent` with one control of every kind, shown.
struct ModalWindow {
  explicit ModalWindow(QWidget& parent) : dialog(&parent), content(&dialog) {
    (new QVBoxLayout(&dialog))->addWidget(&content.window);
    dialog.setModal(true);
    dialog.show();
  }
  QDialog dialog;
  Window content;
};

// Works each control and tells, kind by kind, whether it acted: whether it
// signalled, and whether what it holds changed.
QStringList Work(Window& w) {
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  QStringList before;
  for (std::size_t i = 0; i < Kinds().size(); ++i) {
    spies.push_back(std::make_unique<QSignalSpy>(w.controls[i], Kinds()[i].signal));
    before << Kinds()[i].holds(w.controls[i]);
    Kinds()[i].act(w.controls[i]);
  }
  QTest::qWait(kPressSettlesMs);
  QStringList acted;
  for (std::size_t i = 0; i < Kinds().size(); ++i) {
    const bool changed = Kinds()[i].holds(w.controls[i]) != before[i];
    if (!spies[i]->isEmpty() || changed) acted << Kinds()[i].name;
    if (auto* combo = qobject_cast<QComboBox*>(w.controls[i])) combo->hidePopup();
  }
  return acted;
}

QStringList AllKinds() {
  QStringList names;
  for (const Kind& kind : Kinds()) names << kind.name;
  return names;
}

// Each control's name, role, states and actions as its interface reports them.
QStringList Reports(Window& w) {
  QStringList reports;
  for (auto* control : w.controls) {
    QAccessibleInterface* a = Accessible(control);
    const QAccessible::State s = a->state();
    quint64 states = 0;
    static_assert(sizeof s <= sizeof states);
    std::memcpy(&states, &s, sizeof s);
    const QStringList actions = a->actionInterface() ? a->actionInterface()->actionNames() : QStringList{};
    reports << QStringLiteral("%1 | role %2 | states %3 | %4")
                   .arg(a->text(QAccessible::Name))
                   .arg(a->role())
                   .arg(states, 0, 16)
                   .arg(actions.join(','));
  }
  return reports;
}

}  // namespace

class ModalityTest : public QObject {
  Q_OBJECT

  QStringList qtReports_;

 private slots:
  void initTestCase() {
    // What Qt itself reports of the controls, before the program's modality
    // is installed.
    Window plain;
    plain.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain.window));
    qtReports_ = Reports(plain);
    InstallModalityForEveryRoute();
    InstallModalityForEveryRoute();  // a second time changes nothing
  }

  void theInterfacesReportWhatQtReports() {
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QCOMPARE(Reports(w), qtReports_);
  }

  void underAModalWindowNothingActsButTheModalWindow() {
    Window below;
    below.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&below.window));
    {
      ModalWindow modal(below.window);
      QVERIFY(QTest::qWaitForWindowExposed(&modal.dialog));
      QCOMPARE(Work(below), QStringList{});
      QCOMPARE(Work(modal.content), AllKinds());
      // A window the modal window opens works too, the window below still not.
      ModalWindow opened(modal.dialog);
      QVERIFY(QTest::qWaitForWindowExposed(&opened.dialog));
      QCOMPARE(Work(opened.content), AllKinds());
      QCOMPARE(Work(modal.content), QStringList{});
      QCOMPARE(Work(below), QStringList{});
    }
    QCOMPARE(Work(below), AllKinds());
  }

  void aHeldWindowActsOnNothingByAnyRoute() {
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto* button = static_cast<QPushButton*>(w.controls[0]);
    QSignalSpy clicked(button, &QPushButton::clicked);
    {
      const WindowHold hold(w.window);
      const WindowHold nested(w.window);
      QCOMPARE(Work(w), QStringList{});
      QTest::mouseClick(button, Qt::LeftButton);
      button->setFocus();
      QTest::keyClick(button, Qt::Key_Space);
      QCOMPARE(clicked.count(), 0);
      QVERIFY(!w.window.close());  // nor does its close box close it
      QVERIFY(w.window.isVisible());
    }
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(Work(w), AllKinds());
  }

  // A "Press" clicks on a timer: pressed while its window acted, and falling
  // due once a modal window is up, it changes nothing, options included, and
  // the button comes up.
  void aPressFallingDueUnderAModalWindowChangesNothing() {
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto* button = static_cast<QPushButton*>(w.controls[0]);
    auto* option = static_cast<QRadioButton*>(w.controls[1]);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy optionClicked(option, &QRadioButton::clicked);
    QSignalSpy toggled(option, &QRadioButton::toggled);
    DoAction(button, QAccessibleActionInterface::pressAction());
    QVERIFY(button->isDown());
    // The option takes the focus, and the button comes up with its click due.
    DoAction(option, QAccessibleActionInterface::pressAction());
    {
      QDialog modal(&w.window);
      modal.setModal(true);
      modal.show();
      QTest::qWait(kPressSettlesMs);
      QCOMPARE(clicked.count(), 0);
      QCOMPARE(optionClicked.count(), 0);
      QCOMPARE(toggled.count(), 0);
      QCOMPARE(Checked(option->parentWidget()), QString("10"));
      QVERIFY(!button->isDown());
      QVERIFY(!option->isDown());
    }
    QTest::qWait(kPressSettlesMs);
    QCOMPARE(clicked.count(), 0);  // the press is gone, not put off
    DoAction(button, QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(clicked.count(), 1);
  }
};

QTEST_MAIN(ModalityTest)
#include "ModalityTest.moc"
