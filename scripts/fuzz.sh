#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang with libFuzzer and the sanitizers) and runs
# every target of fuzz/ at the same time for SECONDS each (default 1800), JOBS processes a target
# (default 1) sharing its corpus, job N with seed N, so that parallel jobs search apart.
#   scripts/fuzz.sh [SECONDS] [JOBS]
#
# A run starts from the tree's corpus (fuzz/corpus/<target>) alone, so that its seeds repeat it;
# the inputs it adds go to build/fuzz/corpus/<target>, a crash, leak or hang to
# build/fuzz/findings/<target>-*. Ends with status 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-1800}
jobs=${2:-1}
out=build/fuzz
targets=()
for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets+=("$name")
done

mkdir -p "$out"
if ! { cmake --preset fuzz && cmake --build --preset fuzz; } >"$out/build.log" 2>&1; then
    cat "$out/build.log"
    exit 1
fi

mkdir -p "$out/findings" "$out/logs"
pids=()
runs=()  # target and job of each process
for t in "${targets[@]}"; do
    rm -rf "${out:?}/corpus/$t"
    mkdir -p "$out/corpus/$t"
    for job in $(seq 1 "$jobs"); do
        "$out/fuzz/vortane_fuzz_$t" -seed="$job" -max_total_time="$seconds" -timeout=10 \
            -print_final_stats=1 -artifact_prefix="$out/findings/$t-" \
            "$out/corpus/$t" "fuzz/corpus/$t" >"$out/logs/$t-$job.log" 2>&1 &
        pids+=($!)
        runs+=("$t $job")
    done
done

failed=0
for i in "${!runs[@]}"; do
    read -r t job <<<"${runs[$i]}"
    log="$out/logs/$t-$job.log"
    [ "$jobs" -gt 1 ] && t="$t/$job"
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
        printf 'fuzz %-14s %10s runs %8s exec/s\n' "$t" "$runs" "$rate"
    else
        failed=1
        echo "fuzz $t found a fault (input in $out/findings/):"
        grep -v -E '^#[0-9]+|^INFO:|^stat::' "$log" | tail -40
    fi
done
exit "$failed"
