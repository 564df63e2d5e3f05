#!/usr/bin/env bash
# Runs bench_moviebox_player against a clip of the demo backend over HTTPS on loopback: starts the
# backend with a fresh state folder, asks its streams answer for a demo film, picks the first
# stream whose clip answers with the headers it advertises, and hands the address, those headers
# and the backend's configuration (whose EXTRA_CA_CERTS both players trust) to the benchmark.
#
#     tests/bench/moviebox_player/run-https.sh [build-dir] [runs]
#
# build-dir defaults to build/relwithtests (cmake --preset relwithtests; targets bench_moviebox_player
# and tavelo_demo_backend). Needs xvfb-run, curl, python3 and mpv.
set -euo pipefail

root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$root/build/relwithtests}
runs=${2:-7}
port=${BENCH_PORT:-9587}
state=$(mktemp -d)
backend_pid=
cleanup() {
    [ -n "$backend_pid" ] && kill "$backend_pid" 2>/dev/null && wait "$backend_pid" 2>/dev/null
    rm -rf "$state"
}
trap cleanup EXIT

"$build/bin/tavelo_demo_backend" --state-dir "$state" --port "$port" >"$state/backend.log" 2>&1 &
backend_pid=$!
for _ in $(seq 100); do
    [ -s "$state/app.env" ] && break
    sleep 0.1
done
[ -s "$state/app.env" ] || { echo "the demo backend did not start" >&2; cat "$state/backend.log" >&2; exit 1; }

value() { sed -n "s/^$1=//p" "$state/app.env"; }
ca=$(value EXTRA_CA_CERTS)
movie_url=$(value MOVIE_URL)

# The streams of the first demo film, in the order the app tries them; the first that answers a
# one-byte range with its headers is the clip (the list holds a deliberately broken stream).
curl -sf --cacert "$ca" "$movie_url/api/moviebox/streams?tmdbId=300011&type=movie" >"$state/streams.json"
mapfile -t stream < <(python3 - "$state/streams.json" "$ca" <<'EOF'
import json, subprocess, sys
streams = json.load(open(sys.argv[1]))["streams"]
# The stream the app plays first: Hindi before others, then the highest quality.
def rank(s):
    quality = int("".join(c for c in s.get("quality", "") if c.isdigit()) or 0)
    return ("hindi" not in s.get("provider", "").lower(), -quality)
for s in sorted(streams, key=rank):
    headers = [f"{k}: {v}" for k, v in s.get("headers", {}).items()]
    args = ["curl", "-sf", "-o", "/dev/null", "--cacert", sys.argv[2], "-r", "0-0", s["url"]]
    for h in headers:
        args += ["-H", h]
    if subprocess.run(args).returncode == 0:
        print(s["url"])
        for h in headers:
            print(h)
        break
EOF
)
[ "${#stream[@]}" -gt 0 ] || { echo "no stream of the demo backend answered" >&2; exit 1; }

args=(--runs "$runs" --config "$state/app.env" --url "${stream[0]}")
for header in "${stream[@]:1}"; do
    args+=(--header "$header")
done
${BENCH_WRAPPER:-} xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/bench_moviebox_player" "${args[@]}"
