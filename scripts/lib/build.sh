# Shared by scripts/play and scripts/gallery (sourced, not run).
# build_release NAME BUILD JOBS [TARGET...] configures BUILD as a Release
# tree when it is not one yet and builds it (or the targets) with JOBS jobs,
# showing its progress: a counter on a terminal, a line every tenth of the
# way otherwise. The compiler's whole output goes to BUILD/build.log; a
# failed build shows its end and stops the caller. NAME starts each line.
build_release() {
  local name=$1 build=$2 jobs=$3
  shift 3
  local generator=() targets=()
  if command -v ninja >/dev/null; then generator=(-G Ninja); fi
  for t in "$@"; do targets+=(--target "$t"); done
  if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "$name: first build in $build with $jobs jobs; it takes minutes (a quarter of an hour on a busy machine)"
    cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF \
      >"${TMPDIR:-/tmp}/quorvel-configure.$$.log" 2>&1 || {
      cat "${TMPDIR:-/tmp}/quorvel-configure.$$.log" >&2
      rm -f "${TMPDIR:-/tmp}/quorvel-configure.$$.log"
      echo "$name: configuring $build failed" >&2
      return 1
    }
    rm -f "${TMPDIR:-/tmp}/quorvel-configure.$$.log"
  fi
  local tty=0
  if [ -t 1 ]; then tty=1; fi
  if ! (
    set -o pipefail
    cmake --build "$build" -j "$jobs" "${targets[@]}" 2>&1 | tee "$build/build.log" |
    awk -v tty=$tty -v name="$name" '
      {
        # Ninja prints "[12/890] ...", Make "[ 12%] ...".
        if (match($0, /^\[ *[0-9]+\/[0-9]+\]/)) {
          split(substr($0, 2, RLENGTH - 2), a, "/"); n = a[1] + 0; m = a[2] + 0
        } else if (match($0, /^\[ *[0-9]+%\]/)) {
          n = substr($0, 2, RLENGTH - 3) + 0; m = 100
        } else next
        if (m <= 0 || n <= 0) next
        pct = int(n * 100 / m)
        if (tty) printf "\r%s: building, step %d of %d (%d%%)", name, n, m, pct
        else if (pct >= due) {
          printf "%s: building, step %d of %d (%d%%)\n", name, n, m, pct
          due = pct - pct % 10 + 10
        }
        fflush()
        shown = 1
      }
      END { if (tty && shown) printf "\n" }'
  ); then
    tail -n 40 "$build/build.log" >&2
    echo "$name: the build failed (the whole output is in $build/build.log)" >&2
    return 1
  fi
}
