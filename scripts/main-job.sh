#!/usr/bin/env bash
# The main job on the bundled sample picture: pack it with every packer, run
# each ENTRY.COM on the emulated PC (comgrab), check the grab with rgbcount,
# and print a table of the results; then let bestpack do all of that in one
# step and keep the smallest exact ENTRY.COM. JOBS sets the build's jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# The build says what it builds on stderr; its progress is kept quiet.
"$root/scripts/build.sh" >/dev/null
bin="$root/build/bin"
sample="$root/samples/VELK.RAW"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs a program in a directory, keeping its console output in a log;
# prints nothing and returns the program's exit code.
run_in() {  # dir log program
  local rc=0
  (cd "$1" && "$3" >"$2" 2>&1) || rc=$?
  return "$rc"
}

printf '%-8s  %10s  %s\n' packer "ENTRY.COM" "rgbcount on the comgrab grab"
printf '%-8s  %10s  %s\n' ------ "---------" "----------------------------"
failed=0
# Every packer bestpack knows, in its order; each is a program of that name.
mapfile -t packers < <("$bin/bestpack" --list-packers)
for packer in "${packers[@]}"; do
  dir="$work/$packer"
  mkdir -p "$dir"
  cp "$sample" "$dir/VELK.RAW"
  rc=0
  run_in "$dir" "$dir/pack.log" "$bin/$packer" || rc=$?
  if [ "$rc" -ne 0 ]; then
    printf '%-8s  %10s  %s\n' "$packer" "-" "packer failed (exit $rc): $(tail -n 1 "$dir/pack.log")"
    failed=1
    continue
  fi
  size="$(stat -c %s "$(find "$dir" -maxdepth 1 -iname entry.com)")"
  run_in "$dir" "$dir/grab.log" "$bin/comgrab" || rc=$?
  if [ "$rc" -ne 0 ]; then
    printf '%-8s  %10s  %s\n' "$packer" "$size" "comgrab failed: $(tail -n 1 "$dir/grab.log")"
    failed=1
    continue
  fi
  run_in "$dir" "$dir/check.log" "$bin/rgbcount" || rc=$?
  [ "$rc" -eq 0 ] || failed=1
  printf '%-8s  %10s  %s\n' "$packer" "$size" "$(tr -d '\r' <"$dir/check.log" | tail -n 1 | sed 's/^ *//')"
done

echo
echo "bestpack on the same picture:"
mkdir -p "$work/bestpack"
cp "$sample" "$work/bestpack/VELK.RAW"
(cd "$work/bestpack" && "$bin/bestpack") || failed=1
exit "$failed"
