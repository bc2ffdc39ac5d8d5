#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each on a copy of its seed
# corpus for a short, bounded time (about a minute in all). Any crash, leak,
# sanitizer report or hang fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
total_seconds="${FUZZ_SECONDS:-60}"
# A fixed seed makes the smoke run repeatable; set FUZZ_SEED=0 for a random one.
seed="${FUZZ_SEED:-1}"
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DVELK_BUILD_FUZZ=ON -DVELK_SANITIZE=address,undefined \
  -DVELK_BUILD_TESTS=OFF -DVELK_BUILD_BENCH=OFF -DVELK_BUILD_PIXVUE=OFF -DVELK_MAN_PAGES=OFF >/dev/null
cmake --build "$root/build-fuzz" -j"${JOBS:-$(nproc)}"

mapfile -t targets < <(find "$root/build-fuzz/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets built" >&2; exit 1; }
per_target=$(( total_seconds / ${#targets[@]} ))
[ "$per_target" -ge 5 ] || per_target=5

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for exe in "${targets[@]}"; do
  name="$(basename "$exe")"
  corpus="$work/${name#fuzz_}"
  mkdir -p "$corpus"
  cp "$root/tests/fuzz/corpus/${name#fuzz_}/"* "$corpus/" 2>/dev/null || true
  # The memory target also fails any single request past what the largest
  # picture the readers take can need (its own check bounds the peak).
  limits=(-rss_limit_mb=4096)
  [ "$name" = fuzz_picconv_memory ] && limits=(-rss_limit_mb=2048 -malloc_limit_mb=160)
  echo "== $name: ${per_target}s"
  (cd "$work" && "$exe" -seed="$seed" -max_total_time="$per_target" -timeout=20 "${limits[@]}" \
      -print_final_stats=1 "$corpus" 2>"$work/$name.log") || {
    tail -n 40 "$work/$name.log" >&2
    echo "FAILED: $name" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units' "$work/$name.log" || true
done
echo "fuzz smoke: ${#targets[@]} targets passed"
