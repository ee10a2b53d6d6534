#!/usr/bin/env bash
# Without a display that answers, the program and `make run`'s check must say
# which display they tried, in one line, and exit 1, before Qt's platform
# plugin can abort with its own advice.
#
# usage: no_display.sh PROGRAM RUN_SH
set -uo pipefail
program=$1 run_sh=$2

# A display number nothing listens on.
n=917
while [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done

status=0
# case name | DISPLAY value ("-" = unset) | text the line must hold
cases=(
    "unset|-|DISPLAY is not set"
    "dead local display|:$n|\":$n\""
    "dead local display with screen|:$n.0|\":$n.0\""
    "dead TCP display|127.0.0.1:$n|\"127.0.0.1:$n\""
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name display expected <<<"$entry"
    env=(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY)
    [ "$display" = - ] || env+=(DISPLAY="$display")
    for who in program check; do
        if [ $who = program ]; then
            err=$("${env[@]}" "$program" 2>&1 >/dev/null); rc=$?
        else
            err=$("${env[@]}" "$run_sh" --check "$program" 2>&1 >/dev/null); rc=$?
        fi
        lines=$(printf '%s\n' "$err" | grep -c .)
        if [ $rc -ne 1 ] || [ "$lines" -ne 1 ] || [[ $err != *"$expected"* ]] || [[ $err == *einstall* ]]; then
            echo "FAIL: $who, $name: exit $rc, $lines line(s), expected one line with $expected:"
            echo "$err"
            status=1
        fi
    done
done
[ $status -eq 0 ] && echo "every case said which display it tried, in one line, exit 1"
exit $status
