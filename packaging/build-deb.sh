#!/usr/bin/env bash
# Builds the Debian package from the source tree with debhelper:
#   packaging/build-deb.sh OUTDIR
# The sources are copied to OUTDIR/source (the build never writes into the
# working tree), packaging/debian becomes its debian/, and the .deb is left in
# OUTDIR. Needs debhelper and dpkg-dev (scripts/install-deps.sh installs them).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
work="$out/source"
rm -rf "$work" && mkdir -p "$work"
tar -C "$top" --exclude=./build --exclude=./.git --exclude=./.cache -cf - . | tar -C "$work" -xf -
rm -rf "$work/debian" && cp -r "$top/packaging/debian" "$work/debian"
rm -f "$out"/radio-beam-pointer_*.deb "$out"/radio-beam-pointer_*.buildinfo "$out"/radio-beam-pointer_*.changes
# The caller's DEB_BUILD_OPTIONS are kept; parallel= is added with a blank
# between only when there are some (dpkg refuses an empty first flag).
options="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)"
(cd "$work" && DEB_BUILD_OPTIONS="$options" \
    dpkg-buildpackage -b -us -uc --no-sign >"$out/build.log" 2>&1) ||
    { tail -40 "$out/build.log" >&2; echo "build-deb: dpkg-buildpackage failed, see $out/build.log" >&2; exit 1; }
# dpkg-buildpackage leaves its results beside the source folder.
ls "$out"/radio-beam-pointer_*.deb
