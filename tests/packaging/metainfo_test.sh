#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The software-centre metadata: valid on its own and, once installed, together with the
# launcher and icon it names; the licence is the program's; its newest release and the package
# changelog's are this version.
# Usage: metainfo_test.sh METAINFO CHANGELOG VERSION CMAKE BUILD_DIR
set -uo pipefail
metainfo=$1 changelog=$2 version=$3 cmake=$4 build=$5
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
command -v appstreamcli >/dev/null || {
    echo "appstreamcli is missing: tools/install-deps installs appstream"
    exit 1
}

# --strict fails on any warning; pedantic hints are shown but allowed.
appstreamcli validate --no-net --strict --pedantic "$metainfo" || fail "appstreamcli validate"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
if out=$(DESTDIR=$stage "$cmake" --install "$build" --prefix /usr 2>&1); then
    appstreamcli validate-tree --no-net --strict --pedantic "$stage" ||
        fail "appstreamcli validate-tree on the installed files"
else
    echo "$out"
    fail "install into a staging folder"
fi

license=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$metainfo")
[ "$license" = GPL-3.0-or-later ] || fail "project_license is '$license', not GPL-3.0-or-later"

newest=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "newest release in the metadata is '$newest', not $version"
newest=$(sed -n '1s/^quorlin (\([^)]*\)).*/\1/p' "$changelog")
[ "$newest" = "$version" ] || fail "newest changelog entry is '$newest', not $version"

exit $failed
