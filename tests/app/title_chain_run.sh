#!/bin/sh
# The start-up chain through the real program, as a player starts it, from a fresh data folder:
# consent asked and agreed, signed in, checked and started; the next start passes consent; a banned
# player and an outdated build stop on their screens. Arguments: the program, a scratch folder.
set -u
prog="$1"
dir="$2"
rm -rf "$dir" && mkdir -p "$dir" || exit 1
fail() { echo "FAILED: $*" >&2; exit 1; }
run() { "$prog" --headless --seed 1 --data-dir "$dir/data" --time-server 127.0.0.1:1 "$@"; }
office() { "$prog" --data-dir "$dir/data" services "$@" > /dev/null || fail "services $*"; }

version=$("$prog" --version) || fail "--version"
echo "$version" | grep -Eq '^vellumcairn [0-9]+(\.[0-9]+)*$' || fail "--version printed '$version'"
version=${version#vellumcairn }

run --frames 120 > "$dir/first.txt" || fail "the first start"
grep -Eq '^start-up: finished in [0-9]+ frames, consent asked, game started$' "$dir/first.txt" ||
    fail "first start: $(grep start-up "$dir/first.txt")"
grep -q '^level: [1-9]' "$dir/first.txt" || fail "the game was not entered: $(cat "$dir/first.txt")"
grep -q '"event":"login"' "$dir/data/analytics.jsonl" || fail "no sign-in event in analytics.jsonl"

run --frames 120 > "$dir/second.txt" || fail "the second start"
grep -Eq '^start-up: finished in [0-9]+ frames, game started$' "$dir/second.txt" ||
    fail "second start: $(grep start-up "$dir/second.txt")"

run --title --frames 120 > "$dir/title.txt" || fail "the --title start"
grep -Eq '^start-up: finished in [0-9]+ frames, game not started$' "$dir/title.txt" ||
    fail "--title: $(grep start-up "$dir/title.txt")"

uid=$("$prog" --data-dir "$dir/data" services accounts | cut -d' ' -f1)
[ -n "$uid" ] || fail "no account after signing in"
office ban "$uid" cheat
run --frames 300 > "$dir/banned.txt" || fail "the banned start"
grep -q '^start-up: stopped at the ban check after 300 frames (ban screen)$' "$dir/banned.txt" ||
    fail "banned: $(grep start-up "$dir/banned.txt")"
office unban "$uid"

office set-version 99.0
run --frames 300 > "$dir/outdated.txt" || fail "the outdated start"
grep -q '^start-up: stopped at the version check after 300 frames (update screen)$' "$dir/outdated.txt" ||
    fail "outdated: $(grep start-up "$dir/outdated.txt")"
office set-version "$version"
run --frames 120 > "$dir/current.txt" || fail "the current start"
grep -Eq '^start-up: finished in [0-9]+ frames, game started$' "$dir/current.txt" ||
    fail "current again: $(grep start-up "$dir/current.txt")"

# An iPhone without Game Center: the guest account is offered and taken, and the game starts.
"$prog" --headless --seed 1 --data-dir "$dir/guest" --time-server 127.0.0.1:1 --platform iphone --no-game-center \
    --frames 120 > "$dir/guest.txt" || fail "the start without Game Center"
grep -Eq '^start-up: finished in [0-9]+ frames, consent asked, game started$' "$dir/guest.txt" ||
    fail "without Game Center: $(grep start-up "$dir/guest.txt")"
"$prog" --data-dir "$dir/guest" services accounts | grep -q guest || fail "no guest account without Game Center"
echo "title chain: ok"
