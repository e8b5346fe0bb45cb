#!/bin/sh
# Runs each tool given after the fresh work folder $1 in an empty folder: --help or -h prints its
# usage on standard output and ends with 0, an unknown option is refused with 2 and named on
# standard error, and neither writes a file. Then kit_server, given a folder without a trailing "/",
# writes its certificate inside it.
set -u
work=$1
shift
rm -rf "$work"
mkdir -p "$work/run"
cd "$work"
failures=0
fail() { echo "tool options test: $*"; failures=$((failures + 1)); }
kit_server=

for tool in "$@"; do
    name=$(basename "$tool")
    [ "$name" = kit_server ] && kit_server=$tool
    for help in --help -h; do
        (cd run && timeout 20 "$tool" $help > ../out 2> ../err)
        status=$?
        [ "$status" -eq 0 ] || fail "$name $help ends with $status: $(cat err)"
        grep -q "^usage:" out || fail "$name $help prints no usage on standard output"
        [ -z "$(ls -A run)" ] || fail "$name $help wrote $(ls -A run)"
        rm -rf run/* run/.[!.]*
    done

    (cd run && timeout 20 "$tool" --no-such-option > ../out 2> ../err)
    status=$?
    [ "$status" -eq 2 ] || fail "$name --no-such-option ends with $status"
    grep -q 'unknown option "\?--no-such-option' err ||
        fail "$name names no unknown option: $(cat err)"
    [ -z "$(ls -A run)" ] || fail "$name --no-such-option wrote $(ls -A run)"
    rm -rf run/* run/.[!.]*
done

[ -n "$kit_server" ] || fail "kit_server not given"
(cd run && timeout 20 "$kit_server" keys --seconds 1 > ../out 2> ../err) ||
    fail "kit_server keys --seconds 1 failed: $(cat err)"
for file in kit_server-cert.pem kit_server-key.pem kit_settings.json channel.cfg; do
    [ -f "run/keys/$file" ] || fail "kit_server wrote no keys/$file: $(ls -A run run/keys)"
done
[ -z "$(ls -A run | grep -v '^keys$')" ] || fail "kit_server wrote beside its folder: $(ls -A run)"

echo "tool options test: $# tools, $failures failures"
[ "$failures" -eq 0 ]
