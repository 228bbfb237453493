#!/bin/sh
# usage: account_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT SHOTS
# Plays the own-account road on the stand-in channel with own accounts, the
# notice served by the stand-in's web server, and checks that it ended well:
# exit 0, the screenshots written (kept in SHOTS), the typed account's login
# received, the notice fetched.
. "$(dirname "$0")/road_lib.sh"
shots=$6
ROAD_WEB=$(cd "$(dirname "$0")/web" && pwd)
road_play "$1" "$2" "$3" "$4" "$5" --channel-own-accounts
names="account_login account_register account_agreement account_notice account_webpage"
road_shots $names
mkdir -p "$shots"
for shot in $names; do cp "$work/$shot.png" "$shots/"; done
road_requests xp.login.Login xp.req.EnterGame
grep -q 'peer: web GET /notice.xml 200' "$work/peer.log" || fail "the notice was not fetched"
grep -q 'channel: login' "$work/client.log" && fail "the channel's login was asked"
exit 0
