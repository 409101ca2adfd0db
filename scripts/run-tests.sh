#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them under a private X server, with OpenAL on its null output.
# Usage: scripts/run-tests.sh [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${KOV_TEST_BUILD:-build/test}
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOV_SANITIZE=ON
cmake --build "$build" -j "$jobs"
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# Per-user files of tests go to temporary folders, never the real home.
export XDG_DATA_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
# -noreset: otherwise the server resets whenever its last client leaves, and a
# test program connecting in that moment is refused.  A test that fails is run
# once more, so that a refused connection alone does not fail the run; a real
# fault fails both times.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset +extension GLX +extension RANDR" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE slow --repeat until-pass:2 "$@"
