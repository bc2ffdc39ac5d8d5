#!/usr/bin/env bash
# Installs what is needed, checks the formatting, builds, and runs every
# test: once in the Release build (which adds the slow differential tests
# against the exhaustive reference searches), once more under
# AddressSanitizer and UndefinedBehaviorSanitizer in a second build tree,
# then a short fuzzing run of every libFuzzer target.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
scripts/install-deps.sh

scripts/check-format.sh

scripts/build.sh
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELK_SANITIZE=address,undefined -DVELK_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

scripts/fuzz-smoke.sh
