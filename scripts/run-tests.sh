#!/usr/bin/env bash
# Installs what is needed, checks the formatting, builds, and runs every
# test: once in the Release build (which adds the slow differential tests
# against the exhaustive reference searches), once more under
# AddressSanitizer and UndefinedBehaviorSanitizer in a second build tree,
# then a short fuzzing run of every libFuzzer target.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
phase() { echo "== $1 (at ${SECONDS} s)"; }
scripts/install-deps.sh

scripts/check-format.sh
phase "Release build and tests"

scripts/build.sh
ctest --test-dir build --output-on-failure -j"$jobs"

phase "sanitizer build and tests"
# Line tables only (-g1): the sanitizers' reports still name file and line,
# and the tree builds about a quarter faster than with full debug data.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DVELK_SANITIZE=address,undefined -DVELK_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
# Left out under the sanitizers: runs of the whole programs that pack a
# whole picture with every configuration of cmpack's search and prove the
# results, 15-50 s each there. They run in the Release suite above; their
# code runs under the sanitizers in the cores' own tests, the other
# bestpack, heat-map and cmpack program tests and the bad-input sweep.
whole_search='^(Bestpack[.](KeepsTheSmallestExactRowOfARealPicture|TableMatchesTheProgramsOnTheSample)'
whole_search+='|BestpackHeatMap[.](PrintsTheSplitOnlyWhenAsked|ScaleEnlargesEveryPixelAndTheLegendNamesTheMax'
whole_search+='|AMapThatCannotBeWrittenLeavesTheProgramWritten|RowsHoldCostsOnlyWhenAskedAndTheSamePrograms)'
whole_search+='|EveryProgram[.](OptionsNameTheFilesAndQuietenTheOutput'
whole_search+='|ADrawingsNotesAreOneLinePerKindWithTheEntriesUnderVerbose)'
whole_search+='|CmpackProgram[.]StaysWithinTheInstructionBudgetItIsGiven)$'
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -E "$whole_search"

phase "fuzz targets"
scripts/fuzz-smoke.sh
phase "done"
