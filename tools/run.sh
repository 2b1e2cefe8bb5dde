#!/usr/bin/env bash
# Starts the suite's shell menu (vortale) in a window, building the programs
# first (only the programs: no tests, no benchmarks). The work area (drive
# C: of the programs, where vt.cfg and your files go) is $VORTALE_HOME, by
# default ~/vortale.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The programs need a display to open their windows on: say so before
# building for minutes.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (DISPLAY is not set): the programs open windows and need a desktop session." >&2
  echo "run.sh: without one, start a virtual display (Xvfb :1 & export DISPLAY=:1) or run a program" >&2
  echo "        headless from a script: VORTALE_SCRIPT=FILE build/bin/palette_designer (docs/headless-scripts.md)" >&2
  exit 1
fi
case "${DISPLAY:-}" in
  :[0-9]*)
    number=${DISPLAY#:}
    number=${number%%.*}
    if [ ! -S "/tmp/.X11-unix/X$number" ]; then
      echo "run.sh: the display $DISPLAY is not running (no /tmp/.X11-unix/X$number)." >&2
      exit 1
    fi
    ;;
esac

"$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$root/build" programs
work=${VORTALE_HOME:-$HOME/vortale}
mkdir -p "$work"
cd "$work"
echo "run.sh: work area $work"
exec "$root/build/bin/vortale"
