#!/usr/bin/env bash
# Bound calls from a script, game_client against LÖVE, side by side (wall time): an SGNode's
# getPositionX and setPosition(x, y) (also on an SGSprite, whose methods sit in its base class)
# against a LÖVE physics body's getX and setPosition. Each process prints its fastest of three
# rounds per case; the table holds the median over three processes of each program, taken in
# turn so that a change in the machine's load touches all alike, in nanoseconds per call, and
# "peer/1" the LÖVE time over the first game_client's (1.0 or more: level or ahead).
# LÖVE runs with the C library's heap trimming off (MALLOC_TRIM_THRESHOLD_=-1), its best.
#
#   bench/bound_calls_peer/measure_bound_calls.sh [GAME_CLIENT...]
#
# GAME_CLIENT defaults to build-release/sources/launch/game_client (`make bench` builds it);
# several programs (builds before and after a change) get a column each.
# Every process runs pinned to one CPU, BOUND_CALLS_CPU (default the last one): left free, the
# scheduler places the programs' main threads unlike each other (game_client starts GL and sound
# threads first), which on a shared machine moves either figure by up to 2x.
# Installs nothing: it names the package to install when love is missing.
# BOUND_CALLS_COUNT (default 5,000,000) sets the calls per loop.
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../support/peer_runner.sh"
runs=3
cases=(getPositionX setPosition sprite_getPositionX sprite_setPosition)

require_commands love:love

cpu="${BOUND_CALLS_CPU:-$(($(nproc) - 1))}"

# One run of a game_client program, or of LÖVE when none is given; prints its "<case> <ns>"
# lines.
run_once() {
    local client="${1:-}"
    if [ -n "$client" ]; then
        taskset -c "$cpu" "$client" --headless --bundle "$here/engine2d" \
            --writable "$writable" 2>/dev/null |
            sed -n 's/.*\] \([a-zA-Z_]*\) \([0-9.]*\)$/\1 \2/p'
    else
        MALLOC_TRIM_THRESHOLD_=-1 taskset -c "$cpu" love "$here/love" 2>/dev/null |
            sed -n 's/^\([a-zA-Z_]*\) \([0-9.]*\)$/\1 \2/p'
    fi
}

# Times of one case from a run's output, "-" when the run printed none.
time_of() {
    local value
    value="$(printf '%s\n' "$1" | awk -v c="$2" '$1 == c {print $2}')"
    echo "${value:--}"
}

declare -A times=()
for _ in $(seq "$runs"); do
    for i in "${!clients[@]}"; do
        output="$(run_once "${clients[$i]}")"
        for case in "${cases[@]}"; do times[$i,$case]+=" $(time_of "$output" "$case")"; done
    done
    output="$(run_once)"
    for case in "${cases[@]}"; do
        # The sprite cases face the same body calls.
        times[love,$case]+=" $(time_of "$output" "${case#sprite_}")"
    done
done

printf '%-20s' case
for i in "${!clients[@]}"; do printf ' %13s' "game_client$((i + 1))"; done
printf ' %8s %7s\n' love peer/1
for case in "${cases[@]}"; do
    printf '%-20s' "$case"
    for i in "${!clients[@]}"; do printf ' %13s' "$(median ${times[$i,$case]})"; done
    peer="$(median ${times[love,$case]})"
    ours="$(median ${times[0,$case]})"
    ratio="$(awk -v p="$peer" -v o="$ours" 'BEGIN {
        if (p == "-" || o == "-" || o == 0) print "-"; else printf "%.2f", p / o }')"
    printf ' %8s %7s\n' "$peer" "$ratio"
done
