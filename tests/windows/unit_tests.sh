#!/bin/bash
# The toolkit and game tests built for Windows, each run under Wine.
#
# usage: unit_tests.sh <list of test programs, one a line> <wine prefix>
set -u
list=$1
export WINEPREFIX=$2
source "$(dirname "$0")/wine.sh"
unset DISPLAY WAYLAND_DISPLAY  # they draw nothing
trap wine_stop EXIT
log=$(mktemp)
passed=0 failed=0 programs=0
while read -r program; do
  [ -n "$program" ] || continue
  programs=$((programs + 1))
  # The tests find their cues beside the program and write nothing elsewhere. A program
  # that ended without a word never ran (Wine failed to start it on a busy machine, once
  # in a fresh clone's check): it gets one more start. A test that fails says so, and counts.
  run_program() { (cd "$(dirname "$program")" && timeout 600 wine "$program" --gtest_brief=1) >"$log" 2>&1; }
  status=0
  run_program || status=$?
  if [ "$status" != 0 ] && [ ! -s "$log" ]; then
    echo "$(basename "$program") ended with status $status without a word: started again"
    status=0
    run_program || status=$?
  fi
  if [ "$status" = 0 ]; then
    n=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?.*/\1/p' "$log" | tail -1)
    passed=$((passed + ${n:-0}))
  else
    failed=$((failed + 1))
    echo "FAIL: $(basename "$program")"
    tail -40 "$log"
  fi
done <"$list"
rm -f "$log"
echo "$programs Windows test programs: $passed tests passed, $failed programs failed"
[ "$programs" -gt 0 ] && [ "$failed" = 0 ]
