#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang with libFuzzer and the sanitizers) and runs
# every target of fuzz/ at the same time.
#   scripts/fuzz.sh [SECONDS] [JOBS]  each for SECONDS (default 1800), JOBS processes a target
#                                     (default 1) sharing its corpus, job N with seed N, so that
#                                     parallel jobs search apart
#   scripts/fuzz.sh --check           each for its number of inputs in fuzz/check_runs.txt, one
#                                     process a target: the short check of scripts/test.sh
#   scripts/fuzz.sh --build-only      builds them only
#
# A run starts from the tree's corpus (fuzz/corpus/<target>) alone, so that its seeds repeat it
# (a check, of a fixed number of inputs, repeats exactly); the inputs it adds go to
# build/fuzz/corpus/<target>, a crash, leak or hang to build/fuzz/findings/<target>-*. Ends with
# status 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=time
case "${1:-}" in
    --check | --build-only)
        mode=${1#--}
        shift
        ;;
esac
if [ "$mode" = time ]; then
    seconds=${1:-1800}
    jobs=${2:-1}
elif [ $# -gt 0 ]; then
    echo "vortane: fuzz.sh: --$mode takes no more arguments" >&2
    exit 2
else
    jobs=1
fi
out=build/fuzz
targets=()
for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets+=("$name")
done

# The libFuzzer option that ends a run of target $1.
limit() {
    if [ "$mode" = time ]; then
        echo "-max_total_time=$seconds"
        return
    fi
    local runs
    runs=$(awk -v t="$1" '$1 == t { print $2 }' fuzz/check_runs.txt)
    if [ -z "$runs" ]; then
        echo "vortane: fuzz.sh: fuzz/check_runs.txt gives no number of inputs for $1" >&2
        return 1
    fi
    echo "-runs=$runs"
}
limits=()
for t in "${targets[@]}"; do limits+=("$(limit "$t")"); done

mkdir -p "$out"
if ! { cmake --preset fuzz && cmake --build --preset fuzz; } >"$out/build.log" 2>&1; then
    cat "$out/build.log"
    exit 1
fi
[ "$mode" = build-only ] && exit 0

mkdir -p "$out/findings" "$out/logs"
pids=()
runs=()  # target and job of each process
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    rm -rf "${out:?}/corpus/$t"
    mkdir -p "$out/corpus/$t"
    for job in $(seq 1 "$jobs"); do
        "$out/fuzz/vortane_fuzz_$t" -seed="$job" "${limits[$i]}" -timeout=10 \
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
        units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
        took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
        printf 'fuzz %-14s %10s runs %8s exec/s %6s s\n' "$t" "$units" "$rate" "$took"
    else
        failed=1
        echo "fuzz $t found a fault (input in $out/findings/):"
        grep -v -E '^#[0-9]+|^INFO:|^stat::' "$log" | tail -40
    fi
done
exit "$failed"
