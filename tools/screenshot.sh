#!/usr/bin/env bash
# Screenshots of the main window for the docs, taken on a virtual X display:
# docs/screenshots/main-window.png at scale 1 and main-window@2x.png at
# QT_SCALE_FACTOR=2.
#
# usage: tools/screenshot.sh [PROGRAM] [OUT_DIR]
#   PROGRAM defaults to build/src/app/truba, OUT_DIR to docs/screenshots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/src/app/truba}")
out_dir=${2:-$root/docs/screenshots}
title='труба: калькулятор'

[ -x "$program" ] || { echo "no program at $program (build it first: make build)" >&2; exit 1; }

# A documentation tool, not a build step: fetch what it needs when allowed to.
need=()
command -v xvfb-run >/dev/null || need+=(xvfb xauth)
command -v xdotool >/dev/null || need+=(xdotool)
command -v import >/dev/null || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
    else
        echo "Missing: ${need[*]}. Install them with: sudo apt-get install -y ${need[*]}" >&2
        exit 1
    fi
fi

# The window speaks Russian; give it the matching locale when there is one.
if locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
    export LC_ALL=ru_RU.UTF-8
fi
unset QT_QPA_PLATFORM  # the real X11 plugin, not a test's offscreen one
mkdir -p "$out_dir"

# shoot SCALE SCREEN FILE
shoot() {
    local scale=$1 screen=$2 file=$3
    # The script in single quotes runs in the inner bash, with its own arguments.
    # shellcheck disable=SC2016
    QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
        program=$1 title=$2 file=$3
        "$program" & pid=$!
        wid=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1) || true
        if [ -z "$wid" ]; then
            echo "no window titled \"$title\" appeared" >&2; kill $pid 2>/dev/null; exit 1
        fi
        sleep 1  # let the first paint reach the server
        import -window "$wid" "png:$file"
        kill $pid; wait $pid 2>/dev/null || true
    ' _ "$program" "$title" "$file"
    echo "$file: $(identify -format '%wx%h' "$file" 2>/dev/null || echo written)"
}

shoot 1 1280x1024 "$out_dir/main-window.png"
shoot 2 2560x2048 "$out_dir/main-window@2x.png"
