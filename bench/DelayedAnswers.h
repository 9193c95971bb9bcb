// Benchmarks against the stand-in keyboard answering every USB report a fixed
// delay late: rounds of exchanges timed on the real clock, and the counters
// that set the time taken against the sum of the delays.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace zolt::bench {

// Runs round() once an iteration; false from it ends the benchmark with the
// error. Each round exchanges `replies` reports, each answered `delay` late.
// Counters: ratio_to_delays (time taken over the sum of the delays) and
// own_per_reply (what is left per reply: the program's own work and the
// system's scheduling).
template <typename Round>
void TimeDelayedRounds(benchmark::State& state, Round round, const char* error, int replies,
                       std::chrono::microseconds delay) {
  std::chrono::steady_clock::duration taken{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = round();
    taken += std::chrono::steady_clock::now() - start;
    if (!ok) {
      state.SkipWithError(error);
      return;
    }
  }
  const double count = static_cast<double>(state.iterations()) * replies;
  const double delays = count * std::chrono::duration<double>(delay).count();
  const double seconds = std::chrono::duration<double>(taken).count();
  state.counters["ratio_to_delays"] = seconds / delays;
  state.counters["own_per_reply"] = benchmark::Counter((seconds - delays) / count);
}

}  // namespace zolt::bench
