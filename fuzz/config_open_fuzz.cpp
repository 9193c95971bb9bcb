// Arbitrary bytes as a configuration file, through the whole "Open File"; an
// accepted file is saved over and opened again, which must give the same
// records.
#include <string>

#include "ConfigFixtures.h"
#include "FakeMainView.h"
#include "FakePrompt.h"
#include "FakeSystem.h"
#include "RecordChecks.h"
#include "MemoryFiles.h"
#include "files/ConfigFile.h"

namespace {

zolt::fuzz::Checkpoint accepted("file accepted");
zolt::fuzz::Checkpoint saveThenOpen("save-then-open comparison");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zolt;
  using fuzz::Check;
  // The files stay in memory: a run never waits for the disk.
  fuzz::MemoryFiles files;
  const std::string path = "/zolt/DAT/FUZZ.DAT";

  // The first byte chooses whether the input follows a valid header, so that
  // both the rejected and the accepted files are explored.
  std::string text;
  if (size > 0 && (data[0] & 1)) text = "[Quorvane ZOLT configuration file]\r\nzolt=1\r\n";
  if (size > 0) text.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  files.files[path] = text;

  Configuration cfg;
  WindowState ws;
  Layouts layouts;
  test::StartUp(cfg, layouts, CountryUS);
  test::FakeMainView view(cfg, layouts);
  test::FakePrompt prompt;
  test::FakeSystemFacts system;
  system.programFolder = "/zolt";
  ConfigFile file(cfg, ws, layouts, view, prompt, system, {"/zolt/DAT", {}}, files);

  prompt.openAnswers.push_back(path);
  file.CmdOpen_Click();
  if (view.status != "Open File OK") return 0;

  accepted.Reached();
  fuzz::CheckReadRecords(cfg, layouts);
  const Configuration opened = cfg;

  // Saved over and opened again, the records stay as they are. The only
  // change allowed is the one the renderer makes on a second pass: a single
  // definition it could not name keeps bytes 2 to 31, which the next open
  // reads as an empty string and clears.
  auto reopen = [&] {
    prompt.saveAnswers.push_back(path);
    file.CmdSave_Click();
    Check(view.status == "Save File OK");
    test::StartUp(cfg, layouts, CountryJapan);
    prompt.openAnswers.push_back(path);
    file.CmdOpen_Click();
    Check(view.status == "Open File OK");
    return cfg;
  };
  const Configuration once = reopen();
  Check(fuzz::SameSettingsButDefinitions(once, opened));
  Check(fuzz::SameSettings(once, opened) || fuzz::SameSettings(reopen(), once));
  saveThenOpen.Reached();
  return 0;
}
