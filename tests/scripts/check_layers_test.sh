#!/bin/sh
# scripts/check-layers.sh on a small tree of its own: quiet when every include points down,
# and failing with the file, the line and the folders when one points up.
# Usage: check_layers_test.sh SCRIPT WORKDIR
set -u
script="$1"
dir="$2"
rm -rf "$dir"
mkdir -p "$dir/platform/core" "$dir/level" "$dir/tests/level"
cat > "$dir/layers.txt" <<'LAYERS'
# bottom up
platform/core
level          platform/core
LAYERS
echo '#pragma once' > "$dir/platform/core/engine.h"
printf '#include "platform/core/engine.h"\n#include <vector>\n#include "SDL2/SDL.h"\n' > "$dir/level/parking.cpp"
printf '#include "level/parking.h"\n#include "tests/level/fixture.h"\n' > "$dir/tests/level/parking_test.cpp"
fail() { echo "check_layers_test: $*"; exit 1; }

out=$("$script" "$dir") || fail "a tree whose includes point down was refused: $out"

# The engine reaching up into the game.
printf '#pragma once\n\n#include "level/parking.h"\n' > "$dir/platform/core/engine.h"
out=$("$script" "$dir"); code=$?
[ "$code" -eq 1 ] || fail "an upward include gave exit code $code, not 1"
echo "$out" | grep -qxF 'platform/core/engine.h:3: includes level/parking.h, but platform/core may not use level (layers.txt)' ||
  fail "the upward include was not named with its file and line: $out"
echo '#pragma once' > "$dir/platform/core/engine.h"

# A test keeps to the layer of the folder it tests.
printf '#include "results/after_level.h"\n' >> "$dir/tests/level/parking_test.cpp"
mkdir -p "$dir/results"
out=$("$script" "$dir"); code=$?
[ "$code" -eq 1 ] || fail "a folder missing from layers.txt gave exit code $code, not 1"
echo "$out" | grep -qxF 'results/: a folder of sources that is not in layers.txt' && fail "an empty folder was reported: $out"
echo "$out" | grep -qF 'tests/level/parking_test.cpp:3: includes results/after_level.h, whose folder is not in layers.txt' ||
  fail "an include of an undeclared folder was not named: $out"
echo '#pragma once' > "$dir/results/after_level.h"
out=$("$script" "$dir"); code=$?
echo "$out" | grep -qxF 'results/: a folder of sources that is not in layers.txt' || fail "an undeclared folder was not named: $out"
printf 'results        level\n' >> "$dir/layers.txt"
out=$("$script" "$dir"); code=$?
[ "$code" -eq 1 ] || fail "a test including a folder above its own gave exit code $code, not 1"
echo "$out" | grep -qxF 'tests/level/parking_test.cpp:3: includes results/after_level.h, but level may not use results (layers.txt)' ||
  fail "the test's upward include was not named: $out"

# The order itself: a folder may only name folders declared before it.
printf 'platform/core\nlevel          platform/core results\nresults        level\n' > "$dir/layers.txt"
out=$("$script" "$dir"); code=$?
[ "$code" -eq 1 ] || fail "a cycle in layers.txt gave exit code $code, not 1"
echo "$out" | grep -qF 'layers.txt:2: level uses results, which is not declared on an earlier line' || fail "the cycle was not named: $out"
echo "check_layers_test: ok"
