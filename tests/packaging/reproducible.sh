#!/usr/bin/env bash
# The same source gives the same .deb, byte for byte, wherever it is built.
#
# Packs the build folder under test with cpack, copies its source (new file
# dates) into another folder, configures it the same way with the build folder
# outside that copy, lets cpack build the program there and pack it, and
# compares the two packages with cmp. Also checks the package dates: the last
# commit's time in a git checkout, else noon UTC of the newest release in
# CHANGELOG.md. The copy has no .git, so it gets the checkout's commit time as
# SOURCE_DATE_EPOCH, as a distribution's build would pass it.
#
# Builds the program once more (about 3 minutes on 2 cores).
#
# usage: reproducible.sh CMAKE SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
cmake=$1 source=$(realpath "$2") build=$(realpath "$3") work=$4
cpack=$(dirname "$cmake")/cpack

for tool in "$cpack" dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/deps.sh deb installs it)"; exit 1; }
done
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

pack() {  # BUILD OUT: cpack into OUT, the .deb's path on stdout
    "$cpack" --config "$1/CPackConfig.cmake" -G DEB -B "$2" >"$2.log" 2>&1 ||
        { cat "$2.log" >&2; echo "FAIL: cpack failed for $1" >&2; return 1; }
    local debs=("$2"/*.deb)
    [ -f "${debs[0]}" ] || { echo "FAIL: cpack wrote no .deb for $1" >&2; return 1; }
    echo "${debs[0]}"
}

# The date cpack is to give: the last commit's, else the newest release's.
if [ -e "$source/.git" ] && epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null); then
    dated_by="the last commit"
else
    newest=$(sed -n 's/^## *[0-9][0-9.]* *- *\([0-9-]*\) *$/\1/p' "$source/CHANGELOG.md" | head -n 1)
    epoch=$(date -u -d "$newest 12:00" +%s)
    dated_by="the newest release in CHANGELOG.md ($newest)"
fi

first=$(unset SOURCE_DATE_EPOCH; pack "$build" "$work/first")

# The copy: the files git knows in their present state (or the whole tree
# but the build folder), with the time of copying as their date.
copy=$work/elsewhere/truba
mkdir -p "$copy"
if [ -e "$source/.git" ]; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -cf -) | tar -C "$copy" --touch -xf -
else
    (cd "$source" && tar --exclude=./.git --exclude="./$(realpath --relative-to="$source" "$build")" -cf - .) |
        tar -C "$copy" --touch -xf -
fi

flags=(-G "$(cache CMAKE_GENERATOR)"
    -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)"
    -DCMAKE_CXX_COMPILER="$(cache CMAKE_CXX_COMPILER)"
    -DCMAKE_CXX_FLAGS="$(cache CMAKE_CXX_FLAGS)"
    -DCMAKE_EXE_LINKER_FLAGS="$(cache CMAKE_EXE_LINKER_FLAGS)"
    -DTRUBA_HARDENING="$(cache TRUBA_HARDENING)"
    -DTRUBA_PACKAGE_MAINTAINER="$(cache TRUBA_PACKAGE_MAINTAINER)"
    -DTRUBA_BUILD_TESTS=OFF -DTRUBA_BUILD_BENCHMARKS=OFF)
"$cmake" -S "$copy" -B "$work/elsewhere/build" "${flags[@]}" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; echo "FAIL: the copy does not configure"; exit 1; }
second=$(export SOURCE_DATE_EPOCH=$epoch; pack "$work/elsewhere/build" "$work/second")

status=0
# Every member of the package and every file in it dated SOURCE_DATE_EPOCH.
want=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M')
dates=$(TZ=UTC dpkg-deb -c "$first" | awk '{print $4, $5}' | sort -u)
if [ "$dates" != "$want" ]; then
    echo "FAIL: the files of $(basename "$first") are dated ${dates//$'\n'/ }, not $want ($dated_by)"
    status=1
fi

if cmp "$first" "$second"; then
    echo "the same .deb from $build and from a copy built in $work/elsewhere ($(stat -c %s "$first") bytes, dated $want, $dated_by)"
else
    status=1
    echo "FAIL: the two packages differ; what differs inside:"
    for side in first second; do
        mkdir -p "$work/$side.x"
        deb=$first; [ $side = second ] && deb=$second
        dpkg-deb -R "$deb" "$work/$side.x"
    done
    diff -r "$work/first.x" "$work/second.x" || true
    diff <(TZ=UTC dpkg-deb -c "$first") <(TZ=UTC dpkg-deb -c "$second") || true
fi
exit $status
