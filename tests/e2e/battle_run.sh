#!/bin/sh
# usage: battle_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT
# Plays the road of a pushed fight on a fixed seed and checks that it ended
# well: its screenshots written and the fight played to its end.
# BATTLE_SHOTS, when set, is a folder that keeps the pictures.
. "$(dirname "$0")/road_lib.sh"
road_play "$@" --seed 7
road_shots battle_attack battle_duel battle_end
if [ -n "${BATTLE_SHOTS:-}" ]; then cp "$work"/battle_*.png "$BATTLE_SHOTS"/; fi
road_requests xp.req.EnterGame
grep -q "FightResultModel.makeScript" "$work/client.log" || fail "no fight was played"
exit 0
