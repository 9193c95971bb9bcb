// The usage-counter and key-repeat window without its widgets: it reads the
// keyboard's usage counters over USB, seven pages of 64 bytes one timer tick
// at a time, resets groups of counters on the operator's demand, and edits the
// key-repeat setting.
//
// One exchange with the keyboard at a time: a reset asked for while the pages
// are read waits until the reading is over, and a window asked to close while
// a reply is awaited closes once that reply is in.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "core/Codes.h"
#include "core/platform/Clock.h"
#include "core/platform/EventPump.h"
#include "core/platform/Prompt.h"
#include "device/DeviceCommands.h"
#include "device/usb/UsbLink.h"

namespace zolt {

struct Configuration;

// The counter boxes in the order they are filled: TxtKeyNO(0) to (67), then
// the key lock's total and resetable counts, then the reader's total,
// resetable, misread and misread resetable counts.
constexpr int kTcoBoxCount = kTcoKeyCounters + 6;
// The offset in the counter data of the counter a box shows.
std::size_t TcoBoxOffset(int box);

// The messages of a counter reset.
inline constexpr const char* kTcoResetWait = "Please Wait 5 Sec and Don`t do any thing,Press OK to Start Reset";
inline constexpr const char* kTcoResetSuccess = "Reset Success";
inline constexpr const char* kTcoResetFalse = "Reset False";
inline constexpr const char* kTcoResetUnknown = "Unknow False";
// The keyboard's counters are given time to be cleared before the result is
// read.
constexpr int kTcoResetPauseMs = 5000;
// TimerPage's interval.
constexpr int kTcoPageTickMs = 10;

// What the logic needs of the window's controls.
class KbtcoView {
 public:
  virtual ~KbtcoView() = default;
  // Selects OptRepY when yes, else OptRepN.
  virtual void SetRepeatOption(bool yes) = 0;
  // True while OptRepY is selected.
  virtual bool RepeatOptionYes() const = 0;
  // Switches TimerPage on or off.
  virtual void SetPageTimer(bool on) = 0;
  // The text of a counter box (numbered as TcoBoxOffset numbers them).
  virtual void ShowCounterText(int box, const std::string& text) = 0;
  // Unloads the window.
  virtual void Unload() = 0;
};

struct KbtcoContext {
  Configuration& cfg;
  Prompt& prompt;
  Clock& clock;
  // The USB link the transfers use; the window writes and reads its own
  // reports on it.
  UsbLink& usb;
  // Lets pending window events run before every awaited reply.
  EventPump& events;
};

class KbtcoLogic {
 public:
  // TcoData: the pages at (page - 1) x 64; the last 64 bytes are never filled.
  static constexpr std::size_t kTcoDataSize = 512;
  // TcoPage: 1 to 7 the page to request next; 8 all pages are read; 9 the
  // reading is over.
  static constexpr Byte kAllPagesRead = kTcoPageCount + 1;
  static constexpr Byte kReadingOver = kTcoPageCount + 2;

  KbtcoLogic(const KbtcoContext& context, KbtcoView& view);

  // The window's load: the key-repeat option from RepeatEnable, and a reading
  // of every page started. Runs again after a successful reset.
  void Form_Load();
  // One step of the reading: a page request, a page reply, or, after page 7,
  // the counters shown and the mode report "1".
  void TimerPage_Timer();
  // Awaits one reply and acts on it: page data, or the result of a reset.
  // False when no reply came.
  bool ReadTcoReply();
  // The decimal text of the counter at that offset of TcoData.
  std::string FormatCounter(std::size_t offset) const;
  // Every box shows its counter; a box whose three bytes did not all come in
  // the current reading shows nothing.
  void ShowCounters();
  // One counter reset: the message, the reset report, the pause, the result.
  void SendTcoReset(Byte code);

  void CmdReset_KeyLock_Click() { ResetClicked(ResetKeyLockCount); }
  void CmdReset_MSR_Total_Click() { ResetClicked(ResetMsrTotalCount); }
  void CmdReset_MSR_Misreads_Click() { ResetClicked(ResetMsrMisreadsCount); }
  void CmdResetAll_Click() { ResetClicked(ResetAllCounts); }
  // "Save Setting": RepeatEnable from the option; nothing is sent.
  void CmdOK_Click();
  // "Previous": closes the window, once the exchange under way has ended.
  void cmdPrevious_Click();
  // The close box: true when the window may close now; otherwise it closes by
  // itself once the exchange under way has ended.
  bool QueryUnload();

  std::array<Byte, kTcoDataSize> TcoData{};
  Byte TcoPage = 1;
  bool TcoRequestPending = true;
  bool TcoResetMode = false;

  // A reset click waiting for the reading to end.
  std::optional<Byte> HeldReset() const { return heldReset_; }
  bool Unloaded() const { return unloaded_; }

 private:
  void ResetClicked(Byte code);
  // The mode report "0" and the reset; the window closes afterwards if it
  // was asked to meanwhile.
  void RunReset(Byte code);
  // The reading is over: the counters shown, the mode report "1", then the
  // reset clicked meanwhile.
  void EndReading();
  // A report is out and its reply has not been read yet.
  bool ExchangeUnderWay() const;
  bool CounterRead(std::size_t offset) const;
  void Close();

  KbtcoContext ctx_;
  KbtcoView& view_;
  // The pages that came in the current reading.
  std::array<bool, kTcoPageCount> pageRead_{};
  std::optional<Byte> heldReset_;
  bool resetting_ = false;
  bool closeAsked_ = false;
  bool unloaded_ = false;
};

}  // namespace zolt
