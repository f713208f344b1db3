#!/usr/bin/env bash
# Installs the Debian packages the project needs.  Idempotent and non-interactive;
# quick when everything is already there.
set -euo pipefail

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
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi
