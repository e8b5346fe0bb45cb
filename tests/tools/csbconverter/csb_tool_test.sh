#!/bin/sh
# Runs the CSB converter $1 as its manual page tells a game developer to, in the fresh folder
# $2: every example command of the binary container's page and of the manual page (from the
# documents folder $3) on the UI page's example, help, an unknown option, a round trip of a
# scene through a deflated binary file, refusals that name the value or the system's reason
# and leave the output file as it was, and a JSON text nested 100000 deep.
set -eu
tool=$1 work=$2 docs=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
fail() { echo "csb tool test: $*"; exit 1; }

# The UI page's example is the pages' dialog.json; each command they show runs as shown.
sed -n '/^```studio-ui-json dialog.json$/,/^```$/p' "$docs/formats/studio-ui.md" |
    sed '1d;$d' > dialog.json
grep -q '"text": "Hello"' dialog.json || fail "no example on the UI page"
commands=$(sed -n '/^```sh$/,/^```$/p' "$docs/formats/csb.md" | grep '^game_client_csb ' |
    sed 's/ *#.*//'; sed -n '/^\.SH EXAMPLES/,/^\.SH FILES/p' "$docs/man/game_client_csb.1" |
    grep '^game_client_csb ' | grep -v '||' | sed 's/\\-/-/g')
[ "$(echo "$commands" | wc -l)" -ge 5 ] || fail "the pages show too few commands: $commands"
echo "$commands" | while read -r _ arguments; do
    # shellcheck disable=SC2086
    "$tool" $arguments || fail "the documented command failed: game_client_csb $arguments"
done
grep -q '"text": "Hello"' dialog_back.json || fail "the label did not come back"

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
status=0
"$tool" dialgo.json out.csb 2> missing.err || status=$?
[ "$status" = 1 ] && grep -qx 'game_client_csb: cannot read "dialgo.json": No such file or directory' \
    missing.err || fail "a missing input: $status $(cat missing.err)"
status=0
"$tool" dialog.json no-folder/out.csb 2> unwritable.err || status=$?
[ "$status" = 1 ] && grep -qx \
    'game_client_csb: cannot write "no-folder/out.csb": No such file or directory' \
    unwritable.err || fail "an output in no folder: $status $(cat unwritable.err)"

# A scene comes back with the members it had, nothing added.
echo '{"classname": "SGNode", "components": [{"classname": "SGComAttribute"}]}' > bare.json
"$tool" bare.json bare.csb && "$tool" bare.csb bare_back.json || fail "the bare scene failed"
! grep -q 'gameobjects\|Triggers\|"loop"\|"name"\|fileData' bare_back.json ||
    fail "members were added: $(cat bare_back.json)"

awk 'BEGIN { printf "{\"widgetTree\": "; for (i = 0; i < 100000; i++) printf "[";
             for (i = 0; i < 100000; i++) printf "]"; print "}" }' > deep.json
status=0
"$tool" deep.json deep.csb 2> deep.err || status=$?
[ "$status" = 1 ] && [ "$(wc -l < deep.err)" = 1 ] && grep -q \
    'cannot convert "deep.json": the JSON nests deeper than 256 levels' deep.err ||
    fail "deep nesting: $status $(cat deep.err)"
echo "csb tool test: every documented command works"
