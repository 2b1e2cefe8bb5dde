#!/usr/bin/env bash
# Runs one fuzz target for as long as wanted:
#   tools/fuzz.sh NAME SECONDS [libFuzzer options]
# NAME is the target's name (fuzz/NAME_fuzz.cpp), SECONDS 0 for no time
# limit (give -runs=N then). Builds the fuzz build (build-fuzz, clang) first.
# New inputs and a failing input (crash-*) are left in the target's working
# folder, printed at the end. docs/fuzzing.md tells more.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: tools/fuzz.sh NAME SECONDS [libFuzzer options]" >&2
  exit 2
fi
name=$1
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$root/fuzz/${name}_fuzz.cpp" ] || { echo "fuzz.sh: no target fuzz/${name}_fuzz.cpp" >&2; exit 2; }
"$root/tools/setup.sh"
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
      -DVORTALE_FUZZ=ON >/dev/null
nice ninja -C "$build" "${name}_fuzz"
workroot=$(sed -n 's/^VORTALE_FUZZ_WORK:PATH=//p' "$build/CMakeCache.txt")
work="$workroot/$name-run"
status=0
"$root/fuzz/run.sh" "$build/fuzz/${name}_fuzz" "$root/fuzz/corpus/$name" "$work" \
  -max_total_time="$seconds" -print_final_stats=1 "$@" || status=$?
echo "fuzz.sh: working folder $work"
exit $status
