// System facts and a clock that the test sets.
#pragma once

#include <poll.h>

#include <functional>
#include <map>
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

// Time moves only when a pause is taken or the test advances it.
// Time moves only when a test moves it, and onAdvance runs whenever it moves:
// the stand-in keyboard hands over the answers that are due then.
class ManualClock : public Clock {
 public:
  TimePoint Now() const override { return now; }
  void Sleep(int milliseconds) override {
    sleeps.push_back(milliseconds);
    Advance(std::chrono::milliseconds(milliseconds));
  }
  // A millisecond at a time, calling onReadable after each one in which the
  // descriptor became readable. Recorded as a sleep.
  void WaitReadable(int fd, int milliseconds, const std::function<void()>& onReadable) override {
    sleeps.push_back(milliseconds);
    for (int i = 0; i < milliseconds; ++i) {
      Advance(std::chrono::milliseconds(1));
      pollfd watched{fd, POLLIN, 0};
      if (::poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN) != 0) onReadable();
    }
  }
  void Advance(std::chrono::milliseconds d) {
    now += d;
    if (onAdvance) onAdvance();
  }

  TimePoint now{};
  std::vector<int> sleeps;
  std::function<void()> onAdvance;
};

}  // namespace zolt::test
