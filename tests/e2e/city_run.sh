#!/bin/sh
# usage: city_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT SHOTS
# Plays the city's road and checks that it ended well: exit 0, the
# screenshots written (kept in SHOTS), the upgrade, the harvest and the
# research received, and the farm's new level pushed and taken in.
. "$(dirname "$0")/road_lib.sh"
shots=$6
road_play "$1" "$2" "$3" "$4" "$5"
names="city_map city_building city_queue city_school city_office city_store city_wall city_house
  city_mine"
road_shots $names
mkdir -p "$shots"
for shot in $names; do cp "$work/$shot.png" "$shots/"; done
road_requests xp.req.BuildingLevelUp xp.req.Harvest xp.req.UpgradeScience
grep -q 'dispatch: xp.data.Building { type: [0-9]* buildings: 6 levels: 4 }' "$work/client.log" ||
  fail "the farm's new level did not come"
exit 0
