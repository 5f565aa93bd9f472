#!/bin/sh
# Installs the build into a temporary prefix and plays one headless battle from another folder, so the
# installed program finds its installed data.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -f "$prefix/share/varnhold/catalogue.json"
test -f "$prefix/share/applications/varnhold.desktop"
cd /
line=$("$prefix/bin/varnhold" battle --headless --autoplay --seed 1)
echo "$line" | grep -q '"result":'
