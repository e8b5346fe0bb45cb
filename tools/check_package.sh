#!/usr/bin/env bash
# Checks a Debian package with lintian: prints every tag it finds and fails on an error.
# The warnings lintian still gives are explained in the README ("Installing and packaging").
#
#   tools/check_package.sh PACKAGE.deb
set -euo pipefail

package=${1:?usage: tools/check_package.sh PACKAGE.deb}
if ! command -v lintian > /dev/null; then
    echo "check_package: lintian is missing; tools/setup.sh installs it" >&2
    exit 1
fi
echo "check_package: lintian $package"
# Lintian refuses to run as root unless told it may.
lintian --allow-root --fail-on error --display-info "$package"
echo "check_package: no lintian errors in $package"
