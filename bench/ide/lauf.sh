#!/usr/bin/env bash
# Builds and runs the start-up benchmark of the development environment, in
# a real X server (Xvfb) when one can be started, otherwise offscreen.
#   bench/ide/lauf.sh [zeilen] [laeufe]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/einrichten.sh build >/dev/null
ninja -C build tv_bench_ide_start >/dev/null
if command -v xvfb-run >/dev/null; then
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x900x24" build/bin/tv_bench_ide_start "$@"
fi
QT_QPA_PLATFORM=offscreen build/bin/tv_bench_ide_start "$@"
