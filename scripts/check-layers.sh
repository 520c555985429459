#!/usr/bin/env bash
# Checks every #include of the game's sources against the layer order in layers.txt:
# a file may include headers of its own folder and of the folders its layer may use.
# Prints FILE:LINE: what is wrong for each offence and exits 1; 0 when all keep to it.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT: the repository, by default this one)
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"
[ -f layers.txt ] || { echo "check-layers: no layers.txt in $root" >&2; exit 2; }

# The sources: every folder layers.txt names, and tests/ (build folders are not sources).
mapfile -t folders < <(awk '!/^[[:space:]]*(#|$)/ { print $1 }' layers.txt)
dirs=()
for f in "${folders[@]}" tests; do [[ -d "$f" && "$f" != tests/* ]] && dirs+=("$f"); done
status=0
# A folder of sources that layers.txt does not name has no place in the order yet.
for d in */ platform/*/; do
  d="${d%/}"
  case "$d" in build* | tests | platform | cmake) continue ;; esac
  declared=0
  for f in "${folders[@]}"; do if [ "$f" = "$d" ]; then declared=1; fi; done
  [ "$declared" = 1 ] && continue
  if [ -n "$(find "$d" -type f \( -name '*.h' -o -name '*.cpp' \) -print -quit)" ]; then
    echo "$d/: a folder of sources that is not in layers.txt"
    status=1
  fi
done
find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -not -path 'tests/web/*' | sort |
  xargs grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null |
  awk -v layers=layers.txt '
    # The folder a path belongs to: the longest folder of layers.txt it lies in.
    function folder_of(path,   best, f) {
      best = ""
      for (f in uses) if (index(path, f "/") == 1 && length(f) > length(best)) best = f
      return best
    }
    # Whether folder a may use folder b (itself, directly, or through what it uses).
    function may_use(a, b,   n, i, parts) {
      if (a == b) return 1
      if ((a SUBSEP b) in memo) return memo[a, b]
      memo[a, b] = 0
      n = split(uses[a], parts, " ")
      for (i = 1; i <= n; i++) if (may_use(parts[i], b)) { memo[a, b] = 1; break }
      return memo[a, b]
    }
    BEGIN {
      bad = 0
      while ((getline line < layers) > 0) {
        ++lineNo
        sub(/#.*/, "", line)
        n = split(line, parts, " ")
        if (n == 0) continue
        if (parts[1] in uses) { printf "%s:%d: %s is declared twice\n", layers, lineNo, parts[1]; bad = 1 }
        list = ""
        for (i = 2; i <= n; i++) {
          if (!(parts[i] in uses)) {
            printf "%s:%d: %s uses %s, which is not declared on an earlier line\n", layers, lineNo, parts[1], parts[i]
            bad = 1
          }
          list = list " " parts[i]
        }
        uses[parts[1]] = list
      }
    }
    {
      # FILE:LINE:#include "PATH"
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      lineNo = rest; sub(/:.*/, "", lineNo)
      inc = rest; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
      if (index(inc, "/") == 0) next                         # beside the file, or a library header
      isTest = index(file, "tests/") == 1
      from = folder_of(file)                                 # a folder, or a test folder with a line of its own
      if (from == "" && isTest) from = folder_of(substr(file, 7))
      if (isTest && index(inc, "tests/") == 1) next          # test fixtures are shared between tests
      to = folder_of(inc)
      if (to == "") {
        top = inc; sub(/\/.*/, "", top)
        if (system("test -d \"" top "\"") == 0) {
          printf "%s:%s: includes %s, whose folder is not in layers.txt\n", file, lineNo, inc; bad = 1
        }
        next                                                 # a library header with a folder (SDL2/SDL.h)
      }
      if (from == "") {
        if (isTest) next                                     # a test of the whole game
        printf "%s:%s: the folder of this file is not in layers.txt\n", file, lineNo; bad = 1; next
      }
      if (!may_use(from, to)) {
        printf "%s:%s: includes %s, but %s may not use %s (layers.txt)\n", file, lineNo, inc, from, to
        bad = 1
      }
    }
    END { exit bad }' || status=1
exit $status
