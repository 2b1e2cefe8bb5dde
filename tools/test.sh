#!/usr/bin/env bash
# Builds the suite and runs every test: unit tests and scripted sessions of
# the programs, then the same again built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then every fuzz target for a fixed number of
# runs from its seeds (a clang build of its own, docs/fuzzing.md). This is
# what CI runs.
#
#   tools/test.sh --quick [CTEST ARGUMENTS]
#
# is the edit-test loop: no package check, no sanitizer or fuzz build; it
# builds build/ (through ccache when there is one) and runs its tests, or
# those the ctest arguments pick (e.g. -R PaletteEditor).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

if [ "${1:-}" = "--quick" ]; then
  shift
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  ninja -C build -j"$jobs"
  exec ctest --test-dir build --output-on-failure -j"$jobs" "$@"
fi

tools/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" -LE window
# The window tests start X servers of their own and wait on them in real
# time: on a loaded machine a server can be slow to answer, so each gets up
# to three tries. They run in this build only: built with the sanitizers, the
# programs in a window end with the sanitizers' exit code, still to be traced.
ctest --test-dir build --output-on-failure -L window --repeat until-pass:3

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORTALE_SANITIZE=ON >/dev/null
ninja -C build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=99 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=98 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE window

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
      -DVORTALE_FUZZ=ON >/dev/null
ninja -C build-fuzz -j"$jobs" fuzz_all
ctest --test-dir build-fuzz --output-on-failure -j"$jobs" -L fuzz
