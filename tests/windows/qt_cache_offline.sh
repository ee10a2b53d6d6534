#!/usr/bin/env bash
# tools/qt-windows.sh with its Debian archive out of reach: one clear line
# saying what failed and how to retry, a failing exit, and no cache left behind
# that a later run would trust.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT

# Port 9 (discard) on loopback: refused at once, nothing leaves the machine.
if TRUBA_CACHE_DIR="$cache" TRUBA_DEBIAN_MIRROR=http://127.0.0.1:9/debian \
        "$root/tools/qt-windows.sh" >"$cache.out" 2>"$cache.err"; then
    echo "FAIL: the Qt build reported success without its source"; exit 1
fi
grep -q "could not download the qt6-base source from http://127.0.0.1:9/debian" "$cache.err" \
    || { echo "FAIL: no clear message:"; cat "$cache.err"; exit 1; }
grep -q "run 'make windows' again" "$cache.err" || { echo "FAIL: no retry advice"; exit 1; }
[ ! -s "$cache.out" ] || { echo "FAIL: printed a Qt prefix:"; cat "$cache.out"; exit 1; }
left=$(find "$cache" -mindepth 1 | head -n 5)
[ -z "$left" ] || { echo "FAIL: left behind in the cache: $left"; exit 1; }
rm -f "$cache.out" "$cache.err"
echo "qt-windows without its archive: clear message, nothing cached"
