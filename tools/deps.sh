#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. As root it runs
# apt-get; otherwise it prints the exact command and fails.
set -euo pipefail

packages=(
    # build
    cmake make g++ pkg-config
    # tests and benchmarks
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    # the window
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev fonts-liberation
    # end-to-end runs on a virtual display
    xvfb xauth xdotool xclip x11-utils x11-apps faketime locales
    # Windows resource check, desktop file checks
    binutils-mingw-w64-i686 desktop-file-utils appstream
    # packaging checks: the version block reader, cpack's .deb dependency scan
    python3 dpkg-dev file
    # sanitizers and fuzzing
    clang libclang-rt-14-dev
    # the window on a desktop: frame query (build), Qt's own texts in the user's language (run time), openbox and AT-SPI stories (tests)
    libxcb1-dev qt6-translations-l10n openbox dbus at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
fi

# The end-to-end tests start the program with a Russian locale.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
    if [ "$(id -u)" -eq 0 ]; then
        sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >> /etc/locale.gen
        locale-gen >/dev/null
    else
        echo "Note: the ru_RU.UTF-8 locale is missing; its end-to-end test will be skipped." >&2
    fi
fi
