#!/bin/sh
# SIGTERM or SIGINT to a running headless game ends it the way quitting does: exit code 0, a note of
# the signal, the summary, and the record on disk, which the next start continues; the sign-in event
# of the run is in analytics.jsonl, written out on the way.
#   quit_signal_run.sh PROGRAM WORKDIR
program="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "SIG$sig: $*"; cat "$work/$sig.err"; exit 1; }

for sig in TERM INT; do
    data="$work/$sig"
    "$program" --headless --seconds 1000000 --seed 1 --data-dir "$data" --time-server 127.0.0.1:1 > "$work/$sig.out" 2> "$work/$sig.err" &
    pid=$!
    i=0
    while [ ! -s "$data/settings.db" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i + 1)); done
    sleep 1  # into the play, saving every frame
    kill -"$sig" "$pid"
    wait "$pid"
    rc=$?
    [ "$rc" -eq 0 ] || fail "exit code $rc"
    grep -q "SIG$sig received" "$work/$sig.err" || fail "no note of the signal"
    grep -q '^frames: ' "$work/$sig.out" || fail "no summary"
    furthest=$(grep '^furthest stage: ' "$work/$sig.out")
    level=$(grep '^level: ' "$work/$sig.out")
    grep -q '"event":"login"' "$data/analytics.jsonl" || fail "no sign-in event in analytics.jsonl"
    # The next start, ended in the frame the game is entered: what it shows is what was saved. How
    # long its start-up takes is asked of a copy of the folder first, which stays at the title.
    cp -r "$data" "$data-probe"
    "$program" --headless --title --frames 600 --data-dir "$data-probe" --time-server 127.0.0.1:1 > "$work/$sig.probe.txt" 2>&1 || fail "the probe failed"
    n=$(sed -n 's/^start-up: finished in \([0-9]*\) frames, game not started$/\1/p' "$work/$sig.probe.txt")
    [ -n "$n" ] || fail "the probe's start-up did not finish: $(cat "$work/$sig.probe.txt")"
    "$program" --headless --frames $((n + 1)) --data-dir "$data" --time-server 127.0.0.1:1 > "$work/$sig.next" 2>&1 || fail "the next start failed"
    grep -q '^start-up: finished in [0-9]* frames, game started$' "$work/$sig.next" || fail "the next start did not enter the game: $(cat "$work/$sig.next")"
    [ "$(grep '^furthest stage: ' "$work/$sig.next")" = "$furthest" ] || fail "the next start lost the furthest stage"
    [ "$(grep '^level: ' "$work/$sig.next")" = "$level" ] || fail "the next start lost the level"
    echo "SIG$sig: ended cleanly; $furthest, $level kept"
done
