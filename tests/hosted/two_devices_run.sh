#!/bin/sh
# Two headless games, with data folders and player names of their own, on one hosted server: each
# makes its own account there. $1 the program, $2 a folder, VELLUM_PG_DIR the fixture's server.
set -eu
prog=$1
dir=$2
fail() { echo "FAILED: $*" >&2; exit 1; }
rm -rf "$dir"
mkdir -p "$dir"
server=$(cat "$VELLUM_PG_DIR/operator_url")
bindir=$(pg_config --bindir 2>/dev/null || echo /usr/lib/postgresql/15/bin)
db="twodevices$$"
"$bindir/createdb" --maintenance-db="$server" "$db"
url="${server%/*}/$db"
# The player role is the server's, shared with the other tests: the same password as theirs.
password=player-test-password
VELLUMCAIRN_PLAYER_PASSWORD=$password "$prog" services --server "$url" init > "$dir/init" || fail "init: $(cat "$dir/init")"
hostpart=${url#*@}
player="postgresql://vellumcairn_player:$password@$hostpart"

"$prog" --help | grep -q -e '--services URL' || fail "--help does not list --services"
for name in Alice Bob; do
    "$prog" --headless --seconds 3600 --seed 1 --data-dir "$dir/$name" --time-server 127.0.0.1:1 --player-name "$name" \
        --services "$player" > "$dir/$name.out" 2> "$dir/$name.err" &
done
wait
for name in Alice Bob; do
    grep -q '^start-up: finished in .* game started' "$dir/$name.out" || fail "$name: $(tail -3 "$dir/$name.out")"
    if grep -q "$password" "$dir/$name.out" "$dir/$name.err"; then fail "$name: the password was printed"; fi
done
"$prog" services --server "$url" accounts > "$dir/accounts"
[ "$(wc -l < "$dir/accounts")" -eq 2 ] || fail "two accounts expected: $(cat "$dir/accounts")"
grep -Eq '^[A-Za-z0-9]{28} linked play-games name="Alice"$' "$dir/accounts" || fail "Alice: $(cat "$dir/accounts")"
grep -Eq '^[A-Za-z0-9]{28} linked play-games name="Bob"$' "$dir/accounts" || fail "Bob: $(cat "$dir/accounts")"
echo "two devices: ok"
