#!/usr/bin/env bash
# Configures and builds the toolkit in build/ (Release); the programs land in
# build/bin. JOBS sets how many compile jobs run at once (default: every core).
# Says on standard error what it builds, since the build's own output may be
# hidden.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
echo "Building velktools (Release) in $(pwd)/build with $jobs jobs..." >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
