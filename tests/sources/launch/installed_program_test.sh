#!/bin/sh
# Installs the build folder $2 into the fresh prefix $3 with cmake $1: the pak tool, the manual
# pages and the documentation folder named after the package must be there, and the installed
# program, run headless without --bundle, must find the bundle installed beside it, run it and
# write its screenshot. The prefix is removed at the end.
set -eu
cmake=$1 build=$2 prefix=$3
rm -rf "$prefix"
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" > /dev/null
doc="$prefix/share/doc/game-client"
for file in "$doc/script_api/index.md" "$doc/pak_tool.md" "$doc/copyright" \
    "$doc/changelog.Debian.gz" "$prefix/share/man/man6/game_client.6.gz" \
    "$prefix/share/man/man1/game_client_pak.1.gz"; do
    test -s "$file" || { echo "not installed: $file"; exit 1; }
done
"$prefix/bin/game_client_pak" --help | grep -q "game_client_pak pack FOLDER" ||
    { echo "the installed pak tool gives no help"; exit 1; }
output=$("$prefix/games/game_client" --headless --size 64x48 --frames 3 \
    --writable "$prefix/writable" --screenshot "$prefix/shot.png") ||
    { echo "$output"; echo "the installed program failed"; exit 1; }
case $output in
*"sample: started from $prefix/share/game_client/bundle/scripts/main.lua"*) ;;
*) echo "$output"; echo "the installed program did not run its installed bundle"; exit 1 ;;
esac
test -s "$prefix/shot.png" || { echo "no screenshot at $prefix/shot.png"; exit 1; }
