#!/usr/bin/env bash
# Runs one fuzz target: run.sh BINARY SEEDS WORKDIR [libFuzzer options].
# WORKDIR is made afresh: WORKDIR/drive is the target's current folder (its
# drive C:), new inputs go to WORKDIR/corpus, a failing input is saved as
# WORKDIR/crash-*. The seed folder is only read.
set -euo pipefail
bin=$1
seeds=$2
work=$3
shift 3
rm -rf "$work"
mkdir -p "$work/corpus" "$work/drive"
cd "$work/drive"
exec "$bin" -artifact_prefix="$work/" "$@" "$work/corpus" "$seeds"
