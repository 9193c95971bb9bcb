// How every window is worked with the keyboard: Enter presses the focused
// command button (Space as ever); Tab goes through the controls in reading
// order, top to bottom and left to right, a frame's controls together; an
// option group is one tab stop, entered on its selected option, and the arrow
// keys select within it as a click does; a control outside the client area
// and a box that only shows a status or a count are no tab stops.
#pragma once

class QKeyEvent;
class QWidget;

namespace zolt {

// Presses the window's focused command button when the key is Enter and
// returns true; false for any other key or focus.
bool PressFocusedButton(QWidget& window, const QKeyEvent& key);

// Puts the window's controls in the Tab chain in reading order, takes the
// controls that lie outside the window out of it, and makes every option
// group one tab stop worked with the arrow keys. Call it once the window's
// controls have their places (when it is shown); calling it again is harmless.
void ArrangeTabStops(QWidget& window);

// What a window does each time it opens: ArrangeTabStops, then the focus on
// `first`, or on DefaultFirstFocus when `first` is null.
void ArrangeForOpening(QWidget& window, QWidget* first = nullptr);

// Tab passes the control by (and everything inside it); a click still puts
// the focus on it, so its text can be selected.
void TakeOutOfTabChain(QWidget& control);

// Where the focus goes when a window opens, unless the window says otherwise:
// its first enabled box in the Tab chain, else its first enabled command
// button; null when it has neither.
QWidget* DefaultFirstFocus(QWidget& window);

// Tab (next) or Shift+Tab while the window itself holds the focus: the focus
// goes to its first or last tab stop in reading order and the result is true;
// false when a control holds the focus.
bool TabFromWindowItself(QWidget& window, bool next);

}  // namespace zolt
