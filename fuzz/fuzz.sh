#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time, a few side
# by side.
#
#   fuzz/fuzz.sh [seconds per target, default 60]
#
# Targets: quelle_fuzz and programm_fuzz (the compiler), einstellungen_fuzz,
# tabellen_fuzz, fuse_fuzz, hilfe_fuzz, debug_empfang_fuzz and avrdude_fuzz
# (the readers; doc/fuzzing.md says what each one feeds).
#
# Environment:
#   TIVORA_FUZZ_BUILD     build folder            (default: build-fuzz)
#   TIVORA_FUZZ_FUNDE     folder for the findings (default: <build folder>/funde)
#   TIVORA_FUZZ_JOBS      worker processes per target (default: 1)
#   TIVORA_FUZZ_NUR       run only these targets (names separated by blanks)
#   TIVORA_FUZZ_PARALLEL  targets running at once (default: 3)
#
# Findings (crashes, hangs over 10 s, memory over the limit, leaks,
# sanitizer reports and broken promises of the readers) land as input files
# in <funde>/<target>/, the fuzzer's output in <funde>/<target>.log. A
# finding replays with
#   <build folder>/bin/<target> <file>
# The exit status is 1 when a run left a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
wurzel=$(pwd)

sekunden=${1:-60}
if ! [[ "$sekunden" =~ ^[0-9]+$ ]] || [ "$sekunden" -lt 1 ]; then
  echo "Aufruf: fuzz/fuzz.sh [Sekunden je Ziel]" >&2
  exit 64
fi
bau=${TIVORA_FUZZ_BUILD:-build-fuzz}
funde=${TIVORA_FUZZ_FUNDE:-$bau/funde}
jobs=${TIVORA_FUZZ_JOBS:-1}
parallel=${TIVORA_FUZZ_PARALLEL:-3}
leser=(einstellungen_fuzz tabellen_fuzz fuse_fuzz hilfe_fuzz debug_empfang_fuzz avrdude_fuzz)
ziele=(quelle_fuzz programm_fuzz "${leser[@]}")
[ -n "${TIVORA_FUZZ_NUR:-}" ] && read -r -a ziele <<< "$TIVORA_FUZZ_NUR"

# --- Build ----------------------------------------------------------------
cmake_optionen=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
                -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIVORA_SANITIZE=ON -DTIVORA_FUZZ=ON)
if ! grep -q 'TIVORA_FUZZ' CMakeLists.txt; then
  # The top-level file does not add the fuzz folder yet: read its list file
  # at the end of the top-level directory, from a project include.
  mkdir -p "$bau"
  cat > "$bau/fuzz_einbinden.cmake" <<EOF
cmake_language(DEFER CALL include "$wurzel/fuzz/CMakeLists.txt")
EOF
  cmake_optionen+=(-DCMAKE_PROJECT_INCLUDE="$wurzel/$bau/fuzz_einbinden.cmake")
else
  cmake_optionen+=(-UCMAKE_PROJECT_INCLUDE)
fi
cmake -S . -B "$bau" -G Ninja "${cmake_optionen[@]}" >/dev/null
ninja -C "$bau" "${ziele[@]}"

# --- Seeds ----------------------------------------------------------------
# quelle_fuzz: every source file as it is; programm_fuzz: every main source
# with the include files it names appended after "//==> name" lines.
saat="$bau/saat"
rm -rf "$saat"
mkdir -p "$saat/quelle_fuzz" "$saat/programm_fuzz"
mapfile -t quellen < <(find examples tests/fixtures fuzz/korpus -type f \( -name '*.pas' -o -name '*.PAS' \) | sort)
for q in "${quellen[@]}"; do
  name=$(echo "$q" | tr '/' '_')
  cp "$q" "$saat/quelle_fuzz/$name"
  {
    cat "$q"
    ordner=$(dirname "$q")
    { grep -a '^[[:space:]]*{\$I ' "$q" || true; } | sed -e 's/^[[:space:]]*{\$I //' -e 's/}[[:space:]]*$//' -e 's/\r$//' |
      sort -u | while IFS= read -r inc; do
        if [ -f "$ordner/$inc" ]; then
          printf '\n//==> %s\n' "$inc"
          cat "$ordner/$inc"
        fi
      done
  } > "$saat/programm_fuzz/$name"
done
# The readers: the hand-made cases in fuzz/korpus/<target>/, and the
# shipped files with the selector byte their target expects in front.
for ziel in "${leser[@]}"; do
  mkdir -p "$saat/$ziel"
  [ -d "fuzz/korpus/$ziel" ] && cp fuzz/korpus/"$ziel"/* "$saat/$ziel/"
done
mit_vorsatz() {  # selector, file, target
  { printf '%s' "$1"; cat "$2"; } > "$saat/$3/$(echo "$2" | tr '/' '_')"
}
mit_vorsatz 0 data/tv_device/atmega_array.txt tabellen_fuzz
mit_vorsatz 1 data/tv_prommer/prommer_array.txt tabellen_fuzz
mit_vorsatz 2 data/tv_device/board_array.txt tabellen_fuzz
for f in data/tv_device/fuse/*; do mit_vorsatz 3 "$f" fuse_fuzz; done
{ printf 'FOR\n'; cat data/tv_html/help_index.txt; } > "$saat/hilfe_fuzz/help_index.txt"

# --- Runs -----------------------------------------------------------------
# The targets' working folders: in memory where the system has such a
# folder, since the help index is written through fsync on every run.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
laufen() {  # target
  local ziel=$1 korpus="$bau/korpus/$1" max_len=16384 woerter=fuzz/tivora.dict
  mkdir -p "$korpus" "$funde/$ziel"
  [ "$ziel" = programm_fuzz ] && max_len=32768
  if [ -f "fuzz/$ziel.dict" ]; then woerter="fuzz/$ziel.dict"; max_len=8192; fi
  echo "Starte $ziel fuer $sekunden s (Funde in $funde/$ziel)"
  "$bau/bin/$ziel" "$korpus" "$saat/$ziel" \
    -dict="$woerter" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=3072 \
    -malloc_limit_mb=3072 -max_len="$max_len" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 \
    -ignore_ooms=1 -artifact_prefix="$funde/$ziel/" -print_final_stats=1 \
    > "$funde/$ziel.log" 2>&1
}
pids=()
for ziel in "${ziele[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  laufen "$ziel" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

status=0
for ziel in "${ziele[@]}"; do
  anzahl=$(find "$funde/$ziel" -type f | wc -l)
  echo "$ziel: $anzahl Fund(e) in $funde/$ziel; Protokoll $funde/$ziel.log"
  [ "$anzahl" -gt 0 ] && status=1
done
exit $status
