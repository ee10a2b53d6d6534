#!/usr/bin/env bash
# Installs the build as a package would (DESTDIR, prefix /usr) and checks that
# the installed programs carry no RPATH or RUNPATH: they link only system
# libraries, and a distribution strips such search paths.
#
# usage: runpath.sh CMAKE BUILD_DIR WORK_DIR
set -euo pipefail
cmake=$1 build=$2 work=$3

command -v readelf >/dev/null || { echo "readelf is missing (package binutils)"; exit 1; }
rm -rf "$work"
DESTDIR=$work "$cmake" --install "$build" --prefix /usr >/dev/null
status=0
for name in truba truba-calc; do
    program=$work/usr/bin/$name
    [ -x "$program" ] || { echo "FAIL: usr/bin/$name was not installed"; status=1; continue; }
    paths=$(readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)' || true)
    if [ -n "$paths" ]; then
        echo "FAIL: the installed usr/bin/$name carries a library search path:"
        echo "$paths"
        status=1
    fi
done
[ $status -eq 0 ] && echo "the installed usr/bin/truba and usr/bin/truba-calc have no RPATH or RUNPATH"
exit $status
