#!/usr/bin/env bash
# Runs every fuzz target for a set time on its corpus, seeding the corpus from
# the demo squadrons the first time: run.sh BUILD_DIR SECONDS CORPUS_DIR
set -euo pipefail
# The targets work in a directory of their own, so every path handed to them is absolute.
build=$(realpath "$1") seconds=$2
mkdir -p "$3"
corpus=$(realpath "$3")
if [ ! -d "$corpus/key_stream" ]; then
  demo=$(mktemp -d)
  "$build/make_demo_squadrons" "$demo" >/dev/null
  "$build/fuzz/make_fuzz_seeds" "$demo" "$corpus"
  rm -rf "$demo"
fi
status=0
for target in squadron_load squadron_chooser key_stream; do
  mkdir -p "$corpus/$target"
  log=$(mktemp)
  echo "fuzzing $target for ${seconds}s"
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=20000 -timeout=10 \
       -print_final_stats=1 -artifact_prefix="$corpus/$target-" "$corpus/$target" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$log" | sed "s/^/  $target: /" || true
  else
    status=1
    echo "fuzz target $target found a fault:"
    tail -n 60 "$log"
  fi
  rm -f "$log"
done
exit $status
