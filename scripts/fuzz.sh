#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each for FUZZ_SECONDS (default 60)
# on its seed corpus and the corpus grown by earlier runs, then reports each
# one's executions, executions a second and coverage.
#
#   scripts/fuzz.sh [TARGET...]          (default: every target)
#   FUZZ_SECONDS=20 FUZZ_PARALLEL=2 scripts/fuzz.sh   (CI: two targets at a time)
#   FUZZ_FORK=8 scripts/fuzz.sh qthmenu  (one target in 8 processes, for long runs)
#
# Every target runs with -rss_limit_mb=2048: a blow-up of memory fails the
# run. tests/fuzz/TARGET.dict and tests/fuzz/TARGET.options, where present,
# give a target its dictionary and settings of its own (edi: inputs up to
# 4 MiB and 1024 MB).
#
# A crash, a sanitizer report, a broken property or a hang leaves its input
# in build/fuzz/crashes/TARGET/, named in the output; replay it with
#   build/fuzz/tests/fuzz/fuzz_TARGET build/fuzz/crashes/TARGET/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
fork="${FUZZ_FORK:-0}"
parallel="${FUZZ_PARALLEL:-1}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
whole() { [[ "$1" =~ ^[0-9]+$ ]]; }
if ! whole "$seconds" || [[ "$seconds" -eq 0 ]]; then
    echo "FUZZ_SECONDS must be a whole number of seconds above 0, not '$seconds'" >&2
    exit 2
fi
if ! whole "$fork"; then
    echo "FUZZ_FORK must be a whole number of processes, not '$fork'" >&2
    exit 2
fi
if ! whole "$parallel" || [[ "$parallel" -eq 0 ]]; then
    echo "FUZZ_PARALLEL must be a whole number of targets above 0, not '$parallel'" >&2
    exit 2
fi

# shellcheck disable=SC2086  # CMAKE_ARGS is a list of settings
cmake --preset fuzz ${CMAKE_ARGS:-} >/dev/null
cmake --build --preset fuzz -j "$jobs"

build=build/fuzz
mapfile -t all < "$build/fuzz_targets.txt"
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=("${all[@]}")
for target in "${targets[@]}"; do
    if ! printf '%s\n' "${all[@]}" | grep -qxF -- "$target"; then
        echo "no fuzz target '$target'; there are: ${all[*]}" >&2
        exit 2
    fi
done
mkdir -p "$build/logs"

# Runs one target; its report line goes to logs/TARGET.report, and the
# function fails when the target found something.
fuzzTarget() {
    local target="$1"
    local program="$build/tests/fuzz/fuzz_$target"
    local seeds="tests/fuzz/corpus/$target"
    local corpus="$build/corpus/$target"
    local crashes="$build/crashes/$target"
    local log="$build/logs/$target.log"
    local report="$build/logs/$target.report"
    mkdir -p "$corpus" "$crashes"
    local options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048
                   -artifact_prefix="$crashes/")
    [[ "$fork" -gt 0 ]] && options+=(-fork="$fork" -ignore_crashes=0)
    # A target's own words (tests/fuzz/TARGET.dict) and settings
    # (tests/fuzz/TARGET.options: -flag=value, one a line, after the ones
    # above so that they win, e.g. larger inputs and a tighter memory limit).
    [[ -f "tests/fuzz/$target.dict" ]] && options+=(-dict="tests/fuzz/$target.dict")
    if [[ -f "tests/fuzz/$target.options" ]]; then
        local setting
        while read -r setting; do
            [[ -z "$setting" || "$setting" == \#* ]] && continue
            if [[ ! "$setting" =~ ^-[a-z_]+=[0-9A-Za-z_./-]+$ ]]; then
                echo "tests/fuzz/$target.options: '$setting' is not -flag=value" >&2
                return 1
            fi
            options+=("$setting")
        done < "tests/fuzz/$target.options"
    fi
    local kept_before status=0
    kept_before=$(find "$crashes" -type f | wc -l)
    "$program" "${options[@]}" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
    # libFuzzer's last status line: "#RUNS DONE cov: EDGES ft: FEATURES corp: UNITS/SIZE ...",
    # or with -fork "#RUNS: cov: EDGES ft: FEATURES corp: UNITS exec/s ...".
    local done_line runs cov ft corp rate
    done_line=$(grep -E '^#[0-9]+:?[[:space:]]+(DONE[[:space:]]+)?cov: ' "$log" | tail -n 1 || true)
    runs=$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$done_line")
    cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$done_line")
    ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$done_line")
    corp=$(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<<"$done_line")
    rate=$(sed -nE 's/^stat::average_exec_per_sec:[[:space:]]*([0-9]+).*/\1/p' "$log" | tail -n 1)
    if [[ ( -z "$rate" || "$fork" -gt 0 ) && -n "$runs" ]]; then rate=$((runs / seconds)); fi
    # With -fork a crash does not always end the run: a new input kept tells.
    if [[ $status -eq 0 && $(find "$crashes" -type f | wc -l) -gt $kept_before ]]; then status=1; fi
    if [[ $status -eq 0 ]]; then
        printf 'fuzz %-14s %10s runs in %ss, %7s exec/s, coverage %s edges %s features, corpus %s\n' \
            "$target" "${runs:-?}" "$seconds" "${rate:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" >"$report"
        return 0
    fi
    {
        echo "fuzz $target FAILED (status $status): input kept in $crashes/, log in $log"
        grep -E 'ERROR: |fuzz property broken|SUMMARY|Test unit written to' "$log" | head -n 8 || true
    } >"$report"
    return 1
}

declare -A pidOf=()
running=0
for target in "${targets[@]}"; do
    if [[ $running -ge $parallel ]]; then
        wait -n || true
        running=$((running - 1))
    fi
    fuzzTarget "$target" &
    pidOf[$target]=$!
    running=$((running + 1))
done

failed=()
for target in "${targets[@]}"; do
    if wait "${pidOf[$target]}"; then
        cat "$build/logs/$target.report"
    else
        cat "$build/logs/$target.report" >&2
        failed+=("$target")
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzz targets that failed: ${failed[*]}" >&2
    exit 1
fi
