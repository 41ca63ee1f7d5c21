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
        share/doc/radio-beam-pointer/changelog share/doc/radio-beam-pointer/docs/map-jo22aa-sun.png \
        share/doc/radio-beam-pointer/docs/map-jo22aa.png \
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

# A copy of the front-door scripts in a scratch tree, with stand-ins for the
# system's commands in front of PATH: each writes what it was asked into
# calls.txt. "fake NAME BODY" makes the stand-in NAME.
fake_tree() {
    mkdir -p "$scratch/tree/scripts" "$scratch/bin"
    cp "$src/run" "$src/test" "$scratch/tree/"
    cp "$src/scripts/install-deps.sh" "$scratch/tree/scripts/"
    : >"$scratch/calls.txt"
}
fake() {
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n%s\n' "$1" "$scratch/calls.txt" "$2" >"$scratch/bin/$1"
    chmod +x "$scratch/bin/$1"
}
# Runs a command of the scratch tree under dash (the shell of a bare root),
# stand-ins first; prints its status. Its output goes to out.txt and err.txt.
in_tree() {
    local status=0
    (cd "$scratch/tree" && PATH="$scratch/bin:$PATH" TMPDIR="$scratch" dash "$@" \
        </dev/null >"$scratch/out.txt" 2>"$scratch/err.txt") || status=$?
    echo "$status"
}
said() { cat "$scratch/err.txt"; }

case $case_name in
install-deps)
    fake_tree
    build_set="build-essential g++ make cmake pkg-config libncurses-dev libmpfr-dev"
    # Not root and no sudo that can be used: the line to run, nothing else.
    fake id 'echo 1000'
    fake dpkg-query 'exit 1'
    fake sudo 'exit 1'
    [ "$(in_tree scripts/install-deps.sh programs)" = 1 ] || fail "not root: not exit 1"
    printf '%s\n' "Missing packages: $build_set" "Install them as root with:" \
        "  apt-get update && apt-get install -y $build_set" | diff - "$scratch/err.txt" ||
        fail "not root: the message differs (< expected)"
    # As root: apt's chatter goes to the log, and one line says where.
    fake id 'echo 0'
    fake apt-get 'echo "Unpacking $*"'
    : >"$scratch/calls.txt"
    [ "$(in_tree scripts/install-deps.sh tests)" = 0 ] || fail "root: not exit 0: $(said)"
    log="$scratch/tree/build/install-deps.log"
    [[ "$(said)" == "Installing $build_set libgtest-dev "*" (apt's output: $log)" ]] || fail "root: said: $(said)"
    [ ! -s "$scratch/out.txt" ] || fail "root: apt's output reached standard output"
    grep -q '^Unpacking install -y' "$log" || fail "root: apt's output is not in $log"
    [ "$(grep -m1 "^apt-get" "$scratch/calls.txt")" = "apt-get update" ] || fail "root: apt-get update not first"
    grep -q "^apt-get install -y --no-install-recommends $build_set libgtest-dev " "$scratch/calls.txt" ||
        fail "root: the install line: $(cat "$scratch/calls.txt")"
    # A failing install shows the end of apt's output and says where the rest is.
    fake apt-get 'case $1 in install) echo "E: Unable to locate package cmake"; exit 100;; esac'
    [ "$(in_tree scripts/install-deps.sh programs)" = 1 ] || fail "failing apt: not exit 1"
    grep -qx "install-deps: apt-get install failed; the last lines of $log:" "$scratch/err.txt" &&
        grep -qx 'E: Unable to locate package cmake' "$scratch/err.txt" || fail "failing apt: said: $(said)"
    # Everything there: silent, and apt is not asked.
    fake dpkg-query 'echo "install ok installed"'
    : >"$scratch/calls.txt"
    [ "$(in_tree scripts/install-deps.sh tests)" = 0 ] && [ -z "$(said)" ] || fail "all installed: said: $(said)"
    ! grep -q '^apt-get' "$scratch/calls.txt" || fail "all installed: apt-get was run"
    [ "$(in_tree scripts/install-deps.sh everything)" = 2 ] || fail "an unknown set: not exit 2"
    ;;
front-doors)
    # ./run and ./test under dash: which set they install, what make is asked.
    fake_tree
    fake make ''
    printf '#!/bin/sh\necho "install-deps $*" >>"%s"\n' "$scratch/calls.txt" >"$scratch/tree/scripts/install-deps.sh"
    while IFS='|' read -r command expected_status expected_calls; do
        : >"$scratch/calls.txt"
        # shellcheck disable=SC2086
        status=$(in_tree $command)
        calls=$(paste -sd '|' "$scratch/calls.txt")
        [ "$status" = "$expected_status" ] && [ "$calls" = "$expected_calls" ] ||
            fail "$command: exit $status, ran '$calls'"
    done <<'EOF'
./run|0|install-deps programs|make run PROGRAM=qthmenu
./run quadri|0|install-deps programs|make run PROGRAM=quadri
./run qthcalc|2|
./run qthmenu quadri|2|
./test|0|install-deps tests|make test
./test CMAKE_ARGS=-DWARNINGS_AS_ERRORS=ON JOBS=4|0|install-deps tests|make test CMAKE_ARGS=-DWARNINGS_AS_ERRORS=ON JOBS=4
./test --verbose|2|
EOF
    ;;
install-tree)
    DESTDIR="$scratch/root" "$src/packaging/install.sh" "$build" /opt/rbp "$scratch/manifest" >/dev/null
    prefix="$scratch/root/opt/rbp"
    diff <(expected_tree) <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) ||
        fail "the install tree differs from the expected one"
    run_installed "$prefix/bin"
    # Every picture the installed README shows is installed beside it.
    grep -o '](docs/[^)]*)' "$prefix/share/doc/radio-beam-pointer/README.md" | sed 's/^](//; s/)$//' |
        while read -r picture; do
            [ -f "$prefix/share/doc/radio-beam-pointer/$picture" ] || fail "the README shows $picture, not installed"
        done
    cmake -DMANIFEST="$scratch/manifest" -P "$src/packaging/uninstall.cmake" >/dev/null
    # The install made every folder from the staging root down: none is left.
    [ ! -e "$scratch/root" ] || fail "uninstall left: $(find "$scratch/root")"
    # Folders that were there before stay, with what they hold; an install
    # over an earlier one leaves the folders to the earlier one's list.
    mkdir -p "$scratch/other/opt/rbp/share/man/man1"
    touch "$scratch/other/opt/rbp/share/man/man1/other.1"
    for round in 1 2; do
        DESTDIR="$scratch/other" "$src/packaging/install.sh" "$build" /opt/rbp "$scratch/manifest" >/dev/null
    done
    cmake -DMANIFEST="$scratch/manifest" -P "$src/packaging/uninstall.cmake" >/dev/null
    left=$(cd "$scratch/other" && find . | sort | paste -sd ' ')
    [ "$left" = ". ./opt ./opt/rbp ./opt/rbp/share ./opt/rbp/share/man ./opt/rbp/share/man/man1 ./opt/rbp/share/man/man1/other.1" ] ||
        fail "uninstall over folders that were there left: $left"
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
manual-page-texts)
    # What qthmenu(1) and quadri(1) quote of their screens, the program
    # writes: each quoted text of the pages' DESCRIPTION stands as it is in
    # the sources of the program or of the libraries that draw for it. The
    # exceptions are texts the page quotes as typed, or that the program
    # puts together.
    for page in qthmenu quadri; do
        sed -n '/^\.SH DESCRIPTION/,/^\.SH OPTIONS/p' "$src/packaging/man/$page.1" | sed "s/\\\\(aq/'/g; s/\\\\-/-/g" |
            grep -o '\\(dq[^\\]*\\(dq' | sed 's/\\(dq//g' | sort -u | while IFS= read -r text; do
            case "$page|$text" in
            "qthmenu|12 34 56 S" | "qthmenu|098 07 06 W") continue ;;        # typed by the user
            "qthmenu|Introduci il tuo WW LOCATOR") continue ;;                # "tuo" or "nuovo" put in
            esac
            grep -rqF -- "$text" "$src/$page" "$src/console" "$src/editions" "$src/rotator" ||
                fail "$page(1) quotes \"$text\", which $page does not write"
        done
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
    # A file name is completed as one (bash then adds a folder's slash); a
    # value is not. compopt, a builtin of completion time, is stood in for.
    mkdir "$scratch/maps"
    compopt() { echo "$*" >>"$scratch/compopt.txt"; }
    while IFS='|' read -r words expected_reply expected_compopt; do
        : >"$scratch/compopt.txt"
        # shellcheck disable=SC2086
        reply=$(complete_words $words)
        [ "$reply" = "$expected_reply" ] && [ "$(paste -sd ',' "$scratch/compopt.txt")" = "$expected_compopt" ] ||
            fail "$words: offered '$reply', compopt '$(cat "$scratch/compopt.txt")'"
    done <<EOF
qthcalc --map = $scratch/ma|$scratch/maps|-o filenames
qthcalc --edi $scratch/ma|$scratch/maps|-o filenames
qthcalc --format = j|json|
EOF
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
    # Every --help fits the 80-column terminal the programs need, unwrapped.
    for bin in "$build/qthmenu/qthmenu" "$build/quadri/quadri" "$build/tools/qthcalc/qthcalc"; do
        wide=$("$bin" --help </dev/null | LC_ALL=C.UTF-8 awk 'length($0) > 79')
        [ -z "$wide" ] || fail "$(basename "$bin") --help is wider than 79 columns: $wide"
    done
    ;;
debian-package)
    "$src/packaging/build-deb.sh" "$scratch/deb" >/dev/null
    arch=$(dpkg --print-architecture)
    deb="$scratch/deb/radio-beam-pointer_${version}_${arch}.deb"
    [ -f "$deb" ] || fail "no $deb"
    ! grep -i 'warning: invalid flag' "$scratch/deb/build.log" || fail "the package build warned of its flags"
    lintian --fail-on error "$deb" >"$scratch/lintian.txt" 2>&1 || { cat "$scratch/lintian.txt" >&2; fail "lintian reports errors"; }
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6 libtinfo6; do
        grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
    done
    # rotctld for --rotate and RBP_ROTATOR, rsvg-convert for a PNG of the map.
    suggests=$(dpkg-deb -f "$deb" Suggests)
    for package in libhamlib-utils librsvg2-bin; do
        grep -qw "$package" <<<"$suggests" || fail "Suggests lacks $package: $suggests"
    done
    # Installed and removed in a scratch root with its own package database.
    root="$scratch/root"
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
    dpkg_root=(dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless --log=/dev/null)
    "${dpkg_root[@]}" -i "$deb" >/dev/null 2>&1 || fail "dpkg -i into the scratch root failed"
    for file in usr/bin/qthmenu usr/bin/quadri usr/bin/qthcalc usr/share/man/man1/qthcalc.1.gz \
        usr/share/man/man1/qthmenu.1.gz usr/share/man/man1/quadri.1.gz \
        usr/share/bash-completion/completions/qthcalc usr/share/doc/radio-beam-pointer/copyright \
        usr/share/doc/radio-beam-pointer/docs/map-jo22aa.png usr/share/doc/radio-beam-pointer/docs/map-jo22aa-sun.png; do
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
