#!/usr/bin/env bash
# Installs a build into $DESTDIR$PREFIX and records what it put in place in
# the build folder's install_manifest.txt, which `make uninstall` reads
# (cmake --install writes no such list itself).
#   packaging/install.sh BUILD_DIR PREFIX [MANIFEST]
set -euo pipefail
build=$1 prefix=$2
manifest=${3:-$build/install_manifest.txt}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --install "$build" --prefix "$prefix" | tee "$log"
sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$log" >"$manifest"
