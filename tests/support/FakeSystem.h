// System facts and a clock that the test sets.
#pragma once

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

  std::uint16_t languageId = 0x0409;
  std::optional<int> platformId = kPlatformNt;
  std::string programFolder = "/tmp";
  std::string commandLine;
};

// Time moves only when a pause is taken or the test advances it.
class ManualClock : public Clock {
 public:
  TimePoint Now() const override { return now; }
  void Sleep(int milliseconds) override {
    sleeps.push_back(milliseconds);
    now += std::chrono::milliseconds(milliseconds);
  }
  void Advance(std::chrono::milliseconds d) { now += d; }

  TimePoint now{};
  std::vector<int> sleeps;
};

}  // namespace zolt::test
