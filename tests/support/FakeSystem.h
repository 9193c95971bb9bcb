// System facts and a clock that the test sets.
#pragma once

#include <poll.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/platform/Clock.h"
#include "core/platform/SystemFacts.h"

namespace zolt::test {

class FakeSystemFacts : public SystemFacts {
 public:
  std::uint16_t DefaultLanguageId() const override { return languageId; }
  std::optional<int> PlatformId() const override { return platformId; }
  std::string ProgramFolder() const override { return programFolder; }
  std::string CommandLine() const override { return commandLine; }
  std::string EnvironmentVariable(const std::string& name) const override {
    const auto it = environment.find(name);
    return it == environment.end() ? std::string() : it->second;
  }
  // Every folder may be written but those listed, whoever runs the test (root
  // may write anywhere).
  bool CanWriteFolder(const std::string& path) const override { return !unwritableFolders.contains(path); }
  bool ProgramInstalled() const override { return installed; }
  std::string UserHome() const override { return userHome; }
  std::string CurrentFolder() const override { return currentFolder; }

  std::uint16_t languageId = 0x0409;
  std::optional<int> platformId = kPlatformNt;
  std::string programFolder = "/tmp";
  std::string commandLine;
  std::map<std::string, std::string> environment;
  std::set<std::string> unwritableFolders;
  bool installed = false;
  std::string userHome;
  std::string currentFolder;
};

// What poll(2) says of a descriptor for reading.
inline short PolledReadiness(int fd) {
  pollfd watched{fd, POLLIN, 0};
  return ::poll(&watched, 1, 0) > 0 ? watched.revents : 0;
}

// Time moves only when a test moves it, and onAdvance runs at every moment it
// moves to: the stand-in keyboard hands over the answers that are due then.
//
// A pause on a descriptor (WaitReadable) and the event loop's spans
// (RunEventLoop) pass as the millisecond steps a loop polling after every
// millisecond would take, but go straight from one moment at which something
// is due to the next: the due sources tell when (the stand-in's next code on
// the line, a key a test lets go at its time), and the span's end is one too.
// A step in which nothing falls due changes nothing that a poll could see, so
// the program sees the same events at the same times as step by step, with
// the same chance to read between two codes. Something that becomes readable
// at another time than a due source's is seen at the next moment reached.
class ManualClock : public Clock {
 public:
  // When something falls due next; nothing when nothing is on its way. A time
  // already passed counts as due at the next step.
  using DueSource = std::function<std::optional<TimePoint>()>;

  TimePoint Now() const override { return now; }
  void Sleep(int milliseconds) override {
    sleeps.push_back(milliseconds);
    Advance(std::chrono::milliseconds(milliseconds));
  }
  // Calls onReadable at each moment reached at which the descriptor has
  // something to read. Recorded as a sleep.
  void WaitReadable(int fd, int milliseconds, const std::function<void()>& onReadable) override {
    sleeps.push_back(milliseconds);
    MoveOn(milliseconds, [this, fd, &onReadable] {
      if ((ReadinessOf(fd) & POLLIN) != 0) onReadable();
    });
  }
  // Moves on by this many millisecond steps, calling atMoment once at every
  // moment reached: the steps' ends at which something is due, and the last.
  // Every call moves the clock on, so a descriptor that stays readable
  // however often it is read costs one call per moment and no more. What
  // atMoment does to the clock (a pause of its own) comes between the steps,
  // as it would step by step.
  template <typename AtMoment>
  void MoveOn(int milliseconds, AtMoment&& atMoment) {
    for (int left = milliseconds; left > 0;) {
      const int steps = stepByStep ? 1 : StepsToNextDue(left);
      Advance(std::chrono::milliseconds(steps));
      left -= steps;
      atMoment();
    }
  }
  void AddDueSource(DueSource source) { dueSources_.push_back(std::move(source)); }
  void Advance(std::chrono::milliseconds d) {
    now += d;
    if (onAdvance) onAdvance();
  }

  // What poll(2) would say of a descriptor for reading.
  short ReadinessOf(int fd) const {
    return readiness ? readiness(fd) : PolledReadiness(fd);
  }

  TimePoint now{};
  std::vector<int> sleeps;
  // Tells what poll(2) would of a descriptor, in its place: the stand-in
  // keyboard's event device kept in memory. Unset, the descriptor is polled.
  std::function<short(int fd)> readiness;
  std::function<void()> onAdvance;
  // A millisecond at a time, every step a moment, as a polling loop would
  // go: for tests that compare it with the moments the due sources give.
  bool stepByStep = false;

 private:
  // The steps up to the first one that ends at or after the earliest due
  // moment, at least one and at most those left.
  int StepsToNextDue(int left) const {
    std::optional<TimePoint> next;
    for (const auto& source : dueSources_)
      if (const auto due = source(); due && (!next || *due < *next)) next = due;
    if (!next) return left;
    const auto ahead = *next - now;
    if (ahead <= TimePoint::duration::zero()) return 1;
    const auto steps = std::chrono::ceil<std::chrono::milliseconds>(ahead).count();
    return steps < left ? static_cast<int>(steps) : left;
  }

  std::vector<DueSource> dueSources_;
};

}  // namespace zolt::test
