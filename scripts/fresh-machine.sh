#!/usr/bin/env bash
# make fresh-check: the README's promise on a fresh machine. Builds a Debian 12
# minbase root with debootstrap (from the mirror apt is configured with),
# copies the sources in without .git and build/, starts ./run in a
# pseudo-terminal until qthmenu's first screen shows, runs ./test, and
# reports the time of each step. Needs root and the package mirror.
#   scripts/fresh-machine.sh [WORK_FOLDER]      (default build/fresh-machine)
# JOBS, when set, is handed to the builds inside. The root is removed when
# every step passed and kept for a look when one failed.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$top/build/fresh-machine}
root="$work/root"
sources=/root/radio-beam-pointer
report="$work/report.txt"
# How long ./run may take to install, build and show the first screen.
runSeconds=1800
# A label of qthmenu's first screen, written in one piece.
firstScreen='Locator Proprio'

fail() {
    echo "fresh-machine: $*" >&2
    exit 1
}
[ -n "$work" ] || fail "the work folder is empty"
[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, mount and namespaces)"
mkdir -p "$work" || fail "cannot make $work"
work=$(cd "$work" && pwd)
root="$work/root"
report="$work/report.txt"

# The mirror apt reads Debian 12 from, as apt-cache policy names it.
mirror=$(apt-cache policy 2>/dev/null | awk '$3 == "bookworm/main" && $2 ~ /^https?:/ { print $2; exit }')
mirror=${mirror:-http://deb.debian.org/debian}

if ! command -v debootstrap >/dev/null 2>&1; then
    echo "Installing debootstrap (apt's output: $work/apt.log)" >&2
    { DEBIAN_FRONTEND=noninteractive apt-get update && apt-get install -y --no-install-recommends debootstrap; } \
        >"$work/apt.log" 2>&1 || { tail -n 40 "$work/apt.log" >&2; fail "could not install debootstrap"; }
fi

# What is mounted below the root, deepest first.
mountsBelow() {
    awk -v r="$root" '$2 == r || index($2, r "/") == 1 { print $2 }' /proc/mounts | sort -r
}
# The processes whose root is the fresh root, should one outlive its step's
# process namespace.
processesInRoot() {
    local pid link
    for pid in /proc/[0-9]*; do
        link=$(readlink "$pid/root" 2>/dev/null) || continue
        [ "$link" = "$root" ] && echo "${pid#/proc/}"
    done
}
endProcessesInRoot() {
    local pids
    pids=$(processesInRoot)
    [ -n "$pids" ] || return 0
    # shellcheck disable=SC2086
    kill $pids 2>/dev/null
    sleep 2
    pids=$(processesInRoot)
    # shellcheck disable=SC2086
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null
}
# Ends what runs in the root, then unmounts what this script mounted.
release() {
    local pass
    endProcessesInRoot
    # A mount hidden under another shows only once that one is gone.
    for pass in 1 2 3; do
        [ -n "$(mountsBelow)" ] || break
        mountsBelow | while read -r point; do umount "$point" 2>/dev/null || umount -l "$point" 2>/dev/null; done
    done
}
trap release EXIT

# A run before this one may have left its root, and its mounts.
release
[ -z "$(mountsBelow)" ] || fail "something is still mounted below $root"
rm -rf --one-file-system "$root"
: >"$report"

# Runs one step, timed; its output goes to WORK/NAME.log.
# step NAME TITLE COMMAND...
failures=0
step() {
    local name=$1 title=$2 start status seconds
    shift 2
    echo "fresh-machine: $title (log: $work/$name.log)" >&2
    start=$(date +%s)
    "$@" >"$work/$name.log" 2>&1
    status=$?
    seconds=$(($(date +%s) - start))
    printf '%-48s %6d s  %s\n' "$title" "$seconds" "$([ "$status" -eq 0 ] && echo ok || echo "FAILED ($status)")" |
        tee -a "$report"
    [ "$status" -eq 0 ] || failures=$((failures + 1))
    return "$status"
}

# A real machine has these: its root is a mount point of its own (a test
# makes / private in a mount namespace), and it has pseudo-terminals, shared
# memory, /sys and /run; /proc is the steps' own (see inRoot). The root is
# bound onto itself first, so that what is mounted below goes with it.
mountSystem() {
    mount --bind "$root" "$root" &&
        mount --make-private "$root" &&
        mount -t sysfs sysfs "$root/sys" &&
        mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$root/dev/pts" &&
        mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm" &&
        mount -t tmpfs -o mode=0755 tmpfs "$root/run" &&
        mkdir -p "$root/.old-root" &&
        cp /etc/resolv.conf "$root/etc/resolv.conf"
}

copySources() {
    mkdir -p "$root$sources" &&
        tar -C "$top" --exclude=./build --exclude=./.git --exclude=./.cache -cf - . | tar -C "$root$sources" -xf -
}

# The command line that runs COMMAND in the root, in a login's bare
# environment. Not a chroot: the kernel refuses a chrooted process a user
# namespace (which a test asks for with unshare -rn), and a chroot's / is no
# mount point. So the step gets mount and process namespaces of its own, its
# own /proc, and the root made its / by pivot_root, as on a machine that
# booted from it; when the step's first process ends, every process of the
# step ends with it.
inRoot() {
    local environment="HOME=/root TERM=xterm-256color PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
    local inside
    inside=$(printf 'mount --make-rprivate / && cd %q && pivot_root . .old-root && cd / && umount -l /.old-root && exec /usr/bin/env -i %s %s sh -c %q' \
        "$root" "$environment" "${JOBS:+JOBS=$JOBS}" "cd $sources && $1")
    printf 'unshare --mount --pid --fork --kill-child --mount-proc=%q sh -c %q' "$root/proc" "$inside"
}

# ./run in an 80x25 pseudo-terminal, until the first screen shows.
runUntilFirstScreen() {
    local screen="$work/run-screen.txt" pid deadline
    script -qfec "stty rows 25 cols 80; exec $(inRoot ./run)" "$screen" </dev/null >/dev/null &
    pid=$!
    deadline=$(($(date +%s) + runSeconds))
    while ! grep -q "$firstScreen" "$screen" 2>/dev/null; do
        if ! kill -0 "$pid" 2>/dev/null || [ "$(date +%s)" -ge "$deadline" ]; then
            kill "$pid" 2>/dev/null
            wait "$pid"
            endProcessesInRoot
            cat "$screen"
            echo "no first screen"
            return 1
        fi
        sleep 1
    done
    echo "first screen shown: $firstScreen"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    endProcessesInRoot
    return 0
}

runTests() {
    sh -c "$(inRoot ./test)"
}

{
    echo "Fresh Debian 12 minbase root, from $mirror, at $root"
    date -u '+started %Y-%m-%d %H:%M UTC'
} | tee -a "$report"
step debootstrap "debootstrap --variant=minbase bookworm" debootstrap --variant=minbase bookworm "$root" "$mirror" &&
    step mounts "mount the root, /sys, /dev/pts, /dev/shm, /run" mountSystem &&
    step copy "copy the sources (no .git, no build/)" copySources &&
    { step run "./run until qthmenu's first screen" runUntilFirstScreen; true; } &&
    step test "./test" runTests
summary=$(grep -E 'tests passed|tests failed' "$work/test.log" 2>/dev/null | tail -n 1)
[ -z "$summary" ] || echo "./test: $summary" | tee -a "$report"
# A test that finds the machine without what it needs skips: name those too.
sed -n '/^The following tests did not run:/,/^$/p' "$work/test.log" 2>/dev/null | tee -a "$report"
release
trap - EXIT
if [ "$failures" -eq 0 ]; then
    rm -rf --one-file-system "$root"
    echo "every step passed; report: $report"
    exit 0
fi
echo "$failures step(s) failed; the logs are in $work, the root is kept at $root" >&2
exit 1
