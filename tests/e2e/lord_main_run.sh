#!/bin/sh
# usage: lord_main_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT
# Plays the lord's road and checks that it ended well: its screenshots
# written, and the entry, the sign-in's claim and the gift's claim received by
# the server. LORD_MAIN_SHOTS, when set, is a folder that keeps the pictures.
. "$(dirname "$0")/road_lib.sh"
road_play "$@"
road_shots lord_main_servers lord_main_bars lord_main_menus lord_main_lord lord_main_signin lord_main_gift \
  lord_main_chat lord_main_giftcode lord_main_settings lord_main_help
if [ -n "${LORD_MAIN_SHOTS:-}" ]; then mkdir -p "$LORD_MAIN_SHOTS" && cp "$work"/lord_main_*.png "$LORD_MAIN_SHOTS"/; fi
road_requests xp.req.EnterGame xp.req.LoginGift xp.req.GetThreeDaysGift xp.data.Chat
exit 0
