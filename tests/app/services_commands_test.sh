#!/bin/sh
# The back office's commands through the real program, on a fresh data folder: $1 the program, $2 the folder.
set -eu
prog=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
fail() { echo "FAILED: $*" >&2; exit 1; }
run() { "$prog" --data-dir "$dir/data" "$@"; }

# A headless run signs in; a second run of the same player keeps the one account.
"$prog" --headless --frames 120 --data-dir "$dir/data" --time-server 127.0.0.1:1 --player-name Alice > /dev/null
run services accounts > "$dir/accounts1"
[ "$(wc -l < "$dir/accounts1")" -eq 1 ] || fail "one account expected: $(cat "$dir/accounts1")"
grep -Eq '^[A-Za-z0-9]{28} linked play-games name="Alice"$' "$dir/accounts1" || fail "account line: $(cat "$dir/accounts1")"
"$prog" --headless --frames 120 --data-dir "$dir/data" --time-server 127.0.0.1:1 --player-name Alice > /dev/null
run services accounts > "$dir/accounts2"
cmp -s "$dir/accounts1" "$dir/accounts2" || fail "the account changed: $(cat "$dir/accounts2")"
uid=$(cut -d' ' -f1 "$dir/accounts1")

# Ban and unban; the data folder may also come after the command.
run services ban "$uid" refund | grep -q "banned $uid (refund)" || fail "ban"
[ "$(run services list banned)" = "$uid reason=\"refund\"" ] || fail "ban document: $(run services list banned)"
run services ban "$uid" cheat > /dev/null
[ "$(run services list banned)" = "$uid reason=\"cheat\"" ] || fail "a second ban replaces the first"
"$prog" services unban "$uid" --data-dir "$dir/data" | grep -q "unbanned $uid" || fail "unban"
[ -z "$(run services list banned)" ] || fail "still banned after unban"
run services unban "$uid" | grep -q "was not banned" || fail "unban of nobody"

# The store version.
run services set-version 1.10.2 > /dev/null
[ "$(run services list version)" = 'version version_google="1.10.2"' ] || fail "version: $(run services list version)"

# Bad commands are refused with a message and change nothing.
for bad in "ban $uid spite" "ban $uid" "set-version 1.x" "frobnicate" "list"; do
    # shellcheck disable=SC2086
    if run services $bad > /dev/null 2> "$dir/err"; then fail "accepted: services $bad"; fi
    [ -s "$dir/err" ] || fail "no message for: services $bad"
done
[ -z "$(run services list banned)" ] || fail "a refused ban wrote something"
[ "$(run services list version)" = 'version version_google="1.10.2"' ] || fail "a refused version wrote something"
echo "services commands: ok"
