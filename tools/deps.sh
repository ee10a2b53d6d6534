#!/usr/bin/env bash
# Installs the Debian packages of one group. As root it runs apt-get; otherwise
# it prints the exact command to run as root and fails.
#
# usage: tools/deps.sh run    building and running the program
#        tools/deps.sh deb    the above, plus what cpack needs for the .deb
#        tools/deps.sh test   the above, plus the tests, sanitizers, fuzzing
#                             and the packaging checks (the default)
#        tools/deps.sh lint   the formatters and linters of make format-check
#        tools/deps.sh windows  the cross-build for Windows and Wine
#        tools/deps.sh cross    the cross-build for arm64 and s390x Linux and qemu-user
#        tools/deps.sh web      the web page: emscripten, and Chromium for its tests
#        tools/deps.sh --list GROUP   print the group's packages, one a line

# The groups' arrays are read by name (local -n), which shellcheck cannot follow.
# shellcheck disable=SC2034
set -euo pipefail

# A group NAME is the list NAME_packages, plus the packages of every group in
# NAME_includes.
run_packages=(
    # build
    cmake make g++ pkg-config
    # the release notes the package ships, made from CHANGELOG.md at configure time
    python3
    # the window, and the X connection checked before Qt starts
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxcb1-dev
    # the font the fixed layout is measured in; Qt's own texts in the user's language
    fonts-liberation qt6-translations-l10n
    # the window in a Wayland session without an X display
    qt6-wayland
)
run_includes=()

# cpack's .deb: its dependency scan (dpkg-shlibdeps) and the file type check.
deb_packages=(dpkg-dev file)
deb_includes=(run)

test_packages=(
    # tests and benchmarks
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    # end-to-end runs on a virtual display
    xvfb xauth xdotool xclip x11-utils x11-apps faketime locales
    # Windows resource check, desktop file checks
    binutils-mingw-w64-i686 desktop-file-utils appstream
    # packaging checks: the version block reader, the Debian package checker
    python3 lintian
    # sanitizers and fuzzing
    clang libclang-rt-14-dev
    libboost-dev llvm-14  # exact number reference for the golden table and fuzzers; fuzz coverage report
    # openbox and AT-SPI stories
    openbox dbus at-spi2-core python3-pyatspi
    # stories under GNOME's compositor, headless, with its Xwayland
    mutter xwayland
    # a real spreadsheet opening and saving an order file; peak memory of the order benchmark
    libreoffice-calc time
)
test_includes=(deb)

# make format-check and make format: C++, Python and shell; Node.js and npm
# for Prettier and ESLint, which come from the npm registry
# (tools/package-lock.json), not from Debian.
lint_packages=(clang-format black flake8 shellcheck nodejs npm)
lint_includes=()

# Cross-building for Windows and running it under Wine (make windows,
# make test-windows, make test-windows-core). The host Qt of the run group
# lends its moc, rcc and uic to the Windows Qt built from Debian's source.
windows_packages=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 ninja-build googletest
    wine64 nsis dpkg-dev python3
    # the program checks on a virtual display; the context menu read off the
    # screen in English and Russian
    xvfb xdotool xclip x11-utils x11-apps tesseract-ocr tesseract-ocr-rus
)
windows_includes=(run)

# The core suites for arm64 and big-endian s390x Linux, run under qemu-user
# (make test-cross). No Qt: nothing of the run group.
cross_packages=(
    cmake make ninja-build googletest
    g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user
)
cross_includes=()

# The web page (make web, make test-web): the core in WebAssembly with
# Debian's emscripten (its node is the machine's Node.js), the core suites
# under Node, the page in Chromium, WebKit and Firefox. axe-core,
# puppeteer-core and Lighthouse come from the npm registry
# (tests/web/package-lock.json), not from Debian.
web_packages=(
    cmake make ninja-build googletest emscripten
    chromium chromium-driver python3 python3-selenium
    # the site's Brotli copies
    python3-brotli
    # the page in WebKit (MiniBrowser on Xvfb, in the locales the tests use)
    # and in Firefox ESR (driven by puppeteer-core from npm)
    webkit2gtk-driver xvfb xauth locales firefox-esr
    # the printed order's text (pdftotext)
    poppler-utils
)
web_includes=()

group_packages() {
    local group=$1 included
    local -n own="${group}_packages" includes="${group}_includes"
    for included in "${includes[@]}"; do
        group_packages "$included"
    done
    printf '%s\n' "${own[@]}"
}

usage() {
    echo "usage: $0 [--list] GROUP, GROUP one of: $(compgen -A variable | sed -n 's/_packages$//p' | tr '\n' ' ')" >&2
    exit 2
}

list=false
if [ "${1:-}" = --list ]; then
    list=true
    shift
fi
group=${1:-test}
if ! [[ $group =~ ^[a-z]+$ ]] || ! declare -p "${group}_packages" &>/dev/null; then
    usage
fi
mapfile -t packages < <(group_packages "$group")
if $list; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

# One dpkg-query for the whole list (it fails when it knows a name not at all).
declare -A installed=()
while read -r name status; do
    [ "$status" = installed ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
    # A Node.js from elsewhere (NodeSource) brings its own npm, and conflicts
    # with Debian's.
    [ "$p" = npm ] && command -v npm >/dev/null && continue
    [ -n "${installed[$p]:-}" ] || [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Install them as root (su -, or sudo where it is set up):" >&2
        echo "  apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
fi

# The end-to-end tests start the program with a Russian locale.
if [ "$group" = test ] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
    if [ "$(id -u)" -eq 0 ]; then
        sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >> /etc/locale.gen
        locale-gen >/dev/null
    else
        echo "Note: the ru_RU.UTF-8 locale is missing; its end-to-end test will be skipped." >&2
    fi
fi
