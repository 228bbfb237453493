#!/bin/sh
# usage: battle_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT
# Plays the road of a pushed fight against the stand-in server, headless on
# the manual clock and a fixed seed, and checks that it ended well: its
# screenshots written and the fight played to its end.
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
      --manual-clock --seed 7 --server "127.0.0.1:$port" --script "$script" 2>"$work/client.log")
status=$?
echo "$out"
fail() { tail -n 60 "$work/client.log"; echo "$1"; exit 1; }
[ $status -eq 0 ] || fail "exit status $status"
for shot in battle_attack battle_duel battle_end; do
  [ -s "$work/$shot.png" ] || fail "no screenshot $shot.png"
done
if [ -n "${BATTLE_SHOTS:-}" ]; then cp "$work"/battle_*.png "$BATTLE_SHOTS"/; fi
for request in xp.req.EnterGame; do
  grep -q "peer: <- $request" "$work/peer.log" || fail "the server got no $request"
done
grep -q "FightResultModel.makeScript" "$work/client.log" || fail "no fight was played"
exit 0
