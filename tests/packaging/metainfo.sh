#!/usr/bin/env bash
# The AppStream data must validate strictly (no warning, no info) offline,
# and its release must be the project version.
set -euo pipefail
metainfo=$1
version=$2

appstreamcli validate --no-net --strict --pedantic "$metainfo"
grep -qF "<release version=\"$version\"" "$metainfo" || {
    echo "no <release version=\"$version\"> in $metainfo"; exit 1; }
