#!/usr/bin/env bash
# make-fixtures.sh [NAME...]
#
# Assembles each corpus program (all *.asm here when no NAME is given), grabs
# it four times in DOSBox with scripts/dosbox-grab.sh, and keeps NAME.raw.gz
# only when the four grabs are byte-identical. Prints one line per program:
# NAME, then "identical" or "DIFFER". Needs nasm, gzip and what
# dosbox-grab.sh needs. Runs up to four grabs at once.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
grab="$here/../../../scripts/dosbox-grab.sh"
readonly runs=4
work=$(mktemp -d "${TMPDIR:-/tmp}/corpus-fixtures.XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ $# -eq 0 ]; then
  set -- $(cd "$here" && ls *.asm | sed 's/[.]asm$//')
fi

for name in "$@"; do
  nasm -f bin -o "$work/$name.com" "$here/$name.asm"
done

# One job per program and run, four at a time.
for name in "$@"; do
  for ((run = 1; run <= runs; run++)); do
    echo "$name $run"
  done
done | xargs -P 4 -n 2 sh -c '"$0" "$1/$2.com" "$1/$2.$3.raw" 2>"$1/$2.$3.err" || true' \
  "$grab" "$work"

status=0
for name in "$@"; do
  ok=yes
  for ((run = 1; run <= runs; run++)); do
    if [ ! -f "$work/$name.$run.raw" ]; then
      ok=no
      sed "s/^/$name run $run: /" "$work/$name.$run.err" >&2
    elif ! cmp -s "$work/$name.1.raw" "$work/$name.$run.raw"; then
      ok=no
    fi
  done
  if [ $ok = yes ]; then
    gzip -9n <"$work/$name.1.raw" >"$here/$name.raw.gz"
    echo "$name identical"
  else
    echo "$name DIFFER"
    status=1
  fi
done
exit $status
