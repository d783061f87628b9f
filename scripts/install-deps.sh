#!/usr/bin/env bash
# Installs everything the demo and its tests need on a Debian 12 machine.
# Run as root (or through sudo). Safe to run again: apt-get skips what is there.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  exec sudo -- "$0" "$@"
fi

export DEBIAN_FRONTEND=noninteractive
packages=(
  # build
  build-essential cmake pkg-config
  # the demo's dependencies
  libsdl1.2-compat-dev libsdl-mixer1.2-dev libgl-dev libvorbis-dev
  # the contact sheet's PNG compression
  zlib1g-dev
  # Mesa's software OpenGL for headless runs
  libgl1-mesa-dri libglx-mesa0
  # tests
  libgtest-dev libbenchmark-dev xvfb xdotool x11-apps libx11-dev
  clang libclang-rt-14-dev valgrind clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
