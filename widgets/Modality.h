// A window under a modal window acts on nothing, by every route, as the forms
// runtime has it when a modal window disables the windows below it.
//
// Qt holds back the mouse and the keys of a window that a modal window
// blocks, but not what a screen reader, voice control or a GUI test robot
// does through the accessibility interfaces: a "Press" (a click on a timer),
// a "Toggle", a text or a value set. Installed once, this holds those back as
// well, for every control of every window, present and future: a button,
// option, check box, box, combo box or slider of a blocked window changes
// nothing and starts nothing, and a click that a "Press" put on its timer
// before the window came to be blocked falls due there without effect. What
// the accessibility interfaces report (names, roles, states, actions) is what
// Qt reports.
//
// A window can also be held without a modal window over it: it then acts on
// nothing by any route, the mouse and the keys included, as if one were.
#pragma once

class QWidget;

namespace zolt {

// Installs it for the whole program: once the application object exists and
// before the first window is made, since Qt makes a control's accessibility
// interface as soon as the control is named, and a control whose interface was
// made before keeps Qt's own. Calling it again changes nothing.
void InstallModalityForEveryRoute();

// True when the control's window acts on nothing: a modal window other than it
// and the windows it opened is up, or the window is held.
bool ActsOnNothing(const QWidget& control);

// Holds a window for its lifetime (holds nest).
class WindowHold {
 public:
  explicit WindowHold(QWidget& window);
  ~WindowHold();
  WindowHold(const WindowHold&) = delete;
  WindowHold& operator=(const WindowHold&) = delete;

 private:
  QWidget& window_;
};

}  // namespace zolt
