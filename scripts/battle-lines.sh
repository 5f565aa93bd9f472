#!/bin/sh
# Prints the result line of the autoplayed headless battles of seeds FIRST..LAST (default 1..17) without the
# wall time, so that two builds can be compared with diff:
#   scripts/battle-lines.sh build-a/varnhold > a.txt; scripts/battle-lines.sh build-b/varnhold > b.txt; diff a.txt b.txt
set -eu
if [ $# -lt 1 ]; then
    echo "usage: $0 VARNHOLD [FIRST [LAST]]" >&2
    exit 2
fi
binary=$1
first=${2:-1}
last=${3:-17}
for seed in $(seq "$first" "$last"); do
    "$binary" battle --headless --autoplay --seed "$seed" | sed 's/"wall_seconds":[0-9.e+-]*,//'
done
