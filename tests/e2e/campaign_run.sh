#!/bin/sh
# usage: campaign_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT SHOTS
# Plays the campaign's road on a fixed seed and checks that it ended well:
# exit 0, its screenshots written (kept in SHOTS), the stage fought and its
# award claimed with the whole iid, three sweep turns, the tower's automatic
# climb and its group award claimed.
. "$(dirname "$0")/road_lib.sh"
shots=$6
road_play "$1" "$2" "$3" "$4" "$5" --seed 7
names="campaign_prebattle campaign_wheel campaign_result campaign_stages campaign_sweep campaign_tower campaign_tower_climbed"
road_shots $names
mkdir -p "$shots"
for shot in $names; do cp "$work/$shot.png" "$shots/"; done
road_requests xp.req.ChallengeBattle xp.req.GetAward xp.req.BattleCleanOut \
  xp.req.BarrierAutoChallenge xp.req.GetBarrierAward
grep -q 'send: xp.req.ChallengeBattle { .*battle: 8003 chapter: 4' "$work/client.log" ||
  fail "stage 4 of 8003 was not challenged"
grep -q 'send: xp.req.GetAward { .*iid: 9007199254740993' "$work/client.log" ||
  fail "the award was not claimed with its whole iid"
[ "$(grep -c 'send: xp.req.BattleCleanOut ' "$work/client.log")" -eq 3 ] ||
  fail "the sweep did not send three turns"
[ "$(grep -c 'send: xp.req.BarrierAutoChallenge ' "$work/client.log")" -eq 5 ] ||
  fail "the tower's climb did not take five steps"
grep -q 'send: xp.req.GetBarrierAward { .*awardIndex: 5' "$work/client.log" ||
  fail "the tower's group award was not claimed"
exit 0
