#!/usr/bin/env bash
# Sets up, builds and runs every test (GUI tests under Xvfb).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
build="${KESTROVA_BUILD_DIR:-$here/build}"
cd "$build"
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure -j"$(nproc)" --timeout 300 "$@"
