#!/bin/sh
# usage: tasks_run.sh PEER QUORVEL ASSETS SCENARIO SCRIPT SHOTS
# Plays the tasks' road and checks that it ended well: exit 0, the
# screenshots of the dialog, the arrows, the task screen and the popup
# written (kept in SHOTS), and the check, the dialog's end and the completion
# received by the server, the dialog's end once, for its task.
. "$(dirname "$0")/road_lib.sh"
shots=$6
road_play "$1" "$2" "$3" "$4" "$5"
road_shots tasks_dialog tasks_arrow tasks_arrow_list tasks_screen tasks_popup
mkdir -p "$shots"
cp "$work"/tasks_*.png "$shots/"
road_requests xp.req.EnterGame xp.req.CheckTask xp.req.DialogEnd xp.req.CompleteTask
[ "$(grep -c 'peer: <- xp.req.DialogEnd' "$work/peer.log")" -eq 1 ] || fail "not one DialogEnd"
grep -q 'send: xp.req.DialogEnd { type: [0-9]* task: 1001 }' "$work/client.log" ||
  fail "the DialogEnd does not name the task 1001"
exit 0
