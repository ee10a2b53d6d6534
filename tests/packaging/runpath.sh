#!/usr/bin/env bash
# Installs the build as a package would (DESTDIR, prefix /usr) and checks that
# the installed program carries no RPATH or RUNPATH: it links only system
# libraries, and a distribution strips such search paths.
#
# usage: runpath.sh CMAKE BUILD_DIR WORK_DIR
set -euo pipefail
cmake=$1 build=$2 work=$3

command -v readelf >/dev/null || { echo "readelf is missing (package binutils)"; exit 1; }
rm -rf "$work"
DESTDIR=$work "$cmake" --install "$build" --prefix /usr >/dev/null
program=$work/usr/bin/truba
[ -x "$program" ] || { echo "FAIL: usr/bin/truba was not installed"; exit 1; }

paths=$(readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)' || true)
if [ -n "$paths" ]; then
    echo "FAIL: the installed program carries a library search path:"
    echo "$paths"
    exit 1
fi
echo "the installed usr/bin/truba has no RPATH or RUNPATH"
