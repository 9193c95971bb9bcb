/*
 * Reads the counters one timer tick at a time. For each of pages 1 to 7, one tick sends the
 * request and the next tick awaits the reply. After page 7, EndReading shows the counters and
 * sends mode report true. A reset sends mode report false, then the reset command, pauses, and
 * reads the result; a reset clicked during the reading waits in heldReset_ until EndReading runs
 * it. resetting_, closeAsked_ and unloaded_ keep one exchange at a time and put off a close until
 * the awaited reply is in.
 */
#include "settings/logic/KbtcoLogic.h"
#include "core/Records.h"

#include <algorithm>

namespace zolt {

namespace {

// These are the boxes that follow the key counters, in box order. The static_assert ties the total
// to kTcoBoxCount.
constexpr std::size_t kOtherCounters[] = {kTcoKeyLockTotal, kTcoKeyLockResetable, kTcoMsrTotal,
                                          kTcoMsrResetable, kTcoMsrMisread,       kTcoMsrMisreadResetable};
static_assert(kTcoKeyCounters + std::size(kOtherCounters) == kTcoBoxCount);

}  // namespace

// Key boxes map through TcoKeyCounterOffset. For example, box kTcoKeyCounters + 1 maps to
// kTcoKeyLockResetable.
std::size_t TcoBoxOffset(int box) {
  if (box < kTcoKeyCounters) return TcoKeyCounterOffset(box);
  return kOtherCounters[box - kTcoKeyCounters];
}

KbtcoLogic::KbtcoLogic(const KbtcoContext& context, KbtcoView& view) : ctx_(context), view_(view) {}

void KbtcoLogic::Form_Load() {
  view_.SetRepeatOption(ctx_.cfg.RepeatEnable);
  // Reset mode is cleared so the next reply is read as page data.
  TcoResetMode = false;
  TcoRequestPending = true;
  TcoPage = 1;
  // Pages from an earlier reading no longer count, so a counter whose page fails this time shows
  // empty.
  pageRead_.fill(false);
  view_.SetPageTimer(true);
}

void KbtcoLogic::TimerPage_Timer() {
  // Nothing runs on an unloaded window, and a reset holds the reading.
  if (unloaded_ || resetting_) return;
  // The timer is stopped first because awaiting a reply pumps window events, and a live timer
  // could tick again inside that wait.
  view_.SetPageTimer(false);

  if (TcoPage >= kAllPagesRead) {
    EndReading();
    return;
  }
  // A pending request means this tick sends page TcoPage; the following tick reads its reply.
  if (TcoRequestPending) {
    ctx_.usb.WriteReport(MakeUsbReport(MakeReadTcoPageCommand(TcoPage)));
    TcoRequestPending = false;
    view_.SetPageTimer(true);
    return;
  }

  const bool ok = ReadTcoReply();
  // This is set before the close check, so ExchangeUnderWay is false once the reply is read.
  TcoRequestPending = true;
  if (closeAsked_) {
    // The reply is in: nothing more goes out.
    Close();
    return;
  }
  // A missing reply ends the reading early. Counters on pages not read then show empty.
  if (ok) {
    ++TcoPage;
    view_.SetPageTimer(true);
  } else {
    EndReading();
  }
}

void KbtcoLogic::EndReading() {
  // TcoPage becomes 9 before the held reset runs, so ResetClicked and ExchangeUnderWay see the
  // reading as over.
  TcoPage = kReadingOver;
  ShowCounters();
  ctx_.usb.WriteModeReport(true);
  if (heldReset_) {
    const Byte code = *heldReset_;
    heldReset_.reset();
    RunReset(code);
  }
}

bool KbtcoLogic::ReadTcoReply() {
  HidReport reply{};
  if (ctx_.usb.AwaitReport(reply, ctx_.events) != HidReadResult::Ok) return false;

  if (!TcoResetMode) {
    // Replies in reset mode, or for pages outside 1 to 7, store nothing. For example, page 3 fills
    // bytes 128 to 191.
    if (TcoPage >= 1 && TcoPage <= kTcoPageCount) {
      const auto data = UsbAnswerData(reply);
      std::copy(data.begin(), data.end(), TcoData.begin() + (TcoPage - 1) * kTcoPageSize);
      pageRead_[TcoPage - 1] = true;
    }
    return true;
  }

  switch (UsbResetResult(reply)) {
    case TcoResetResult::Success:
      ctx_.prompt.Message(kTcoResetSuccess);
      // This restarts the reading at page 1 and turns the timer on. Ticks return at once until
      // RunReset clears resetting_.
      Form_Load();
      break;
    case TcoResetResult::Failure: ctx_.prompt.Message(kTcoResetFalse); break;
    case TcoResetResult::Unknown: ctx_.prompt.Message(kTcoResetUnknown); break;
  }
  return true;
}

std::string KbtcoLogic::FormatCounter(std::size_t offset) const {
  return std::to_string(ReadTcoCounter(TcoData, offset));
}

bool KbtcoLogic::CounterRead(std::size_t offset) const {
  // A counter can span two pages. For example, with three bytes, offset 62 needs bytes 62 to 64,
  // which lie on pages 0 and 1. Offsets in the never-filled last 64 bytes give a page past
  // pageRead_ and count as unread.
  for (std::size_t i = offset; i < offset + kTcoCounterSize; ++i) {
    const std::size_t page = i / kTcoPageSize;
    if (page >= pageRead_.size() || !pageRead_[page]) return false;
  }
  return true;
}

void KbtcoLogic::ShowCounters() {
  for (int box = 0; box < kTcoBoxCount; ++box) {
    const std::size_t offset = TcoBoxOffset(box);
    view_.ShowCounterText(box, CounterRead(offset) ? FormatCounter(offset) : std::string());
  }
}

void KbtcoLogic::SendTcoReset(Byte code) {
  ctx_.prompt.Message(kTcoResetWait);
  TcoResetMode = true;
  ctx_.usb.WriteReport(MakeUsbReport(MakeResetTcoCommand(code)));
  // The keyboard clears its counters meanwhile; nothing else runs.
  ctx_.clock.Sleep(kTcoResetPauseMs);
  // The result is ignored here, because ReadTcoReply shows the reset message itself.
  ReadTcoReply();
}

void KbtcoLogic::ResetClicked(Byte code) {
  // One reset at a time.
  if (unloaded_ || closeAsked_ || resetting_ || heldReset_) return;
  // This covers pages 1 to 8, when EndReading has not run yet.
  if (TcoPage != kReadingOver) {
    // The pages are being read: the reset follows the reading's end.
    heldReset_ = code;
    return;
  }
  RunReset(code);
}

void KbtcoLogic::RunReset(Byte code) {
  // resetting_ makes timer ticks return and makes ExchangeUnderWay true, so a close asked for
  // meanwhile waits.
  resetting_ = true;
  ctx_.usb.WriteModeReport(false);
  SendTcoReset(code);
  resetting_ = false;
  if (closeAsked_) Close();
}

void KbtcoLogic::CmdOK_Click() { ctx_.cfg.RepeatEnable = view_.RepeatOptionYes(); }

bool KbtcoLogic::ExchangeUnderWay() const {
  // An exchange is under way when a request is out and its reply is unread: page 1 to 7 with
  // nothing pending.
  return resetting_ || (TcoPage >= 1 && TcoPage <= kTcoPageCount && !TcoRequestPending);
}

void KbtcoLogic::cmdPrevious_Click() {
  if (unloaded_) return;
  if (ExchangeUnderWay()) {
    closeAsked_ = true;
    return;
  }
  Close();
}

// Returning false keeps the window open. closeAsked_ then makes TimerPage_Timer or RunReset close
// it.
bool KbtcoLogic::QueryUnload() {
  if (unloaded_) return true;
  if (ExchangeUnderWay()) {
    closeAsked_ = true;
    return false;
  }
  unloaded_ = true;
  view_.SetPageTimer(false);
  return true;
}

void KbtcoLogic::Close() {
  unloaded_ = true;
  // The held reset is dropped, so it never runs after the window is gone.
  heldReset_.reset();
  view_.SetPageTimer(false);
  view_.Unload();
}

}  // namespace zolt
