// The three device operations of the main window: "Program All Devices",
// "Read All Devices Settings" and "Read Firmware Version". Each one prepares
// the chosen interface, starts the transfer timer and shows the wait window;
// the timer's ticks then move the image and end the operation.
//
// Over PS/2 the engine is the transport: a tick sends at most one command
// packet, byte by byte, to the keyboard controller's data port, and the
// keyboard hook collects the keyboard's answer codes. Over USB a tick hands
// the whole transfer to the USB transport.
//
// Nothing here waits: the windows connect the real timers, and tests call the
// tick and the hook themselves.
#pragma once

#include <cstdint>
#include <string>

#include "core/WindowState.h"
#include "core/platform/Clock.h"
#include "core/platform/Prompt.h"
#include "device/ps2/Ps2Platform.h"
#include "device/transfer/PortWriter.h"
#include "device/transfer/TransferState.h"
#include "device/transfer/TransferView.h"
#include "device/usb/UsbLink.h"

namespace zolt {

struct Configuration;

class Layouts;

// The transfer timer's interval and the wait window's animation interval.
constexpr int kTransferTickMs = 100;
constexpr int kWaitTickMs = 333;
// Ticks after a PS/2 packet was sent without an evaluated answer: a time-out.
constexpr int kPs2TimeoutTicks = 10;
// Failed packets in a row that end an operation.
constexpr int kMaxRetries = 5;
// PS/2 packet kinds.
constexpr int kPs2ReadPacket = 1;  // a read block, or the firmware request
constexpr int kPs2WritePacket = 2;
// The hook's answer for an event it keeps from the next hook.
constexpr int kHookConsumed = 2;
// The firmware text: the first 32 bytes of the image.
constexpr int kFirmwareTextSize = 32;

// How a device operation ends, as the status line and the message boxes show it.
namespace TransferText {
inline constexpr const char* ReadOk = "Read Device OK";
inline constexpr const char* ReadError = "Read Device Error";
inline constexpr const char* ReadFalse = "Read Device False";
inline constexpr const char* WriteOk = "Write Device OK";
inline constexpr const char* WriteError = "Write Device Error";
inline constexpr const char* WriteFalse = "Write Device False";
inline constexpr const char* FirmwareError = "Read Firmware Error";
inline constexpr const char* ReadTimeOut = "Read Devie TimeOut";
inline constexpr const char* WriteTimeOut = "Write Devie TimeOut";
// A PS/2 operation that cannot reach the port or the keyboard's answers does
// not start; the reason follows on the next lines.
inline constexpr const char* Ps2Unavailable = "PS2 Keyboard Not Available";
// The wait window.
inline constexpr const char* WaitNotice = "Please don't press any key";
inline constexpr const char* Loading = "Loading";
inline constexpr const char* Writing = "Writing";
}  // namespace TransferText

// A value as upper-case hexadecimal text of at least two digits.
std::string ByteToHex2(int value);

// The wait window's animation: the label after one more tick. The word
// ("Loading" for a read, else "Writing") followed by 0 to 6 dots, one more per
// tick, starting over after 6.
std::string NextWaitText(const std::string& label, bool readMode);

// What the engine works with; all of it lives longer than the engine.
struct TransferLinks {
  Configuration& cfg;
  WindowState& ws;
  Layouts& layouts;
  Prompt& prompt;
  Clock& clock;
  TransferView& view;
  PortIo& port;
  KeyboardHook& hook;
  UsbLink& usb;
};

class TransferEngine {
 public:
  explicit TransferEngine(const TransferLinks& links);
  ~TransferEngine();
  TransferEngine(const TransferEngine&) = delete;
  TransferEngine& operator=(const TransferEngine&) = delete;

  // The operations. Each returns when the wait window has been closed (the
  // view's ShowWaitWindow returns). While one runs, starting another does
  // nothing.
  void CmdPAD_Click();
  void CmdRADS_Click();
  void CmdRead_Firmware_Click();

  // The transfer timer's tick. A tick that falls due while one is still
  // running (a message box is open, a USB transfer runs) does nothing.
  void TimerGetKey_Timer();

  // The wait window's tick: processes pending events and gives the next
  // animation text.
  std::string WaitTick(const std::string& label);

  // PS/2 transport.
  void SendPs2Packet(int kind, int addrHigh, int addrLow);
  void PortWrite(std::uint16_t port, Byte value);
  // The hook: every key event of the keyboard while a PS/2 operation runs.
  // Returns kHookConsumed for the event that completed a failed answer, and
  // for the mark of lost codes, which fails the packet outstanding at once;
  // else what ChainHook gives.
  int KeyboardHookProc(const HookEvent& event);
  void FailPs2Packet();
  // The event goes on to the next hook (the platform layer passes every event
  // on by itself); returns result when it is greater than 0, else 0.
  int ChainHook(int result);
  void ClearHookCodes();
  // The keyboard's firmware text (zero bytes included) as the status line.
  void ShowFirmwareVersion(const std::string& text);

  // Handles pending window events and hands the keyboard's answers that have
  // arrived to the hook.
  void ProcessPendingEvents();

  // True from the start of an operation until it has ended.
  bool Running() const { return running_; }
  TransferState& State() { return state_; }
  const TransferState& State() const { return state_; }

 private:
  enum class Operation { Program, Read, Firmware };
  void Start(Operation op);
  bool PreparePs2();
  void ReleasePs2();
  void Ps2Tick();
  void UsbTick();
  void FinishPs2();
  void FinishUsb();
  void TimeOutPs2();
  void CloseOperation();
  std::string ElapsedSeconds() const;

  Configuration& cfg_;
  WindowState& ws_;
  Layouts& layouts_;
  Prompt& prompt_;
  Clock& clock_;
  TransferView& view_;
  KeyboardHook& hook_;
  UsbLink& usb_;
  PortWriter port_;
  TransferState state_;
  bool usbOperation_ = false;  // the interface chosen when the operation started
  bool running_ = false;
  bool inTick_ = false;
};

}  // namespace zolt
