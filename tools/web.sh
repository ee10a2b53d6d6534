#!/usr/bin/env bash
# The web page: the core built with Debian's emscripten into build-web/site/.
#
#   tools/web.sh build    configure and build the site and the core suites
#   tools/web.sh test     build, then the core suites under Node and the page
#                         in Chromium, WebKit and Firefox (ctest in build-web)
#   tools/web.sh bench    build, then the page's load time and Lighthouse's
#                         performance beside a bare page
#   tools/web.sh serve [PORT]   serve build-web/site/ on 127.0.0.1 (default 8080)
#   tools/web.sh node-tools     install the npm tools tests/web/package-lock.json pins
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
dir=build-web  # the binaryDir of the web preset (CMakePresets.json)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

build() {
    if [ ! -f "$dir/build.ninja" ]; then
        cmake --preset web
    fi
    cmake --build "$dir" -j "$jobs"
}

node_tools() {
    # axe-core, puppeteer-core and Lighthouse, as the lock file pins them.
    stamp=tests/web/node_modules/.installed-lock.json
    if ! cmp -s tests/web/package-lock.json "$stamp"; then
        command -v npm >/dev/null || { echo "web: npm is needed for the page tests' tools" >&2; exit 1; }
        npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
        cp tests/web/package-lock.json "$stamp"
    fi
}

locales() {
    # WebKit takes navigator.language from the C locale: the two the tests use.
    for locale in ru_RU en_US; do
        if ! locale -a 2>/dev/null | grep -qi "^$locale\.utf-\?8$"; then
            if [ "$(id -u)" -ne 0 ]; then
                echo "web: the $locale.UTF-8 locale is missing (as root: locale-gen $locale.UTF-8)" >&2
                exit 1
            fi
            sed -i "s/^# *\($locale.UTF-8 UTF-8\)/\1/" /etc/locale.gen
            grep -q "^$locale.UTF-8 UTF-8" /etc/locale.gen || echo "$locale.UTF-8 UTF-8" >> /etc/locale.gen
            locale-gen >/dev/null
        fi
    done
}

case "${1:-build}" in
build)
    build
    echo "web: the site is in $dir/site/ ($(du -sh "$dir/site" | cut -f1))"
    ;;
test)
    build
    node_tools
    locales
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
    ;;
bench)
    build
    node_tools
    # WebKit's MiniBrowser, for the large order in three engines, on a private Xvfb.
    exec xvfb-run -a -s "-screen 0 1600x1800x24" /usr/bin/python3 "$root/bench/web_load_bench.py" --site "$dir/site"
    ;;
node-tools)
    node_tools
    ;;
serve)
    [ -f "$dir/site/index.html" ] || build
    exec python3 "$root/tools/web_serve.py" "$dir/site" --port "${2:-8080}"
    ;;
*)
    echo "usage: $0 build|test|bench|node-tools|serve [PORT]" >&2
    exit 2
    ;;
esac
