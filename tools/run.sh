#!/usr/bin/env bash
# Starts the calculator, or says at once why no window can be shown.
#
# usage: tools/run.sh --check PROGRAM   only check that a display answers (before a build)
#        tools/run.sh --build BUILD_DIR JOBS   build the program target quietly
#        tools/run.sh PROGRAM           check, then start PROGRAM
set -euo pipefail

# Builds the program target and prints only what did work (compiling, linking,
# warnings, errors): when nothing changed, nothing at all.
if [ "${1:-}" = --build ]; then
    cmake --build "$2" --target truba -j "$3" 2>&1 |
        { grep -vE '^\[ *[0-9]+%\] (Built target|Automatic MOC and UIC for target) |^g?make\[[0-9]+\]: (Entering|Leaving) directory' || true; }
    exit "${PIPESTATUS[0]}"
fi

check_only=false
if [ "${1:-}" = --check ]; then
    check_only=true
    shift
fi
program=$1
hint="run it from a desktop session, or build it with \`make program\` and start it on a virtual display: xvfb-run -a $program (package xvfb)"

# Succeeds when something listens on the X display named like DISPLAY:
# [host]:number[.screen]. The program itself asks the server properly; this
# only has to catch the common mistakes before a build.
x_display_answers() {
    local display=$1 host number
    host=${display%:*}
    number=${display##*:}
    number=${number%%.*}
    [[ $number =~ ^[0-9]+$ ]] || return 1
    if [ -z "$host" ] || [ "$host" = unix ]; then
        # The socket file, or Linux's abstract socket of the same name (a
        # container may share the latter without the file).
        [ -S "/tmp/.X11-unix/X$number" ] ||
            grep -q " @/tmp/.X11-unix/X$number\$" /proc/net/unix 2>/dev/null
    elif [[ $host == /* ]]; then
        [ -S "$display" ] || [ -S "$host:$number" ]
    else
        timeout 3 bash -c ": > /dev/tcp/$host/$((6000 + number))" 2>/dev/null
    fi
}

# WAYLAND_DISPLAY's socket: the value itself when it is a path, else in XDG_RUNTIME_DIR.
wayland_socket_there() {
    local socket=$WAYLAND_DISPLAY
    if [[ $socket != /* ]]; then
        [ -n "${XDG_RUNTIME_DIR:-}" ] || return 1
        socket=$XDG_RUNTIME_DIR/$socket
    fi
    [ -S "$socket" ]
}

no_answer() {
    echo "make run: $1; $hint" >&2
    return 1
}

check() {
    # A platform chosen by hand (offscreen, vnc, ...): Qt's to open.
    [ -n "${QT_QPA_PLATFORM:-}" ] && return 0
    local x="the X display \"${DISPLAY:-}\" (DISPLAY)" also=
    # A Wayland session: the program picks its X display or Wayland itself.
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        wayland_socket_there && return 0
        local wayland="the Wayland display \"$WAYLAND_DISPLAY\" (WAYLAND_DISPLAY)"
        [ -n "${DISPLAY:-}" ] || no_answer "nothing answers on $wayland" || return
        also="$wayland nor on "
    fi
    [ -n "${DISPLAY:-}" ] || no_answer "no display to show the window on (DISPLAY is not set)" || return
    x_display_answers "$DISPLAY" || no_answer "nothing answers on $also$x"
}

check
$check_only || exec "$program"
