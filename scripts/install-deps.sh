#!/bin/sh
# Installs what building and testing need, and only what is missing. Plain
# POSIX sh: ./run and ./test call it on a machine that has nothing else yet.
# Usage: scripts/install-deps.sh [programs|tests|bench]
#   programs  what building the three programs needs (./run, make run)
#   tests     that and what the tests need (./test, make test); the default
#   bench     that of programs and the benchmark library, with Debian's
#             libhamlib-dev as the optional comparison peer (make bench)
# apt's output goes to build/install-deps.log; it is shown when apt fails.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)

# The package names of a list below: one line a purpose, comments dropped.
names() {
    sed 's/#.*//' | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'
}

# Building the programs. build-essential is what dpkg-buildpackage checks
# for, and brings make and the C library headers on a bare root.
programs=$(names <<'EOF'
build-essential g++ make cmake pkg-config libncurses-dev
libmpfr-dev                                          # qthcalc: contest points of whole-km distances, decided exactly
EOF
)
# The tests, on top of the programs. A package that only a test uses goes
# here, on a line of its own, not above.
tests=$(names <<'EOF'
libgtest-dev libgmock-dev                            # the test framework
libvterm-dev                                         # the terminal the pseudo-terminal tests read
libhamlib-utils                                      # rotctld, the rotator tests' peer
wsjtx iproute2                                       # udp_daemon reads the tests' WSJT-X datagrams (own namespace)
python3-ephem                                        # the sun tests' reference ephemeris
libpng-dev librsvg2-bin libxml2-utils                # the map: render and check the SVG
debhelper dpkg-dev fakeroot lintian mandoc man-db    # the Debian package and manual pages
clang-14 libclang-rt-14-dev                          # the fuzz targets (libFuzzer, sanitizers)
hamradio-files                                       # the country file (cty.dat, cty.csv) the callsign tests read
xvfb xterm xdotool x11-apps x11-utils imagemagick fonts-dejavu-core  # the emulator tests: xterm under Xvfb
EOF
)
bench=$(names <<'EOF'
libbenchmark-dev                                     # the benchmark framework
time                                                 # /usr/bin/time: wall and CPU of the command-line batch run
EOF
)
optional=

case ${1:-tests} in
programs) packages=$programs ;;
tests) packages="$programs $tests" ;;
bench | --bench)
    packages="$programs $bench"
    optional=libhamlib-dev
    ;;
*)
    echo "usage: scripts/install-deps.sh [programs|tests|bench]" >&2
    exit 2
    ;;
esac

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Missing names, separated by single blanks.
missingOf() {
    found=
    for p in $1; do
        installed "$p" || found="${found:+$found }$p"
    done
    printf '%s' "$found"
}

missing=$(missingOf "$packages")
missingOptional=$(missingOf "$optional")
all="$missing${missing:+${missingOptional:+ }}$missingOptional"
if [ -z "$all" ]; then
    exit 0
fi

# As root, or through sudo: without asking when sudo allows that, or asking
# for the password when someone is at the terminal to type it.
if [ "$(id -u)" -eq 0 ]; then
    run=
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    run=sudo
else
    echo "Missing packages: $all" >&2
    echo "Install them as root with:" >&2
    echo "  apt-get update && apt-get install -y $all" >&2
    exit 1
fi

mkdir -p "$top/build"
log="$top/build/install-deps.log"
: >"$log"
echo "Installing $all (apt's output: $log)" >&2

# Shows the end of apt's output when a step fails; the whole log stays.
failed() {
    echo "install-deps: $1 failed; the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
}

export DEBIAN_FRONTEND=noninteractive
# Several builds on one machine may install at once: one apt at a time.
exec 9>"${TMPDIR:-/tmp}/radio-beam-pointer-apt.lock"
flock 9 2>/dev/null || true
# The lists are read afresh before installing: on a new root they are empty,
# and on an old one they may name versions the mirror no longer holds.
# $run is empty or sudo, and the package names are words by design.
# shellcheck disable=SC2086
{
    $run apt-get update >>"$log" 2>&1 || failed "apt-get update"
    if [ -n "$missing" ]; then
        $run apt-get install -y --no-install-recommends $missing >>"$log" 2>&1 || failed "apt-get install"
    fi
    if [ -n "$missingOptional" ]; then
        # The comparison peer is optional: the benchmark runs without it.
        $run apt-get install -y --no-install-recommends $missingOptional >>"$log" 2>&1 ||
            echo "Optional packages not installed: $missingOptional (see $log)" >&2
    fi
}
