#!/bin/sh
# usage: road_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT [SHOTS]
# Plays the road of a new account and checks that it ended in the game: the
# head bar shown, the new lord's city taken in, the screenshot written (kept
# in SHOTS when given), the creation and the enter-game request received.
. "$(dirname "$0")/road_lib.sh"
shots=${6:-}
road_play "$1" "$2" "$3" "$4" "$5"
echo "$out" | grep -q 'wait-view MainHead: "MainHead" is on the stage' || fail "the game was not entered"
grep -q 'dispatch: xp.data.Building { type: [0-9]* buildings: 1 ' "$work/client.log" ||
  fail "the new lord's city did not come"
road_shots new_account_road
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work/new_account_road.png" "$shots/"; fi
road_requests xp.login.CreateUser xp.req.EnterGame
exit 0
