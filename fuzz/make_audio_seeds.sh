#!/bin/sh
# Writes the seed corpus of the audio_decode target from the sounds soundmaker writes: each
# seed is the selector byte of its reader followed by a file. Run after a build.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
soundmaker=${1:-$here/../build/tools/soundmaker/soundmaker}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$soundmaker" tests "$work"
out=$here/corpus/audio_decode
mkdir -p "$out"
seed() { printf "$1" | cat - "$work/$2" > "$out/$3"; }
seed '\000' mono-8bit.wav wav_8bit
seed '\001' tone.ogg ogg_vorbis
seed '\002' tone.mp3 mp3
seed '\003' tone.flac flac
seed '\004' mono-8bit.wav no_extension
seed '\005' tone.ogg caf_named_ogg
