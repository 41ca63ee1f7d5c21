#!/bin/sh
# qthcalc --batch on the command line over 1,000,000 random pairs: wall and
# CPU time of each form on one thread and on every CPU the process may use,
# beside the plain libm program (benchmarks/plain_batch.cpp), and the
# ratios the batch is judged by. Each run is the best of REPEAT (3).
#   scripts/batch-bench.sh BUILD_DIR      e.g. build/bench
set -eu
build=${1:-build/bench}
repeat=${REPEAT:-3}
qthcalc=$build/tools/qthcalc/qthcalc
plain=$build/benchmarks/plain_batch
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The same pairs on every run: a fixed seed.
awk 'BEGIN { srand(20150401); f = "ABCDEFGHIJKLMNOPQR"; s = "ABCDEFGHIJKLMNOPQRSTUVWX";
  for (i = 0; i < 1000000; i++) {
    line = "";
    for (k = 0; k < 2; k++) {
      line = line substr(f, int(rand() * 18) + 1, 1) substr(f, int(rand() * 18) + 1, 1) \
             int(rand() * 10) int(rand() * 10) substr(s, int(rand() * 24) + 1, 1) substr(s, int(rand() * 24) + 1, 1)
      if (k == 0) line = line " "
    }
    print line
  } }' > "$work/pairs"

# best_of COMMAND...: "WALL CPU" in seconds, the run of least wall time.
best_of() {
    best=""
    n=0
    while [ "$n" -lt "$repeat" ]; do
        /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" < "$work/pairs" > /dev/null
        set -- "$@"
        t=$(awk '{ printf "%.3f %.3f", $1, $2 + $3 }' "$work/time")
        if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { split(a, x, " "); split(b, y, " "); exit !(x[1] < y[1]) }'; then
            best=$t
        fi
        n=$((n + 1))
    done
    echo "$best"
}

cpus=$(nproc)
echo "qthcalc --batch, 1,000,000 random pairs, best of $repeat; $cpus CPUs usable; load $(cut -d' ' -f1-3 /proc/loadavg)"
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
