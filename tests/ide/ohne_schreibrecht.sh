#!/usr/bin/env bash
# Runs the window tests that need a user without write permission
# (Ohne_Schreibrecht.*). For root, permission bits stop no write, so as root
# the tests run as the user nobody: setpriv drops root, every group and every
# capability. Any other user runs them as it is. Exit code 77 (skipped) only
# when that cannot be done: no setpriv, or nobody may not read the tests or
# the source tree.
#   tests/ide/ohne_schreibrecht.sh <tv_ide_tests> <source-folder>
set -euo pipefail
tests=$1; quelle=$2
filter='Ohne_Schreibrecht.*'

if [ "$(id -u)" -ne 0 ]; then
  exec "$tests" --gtest_filter="$filter"
fi
if ! command -v setpriv >/dev/null; then
  echo "setpriv fehlt: die Faelle ohne Schreibrecht werden uebersprungen"
  exit 77
fi
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all)
if ! "${nobody[@]}" test -x "$tests" || ! "${nobody[@]}" test -r "$quelle/data/tv_device"; then
  echo "der Benutzer nobody darf $tests oder $quelle nicht lesen: die Faelle ohne Schreibrecht werden uebersprungen"
  exit 77
fi

# A home and temporary folder the user nobody may write.
heim=$(mktemp -d)
trap 'rm -rf "$heim"' EXIT
chown 65534:65534 "$heim"
"${nobody[@]}" env HOME="$heim" TMPDIR="$heim" "$tests" --gtest_filter="$filter"
