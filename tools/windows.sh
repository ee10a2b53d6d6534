#!/usr/bin/env bash
# The Windows build, cross-compiled here with MinGW-w64 and run under Wine.
#
#   tools/windows.sh core      the core suites and truba-calc.exe for Windows, run under
#                              Wine (no Qt); truba-calc.exe must write the Linux build's
#                              bytes for the order of tests/data (the ctest OrderGolden)
#   tools/windows.sh package   Qt for Windows (cached), truba.exe, truba-calc.exe, the ZIP
#                              and the installer
#   tools/windows.sh test      package, then every suite and the program checks under Wine,
#                              truba-calc.exe from the ZIP among them
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
wine_run="$root/tools/wine-run.sh"

core() {
    local dir=${BUILD_DIR_WINDOWS_CORE:-build-windows-core}
    cmake --preset windows-core -B "$dir"
    cmake --build "$dir" -j "$jobs"
    "$wine_run" --init
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
    tests/windows/qt_cache_offline.sh
}

package() {
    local qt dir=${BUILD_DIR_WINDOWS:-build-windows}
    qt=$(tools/qt-windows.sh)
    # The preset takes Qt's toolchain (find paths, host tools) from this
    # prefix, as its qt-cmake would, and chains ours after it.
    TRUBA_QT_WINDOWS=$qt cmake --preset windows -B "$dir"
    cmake --build "$dir" -j "$jobs"
    (cd "$dir" && cpack)
    echo "Windows packages:"
    ls -l "$dir"/truba-*-win64.zip "$dir"/truba-*-win64.exe
}

test_all() {
    local dir=${BUILD_DIR_WINDOWS:-build-windows}
    package
    "$wine_run" --init
    # Wine draws the window suites' windows on a private X server.
    xvfb-run -a -s "-screen 0 1024x768x24" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
    python3 tests/windows/wine_program.py --zip "$dir"/truba-*-win64.zip \
        --installer "$dir"/truba-*-win64.exe
}

case "${1:-}" in
    core) core ;;
    package) package ;;
    test) test_all ;;
    *) echo "usage: $0 core|package|test" >&2; exit 2 ;;
esac
