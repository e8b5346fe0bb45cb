#!/usr/bin/env bash
# Installs, from Debian packages, everything the project builds, tests and runs with.
# Idempotent: when every package is present it only checks and returns.
set -euo pipefail

packages=(
    # toolchain
    build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev lld
    # the formatter the changed lines are checked with (one version: layouts differ by version)
    clang-format-14 git
    # tests and benchmarks (python3 runs the include-layer check; python3-websockets serves
    # the WebSocket client's tests as a peer of another implementation; zip, python3's zipfile
    # and bsdtar write the archives the zip readers' tests read)
    libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3 python3-websockets
    zip libarchive-tools
    # script host
    luajit libluajit-5.1-dev libtolua++5.1-dev lua-socket lua-socket-dev lua-cjson-dev
    lua-filesystem-dev lua-zlib-dev libsqlite3-dev
    # compression, archives, crypto, transfers
    zlib1g-dev libminizip-dev libssl-dev libcurl4-openssl-dev libwebsockets-dev
    # images and text
    libwebp-dev libpng-dev libjpeg62-turbo-dev libtiff-dev libfreetype-dev libfontconfig-dev
    fonts-wqy-microhei fonts-dejavu-core
    # fonts whose accents rise above the ascender and whose italics lean left of the pen: the
    # labels' pictures are checked against FreeType with them
    fonts-urw-base35 fonts-crosextra-carlito fonts-freefont-ttf
    # data formats and physics
    libtinyxml2-dev rapidjson-dev librapidxml-dev uthash-dev libchipmunk-dev
    # window, GL, sound
    libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
    libopenal-dev libsndfile1-dev libmpg123-dev libasound2-dev
    # the Debian package (dpkg-shlibdeps finds its dependencies, lintian checks it)
    dpkg-dev lintian
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [ "$status" != "installed" ]; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
