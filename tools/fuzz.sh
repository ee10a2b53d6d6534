#!/usr/bin/env bash
# Runs every libFuzzer target for a share of a bounded time and fails on any finding.
# Usage: tools/fuzz.sh BUILD_DIR [SECONDS]
# SECONDS (default 60) is split between the targets by their weights. Each target starts
# from its seeds in fuzz/corpus/<target>/ plus what earlier runs kept in
# BUILD_DIR/corpus/<target>/; fuzz/corpus is never changed by a run. Crash
# files land in BUILD_DIR/fuzz-artifacts/, logs in BUILD_DIR/fuzz-<target>.log.
set -euo pipefail

# Target, the longest input, the weight of its share of the time: number texts
# up to a field's 32,767 characters; for Calculate, three option bytes and four
# such fields; for the extended type, two 10-byte operands, a small space that
# a sixth of the time covers well; for an order file, an option byte and a few
# lines around a field at the limit (up to four bytes a character).
targets=(number_text:32768:2 calculate:131074:2 extended:20:1 order_reader:131072:1)

build_dir=${1:?usage: tools/fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "fuzz: SECONDS must be a positive whole number, not '$seconds'" >&2
    exit 2
fi
total_weight=0
for target in "${targets[@]}"; do
    total_weight=$((total_weight + ${target##*:}))
done

root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -d "$build_dir" ]; then
    echo "fuzz: no build directory '$build_dir'; run 'make fuzz'" >&2
    exit 2
fi
build_dir=$(cd "$build_dir" && pwd)
artifacts=$build_dir/fuzz-artifacts
mkdir -p "$artifacts"

report='^==[0-9]*==.*ERROR|^[a-z_]*_fuzzer: property violated|runtime error:|Assertion .* failed'

# Runs one target; prints its summary line and returns non-zero on a finding.
run_target() {
    local name=$1 max_len=$2 weight=$3
    local share=$((seconds * weight / total_weight))
    [ "$share" -ge 1 ] || share=1
    local fuzzer=$build_dir/fuzz/${name}_fuzzer
    if [ ! -x "$fuzzer" ]; then
        echo "fuzz: $fuzzer is missing; configure with -DTRUBA_BUILD_FUZZERS=ON and build" >&2
        return 2
    fi
    local corpus=$build_dir/corpus/$name log=$build_dir/fuzz-$name.log
    mkdir -p "$corpus"
    cp -R "$root/fuzz/corpus/$name/." "$corpus/"

    # libFuzzer stops itself after max_total_time; the outer timeout only guards
    # against a hang that its own -timeout cannot catch.
    local status=0
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1} \
    timeout --kill-after=10 $((share + 120)) \
        "$fuzzer" -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1 || status=$?

    local runs coverage
    runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$log" | tail -n 1)
    coverage=$(grep -o 'cov: [0-9]*.*corp: [0-9]*' "$log" | tail -n 1 | sed 's/ ft: [0-9]*//' || true)
    if [ "$status" -eq 0 ] && ! grep -Eq "$report" "$log"; then
        echo "fuzz: OK, ${name}_fuzzer: ${runs:-? runs}, ${coverage:-no stats} (log: $log)"
        return 0
    fi

    # Show the report itself, not the whole progress log.
    local first crash
    first=$(grep -En "$report" "$log" | head -n 1 | cut -d: -f1 || true)
    if [ -n "$first" ]; then
        tail -n +"$first" "$log" | grep -v '^#[0-9]' | head -n 80 >&2
    else
        grep -v '^#[0-9]' "$log" | tail -n 40 >&2
    fi
    crash=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
    echo "fuzz: FAILED (exit $status), ${name}_fuzzer: ${runs:-stopped early}; log: $log" >&2
    if [ -n "$crash" ]; then
        echo "fuzz: input saved to $crash; reproduce with: $fuzzer $crash" >&2
    fi
    [ "$status" -ne 0 ] || status=1
    return "$status"
}

# Every target runs even after a finding, so one run reports them all.
overall=0
for target in "${targets[@]}"; do
    IFS=: read -r name max_len weight <<<"$target"
    run_target "$name" "$max_len" "$weight" || overall=$?
done
exit "$overall"
