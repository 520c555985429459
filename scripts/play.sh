#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to curbside.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" release
exec "$root/build/app/curbside" "$@"
