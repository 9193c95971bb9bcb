// Saving and opening a full configuration file: every key of both layers a
// string of 30 codes, every affix full.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

#include "ConfigFixtures.h"
#include "FakeMainView.h"
#include "FakePrompt.h"
#include "FakeSystem.h"
#include "ScratchFiles.h"
#include "files/ConfigFile.h"
#include "files/FileAccess.h"
#include "files/ProfileFile.h"

namespace {

using namespace zolt;

// Letters of the US layout, as make codes.
constexpr Byte kLetters[] = {0x1C, 0x32, 0x21, 0x23, 0x24, 0x2B, 0x34, 0x33, 0x43, 0x3B, 0x42, 0x4B, 0x3A,
                             0x31, 0x44, 0x4D, 0x15, 0x2D, 0x1B, 0x2C, 0x3C, 0x2A, 0x1D, 0x22, 0x35, 0x1A};

template <std::size_t N>
void Fill(std::array<Byte, N>& a, int seed) {
  for (std::size_t i = 0; i < N; ++i) a[i] = static_cast<Byte>(0x21 + (seed + i) % 90);
}

struct Program {
  Program() {
    system.programFolder = folder.path();
    path = folder.Dat("FULL.DAT");
    test::StartUp(cfg, layouts);
    for (int k = 1; k <= kKeyCount; ++k) {
      for (KeyDefinition* d : {&cfg.Keys[k].Code1, &cfg.Keys[k].Code2})
        for (std::size_t i = 2; i < d->size(); ++i) (*d)[i] = kLetters[(k + i) % std::size(kLetters)];
    }
    for (int p = 0; p < kLockPositionCount; ++p) Fill(cfg.KeyLockConfig.Positions[p].Scan, p);
    Fill(cfg.KeyLockConfig.Preamble, 1);
    Fill(cfg.KeyLockConfig.Postamble, 2);
    int seed = 3;
    auto& m = cfg.MsrConfig;
    for (MsrAffixes* g : {&m.MsrData, &m.Track1, &m.Track2, &m.Track3, &m.JisII}) {
      Fill(g->ScanPreamble, seed++);
      Fill(g->CodePreamble, seed++);
      Fill(g->ScanPostamble, seed++);
      Fill(g->CodePostamble, seed++);
    }
    Fill(cfg.RfidConfig.ScanPreamble, seed++);
    Fill(cfg.RfidConfig.CodePreamble, seed++);
    Fill(cfg.RfidConfig.ScanPostamble, seed++);
    Fill(cfg.RfidConfig.CodePostamble, seed++);
    // The texts as an open gives them.
    prompt.saveAnswers.push_back(path);
    file.CmdSave_Click();
    prompt.openAnswers.push_back(path);
    file.CmdOpen_Click();
  }
  test::ScratchFolder folder;
  std::string path;
  Configuration cfg;
  WindowState ws;
  Layouts layouts;
  test::FakeMainView view{cfg, layouts};
  test::FakePrompt prompt;
  test::FakeSystemFacts system;
  ConfigFile file{cfg, ws, layouts, view, prompt, system, {folder.path() + "/DAT", {}}};
};

// "Save File" over an existing file, to the disk.
void BM_SaveFile(benchmark::State& state) {
  Program p;
  for (auto _ : state) {
    p.prompt.saveAnswers.push_back(p.path);
    p.file.CmdSave_Click();
    p.prompt.messages.clear();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(p.path)));
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);

// The in-memory part of a save: the old file parsed, every key written, the
// new file's bytes made.
void BM_SaveInMemory(benchmark::State& state) {
  Program p;
  std::string old;
  ReadWholeFile(p.path, old);
  for (auto _ : state) {
    ProfileDocument doc = ProfileDocument::Parse(old);
    WriteConfiguration(p.cfg, doc);
    benchmark::DoNotOptimize(doc.Serialize());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * old.size()));
}
BENCHMARK(BM_SaveInMemory)->Unit(benchmark::kMicrosecond);

// "Open File": read, parse, the layout selected, every key read and named.
void BM_OpenFile(benchmark::State& state) {
  Program p;
  for (auto _ : state) {
    p.prompt.openAnswers.push_back(p.path);
    p.file.CmdOpen_Click();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(p.path)));
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMicrosecond);

}  // namespace
