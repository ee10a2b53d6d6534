#!/usr/bin/env bash
# Builds the .deb with cpack into a directory of its own and runs Debian's
# package checker on it: any error or warning, pedantic included, fails.
#
# usage: lintian.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1 work=$2

for tool in lintian dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/deps.sh test installs it)"; exit 1; }
done

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
debs=("$work"/*.deb)
[ -f "${debs[0]}" ] || { echo "cpack wrote no .deb"; cat "$work/cpack.log"; exit 1; }

# Overrides would hide what a distribution's checker reports, so none are used.
report=$(lintian --pedantic --display-info --tag-display-limit 0 --no-override \
    --fail-on none "${debs[@]}" 2>&1 | grep -v 'running with root privileges' || true)
[ -n "$report" ] && echo "$report"
if grep -q '^[EW]: ' <<<"$report"; then
    echo "FAIL: lintian reports errors or warnings on $(basename "${debs[0]}")"
    exit 1
fi
echo "lintian: no error or warning on $(basename "${debs[0]}")"
