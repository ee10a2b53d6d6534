#!/bin/sh
# Captures what LibreOffice Calc puts on the clipboard when its own Ctrl+C
# copies an order: docs/examples/order.csv opened in Calc (in a Russian
# locale, on a private Xvfb under openbox), every used cell selected and
# copied with real keys, then its text/plain and text/html read back with
# xclip into calc_order_copy.txt and calc_order_copy.html beside this script.
# Needs Xvfb, openbox, soffice (libreoffice-calc), xdotool, xclip and the
# ru_RU.UTF-8 locale. The fixtures were made with LibreOffice 7.4 (Debian 12).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
order="$here/../../../docs/examples/order.csv"
work=$(mktemp -d)
trap 'kill "$calc" "$wm" "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru HOME="$work" DISPLAY=:93
profile="-env:UserInstallation=file://$work/profile"
soffice "$profile" --headless --norestore --infilter=CSV:59,34,76,1 --convert-to ods --outdir "$work" "$order"
Xvfb "$DISPLAY" -screen 0 1280x720x24 & server=$!
until xdotool getdisplaygeometry >/dev/null 2>&1; do :; done
openbox & wm=$!
soffice "$profile" --norestore --nologo --calc "$work/order.ods" & calc=$!
window=$(xdotool search --sync --limit 1 --name "order.ods")
xdotool windowactivate --sync "$window"
xdotool key --window "$window" ctrl+Home ctrl+shift+End ctrl+c
# The copy is on the clipboard once Calc offers its targets.
until xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -q text/html; do :; done
xclip -selection clipboard -t 'text/plain;charset=utf-8' -o >"$here/calc_order_copy.txt"
xclip -selection clipboard -t text/html -o >"$here/calc_order_copy.html"
