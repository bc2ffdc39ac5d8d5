#!/usr/bin/env bash
# The main job on the bundled sample picture: pack it with every packer, run
# each ENTRY.COM on the emulated PC (comgrab), check the grab with rgbcount,
# and print a table of the results; then let bestpack do all of that in one
# step and keep the smallest exact ENTRY.COM.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" >/dev/null
bin="$root/build"
sample="$root/samples/VELK.RAW"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs one step quietly in a directory, keeping its console output in a log.
step() {  # dir log program
  (cd "$1" && "$3" >"$2" 2>&1)
}

printf '%-8s  %10s  %-28s\n' packer "ENTRY.COM" "rgbcount on the comgrab grab"
printf '%-8s  %10s  %-28s\n' ------ "---------" "----------------------------"
failed=0
for packer in bitpack lzwpack genpack; do
  exe="$(find "$bin" -maxdepth 2 -type f -name "$packer" -perm -u+x | head -n 1)"
  if [ -z "$exe" ]; then
    printf '%-8s  %10s  %s\n' "$packer" "-" "not built yet"
    continue
  fi
  dir="$work/$packer"
  mkdir -p "$dir"
  cp "$sample" "$dir/VELK.RAW"
  if ! step "$dir" "$dir/pack.log" "$exe"; then
    printf '%-8s  %10s  %s\n' "$packer" "-" "packer failed (exit $?)"
    failed=1
    continue
  fi
  com="$(find "$dir" -maxdepth 1 -iname entry.com | head -n 1)"
  size="$(stat -c %s "$com")"
  if ! step "$dir" "$dir/grab.log" "$bin/comgrab/comgrab"; then
    printf '%-8s  %10s  %s\n' "$packer" "$size" "comgrab failed: $(tail -n 1 "$dir/grab.log")"
    failed=1
    continue
  fi
  set +e
  step "$dir" "$dir/check.log" "$bin/compare/rgbcount"
  rc=$?
  set -e
  result="$(tr -d '\r' <"$dir/check.log" | tail -n 1 | sed 's/^ *//')"
  [ "$rc" -eq 0 ] || failed=1
  printf '%-8s  %10s  %s\n' "$packer" "$size" "$result"
done

echo
echo "bestpack on the same picture:"
mkdir -p "$work/bestpack"
cp "$sample" "$work/bestpack/VELK.RAW"
(cd "$work/bestpack" && "$bin/bestpack/bestpack") || failed=1
exit "$failed"
