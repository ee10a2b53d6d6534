#!/usr/bin/env bash
# The desktop entry must validate with no error, warning or hint, and carry the
# program's own Russian name and comment.
set -euo pipefail
entry=$1

out=$(desktop-file-validate "$entry" 2>&1) || { echo "$out"; exit 1; }
if [ -n "$out" ]; then
    echo "desktop-file-validate reported:"; echo "$out"; exit 1
fi

status=0
for line in \
    'Name[ru]=Труба: калькулятор' \
    'Comment[ru]=Калькулятор для расчета массы труб' \
    'Exec=truba' \
    "Icon=$(basename "$entry" .desktop)"; do
    grep -qxF "$line" "$entry" || { echo "missing line: $line"; status=1; }
done
exit $status
