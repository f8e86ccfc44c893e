#!/usr/bin/env bash
# The ad manager's periphery demo: starts the fixture server (tools/ad-server)
# on a free loopback port with a copy of scripts/demo/ads-periphery-server
# (its menu-ad file gets the server's address), runs the game headless on a
# fresh save with --ad-server and scripts/demo/ads-periphery.script: the menu
# ad shows on the goat menu, level 1 is completed and the rate pop-up opens
# (level 0 of the hook), a five-star rating pays its coins once; the
# level-complete page's interstitial is the own promotional video (code 5),
# closed after its 5 s, and the mini video plays in the page's tile. The first
# launch schedules the local notifications; a second launch a day later comes
# --from-notification of the first "Reward" one and opens the reward pop-up.
# Prints both runs' summaries. Build first (make build); the debug logs go to
# build/ads-periphery-demo.log and build/ads-periphery-demo-2.log. Extra
# arguments go to the first run (e.g. --window --screenshot shot.png: the
# window replaces --headless).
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
sed "s|@BASE@|$base|g" "$root/allcomman.xml.in" >"$root/allcomman.xml"
mkdir -p "$root/videos"
cp data/video/PromoVideo.mp4 "$root/videos/promo.mp4"
cp data/video/PromoVideo.mp4 "$root/videos/mini.mp4"
echo "fixture server on 127.0.0.1:$port"
log=build/ads-periphery-demo.log
status=0
# Headless unless the extra arguments ask for the window.
mode=--headless
for arg in "$@"; do [[ "$arg" == --window ]] && mode=""; done
"$goat" ${mode:+"$mode"} --seconds 90 --data-dir "$data" --summary --ad-server "$base" --now 2027-01-15T08:00:00Z \
  --script scripts/demo/ads-periphery.script "$@" 2>"$log" || status=$?
grep -E "^summary:" "$log" || true
grep -E "CurrentMenuAdIndex=|MenuAdLink=|RatePop|CoinsClaimPopHandler Open|coins paid for|Download Success|GameAdController Open|MiniAd Open|LinkOpener: open" "$log" || true
echo "debug log: $log"
[[ "$status" -eq 0 ]] || exit "$status"

# The second launch, a day and an hour later, from the first "Reward" notification.
echo "notifications:"
"$goat" --dump-notifications --data-dir "$data" | head -n 4
id="$("$goat" --dump-notifications --data-dir "$data" | awk '$6 == "Reward" { print $2; exit }')"
[[ -n "$id" ]] || { echo "ads-periphery.sh: no Reward notification was scheduled" >&2; exit 1; }
log2=build/ads-periphery-demo-2.log
"$goat" --headless --seconds 12 --data-dir "$data" --summary --ad-server "$base" --now 2027-01-16T09:00:00Z \
  --from-notification "$id" 2>"$log2" || status=$?
grep -E "^summary:" "$log2" || true
grep -E "Show Reward Popup|NotificationRewardHandler Open|notifications: delivered" "$log2" || true
echo "debug log: $log2"
exit "$status"
