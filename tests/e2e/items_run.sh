#!/bin/sh
# usage: items_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT SHOTS
# Plays the items road and checks that it ended well: exit 0, the screenshots
# written (kept in SHOTS), each request received, the sold cell emptied and the
# weapon strengthened by the server's pushes, and no item message refused.
. "$(dirname "$0")/road_lib.sh"
shots=$6
road_play "$1" "$2" "$3" "$4" "$5"
road_shots items_bag items_stren items_advance items_refine items_inlay items_compose items_agreement \
  items_voucher
mkdir -p "$shots"
for shot in items_bag items_stren items_advance items_refine items_inlay items_compose items_agreement \
  items_voucher; do
  cp "$work/$shot.png" "$shots/"
done
road_requests xp.req.SellItem xp.req.ExpandBag xp.req.EquipStren xp.req.MoveItems \
  xp.req.GemCompose xp.req.UserChinaUnicomItem
grep -q 'dispatch: xp.data.BagCell { type: [0-9]* pos: 1 iid: 0 }' "$work/client.log" ||
  fail "the sold cell was not emptied"
grep -q 'dispatch: xp.data.Equip { type: [0-9]* iid: 101 stren: 1' "$work/client.log" ||
  fail "the weapon's strengthening did not come"
if grep -E 'Duplicate sub model|\[ItemSync\]' "$work/client.log"; then fail "an item message was refused"; fi
exit 0
