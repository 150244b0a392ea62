#!/usr/bin/env bash
# Builds the whole project and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build folder (build-asan) and runs
# every test. Any report fails the run.
#
#   scripts/sanitize.sh [ctest arguments...]
#
# KESTROVA_ASAN_BUILD_DIR overrides the folder, KESTROVA_JOBS the parallelism,
# KESTROVA_WINDOW_SHARDS the number of displays for the window tests (KESTROVA_JOBS).
#
# The window tests take turns on a display's one pointer and keyboard, and under
# the sanitizers they are slow: they run in shards, each on an Xvfb display of its
# own, after the headless tests (one ctest -j on one display). The window tests
# all in one process run from the start on a display of their own. The ctest
# arguments go to every one of these runs (several -L must all match: -L '^window$'
# runs the window shards alone); their logs are in a folder of the run's own
# under <build>/sanitize-logs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KESTROVA_ASAN_BUILD_DIR:-$here/build-asan}"
jobs="${KESTROVA_JOBS:-$(nproc)}"
shards="${KESTROVA_WINDOW_SHARDS:-$jobs}"

"$here/scripts/setup.sh"

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
# The long tests' own timeouts, for a build about three times slower.
cmake -S "$here" -B "$build" -DKESTROVA_TEST_TIMEOUT_FACTOR=3 >/dev/null
cmake --build "$build" -- -j"$jobs"

cd "$build"
logs="$build/sanitize-logs/$(date +%Y%m%d-%H%M%S)-$$"
mkdir -p "$logs/reports"

# Leaks inside the system libraries (fontconfig, GTK, GLib) are theirs, not ours.
# Every report goes to a file of its process in reports/: the programs that a test
# starts (a second copy, a converter) report there too, where no test reads their
# output.
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:log_path=$logs/reports/report"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$logs/reports/report"

# One ctest on a display of its own: run_on_display <log name> <ctest arguments...>
run_on_display() {
  local name="$1"
  shift
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --output-on-failure --no-tests=ignore --timeout 900 "$@" >"$logs/$name.log" 2>&1
}

logs_in_order=()
names=()
pids=()
# xvfb-run -a takes the first free display: starts a few seconds apart do not
# race for the same one.
start() {
  local name="$1"
  shift
  run_on_display "$name" "$@" &
  names+=("$name")
  pids+=("$!")
  logs_in_order+=("$name")
  echo "sanitize: $name started"
  sleep 3
}

start window-tests-in-one-process -L '^window_one_process$' "$@"
logs_in_order+=(headless)
run_on_display headless -L '^headless$' -j"$jobs" "$@" && headless_status=0 || headless_status=$?
echo "sanitize: headless finished (exit $headless_status)"

# No more shards than window tests: ctest -I runs every test when its start is past
# the last one.
count="$(ctest -N -L '^window$' "$@" | sed -n 's/^Total Tests: //p')"
[ "${count:-0}" -ge "$shards" ] || shards="${count:-0}"
for ((shard = 1; shard <= shards; shard++)); do
  start "window-shard-$shard" -L '^window$' -I "$shard,,$shards" "$@"
done

failed=0
[ "$headless_status" -eq 0 ] || failed=1
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then status=0; else status=$?; fi
  echo "sanitize: ${names[$i]} finished (exit $status)"
  [ "$status" -eq 0 ] || failed=1
done

for name in "${logs_in_order[@]}"; do
  echo
  echo "===== $name ====="
  cat "$logs/$name.log"
done
for report in "$logs"/reports/*; do
  [ -e "$report" ] || continue
  echo
  echo "===== sanitizer report $(basename "$report") ====="
  cat "$report"
  failed=1
done
if [ "$failed" -ne 0 ]; then
  echo "sanitize: FAILED (logs in $logs)"
  exit 1
fi
echo "sanitize: every run passed"
