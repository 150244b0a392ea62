#!/usr/bin/env bash
# Builds the whole project and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build folder (build-asan) and runs
# every test under Xvfb. Any report fails the run.
#
#   scripts/sanitize.sh [ctest arguments...]
#
# KESTROVA_ASAN_BUILD_DIR overrides the folder, KESTROVA_JOBS the parallelism.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KESTROVA_ASAN_BUILD_DIR:-$here/build-asan}"
jobs="${KESTROVA_JOBS:-$(nproc)}"

"$here/scripts/setup.sh"

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$build" -- -j"$jobs"

# Leaks inside the system libraries (fontconfig, GTK, GLib) are theirs, not ours.
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure -j"$jobs" --timeout 900 "$@"
