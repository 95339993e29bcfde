#!/bin/sh
# The data folder belongs to one running game, and what the game says about it is true:
#  - a second copy on a running game's folder exits 1 within a second with a message; the back
#    office may read beside the game but not write; the first copy's last level is what the next
#    start loads;
#  - under umask 000 a fresh folder is 0700 and its files 0600;
#  - a disk that fills mid-play makes the run exit 1 with a summary naming what reached the store,
#    which is what the next start loads (needs a tmpfs mount: skipped with a note when not allowed).
#   data_folder_run.sh PROGRAM WORKDIR
program="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "$*"; for f in "$work"/*.err; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done; exit 1; }
# In the foreground only: a function sent to the background is a shell of its own, not the game.
play() { "$program" --headless --seed 1 --time-server 127.0.0.1:1 "$@"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The level the next start of the game on folder $1 shows, entered as soon as the chain allows.
level_at_next_start() {
    rm -rf "$work/probe" && cp -r "$1" "$work/probe" || return 1
    "$program" --headless --title --frames 600 --data-dir "$work/probe" --time-server 127.0.0.1:1 > "$work/probe.txt" 2>&1
    n=$(sed -n 's/^start-up: finished in \([0-9]*\) frames, game not started$/\1/p' "$work/probe.txt")
    [ -n "$n" ] || return 1
    "$program" --headless --frames $((n + 1)) --data-dir "$1" --time-server 127.0.0.1:1 > "$work/next.txt" 2>&1 || return 1
    sed -n 's/^level: //p' "$work/next.txt"
}
wait_for_store() {
    i=0
    while [ ! -s "$1/settings.db" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i + 1)); done
}

# ---- Two copies ---------------------------------------------------------------------------
data="$work/two"
"$program" --headless --seed 1 --time-server 127.0.0.1:1 --seconds 1000000 --data-dir "$data" > "$work/first.out" 2> "$work/first.err" &
first=$!
wait_for_store "$data"
sleep 1
began=$(now_ms)
play --seconds 30 --data-dir "$data" > "$work/second.out" 2> "$work/second.err"
rc=$?
took=$(($(now_ms) - began))
[ "$rc" -eq 1 ] || fail "the second copy exited with $rc"
[ "$took" -lt 1000 ] || fail "the second copy took $took ms"
grep -q 'already running' "$work/second.err" || fail "the second copy did not say why"
[ -s "$work/second.out" ] && fail "the second copy played: $(cat "$work/second.out")"
"$program" --data-dir "$data" services accounts > "$work/accounts.txt" 2> "$work/accounts.err" || fail "a read beside the game failed"
[ -s "$work/accounts.txt" ] || fail "a read beside the game listed no account"
"$program" --data-dir "$data" services set-version 99.0 2> "$work/write.err" && fail "a write beside the game was let through"
grep -q 'already running' "$work/write.err" || fail "the refused write did not say why"
kill -TERM "$first"
wait "$first" || fail "the first copy failed"
level=$(sed -n 's/^level: //p' "$work/first.out")
[ "$(level_at_next_start "$data")" = "$level" ] || fail "the first copy's level $level is not the one stored"
"$program" --data-dir "$data" services set-version 0.1 > /dev/null || fail "a write once the game ended failed"
echo "two copies: the second exited 1 in $took ms; level $level kept"

# ---- Modes under umask 000 ------------------------------------------------------------------
(umask 000 && play --frames 120 --data-dir "$work/umask/data" > "$work/umask.out" 2> "$work/umask.err") ||
    fail "the run under umask 000 failed"
[ "$(stat -c %a "$work/umask/data")" = 700 ] || fail "the folder is $(stat -c %a "$work/umask/data")"
loose=$(find "$work/umask/data" -type f ! -perm 600)
[ -z "$loose" ] || fail "files not 0600: $(stat -c '%a %n' $loose)"
echo "umask 000: folder 700, $(find "$work/umask/data" -type f | wc -l) files 600"

# ---- A disk that fills up -------------------------------------------------------------------
disk="$work/disk"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=1m tmpfs "$disk" 2> "$work/mount.txt"; then
    echo "full disk: skipped, cannot mount a small tmpfs here ($(cat "$work/mount.txt"))"
    exit 0
fi
trap 'umount "$disk" 2>/dev/null' EXIT
# 1 MB: less than the write-ahead log grows to before it starts over, so the saves that come once
# the filler has taken the rest must grow it, and fail.
"$program" --headless --seed 1 --time-server 127.0.0.1:1 --seconds 1000000 --data-dir "$disk/data" > "$work/full.out" 2> "$work/full.err" &
game=$!
wait_for_store "$disk/data"
sleep 1
dd if=/dev/zero of="$disk/filler" bs=4k 2> /dev/null
sleep 2
kill -TERM "$game"
wait "$game"
rc=$?
[ "$rc" -eq 1 ] || fail "the run on a full disk exited with $rc"
grep -q 'SIGTERM received: the game was not saved' "$work/full.err" || fail "the end did not say the game was not saved"
line=$(grep '^the last save failed: the store holds level ' "$work/full.out") || fail "the summary names no loss: $(cat "$work/full.out")"
stored=$(echo "$line" | sed -n 's/^the last save failed: the store holds level \([0-9]*\),.*/\1/p')
rm -f "$disk/filler"
cp -r "$disk/data" "$work/after-full" || fail "cannot copy the folder off the full disk"
[ "$(level_at_next_start "$work/after-full")" = "$stored" ] || fail "the store does not hold level $stored"
echo "full disk: exit 1; $line"
