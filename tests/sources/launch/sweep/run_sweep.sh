#!/bin/sh
# Runs the script-call sweep (script_sweep.lua) in game_client, headless.
#   run_sweep.sh GAME_CLIENT SCRIPT OUT_DIR BATTERY SHARD SHARDS [resume [SECONDS [ORDER]]]
# Without "resume", one run: it passes when the sweep reaches its end, and a crash fails it with
# the call that crashed and the end of the program's output. With "resume", a crash is noted
# and the sweep goes on from the function after the one that crashed (or, past the pass, with
# the next seed of random calls), so one run finds every crash; it fails when any was found.
# SECONDS after the start the sweep ends, in the pass or in the random calls after it (0: the
# pass runs to its end and no random calls follow). Every program run's calls and output are
# kept in OUT_DIR. ORDER, when not 0, shuffles the functions' order with that seed.
set -u
program=$1 script=$2 out=$3 battery=$4 shard=$5 shards=$6 mode=${7:-once} seconds=${8:-0}
order=${9:-0}
# The program runs from a scratch folder: its path must not depend on this one.
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
deadline=0
[ "$seconds" -gt 0 ] && deadline=$(($(date +%s) + seconds))

rm -rf "$out"
mkdir -p "$out/bundle/scripts" "$out/writable" "$out/work"
cp "$script" "$out/bundle/scripts/main.lua"
out=$(cd "$out" && pwd)

first=1 seed=1 run=0 crashes=0
while :; do
    run=$((run + 1))
    log="$out/calls-$run.log" output="$out/output-$run.txt"
    # The working folder is a scratch one: swept file functions given "-1" write there.
    # A run with a time limit is stopped a minute past it: one slow call (a pattern over a
    # mebibyte string) cannot be cut short by the sweep itself.
    limit=0
    [ "$deadline" -gt 0 ] && limit=$((deadline - $(date +%s) + 60))
    [ "$deadline" -gt 0 ] && [ $limit -le 60 ] && limit=60
    (cd "$out/work" && ENGINE2D_UNPACED=1 SWEEP_BATTERY=$battery SWEEP_SHARD=$shard \
        SWEEP_SHARDS=$shards SWEEP_FIRST=$first SWEEP_SEED=$seed SWEEP_ORDER=$order \
        SWEEP_DEADLINE=$deadline \
        SWEEP_LOG="$log" \
        timeout $limit "$program" --headless --size 64x48 --bundle "$out/bundle" \
        --writable "$out/writable" \
        </dev/null >"$output" 2>&1)
    status=$?
    if [ $status -eq 0 ] && [ "$(tail -n 1 "$log")" = done ]; then
        grep -a ' sweep: not called: ' "$output" | sed 's/^.* sweep: not called: /not called: /' |
            sort -u
        break
    fi
    last=$(grep -a '^function ' "$log" | tail -n 1)
    if [ $status -eq 124 ]; then
        echo "== the time was up in $last, at $(tail -n 1 "$log")"
        break
    fi
    crashes=$((crashes + 1))
    echo "== crash $crashes (exit $status) in $last"
    echo "   at $(tail -n 1 "$log")"
    echo "   output ($output), last lines:"
    tail -n 25 "$output" | sed 's/^/   | /'
    if [ "$mode" != resume ]; then
        exit 1
    fi
    if grep -aq '^random ' "$log"; then
        first=1000000000 seed=$((seed + 1))
    else
        index=$(echo "$last" | sed -n 's/^function \([0-9]*\) .*/\1/p')
        # A crash before the first function is not passed by going on.
        [ -n "$index" ] || exit 1
        first=$((index + 1))
    fi
done
functions=$(cat "$out"/calls-*.log | grep -ac '^function ')
calls=$(cat "$out"/calls-*.log | grep -ac '^call ')
echo "sweep (shard $shard of $shards, $battery battery, order $order): $functions functions," \
    "$calls calls"
if [ $crashes -gt 0 ]; then
    echo "sweep: $crashes crashes"
    exit 1
fi
