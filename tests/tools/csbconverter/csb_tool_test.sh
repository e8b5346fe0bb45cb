#!/bin/sh
# Runs the CSB converter $1 as its manual page tells a game developer to, in the fresh folder
# $2: help, an unknown option, a round trip of a scene through a deflated binary file, and a
# refusal that names the value and leaves the output file as it was.
set -eu
tool=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
fail() { echo "csb tool test: $*"; exit 1; }

"$tool" --help | grep -q "usage: game_client_csb \[--compress\] INPUT OUTPUT" ||
    fail "--help shows no usage"
status=0
"$tool" --bogus in.json out.csb > /dev/null 2> bogus.err || status=$?
[ "$status" = 2 ] && grep -q "unknown option --bogus" bogus.err || fail "--bogus: $status"
status=0
"$tool" only-one.json > /dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "a single file name is taken: $status"

cat > scene.json << 'JSON'
{"classname": "SGNode", "objecttag": 1,
 "gameobjects": [{"classname": "SGNode", "objecttag": 2, "x": 32, "y": 16.5}]}
JSON
"$tool" --compress scene.json scene.csb || fail "JSON to binary failed"
[ "$(head -c 15 scene.csb)" = "game_client_csb" ] || fail "the header holds no stamp"
"$tool" scene.csb back.json || fail "binary to JSON failed"
grep -q '"x": 32' back.json && ! grep -q '"_' back.json || fail "back: $(cat back.json)"
"$tool" back.json again.CSB && "$tool" again.CSB again.json && cmp -s back.json again.json ||
    fail "the JSON written back does not convert to the same"

echo '{"version": "1.0.0.0", "widgetTree": {"classname": "Panel", "options": {"name": "null"}}}' \
    > null.json
echo "kept" > kept.csb
status=0
"$tool" null.json kept.csb 2> null.err || status=$?
[ "$status" = 1 ] || fail "a text null was converted: $status"
grep -q 'cannot convert "null.json": .* at /widgetTree/options/name: "null" reads back as ""' \
    null.err || fail "refusal: $(cat null.err)"
[ "$(cat kept.csb)" = "kept" ] && [ ! -e kept.csb.part ] || fail "a refusal touched the output"
echo "csb tool test: every documented command works"
