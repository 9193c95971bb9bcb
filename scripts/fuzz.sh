#!/usr/bin/env bash
# Builds the fuzz targets with clang, optimised, with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each of them for the given number of
# seconds; then prints every target's runs, runs per second, findings and the
# checkpoints its inputs reached.
#
#   scripts/fuzz.sh SECONDS [TARGET...]   e.g. scripts/fuzz.sh 600, scripts/fuzz.sh 60 usb_answers
#   scripts/fuzz.sh --seeds               makes the seed inputs in fuzz/seeds again
#
# FUZZ_JOBS (default 4) targets run at once, one core each. Every target starts
# from its corpus in build-fuzz/corpus/<target> (kept from earlier runs), its
# seeds fuzz/seeds/<target> and its kept findings fuzz/regressions/<target>.
# A finding is written to build-fuzz/findings/<target>/; keep it by copying it
# into fuzz/regressions/<target>/ with a name that says what it found, and the
# tests run it from then on (tests/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--seeds" ]; then
  scripts/deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLT_WERROR=ON >/dev/null
  cmake --build build --target fuzz_seeds
  build/tests/fuzz/fuzz_seeds fuzz/seeds
  echo "Seeds written to fuzz/seeds."
  exit 0
fi

seconds="${1:-}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: scripts/fuzz.sh SECONDS [TARGET...] | --seeds" >&2
  exit 2
fi
shift
jobs="${FUZZ_JOBS:-4}"

targets=("$@")
if ((${#targets[@]} == 0)); then
  for src in fuzz/*_fuzz.cpp; do
    name="$(basename "$src" .cpp)"
    targets+=("${name%_fuzz}")
  done
fi

# The longest input a target is given: room for a whole transfer. A whole
# image write over USB is 299 answers of 66 bytes (19,734 bytes), a whole
# read 150 (9,900 bytes); a whole PS/2 operation is one byte a tick (300) and
# more with the events put between the ticks; a full configuration file is
# about 23,000 bytes.
max_len() {
  case "$1" in
    usb_answers) echo 24000 ;;
    ps2_hook) echo 4096 ;;
    config_open | profile_file) echo 32768 ;;
    *) echo 4096 ;;
  esac
}

scripts/deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZOLT_BUILD_FUZZ=ON -DZOLT_BUILD_TESTS=OFF -DZOLT_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target "${targets[@]/%/_fuzz}"

run_one() {
  local name="$1" corpus="build-fuzz/corpus/$1" findings="build-fuzz/findings/$1"
  mkdir -p "$corpus"
  rm -rf "$findings" && mkdir -p "$findings"
  local dict=()
  [ -f "fuzz/$name.dict" ] && dict=("-dict=fuzz/$name.dict")
  local inputs=("$corpus")
  for d in "fuzz/seeds/$name" "fuzz/regressions/$name"; do [ -d "$d" ] && inputs+=("$d"); done
  "build-fuzz/fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len="$(max_len "$name")" -timeout=10 \
    -print_final_stats=1 -print_funcs=0 -artifact_prefix="$findings/" "${dict[@]}" "${inputs[@]}" \
    >"build-fuzz/$name.log" 2>&1 || true
}

# Undefined behaviour stops a run, so that it is a finding. A small
# quarantine of freed memory: a large one costs a page fault per allocation
# on a virtual machine and slows the targets down several times.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=8}"

echo "Fuzzing ${targets[*]} for $seconds s each, $jobs at once."
for name in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_one "$name" &
done
wait

total=0
found=0
printf '\n%-20s %12s %10s %9s\n' target runs runs/s findings
for name in "${targets[@]}"; do
  log="build-fuzz/$name.log"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  count="$(find "build-fuzz/findings/$name" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)"
  printf '%-20s %12s %10s %9s\n' "$name" "${runs:-?}" "${rate:-?}" "$count"
  sed -n 's/^checkpoint /    reached: /p' "$log"
  total=$((total + ${runs:-0}))
  found=$((found + count))
  if ((count > 0)); then
    find "build-fuzz/findings/$name" -type f | sed 's/^/    finding: /'
    echo "    (log: $log)"
  fi
done
printf '%-20s %12s\n' "all" "$total"
((found == 0))
