#!/usr/bin/env bash
# Frame rates of game_client and LÖVE drawing the same cases in a 960x640 window under Xvfb
# (software GL), frames unpaced and vsync off, the median of three runs each, side by side.
#
#   bench/window/measure_window_fps.sh [GAME_CLIENT...]
#
# GAME_CLIENT defaults to build-release/sources/launch/game_client (`make bench` builds it);
# several programs (builds before and after a change) get a column each, their runs taken in
# turn with LÖVE's so that a change in the machine's load touches all alike.
# Installs nothing: it names the packages to install when love or xvfb-run is missing.
# WINDOW_BENCH_SECONDS (default 5) sets how long each run counts frames.
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
clients=("$@")
[ ${#clients[@]} -gt 0 ] || clients=("$root/build-release/sources/launch/game_client")
runs=3
cases=(particles labels sprites)

missing=()
command -v xvfb-run >/dev/null || missing+=(xvfb xauth)
command -v love >/dev/null || missing+=(love)
if [ ${#missing[@]} -gt 0 ]; then
    echo "missing: install them with: sudo apt-get install ${missing[*]}" >&2
    exit 2
fi
for client in "${clients[@]}"; do
    if [ ! -x "$client" ]; then
        echo "no game_client at $client: build it (make bench) or name it" >&2
        exit 2
    fi
done

writable="$(mktemp -d)"
trap 'rm -rf "$writable"' EXIT

# One run in a fresh virtual display of a game_client program, or of LÖVE when none is given;
# prints the rate the case reported, or "-".
run_once() {
    local case="$1" client="${2:-}" output
    if [ -n "$client" ]; then
        output="$(WINDOW_BENCH_CASE="$case" ENGINE2D_UNPACED=1 xvfb-run -a \
            -s "-screen 0 1024x768x24" "$client" --window --size 960x640 \
            --bundle "$here/engine2d" --writable "$writable" 2>/dev/null)"
    else
        output="$(WINDOW_BENCH_CASE="$case" xvfb-run -a -s "-screen 0 1024x768x24" \
            love "$here/love" 2>/dev/null)"
    fi
    local rate
    rate="$(printf '%s\n' "$output" | sed -n 's/.*fps \([0-9.]*\).*/\1/p' | tail -n 1)"
    echo "${rate:--}"
}

median() {
    printf '%s\n' "$@" | grep -v '^-$' | sort -g | awk '{v[NR] = $1} END {
        if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'
}

printf '%-10s' case
for i in "${!clients[@]}"; do printf ' %14s' "game_client$((i + 1))"; done
printf ' %14s\n' love
for case in "${cases[@]}"; do
    declare -A rates=()
    for _ in $(seq "$runs"); do
        for i in "${!clients[@]}"; do
            rates[$i]+=" $(run_once "$case" "${clients[$i]}")"
        done
        rates[love]+=" $(run_once "$case")"
    done
    printf '%-10s' "$case"
    for i in "${!clients[@]}"; do printf ' %14s' "$(median ${rates[$i]})"; done
    printf ' %14s\n' "$(median ${rates[love]})"
    unset rates
done
