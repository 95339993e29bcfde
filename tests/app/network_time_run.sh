#!/bin/sh
# A headless run against a Daytime responder on 127.0.0.1 knows the network time and says so in its
# summary. Arguments: the program, a scratch folder.
prog="$1"
dir="$2"
rm -rf "$dir" && mkdir -p "$dir" || exit 1
# The responder ends by itself should this script be killed before it can stop it.
"$prog" daytime-server --port 0 --seconds 120 > "$dir/responder.txt" &
responder=$!
trap 'kill $responder 2>/dev/null' EXIT
port=""
for _ in $(seq 100); do
    port=$(sed -n 's/^daytime: listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$dir/responder.txt")
    [ -n "$port" ] && break
    sleep 0.05
done
[ -n "$port" ] || { echo "the responder did not start"; cat "$dir/responder.txt"; exit 1; }
"$prog" --headless --seconds 60 --seed 1 --data-dir "$dir/data" --time-server "127.0.0.1:$port" > "$dir/run.txt"
rc=$?
cat "$dir/run.txt"
[ $rc -eq 0 ] || exit 1
grep -Eq '^network time: [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} UTC$' "$dir/run.txt"
