#!/usr/bin/env bash
# Cycle comparison of the runtime routines with avr-gcc's run-time library:
# builds TIVORA (scripts/einrichten.sh), installs gcc-avr and avr-libc when
# they are missing, compiles bench/laufzeit_vergleich.c with avr-gcc -Os for
# the ATmega328P and lets tv_bench_laufzeit measure both in simavr.
#   bench/laufzeit_vergleich.sh [build-folder]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
ordner="${1:-build}"

scripts/einrichten.sh "$ordner"

fehlend=()
for p in gcc-avr avr-libc binutils-avr; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
done
if [ ${#fehlend[@]} -gt 0 ]; then
  echo "Installiere: ${fehlend[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${fehlend[@]}"
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
avr-gcc -Os -mmcu=atmega328p -o "$tmp/vergleich.elf" bench/laufzeit_vergleich.c
avr-objcopy -O ihex -R .eeprom "$tmp/vergleich.elf" "$tmp/vergleich.hex"
avr-nm "$tmp/vergleich.elf" > "$tmp/vergleich.sym"
echo "avr-gcc: $(avr-gcc -dumpversion), -Os, atmega328p"
"$ordner/bin/tv_bench_laufzeit" --gcc-hex "$tmp/vergleich.hex" --gcc-symbole "$tmp/vergleich.sym"
