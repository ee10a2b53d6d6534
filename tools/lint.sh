#!/usr/bin/env bash
# Every language in the tree in its formatter's style and through its linter:
# C++ (clang-format), Python (black, flake8), shell (shellcheck) and the
# page's JavaScript (tools/lint-js.sh: Prettier, ESLint).
#
# usage: tools/lint.sh          check; fails on the first language with findings
#        tools/lint.sh --fix    rewrite in the formatters' style, then check
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
[ "${1:-}" = --fix ] && fix=true

mapfile -t cpp < <(git ls-files '*.cpp' '*.h')
mapfile -t python < <(git ls-files '*.py')
mapfile -t shell < <(git ls-files '*.sh' .ci/run)

if $fix; then
    clang-format -i "${cpp[@]}"
    black -q "${python[@]}"
fi
clang-format --dry-run --Werror "${cpp[@]}"
black --check -q "${python[@]}"
flake8 "${python[@]}"
shellcheck "${shell[@]}"
if [ -x tools/lint-js.sh ]; then
    if $fix; then tools/lint-js.sh --fix; else tools/lint-js.sh; fi
fi
