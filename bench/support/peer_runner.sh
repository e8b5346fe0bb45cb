# Shared by the runners that put game_client beside LÖVE (sourced, not run). After sourcing:
# `clients` holds the game_client programs named on the command line, or the release build's;
# `writable` is a scratch folder removed on exit; `median` prints the median of its numeric
# arguments ("-" entries skipped, "-" when none are left). The runner then calls
# `require_commands COMMAND:PACKAGE...`, which names the packages to install for the commands
# missing and ends the run; nothing is installed.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
clients=("$@")
[ ${#clients[@]} -gt 0 ] || clients=("$root/build-release/sources/launch/game_client")

require_commands() {
    local missing=() entry
    for entry in "$@"; do
        command -v "${entry%%:*}" >/dev/null || missing+=(${entry#*:})
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "missing: install them with: sudo apt-get install ${missing[*]}" >&2
        exit 2
    fi
    local client
    for client in "${clients[@]}"; do
        if [ ! -x "$client" ]; then
            echo "no game_client at $client: build it (make bench) or name it" >&2
            exit 2
        fi
    done
}

writable="$(mktemp -d)"
trap 'rm -rf "$writable"' EXIT

median() {
    printf '%s\n' "$@" | grep -v '^-$' | sort -g | awk '{v[NR] = $1} END {
        if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'
}
