// The keyboard's answers over PS/2 as the hook hands them to a running device
// operation: the stand-in keyboard answers every packet, and the fuzzer
// interleaves the transfer timer's ticks with stray key events, changed and
// cut answers and changes to the keyboard's memory.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "EngineRig.h"
#include "FuzzChecks.h"
#include "device/DeviceCommands.h"
#include "device/transfer/TransferEngine.h"

namespace {

using namespace zolt;
using fuzz::Check;

fuzz::Checkpoint ended("operation ended");
fuzz::Checkpoint readUnpacked("image read and unpacked");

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
  FuzzedDataProvider input(data, size);
  test::EngineRig r;
  r.view.driveTicks = false;              // the fuzzer drives the ticks
  auto& queue = r.keyboard().Ps2Queue();  // the answer codes not yet handed to the hook
  auto& memory = r.keyboard().Memory();

  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: r.engine.CmdPAD_Click(); break;
    case 1: r.engine.CmdRADS_Click(); break;
    default: r.engine.CmdRead_Firmware_Click(); break;
  }

  while (r.engine.Running() && input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 5)) {
      case 0:
      case 1:
        // Hands the waiting answer to the hook and sends the next packet.
        r.engine.TimerGetKey_Timer();
        break;
      case 2: {
        const auto scan = input.ConsumeIntegral<std::uint8_t>();
        r.engine.KeyboardHookProc({scan, input.ConsumeBool()});
        break;
      }
      case 3:
        if (!queue.empty()) {
          const std::size_t at = input.ConsumeIntegralInRange<std::size_t>(0, queue.size() - 1);
          queue[at] = input.ConsumeIntegral<Byte>();
        }
        break;
      case 4:
        if (!queue.empty()) queue.resize(input.ConsumeIntegralInRange<std::size_t>(0, queue.size() - 1));
        break;
      default: {
        const std::size_t at = input.ConsumeIntegralInRange<std::size_t>(0, memory.size() - 1);
        memory[at] = input.ConsumeIntegral<Byte>();
        break;
      }
    }
    CheckState(r.engine.State());
  }

  // The keyboard falls silent: the operation ends by the tenth tick after its
  // last packet.
  for (int tick = 0; tick <= kPs2TimeoutTicks + 1 && r.engine.Running(); ++tick) {
    queue.clear();
    r.engine.TimerGetKey_Timer();
    CheckState(r.engine.State());
  }
  Check(!r.engine.Running());
  Check(!r.kb.hook->Installed());
  Check(!r.view.transferTimer && !r.view.waitTimer && !r.view.progressVisible && r.view.statusVisible);

  ended.Reached();
  if (r.view.status == TransferText::ReadOk) {
    fuzz::CheckReadRecords(r.cfg, r.layouts);
    readUnpacked.Reached();
  }
  return 0;
}
