#!/usr/bin/env bash
# Builds the .deb with cpack, installs it with apt-get on this machine, runs
# the order command, starts the program as its menu entry says on a virtual X
# display, checks its window shows and it keeps running, then removes the
# package. Changes the system:
# root only, opt-in (cmake -DTRUBA_TEST_DEB=ON, ctest -L deb).
#
# usage: deb_smoke.sh [BUILD_DIR] [VERSION]
set -euo pipefail
build=$(realpath "${1:-build}")
version=${2:-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")}
id=io.github.truba.calculator
title='труба: калькулятор'

if [ "$(id -u)" -ne 0 ]; then
    echo "deb_smoke.sh installs a system package: run it as root"; exit 77
fi
if dpkg-query -W -f='${db:Status-Status}' truba 2>/dev/null | grep -qx installed; then
    echo "truba is already installed; remove it first (apt-get remove -y truba)"; exit 1
fi

(cd "$build" && cpack -G DEB)
deb=$build/truba_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "cpack wrote no $deb"; exit 1; }

export DEBIAN_FRONTEND=noninteractive
trap 'apt-get remove -y -qq truba >/dev/null || true' EXIT
apt-get install -y -qq "$deb"

status=0
fail() { echo "FAIL: $*"; status=1; }

depends=$(dpkg-query -W -f='${Depends}' truba)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 qt6-qpa-plugins fonts-liberation; do
    [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] ||
        fail "Depends lacks $lib"
done
recommends=$(dpkg-query -W -f='${Recommends}' truba)
[[ ", $recommends," == *", qt6-wayland,"* ]] || fail "Recommends lacks qt6-wayland: $recommends"
for f in /usr/bin/truba /usr/bin/truba-calc /usr/share/applications/$id.desktop \
         /usr/share/icons/hicolor/48x48/apps/$id.png /usr/share/icons/hicolor/scalable/apps/$id.svg \
         /usr/share/metainfo/$id.metainfo.xml /usr/share/man/man1/truba.1.gz /usr/share/man/man1/truba-calc.1.gz \
         /usr/share/doc/truba/copyright /usr/share/doc/truba/changelog.gz; do
    dpkg -L truba | grep -qxF "$f" || fail "the package does not own $f"
    [ -e "$f" ] || fail "$f is not on disk"
done

# The order command on the PATH, as a user types it.
truba-calc -a 57 -s 3,5 -l 12 | grep -q ';55,4;55,4;' || fail "truba-calc does not give 55,4 kg for 12 m of 57 x 3,5"

# The command of the menu entry, as a desktop would start it (no file to open).
command=$(sed -n 's/^Exec=//p' /usr/share/applications/$id.desktop | sed 's/ %[fFuUick]//g')
[ -n "$command" ] || fail "the menu entry has no Exec line"

# The real X11 plugin from the package's dependencies, not the test's offscreen one.
unset QT_QPA_PLATFORM
# The script in single quotes runs in the inner bash, with its own arguments.
# shellcheck disable=SC2016
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    $2 & pid=$!
    if ! timeout 30 xdotool search --sync --onlyvisible --name "$1" >/dev/null; then
        echo "FAIL: no window titled \"$1\" appeared"; kill $pid 2>/dev/null; exit 1
    fi
    sleep 2
    if ! kill -0 $pid 2>/dev/null; then
        wait $pid; echo "FAIL: $2 exited (status $?) after its window showed"; exit 1
    fi
    kill $pid; wait $pid 2>/dev/null || true
    echo "\"$2\", the menu entry command, showed its window and kept running"
' _ "$title" "$command" || status=1

exit $status
