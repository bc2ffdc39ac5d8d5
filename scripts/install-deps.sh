#!/usr/bin/env bash
# Installs the Debian packages the toolkit builds and tests with. Safe to run
# again: it installs only what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3
  libgtest-dev libbenchmark-dev      # tests and benchmarks
  libunicorn-dev                     # comgrab's emulated CPU
  libsdl2-dev                        # pixvue's window
  nasm                               # independent assembly of the decoders in the tests
  zlib1g-dev                         # the gzipped DOSBox grabs of comgrab's corpus
  libpng-dev libgif-dev libimagequant-dev   # picconv: PNG, GIF, true-colour reduction
  help2man                           # manual pages made from the programs' --help
  dosbox                             # the reference PC for comgrab's corpus
  xvfb xdotool imagemagick           # pixvue's real-window test
  clang libclang-rt-14-dev           # libFuzzer targets
  clang-format                       # scripts/check-format.sh
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
