#!/usr/bin/env bash
# Runs one fuzz target for a bounded time on its committed corpus plus what it finds
# (kept in a scratch folder, so the committed corpus never changes by itself). Fails on
# any crash, leak, sanitizer report, or input that takes longer than a second; the input
# that failed is kept in <artifacts>/ with the report.
#
# usage: fuzz/run.sh <folder of the fuzz binaries> <target> <seconds> [libFuzzer options]
# e.g.   fuzz/run.sh build/check/fuzz wav 1800     # half an hour on the WAV path
set -euo pipefail
bin=$1 target=$2 seconds=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
corpus="$here/corpus/$target"
artifacts="$bin/artifacts/$target"
scratch=$(mktemp -d)
started=$(mktemp)  # older than anything this run leaves in $artifacts
trap 'rm -rf "$scratch" "$started"' EXIT
mkdir -p "$artifacts"
[ -x /usr/lib/llvm-14/bin/llvm-symbolizer ] && export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
# A small quarantine: recycling the default quarter gigabyte stalls a busy machine for long
# enough to pass for a slow input.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=1:quarantine_size_mb=32
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-}:print_stacktrace=1:halt_on_error=1
status=0
"$bin/${target}_fuzz" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$@" "$scratch" "$corpus" 2>"$bin/$target.log" || status=$?
grep -E '^#[0-9]+' "$bin/$target.log" | tail -1 || true  # executions, coverage, corpus
# On a shared machine a time-out may be the machine's, not the input's: the input must be
# slow again on its own before it counts.
slow=$(find "$artifacts" -name 'timeout-*' -newer "$started" | head -1)
if [ "$status" != 0 ] && [ -n "$slow" ] && "$bin/${target}_fuzz" -timeout=1 -runs=3 "$slow" >>"$bin/$target.log" 2>&1; then
  echo "$target: $slow ran within a second on its own: the time-out was the machine's"
  status=0
fi
if [ "$status" != 0 ]; then
  tail -60 "$bin/$target.log"
  echo "FAIL: the $target fuzz target stopped with status $status; its input is in $artifacts/"
  exit 1
fi
echo "$target: no fault in $seconds s ($(find "$scratch" -type f | wc -l) new inputs)"
