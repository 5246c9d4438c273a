#!/usr/bin/env bash
# Benchmarks of the development environment. Builds them with tivora and
# tivc in a Release build folder (build-release beside the sources) and runs
# them in a real X server (Xvfb) when xvfb-run is there, otherwise offscreen:
#
#   start        exec of tivora until the main window is painted with a
#                1,000-line source (goal < 1 s), memory after the start
#   kompilieren  click on "Kompilieren" until the ASM tab is filled, against
#                tivc on the same program, 1,000 and 10,000 lines
#                (goal: the window adds less than 20 %)
#   editor       loading a 10,000-line source and a 100,000-line trace to
#                the first paint, paging through the trace, typing
#   debugger     stop to the last of 20 watched values at 9600 and 115200 baud
#
#   bench/ide/lauf.sh [--build=ORDNER] [--laeufe=N] [start|kompilieren|editor|debugger ...]
#
# Without names all four run. Each prints its figures and whether its goal
# is met; the exit status is 2 when a goal was missed, 1 when a benchmark
# failed. The machine's load is printed with the figures: on a busy machine
# compare the medians and the paired ratios, not single runs.
set -uo pipefail
wurzel=$(cd "$(dirname "$0")/../.." && pwd)
build="$wurzel/build-release"
laeufe=10
namen=()
for a in "$@"; do
  case "$a" in
    --build=*) build="${a#--build=}" ;;
    --laeufe=*) laeufe="${a#--laeufe=}" ;;
    start|kompilieren|editor|debugger) namen+=("$a") ;;
    *) echo "Aufruf: bench/ide/lauf.sh [--build=ORDNER] [--laeufe=N] [start|kompilieren|editor|debugger ...]" >&2
       exit 64 ;;
  esac
done
[ ${#namen[@]} -eq 0 ] && namen=(start kompilieren editor debugger)

cmake -S "$wurzel" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
cmake --build "$build" --target tivora tivc tv_bench_ide_start tv_bench_ide_kompilieren tv_bench_ide_editor \
  tv_bench_ide_debugger >/dev/null || exit 1

auf_dem_bildschirm() {
  if command -v xvfb-run >/dev/null; then
    env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x900x24" "$@"
  else
    QT_QPA_PLATFORM=offscreen "$@"
  fi
}

status=0
for n in "${namen[@]}"; do
  echo "== $n ($(nproc) Kerne, Last $(cut -d' ' -f1-3 /proc/loadavg))"
  case "$n" in
    start) auf_dem_bildschirm "$build/bin/tv_bench_ide_start" 1000 "$laeufe" ;;
    kompilieren) auf_dem_bildschirm "$build/bin/tv_bench_ide_kompilieren" "$laeufe" 1000 10000 ;;
    editor) auf_dem_bildschirm "$build/bin/tv_bench_ide_editor" "$laeufe" 200 ;;
    debugger) auf_dem_bildschirm "$build/bin/tv_bench_ide_debugger" $((laeufe * 2)) ;;
  esac
  rc=$?
  if [ $rc -ne 0 ] && [ $status -ne 1 ]; then status=$rc; fi
  echo
done
exit $status
