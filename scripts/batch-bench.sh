#!/bin/sh
# qthcalc --batch on the command line over 1,000,000 random pairs: wall and
# CPU time of each form on one thread and on every CPU the process may use,
# beside the plain libm program (benchmarks/plain_batch.cpp), and the
# ratios the batch is judged by: all CPUs against one, and against the
# geometry's own limit (solvePath both legs, from path_benchmark, x the
# pairs / the CPUs). Each run is the best of REPEAT (3). JOBS="1 2 4 8"
# adds the panel tsv run on each of those --jobs counts.
#   scripts/batch-bench.sh BUILD_DIR      e.g. build/bench
set -eu
build=${1:-build/bench}
repeat=${REPEAT:-3}
qthcalc=$build/tools/qthcalc/qthcalc
plain=$build/benchmarks/plain_batch
path=$build/benchmarks/path_benchmark
pairs=1000000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The same pairs on every run: a fixed seed.
awk 'BEGIN { srand(20150401); f = "ABCDEFGHIJKLMNOPQR"; s = "ABCDEFGHIJKLMNOPQRSTUVWX";
  for (i = 0; i < '"$pairs"'; i++) {
    line = "";
    for (k = 0; k < 2; k++) {
      line = line substr(f, int(rand() * 18) + 1, 1) substr(f, int(rand() * 18) + 1, 1) \
             int(rand() * 10) int(rand() * 10) substr(s, int(rand() * 24) + 1, 1) substr(s, int(rand() * 24) + 1, 1)
      if (k == 0) line = line " "
    }
    print line
  } }' > "$work/pairs"

# best_of COMMAND...: "WALL CPU" in seconds, the run of least wall time.
# The wall time from the clock's nanoseconds (time(1) gives hundredths,
# a tenth of a run on all CPUs); the CPU time from time(1).
best_of() {
    best=""
    n=0
    while [ "$n" -lt "$repeat" ]; do
        start=$(date +%s%N)
        /usr/bin/time -f "%U %S" -o "$work/time" "$@" < "$work/pairs" > /dev/null
        end=$(date +%s%N)
        t=$(awk -v ns=$((end - start)) '{ printf "%.3f %.3f", ns / 1e9, $1 + $2 }' "$work/time")
        if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { split(a, x, " "); split(b, y, " "); exit !(x[1] < y[1]) }'; then
            best=$t
        fi
        n=$((n + 1))
    done
    echo "$best"
}

cpus=$(nproc)
echo "qthcalc --batch, $pairs random pairs, best of $repeat; $cpus CPUs usable; load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %8s %8s\n' "run" "wall s" "CPU s"
plainTimes=$(best_of "$plain")
printf '%-34s %8s %8s\n' "plain libm (scanf/printf)" $plainTimes
for edition in panel menu; do
    for format in tsv json text; do
        one=$(best_of "$qthcalc" --batch --edition=$edition --format=$format --jobs=1)
        all=$(best_of "$qthcalc" --batch --edition=$edition --format=$format)
        printf '%-34s %8s %8s\n' "$edition $format --jobs=1" $one "$edition $format all CPUs" $all
        eval "one_${edition}_${format}='$one'; all_${edition}_${format}='$all'"
    done
done

# ratio A B: A / B of the first (wall) or second (CPU) field.
field() { echo "$1" | cut -d' ' -f"$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo
for edition in panel menu; do
    eval "tsvOne=\$one_${edition}_tsv; tsvAll=\$all_${edition}_tsv; textOne=\$one_${edition}_text"
    echo "$edition: all CPUs $(ratio "$(field "$tsvOne" 1)" "$(field "$tsvAll" 1)") x faster than one (tsv, wall);" \
         "one thread $(ratio "$(field "$tsvOne" 2)" "$(field "$plainTimes" 2)") x the plain program's CPU (tsv);" \
         "text $(ratio "$(field "$textOne" 2)" "$(field "$tsvOne" 2)") x tsv (CPU, one thread)"
done

# The geometry's own limit: the CPU time of solvePath, both legs, on random
# pairs (the least of three repetitions), for every pair, spread over the
# CPUs. The batch on all CPUs is judged by its wall time against it.
if [ -x "$path" ]; then
    "$path" --benchmark_filter='^solvePath/(menu_float|panel_double)/random(_all_cpus)?(/|$)' --benchmark_repetitions=3 \
        --benchmark_out="$work/path.csv" --benchmark_out_format=csv > /dev/null 2>&1
    echo
    echo "geometry limit = solvePath ns (one CPU computing alone) x $pairs pairs / $cpus CPUs;"
    echo "all-CPU limit = the same with solvePath's CPU ns while every CPU computes it at once"
    # least NAME: the least CPU ns (column 4) of the runs whose name starts so.
    least() { awk -F, -v n="\"$1" 'index($1, n) == 1 && $1 !~ /_(mean|median|stddev|cv)"$/ &&
                                   (best == "" || $4 + 0 < best) { best = $4 + 0 } END { print best }' "$work/path.csv"; }
    for edition in panel menu; do
        case $edition in panel) name=panel_double ;; menu) name=menu_float ;; esac
        ns=$(least "solvePath/$name/random\"")
        allNs=$(least "solvePath/$name/random_all_cpus/")
        [ -n "$ns" ] || continue
        limit=$(awk -v ns="$ns" -v p="$pairs" -v c="$cpus" 'BEGIN { printf "%.4f", ns * p / c / 1e9 }')
        allLimit=$(awk -v ns="${allNs:-0}" -v p="$pairs" -v c="$cpus" 'BEGIN { printf "%.4f", ns * p / c / 1e9 }')
        for format in tsv json text; do
            eval "all=\$all_${edition}_${format}"
            printf '%-6s %-5s all CPUs %6.3f s; limit %6.4f s (%.0f ns); %5.2f x the limit; all-CPU limit %6.4f s (%.0f ns); %5.2f x\n' \
                "$edition" "$format" "$(field "$all" 1)" "$limit" "$ns" "$(ratio "$(field "$all" 1)" "$limit")" \
                "$allLimit" "${allNs:-0}" "$(ratio "$(field "$all" 1)" "$allLimit")"
        done
    done
fi

# The scaling of one form over the --jobs counts asked for.
if [ -n "${JOBS:-}" ]; then
    echo
    printf '%-34s %8s %8s\n' "panel tsv" "wall s" "CPU s"
    for jobs in $JOBS; do
        printf '%-34s %8s %8s\n' "--jobs=$jobs" $(best_of "$qthcalc" --batch --edition=panel --format=tsv --jobs="$jobs")
    done
fi
