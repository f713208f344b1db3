#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's own prefix (build/wineprefix).
# Needs a display: the test command runs everything under one virtual display; a
# program started without one gets its own.
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  # No window manager runs on the virtual display: windows that Wine manages itself
  # close at once instead of waiting for one.
  /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
fi
[ "${1:-}" = "--init" ] && exit 0
exec /usr/lib/wine/wine64 "$@"
