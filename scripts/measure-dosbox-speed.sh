#!/usr/bin/env bash
# measure-dosbox-speed.sh [auto|CYCLES] [TICKS]
#
# Measures how many instructions a second DOSBox runs in real mode at a
# cycles setting (default auto, DOSBox's own default): assembles
# scripts/dosbox-speed.asm, which counts the turns of a three-instruction
# loop for TICKS ticks of the BIOS clock (default 91, five seconds), grabs
# its screen with scripts/dosbox-grab.sh and reads the count from the first
# four pixels. Prints the turns and the instructions a second. Needs nasm
# and what dosbox-grab.sh needs. Exit 0 measured, 1 failed, 64 usage.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cycles=${1:-auto}
ticks=${2:-91}
[[ $cycles =~ ^(auto|[0-9]+)$ && $ticks =~ ^[0-9]+$ && $# -le 2 ]] || {
  echo "usage: $0 [auto|CYCLES] [TICKS]" >&2
  exit 64
}
work=$(mktemp -d "${TMPDIR:-/tmp}/dosbox-speed.XXXXXX")
trap 'rm -rf "$work"' EXIT
nasm -f bin -DTICKS="$ticks" -o "$work/SPEED.COM" "$here/dosbox-speed.asm"
# The BIOS clock ticks 1193182 / 65536 times a second.
seconds=$(python3 -c "print($ticks * 65536 / 1193182 + 3)")
"$here/dosbox-grab.sh" "$work/SPEED.COM" "$work/speed.raw" --seconds "$seconds" --cycles "$cycles"
python3 - "$work/speed.raw" "$ticks" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
turns = int.from_bytes(data[768:772], "little")
seconds = int(sys.argv[2]) * 65536 / 1193182
if turns == 0:
    sys.exit("measure-dosbox-speed: the count is 0 (the loop did not end in time?)")
print(f"{turns} turns in {seconds:.3f} s: {3 * turns / seconds:.0f} instructions a second")
PY
