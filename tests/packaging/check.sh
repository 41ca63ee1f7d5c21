#!/usr/bin/env bash
# Checks of what users install: the install tree, the manual pages, the
# command lines answered without a terminal, and the Debian package.
#   check.sh CASE SOURCE_DIR BUILD_DIR
set -euo pipefail
case_name=$1 src=$2 build=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
version=$(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || fail "no project version in CMakeLists.txt"

# What an install of this project holds, below its prefix.
expected_tree() {
    printf '%s\n' bin/qthcalc bin/qthmenu bin/quadri \
        share/bash-completion/completions/qthcalc \
        share/doc/radio-beam-pointer/LICENSE share/doc/radio-beam-pointer/README.md \
        share/doc/radio-beam-pointer/changelog \
        share/man/man1/qthcalc.1 share/man/man1/qthmenu.1 share/man/man1/quadri.1
}

# The installed programs answer from any folder, without a terminal.
run_installed() {
    local bin=$1
    local out
    out=$("$bin/qthcalc" JO22AA IO91WM </dev/null) || fail "installed qthcalc failed"
    grep -q 'QRB *292 Km' <<<"$out" || fail "installed qthcalc printed: $out"
    out=$("$bin/qthmenu" --version </dev/null) || fail "installed qthmenu --version failed"
    grep -q "^qthmenu $version\$" <<<"$out" || fail "installed qthmenu --version printed: $out"
}

# The environment variables that the sources below the given folders read,
# one a line: a quoted NAME given to getenv or, in a file that calls getenv,
# to a helper of its own; a constant given to getenv, through its definition;
# and the locale's variables where the locale is taken with setlocale(..., "").
variables_read() {
    local file
    (cd "$src" && grep -rlE 'getenv|setlocale' --include='*.cpp' --include='*.hpp' "$@") | while read -r file; do
        grep -ohE '\(\s*"[A-Z][A-Z0-9_]+"\s*\)' "$src/$file" | tr -d '()" '
        grep -ohE 'getenv\(\s*[A-Za-z_][A-Za-z0-9_:]*\s*\)' "$src/$file" |
            sed -E 's/getenv\(\s*(.*[^ ])\s*\)/\1/; s/.*:://' | grep -v '^"' | while read -r constant; do
            grep -rhoE "\b$constant\s*=\s*\"[A-Z][A-Z0-9_]+\"" --include='*.cpp' --include='*.hpp' "$src" |
                sed -E 's/.*"(.*)"/\1/'
        done
        if grep -qE 'setlocale\(\s*LC_(ALL|CTYPE)\s*,\s*""' "$src/$file"; then printf '%s\n' LANG LC_ALL LC_CTYPE; fi
    done | sort -u
}

# The variables a manual page's ENVIRONMENT section names as its entries.
variables_documented() {
    awk '/^\.SH /{section = $0} section == ".SH ENVIRONMENT" && previous == ".TP" && /^\.B/ {line = $0; sub(/^\.[A-Z]+/, "", line); print line} {previous = $0}' "$1" |
        grep -oE '\b[A-Z][A-Z0-9_]+\b' | sort -u
}

# Every long option of qthcalc --help, one a line.
help_options() {
    "$build/tools/qthcalc/qthcalc" --help | grep -o -- '--[a-z][a-z-]*' | sort -u
}

case $case_name in
install-tree)
    DESTDIR="$scratch/root" "$src/packaging/install.sh" "$build" /opt/rbp "$scratch/manifest" >/dev/null
    prefix="$scratch/root/opt/rbp"
    diff <(expected_tree) <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) ||
        fail "the install tree differs from the expected one"
    run_installed "$prefix/bin"
    cmake -DMANIFEST="$scratch/manifest" -P "$src/packaging/uninstall.cmake" >/dev/null
    left=$(find "$scratch/root" -type f)
    [ -z "$left" ] || fail "uninstall left: $left"
    [ ! -d "$prefix/share/doc/radio-beam-pointer" ] || fail "uninstall left the doc folder"
    ;;
manual-pages)
    for page in qthmenu qthcalc quadri; do
        file="$src/packaging/man/$page.1"
        lint=$(mandoc -T lint -W warning "$file" 2>&1) || fail "mandoc: $lint"
        [ -z "$lint" ] || fail "mandoc: $lint"
        warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man: $warnings"
        grep -q '^\.SH ENVIRONMENT' "$file" || fail "$page(1) has no ENVIRONMENT section"
        grep -q '^\.SH EXIT STATUS' "$file" || fail "$page(1) has no EXIT STATUS section"
    done
    ;;
qthcalc-options)
    # The manual page and the completion know every option --help names,
    # and the page names none that qthcalc does not accept.
    page_options=$(sed 's/\\-/-/g' "$src/packaging/man/qthcalc.1" | grep -o -- '--[a-z][a-z-]*' | sort -u)
    completion_options=$(grep -o -- '--[a-z][a-z-]*' "$src/packaging/bash-completion/qthcalc" | sort -u)
    diff <(help_options) <(echo "$page_options") || fail "qthcalc --help and qthcalc(1) name different options (< help, > page)"
    missing=$(comm -23 <(help_options) <(echo "$completion_options"))
    [ -z "$missing" ] || fail "the bash completion lacks: $missing"
    ;;
environment)
    # Each manual page names exactly the variables its program reads: those
    # of its own folder and of the libraries it links (quadri never prints,
    # so the printer's setting is not its).
    check_page() {
        local page=$1
        shift
        diff <("$@") <(variables_documented "$src/packaging/man/$page.1") ||
            fail "$page(1) ENVIRONMENT and the variables $page reads differ (< read, > page)"
    }
    quadri_reads() { variables_read console rotator editions geometry quadri | grep -vx QTHMENU_PRINTER || true; }
    [ -n "$(variables_read console)" ] || fail "no variable found in console/: the search is broken"
    check_page qthmenu variables_read console rotator editions geometry qthmenu
    check_page quadri quadri_reads
    check_page qthcalc variables_read tools editions geometry map logs rotator/endpoint.hpp rotator/endpoint.cpp \
        rotator/link.cpp rotator/session.cpp rotator/answer.cpp rotator/range.cpp
    ;;
completion)
    # shellcheck source=/dev/null
    source "$src/packaging/bash-completion/qthcalc"
    complete_words() {
        COMP_WORDS=("$@") COMP_CWORD=$(($# - 1))
        _qthcalc
        echo "${COMPREPLY[*]}"
    }
    [ "$(complete_words qthcalc --form)" = "--format=" ] || fail "--form"
    [ "$(complete_words qthcalc --format = t)" = "text tsv" ] || fail "--format=t split at ="
    [ "$(complete_words qthcalc --format=j)" = "json" ] || fail "--format=j"
    [ "$(complete_words qthcalc --edition m)" = "menu" ] || fail "--edition m"
    [ -z "$(complete_words qthcalc JO2)" ] || fail "something offered for a locator"
    ;;
command-lines)
    for program in qthmenu quadri; do
        bin="$build/$program/$program"
        out=$("$bin" --help </dev/null) || fail "$program --help exited $?"
        grep -q "^Usage: $program" <<<"$out" || fail "$program --help printed: $out"
        out=$("$bin" --version </dev/null) || fail "$program --version exited $?"
        grep -q "^$program $version\$" <<<"$out" || fail "$program --version printed: $out"
        grep -q '^License MIT' <<<"$out" || fail "$program --version has no licence line"
        status=0
        err=$("$bin" --colour </dev/null 2>&1 >/dev/null) || status=$?
        [ "$status" -eq 2 ] || fail "$program --colour exited $status"
        grep -q "unrecognised argument '--colour'" <<<"$err" || fail "$program --colour said: $err"
        status=0
        "$bin" --help </dev/null >/dev/full 2>/dev/null || status=$?
        [ "$status" -eq 1 ] || fail "$program --help into a full disk exited $status"
    done
    out=$("$build/tools/qthcalc/qthcalc" --version)
    grep -q '^License MIT' <<<"$out" || fail "qthcalc --version has no licence line"
    ;;
debian-package)
    "$src/packaging/build-deb.sh" "$scratch/deb" >/dev/null
    arch=$(dpkg --print-architecture)
    deb="$scratch/deb/radio-beam-pointer_${version}_${arch}.deb"
    [ -f "$deb" ] || fail "no $deb"
    lintian --fail-on error "$deb" >"$scratch/lintian.txt" 2>&1 || { cat "$scratch/lintian.txt" >&2; fail "lintian reports errors"; }
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6 libtinfo6; do
        grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
    done
    # Installed and removed in a scratch root with its own package database.
    root="$scratch/root"
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
    dpkg_root=(dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless --log=/dev/null)
    "${dpkg_root[@]}" -i "$deb" >/dev/null 2>&1 || fail "dpkg -i into the scratch root failed"
    for file in usr/bin/qthmenu usr/bin/quadri usr/bin/qthcalc usr/share/man/man1/qthcalc.1.gz \
        usr/share/man/man1/qthmenu.1.gz usr/share/man/man1/quadri.1.gz \
        usr/share/bash-completion/completions/qthcalc usr/share/doc/radio-beam-pointer/copyright; do
        [ -e "$root/$file" ] || fail "the package did not install $file"
    done
    run_installed "$root/usr/bin"
    "${dpkg_root[@]}" -r radio-beam-pointer >/dev/null 2>&1 || fail "dpkg -r failed"
    left=$(find "$root" -path "$root/var" -prune -o -type f -print)
    [ -z "$left" ] || fail "dpkg -r left: $left"
    ;;
*) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
