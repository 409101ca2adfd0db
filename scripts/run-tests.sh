#!/usr/bin/env bash
# Builds the tests and runs them under a private X server, with OpenAL on its
# null output.  By default the build is Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer (build/test); with --optimized it is
# RelWithDebInfo without sanitizers (build/rel), as a packager builds it.
# Usage: scripts/run-tests.sh [--optimized] [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ "${1:-}" = "--optimized" ]; then
  shift
  build=${KOV_TEST_BUILD:-build/rel}
  config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOV_SANITIZE=OFF)
  retry=()
else
  build=${KOV_TEST_BUILD:-build/test}
  config=(-DCMAKE_BUILD_TYPE=Debug -DKOV_SANITIZE=ON)
  # LeakSanitizer's leak check at exit now and then crashes in its own
  # tracer thread ("Tracer caught signal 11"), after every test of the
  # program passed.  Only that build gets a second run of a failed test; the
  # optimized build runs every test once, so a test that fails now and then
  # still fails there.
  retry=(--repeat until-pass:2)
fi
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja "${config[@]}"
cmake --build "$build" -j "$jobs"
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# Per-user files of tests go to temporary folders, never the real home.
export XDG_DATA_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
# -noreset: otherwise the server resets whenever its last client leaves, and a
# test program connecting in that moment is refused.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset +extension GLX +extension RANDR" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE slow "${retry[@]}" "$@"
