#!/usr/bin/env bash
# Kills headless play with SIGKILL at random moments, all on one data folder. After each kill the
# store must pass its integrity check with a readable record, and a run must continue that game:
# its level and furthest stage are never below the values the store held.
#
#   tools/crash_test.sh PROGRAM CHECKER [KILLS] [SEED]
# PROGRAM is vellumcairn, CHECKER vellum_store_check (both built by ./vellum crashtest).
set -euo pipefail
program="$1" checker="$2" kills="${3:-50}" seed="${4:-1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
RANDOM="$seed"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
    echo "crash test: $*" >&2
    exit 1
}
field() { sed -n "s/^$1: //p" <<< "$2" | head -n 1; }

level=0 furthest=0
for ((i = 1; i <= kills; i++)); do
    # One kill in four lands in the first fifth of a second: the start, the load, the first save.
    if ((RANDOM % 4 == 0)); then
        delay="0.$(printf '%03d' $((RANDOM % 200)))"
    else
        delay="$((RANDOM % 3)).$(printf '%03d' $((RANDOM % 1000)))"
    fi
    "$program" --headless --seconds 1000000 --seed "$((seed * 1000 + i))" --data-dir "$data" --time-server 127.0.0.1:1 >/dev/null 2>"$work/run.log" &
    pid=$!
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null || fail "kill $i: the run had already ended: $(tail -n 3 "$work/run.log")"
    wait "$pid" 2>/dev/null || true

    check="$("$checker" "$data")" || fail "kill $i after ${delay}s: the store fails its check:
$check"
    # A kill before the first write leaves no store ("store: none"): nothing was there to set aside.
    [ "$(field store "$check")" = "none" ] || [ "$(field 'set aside' "$check")" = "0" ] ||
        fail "kill $i: a record was set aside:
$check"
    if [ "$(field record "$check")" = "readable" ]; then
        saved_level="$(field level "$check")" saved_furthest="$(field 'furthest stage' "$check")"
        ((saved_level >= level && saved_furthest >= furthest)) ||
            fail "kill $i: the store went back from level $level, furthest stage $furthest to $saved_level, $saved_furthest"
        level="$saved_level" furthest="$saved_furthest"
    fi

    # The next start continues that game, once the start-up chain has taken it past the title.
    summary="$("$program" --headless --frames 120 --seed 7 --data-dir "$data" --time-server 127.0.0.1:1 2>"$work/run.log")" ||
        fail "kill $i: the run after it failed: $(tail -n 3 "$work/run.log")"
    run_level="$(field level "$summary")" run_furthest="$(field 'furthest stage' "$summary")"
    ((run_level >= level && run_furthest >= furthest)) ||
        fail "kill $i: the next run started at level $run_level, furthest stage $run_furthest, below the saved $level, $furthest"
    echo "kill $i after ${delay}s: store sound, level $run_level, furthest stage $run_furthest"
done
echo "crash test: $kills kills, store sound after each; the game reached level $level, furthest stage $furthest"
