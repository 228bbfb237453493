#!/bin/sh
# usage: generals_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT OUTDIR
# The generals road: the stand-in server with the generals scenario, the
# client headless against it with the road; the road must end with exit 0,
# its screenshots written (and copied to OUTDIR) and no line of the trace
# saying that the military state was refused.
set -u
peer=$1 quorvel=$2 assets=$3 scenario=$4 script=$5 outdir=$6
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
fail() { tail -n 60 "$work/client.log"; echo "$1"; exit 1; }
[ $status -eq 0 ] || fail "exit status $status"
echo "$out" | grep -q 'wait-view MainHead: "MainHead" is on the stage' || fail "the game was not entered"
if grep -E '\[Military\]|Duplicate sub model' "$work/client.log"; then fail "the military state was refused"; fi
for shot in "$work"/generals_*.png; do
  [ -s "$shot" ] || fail "no screenshot"
  cp "$shot" "$outdir/"
done
