#!/bin/sh
# usage: pack_run.sh QUORVEL ASSETS HEADLESS_RUN
# The asset pack may be any folder: a copy of the sample pack under another
# name starts up to the login screen. A start-up file that is missing or
# unreadable stops the client with exit code 2, naming the file. A screen's
# layout that is missing or broken is an error line naming the screen and the
# file, and the start-up check (HEADLESS_RUN) fails on it.
set -u
quorvel=$1 assets=$2 headless_run=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$1"; [ -f "$work/err.log" ] && tail -n 20 "$work/err.log"; failed=1; }
# Nothing relative to the current folder may stand in for the pack.
cd "$work" || exit 1
printf 'wait-view Login2 30000\nquit 0\n' >login.txt
mkdir -m 700 settings
export QUORVEL_SETTINGS_DIR="$work/settings"

fresh() {  # fresh NAME: a copy of the sample pack under that name
  rm -rf "$work/$1"
  cp -R "$assets" "$work/$1"
}

# Another name, absolute, with a trailing slash, and relative.
fresh sample-pack
for pack in "$work/sample-pack" "$work/sample-pack/" sample-pack; do
  out=$("$quorvel" --assets "$pack" --headless --manual-clock --script login.txt 2>err.log)
  status=$?
  if [ $status -ne 0 ] || ! printf '%s\n' "$out" | grep -q '"Login2" is on the stage'; then
    printf '%s\n' "$out"
    fail "--assets $pack: exit $status; wanted 0 with the login screen on the stage"
  fi
done

# A pack folder that is not there, or a file where the folder should be: one
# line naming it and exit 2, before anything starts.
printf 'not a folder\n' >a-file
for pack in no-such-pack "$work/no-such-pack" a-file; do
  out=$("$quorvel" --assets "$pack" --headless --manual-clock --time-limit 30000 2>&1)
  status=$?
  lines=$(printf '%s\n' "$out" | wc -l)
  if [ $status -ne 2 ] || [ "$lines" -ne 1 ] ||
     ! printf '%s' "$out" | grep -qF "no asset folder \"$pack\""; then
    printf '%s\n' "$out" | head -n 5
    fail "--assets $pack: exit $status, $lines lines; wanted 2 and one line naming the folder"
  fi
done

# One start-up file (or listed folder) gone or unreadable at a time.
for spoil in "gone server.xml" "gone icon/itemicon.atf" "gone data" \
             "broken data/texts.xml" "broken scene/mainmap/mainmap01.atf"; do
  set -- $spoil
  file=$2
  fresh broken-pack
  case $1 in
    gone) rm -r "broken-pack/$file" ;;
    broken) printf '<texts><text key=' >"broken-pack/$file" ;;
  esac
  "$quorvel" --assets broken-pack --headless --manual-clock --time-limit 30000 >/dev/null 2>err.log
  status=$?
  if [ $status -ne 2 ] || ! grep -q "cannot start: the start-up file broken-pack/$file " err.log; then
    fail "$spoil: exit $status; wanted 2 and a line naming broken-pack/$file"
  fi
done

# A screen's layout gone, another whose root is no control.
fresh layouts-pack
rm layouts-pack/ui/BangZhu.xml
printf '<texts><text key="day" value="day"/></texts>\n' >layouts-pack/ui/GongGao.xml
out=$(sh "$headless_run" "$quorvel" layouts-pack "$work/shot.png")
status=$?
rm -f err.log
[ $status -ne 0 ] || fail "the start-up check passed a pack with a missing and a broken layout"
for want in "view BangZhu cannot be converted: layouts-pack/ui/BangZhu.xml" \
            "view GongGao cannot be converted: layouts-pack/ui/GongGao.xml"; do
  printf '%s\n' "$out" | grep -q "ViewManager: error: .*$want" ||
    { printf '%s\n' "$out"; fail "no error line with: $want"; }
done
exit $failed
