// The keyboard's answers over PS/2 as the hook hands them to a running device
// operation: the stand-in keyboard answers every packet, and the fuzzer
// interleaves the transfer timer's ticks with stray key events, changed and
// cut answers, changes to the keyboard's memory and the keyboard falling
// silent.
//
// The input: the first byte chooses the operation (its value modulo 3: write,
// read, firmware read); then events, each a byte and what it needs:
//   00 to 7F   a tick, after 100 ms of the event loop: the answer that has
//              arrived goes to the hook, the next packet out
//   80 to 9F   a stray key event: the next byte is its scan byte, bit 0 of the
//              event byte says whether the key was released
//   A0 to BF   an answer code still on its way changed: the next byte chooses
//              which, the one after is its new value
//   C0 to CF   the answer codes still on their way cut: the next byte chooses
//              how many remain
//   D0 to EF   a byte of the keyboard's memory changed: the next two bytes
//              choose which (high byte first), the one after is its value
//   F0 to FF   the keyboard falls silent: no more answers
// Once the input is used up the ticks go on, the keyboard answering as it
// does, until the operation ends, so that a short input runs a whole
// operation.
#include <string>
#include <vector>

#include "EngineRig.h"
#include "RecordChecks.h"
#include "device/DeviceCommands.h"
#include "device/transfer/TransferEngine.h"

namespace {

using namespace zolt;
using fuzz::Check;

fuzz::Checkpoint ended("operation ended");
fuzz::Checkpoint readUnpacked("image read and unpacked");

constexpr std::uint8_t kFirstKeyEvent = 0x80;
constexpr std::uint8_t kFirstCodeChange = 0xA0;
constexpr std::uint8_t kFirstCut = 0xC0;
constexpr std::uint8_t kFirstMemoryChange = 0xD0;
constexpr std::uint8_t kFirstSilence = 0xF0;

// Ticks enough for any operation with a keyboard that answers: every block
// failing four times and then timing out once, and the ticks that end it.
constexpr int kTickLimit =
    static_cast<int>(kDeviceImageSize / kBlockSize + 2) * (kMaxRetries + 1) * (kPs2TimeoutTicks + 1);

// What holds between any two events of an operation.
void CheckState(const TransferState& s) {
  const int last = static_cast<int>(s.ReadMode ? kPs2ReadLastIndex : kPs2WriteLastIndex);
  Check(s.HookCount >= 0 && s.HookCount <= last);
  Check(s.TransferAddress >= 0 && s.TransferAddress <= static_cast<int>(kDeviceImageSize));
  Check(s.TransferAddress % static_cast<int>(kBlockSize) == 0);
  Check(s.RetryCount >= 0 && s.RetryCount <= kMaxRetries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes input(data, size);
  test::EngineRig r;
  r.view.driveTicks = false;  // the fuzzer drives the ticks
  r.keyboard().SetRecording(false);
  auto& keyboard = r.keyboard();
  auto& memory = keyboard.Memory();

  switch (fuzz::ChooseOperation(input)) {
    case fuzz::Operation::Write: r.engine.CmdPAD_Click(); break;
    case fuzz::Operation::Read: r.engine.CmdRADS_Click(); break;
    case fuzz::Operation::Firmware: r.engine.CmdRead_Firmware_Click(); break;
  }

  bool silent = false;
  const auto tick = [&] {
    test::RunEventLoop(r.clock, 100, [&r] { r.watch.Fire(); });
    r.engine.TimerGetKey_Timer();
  };
  while (r.engine.Running() && !input.Empty()) {
    const std::uint8_t event = input.Next();
    if (event < kFirstKeyEvent) {
      tick();
    } else if (event < kFirstCodeChange) {
      const std::uint8_t scan = input.Next();
      r.engine.KeyboardHookProc({scan, (event & 1) != 0});
    } else if (event < kFirstCut) {
      const std::uint8_t at = input.Next();
      const std::uint8_t value = input.Next();
      std::vector<Byte> codes = keyboard.PendingPs2Codes();
      if (!codes.empty()) codes[at % codes.size()] = value;
      keyboard.ReplacePendingPs2Codes(codes);
    } else if (event < kFirstMemoryChange) {
      const std::uint8_t length = input.Next();
      std::vector<Byte> codes = keyboard.PendingPs2Codes();
      if (!codes.empty()) codes.resize(length % codes.size());
      keyboard.ReplacePendingPs2Codes(codes);
    } else if (event < kFirstSilence) {
      const std::size_t high = input.Next();
      const std::size_t at = (high * 256 + input.Next()) % memory.size();
      memory[at] = input.Next();
    } else {
      silent = true;
      keyboard.Disconnect();  // what is on its way is lost, nothing more comes
    }
    CheckState(r.engine.State());
  }

  // The ticks go on until the operation ends; a silent keyboard ends it by
  // the tenth tick after the last packet.
  const int limit = silent ? kPs2TimeoutTicks + 1 : kTickLimit;
  for (int ticks = 0; ticks < limit && r.engine.Running(); ++ticks) {
    tick();
    CheckState(r.engine.State());
  }
  Check(!r.engine.Running());
  Check(!r.kb.hook->Installed());
  Check(!r.kb.events->IsOpen() && !r.kb.events->IsGrabbed());
  Check(!r.view.transferTimer && !r.view.waitTimer && !r.view.progressVisible && r.view.statusVisible);

  ended.Reached();
  if (r.view.status == TransferText::ReadOk) {
    fuzz::CheckReadRecords(r.cfg, r.layouts);
    readUnpacked.Reached();
  }
  return 0;
}
