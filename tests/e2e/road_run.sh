#!/bin/sh
# usage: road_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT
# Starts the stand-in server with the scenario on a free loopback port, runs
# the client headless on the manual clock against it with the road script,
# and checks that the road ended in the game: the head bar shown, the
# screenshot written, the creation and the enter-game request received.
set -u
peer=$1 quorvel=$2 assets=$3 scenario=$4 script=$5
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
echo "$out" | grep -q 'wait-view MainHead: "MainHead" is on the stage' || fail "the game was not entered"
[ -s "$work/new_account_road.png" ] || fail "no screenshot"
grep -q 'peer: <- xp.login.CreateUser' "$work/peer.log" || fail "the server got no creation request"
grep -q 'peer: <- xp.req.EnterGame' "$work/peer.log" || fail "the server got no enter-game request"
exit 0
