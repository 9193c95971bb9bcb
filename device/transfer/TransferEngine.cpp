#include "device/transfer/TransferEngine.h"
#include "core/Records.h"

#include <chrono>
#include <cstdio>
#include <span>

#include "core/CodePage.h"
#include "device/DeviceCommands.h"
#include "device/DeviceImage.h"
#include "layouts/Layouts.h"

namespace zolt {
namespace {

// Sets a flag for as long as it lives.
class FlagGuard {
 public:
  explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = false; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
};

// The last block of the image: a read keeps only its first byte.
constexpr int kLastBlockOffset = static_cast<int>(kDeviceImageSize - kBlockSize);  // 2540
constexpr int kLastImageIndex = static_cast<int>(kDeviceImageSize) - 1;            // 255F
constexpr int kStatusFontDuringTransfer = 10;
constexpr int kStatusFontAfterTransfer = 14;
constexpr std::size_t kWaitWordLength = 7;  // "Loading" and "Writing"
constexpr std::size_t kWaitMaxDots = 6;

}  // namespace

std::string HookProgress::Text() const {
  char text[48];
  if (resend) return std::to_string(hookCount);
  std::snprintf(text, sizeof text, "%d %d %d", hookCount, lastIndex, transferAddress);
  return text;
}

std::string ByteToHex2(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
  return text;
}

std::string NextWaitText(const std::string& label, bool readMode) {
  const std::string word = readMode ? TransferText::Loading : TransferText::Writing;
  const std::size_t dots = label.size() > kWaitWordLength ? label.size() - kWaitWordLength : 0;
  if (label.empty() || dots == kWaitMaxDots) return word;
  if (dots < kWaitMaxDots) return label + ".";
  return label;
}

TransferEngine::TransferEngine(const TransferLinks& links)
    : cfg_(links.cfg),
      ws_(links.ws),
      layouts_(links.layouts),
      prompt_(links.prompt),
      clock_(links.clock),
      view_(links.view),
      hook_(links.hook),
      usb_(links.usb),
      port_(links.port, links.hook, links.ws) {}

TransferEngine::~TransferEngine() {
  if (hook_.Installed()) hook_.Uninstall();
}

void TransferEngine::CmdPAD_Click() { Start(Operation::Program); }
void TransferEngine::CmdRADS_Click() { Start(Operation::Read); }
void TransferEngine::CmdRead_Firmware_Click() { Start(Operation::Firmware); }

bool TransferEngine::PreparePs2() {
  std::string error;
  bool ok = port_.Begin(error);
  if (ok) {
    // While the operator's keys come up, the windows are painted; their input
    // waits, so that nothing else starts meanwhile.
    ok = hook_.Install([this](const HookEvent& e) { KeyboardHookProc(e); },
                       [this] { view_.ProcessPendingEventsExceptInput(); }, error);
    if (!ok) port_.End();
  }
  // The reason is the system's text (UTF-8); message boxes show code page text.
  if (!ok) prompt_.Message(std::string(TransferText::Ps2Unavailable) + "\r\r" + Utf8ToAnsi(error));
  return ok;
}

void TransferEngine::ReleasePs2() {
  hook_.Uninstall();
  port_.End();
}

void TransferEngine::Start(Operation op) {
  // One operation at a time from its start: the wait for the operator's keys
  // to come up runs the event loop, where another start must find this one.
  if (running_) return;
  running_ = true;
  usbOperation_ = ws_.UseUsb;
  // Over PS/2 both the port and the keyboard's answers must be reachable, or
  // the operation does not start at all.
  if (!usbOperation_ && !PreparePs2()) {
    running_ = false;
    return;
  }
  auto& s = state_;
  // A tick count left over from the last operation must not end this one.
  s.WaitTicks = 0;

  switch (op) {
    case Operation::Program:
      view_.SetProgressVisible(true);
      view_.SetStatusVisible(false);
      view_.SetStatusFontSize(kStatusFontDuringTransfer);
      s.TransferStartTime = clock_.Now();
      ClearDeviceImage(cfg_);
      s.TransferAddress = 0;
      s.RetryCount = 0;
      s.ReadFirmwareMode = false;
      SetDefaultKeypad(cfg_);
      SettingsToImage(cfg_);
      s.ReadMode = false;
      view_.SetTransferTimerEnabled(true);
      break;
    case Operation::Read:
      s.TransferStartTime = clock_.Now();
      ClearDeviceImage(cfg_);
      ws_.CurrentKey = 0;
      s.ReadFirmwareMode = false;
      s.ReadMode = true;
      s.TransferAddress = 0;
      s.RetryCount = 0;
      view_.SetTransferTimerEnabled(true);
      view_.SetProgressVisible(true);
      view_.SetStatusVisible(false);
      view_.SetStatusFontSize(kStatusFontDuringTransfer);
      break;
    case Operation::Firmware:
      s.TransferStartTime = clock_.Now();
      ClearDeviceImage(cfg_);
      s.ReadMode = true;
      s.ReadFirmwareMode = true;
      s.TransferAddress = 0;
      s.RetryCount = 0;
      view_.SetProgressVisible(true);
      view_.SetStatusVisible(false);  // its font size stays as it is
      view_.SetTransferTimerEnabled(true);
      break;
  }

  if (usbOperation_) {
    usb_.WriteModeReport(false);
    s.PacketDone = false;
  } else {
    s.PacketDone = true;
  }
  view_.ShowWaitWindow();
}

void TransferEngine::ProcessPendingEvents() {
  view_.ProcessPendingEvents();
  if (hook_.Installed()) hook_.Pump();
}

std::string TransferEngine::WaitTick(const std::string& label) {
  ProcessPendingEvents();
  return NextWaitText(label, state_.ReadMode);
}

void TransferEngine::TimerGetKey_Timer() {
  // The handler is not entered again while a tick runs: a message box or the
  // USB transfer processes pending events, and a tick that falls due then
  // must neither show a second message nor start a second transfer.
  if (inTick_ || !running_) return;
  FlagGuard guard(inTick_);
  ProcessPendingEvents();
  if (!running_) return;
  if (usbOperation_)
    UsbTick();
  else
    Ps2Tick();
}

void TransferEngine::Ps2Tick() {
  auto& s = state_;
  if (++s.WaitTicks >= kPs2TimeoutTicks) {
    TimeOutPs2();
    return;
  }
  if (!s.PacketDone) return;
  s.PacketDone = false;

  if (s.ReadFirmwareMode) {
    if (s.TransferAddress < kFirmwareTextSize) {
      if (s.RetryCount < kMaxRetries) {
        SendPs2Packet(kPs2ReadPacket, kPs2FirmwareAddrHigh, kPs2FirmwareAddrLow);
        return;
      }
      view_.SetStatusText(TransferText::FirmwareError);
    } else if (s.RetryCount >= kMaxRetries) {
      view_.SetStatusText(TransferText::FirmwareError);
    } else {
      ShowFirmwareVersion(std::string(cfg_.DeviceImage.begin(), cfg_.DeviceImage.begin() + kFirmwareTextSize));
    }
    FinishPs2();  // the numeric-pad keys stay as they are
    return;
  }

  if (s.TransferAddress < kLastImageIndex && s.RetryCount < kMaxRetries) {
    SendPs2Packet(s.ReadMode ? kPs2ReadPacket : kPs2WritePacket, s.TransferAddress / 256, s.TransferAddress % 256);
    return;
  }
  const bool good = s.RetryCount < kMaxRetries;
  if (!s.ReadMode) {
    if (good) {
      view_.SetStatusText(TransferText::WriteOk);
      PortWrite(kKeyboardDataPort, KeyboardResetByte);
    } else {
      view_.SetStatusText(TransferText::WriteError);
    }
  }
  // Nothing more is awaited from the keyboard: it is let go before reading
  // the image can ask the operator anything (a layout other than the
  // system's).
  ReleasePs2();
  if (s.ReadMode) {
    if (good) {
      ImageToSettings(cfg_, layouts_, view_);
      view_.SetStatusText(TransferText::ReadOk);
    } else {
      view_.SetStatusText(TransferText::ReadError);
    }
  }
  SetDefaultKeypad(cfg_);
  FinishPs2();
}

void TransferEngine::CloseOperation() {
  view_.SetProgressVisible(false);
  view_.SetProgress(0);
  view_.SetStatusVisible(true);
  view_.SetWaitTimerEnabled(false);
  view_.SetTransferTimerEnabled(false);
}

void TransferEngine::FinishPs2() {
  ReleasePs2();
  CloseOperation();
  view_.SetStatusFontSize(kStatusFontAfterTransfer);
  view_.CloseWaitWindow();
  view_.SetElapsedText(ElapsedSeconds());
  running_ = false;
}

void TransferEngine::TimeOutPs2() {
  auto& s = state_;
  // The keyboard types into the message box and everywhere else again.
  ReleasePs2();
  prompt_.Message(s.ReadMode ? TransferText::ReadTimeOut : TransferText::WriteTimeOut);
  view_.SetStatusText("");
  CloseOperation();  // the status font stays as the start set it
  view_.CloseWaitWindow();
  view_.SetElapsedText(ElapsedSeconds());
  s.WaitTicks = 0;
  s.RetryCount = 0;
  s.HookCount = 0;
  SetDefaultKeypad(cfg_);
  running_ = false;
}

void TransferEngine::UsbTick() {
  auto& s = state_;
  if (!s.PacketDone) {
    const UsbTransferResult result = usb_.TransferImageUsb(s, cfg_.DeviceImage, view_);
    if (result.firmwareAnswered) {
      ShowFirmwareVersion(result.firmwareText);
      view_.SetProgress(s.TransferAddress);
    }
    return;
  }
  FinishUsb();
}

void TransferEngine::FinishUsb() {
  const auto& s = state_;
  CloseOperation();
  view_.SetStatusFontSize(kStatusFontAfterTransfer);
  view_.CloseWaitWindow();
  if (!s.ReadFirmwareMode) {
    // A firmware read has put the version text into the status line as its
    // answer came; an image transfer ends here.
    if (usb_.HidDeviceOpen()) {
      if (s.ReadMode) {
        ImageToSettings(cfg_, layouts_, view_);
        view_.SetStatusText(TransferText::ReadOk);
      } else {
        view_.SetStatusText(TransferText::WriteOk);
      }
    } else {
      view_.SetStatusText(s.ReadMode ? TransferText::ReadFalse : TransferText::WriteFalse);
    }
    SetDefaultKeypad(cfg_);
    usb_.WriteModeReport(true);
  }
  view_.SetElapsedText(ElapsedSeconds());
  running_ = false;
}

std::string TransferEngine::ElapsedSeconds() const {
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(clock_.Now() - state_.TransferStartTime);
  return std::to_string(elapsed.count());
}

void TransferEngine::SendPs2Packet(int kind, int addrHigh, int addrLow) {
  auto& s = state_;
  s.WaitTicks = 0;
  ClearHookCodes();
  const auto offset = static_cast<std::uint16_t>((addrHigh & 0xFF) * 256 + (addrLow & 0xFF));
  if (kind == kPs2ReadPacket) {
    auto command = MakeReadBlockCommand(offset, kPs2ReadBlockLength);
    // Over PS/2 the firmware request has the form of a read block: E9 53 hi lo 20.
    if (s.ReadFirmwareMode) command[1] = Opcode::ReadFirmware;
    for (Byte b : command) PortWrite(kKeyboardDataPort, b);
  } else if (kind == kPs2WritePacket) {
    if (offset + kBlockSize > kDeviceImageSize) return;  // no block there
    const std::span<const Byte, kBlockSize> block(cfg_.DeviceImage.data() + offset, kBlockSize);
    for (Byte b : MakeWriteBlockCommand(offset, block)) PortWrite(kKeyboardDataPort, b);
  }
}

void TransferEngine::PortWrite(std::uint16_t port, Byte value) { port_.Write(port, value); }

int TransferEngine::ChainHook(int result) { return result > 0 ? result : 0; }

void TransferEngine::ClearHookCodes() {
  state_.HookCount = 0;
  state_.HookCodes.fill(0);
}

void TransferEngine::FailPs2Packet() {
  ++state_.RetryCount;
  ClearHookCodes();
  state_.PacketDone = true;
}

int TransferEngine::KeyboardHookProc(const HookEvent& event) {
  auto& s = state_;
  // With no packet outstanding (its answer was evaluated, or nothing was sent
  // yet) a key event belongs to no answer: it must not complete one again and
  // so advance the block offset.
  if (!running_ || usbOperation_ || s.PacketDone) return ChainHook(0);

  // Answer codes were lost on the way: the answer cannot complete well.
  if (event.dropped) {
    FailPs2Packet();
    return kHookConsumed;
  }
  const Byte code = Ps2Code(event);
  s.HookCodes[s.HookCount] = code;
  const bool read = s.ReadMode;
  const int last = static_cast<int>(read ? kPs2ReadLastIndex : kPs2WriteLastIndex);
  // Label1 shows the hook's progress; after FE only the code's index.
  if (code == ResendByte) {  // the next event takes its place
    view_.SetHookProgress({s.HookCount, last, s.TransferAddress, true});
    return ChainHook(0);
  }
  view_.SetHookProgress({s.HookCount, last, s.TransferAddress, false});
  if (s.HookCount < last) {
    ++s.HookCount;
    return ChainHook(0);
  }

  const std::span<const std::int32_t> codes(s.HookCodes.data(), static_cast<std::size_t>(last) + 1);
  if (!Ps2AnswerGood(codes, read)) {
    FailPs2Packet();
    return kHookConsumed;
  }
  if (read) {
    std::array<Byte, kPs2DataBytes> data{};
    DecodeNibbleCodes(codes.subspan(kPs2ReadFirstDataIndex, kPs2DataCodes), std::span<Byte>(data));
    // Of the last block only its first byte is kept.
    const std::size_t count = s.TransferAddress == kLastBlockOffset ? 1 : data.size();
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t at = static_cast<std::size_t>(s.TransferAddress) + j;
      if (at < cfg_.DeviceImage.size()) cfg_.DeviceImage[at] = data[j];
    }
  }
  s.TransferAddress = static_cast<std::int16_t>(s.TransferAddress + kBlockSize);
  view_.SetProgress(s.TransferAddress);
  s.RetryCount = 0;
  s.PacketDone = true;
  return ChainHook(0);
}

void TransferEngine::ShowFirmwareVersion(const std::string& text) {
  // The version text replaces the status line; the view leaves its zero bytes
  // out.
  view_.SetStatusText("");
  view_.AppendStatusText(text);
}

}  // namespace zolt
