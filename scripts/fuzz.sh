#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for SECONDS each, FUZZ_JOBS of them at a time (default 1), and
# fails when one of them finds an input that crashes, hangs or breaks its check.
#   scripts/fuzz.sh SECONDS [TARGET...]
# Each target keeps a growing corpus in build/fuzz/corpus/TARGET, seeded from fuzz/seeds/TARGET and from
# the shipped data file of the same name (fuzz_catalogue <- data/catalogue.json); what it finds goes to
# build/fuzz/findings/TARGET/ and its output to build/fuzz/logs/TARGET.log.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
jobs=${FUZZ_JOBS:-1}
bin=build/fuzz/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$bin"/fuzz_*; do targets+=("$(basename "$program")"); done
fi

run_one() {
  local name=$1
  local corpus=build/fuzz/corpus/$name findings=build/fuzz/findings/$name log=build/fuzz/logs/$name.log
  mkdir -p "$corpus" "$findings" build/fuzz/logs
  [ -d "fuzz/seeds/$name" ] && cp -n fuzz/seeds/"$name"/* "$corpus"/
  local data=data/${name#fuzz_}.json
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$findings/")
  if [ -f "$data" ]; then
    cp -n "$data" "$corpus/shipped.json"
    options+=(-dict=fuzz/json.dict)
  fi
  [ "$name" = fuzz_prefs ] && options+=(-dict=fuzz/json.dict)
  if "$bin/$name" "${options[@]}" "$corpus" >"$log" 2>&1; then
    echo "$name: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$log"), nothing found"
  else
    echo "$name: FOUND a fault; see $log and $findings/"
    grep -m3 -E 'ERROR|runtime error|deadly signal' "$log" || true
    return 1
  fi
}

failed=0
running=0
for name in "${targets[@]}"; do
  [ -x "$bin/$name" ] || { echo "no fuzz target $bin/$name (run: make fuzz)"; exit 2; }
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
