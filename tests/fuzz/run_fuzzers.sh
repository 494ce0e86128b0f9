#!/usr/bin/env bash
# Replays each fuzz target's seeds, then fuzzes it for a bounded time.
# Usage: run_fuzzers.sh BUILD_DIR SECONDS_PER_TARGET
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An input that breaks a target is kept in the build folder, never in the checkout.
artifacts=$(cd "$build" && pwd)/fuzz-artifacts
mkdir -p "$artifacts"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1
for target in results_file samples_file repaint frame_and_points plan_image round_trip charts zones; do
  seeds=$here/corpus/${target%_file}
  bin=$build/tests/fuzz/fuzz_$target
  echo "fuzz_$target: replaying $(ls "$seeds" | wc -l) seeds"
  "$bin" -runs=0 -artifact_prefix="$artifacts/$target-" "$seeds" 2>&1 | tail -n 1
  mkdir -p "$work/$target"
  echo "fuzz_$target: fuzzing for ${seconds}s"
  "$bin" "$work/$target" "$seeds" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" >"$work/$target.log" 2>&1 ||
    { tail -n 40 "$work/$target.log"; echo "fuzz_$target: the input is kept in $artifacts"; exit 1; }
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$work/$target.log" || true
  echo "fuzz_$target: corpus now $(ls "$work/$target" | wc -l) new inputs"
done
