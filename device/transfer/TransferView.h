// What a device operation needs of the main window and of the program's
// event loop.
#pragma once

#include <string>

#include "core/MainView.h"
#include "core/platform/EventPump.h"

namespace zolt {

// The keyboard hook's progress: the index of the answer code just received
// alone when it was FE (resend), else that index, the expected last index and
// the block offset; as text, decimal numbers separated by single blanks.
struct HookProgress {
  int hookCount = 0;
  int lastIndex = 0;
  int transferAddress = 0;
  bool resend = false;

  std::string Text() const;
};

// What an image transfer over USB shows while it runs: the image offset it has
// reached; pending window events run before every awaited answer.
class TransferProgress : public EventPump {
 public:
  // PBarStatus's value.
  virtual void SetProgress(int value) = 0;
};

class TransferView : public MainView, public TransferProgress {
 public:
  // PBarStatus: shown or hidden (its value: SetProgress).
  virtual void SetProgressVisible(bool visible) = 0;
  // TxtMessage: shown or hidden, its font size, its text (SetStatusText of
  // MainView sets it).
  virtual void SetStatusVisible(bool visible) = 0;
  virtual void SetStatusFontSize(int points) = 0;
  // Appends the characters of ANSI bytes to the status text; a zero byte adds
  // nothing.
  virtual void AppendStatusText(const std::string& ansi) = 0;
  virtual std::string StatusText() const = 0;
  // MainMenu.Label1: elapsed seconds, or the hook's progress.
  virtual void SetElapsedText(const std::string& text) = 0;
  // MainMenu.Label1 while the hook collects an answer, at every key event.
  // The text is made where it is shown: by default here, at once.
  virtual void SetHookProgress(const HookProgress& progress) { SetElapsedText(progress.Text()); }

  // Pending window events but the operator's input, which waits for later:
  // the windows are painted while nothing can be started or changed.
  virtual void ProcessPendingEventsExceptInput() { ProcessPendingEvents(); }

  // The device operation's windows and timers. They do nothing by default, so
  // that a view which only shows a transfer's progress need not have them.
  // TimerGetKey, the transfer timer (100 ms).
  virtual void SetTransferTimerEnabled(bool /*enabled*/) {}
  // FrmWait: shown modally, returning when it is closed; its animation timer
  // (Timer1); closing it.
  virtual void ShowWaitWindow() {}
  virtual void SetWaitTimerEnabled(bool /*enabled*/) {}
  virtual void CloseWaitWindow() {}
};

}  // namespace zolt
