#!/usr/bin/env bash
# Runs one libFuzzer harness for a bounded time (TOVREL_FUZZ_SECONDS, default 30) on a
# working corpus seeded from the project's seed folder, and reports the executions.
set -euo pipefail
fuzzer="$1"
seeds="${2:-}"
name="$(basename "$fuzzer")"
seconds="${TOVREL_FUZZ_SECONDS:-30}"
corpus="$(dirname "$fuzzer")/corpus/$name"
mkdir -p "$corpus"
if [ -n "$seeds" ] && [ -d "$seeds" ]; then
  cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
log="$work/log"
set +e
(cd "$work" && "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 \
   -print_final_stats=1 "$corpus") >"$log" 2>&1
rc=$?
set -e
runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)
echo "fuzz $name: ${runs:-?} executions in ${seconds} s (exit $rc)"
# The test command collects these lines and prints them after the fuzz tests.
if [ -n "${TOVREL_FUZZ_STATS:-}" ]; then
  echo "fuzz $name: ${runs:-?} executions in ${seconds} s" >>"$TOVREL_FUZZ_STATS"
fi
if [ $rc -ne 0 ]; then
  tail -60 "$log"
  exit $rc
fi
