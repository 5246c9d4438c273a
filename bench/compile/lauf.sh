#!/bin/sh
# Compile benchmark: builds tivc and the benchmark driver in a Release build
# folder, then measures the compile road on generated programs of 1,000 and
# 5,000 lines and of the largest size the statement table takes.
#
#   bench/compile/lauf.sh [--build=ORDNER] [--laeufe=N] [--ordner=DIR] [--behalten]
#
# --build names the build folder (default build-release beside the sources);
# the other options go to tv_bench_uebersetzung.
set -e
wurzel=$(cd "$(dirname "$0")/../.." && pwd)
build="$wurzel/build-release"
for a in "$@"; do
  case "$a" in
    --build=*) build="${a#--build=}" ;;
  esac
done
weiter=""
for a in "$@"; do
  case "$a" in
    --build=*) ;;
    *) weiter="$weiter $a" ;;
  esac
done

cmake -S "$wurzel" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target tivc tv_programm_erzeugen tv_bench_uebersetzung
# shellcheck disable=SC2086
exec "$build/bin/tv_bench_uebersetzung" $weiter
