#!/usr/bin/env bash
# Makes the screenshot of a debugger stop for the guide (doc/debugger_halt.png):
# the window test runs a debug session on a simulated board in a virtual X
# server and photographs the main window beside the debugger window at the
# first stop.
#   scripts/debugger_bildschirmfoto.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/build.ninja" ] || scripts/einrichten.sh "$build"
ninja -C "$build" tv_debugger_fenster_tests
mkdir -p doc
tests/debugger_qt/fenster/xvfb_debugger_halt.sh "$PWD/$build/bin/tv_debugger_fenster_tests" "$PWD/doc/debugger_halt.png"
echo "doc/debugger_halt.png geschrieben"
