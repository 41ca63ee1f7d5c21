#!/usr/bin/env bash
# Installs a build into $DESTDIR$PREFIX and records what it put in place in
# the build folder's install_manifest.txt, which `make uninstall` reads
# (cmake --install writes no such list itself): the files, then the folders
# the install made, each with a trailing "/", deepest first.
#   packaging/install.sh BUILD_DIR PREFIX [MANIFEST]
set -euo pipefail
build=$1 prefix=$2
manifest=${3:-$build/install_manifest.txt}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Which folders the install is about to make: a staged install into the
# scratch folder shows every folder it needs, and those that do not exist yet
# are the ones it makes.
DESTDIR="$scratch/stage${DESTDIR:-}" cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$scratch/stage" && find . -mindepth 1 -type d) | sed 's|^\.||' | while read -r folder; do
    [ -d "$folder" ] || printf '%s/\n' "$folder"
done >"$scratch/folders"
# An install over an earlier one finds its folders in place: they stay
# the earlier install's to remove.
if [ -f "$manifest" ]; then
    grep '/$' "$manifest" >>"$scratch/folders" || true
fi

cmake --install "$build" --prefix "$prefix" | tee "$scratch/log"
{
    sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$scratch/log"
    sort -ru "$scratch/folders"
} >"$manifest"
