#!/bin/sh
# usage: options_run.sh QUORVEL README
# The client's --server, --script and --seed refuse what does not read, each
# with one clear line and exit code 2, before anything starts; so does a
# client with no display to show itself on, unless it runs headless.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'print fine\nwait-view Login2 soon\n' >"$work/bad.txt"
failed=0
check() {  # check EXPECTED_FRAGMENT ARGS...
  want=$1
  shift
  out=$($QUORVEL "$@" 2>&1)
  status=$?
  lines=$(printf '%s\n' "$out" | wc -l)
  if [ $status -ne 2 ] || [ "$lines" -ne 1 ] || ! printf '%s' "$out" | grep -qF -- "$want"; then
    echo "quorvel $*: exit $status, said:"
    echo "$out"
    echo "(wanted exit 2 and one line with: $want)"
    failed=1
  fi
}
QUORVEL=$1
README=$2
check '--server wants HOST:PORT with a port from 1 to 65535, not "localhost"' --server localhost
check 'not "127.0.0.1:0"' --server 127.0.0.1:0
check 'not ":7001"' --server :7001
check '--server needs a value' --server
check "--script: /nonexistent/road.txt: cannot read the script" --script /nonexistent/road.txt
check "--script: $work/bad.txt:2: the timeout \"soon\" is not a whole number" --script "$work/bad.txt"
check '--seed wants a whole number, not "-3"' --seed -3
check '--seed wants a whole number, not "12x"' --seed 12x
# A line off the 1280 x 720 stage is as bad as any other.
printf 'touch 5000 5000\n' >"$work/off.txt"
check "--script: $work/off.txt:1: the point 5000 5000 is off the 1280 x 720 stage" --script "$work/off.txt"
printf 'drag 10 10 1280 300\n' >"$work/off.txt"
check "--script: $work/off.txt:1: the point 1280 300 is off the 1280 x 720 stage" --script "$work/off.txt"

# --help names every step of a script that the README's table names.
script_help=$($QUORVEL --help | sed -n '/--script FILE/,/--help/p')
steps=$(sed -n '/^| step | does |$/,/^$/s/^| `\([a-z-]*\)[ `].*/\1/p' "$README")
[ -n "$steps" ] || { echo "no steps read from the README's table"; failed=1; }
for step in $steps end; do
  printf '%s\n' "$script_help" | grep -qw -- "$step" ||
    { echo "quorvel --help does not list the step $step"; failed=1; }
done

# No display: no DISPLAY or WAYLAND_DISPLAY and no SDL_VIDEODRIVER chosen (an empty one is none).
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@"; }
QUORVEL="nodisplay $1"
check "no display" --frames 1
QUORVEL="env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= $1"
check "no display" --frames 1
# Headless it runs all the same.
out=$(nodisplay "$1" --headless --frames 1 --assets "$work/none" 2>&1)
if printf '%s' "$out" | grep -qF "no display"; then
  echo "quorvel --headless without a display refused to run: $out"
  failed=1
fi
exit $failed
