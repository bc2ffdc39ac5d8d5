#!/usr/bin/env bash
# Checks that every C++ source is formatted as .clang-format says; with --fix
# it reformats them instead. Prints the files that differ and fails when any
# does.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format="${CLANG_FORMAT:-clang-format}"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$clang_format" -i --style=file "${files[@]}"
  exit 0
fi
status=0
for f in "${files[@]}"; do
  if ! "$clang_format" --style=file "$f" | cmp -s - "$f"; then
    echo "not formatted: $f"
    status=1
  fi
done
[ "$status" -eq 0 ] || echo "run scripts/check-format.sh --fix to format them" >&2
exit "$status"
