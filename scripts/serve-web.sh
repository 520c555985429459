#!/usr/bin/env bash
# Builds the browser version and serves it on 127.0.0.1 (default port 8080).
# Usage: scripts/serve-web.sh [PORT]   then open http://127.0.0.1:PORT/curbside.html
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build-web.sh"
exec node "$root/scripts/web-server.mjs" "$root/build-web/app" "${1:-8080}"
