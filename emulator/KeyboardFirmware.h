// The stand-in keyboard's firmware: the configuration memory, the firmware
// version text, the usage counters and the transfer mode, and the command
// handling of both links. The program never sees this class: it reaches the
// keyboard through the HID and PS/2 layers (EmulatedLinks.h), exactly as it
// reaches a real one. Tests use it to set up the keyboard, to make it
// misbehave and to read what it received.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "core/Codes.h"
#include "core/platform/Clock.h"
#include "device/DeviceCommands.h"
#include "device/ps2/Ps2Platform.h"
#include "device/usb/HidPlatform.h"

namespace zolt::emulator {

enum class Link { Usb, Ps2 };

// Ways the keyboard can be told to misbehave. A fault hits commands of one
// kind (or of every kind), counted from 1 in the order the keyboard receives
// them.
enum class FaultKind {
  // The command gets no answer at all (over PS/2 not even its
  // acknowledgements) and is not carried out.
  NoAnswer,
  // A wrong acknowledgement. PS/2: the first acknowledgement of the command
  // is `value` (default FA) instead of CA; the rest of the answer follows as
  // usual, except that a write block is not written and ends with CC. USB: a
  // write block is answered with byte 1 = `value` (default 00) instead of 01
  // and not written; a counter reset is answered with byte 0 = `value`
  // (default 01, a failure of no known kind) and not carried out; other
  // commands are answered as usual.
  WrongAck,
  // The failure answer. PS/2 write block: CC instead of CB. USB write block:
  // byte 1 = 00; USB counter reset: byte 0 = FF. Not carried out. Commands
  // without a failure answer are carried out as usual.
  FailCode,
  // PS/2: stray FE codes inside the answer: one before its first code, one
  // after every eighth code and one after its last code. USB: no effect.
  StrayResend,
  // PS/2: after the answer, an operator's key press and release (scan 1E).
  // USB: no effect.
  KeyEvents,
  // The keyboard is unplugged as the command arrives: the command gets no
  // answer and from then on the keyboard is gone (see Disconnect()).
  Disconnect,
  // PS/2: the whole answer arrives at once after the command's last byte, as
  // to a reader that fell behind: more events than the event device holds.
  // USB: no effect.
  Overflow,
};

struct Fault {
  FaultKind kind = FaultKind::NoAnswer;
  // The first matching command hit, counting from 1.
  int nth = 1;
  // How many matching commands in a row it hits; 0 for every one from nth on.
  int count = 1;
  // Only commands with this second byte (E9 xx); every command when empty.
  std::optional<Byte> opcode = std::nullopt;
  // Only commands arriving over this link; both when empty.
  std::optional<Link> link = std::nullopt;
  // The wrong code or byte of WrongAck.
  std::optional<Byte> value = std::nullopt;
};

// One command as the keyboard received it. USB: the command's bytes from
// report byte 1 on, as long as that command is; PS/2: the bytes written to
// port 60 hex from the prefix to the command's last byte (a lone FF reset or
// a stray byte is a command of one byte).
struct ReceivedCommand {
  Link link = Link::Usb;
  std::uint8_t size = 0;
  std::array<Byte, kMaxCommandSize> bytes{};

  std::span<const Byte> View() const { return {bytes.data(), size}; }
  std::vector<Byte> Bytes() const { return {bytes.begin(), bytes.begin() + size}; }
  // The second byte of an E9 command.
  std::optional<Byte> Opcode() const {
    if (size >= 2 && bytes[0] == CommandPrefix) return bytes[1];
    return std::nullopt;
  }
};

struct PortWriteRecord {
  std::uint16_t port = 0;
  Byte value = 0;
  bool portOpen = true;  // false: written before Open or after Close, and lost
  bool operator==(const PortWriteRecord&) const = default;
};

// The configuration memory's content when the keyboard leaves the factory:
// the image of the program's start-up configuration with the US layout (the
// twelve numeric-pad keys' fixed definitions on both layers, key delay 1,
// layout "0", character delay 2, reader output way "make codes"); every other
// byte is 00.
DeviceImageBytes FactoryImage();
// The factory counters: every key counter k holds 100 + 7 x k, the key lock
// 1,234 in all and 56 since its last reset, the reader 10,000 reads in all,
// 321 since its last reset, 17 misreads in all and 4 since their last reset.
std::array<Byte, kTcoPagedSize> FactoryCounters();
inline constexpr const char* kFactoryFirmwareText = "ZOLT KB-68 V1.07 STAND-IN";

class KeyboardFirmware {
 public:
  // The clock takes the USB answer delays and the waits for answers that do
  // not come.
  explicit KeyboardFirmware(Clock& clock);
  KeyboardFirmware(const KeyboardFirmware&) = delete;
  KeyboardFirmware& operator=(const KeyboardFirmware&) = delete;

  // ---- The keyboard's state.
  DeviceImageBytes& Memory() { return memory_; }
  const DeviceImageBytes& Memory() const { return memory_; }
  // At most 64 characters are sent over USB and 32 over PS/2; the text may
  // hold zero bytes, and zeros follow it.
  void SetFirmwareText(const std::string& text);
  std::string FirmwareText() const;
  std::array<Byte, kTcoPagedSize>& Counters() { return counters_; }
  std::uint32_t Counter(std::size_t offset) const { return ReadTcoCounter(counters_, offset); }
  void SetCounter(std::size_t offset, std::uint32_t value) { WriteTcoCounter(counters_, offset, value); }
  // The last transfer mode received ("1" at power-on and after a reset).
  Byte TransferMode() const { return transferMode_; }
  // How often the PS/2 reset FF was received.
  int ResetCount() const { return resetCount_; }

  // ---- Misbehaviour.
  void AddFault(const Fault& fault);
  void ClearFaults() { faults_.clear(); }
  // Faults that have not yet hit every command they were set for.
  std::vector<Fault> UnusedFaults() const;
  // Every USB answer becomes readable this long after its command (taken on
  // the clock when the program waits for it).
  void SetUsbAnswerDelay(std::chrono::microseconds delay) { answerDelay_ = delay; }
  // How the program's wait for an answer that is not yet readable passes.
  // Sleep: the clock's Sleep, in whole milliseconds rounded up (a test clock
  // moves on by them; the system's sleep adds its oversleeping). Deadline:
  // the answer is handed over at its deadline, the command's time plus the
  // delay, to the microsecond of the steady clock; the clock's Sleep is not
  // used. Deadline is for the system clock, where the time a whole transfer
  // takes beyond the sum of its delays is the program's own.
  enum class AnswerWait { Sleep, Deadline };
  void SetUsbAnswerWait(AnswerWait wait) { answerWait_ = wait; }
  AnswerWait UsbAnswerWait() const { return answerWait_; }
  // Unplugs the keyboard: it leaves the HID enumeration, cannot be opened,
  // every open connection to it fails from then on, and it takes no more
  // port bytes. Reconnect plugs it in again (connections opened before stay
  // dead, as a device node of an unplugged device does).
  void Disconnect();
  void Reconnect();
  bool Connected() const { return connected_; }

  // ---- What the keyboard received.
  const std::vector<ReceivedCommand>& Commands() const { return commands_; }
  const std::vector<HidReport>& UsbReports() const { return usbReports_; }
  const std::vector<PortWriteRecord>& PortWrites() const { return portWrites_; }
  // Every PS/2 answer code the keyboard sent, in order (also those that no
  // installed hook caught).
  const std::vector<Byte>& Ps2Codes() const { return ps2Sent_; }
  void ClearRecords();
  // Recording is on at first; a benchmark may switch it off.
  void SetRecording(bool on) { recording_ = on; }

  // ---- The links (used by EmulatedLinks.cpp).
  // One output report from the program. False when the keyboard is gone.
  bool UsbWrite(const HidReport& report);
  // The input reports go to every open connection's queue: a connection
  // registers its queue while it is open.
  struct PendingAnswer {
    HidReport report;
    Clock::TimePoint readyAt;
  };
  class AnswerQueue {
   public:
    static constexpr std::size_t kCapacity = 32;  // the oldest answers are lost beyond it
    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }
    const PendingAnswer& Front() const { return items_[head_]; }
    void Pop();
    void Push(const HidReport& report, Clock::TimePoint readyAt);

   private:
    std::array<PendingAnswer, kCapacity> items_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
  };
  void Attach(AnswerQueue* queue);
  void Detach(AnswerQueue* queue);
  // Counts up at every unplugging; a connection is alive while the keyboard
  // is connected and the generation is the one it was opened in.
  int Generation() const { return generation_; }
  Clock& GetClock() { return clock_; }

  // One byte written to an I/O port. Only port 60 hex reaches the keyboard.
  void PortWrite(std::uint16_t port, Byte value, bool portOpen);
  // The PS/2 answer codes go over the line at its pace: each one a
  // millisecond after the one before it, or after the byte that caused it.
  // A code is handed to the sink once it is due on the clock: DeliverDue
  // hands over every code due by now. The sink is the keyboard's event
  // device; codes no sink takes are lost.
  void SetPs2Sink(std::function<void(Byte)> sink);
  void DeliverDue();
  // When the next code on the line is due; nothing when the line is empty.
  std::optional<Clock::TimePoint> NextPs2Due() const;
  // Delivers the codes at their times until stop is requested: the pacing
  // thread of a program on the system clock.
  void PacePs2Line(std::stop_token stop);
  // The codes on their way, not yet due; tests and the fuzzer change them.
  // Replace keeps the times of the codes it replaces and drops those beyond.
  std::vector<Byte> PendingPs2Codes() const;
  void ReplacePendingPs2Codes(std::span<const Byte> codes);

 private:
  struct FaultState {
    Fault fault;
    int seen = 0;  // matching commands so far
    int hits = 0;
  };
  struct Hits {
    bool noAnswer = false, wrongAck = false, failCode = false, stray = false, keys = false, disconnect = false,
         overflow = false;
    std::optional<Byte> wrongValue;
  };
  Hits MatchFaults(Link link, std::optional<Byte> opcode);
  void Record(Link link, std::span<const Byte> bytes);

  void UsbAnswer(const HidReport& answer);
  bool ExecuteWriteBlock(std::span<const Byte> command);
  void CopyOut(std::uint16_t offset, std::size_t length, std::span<Byte> out) const;
  bool ExecuteReset(Byte code);

  void Ps2Byte(Byte value);
  void Ps2Complete();
  void Ps2Emit(Byte code);
  void Ps2Send(Byte code);
  // Puts codes on the line, due together a code's time after it is free.
  void PutOnLine(std::span<const Byte> codes);
  void DeliverDueLocked();
  void Ps2Data(std::span<const Byte> data);
  void Ps2ResetParser();

  Clock& clock_;
  DeviceImageBytes memory_{};
  std::array<Byte, kUsbAnswerDataSize> firmwareText_{};
  std::array<Byte, kTcoPagedSize> counters_{};
  Byte transferMode_ = kTransferModeNormal;
  int resetCount_ = 0;

  std::vector<FaultState> faults_;
  std::chrono::microseconds answerDelay_{0};
  AnswerWait answerWait_ = AnswerWait::Sleep;
  bool connected_ = true;
  int generation_ = 0;
  std::vector<AnswerQueue*> queues_;

  bool recording_ = true;
  std::vector<ReceivedCommand> commands_;
  std::vector<HidReport> usbReports_;
  std::vector<PortWriteRecord> portWrites_;
  std::vector<Byte> ps2Sent_;

  // The PS/2 command being received.
  std::array<Byte, kMaxCommandSize> ps2Command_{};
  std::size_t ps2Got_ = 0;
  std::size_t ps2Need_ = 0;
  Hits ps2Hits_;
  std::size_t ps2Emitted_ = 0;  // codes sent for the current command

  // The line: codes and the times they are due. The pacing thread delivers
  // them while the program's thread adds to them.
  struct LineCode {
    Clock::TimePoint due;
    Byte code = 0;
  };
  // In order of their times, in one array taken from its front: its room is
  // used again once all is delivered, so that a transfer's thousands of codes
  // cost no allocation each.
  class Line {
   public:
    bool empty() const { return from_ == codes_.size(); }
    std::size_t size() const { return codes_.size() - from_; }
    const LineCode& front() const { return codes_[from_]; }
    LineCode& operator[](std::size_t i) { return codes_[from_ + i]; }
    const LineCode& operator[](std::size_t i) const { return codes_[from_ + i]; }
    void push_back(const LineCode& c) { codes_.push_back(c); }
    void pop_front() {
      if (++from_ == codes_.size()) clear();
    }
    void resize(std::size_t n) { codes_.resize(from_ + n); }
    void clear() {
      codes_.clear();
      from_ = 0;
    }

   private:
    std::vector<LineCode> codes_;
    std::size_t from_ = 0;
  };
  mutable std::mutex lineMutex_;
  std::condition_variable_any lineChanged_;
  Line line_;
  Clock::TimePoint lineFree_{};
  std::vector<Byte> held_;  // the answer of an Overflow command, until it is complete
  std::function<void(Byte)> ps2Sink_;
};

}  // namespace zolt::emulator
