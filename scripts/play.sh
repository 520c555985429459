#!/usr/bin/env bash
# Sets up, builds the game (no tests or benchmarks) and starts it. Extra arguments go to curbside.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" play
exec "$root/build/app/curbside" "$@"
