#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (MinGW-w64) from Debian's own qt6-base source,
# once, into a cache folder outside the clone, with Qt's Russian translation in
# its translations folder; prints the install prefix.
#
#   tools/qt-windows.sh            build if needed, print the prefix on stdout
#   tools/qt-windows.sh --prefix   print the prefix it would use, build nothing
#
# The folder name carries the Qt version and a hash of the options, the
# toolchain and the compiler, so a cache made any other way is never reused.
# It is built in a temporary folder and moved into place only when complete.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$root/cmake/toolchain-mingw64.cmake"
cache_root=${TRUBA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/truba}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# Same version as the host Qt: its moc, rcc and uic build the Windows one.
qt_version=$(dpkg-query -W -f='${source:Version}' libqt6core6 2>/dev/null || true)
if [ -z "$qt_version" ]; then
    echo "qt-windows: the host Qt (libqt6core6) is not installed; run tools/deps.sh windows first." >&2
    exit 1
fi
upstream=${qt_version%%+*}          # 6.4.2+dfsg-10 -> 6.4.2

# Qt's own texts in Russian (the line edits' context menu, the standard
# buttons). The source of Debian's qt6-translations is not on every mirror
# that holds qt6-base, so the catalogue comes from its binary package of the
# same Qt release, as the host has it installed.
translations=/usr/share/qt6/translations
catalogues=(qtbase_ru.qm)
l10n_version=$(dpkg-query -W -f='${Version}' qt6-translations-l10n 2>/dev/null || true)
if [ "${l10n_version%%-*}" != "$upstream" ]; then
    echo "qt-windows: Qt's Russian translation comes from qt6-translations-l10n of Qt $upstream" \
         "(installed: ${l10n_version:-none}); run tools/deps.sh windows, or install that version." >&2
    exit 1
fi

# Into the prefix's translations folder, as a Qt install lays them out; also
# into a cache made before the translations were part of it.
add_translations() {
    local dir=$1/translations name
    mkdir -p "$dir"
    for name in "${catalogues[@]}"; do
        cmp -s "$translations/$name" "$dir/$name" && continue
        cp "$translations/$name" "$dir/.$name.tmp"
        mv "$dir/.$name.tmp" "$dir/$name"
    done
}

options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    # The Debian source drops the tablet header this feature needs.
    -DFEATURE_tabletevent=OFF
    # The window tests use QtTest; the Windows platform plugin needs OpenGL (dynamic).
    -DFEATURE_testlib=ON
)
compiler=$(x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -n1 || true)
key=$( { echo "$qt_version"; printf '%s\n' "${options[@]}"; cat "$toolchain"; echo "$compiler"; } \
       | sha256sum | cut -c1-12)
prefix="$cache_root/qt-$upstream-mingw64-$key"

if [ "${1:-}" = --prefix ]; then
    echo "$prefix"
    exit 0
fi
if [ -x "$prefix/bin/qt-cmake" ] && [ -f "$prefix/.complete" ]; then
    add_translations "$prefix"
    echo "$prefix"
    exit 0
fi
if [ -z "$compiler" ]; then
    echo "qt-windows: x86_64-w64-mingw32-g++-posix not found; run tools/deps.sh windows first." >&2
    exit 1
fi

mkdir -p "$cache_root"
work=$(mktemp -d "$cache_root/.qt-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
log() { echo "qt-windows: $*" >&2; }

# The source, through a private deb-src list for this system's suite; the
# system's own apt sources stay as they are.
# shellcheck source=/dev/null
. /etc/os-release
suite=${VERSION_CODENAME:?}
mirror=$(sed -n 's/^URIs:[[:space:]]*\(\S*\/debian\)[[:space:]]*$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
mirror=${TRUBA_DEBIAN_MIRROR:-${mirror:-http://deb.debian.org/debian}}
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" > "$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
log "fetching the qt6-base $qt_version source from $mirror ($suite)"
if ! apt-get "${apt_opts[@]}" -qq update >"$work/apt.log" 2>&1 \
   || ! (cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only "qt6-base=$qt_version" >>"$work/apt.log" 2>&1); then
    reason=$(grep -m1 -E '^(E|W): ' "$work/apt.log" | sed 's/^[EW]: //; s/[[:space:]]\+/ /g' || true)
    log "could not download the qt6-base source from $mirror (${reason:-apt-get failed}); nothing was cached. Check the network and run 'make windows' again."
    exit 1
fi
(cd "$work" && dpkg-source --no-check -x qt6-base_*.dsc src >/dev/null 2>&1)

log "configuring (Release, shared, without network/sql/dbus/printsupport/concurrent/xml)"
cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$work/install" \
    "${options[@]}" >"$work/configure.log" 2>&1 || { tail -n 30 "$work/configure.log" >&2; exit 1; }

log "building with $jobs jobs (about 1200 steps; 25 to 70 minutes on 2 cores)"
# Ninja's own [done/total] counter, one line in every 25; the compiler's
# warnings go to the log only.
if ! cmake --build "$work/build" --parallel "$jobs" 2>&1 | tee "$work/build.log" \
    | awk '/^\[[0-9]+\/[0-9]+\]/ { n++; if (n % 25 == 0) { print "qt-windows: " $1; fflush() } }' >&2; then
    grep -B2 -A10 -m3 'error' "$work/build.log" >&2 || tail -n 30 "$work/build.log" >&2
    log "the Qt build failed; nothing was cached"
    exit 1
fi
cmake --install "$work/build" >/dev/null
add_translations "$work/install"

touch "$work/install/.complete"
rm -rf "$prefix"
mv "$work/install" "$prefix"
log "done: $prefix ($(du -sh "$prefix" | cut -f1))"
echo "$prefix"
