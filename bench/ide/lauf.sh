#!/usr/bin/env bash
# Builds and runs the benchmarks of the development environment (start-up;
# compiling through the window and typing in a large source), in a real X
# server (Xvfb) when one can be started, otherwise offscreen.
#   bench/ide/lauf.sh [zeilen] [laeufe]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/einrichten.sh build >/dev/null
ninja -C build tv_bench_ide_start tv_bench_ide_editor >/dev/null
laeufe="${2:-10}"
if command -v xvfb-run >/dev/null; then
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x900x24" build/bin/tv_bench_ide_start "$@"
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x900x24" build/bin/tv_bench_ide_editor "$laeufe"
fi
QT_QPA_PLATFORM=offscreen build/bin/tv_bench_ide_start "$@"
QT_QPA_PLATFORM=offscreen build/bin/tv_bench_ide_editor "$laeufe"
