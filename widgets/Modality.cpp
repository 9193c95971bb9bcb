#include "Modality.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QWindow>
#include <utility>
#include <vector>

namespace zolt {
namespace {

constexpr const char* kHeldProperty = "zoltWindowHolds";
constexpr const char* kInstalledProperty = "zoltModalityForEveryRoute";

bool Held(const QWidget& window) { return window.property(kHeldProperty).toInt() > 0; }

// The controls whose accessibility interface can change what they hold or
// start something.
bool IsControl(QObject* object) {
  return qobject_cast<QAbstractButton*>(object) || qobject_cast<QLineEdit*>(object) ||
         qobject_cast<QTextEdit*>(object) || qobject_cast<QPlainTextEdit*>(object) ||
         qobject_cast<QAbstractSlider*>(object) || qobject_cast<QAbstractSpinBox*>(object) ||
         qobject_cast<QComboBox*>(object) || qobject_cast<QGroupBox*>(object);
}

// The interface Qt makes for a control, with everything that would act on the
// control passed on only while its window acts. Whatever reports is passed on
// as it is; the control's other interfaces (an image's) are Qt's own.
class GuardedInterface final : public QAccessibleInterface,
                               public QAccessibleActionInterface,
                               public QAccessibleValueInterface,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
 public:
  explicit GuardedInterface(QAccessibleInterface* qt) : qt_(qt), control_(qobject_cast<QWidget*>(qt->object())) {}

  // QAccessibleInterface
  bool isValid() const override { return qt_->isValid(); }
  QObject* object() const override { return qt_->object(); }
  QWindow* window() const override { return qt_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return qt_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return qt_->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override { return qt_->childAt(x, y); }
  QAccessibleInterface* parent() const override { return qt_->parent(); }
  QAccessibleInterface* child(int index) const override { return qt_->child(index); }
  int childCount() const override { return qt_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override { return qt_->indexOfChild(child); }
  QString text(QAccessible::Text t) const override { return qt_->text(t); }
  void setText(QAccessible::Text t, const QString& text) override {
    if (Acts()) qt_->setText(t, text);
  }
  QRect rect() const override { return qt_->rect(); }
  QAccessible::Role role() const override { return qt_->role(); }
  QAccessible::State state() const override { return qt_->state(); }
  QColor foregroundColor() const override { return qt_->foregroundColor(); }
  QColor backgroundColor() const override { return qt_->backgroundColor(); }
  void virtual_hook(int id, void* data) override { qt_->virtual_hook(id, data); }
  void* interface_cast(QAccessible::InterfaceType type) override {
    void* own = qt_->interface_cast(type);
    if (!own) return nullptr;
    switch (type) {
      case QAccessible::ActionInterface: return static_cast<QAccessibleActionInterface*>(this);
      case QAccessible::ValueInterface: return static_cast<QAccessibleValueInterface*>(this);
      case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
      case QAccessible::EditableTextInterface: return static_cast<QAccessibleEditableTextInterface*>(this);
      default: return own;
    }
  }

  // QAccessibleActionInterface
  QStringList actionNames() const override { return Action()->actionNames(); }
  QString localizedActionName(const QString& name) const override { return Action()->localizedActionName(name); }
  QString localizedActionDescription(const QString& name) const override {
    return Action()->localizedActionDescription(name);
  }
  void doAction(const QString& name) override {
    if (Acts()) Action()->doAction(name);
  }
  QStringList keyBindingsForAction(const QString& name) const override { return Action()->keyBindingsForAction(name); }

  // QAccessibleValueInterface
  QVariant currentValue() const override { return Value()->currentValue(); }
  void setCurrentValue(const QVariant& value) override {
    if (Acts()) Value()->setCurrentValue(value);
  }
  QVariant maximumValue() const override { return Value()->maximumValue(); }
  QVariant minimumValue() const override { return Value()->minimumValue(); }
  QVariant minimumStepSize() const override { return Value()->minimumStepSize(); }

  // QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override { Text()->selection(index, start, end); }
  int selectionCount() const override { return Text()->selectionCount(); }
  void addSelection(int start, int end) override {
    if (Acts()) Text()->addSelection(start, end);
  }
  void removeSelection(int index) override {
    if (Acts()) Text()->removeSelection(index);
  }
  void setSelection(int index, int start, int end) override {
    if (Acts()) Text()->setSelection(index, start, end);
  }
  int cursorPosition() const override { return Text()->cursorPosition(); }
  void setCursorPosition(int position) override {
    if (Acts()) Text()->setCursorPosition(position);
  }
  QString text(int start, int end) const override { return Text()->text(start, end); }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
    return Text()->textBeforeOffset(offset, boundary, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
    return Text()->textAfterOffset(offset, boundary, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
    return Text()->textAtOffset(offset, boundary, start, end);
  }
  int characterCount() const override { return Text()->characterCount(); }
  QRect characterRect(int offset) const override { return Text()->characterRect(offset); }
  int offsetAtPoint(const QPoint& point) const override { return Text()->offsetAtPoint(point); }
  void scrollToSubstring(int start, int end) override { Text()->scrollToSubstring(start, end); }
  QString attributes(int offset, int* start, int* end) const override { return Text()->attributes(offset, start, end); }

  // QAccessibleEditableTextInterface
  void deleteText(int start, int end) override {
    if (Acts()) EditableText()->deleteText(start, end);
  }
  void insertText(int offset, const QString& text) override {
    if (Acts()) EditableText()->insertText(offset, text);
  }
  void replaceText(int start, int end, const QString& text) override {
    if (Acts()) EditableText()->replaceText(start, end, text);
  }

 private:
  bool Acts() const { return control_ && !ActsOnNothing(*control_); }
  QAccessibleActionInterface* Action() const { return qt_->actionInterface(); }
  QAccessibleValueInterface* Value() const { return qt_->valueInterface(); }
  QAccessibleTextInterface* Text() const { return qt_->textInterface(); }
  QAccessibleEditableTextInterface* EditableText() const { return qt_->editableTextInterface(); }

  // Qt's interface: it lives in Qt's cache as long as the control, as this one
  // does, and goes with the control.
  QAccessibleInterface* qt_;
  QPointer<QWidget> control_;
};

// Set while Qt makes its own interface for a control.
thread_local bool makingQtInterface = false;

QAccessibleInterface* MakeGuardedInterface(const QString&, QObject* object) {
  if (makingQtInterface || !IsControl(object)) return nullptr;
  makingQtInterface = true;
  QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(object);
  makingQtInterface = false;
  return qt ? new GuardedInterface(qt) : nullptr;
}

// The mouse, the keys and the close box.
bool FromTheOperator(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Close: return true;
    default: return false;
  }
}

// The buttons whose state a click of this one changes: the others of its
// exclusive group with it.
std::vector<QAbstractButton*> ClickPeers(QAbstractButton& button) {
  if (button.group()) {
    const auto buttons = button.group()->buttons();
    return {buttons.begin(), buttons.end()};
  }
  std::vector<QAbstractButton*> peers{&button};
  if (button.autoExclusive() && button.parentWidget())
    for (auto* other : button.parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
      if (other != &button && other->autoExclusive()) peers.push_back(other);
  return peers;
}

// The click a "Press" put on the button's timer falls due while its window
// acts on nothing: the button takes its timer's event, so the timer ends and
// the button comes up, but the click signals nothing and every state it
// changed is put back.
void DropPendingClick(QAbstractButton& button, QEvent& timerEvent) {
  struct Before {
    QAbstractButton* button;
    bool checked;
    bool autoExclusive;
  };
  QButtonGroup* group = button.group();
  std::vector<Before> before;
  std::vector<QSignalBlocker> silence;
  for (auto* peer : ClickPeers(button)) {
    before.push_back({peer, peer->isChecked(), peer->autoExclusive()});
    silence.emplace_back(peer);
  }
  if (group) silence.emplace_back(group);
  static_cast<QObject&>(button).event(&timerEvent);
  // Put back as it was, exclusive groups included: one with no option
  // selected can only get there with its exclusiveness off for a moment.
  const bool groupExclusive = group && group->exclusive();
  if (group) group->setExclusive(false);
  for (const Before& b : before) b.button->setAutoExclusive(false);
  for (const Before& b : before) b.button->setChecked(b.checked);
  for (const Before& b : before) b.button->setAutoExclusive(b.autoExclusive);
  if (group) group->setExclusive(groupExclusive);
}

class ModalityFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Timer) {
      auto* button = qobject_cast<QAbstractButton*>(widget);
      // A button's timers are the click of a "Press" and the repeat of a
      // button held down: the button may have come up meanwhile (a press of
      // another button took the focus), its click is still due.
      if (!button || !ActsOnNothing(*button)) return false;
      DropPendingClick(*button, *event);
      return true;
    }
    // Qt holds these back itself under a modal window, the close box's
    // request included.
    if (!FromTheOperator(event->type()) || !Held(*widget->window())) return false;
    event->ignore();
    return true;
  }
};

}  // namespace

void InstallModalityForEveryRoute() {
  auto* application = QCoreApplication::instance();
  if (!application || application->property(kInstalledProperty).toBool()) return;
  application->setProperty(kInstalledProperty, true);
  application->installEventFilter(new ModalityFilter(application));
  // The last factory installed is asked first.
  QAccessible::installFactory(MakeGuardedInterface);
}

bool ActsOnNothing(const QWidget& control) {
  const QWidget* window = control.window();
  if (Held(*window)) return true;
  const QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return false;
  // The modal window and the windows opened from it act.
  for (const QWidget* w = window; w; w = w->parentWidget())
    if (w == modal) return false;
  if (modal->windowModality() != Qt::WindowModal) return true;
  // A window-modal window blocks only the windows it was opened from.
  for (const QWidget* w = modal->parentWidget(); w; w = w->parentWidget())
    if (w->window() == window) return true;
  return false;
}

WindowHold::WindowHold(QWidget& window) : window_(*window.window()) {
  window_.setProperty(kHeldProperty, window_.property(kHeldProperty).toInt() + 1);
}

WindowHold::~WindowHold() { window_.setProperty(kHeldProperty, window_.property(kHeldProperty).toInt() - 1); }

}  // namespace zolt
