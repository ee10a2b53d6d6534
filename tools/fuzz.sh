#!/usr/bin/env bash
# Runs the number text fuzzer for a bounded time and fails on any finding.
# Usage: tools/fuzz.sh BUILD_DIR [SECONDS]
# The seed corpus is copied to a scratch directory, so the run never changes
# fuzz/corpus; crash files land in BUILD_DIR/fuzz-artifacts/.
set -euo pipefail

build_dir=${1:?usage: tools/fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "fuzz: SECONDS must be a positive whole number, not '$seconds'" >&2
    exit 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -d "$build_dir" ]; then
    echo "fuzz: no build directory '$build_dir'; run 'make fuzz'" >&2
    exit 2
fi
build_dir=$(cd "$build_dir" && pwd)
fuzzer=$build_dir/fuzz/number_text_fuzzer
if [ ! -x "$fuzzer" ]; then
    echo "fuzz: $fuzzer is missing; configure with -DTRUBA_BUILD_FUZZERS=ON and build" >&2
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/truba-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp -R "$root/fuzz/corpus/." "$work/corpus/"
artifacts=$build_dir/fuzz-artifacts
mkdir -p "$artifacts"
log=$build_dir/fuzz.log

# libFuzzer stops itself after max_total_time; the outer timeout only guards
# against a hang that its own -timeout cannot catch.
status=0
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1} \
timeout --kill-after=10 $((seconds + 120)) \
    "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work/corpus" >"$log" 2>&1 || status=$?

runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$log" | tail -n 1)
coverage=$(grep -o 'cov: [0-9]*.*corp: [0-9]*' "$log" | tail -n 1 | sed 's/ ft: [0-9]*//' || true)

report='^==[0-9]*==.*ERROR|^number_text_fuzzer: property violated|runtime error:|Assertion .* failed'
if [ "$status" -eq 0 ] && ! grep -Eq "$report" "$log"; then
    echo "fuzz: OK, number_text_fuzzer: ${runs:-? runs}, ${coverage:-no stats} (log: $log)"
    exit 0
fi

# Show the report itself, not the whole progress log.
first=$(grep -En "$report" "$log" | head -n 1 | cut -d: -f1 || true)
if [ -n "$first" ]; then
    tail -n +"$first" "$log" | grep -v '^#[0-9]' | head -n 80 >&2
else
    grep -v '^#[0-9]' "$log" | tail -n 40 >&2
fi
crash=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
echo "fuzz: FAILED (exit $status), number_text_fuzzer: ${runs:-stopped early}; log: $log" >&2
if [ -n "$crash" ]; then
    echo "fuzz: input saved to $crash; reproduce with: $fuzzer $crash" >&2
fi
[ "$status" -ne 0 ] || status=1
exit "$status"
