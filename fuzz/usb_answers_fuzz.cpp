// The keyboard's answers over USB as the transport reads them, through a
// whole image write, image read or firmware read: the stand-in keyboard
// answers every report, and the fuzzer changes, replaces or withholds its
// answers. An image read that ends well is unpacked into the records, as the
// engine does.
//
// The input: the first byte chooses the operation (its value modulo 3: write,
// read, firmware read) and, when it is 80 or more, that the firmware version
// is read first, as the operator may before any operation; then one
// instruction per awaited answer, in order,
// each a byte and what it needs:
//   00 to 7F   the keyboard's answer as it is
//   80 to C0   the keyboard's answer with its byte (instruction - 80) set to
//              the next input byte
//   C1 to EF   a report of the next 65 input bytes (zeros where the input
//              ends) instead of the keyboard's answer
//   F0 to F7   the wait times out
//   F8 to FF   the wait fails
// Once the input is used up the keyboard's answers come as they are, so that
// a short input runs a whole operation.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ConfigFixtures.h"
#include "EventLoop.h"
#include "FakeSystem.h"
#include "FakeTransferView.h"
#include "RecordChecks.h"
#include "core/UsbIds.h"
#include "device/DeviceCommands.h"
#include "device/DeviceImage.h"
#include "device/usb/UsbLink.h"
#include "emulator/Emulator.h"

namespace {

using namespace zolt;
using fuzz::Check;

fuzz::Checkpoint writeEnded("image write ended");
fuzz::Checkpoint firmwareText("firmware text");
fuzz::Checkpoint readBack("read-back of every answer");
fuzz::Checkpoint roundTrip("round-trip of the records read");

constexpr std::uint8_t kFirstByteChange = 0x80;
constexpr std::uint8_t kFirstWholeReport = kFirstByteChange + kHidReportSize;  // C1
constexpr std::uint8_t kFirstTimeOut = 0xF0;
constexpr std::uint8_t kFirstFailure = 0xF8;

// The keyboard's memory: the image of a configuration with every field set
// (French layout), made once.
const DeviceImageBytes& FullImage() {
  static const DeviceImageBytes image = [] {
    Configuration cfg;
    Layouts layouts;
    test::FullConfiguration(cfg, layouts, CountryFrance);
    ClearDeviceImage(cfg);
    SetDefaultKeypad(cfg);
    SettingsToImage(cfg);
    return cfg.DeviceImage;
  }();
  return image;
}

// What the program was handed.
struct Answers {
  std::vector<HidReport> reports;  // in order
  bool allCame = true;             // no wait timed out or failed
};

// The keyboard's connection with every awaited answer put through the
// input's next instruction.
class FuzzedConnection : public HidConnection {
 public:
  FuzzedConnection(std::unique_ptr<HidConnection> keyboard, fuzz::InputBytes& input, Answers& answers)
      : keyboard_(std::move(keyboard)), input_(input), answers_(answers) {}

  bool Write(const HidReport& report) override { return keyboard_->Write(report); }
  HidReadResult Read(HidReport& report, int timeoutMs) override {
    HidReadResult result = keyboard_->Read(report, timeoutMs);
    if (!input_.Empty()) {
      const std::uint8_t instruction = input_.Next();
      if (instruction >= kFirstFailure) {
        result = HidReadResult::Failed;
      } else if (instruction >= kFirstTimeOut) {
        result = HidReadResult::TimedOut;
      } else if (instruction >= kFirstWholeReport) {
        for (auto& b : report) b = input_.Next();
        result = HidReadResult::Ok;
      } else if (instruction >= kFirstByteChange) {
        report[instruction - kFirstByteChange] = input_.Next();
      }
    }
    if (result == HidReadResult::Ok)
      answers_.reports.push_back(report);
    else
      answers_.allCame = false;
    return result;
  }

 private:
  std::unique_ptr<HidConnection> keyboard_;
  fuzz::InputBytes& input_;
  Answers& answers_;
};

class FuzzedPlatform : public HidPlatform {
 public:
  FuzzedPlatform(HidPlatform& keyboard, fuzz::InputBytes& input, Answers& answers)
      : keyboard_(keyboard), input_(input), answers_(answers) {}

  std::vector<HidInterfaceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override {
    return keyboard_.Enumerate(vendorId, productId);
  }
  std::unique_ptr<HidConnection> Open(const std::string& path, int& error) override {
    auto connection = keyboard_.Open(path, error);
    if (!connection) return nullptr;
    return std::make_unique<FuzzedConnection>(std::move(connection), input_, answers_);
  }

 private:
  HidPlatform& keyboard_;
  fuzz::InputBytes& input_;
  Answers& answers_;
};

// A firmware read: an answer hands back its 64 data bytes as they came, zero
// bytes and all.
void ReadFirmware(UsbLink& link, Configuration& cfg, TransferProgress& view, Answers& answers) {
  TransferState state;
  state.ReadMode = true;
  state.ReadFirmwareMode = true;
  const UsbTransferResult result = link.TransferImageUsb(state, cfg.DeviceImage, view);
  Check(state.PacketDone);
  Check(result.firmwareAnswered == !answers.reports.empty());
  if (result.firmwareAnswered) {
    const HidReport& answer = answers.reports.back();
    Check(result.firmwareText == std::string(answer.begin() + 1, answer.end()));
    firmwareText.Reached();
  }
}

// The records after they were programmed into the keyboard and read back.
void Reprogram(Configuration& cfg, Layouts& layouts, MainView& view) {
  ClearDeviceImage(cfg);
  SetDefaultKeypad(cfg);
  SettingsToImage(cfg);
  ImageToSettings(cfg, layouts, view);
  SetDefaultKeypad(cfg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes input(data, size);
  const bool firmwareFirst = !input.Empty() && data[0] >= 0x80;
  const fuzz::Operation op = fuzz::ChooseOperation(input);

  test::ManualClock clock;
  test::FakeDescriptorWatch watch;
  auto kb = emulator::MakeEmulatedKeyboard(clock, watch);
  kb.firmware->Memory() = FullImage();
  kb.firmware->SetRecording(false);
  Answers answers;
  FuzzedPlatform platform(*kb.hid, input, answers);
  UsbLink link(platform, UsbVendorId, UsbProductId);
  Check(link.FindHidDevice());

  Configuration cfg;
  Layouts layouts;
  test::StartUp(cfg, layouts);
  test::FakeTransferView view(cfg, layouts, clock);
  if (firmwareFirst) {
    ReadFirmware(link, cfg, view, answers);
    answers = Answers{};
  }
  if (op == fuzz::Operation::Firmware) {
    ReadFirmware(link, cfg, view, answers);
    return 0;
  }

  TransferState state;
  state.ReadMode = op == fuzz::Operation::Read;
  link.TransferImageUsb(state, cfg.DeviceImage, view);
  Check(state.PacketDone);
  Check(state.TransferAddress >= 0 && state.TransferAddress < static_cast<int>(kDeviceImageSize));
  if (op == fuzz::Operation::Write) {
    writeEnded.Reached();
    return 0;
  }

  // A read that got every answer holds their data, one 64-byte block after
  // the other; the last answer's second half is dropped. (A time-out of the
  // firmware read has closed the connection: nothing was awaited.)
  if (answers.allCame && !answers.reports.empty()) {
    Check(answers.reports.size() == (kDeviceImageSize + kUsbReadBlockSize - 1) / kUsbReadBlockSize);
    for (std::size_t at = 0; at < kDeviceImageSize; ++at)
      Check(cfg.DeviceImage[at] == answers.reports[at / kUsbReadBlockSize][1 + at % kUsbReadBlockSize]);
    readBack.Reached();
  }
  if (!link.HidDeviceOpen()) return 0;  // "Read Device False": nothing is unpacked

  ImageToSettings(cfg, layouts, view);
  SetDefaultKeypad(cfg);
  fuzz::CheckReadRecords(cfg, layouts);

  // What was read back, programmed again, reads back the same; at most one
  // pass may still clear definitions that no layout can name.
  const Configuration read = cfg;
  Reprogram(cfg, layouts, view);
  if (!fuzz::SameSettings(cfg, read)) {
    const Configuration once = cfg;
    Reprogram(cfg, layouts, view);
    Check(fuzz::SameSettings(cfg, once));
  }
  roundTrip.Reached();
  return 0;
}
