// The layout switch runs on every change of layout and before every file or
// image read; a rendering pass rebuilds every key's and position's text.
#include <benchmark/benchmark.h>

#include "core/Records.h"
#include "layouts/Layouts.h"

namespace {

using namespace zolt;

void BM_LoadCountryTables(benchmark::State& state) {
  Layouts layouts;
  int country = 0;
  for (auto _ : state) {
    layouts.LoadCountryTables(country);
    country = (country + 1) % kCountryCount;
    benchmark::DoNotOptimize(layouts.ScanNames()[0x1C].MacroText.data());
  }
}
BENCHMARK(BM_LoadCountryTables);

// Every key of both layers and every position, as after reading a file.
void BM_RenderWholeConfiguration(benchmark::State& state) {
  Layouts layouts;
  layouts.LoadCountryTables(CountryGermany);
  Configuration stored;
  for (int k = 1; k <= kKeyCount; ++k) {
    stored.Keys[k].Code1 = {0x1C, 0x00};
    for (std::size_t i = 2; i < 32; ++i) stored.Keys[k].Code2[i] = i % 2 ? 0x99 : 0x12;
  }
  for (auto& p : stored.KeyLockConfig.Positions) p.Code = {0x00, 0x00, 0x14, 0x1C, 0x9A};
  Configuration cfg = stored;
  for (auto _ : state) {
    state.PauseTiming();
    cfg = stored;
    state.ResumeTiming();
    for (int k = 1; k <= kKeyCount; ++k) {
      layouts.ShowKeyDefinition(cfg, k, DefinitionKind::KeySingleLayer1);
      layouts.ShowKeyDefinition(cfg, k, DefinitionKind::KeyStringLayer2);
    }
    for (int p = 0; p < kLockPositionCount; ++p) layouts.ShowKeyDefinition(cfg, p, DefinitionKind::LockString);
    benchmark::DoNotOptimize(cfg.Keys[1].Name1.data());
  }
}
BENCHMARK(BM_RenderWholeConfiguration);

}  // namespace
