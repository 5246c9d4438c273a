#!/usr/bin/env bash
# Runs journeys of tv_reisen_tests in a real X server of their own (Xvfb,
# 1600 x 1000), with a home and runtime folder of their own; the pictures go
# to the given folder.
#   tests/reisen/xvfb_reise.sh <tv_reisen_tests> <bilder-ordner> [gtest-filter]
set -euo pipefail
tests=$1; bilder=$2; filter=${3:-*}

. "$(dirname "$0")/../xvfb_umgebung.sh"
mkdir -p "$bilder"
bilder=$(cd "$bilder" && pwd)

export TIVORA_REISE_BILDER="$bilder" QT_QPA_PLATFORM=xcb
im_x_server 1600x1000x24 "$tests" --gtest_filter="$filter"
