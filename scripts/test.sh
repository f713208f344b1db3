#!/usr/bin/env bash
# Installs what is missing, builds every target and runs every test:
#   native unit tests, the Windows tests and the end-to-end tests under Wine (on a
#   virtual display), the 32-bit library check, and each fuzzer for a bounded time.
# Exits non-zero on any failure.  TOVREL_FUZZ_SECONDS sets the time per fuzzer.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh || exit 1

jobs="$(nproc)"
passed=0
failed=0
summary=()

build() {  # build PRESET
  echo "== build $1"
  mkdir -p build
  cmake --preset "$1" >"build/build-$1.log" 2>&1 || { cat "build/build-$1.log"; return 1; }
  cmake --build --preset "$1" -j "$jobs" >>"build/build-$1.log" 2>&1 || { tail -80 "build/build-$1.log"; return 1; }
  rm -f "build/build-$1.log"
}

run_ctest() {  # run_ctest PRESET [ctest args...]
  local preset="$1"; shift
  echo "== test $preset"
  local out
  out="$(mktemp)"
  "$@" --test-dir "build/$preset" --output-on-failure 2>&1 | tee "$out"
  local line total fails
  line="$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$out" | tail -1)"
  if [ -n "$line" ]; then
    total="$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")"
    fails="$(sed -E 's/.*, ([0-9]+) tests failed.*/\1/' <<<"$line")"
    passed=$((passed + total - fails))
    failed=$((failed + fails))
    summary+=("$preset: $((total - fails)) of $total passed")
  elif grep -q 'No tests were found' "$out"; then
    summary+=("$preset: no tests")
  else
    failed=$((failed + 1))
    summary+=("$preset: ctest did not finish")
  fi
  rm -f "$out"
}

for preset in native win64 win32 fuzz; do
  if ! build "$preset"; then
    failed=$((failed + 1))
    summary+=("$preset: BUILD FAILED")
    continue
  fi
  case "$preset" in
    native) run_ctest native ctest -j "$jobs" ;;
    win64)
      # One virtual display and one Wine prefix for every Windows test.
      xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/wine-run.sh --init
      # The prefix's server and desktop process belonged to that display, which is gone:
      # the tests start them anew on their own display.
      WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}" /usr/lib/wine/wineserver -k 2>/dev/null || true
      WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}" /usr/lib/wine/wineserver -w 2>/dev/null || true
      run_ctest win64 xvfb-run -a -s "-screen 0 1280x1024x24" ctest -j 4
      WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}" /usr/lib/wine/wineserver -k 2>/dev/null || true ;;
    win32) run_ctest win32 ctest ;;
    fuzz)
      export TOVREL_FUZZ_STATS="$root/build/fuzz/fuzz-stats.txt"
      rm -f "$TOVREL_FUZZ_STATS"
      run_ctest fuzz ctest -j "$(( jobs > 1 ? jobs / 2 : 1 ))"
      [ -f "$TOVREL_FUZZ_STATS" ] && sort "$TOVREL_FUZZ_STATS" ;;
  esac
done

echo
printf '%s\n' "${summary[@]}"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
