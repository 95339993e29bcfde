#!/bin/sh
# A throwaway PostgreSQL server for the tests of the hosted services:
#   pg_server.sh start DIR   initdb and start a server in DIR on a free port of 127.0.0.1 (and a unix
#                            socket in DIR only); DIR/operator_url then names it for the operator
#   pg_server.sh stop DIR    stop it (also after a failed start) and remove DIR
#   pg_server.sh halt DIR    stop it and keep it; pg_server.sh resume DIR starts it again, same port
# Run as root (CI), the server runs as the unprivileged postgres user that postgresql-15 makes.
set -eu
cmd=$1
dir=$2
bindir=$(pg_config --bindir 2>/dev/null || true)
[ -x "$bindir/initdb" ] || bindir=/usr/lib/postgresql/15/bin
[ -x "$bindir/initdb" ] || { echo "pg_server: no initdb (install postgresql-15)" >&2; exit 1; }

as_server() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

serve() {
    as_server "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$dir -c fsync=off \
            -c max_connections=400 -c shared_buffers=256MB" start > /dev/null ||
        { cat "$dir/server.log" >&2; exit 1; }
}

case "$cmd" in
    start)
        rm -rf "$dir"
        mkdir -p "$dir"
        [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
        # A free port: the system picks one for a socket that is closed again at once.
        port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
        password=$(python3 -c 'import secrets; print(secrets.token_hex(16))')
        (umask 077; echo "$password" > "$dir/pwfile")
        [ "$(id -u)" -eq 0 ] && chown postgres "$dir/pwfile"
        as_server "$bindir/initdb" -D "$dir/data" -U operator --pwfile="$dir/pwfile" --auth=scram-sha-256 \
            -E UTF8 --locale=C.UTF-8 > "$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
        rm -f "$dir/pwfile"
        echo "$port" > "$dir/port"
        serve
        echo "postgresql://operator:$password@127.0.0.1:$port/postgres" > "$dir/operator_url"
        ;;
    halt)
        as_server "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop > /dev/null
        ;;
    resume)
        port=$(cat "$dir/port")
        serve
        ;;
    stop)
        if [ -f "$dir/data/postmaster.pid" ]; then
            as_server "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop > /dev/null 2>&1 || true
        fi
        rm -rf "$dir"
        ;;
    *)
        echo "usage: pg_server.sh start|stop DIR" >&2
        exit 2
        ;;
esac
