#!/usr/bin/env bash
# The core suites cross-built for Linux on other processors with Debian's cross
# compilers, linked statically and run under qemu-user: arm64 (little-endian)
# and s390x (big-endian). Neither has the x87 long double; both must give the
# same digits as x86-64.
#
#   tools/cross.sh [ARCH...]    ARCH one of aarch64, s390x (default: both)
#
# Build folders: build-cross-ARCH, each configured by the preset cross-ARCH
# (CMakePresets.json). Every ARCH is built and run; the exit status fails when
# any of them did.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

one() {
    local arch=$1 dir=build-cross-$1
    cmake --preset "cross-$arch" &&
    cmake --build "$dir" -j "$jobs" &&
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(aarch64 s390x)
failed=()
for arch in "${arches[@]}"; do
    if ! grep -qF "\"name\": \"cross-$arch\"" CMakePresets.json; then
        echo "cross: no preset for '$arch' (aarch64, s390x)" >&2
        exit 2
    fi
    command -v "qemu-$arch" >/dev/null || {
        echo "cross: qemu-$arch not found; run tools/deps.sh cross first." >&2
        exit 1
    }
    echo "== $arch"
    one "$arch" || failed+=("$arch")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "cross: failed on ${failed[*]}" >&2
    exit 1
fi
