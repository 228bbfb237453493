#!/bin/sh
# usage: city_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT SHOTS
# Plays the city's road against the stand-in server on the manual clock (as
# road_run.sh does) and checks that it ended well: exit 0, the four
# screenshots written (kept in SHOTS), the upgrade, the harvest and the
# research received, and the farm's new level pushed and taken in.
set -u
peer=$1 quorvel=$2 assets=$3 scenario=$4 script=$5 shots=$6
work=$(mktemp -d)
trap 'kill $peer_pid 2>/dev/null; rm -rf "$work"' EXIT
"$peer" --scenario "$scenario" --time-limit 600000 >"$work/port" 2>"$work/peer.log" &
peer_pid=$!
for _ in $(seq 100); do grep -q '^port ' "$work/port" && break; sleep 0.1; done
port=$(sed -n 's/^port //p' "$work/port")
if [ -z "$port" ]; then echo "the stand-in server did not start"; cat "$work/peer.log"; exit 1; fi

cd "$work"
mkdir -m 700 settings
out=$(QUORVEL_SETTINGS_DIR="$work/settings" "$quorvel" --assets "$assets" --headless \
      --manual-clock --server "127.0.0.1:$port" --script "$script" 2>"$work/client.log")
status=$?
echo "$out"
if [ $status -ne 0 ]; then
  tail -n 60 "$work/client.log"
  echo "exit status $status"
  exit 1
fi
fail() { tail -n 60 "$work/client.log"; echo "$1"; exit 1; }
mkdir -p "$shots"
for shot in city_map city_building city_queue city_school; do
  [ -s "$work/$shot.png" ] || fail "no screenshot $shot.png"
  cp "$work/$shot.png" "$shots/"
done
for request in BuildingLevelUp Harvest UpgradeScience; do
  grep -q "peer: <- xp.req.$request" "$work/peer.log" || fail "the server got no $request"
done
grep -q 'dispatch: xp.data.Building { type: [0-9]* buildings: 6 levels: 4 }' "$work/client.log" ||
  fail "the farm's new level did not come"
exit 0
