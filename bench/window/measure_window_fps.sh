#!/usr/bin/env bash
# Frame rates of game_client and LÖVE drawing the same cases in a 960x640 window under Xvfb
# (software GL), frames unpaced and vsync off, the median of three runs each, side by side, and
# for each of the three rounds the ratio of the first game_client's rate to LÖVE's (the two ran
# one after the other, so each ratio is one interleaved pair: "1.31 1.18 1.25" reads 2 of 3 pairs
# at 1.2x or more).
# The cases: particles; labels changing every frame, 100, 1,000, 5,000 and 10,000 of them; small sprites
# moved every frame, 1,000, 10,000 and 50,000 of them.
#
#   bench/window/measure_window_fps.sh [GAME_CLIENT...]
#
# GAME_CLIENT defaults to build-release/sources/launch/game_client (`make bench` builds it);
# several programs (builds before and after a change) get a column each, their runs taken in
# turn with LÖVE's so that a change in the machine's load touches all alike.
# LÖVE runs at its best: with glibc's heap trimming off (MALLOC_TRIM_THRESHOLD_=-1), without
# which it returns memory to the system every frame and its label cases run several times
# slower. game_client runs in the default environment (it keeps its heap by itself).
# Installs nothing: it names the packages to install when love or xvfb-run is missing.
# WINDOW_BENCH_SECONDS (default 5) sets how long each run counts frames; WINDOW_BENCH_CASES
# (say "labels:1000 sprites:10000") picks cases, each a name and, after a colon, a count.
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../support/peer_runner.sh"
runs=3
read -r -a cases <<< "${WINDOW_BENCH_CASES:-particles labels:100 labels:1000 labels:5000 \
labels:10000 sprites:1000 sprites:10000 sprites:50000}"

require_commands "xvfb-run:xvfb xauth" love:love

# One run of a case ("name" or "name:count") in a fresh virtual display of a game_client
# program, or of LÖVE when none is given; prints the rate the case reported, or "-".
run_once() {
    local name="${1%%:*}" count="" client="${2:-}" output
    [ "$name" = "$1" ] || count="${1#*:}"
    if [ -n "$client" ]; then
        output="$(WINDOW_BENCH_CASE="$name" WINDOW_BENCH_COUNT="$count" ENGINE2D_UNPACED=1 \
            xvfb-run -a -s "-screen 0 1024x768x24" "$client" --window --size 960x640 \
            --bundle "$here/engine2d" --writable "$writable" 2>/dev/null)"
    else
        output="$(WINDOW_BENCH_CASE="$name" WINDOW_BENCH_COUNT="$count" \
            MALLOC_TRIM_THRESHOLD_=-1 xvfb-run -a -s "-screen 0 1024x768x24" \
            love "$here/love" 2>/dev/null)"
    fi
    local rate
    rate="$(printf '%s\n' "$output" | sed -n 's/.*fps \([0-9.]*\).*/\1/p' | tail -n 1)"
    echo "${rate:--}"
}

# The first rate over the second to two places, or "-" when either is missing or the second 0.
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN {
        if (a == "-" || b == "-" || b + 0 == 0) print "-"; else printf "%.2f\n", a / b }'
}

printf '%-14s' case
for i in "${!clients[@]}"; do printf ' %14s' "game_client$((i + 1))"; done
printf ' %14s  %s\n' love "pairs game_client1/love"
for case in "${cases[@]}"; do
    declare -A rates=()
    pairs=""
    for _ in $(seq "$runs"); do
        for i in "${!clients[@]}"; do
            rates[$i]+=" $(run_once "$case" "${clients[$i]}")"
        done
        rates[love]+=" $(run_once "$case")"
        pairs+=" $(ratio "${rates[0]##* }" "${rates[love]##* }")"
    done
    printf '%-14s' "$case"
    for i in "${!clients[@]}"; do printf ' %14s' "$(median ${rates[$i]})"; done
    printf ' %14s %s\n' "$(median ${rates[love]})" "$pairs"
    unset rates
done
