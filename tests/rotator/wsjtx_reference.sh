#!/usr/bin/env bash
# The tests' WSJT-X datagrams read back by WSJT-X's own reference server,
# udp_daemon (Debian package wsjtx; it needs no display). udp_daemon listens
# on every interface, so it runs in a network namespace of its own that has
# only the loopback. It shows a Status's frequency and mode only (and reads a
# Status cut short all the same), a QSO Logged's every field.
# Usage: wsjtx_reference.sh SENDER
set -u
sender=$1
command -v udp_daemon >/dev/null || { echo "udp_daemon (package wsjtx) is not installed"; exit 77; }
if ! unshare -rn true 2>/dev/null; then
    echo "no network namespace here (unshare -rn): udp_daemon is not run"
    exit 77
fi
out=$(unshare -rn bash -c '
    ip link set lo up || exit 3
    udp_daemon -p 2237 > "$2" 2>&1 & daemon=$!
    sleep 1
    "$1" 2237; status=$?
    sleep 0.5
    kill $daemon; wait $daemon 2>/dev/null
    exit $status' _ "$sender" /dev/stdout)
status=$?
echo "$out"
[ $status -eq 0 ] || { echo "the sender or the namespace failed ($status)"; exit 1; }
fail=0
expect() { grep -qF -- "$1" <<<"$out" || { echo "udp_daemon did not say: $1"; fail=1; }; }
expect "Discovered WSJT-X instance: RBP-CHECK"
expect "RBP-CHECK(::ffff:127.0.0.1): Dial frequency changed to 144174000"
expect "Mode changed to FT8"
expect "Logged G4ABC grid: IO91WM"
expect "my_call: IK2XYZ my_grid: JN45FO"
expect "Removed WSJT-X instance: RBP-CHECK"
exit $fail
