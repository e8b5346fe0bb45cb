#!/bin/sh
# Installs the build folder $2 into the fresh prefix $3 with cmake $1 and runs the installed
# program headless without --bundle: it must find the bundle installed beside it, run it and
# write its screenshot. The prefix is removed at the end.
set -eu
cmake=$1 build=$2 prefix=$3
rm -rf "$prefix"
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" > /dev/null
test -f "$prefix/share/doc/game_client/script_api/index.md" ||
    { echo "the script API reference is not installed"; exit 1; }
output=$("$prefix/bin/game_client" --headless --size 64x48 --frames 3 \
    --writable "$prefix/writable" --screenshot "$prefix/shot.png") ||
    { echo "$output"; echo "the installed program failed"; exit 1; }
case $output in
*"sample: started from $prefix/share/game_client/bundle/scripts/main.lua"*) ;;
*) echo "$output"; echo "the installed program did not run its installed bundle"; exit 1 ;;
esac
test -s "$prefix/shot.png" || { echo "no screenshot at $prefix/shot.png"; exit 1; }
