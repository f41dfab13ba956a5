#!/usr/bin/env bash
# Makes the golden pages of tests/e2e/golden/ afresh: runs the end-to-end
# tests in build directory $1 (default build-test, configured with the tests)
# with E2E_UPDATE_GOLDEN set, so that each writes the pages it prints instead
# of comparing them. Run it only on a program whose reports are known good,
# then read the changes with `git diff tests/e2e/golden/` before committing.
set -eu
build_dir=${1:-build-test}
cmake --build "$build_dir" --target vordalin make_demo_squadrons
E2E_UPDATE_GOLDEN=1 ctest --test-dir "$build_dir" -R "^e2e_" -j 4 --output-on-failure
