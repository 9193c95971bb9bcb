// The keyboard's answers over USB as the transport reads them: a HID interface
// whose input reports are the fuzzer's, through a whole image read, image
// write or firmware read. An image read that ends well is unpacked into the
// records, as the engine does.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ConfigFixtures.h"
#include "FakeSystem.h"
#include "FakeTransferView.h"
#include "FuzzChecks.h"
#include "core/UsbIds.h"
#include "device/DeviceCommands.h"
#include "device/DeviceImage.h"
#include "device/usb/UsbLink.h"

namespace {

using namespace zolt;
using fuzz::Check;

fuzz::Checkpoint writeEnded("image write ended");
fuzz::Checkpoint firmwareText("firmware text");
fuzz::Checkpoint readBack("read-back of every answer");
fuzz::Checkpoint roundTrip("round-trip of the records read");

// What the keyboard answered.
struct Answers {
  std::vector<HidReport> reports;  // in order
  bool allCame = true;             // no wait timed out or failed
};

// Every awaited report: one byte says whether the wait times out (0), fails
// (1) or gets a report, the next 65 bytes are the report (zero where the input
// ends). With no input left the wait times out.
class FuzzedConnection : public HidConnection {
 public:
  FuzzedConnection(FuzzedDataProvider& input, Answers& answers) : input_(input), answers_(answers) {}

  bool Write(const HidReport&) override { return true; }
  HidReadResult Read(HidReport& report, int) override {
    const int kind = input_.remaining_bytes() == 0 ? 0 : input_.ConsumeIntegral<std::uint8_t>();
    if (kind < 2) {
      answers_.allCame = false;
      return kind == 0 ? HidReadResult::TimedOut : HidReadResult::Failed;
    }
    const auto bytes = input_.ConsumeBytes<std::uint8_t>(kHidReportSize);
    report.fill(0);
    std::copy(bytes.begin(), bytes.end(), report.begin());
    answers_.reports.push_back(report);
    return HidReadResult::Ok;
  }

 private:
  FuzzedDataProvider& input_;
  Answers& answers_;
};

// One interface, the keyboard's.
class FuzzedPlatform : public HidPlatform {
 public:
  FuzzedPlatform(FuzzedDataProvider& input, Answers& answers) : input_(input), answers_(answers) {}

  std::vector<HidInterfaceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override {
    return {{"keyboard", vendorId, productId, static_cast<int>(kHidReportSize)}};
  }
  std::unique_ptr<HidConnection> Open(const std::string&) override {
    return std::make_unique<FuzzedConnection>(input_, answers_);
  }

 private:
  FuzzedDataProvider& input_;
  Answers& answers_;
};

// The records after they were programmed into the keyboard and read back.
std::string Reprogrammed(Configuration& cfg, Layouts& layouts, MainView& view) {
  ClearDeviceImage(cfg);
  SetDefaultKeypad(cfg);
  SettingsToImage(cfg);
  ImageToSettings(cfg, layouts, view);
  SetDefaultKeypad(cfg);
  return test::Dump(cfg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  enum { Write, Read, Firmware };
  const int op = input.ConsumeIntegralInRange(0, 2);

  Answers answers;
  FuzzedPlatform platform(input, answers);
  UsbLink link(platform, UsbVendorId, UsbProductId);
  Check(link.FindHidDevice());

  test::ManualClock clock;
  Configuration cfg;
  Layouts layouts;
  test::StartUp(cfg, layouts);
  test::FakeTransferView view(cfg, layouts, clock);
  TransferState state;
  state.ReadMode = op != Write;
  state.ReadFirmwareMode = op == Firmware;
  const UsbTransferResult result = link.TransferImageUsb(state, cfg.DeviceImage, view);

  Check(state.PacketDone);
  Check(state.TransferAddress >= 0 && state.TransferAddress < static_cast<int>(kDeviceImageSize));
  if (op == Firmware) {
    // An answer hands back its 64 data bytes as they came, zero bytes and all.
    Check(result.firmwareAnswered == !answers.reports.empty());
    if (result.firmwareAnswered) {
      const HidReport& answer = answers.reports.back();
      Check(result.firmwareText == std::string(answer.begin() + 1, answer.end()));
      firmwareText.Reached();
    }
    return 0;
  }
  if (op == Write) {
    writeEnded.Reached();
    return 0;
  }

  // A read that got every answer holds their data, one 64-byte block after
  // the other; the last answer's second half is dropped.
  if (answers.allCame) {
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
  const std::string read = test::Dump(cfg);
  const std::string once = Reprogrammed(cfg, layouts, view);
  Check(once == read || Reprogrammed(cfg, layouts, view) == once);
  roundTrip.Reached();
  return 0;
}
