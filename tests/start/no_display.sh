#!/usr/bin/env bash
# Without a display that answers, the program and `make run`'s check must say
# which display they tried, in one line, and exit 1, before Qt's platform
# plugin can abort with its own advice (and a core file).
#
# usage: no_display.sh PROGRAM RUN_SH
set -uo pipefail
program=$(realpath "$1") run_sh=$2

tmp=$(mktemp -d)
listener=
# shellcheck disable=SC2317  # called by the trap
cleanup() {
    [ -z "$listener" ] || kill "$listener" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
runtime=$tmp/runtime
mkdir -m 0700 "$runtime"

# A display number nothing listens on.
n=917
while [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done

# Wayland sockets: one nobody listens on any more, one a silent listener holds.
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$runtime/wl-dead"
# The listener leaves a child holding the socket once it listens, and names it:
# the socket answers when this returns. The child lives while this script holds
# the write end of a pipe (fd 9), so it goes with the script however it ends.
mkfifo "$tmp/hold"
exec 9<>"$tmp/hold"
listener=$(python3 -c '
import os, socket, sys
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen()
child = os.fork()
if child:
    print(child)
    sys.exit(0)
hold = os.open(sys.argv[2], os.O_RDONLY)
os.close(9)  # the end inherited from the script
quiet = os.open(os.devnull, os.O_RDWR)
for fd in (0, 1, 2):
    os.dup2(quiet, fd)
while os.read(hold, 1):
    pass' "$runtime/wl-live" "$tmp/hold")

# The program with Qt's plugins but the Wayland one: a qt.conf beside a copy.
nowl=$tmp/no-wayland-plugin
mkdir -p "$nowl/plugins/platforms"
cp "$program" "$nowl/truba"
printf '[Paths]\nPlugins=%s\n' "$nowl/plugins" >"$nowl/qt.conf"

status=0
# case name | who (both, program) | environment ("-" = none set) | text the line must hold
cases=(
    "unset|both|-|DISPLAY is not set"
    "dead local display|both|DISPLAY=:$n|\":$n\" (DISPLAY)"
    "dead local display with screen|both|DISPLAY=:$n.0|\":$n.0\""
    "dead TCP display|both|DISPLAY=127.0.0.1:$n|\"127.0.0.1:$n\""
    "no Wayland socket|both|WAYLAND_DISPLAY=wl-nothing|\"wl-nothing\" (WAYLAND_DISPLAY); "
    "no Wayland socket by path|both|WAYLAND_DISPLAY=$runtime/none|\"$runtime/none\" (WAYLAND_DISPLAY)"
    "no Wayland socket, dead X|both|WAYLAND_DISPLAY=wl-nothing DISPLAY=:$n|(WAYLAND_DISPLAY) nor on the X display \":$n\""
    "dead Wayland socket|program|WAYLAND_DISPLAY=wl-dead|nothing answers on the Wayland display \"wl-dead\""
    "dead Wayland socket, dead X|program|WAYLAND_DISPLAY=wl-dead DISPLAY=:$n|\"wl-dead\" (WAYLAND_DISPLAY) nor on the X display"
    "Wayland plugin missing|no-plugin|WAYLAND_DISPLAY=wl-live|plugin is missing; install the package qt6-wayland"
    "platform of the user's that Qt lacks|program|QT_QPA_PLATFORM=nonesuch|platform plugin \"nonesuch\" is missing"
    "user's Wayland, nothing there|program|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wl-dead|\"wl-dead\" (WAYLAND_DISPLAY)"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name who settings expected <<<"$entry"
    env=(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY XDG_RUNTIME_DIR="$runtime")
    if [ "$settings" != - ]; then
        read -ra extra <<<"$settings"
        env+=("${extra[@]}")
    fi
    case $who in
        both) runs=(program check) ;;
        program) runs=(program) ;;
        no-plugin) runs=(no-plugin) ;;
    esac
    for run in "${runs[@]}"; do
        rm -f "$tmp"/core*
        case $run in
            program) err=$(cd "$tmp" && ulimit -c unlimited && "${env[@]}" "$program" 2>&1 >/dev/null) ;;
            no-plugin) err=$(cd "$tmp" && ulimit -c unlimited && "${env[@]}" "$nowl/truba" 2>&1 >/dev/null) ;;
            check) err=$("${env[@]}" "$run_sh" --check "$program" 2>&1 >/dev/null) ;;
        esac
        rc=$?
        lines=$(printf '%s\n' "$err" | grep -c .)
        if [ $rc -ne 1 ] || [ "$lines" -ne 1 ] || [[ $err != *"$expected"* ]] || [[ $err == *einstall* ]] ||
            compgen -G "$tmp/core*" >/dev/null; then
            echo "FAIL: $run, $name: exit $rc, $lines line(s), expected one line with $expected:"
            echo "$err"
            status=1
        fi
    done
done

# The arguments a Linux command answers without a display; anything else is refused.
check_arguments() {
    local name=$1 want_rc=$2 want_out=$3 want_err=$4 out err rc
    shift 4
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" 2>"$tmp/err")
    rc=$?
    err=$(cat "$tmp/err")
    # want_out is a pattern.
    # shellcheck disable=SC2053
    if [ $rc -ne "$want_rc" ] || [[ $out != $want_out ]] || [[ $err != "$want_err" ]]; then
        echo "FAIL: $name: exit $rc, standard output:"
        echo "$out"
        echo "standard error:"
        echo "$err"
        status=1
    fi
}
check_arguments "--version" 0 "truba 2.0.4.0" "" --version
check_arguments "--help" 0 "Usage: truba*man truba" "" --help
check_arguments "unknown argument" 2 "" 'truba: unknown argument "--verbose"; see truba --help' --verbose

[ $status -eq 0 ] && echo "every case said which display it tried, in one line, exit 1; the arguments were answered"
exit $status
