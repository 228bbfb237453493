#!/bin/sh
# usage: headless_run.sh QUORVEL ASSETS SCREENSHOT
# Runs the client headless on the manual clock to its time limit and checks
# that it exits 0, got through start-up without an error line and wrote its
# screenshot.
set -u
rm -f "$3"
out=$("$1" --assets "$2" --headless --manual-clock --time-limit 6000 --screenshot "$3" 2>&1)
status=$?
if [ $status -ne 0 ]; then echo "$out"; echo "exit status $status"; exit 1; fi
if ! echo "$out" | grep -q "game: ready"; then echo "$out"; echo "start-up did not finish"; exit 1; fi
if echo "$out" | grep -q "ViewManager: error"; then
  echo "$out" | grep "ViewManager: error"
  echo "a screen's layout is missing or broken"
  exit 1
fi
if ! echo "$out" | grep -q "using the packaged list"; then echo "$out"; echo "no fall-back to the packaged server list"; exit 1; fi
if ! echo "$out" | grep -q "hand-over to the login flow"; then echo "$out"; echo "no hand-over to the login flow"; exit 1; fi
if [ ! -s "$3" ]; then echo "no screenshot at $3"; exit 1; fi
