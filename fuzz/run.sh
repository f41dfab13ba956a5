#!/usr/bin/env bash
# Runs every fuzz target for a set time and reports its executions per second:
#
#   fuzz/run.sh [--unless-passed] BUILD_DIR SECONDS [CORPUS_DIR]
#
# With CORPUS_DIR the corpus is kept there (seeded from the demo squadrons the
# first time); without it a fresh seeded corpus is used and thrown away.
# --unless-passed (what `make test` uses) does nothing when the same target
# programs already passed a run of the same length: only a changed fuzz build
# is fuzzed again.
#
# The targets write squadron files and save them with fsync, so they work in a
# directory of their own under $TMPDIR, or, when TMPDIR is not set, on the
# memory file system /dev/shm where there is one (else /tmp); the directory is
# removed at the end. A fault's input is kept as CORPUS_DIR/TARGET-crash-...,
# or BUILD_DIR/fuzz-artifacts/TARGET-crash-... without a corpus directory.
set -euo pipefail
# The targets' names, from their one list.
mapfile -t TARGETS < <(grep -E '^[a-z_]+$' "$(dirname "$0")/targets")

unless_passed=no
if [ "${1:-}" = --unless-passed ]; then
  unless_passed=yes
  shift
fi
build=$(realpath "${1:?usage: $0 [--unless-passed] BUILD_DIR SECONDS [CORPUS_DIR]}")
seconds=${2:?usage: $0 [--unless-passed] BUILD_DIR SECONDS [CORPUS_DIR]}

# What the last passing run ran: the targets' checksums and its length.
stamp="$build/fuzz-passed"
fingerprint() {
  (cd "$build/fuzz" && sha256sum "${TARGETS[@]/#/fuzz_}") && echo "seconds $seconds"
}
if [ "$unless_passed" = yes ] && [ -f "$stamp" ] && [ "$(fingerprint)" = "$(cat "$stamp")" ]; then
  echo "fuzz: the ${#TARGETS[@]} targets are unchanged since they passed a ${seconds}s run; not run again" \
       "(make fuzz-smoke runs them anyway)"
  exit 0
fi
rm -f "$stamp"

temporary_root=${TMPDIR:-}
if [ -z "$temporary_root" ]; then
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then temporary_root=/dev/shm; else temporary_root=/tmp; fi
fi
work=$(mktemp -d "$temporary_root/vordalin-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
if [ -n "${3:-}" ]; then
  mkdir -p "$3"
  corpus=$(realpath "$3")
  artifacts=$corpus
else
  corpus="$work/corpus"
  artifacts="$build/fuzz-artifacts"
  mkdir -p "$corpus" "$artifacts"
fi
# Seeded once for every target that has no corpus yet (a kept corpus from
# before a target was added gets its seeds then).
unseeded=no
for target in "${TARGETS[@]}"; do [ -d "$corpus/$target" ] || unseeded=yes; done
if [ "$unseeded" = yes ]; then
  mkdir "$work/demo"
  "$build/make_demo_squadrons" "$work/demo" >/dev/null
  "$build/fuzz/make_fuzz_seeds" "$work/demo" "$corpus"
fi

# One figure from libFuzzer's final statistics in log $1.
statistic() { sed -n "s/^stat::$2: *//p" "$1" | tail -n 1; }

echo "fuzzing in $work"
status=0
for target in "${TARGETS[@]}"; do
  mkdir -p "$corpus/$target"
  log="$work/$target.log"
  # Each target makes its own working directory inside $work.
  if TMPDIR=$work "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=20000 -timeout=10 \
       -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$corpus/$target" >"$log" 2>&1; then
    printf '  %-18s %9s runs in %ss, %7s executions per second\n' "$target" \
      "$(statistic "$log" number_of_executed_units)" "$seconds" "$(statistic "$log" average_exec_per_sec)"
  else
    status=1
    echo "fuzz target $target found a fault:"
    tail -n 60 "$log"
  fi
done
if [ $status -eq 0 ]; then fingerprint >"$stamp"; fi
exit $status
