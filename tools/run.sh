#!/usr/bin/env bash
# Starts the calculator, or explains how when there is no display to show it on.
set -euo pipefail
program=$1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset), so the window cannot be shown." >&2
    echo "Run it on a desktop, or on a virtual display:  xvfb-run -a $program" >&2
    exit 1
fi
exec "$program"
