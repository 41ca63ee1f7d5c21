#!/usr/bin/env bash
# Installs what the build and the tests need, and only what is missing.
# Usage: scripts/install-deps.sh [--bench]   (--bench adds the optional Hamlib peer)
set -euo pipefail

# One line a purpose, so that additions do not collide.
packages=(
    g++ cmake make pkg-config libncurses-dev             # the build
    libgtest-dev libgmock-dev libvterm-dev libbenchmark-dev  # tests and benchmark
    libpng-dev librsvg2-bin libxml2-utils                # the map: render and check the SVG
    debhelper dpkg-dev fakeroot lintian mandoc man-db    # the Debian package and manual pages
    libhamlib-utils                                      # rotctld, the rotator tests' peer
    python3-ephem                                        # the sun tests' reference ephemeris
    clang-14 libclang-rt-14-dev                          # the fuzz targets (libFuzzer, sanitizers)
)
optional=()
if [[ "${1:-}" == "--bench" ]]; then
    optional=(libhamlib-dev)
fi

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
missingOptional=()
for p in "${optional[@]}"; do
    installed "$p" || missingOptional+=("$p")
done

if [[ ${#missing[@]} -eq 0 && ${#missingOptional[@]} -eq 0 ]]; then
    exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
    run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    run=(sudo)
else
    echo "Missing packages: ${missing[*]} ${missingOptional[*]}" >&2
    echo "Install them as root with:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]} ${missingOptional[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# Several builds on one machine may install at once: one apt at a time.
exec 9>"${TMPDIR:-/tmp}/radio-beam-pointer-apt.lock"
flock 9 2>/dev/null || true
"${run[@]}" apt-get update -qq
if [[ ${#missing[@]} -gt 0 ]]; then
    "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [[ ${#missingOptional[@]} -gt 0 ]]; then
    # The comparison peer is optional: the benchmark runs without it.
    "${run[@]}" apt-get install -y -qq --no-install-recommends "${missingOptional[@]}" ||
        echo "Optional packages not installed: ${missingOptional[*]}" >&2
fi
