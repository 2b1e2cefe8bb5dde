#!/usr/bin/env bash
# Builds the suite and starts its shell menu. The work area (drive C: of the
# programs) is $VORTALE_HOME, by default ~/vortale.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$root/build"
work=${VORTALE_HOME:-$HOME/vortale}
mkdir -p "$work"
cd "$work"
exec "$root/build/bin/vortale"
