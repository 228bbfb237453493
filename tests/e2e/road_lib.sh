# Shared by the road runners (sourced, not run).
# road_play PEER QUORVEL ASSETS SCENARIO SCRIPT [CLIENT_OPTION...] starts the
# stand-in server with the scenario on a free loopback port and runs the
# client headless on the manual clock against it with the road script, in a
# work folder of its own ($work, removed at exit). Each screenshot of the
# road is checked as the gallery's pictures are (--check-layout): a text past
# its box, its panel or the stage, two texts over each other or a control
# partly off the stage fails the road. The client's output is in
# $out, its trace in $work/client.log, the server's in $work/peer.log. A
# server that does not start, or a client that exits non-zero, ends the run.
# fail MESSAGE ends it too, after the client's last trace lines.
# With ROAD_WEB naming a folder, the stand-in also serves that folder over
# HTTP (peer --web), and the client plays on a copy of the pack (links to its
# files) whose server list names that web server for the notice.
set -u
work=$(mktemp -d)
peer_pid=
trap '[ -n "$peer_pid" ] && kill $peer_pid 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  tail -n 60 "$work/client.log"
  echo "$1"
  exit 1
}

road_play() {
  road_peer=$1 road_quorvel=$2 road_assets=$3 road_scenario=$4 road_script=$5
  shift 5
  if [ -n "${ROAD_WEB:-}" ]; then
    "$road_peer" --scenario "$road_scenario" --time-limit 600000 --web "$ROAD_WEB" \
      >"$work/port" 2>"$work/peer.log" &
  else
    "$road_peer" --scenario "$road_scenario" --time-limit 600000 >"$work/port" 2>"$work/peer.log" &
  fi
  peer_pid=$!
  wanted='^port '
  [ -n "${ROAD_WEB:-}" ] && wanted='^web '
  for _ in $(seq 100); do grep -q "$wanted" "$work/port" && break; sleep 0.1; done
  port=$(sed -n 's/^port //p' "$work/port")
  if [ -z "$port" ] || ! grep -q "$wanted" "$work/port"; then
    echo "the stand-in server did not start"
    cat "$work/peer.log"
    exit 1
  fi
  if [ -n "${ROAD_WEB:-}" ]; then
    web_port=$(sed -n 's/^web //p' "$work/port")
    cp -rs "$(cd "$road_assets" && pwd)" "$work/pack"
    rm "$work/pack/server.xml"
    sed "s#noticeURL=\"[^\"]*\"#noticeURL=\"http://127.0.0.1:$web_port/notice.xml\"#" \
      "$road_assets/server.xml" >"$work/pack/server.xml"
    road_assets=$work/pack
  fi
  mkdir -m 700 "$work/settings"
  out=$(cd "$work" && QUORVEL_SETTINGS_DIR="$work/settings" "$road_quorvel" --assets "$road_assets" \
        --headless --manual-clock --check-layout --server "127.0.0.1:$port" --script "$road_script" "$@" \
        2>"$work/client.log")
  status=$?
  echo "$out"
  [ $status -eq 0 ] || fail "exit status $status"
}

# Every file named is in the work folder and not empty.
road_shots() {
  for shot in "$@"; do
    [ -s "$work/$shot.png" ] || fail "no screenshot $shot.png"
  done
}

# The server received each request.
road_requests() {
  for request in "$@"; do
    grep -q "peer: <- $request" "$work/peer.log" || fail "the server got no $request"
  done
}
