#!/usr/bin/env bash
# Sets up, builds and starts Kestrova. Usage: ./run.sh [file]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh" Kestrova
build="${KESTROVA_BUILD_DIR:-$here/build}"
exec "$build/bin/Kestrova" "$@"
