#!/bin/sh
# usage: road_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT
# Plays the road of a new account and checks that it ended in the game: the
# head bar shown, the screenshot written, the creation and the enter-game
# request received.
. "$(dirname "$0")/road_lib.sh"
road_play "$@"
echo "$out" | grep -q 'wait-view MainHead: "MainHead" is on the stage' || fail "the game was not entered"
road_shots new_account_road
road_requests xp.login.CreateUser xp.req.EnterGame
exit 0
