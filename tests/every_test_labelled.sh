#!/bin/sh
# every_test_labelled.sh CTEST BUILD_DIR: lists the tests that carry none of the labels
# unit, scenario, long and web, and fails when there is one.
set -u
ctest="$1" build="$2"
out="$("$ctest" --test-dir "$build" -N -LE '^(unit|scenario|long|web)$')" || { echo "$out"; exit 1; }
missing="$(echo "$out" | sed -n 's/^ *Test *#[0-9]*: //p')"
if [ -n "$missing" ]; then
  echo "tests without a label (unit, scenario, long or web):"
  echo "$missing"
  exit 1
fi
echo "every test has a label"
