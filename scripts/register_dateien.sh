#!/usr/bin/env bash
# Generates the register files data/tv_register/<REG> anew from the device
# includes of the installed assembler (avra), for every controller of
# data/tv_device/atmega_array.txt. Builds the generator into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
ninja -C build tv_register_dateien
build/bin/tv_register_dateien data "$@"
