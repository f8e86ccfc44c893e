#!/usr/bin/env bash
# The ad manager's periphery demo: starts the fixture server (tools/ad-server)
# on a free loopback port with a copy of scripts/demo/ads-periphery-server
# (its menu-ad file gets the server's address), runs the game headless on a
# fresh save with --ad-server and scripts/demo/ads-periphery.script: the menu
# ad shows on the goat menu, level 1 is completed and the rate pop-up opens
# (level 0 of the hook), a five-star rating pays its coins once. Prints the
# run's summary. Build first (make build); the debug log goes to
# build/ads-periphery-demo.log. Extra arguments go to the game (e.g. --window
# --screenshot shot.png).
set -euo pipefail
cd "$(dirname "$0")/../.."
goat=build/goat
server=build/release/ad-server
[[ -x "$goat" && -x "$server" ]] || { echo "ads-periphery.sh: build first (make build)" >&2; exit 1; }
data="$(mktemp -d)"
root="$(mktemp -d)"
portfile="$(mktemp)"
cp -r scripts/demo/ads-periphery-server/. "$root/"
"$server" --root "$root" --port 0 --seconds 180 >"$portfile" 2>build/ad-server.log &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; rm -rf "$data" "$root" "$portfile"' EXIT
for _ in $(seq 50); do
  [[ -s "$portfile" ]] && break
  sleep 0.1
done
port="$(head -n 1 "$portfile" | tr -dc '0-9')"
[[ -n "$port" ]] || { echo "ads-periphery.sh: the fixture server did not start" >&2; exit 1; }
base="http://127.0.0.1:$port"
sed "s|@BASE@|$base|g" "$root/Simulation.xml.in" >"$root/Simulation.xml"
echo "fixture server on 127.0.0.1:$port"
log=build/ads-periphery-demo.log
status=0
"$goat" --headless --seconds 90 --data-dir "$data" --summary --ad-server "$base" \
  --script scripts/demo/ads-periphery.script "$@" 2>"$log" || status=$?
grep -E "^summary:" "$log" || true
grep -E "CurrentMenuAdIndex=|MenuAdLink=|RatePop|CoinsClaimPopHandler Open|coins paid for|LinkOpener: open" "$log" || true
echo "debug log: $log"
exit "$status"
