#!/bin/sh
# Runs the pak tool $1 as docs/pak_tool.md tells a game developer to, in the fresh folder $3:
# help, a pak, a diff with a loose file and a deletion, the diff's digest, a merge by the tool
# (the right digest taken, a wrong one refused) and a merge by a script of game_client $2.
set -eu
tool=$1 game_client=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
fail() { echo "pak tool test: $*"; exit 1; }

"$tool" --help | grep -q "game_client_pak pack FOLDER OUT.pak" || fail "--help shows no usage"
if "$tool" pack only-one-argument > /dev/null 2>&1; then fail "a short command line is taken"; fi

mkdir -p content/text content/cfg update/text loose/notes
echo "hello" > content/text/greeting.txt
echo "old" > content/text/old.txt
echo "table" > content/cfg/table.txt
echo "hello again" > update/text/greeting.txt
echo "read me" > loose/notes/readme.txt

"$tool" pack content game_app.pak --compress --store cfg/ > pack.out || fail "pack failed"
grep -q "game_app.pak: 3 entries" pack.out || fail "pack: $(cat pack.out)"
"$tool" diff update update.diff --compress --loose loose --delete text/old.txt > diff.out ||
    fail "diff failed"
digest=$(sed -n 's/^update\.diff: SHA-256 \([0-9a-f]*\)$/\1/p' diff.out)
[ "$digest" = "$(sha256sum update.diff | cut -d' ' -f1)" ] || fail "diff: $(cat diff.out)"
"$tool" list update.diff > list.out || fail "list failed"
grep -q "loose .* notes/readme.txt" list.out && grep -q "free .* text/old.txt" list.out ||
    fail "list: $(cat list.out)"

# The tool's own merge: a wrong digest changes nothing, the right one merges.
cp game_app.pak merged.pak
wrong=$(echo "$digest" | tr '0-9a-f' '1-9a-f0')
if "$tool" apply merged.pak update.diff merged-loose --sha256 "$wrong" > /dev/null 2>&1; then
    fail "a diff with another digest was merged"
fi
cmp -s game_app.pak merged.pak || fail "a refused merge changed the pak"
"$tool" apply merged.pak update.diff merged-loose --sha256 "$digest" > /dev/null ||
    fail "the merge with the diff's digest failed"
"$tool" list merged.pak > merged.out
grep -q "text/greeting.txt" merged.out && ! grep -q "file .* text/old.txt" merged.out ||
    fail "merged pak: $(cat merged.out)"
[ "$(cat merged-loose/notes/readme.txt)" = "read me" ] || fail "the loose file is not written"

# A game's script merges the same diff into its writable game.pak and reads the new contents.
mkdir -p mygame/scripts
cp game_app.pak update.diff mygame/
echo 'return "plain script"' > mygame/scripts/helper.lua
cat > mygame/scripts/main.lua <<LUA
local bundle = __LUA_STARTUP_FILE__:match("^(.*)/scripts/[^/]*$")
open_game_pak()
print("pak script: before " .. CQHelperFunc:getFileData("text/greeting.txt"))
local target = get_writable_path() .. "game.pak"
print("pak script: wrong digest " .. merge_data_pak(target, bundle .. "/update.diff", "$wrong"))
print("pak script: merge " .. merge_data_pak(target, bundle .. "/update.diff", "$digest"))
print("pak script: after " .. CQHelperFunc:getFileData("text/greeting.txt"))
print("pak script: required " .. require("helper"))
print("pak script: loose " .. tostring(is_file_exist(get_writable_path() .. "notes/readme.txt")))
LUA
"$game_client" --bundle mygame --writable writable --headless --size 64x48 --frames 1 \
    > run.out 2>&1 || fail "game_client failed: $(cat run.out)"
for line in "before hello" "wrong digest 3" "merge 6" "after hello again" "loose true" \
    "required plain script"; do
    grep -q "pak script: $line\$" run.out || fail "no \"$line\" in: $(cat run.out)"
done
echo "pak tool test: every documented command works"
