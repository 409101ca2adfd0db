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
  retry=no
else
  build=${KOV_TEST_BUILD:-build/test}
  config=(-DCMAKE_BUILD_TYPE=Debug -DKOV_SANITIZE=ON)
  retry=yes
fi
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja "${config[@]}"
cmake --build "$build" -j "$jobs"
export ALSOFT_DRIVERS=null
# intercept_tls_get_addr=0: the sanitizer runtime of this compiler takes the
# 16 bytes before a thread's dynamic TLS block for a header giving the block's
# place and size whenever the block starts 16 bytes into a page.  Blocks come
# from its own allocator, so those bytes are the chunk header, and the leak
# check at exit then scans a made-up range and crashes in its tracer thread
# ("Tracer caught signal 11"): about half the runs of a drawing test, as the
# software renderer's libraries keep dynamic TLS.  Without the interception
# the blocks are found as ordinary heap through the thread's TLS vector, so no
# leak goes unseen.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}
# Under the sanitizers Mesa draws in the calling thread, which keeps the
# threads the leak check stops to the program's own.
if [ "$retry" = yes ]; then
  export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
fi
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# Per-user files of tests go to temporary folders, never the real home.
export XDG_DATA_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
run_ctest() {
  # -noreset: otherwise the server resets whenever its last client leaves,
  # and a test program connecting in that moment is refused.
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset +extension GLX +extension RANDR" \
    ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE slow "$@"
}
failed_list=$build/Testing/Temporary/LastTestsFailed.log
# ctest leaves the list of an earlier run in place when nothing fails.
rm -f "$failed_list"
status=0
run_ctest "$@" || status=$?
if [ "$status" -eq 0 ] || [ "$retry" = no ] || [ ! -s "$failed_list" ]; then
  exit "$status"
fi

# Should LeakSanitizer's leak check at exit still crash in its own tracer
# thread after every test of the program passed, that test runs again.  Only
# a test whose output shows exactly that gets a second run; any other
# failure fails the run, so a test that fails now and then cannot hide behind
# a retry.  The optimized build runs every test once.
# In ctest's log each test's output runs from its "N/M Test: name" line to
# "<end of output>"; the crash counts only after GoogleTest's "[  PASSED  ]"
# summary, with no "[  FAILED  ]" line.
mapfile -t failed < <(sed 's/^[0-9]*://' "$failed_list")
mapfile -t crashed < <(awk '
  FNR==NR { sub(/^[0-9]+:/, ""); failed[$0] = 1; next }
  /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); passed = bad = tracer = fatal = 0; next }
  name=="" { next }
  /^<end of output>$/ { if((name in failed) && passed && !bad && tracer && fatal) print name; name = ""; next }
  /^\[  PASSED  \]/ { passed = 1; tracer = fatal = 0 }
  /^\[  FAILED  \]/ { bad = 1 }
  passed && /Tracer caught signal 11/ { tracer = 1 }
  passed && /LeakSanitizer has encountered a fatal error/ { fatal = 1 }
' "$failed_list" "$build/Testing/Temporary/LastTest.log")
if [ "${#crashed[@]}" -ne "${#failed[@]}" ]; then
  echo "No second run: $((${#failed[@]}-${#crashed[@]})) of the ${#failed[@]} failed tests did not end in LeakSanitizer's tracer crash"
  exit "$status"
fi
pattern=
for name in "${crashed[@]}"; do
  echo "Running $name again: every assertion passed, then LeakSanitizer's tracer crashed at exit (\"Tracer caught signal 11\", \"LeakSanitizer has encountered a fatal error\")"
  pattern+="${pattern:+|}$(printf '%s' "$name" | sed 's/[][\\.^$*+?(){}|]/\\&/g')"
done
run_ctest "$@" -R "^($pattern)\$"
