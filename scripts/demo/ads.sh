#!/usr/bin/env bash
# The ads demo: starts the fixture server (tools/ad-server) on a free loopback
# port with the folder scripts/demo/ads-server, runs the game headless on a
# fresh save with --ad-server and scripts/demo/ads.script, and prints the
# run's summary. Build first (make build); the debug log goes to build/ads-demo.log.
set -euo pipefail
cd "$(dirname "$0")/../.."
goat=build/goat
server=build/release/ad-server
[[ -x "$goat" && -x "$server" ]] || { echo "ads.sh: build first (make build)" >&2; exit 1; }
data="$(mktemp -d)"
portfile="$(mktemp)"
"$server" --root scripts/demo/ads-server --port 0 --seconds 120 >"$portfile" 2>build/ad-server.log &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; rm -rf "$data" "$portfile"' EXIT
for _ in $(seq 50); do
  [[ -s "$portfile" ]] && break
  sleep 0.1
done
port="$(head -n 1 "$portfile" | tr -dc '0-9')"
[[ -n "$port" ]] || { echo "ads.sh: the fixture server did not start" >&2; exit 1; }
echo "fixture server on 127.0.0.1:$port"
log=build/ads-demo.log
status=0
"$goat" --headless --seconds 60 --data-dir "$data" --summary --ad-server "http://127.0.0.1:$port" \
  --script scripts/demo/ads.script 2>"$log" || status=$?
tail -n 1 "$log"
echo "debug log: $log"
exit "$status"
