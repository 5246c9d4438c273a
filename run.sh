#!/usr/bin/env bash
# Sets up and builds TIVORA, then compiles the shipped example program with
# the console compiler and shows its messages.
set -euo pipefail
cd "$(dirname "$0")"
scripts/einrichten.sh build
build/bin/tivc examples/empty.pas
