#!/usr/bin/env bash
# Installs the Debian packages the project needs.  Idempotent and non-interactive;
# quick when everything is already there.  apt-get's full output goes to
# build/logs/setup.log; the terminal shows each package as it is fetched and set up.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  cmake ninja-build g++ make
  clang libclang-rt-14-dev
  googletest libbenchmark-dev
  mingw-w64 binutils-mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine64 fonts-wine fonts-liberation xvfb xauth x11-utils
  imagemagick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: run as root (or install the packages above)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  mkdir -p "$root/build/logs"
  log="$root/build/logs/setup.log"
  echo "setup: this takes some minutes on a fresh machine; full log in $log"
  apt-get update 2>&1 | tee "$log" | { grep --line-buffered -E '^(Get|Hit):' || true; } | sed -u -E 's/^(.{100}).*/\1/' |
    sed -u 's/^/setup: /'
  apt-get install -y "${missing[@]}" 2>&1 | tee -a "$log" |
    { grep --line-buffered -E '^(Get:|Setting up )' || true; } | sed -u -E 's/^Get:[0-9]+ [^ ]+ [^ ]+ [^ ]+ ([^ ]+) .*/setup: fetching \1/; s/^Setting up ([^ ]+) .*/setup: setting up \1/'
fi
