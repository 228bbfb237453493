#!/bin/sh
# usage: generals_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT OUTDIR
# Plays the generals road and checks that it ended well: exit 0, the six
# screenshots written (copied to OUTDIR), the recruit, the two formations,
# the soldiers and the strengthening received, the power shown grown, and no line of the
# trace saying that the military state was refused.
. "$(dirname "$0")/road_lib.sh"
outdir=$6
road_play "$1" "$2" "$3" "$4" "$5"
shots="generals_list generals_office generals_office_help generals_formation generals_barracks
       generals_power generals_general generals_strengthen generals_deify generals_rebirth generals_training
       generals_training_list"
road_shots $shots
mkdir -p "$outdir"
for shot in $shots; do cp "$work/$shot.png" "$outdir/"; done
road_requests xp.req.RecruitGeneral xp.req.ResetArmyUnits xp.req.RecruitArmy xp.req.GeneralUseStrenItem
[ "$(grep -c 'peer: <- xp.req.ResetArmyUnits' "$work/peer.log")" -ge 2 ] ||
  fail "the formation was not saved twice"
if grep -E '\[Military\]|Duplicate sub model' "$work/client.log"; then
  fail "the military state was refused"
fi
exit 0
