#!/bin/sh
# usage: scripts_run.sh SOURCE_DIR
# What the newcomer's scripts say before they build anything: scripts/play
# refuses a road it does not have (exit 2, one line listing the roads), and
# scripts/deps waits for a package lock another install holds, saying so,
# up to its limit.
set -u
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
say() { echo "$1"; failed=1; }

# ---- scripts/play --road ----
for bad in nosuch ../battle battle/ ""; do
  out=$(bash "$src/scripts/play" --headless --road "$bad" 2>&1)
  status=$?
  lines=$(printf '%s\n' "$out" | wc -l)
  if [ $status -ne 2 ] || [ "$lines" -ne 1 ]; then
    say "play --road \"$bad\": exit $status, said: $out (wanted exit 2 and one line)"
  fi
done
out=$(bash "$src/scripts/play" --road nosuch 2>&1)
for road in new_account battle arena; do
  printf '%s' "$out" | grep -q " $road\( \|$\)" || say "the list of roads leaves out $road: $out"
done
# Every road has its scenario, and a road's seed line reads as a number.
for f in "$src"/tests/e2e/*_road.txt; do
  name=$(basename "$f" _road.txt)
  [ -f "$src/peer/scenarios/$name.txt" ] || say "the road $name has no scenario peer/scenarios/$name.txt"
  if grep -q '^# seed' "$f" && ! grep -qE '^# seed [0-9]+( .*)?$' "$f"; then
    say "the seed line of $name does not read: $(grep '^# seed' "$f")"
  fi
done

# ---- scripts/deps and the package lock ----
# Stand-ins: nothing is installed, sudo runs its command, and apt-get finds
# the lock held for its first LOCKED calls.
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'SH'
#!/bin/sh
exit 1
SH
cat >"$work/bin/sudo" <<'SH'
#!/bin/sh
exec "$@"
SH
cat >"$work/bin/apt-get" <<'SH'
#!/bin/sh
n=$(cat "$APT_CALLS" 2>/dev/null || echo 0)
echo $((n + 1)) >"$APT_CALLS"
if [ "$n" -lt "$LOCKED" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
[ "$1" = install ] && [ -n "${BROKEN:-}" ] && { echo "E: Unable to locate package nothing" >&2; exit 100; }
exit 0
SH
chmod +x "$work/bin"/*
deps() {  # deps LOCKED WAIT [VAR=VALUE...]: runs scripts/deps on the stand-ins
  locked=$1 wait=$2
  shift 2
  rm -f "$work/calls"
  out=$(env PATH="$work/bin:$PATH" APT_CALLS="$work/calls" LOCKED=$locked DEPS_LOCK_WAIT=$wait \
        DEPS_LOCK_POLL=0.1 "$@" bash "$src/scripts/deps" 2>&1)
  status=$?
}
deps 3 60
if [ $status -ne 0 ] || [ "$(printf '%s\n' "$out" | grep -c 'waiting for it')" -ne 1 ]; then
  say "a lock held for three tries: exit $status, said: $out (wanted 0 and one line on the wait)"
fi
[ "$(cat "$work/calls")" -eq 5 ] || say "a lock held for three tries: $(cat "$work/calls") calls of apt-get, wanted 5"
deps 1000000 1
if [ $status -eq 0 ] || ! printf '%s' "$out" | grep -q 'still holds the package lock after 1 s'; then
  say "a lock never let go: exit $status, said: $out (wanted a failure naming the limit)"
fi
deps 0 60 BROKEN=1
if [ $status -eq 0 ] || ! printf '%s' "$out" | grep -q 'Unable to locate package' ||
   printf '%s' "$out" | grep -q 'waiting'; then
  say "another failure: exit $status, said: $out (wanted apt's own failure at once)"
fi
exit $failed
