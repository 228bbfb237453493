#!/bin/sh
# usage: events_shops_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT [SHOTS]
# Plays the road of the events and shops and checks that it ended well: the
# screenshots written, the attack, the draw, its claim, the purchase, the
# score exchange shown, the
# egg smash and its claim received, and no payment handed to the channel.
# SHOTS, when given, is a folder that keeps the pictures.
. "$(dirname "$0")/road_lib.sh"
shots=${6:-}
road_play "$1" "$2" "$3" "$4" "$5" --seed 7
road_shots events_shops_boss events_shops_famous events_shops_reveal events_shops_festival \
  events_shops_shop events_shops_score events_shops_giftinfo events_shops_payment events_shops_eggs \
  events_shops_eggs_rank
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work"/events_shops_*.png "$shots"/; fi
road_requests xp.req.EnterGame xp.req.AttackBoss xp.req.Lottery xp.req.GetLotteryAward \
  xp.req.BuyShopItem xp.req.SFLottery xp.req.GetSFLotteryAward
grep -q "recorded and not charged" "$work/client.log" && fail "a payment reached the channel"
exit 0
