#!/bin/sh
# usage: arena_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT
# Plays the road of the arena, the raids and the cities on a fixed seed and
# checks that it ended well: its screenshots written and every fight asked
# for. ARENA_SHOTS, when set, is a folder that keeps the pictures.
. "$(dirname "$0")/road_lib.sh"
road_play "$@" --seed 7
road_shots arena_arena arena_arena_after arena_ranking arena_raid arena_worldmap arena_prefecture \
  arena_prefecture_after arena_city_award
if [ -n "${ARENA_SHOTS:-}" ]; then cp "$work"/arena_*.png "$ARENA_SHOTS"/; fi
road_requests xp.req.EnterGame xp.req.ArenaPK xp.req.EnterRob xp.req.Rob xp.req.AttackCity \
  xp.req.GetCityAward
grep -q "created alpha bitmap: Btn_YuZhou_alpha" "$work/client.log" || fail "no mask was decoded"
grep -q "cannot decode picture: .*Btn_XuZhou_alpha" "$work/client.log" \
  || fail "the broken mask was not traced"
exit 0
