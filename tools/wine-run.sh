#!/usr/bin/env bash
# Runs a Windows program under Wine (Debian's wine64) in the project's own
# prefix, with the MinGW runtime DLLs on its path. Used by ctest as the
# emulator of the Windows build, and by the Windows program checks.
#
#   tools/wine-run.sh [--qt-prefix=DIR] PROGRAM.exe [ARGS...]
#   tools/wine-run.sh --init        prepare the prefix only
#
# --qt-prefix puts the DLLs and plugins of a Qt built for Windows within reach.
set -euo pipefail

to_windows_path() { echo "Z:${1//\//\\}"; }

qt_prefix=
init_only=
case "${1:-}" in
    --qt-prefix=*) qt_prefix=${1#--qt-prefix=}; shift ;;
    --init) init_only=1; shift ;;
esac

export WINEPREFIX=${TRUBA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/truba/wine64}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

# Debian's wine64 package, without the wrapper scripts of the 'wine' package.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[ -x "$wine" ] || { echo "wine-run: $wine not found; run tools/deps.sh windows first." >&2; exit 1; }

runtime_dir=$(dirname "$(x86_64-w64-mingw32-gcc-posix -print-file-name=libstdc++-6.dll)")
pthread_dir=/usr/x86_64-w64-mingw32/lib
WINEPATH="$(to_windows_path "$runtime_dir");$(to_windows_path "$pthread_dir")${WINEPATH:+;$WINEPATH}"
export WINEPATH
if [ -n "$qt_prefix" ]; then
    WINEPATH="$(to_windows_path "$qt_prefix/bin");$WINEPATH"
    export QT_PLUGIN_PATH
    QT_PLUGIN_PATH=$(to_windows_path "$qt_prefix/plugins")
fi

# The first run makes the prefix and starts the server; parallel test runs
# wait for both rather than start them side by side.
mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine-run: preparing the Wine prefix $WINEPREFIX (once)" >&2
        DISPLAY='' "$wine" wineboot --init >"$WINEPREFIX.log" 2>&1 || true
        "$wineserver" -w
        [ -f "$WINEPREFIX/system.reg" ] || { echo "wine-run: wineboot failed, see $WINEPREFIX.log" >&2; exit 1; }
    fi
    # The server and Wine's own background processes with nothing attached:
    # started by the program, they would hold its output pipe open for as
    # long as they live, and ctest would wait for them.
    if ! pgrep -u "$(id -u)" -x wineserver64 >/dev/null; then
        "$wineserver" -p30 </dev/null >/dev/null 2>&1 || true
        "$wine" cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
    fi
) 9>"$WINEPREFIX.lock"

[ -z "$init_only" ] || exit 0
exec "$wine" "$@"
