#!/bin/sh
# usage: options_run.sh QUORVEL
# The client's --server, --script and --seed refuse what does not read, each with one
# clear line and exit code 2, before anything starts.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'print fine\nwait-view Login2 soon\n' >"$work/bad.txt"
failed=0
check() {  # check EXPECTED_FRAGMENT ARGS...
  want=$1
  shift
  out=$("$QUORVEL" "$@" 2>&1)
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
check '--server wants HOST:PORT with a port from 1 to 65535, not "localhost"' --server localhost
check 'not "127.0.0.1:0"' --server 127.0.0.1:0
check 'not ":7001"' --server :7001
check '--server needs a value' --server
check "--script: /nonexistent/road.txt: cannot read the script" --script /nonexistent/road.txt
check "--script: $work/bad.txt:2: the timeout \"soon\" is not a whole number" --script "$work/bad.txt"
check '--seed wants a whole number, not "-3"' --seed -3
check '--seed wants a whole number, not "12x"' --seed 12x
exit $failed
