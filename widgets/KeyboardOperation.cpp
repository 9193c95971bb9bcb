#include "widgets/KeyboardOperation.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <vector>

namespace zolt {
namespace {

using Widgets = std::vector<QWidget*>;

// Sorts controls of one container as they are read: rows from top to bottom,
// each row from left to right. A control belongs to the row of the topmost
// control when its top lies above the middle of the lower of the two, so a
// frame as tall as several rows beside them makes a row of its own.
void SortInReadingOrder(Widgets& controls) {
  std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  for (auto row = controls.begin(); row != controls.end();) {
    const QRect first = (*row)->geometry();
    const auto end = std::find_if(row + 1, controls.end(), [&](const QWidget* w) {
      return w->y() >= first.top() + std::min(first.height(), w->height()) / 2;
    });
    std::stable_sort(row, end, [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    row = end;
  }
}

bool TakesFocus(const QWidget* w) { return w->focusPolicy() != Qt::NoFocus && w->focusProxy() == nullptr; }

// The controls inside `container` in reading order; a control's own inner
// widgets are its own business.
void CollectInReadingOrder(const QWidget& container, Widgets& out) {
  Widgets children;
  for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) children.push_back(child);
  SortInReadingOrder(children);
  for (QWidget* child : children) {
    if (TakesFocus(child))
      out.push_back(child);
    else
      CollectInReadingOrder(*child, out);
  }
}

bool IsOption(const QObject* o) {
  const auto* option = qobject_cast<const QRadioButton*>(o);
  return option && option->autoExclusive();
}

// The options that one selection joins, in reading order, that the operator
// can reach.
Widgets GroupOf(const QWidget& option) {
  Widgets group;
  for (QWidget* sibling : option.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (IsOption(sibling) && sibling->isEnabled() && sibling->isVisible()) group.push_back(sibling);
  SortInReadingOrder(group);
  return group;
}

// Where Tab enters a group: its selected option, else its first.
QWidget* EntryOf(const Widgets& group) {
  for (QWidget* w : group)
    if (static_cast<QRadioButton*>(w)->isChecked()) return w;
  return group.empty() ? nullptr : group.front();
}

// Keeps each option group one tab stop entered on its selected option, and
// makes the arrow keys select the next or previous option as a click does.
class OptionGroupKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // An option being destroyed is no longer one.
    auto* option = qobject_cast<QRadioButton*>(watched);
    if (option == nullptr) return false;
    if (event->type() == QEvent::FocusIn) return EnterGroup(*option, static_cast<QFocusEvent&>(*event));
    if (event->type() == QEvent::KeyPress) return Arrow(*option, static_cast<QKeyEvent&>(*event));
    return false;
  }

 private:
  static bool EnterGroup(QRadioButton& option, const QFocusEvent& focus) {
    if (focus.reason() != Qt::TabFocusReason && focus.reason() != Qt::BacktabFocusReason) return false;
    QWidget* entry = EntryOf(GroupOf(option));
    if (entry == nullptr || entry == &option) return false;
    entry->setFocus(focus.reason());
    return true;
  }

  static bool Arrow(QRadioButton& option, const QKeyEvent& key) {
    int step = 0;
    switch (key.key()) {
      case Qt::Key_Left:
      case Qt::Key_Up: step = -1; break;
      case Qt::Key_Right:
      case Qt::Key_Down: step = 1; break;
      default: return false;
    }
    if (key.modifiers() & ~Qt::KeypadModifier) return false;
    const Widgets group = GroupOf(option);
    const auto at = std::find(group.begin(), group.end(), &option);
    if (group.size() < 2 || at == group.end()) return true;
    const auto count = static_cast<std::ptrdiff_t>(group.size());
    auto* next =
        static_cast<QRadioButton*>(group[static_cast<std::size_t>(((at - group.begin()) + step + count) % count)]);
    next->click();
    // A handler may have selected another option instead (USB not found).
    QWidget* selected = EntryOf(GroupOf(option));
    (selected ? selected : next)->setFocus(Qt::OtherFocusReason);
    return true;
  }
};

void HandleOptionGroups(QWidget& window, const Widgets& controls) {
  const QString name = QStringLiteral("OptionGroupKeys");
  auto* keys = dynamic_cast<OptionGroupKeys*>(window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
  if (keys == nullptr) {
    keys = new OptionGroupKeys(&window);
    keys->setObjectName(name);
  }
  for (QWidget* w : controls)
    if (IsOption(w)) w->installEventFilter(keys);  // installed again, it is still there once
}

bool OutsideWindow(const QWidget& window, const QWidget& control) {
  const QRect place(control.mapTo(&window, QPoint(0, 0)), control.size());
  return !window.rect().intersects(place);
}

bool IsBox(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

bool IsTabStop(const QWidget& window, const QWidget* w) {
  return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&window);
}

}  // namespace

bool PressFocusedButton(QWidget& window, const QKeyEvent& key) {
  if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
  if (key.modifiers() & ~Qt::KeypadModifier) return false;
  auto* button = qobject_cast<QPushButton*>(window.focusWidget());
  if (button == nullptr || !button->isEnabled()) return false;
  if (!key.isAutoRepeat()) button->click();
  return true;
}

void ArrangeTabStops(QWidget& window) {
  // Controls shown or hidden just now take their places first.
  if (window.layout()) window.layout()->activate();
  Widgets controls;
  CollectInReadingOrder(window, controls);
  for (std::size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
  for (QWidget* w : controls)
    if (OutsideWindow(window, *w)) TakeOutOfTabChain(*w);
  HandleOptionGroups(window, controls);
}

void ArrangeForOpening(QWidget& window, QWidget* first) {
  ArrangeTabStops(window);
  if (first == nullptr) first = DefaultFirstFocus(window);
  if (first) first->setFocus(Qt::OtherFocusReason);
}

void TakeOutOfTabChain(QWidget& control) {
  control.setFocusPolicy(static_cast<Qt::FocusPolicy>(control.focusPolicy() & ~Qt::TabFocus));
  for (QWidget* inner : control.findChildren<QWidget*>())
    inner->setFocusPolicy(static_cast<Qt::FocusPolicy>(inner->focusPolicy() & ~Qt::TabFocus));
}

QWidget* DefaultFirstFocus(QWidget& window) {
  Widgets controls;
  CollectInReadingOrder(window, controls);
  QWidget* button = nullptr;
  for (QWidget* w : controls) {
    if (!IsTabStop(window, w)) continue;
    if (IsBox(w)) return w;
    if (button == nullptr && qobject_cast<QPushButton*>(w)) button = w;
  }
  return button;
}

bool TabFromWindowItself(QWidget& window, bool next) {
  QWidget* focus = window.focusWidget();
  if (focus != nullptr && focus != &window) return false;
  Widgets controls;
  CollectInReadingOrder(window, controls);
  if (!next) std::reverse(controls.begin(), controls.end());
  for (QWidget* w : controls)
    if (IsTabStop(window, w)) {
      w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  return false;
}

}  // namespace zolt
