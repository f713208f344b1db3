#!/usr/bin/env bash
# Sets up, builds, makes the sample save sample/rvforest.dat if it is missing, and starts
# Tovrel.exe under Wine in sample/, so that its open-file dialog proposes that save.
#
# With a display ($DISPLAY) Tovrel simply runs for you.  Without one it runs on a virtual
# display: the driver answers the open-file dialog with the sample save, waits for the main
# dialog, a screenshot of it is left in sample/tovrel-main.png, and Tovrel is closed with
# Cancel (nothing is written).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

find_built() {  # find_built BUILD-DIR FILE-NAME: the built program, outside CMake's own files
  find "$1" -name "$2" -type f -not -path '*/CMakeFiles/*' | head -n 1
}

if [ "${1:-}" != "--on-virtual-display" ]; then
  bash scripts/setup.sh
  jobs="$(nproc)"
  mkdir -p build/logs
  # Each step's full output goes to its log in build/logs; the terminal shows the build's
  # progress lines ("[n/total] ...").
  progress() { { grep --line-buffered -E '^\[[0-9]+/[0-9]+\]' || true; } | sed -u -E 's/^(.{110}).*/\1/; s/^/run: /'; }
  echo "run: building the native sample maker (log: build/logs/run-native.log)"
  cmake --preset native >build/logs/run-native.log 2>&1
  cmake --build build/native --target make_sample_save -j "$jobs" 2>&1 | tee -a build/logs/run-native.log | progress
  echo "run: building the win64 program and its tests (log: build/logs/run-win64.log)"
  cmake --preset win64 >build/logs/run-win64.log 2>&1
  if ! cmake --build build/win64 -j "$jobs" 2>&1 | tee -a build/logs/run-win64.log | progress; then
    # Something beside the program failed to build (see the log); the program may still run.
    echo "run: the full win64 build failed (build/logs/run-win64.log); building only what runs" >&2
    cmake --build build/win64 -j "$jobs" --target Tovrel Krunsel tovrel_drive 2>&1 |
      tee -a build/logs/run-win64.log | progress
  fi

  mkdir -p sample
  if [ ! -f sample/rvforest.dat ]; then
    build/native/tools/make_sample_save sample/rvforest.dat
    echo "run: made sample/rvforest.dat"
  fi

  if [ -n "${DISPLAY:-}" ]; then
    exe="$(find_built build/win64 Tovrel.exe)"
    [ -n "$exe" ] || { echo "run: Tovrel.exe was not built" >&2; exit 1; }
    cd sample
    exec bash "$root/scripts/wine-run.sh" "$root/$exe"
  fi
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --on-virtual-display
fi

# On the virtual display: drive Tovrel as a user would and take a screenshot.
exe="$root/$(find_built build/win64 Tovrel.exe)"
drive="$root/$(find_built build/win64 tovrel_drive.exe)"
wine_run() { bash "$root/scripts/wine-run.sh" "$@"; }
shot="$root/sample/tovrel-main.png"

wine_run --init
cd sample
wine_run "$exe" &   # wine-run.sh execs Wine, so $! is Tovrel's own process
tovrel=$!
cd "$root"
trap 'kill "$tovrel" 2>/dev/null || true' EXIT   # never leave it running after a failed step

wine_run "$drive" open "$root/sample/rvforest.dat"
echo "run: the main dialog lists:"
wine_run "$drive" wait-main | sed 's/^/  | /'
sleep 2  # let the dialog finish painting
import -window root "$root/sample/screen.png"
# Crop to the main dialog when X knows where it is.
geometry="$(xwininfo -name Tovrel 2>/dev/null |
  awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
       /Width:/ {w=$NF} /Height:/ {h=$NF} END {if (w && h) printf "%dx%d+%d+%d", w, h, x, y}')"
if [ -n "$geometry" ]; then
  convert "$root/sample/screen.png" -crop "$geometry" +repage "$shot"
  rm -f "$root/sample/screen.png"
else
  mv "$root/sample/screen.png" "$shot"
fi

wine_run "$drive" click 2   # Cancel: nothing was edited, so Tovrel ends without a question
wait "$tovrel" || true
trap - EXIT
# End the prefix's remaining Wine processes before the virtual display goes away.
WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}" /usr/lib/wine/wineserver -k 2>/dev/null || true
echo "run: screenshot of the main dialog: $shot"
