#include "emulator/KeyboardFirmware.h"
#include "core/Records.h"

#include <algorithm>

#include "device/DeviceImage.h"

namespace zolt::emulator {

namespace {

// The operator's key of the KeyEvents fault: press and release of scan 1E.
constexpr Byte kStrayKeyPress = 0x1E;
constexpr Byte kStrayKeyRelease = 0x9E;
constexpr Byte kDefaultPs2WrongAck = 0xFA;
constexpr Byte kDefaultUsbWrongWriteAck = 0x00;
constexpr Byte kDefaultUsbWrongResetResult = 0x01;
constexpr Byte kUsbWriteRefused = 0x00;
// A stray FE goes before the first code and after every eighth.
constexpr std::size_t kStrayEvery = 8;
// An answer code on the line: a millisecond.
constexpr auto kPs2CodeTime = std::chrono::milliseconds(1);

// How long a command is, from its second byte. Commands the keyboard does not
// know end after that byte.
std::size_t CommandSize(Byte opcode, Link link) {
  switch (opcode) {
    case Opcode::WriteBlock: return kWriteBlockCommandSize;
    case Opcode::ReadBlock: return kReadBlockCommandSize;
    case Opcode::ReadFirmware: return link == Link::Ps2 ? kPs2ReadFirmwareCommandSize : kUsbReadFirmwareCommandSize;
    case Opcode::ReadTcoPage:
    case Opcode::ResetTco:
    case Opcode::TransferMode: return kShortCommandSize;
    default: return 2;
  }
}

std::uint16_t OffsetOf(std::span<const Byte> command) {
  return static_cast<std::uint16_t>(command[2] << 8 | command[3]);
}

}  // namespace

DeviceImageBytes FactoryImage() {
  // The numeric pad's fixed definitions come from the same table the program
  // resets them from.
  Configuration start;
  start.CountryIndex = CountryUS;
  ResetKeys(start);
  DeviceImageBytes image{};
  for (int k = 1; k <= kKeyCount; ++k) {
    const std::size_t at = ImageMap::KeyStride * static_cast<std::size_t>(k - 1);
    std::copy(start.Keys[k].Code1.begin(), start.Keys[k].Code1.end(), image.begin() + ImageMap::KeysLayer1 + at);
    std::copy(start.Keys[k].Code2.begin(), start.Keys[k].Code2.end(), image.begin() + ImageMap::KeysLayer2 + at);
  }
  image[ImageMap::KeyDelay] = 1;
  image[ImageMap::CountryIndex] = kStoredCountryBase + CountryUS;
  image[ImageMap::CharacterDelay] = 2;
  image[ImageMap::MsrOutput] = ImageMap::BitOutMake;
  return image;
}

std::array<Byte, kTcoPagedSize> FactoryCounters() {
  std::array<Byte, kTcoPagedSize> c{};
  for (int k = 0; k < kTcoKeyCounters; ++k) WriteTcoCounter(c, TcoKeyCounterOffset(k), 100 + 7 * k);
  WriteTcoCounter(c, kTcoKeyLockTotal, 1234);
  WriteTcoCounter(c, kTcoKeyLockResetable, 56);
  WriteTcoCounter(c, kTcoMsrTotal, 10000);
  WriteTcoCounter(c, kTcoMsrResetable, 321);
  WriteTcoCounter(c, kTcoMsrMisread, 17);
  WriteTcoCounter(c, kTcoMsrMisreadResetable, 4);
  return c;
}

KeyboardFirmware::KeyboardFirmware(Clock& clock)
    : clock_(clock), memory_(FactoryImage()), counters_(FactoryCounters()) {
  SetFirmwareText(kFactoryFirmwareText);
  // Room for a whole image transfer, so that recording does not allocate
  // while the program is timed.
  commands_.reserve(1024);
  usbReports_.reserve(1024);
  portWrites_.reserve(16384);
  ps2Sent_.reserve(32768);
}

void KeyboardFirmware::SetFirmwareText(const std::string& text) {
  firmwareText_.fill(0);
  std::copy_n(text.begin(), std::min(text.size(), firmwareText_.size()), firmwareText_.begin());
}

std::string KeyboardFirmware::FirmwareText() const {
  const auto end = std::find(firmwareText_.begin(), firmwareText_.end(), Byte{0});
  return {firmwareText_.begin(), end};
}

// ---------------------------------------------------------------------------
// Faults and records.

void KeyboardFirmware::AddFault(const Fault& fault) { faults_.push_back({fault}); }

std::vector<Fault> KeyboardFirmware::UnusedFaults() const {
  std::vector<Fault> unused;
  for (const auto& f : faults_) {
    const bool used = f.fault.count == 0 ? f.hits > 0 : f.hits >= f.fault.count;
    if (!used) unused.push_back(f.fault);
  }
  return unused;
}

KeyboardFirmware::Hits KeyboardFirmware::MatchFaults(Link link, std::optional<Byte> opcode) {
  Hits h;
  for (auto& f : faults_) {
    if (f.fault.link && *f.fault.link != link) continue;
    if (f.fault.opcode && f.fault.opcode != opcode) continue;
    const int n = ++f.seen;
    if (n < f.fault.nth) continue;
    if (f.fault.count != 0 && n >= f.fault.nth + f.fault.count) continue;
    ++f.hits;
    switch (f.fault.kind) {
      case FaultKind::NoAnswer: h.noAnswer = true; break;
      case FaultKind::WrongAck:
        h.wrongAck = true;
        h.wrongValue = f.fault.value;
        break;
      case FaultKind::FailCode: h.failCode = true; break;
      case FaultKind::StrayResend: h.stray = true; break;
      case FaultKind::KeyEvents: h.keys = true; break;
      case FaultKind::Disconnect: h.disconnect = true; break;
      case FaultKind::Overflow: h.overflow = true; break;
    }
  }
  return h;
}

void KeyboardFirmware::Record(Link link, std::span<const Byte> bytes) {
  if (!recording_) return;
  ReceivedCommand c;
  c.link = link;
  c.size = static_cast<std::uint8_t>(std::min(bytes.size(), c.bytes.size()));
  std::copy_n(bytes.begin(), c.size, c.bytes.begin());
  commands_.push_back(c);
}

void KeyboardFirmware::ClearRecords() {
  commands_.clear();
  usbReports_.clear();
  portWrites_.clear();
  ps2Sent_.clear();
}

void KeyboardFirmware::Disconnect() {
  if (!connected_) return;
  connected_ = false;
  ++generation_;
  Ps2ResetParser();
  const std::scoped_lock lock(lineMutex_);
  line_.clear();  // what was on its way is lost
}

void KeyboardFirmware::Reconnect() {
  if (connected_) return;
  connected_ = true;
  transferMode_ = kTransferModeNormal;
}

// ---------------------------------------------------------------------------
// Command execution shared by both links.

bool KeyboardFirmware::ExecuteWriteBlock(std::span<const Byte> c) {
  const std::size_t offset = OffsetOf(c);
  if (c[4] != kWriteBlockLength || offset + kBlockSize > memory_.size()) return false;
  const auto data = c.subspan<5, kBlockSize>();
  const std::uint16_t sum = static_cast<std::uint16_t>(c[37] << 8 | c[38]);
  if (BlockSum(data) != sum) return false;
  std::copy(data.begin(), data.end(), memory_.begin() + offset);
  return true;
}

void KeyboardFirmware::CopyOut(std::uint16_t offset, std::size_t length, std::span<Byte> out) const {
  // Bytes past the end of the memory read as 00.
  std::fill(out.begin(), out.end(), Byte{0});
  length = std::min(length, out.size());
  if (offset >= memory_.size()) return;
  length = std::min(length, memory_.size() - offset);
  std::copy_n(memory_.begin() + offset, length, out.begin());
}

bool KeyboardFirmware::ExecuteReset(Byte code) {
  // The totals are never reset; a reset clears the counters kept since the
  // last one, "all" the key counters too.
  switch (code) {
    case ResetKeyLockCount: SetCounter(kTcoKeyLockResetable, 0); return true;
    case ResetMsrTotalCount: SetCounter(kTcoMsrResetable, 0); return true;
    case ResetMsrMisreadsCount: SetCounter(kTcoMsrMisreadResetable, 0); return true;
    case ResetAllCounts:
      for (int k = 0; k < kTcoKeyCounters; ++k) SetCounter(TcoKeyCounterOffset(k), 0);
      SetCounter(kTcoKeyLockResetable, 0);
      SetCounter(kTcoMsrResetable, 0);
      SetCounter(kTcoMsrMisreadResetable, 0);
      return true;
    default: return false;
  }
}

// ---------------------------------------------------------------------------
// USB.

void KeyboardFirmware::AnswerQueue::Pop() {
  if (count_ == 0) return;
  head_ = (head_ + 1) % kCapacity;
  --count_;
}

void KeyboardFirmware::AnswerQueue::Push(const HidReport& report, Clock::TimePoint readyAt) {
  if (count_ == kCapacity) Pop();
  auto& slot = items_[(head_ + count_) % kCapacity];
  slot.report = report;
  slot.readyAt = readyAt;
  ++count_;
}

void KeyboardFirmware::Attach(AnswerQueue* queue) { queues_.push_back(queue); }

void KeyboardFirmware::Detach(AnswerQueue* queue) { std::erase(queues_, queue); }

void KeyboardFirmware::UsbAnswer(const HidReport& answer) {
  const Clock::TimePoint readyAt = answerDelay_.count() > 0 ? clock_.Now() + answerDelay_ : Clock::TimePoint::min();
  for (AnswerQueue* q : queues_) q->Push(answer, readyAt);
}

bool KeyboardFirmware::UsbWrite(const HidReport& report) {
  if (!connected_) return false;
  if (recording_) usbReports_.push_back(report);

  const std::span<const Byte> body(report.data() + 1, report.size() - 1);
  std::optional<Byte> opcode;
  std::size_t size = 1;
  if (body[0] == CommandPrefix) {
    opcode = body[1];
    size = CommandSize(body[1], Link::Usb);
  }
  const std::span<const Byte> c = body.first(size);
  Record(Link::Usb, c);

  const Hits h = MatchFaults(Link::Usb, opcode);
  if (h.disconnect) {
    Disconnect();
    return true;
  }
  if (h.noAnswer || !opcode) return true;

  HidReport answer{};
  switch (*opcode) {
    case Opcode::WriteBlock: {
      if (h.wrongAck)
        answer[1] = h.wrongValue.value_or(kDefaultUsbWrongWriteAck);
      else if (h.failCode)
        answer[1] = kUsbWriteRefused;
      else
        answer[1] = ExecuteWriteBlock(c) ? kUsbWriteAccepted : kUsbWriteRefused;
      break;
    }
    case Opcode::ReadBlock:
      CopyOut(OffsetOf(c), std::min<std::size_t>(c[4], kUsbAnswerDataSize),
              std::span(answer).subspan(1, kUsbAnswerDataSize));
      break;
    case Opcode::ReadFirmware: std::copy(firmwareText_.begin(), firmwareText_.end(), answer.begin() + 1); break;
    case Opcode::ReadTcoPage:
      // A page outside 1 to 7 reads as zeros.
      if (c[2] >= 1 && c[2] <= kTcoPageCount)
        std::copy_n(counters_.begin() + (c[2] - 1) * kTcoPageSize, kTcoPageSize, answer.begin() + 1);
      break;
    case Opcode::ResetTco:
      if (h.wrongAck)
        answer[0] = h.wrongValue.value_or(kDefaultUsbWrongResetResult);
      else if (h.failCode)
        answer[0] = kUsbResetFailure;
      else
        answer[0] = ExecuteReset(c[2]) ? kUsbResetSuccess : kUsbResetFailure;
      break;
    case Opcode::TransferMode:
      if (c[2] == kTransferModeBusy || c[2] == kTransferModeNormal) transferMode_ = c[2];
      return true;         // no answer
    default: return true;  // unknown commands get no answer
  }
  UsbAnswer(answer);
  return true;
}

// ---------------------------------------------------------------------------
// PS/2.

void KeyboardFirmware::SetPs2Sink(std::function<void(Byte)> sink) {
  const std::scoped_lock lock(lineMutex_);
  ps2Sink_ = std::move(sink);
}

void KeyboardFirmware::Ps2Send(Byte code) {
  if (recording_) ps2Sent_.push_back(code);
  if (ps2Hits_.overflow)
    held_.push_back(code);
  else
    PutOnLine(std::span<const Byte>(&code, 1));
}

void KeyboardFirmware::PutOnLine(std::span<const Byte> codes) {
  const std::scoped_lock lock(lineMutex_);
  lineFree_ = std::max(lineFree_, clock_.Now()) + kPs2CodeTime;
  for (Byte code : codes) line_.push_back({lineFree_, code});
  lineChanged_.notify_all();
}

void KeyboardFirmware::DeliverDueLocked() {
  const Clock::TimePoint now = clock_.Now();
  while (!line_.empty() && line_.front().due <= now) {
    const Byte code = line_.front().code;
    line_.pop_front();
    if (ps2Sink_) ps2Sink_(code);
  }
}

void KeyboardFirmware::DeliverDue() {
  const std::scoped_lock lock(lineMutex_);
  DeliverDueLocked();
}

std::optional<Clock::TimePoint> KeyboardFirmware::NextPs2Due() const {
  const std::scoped_lock lock(lineMutex_);
  if (line_.empty()) return std::nullopt;
  return line_.front().due;
}

void KeyboardFirmware::PacePs2Line(std::stop_token stop) {
  std::unique_lock lock(lineMutex_);
  while (!stop.stop_requested()) {
    if (line_.empty()) {
      lineChanged_.wait(lock, stop, [this] { return !line_.empty(); });
    } else {
      // The codes are due in order: wait for the first, and hand over what
      // is due then. The wait lets the lock go, and the program's thread may
      // put codes on the line meanwhile and move its array: the time is
      // waited for as a copy, never through the array.
      const Clock::TimePoint due = line_.front().due;
      lineChanged_.wait_until(lock, stop, due, [] { return false; });
      DeliverDueLocked();
    }
  }
}

std::vector<Byte> KeyboardFirmware::PendingPs2Codes() const {
  const std::scoped_lock lock(lineMutex_);
  std::vector<Byte> codes;
  for (std::size_t i = 0; i < line_.size(); ++i) codes.push_back(line_[i].code);
  return codes;
}

void KeyboardFirmware::ReplacePendingPs2Codes(std::span<const Byte> codes) {
  const std::scoped_lock lock(lineMutex_);
  if (codes.size() < line_.size()) line_.resize(codes.size());
  for (std::size_t i = 0; i < line_.size(); ++i) line_[i].code = codes[i];
}

void KeyboardFirmware::Ps2ResetParser() {
  if (!held_.empty()) {
    PutOnLine(held_);  // all of an Overflow command's answer, due at one time
    held_.clear();
  }
  ps2Got_ = 0;
  ps2Need_ = 0;
  ps2Hits_ = {};
  ps2Emitted_ = 0;
}

void KeyboardFirmware::PortWrite(std::uint16_t port, Byte value, bool portOpen) {
  if (recording_) portWrites_.push_back({port, value, portOpen});
  if (!portOpen || port != kKeyboardDataPort || !connected_) return;
  Ps2Byte(value);
}

void KeyboardFirmware::Ps2Emit(Byte code) {
  if (ps2Hits_.stray && ps2Emitted_ % kStrayEvery == 0) Ps2Send(ResendByte);
  ++ps2Emitted_;
  Ps2Send(code);
}

void KeyboardFirmware::Ps2Byte(Byte value) {
  if (ps2Got_ == 0) {
    if (value == KeyboardResetByte) {
      // The reset: no answer; the keyboard starts afresh with its memory kept.
      const Byte b[] = {value};
      Record(Link::Ps2, b);
      ++resetCount_;
      transferMode_ = kTransferModeNormal;
      Ps2ResetParser();
      return;
    }
    if (value != CommandPrefix) {
      // A byte that starts no command is acknowledged and otherwise ignored.
      const Byte b[] = {value};
      Record(Link::Ps2, b);
      ps2Hits_ = MatchFaults(Link::Ps2, std::nullopt);
      if (ps2Hits_.disconnect) {
        Disconnect();
        return;
      }
      if (!ps2Hits_.noAnswer) Ps2Emit(AckByte);
      Ps2ResetParser();
      return;
    }
    // The prefix is acknowledged together with the second byte, once the
    // command is known.
    ps2Command_[ps2Got_++] = value;
    return;
  }

  ps2Command_[ps2Got_++] = value;
  if (ps2Got_ == 2) {
    ps2Need_ = CommandSize(value, Link::Ps2);
    ps2Hits_ = MatchFaults(Link::Ps2, value);
    if (ps2Hits_.disconnect) {
      Record(Link::Ps2, std::span<const Byte>(ps2Command_.data(), ps2Got_));
      Disconnect();
      return;
    }
    if (!ps2Hits_.noAnswer) {
      Ps2Emit(ps2Hits_.wrongAck ? ps2Hits_.wrongValue.value_or(kDefaultPs2WrongAck) : AckByte);
      Ps2Emit(AckByte);
    }
  } else if (!ps2Hits_.noAnswer) {
    Ps2Emit(AckByte);
  }
  if (ps2Got_ == ps2Need_) Ps2Complete();
}

void KeyboardFirmware::Ps2Data(std::span<const Byte> data) {
  std::array<Byte, kPs2DataCodes> codes{};
  EncodeNibbleCodes(data, codes);
  for (Byte c : codes) Ps2Emit(c);
}

void KeyboardFirmware::Ps2Complete() {
  const std::span<const Byte> c(ps2Command_.data(), ps2Got_);
  Record(Link::Ps2, c);
  const Hits h = ps2Hits_;
  if (!h.noAnswer) {
    switch (c[1]) {
      case Opcode::WriteBlock:
        // A command whose acknowledgement went wrong is not written either.
        Ps2Emit(!h.failCode && !h.wrongAck && ExecuteWriteBlock(c) ? WriteOkByte : WriteFailByte);
        break;
      case Opcode::ReadBlock: {
        // A read over PS/2 always answers 32 bytes.
        std::array<Byte, kPs2DataBytes> data{};
        CopyOut(OffsetOf(c), data.size(), data);
        Ps2Data(data);
        break;
      }
      case Opcode::ReadFirmware: Ps2Data(std::span(firmwareText_).first<kPs2DataBytes>()); break;
      default:
        // The counter and transfer-mode commands belong to USB: over PS/2
        // they are acknowledged and otherwise ignored, as unknown ones are.
        break;
    }
  }
  if (!h.noAnswer) {
    if (h.stray) Ps2Send(ResendByte);
    if (h.keys)
      for (Byte k : {kStrayKeyPress, kStrayKeyRelease}) Ps2Send(k);
  }
  Ps2ResetParser();
}

}  // namespace zolt::emulator
