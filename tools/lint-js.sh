#!/usr/bin/env bash
# The page's JavaScript and the tests' own in Prettier's style and through
# ESLint (tools/prettierrc.json, tools/eslint.config.mjs), both as
# tools/package-lock.json pins them, installed into tools/node_modules.
#
# usage: tools/lint-js.sh          check
#        tools/lint-js.sh --fix    rewrite in Prettier's style and apply ESLint's fixes, then check
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

fix=false
[ "${1:-}" = --fix ] && fix=true

# Installed again only when the lock file changed.
stamp=tools/node_modules/.installed-lock.json
if ! cmp -s tools/package-lock.json "$stamp"; then
    command -v npm >/dev/null || { echo "lint-js: npm is needed for Prettier and ESLint (tools/deps.sh lint)" >&2; exit 1; }
    npm ci --prefix tools --no-audit --no-fund --loglevel=error
    cp tools/package-lock.json "$stamp"
fi

bin=tools/node_modules/.bin
prettier=("$bin/prettier" --config tools/prettierrc.json)
eslint=("$bin/eslint" --config tools/eslint.config.mjs --max-warnings 0)
scripts=(src/web/*.js tests/web/firefox.mjs tools/eslint.config.mjs)

# sw.js.in is a template (tools/web_site.py): for the tools each placeholder
# @KIND:PATH@ becomes a null with the placeholder in a comment before it.
template=src/web/sw.js.in
as_script() { sed 's|@\([a-z][a-z]*:[^@[:space:]]*\)@|/*@\1@*/ null|g' "$template"; }
as_template() { sed 's|/\*@\([a-z][a-z]*:[^@[:space:]]*\)@\*/ null|@\1@|g'; }

if $fix; then
    "${prettier[@]}" --write --log-level warn "${scripts[@]}"
    "${eslint[@]}" --fix "${scripts[@]}"
    formatted=$(as_script | "${prettier[@]}" --stdin-filepath src/web/sw.js)
    printf '%s\n' "$formatted" | as_template > "$template"
fi
"${prettier[@]}" --check --log-level warn "${scripts[@]}"
"${eslint[@]}" "${scripts[@]}"
if ! diff -u <(as_script) <(as_script | "${prettier[@]}" --stdin-filepath src/web/sw.js) >&2; then
    echo "lint-js: $template is not in Prettier's style (tools/lint-js.sh --fix)" >&2
    exit 1
fi
as_script | "${eslint[@]}" --stdin --stdin-filename src/web/sw.js
