#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang and libFuzzer (address and
# undefined-behaviour sanitizers on) in their own build folder (build-fuzz), and runs
# them: one target, or all of them one after the other.
#
#   scripts/fuzz.sh [target|all] [seconds per target]      (defaults: all, 60)
#   scripts/fuzz.sh list
#
# Each target starts from the seeds that fuzz_seeds writes and from the files in
# tests/fixtures/damaged/<target>/; what it learns stays in build-fuzz/corpus/<target>.
# A crash, a hang (over the target's limit), a leak or a round-trip difference stops the target
# and leaves the input in build-fuzz/artifacts/<target>/: make it a small file in
# tests/fixtures/damaged/<target>/, which the ordinary tests then load.
# KESTROVA_FUZZ_BUILD_DIR overrides the folder, KESTROVA_JOBS the build parallelism,
# KESTROVA_FUZZ_TIMEOUT the seconds after which one input counts as a hang (by default
# a limit per target, see hang_limit).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KESTROVA_FUZZ_BUILD_DIR:-$here/build-fuzz}"
jobs="${KESTROVA_JOBS:-$(nproc)}"
target="${1:-all}"
seconds="${2:-60}"

"$here/scripts/setup.sh"

# clang with its libFuzzer runtime, when missing.
missing=()
for p in clang libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "fuzz: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -gline-tables-only"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKESTROVA_TESTS=OFF -DKESTROVA_FUZZ=ON \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$build" --target fuzz_all runtime_files -- -j"$jobs"

targets=()
for f in "$here"/tests/fuzz/readers/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
if [ "$target" = "list" ]; then printf '%s\n' "${targets[@]}"; exit 0; fi
if [ "$target" != "all" ]; then
  if [ ! -x "$build/bin/fuzz_$target" ]; then echo "fuzz: no target \"$target\" (scripts/fuzz.sh list)"; exit 2; fi
  targets=("$target")
fi

# Leaks inside the system libraries (fontconfig's caches) are theirs, not ours.
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build/bin/fuzz_seeds" "$build/seeds"

# The seconds after which one input counts as a hang, per target: each target's own
# fixtures must pass on a busy machine under the sanitizers. The image decoders take
# pictures of up to 64 million pixels (an RLE bitmap of 26 million pixels decodes in
# about 2 s); a diagram or snippet read in a fresh process warms up for about 1 s.
hang_limit() {
  if [ -n "${KESTROVA_FUZZ_TIMEOUT:-}" ]; then echo "$KESTROVA_FUZZ_TIMEOUT"; return; fi
  case "$1" in
    image) echo 8 ;;
    diagram|snippet|page|symbol|ic_symbol|title_block) echo 4 ;;
    *) echo 2 ;;
  esac
}

status=0
summary=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  inputs=("$build/corpus/$t" "$build/seeds/$t")
  [ -d "$here/tests/fixtures/damaged/$t" ] && inputs+=("$here/tests/fixtures/damaged/$t")
  dict=()
  [ -f "$here/tests/fuzz/dict/$t.dict" ] && dict=("-dict=$here/tests/fuzz/dict/$t.dict")
  log="$build/artifacts/$t/last-run.log"
  echo "fuzz: $t for $seconds s"
  set +e
  (cd "$build/bin" && "./fuzz_$t" -max_total_time="$seconds" -timeout="$(hang_limit "$t")" -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" "${dict[@]}" "${inputs[@]}") >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)
  took=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' | tail -1 || true)
  if [ "$rc" -eq 0 ]; then
    summary+=("$t: ${runs:-?} runs in ${took:-$seconds} s, no crash")
  else
    status=1
    found=$(ls -t "$build/artifacts/$t" | grep -E '^(crash|timeout|leak|oom|slow-unit)-' | head -1 || true)
    summary+=("$t: FAILED after ${runs:-?} runs: ${found:-see $log}")
    grep -E "ERROR|SUMMARY|second load|runtime error" "$log" | head -5 || true
  fi
done
printf 'fuzz: %s\n' "${summary[@]}"
exit $status
