#!/usr/bin/env bash
# Line coverage of the number layer and the core by the fuzzers' corpora:
# replays every input kept by tools/fuzz.sh (and the seeds) through a build
# with clang's source-based coverage and prints llvm-cov's report for src/number, src/engine and src/orders.
# Usage: tools/fuzz-coverage.sh FUZZ_BUILD_DIR COVERAGE_BUILD_DIR
set -euo pipefail

fuzz_dir=${1:?usage: tools/fuzz-coverage.sh FUZZ_BUILD_DIR COVERAGE_BUILD_DIR}
cov_dir=${2:?usage: tools/fuzz-coverage.sh FUZZ_BUILD_DIR COVERAGE_BUILD_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-2}

# llvm-cov must match clang's version.
version=$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
profdata=$(command -v "llvm-profdata-$version" || command -v llvm-profdata)
llvm_cov=$(command -v "llvm-cov-$version" || command -v llvm-cov)

cmake -S "$root" --preset fuzz-coverage -B "$cov_dir" >/dev/null
cmake --build "$cov_dir" -j "$jobs" >/dev/null

profiles=$cov_dir/profiles
rm -rf "$profiles"
mkdir -p "$profiles"
objects=()
for fuzzer in "$cov_dir"/fuzz/*_fuzzer; do
    name=$(basename "$fuzzer" _fuzzer)
    corpora=("$root/fuzz/corpus/$name")
    [ -d "$fuzz_dir/corpus/$name" ] && corpora+=("$fuzz_dir/corpus/$name")
    # Merge mode runs every input in a child process and carries on past one
    # that fails, so a known finding does not cut the replay short.
    mkdir -p "$profiles/$name-merged"
    LLVM_PROFILE_FILE="$profiles/$name-%p.profraw" ASAN_OPTIONS=detect_leaks=0 \
        "$fuzzer" -merge=1 -max_len=131074 "$profiles/$name-merged" "${corpora[@]}" \
        >"$profiles/$name.log" 2>&1
    objects+=(-object "$fuzzer")
done
"$profdata" merge -sparse "$profiles"/*.profraw -o "$profiles/merged.profdata"
"$llvm_cov" report -instr-profile="$profiles/merged.profdata" "${objects[@]:1}" \
    "$root/src/number" "$root/src/engine" "$root/src/orders"
