#!/bin/bash
# The real program's command line: the outputs and exit statuses of --help, --version and
# an argument it does not understand, all before any window system is touched.
#
# usage: command_line.sh <zuzaz> <version>
set -u
zuzaz=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
# No display at all: a program that went on to open a window would say so and end with 1.
unset DISPLAY WAYLAND_DISPLAY

run() {
  "$zuzaz" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

for option in --help -h; do
  run "$option"
  [ "$status" = 0 ] || fail "$option ended with status $status: $(cat "$work/err")"
  [ -s "$work/err" ] && fail "$option wrote to standard error: $(cat "$work/err")"
  head -1 "$work/out" | grep -q '^Usage: zuzaz' || fail "$option printed no usage: $(cat "$work/out")"
  grep -q -- '--version' "$work/out" || fail "$option does not list --version"
done

run --version
[ "$status" = 0 ] || fail "--version ended with status $status"
[ "$(cat "$work/out")" = "zuzaz $version" ] || fail "--version printed '$(cat "$work/out")', not 'zuzaz $version'"
[ -s "$work/err" ] && fail "--version wrote to standard error: $(cat "$work/err")"

for argument in --frob -q extra; do
  run "$argument"
  [ "$status" = 2 ] || fail "$argument ended with status $status, not 2"
  [ -s "$work/out" ] && fail "$argument wrote to standard output: $(cat "$work/out")"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$argument: not one line on standard error: $(cat "$work/err")"
  grep -qF -- "'$argument'" "$work/err" || fail "$argument: the message does not name it: $(cat "$work/err")"
  grep -qF -- "--help" "$work/err" || fail "$argument: the message gives no hint: $(cat "$work/err")"
done

# An output that cannot be written is an error, not a silent success.
if [ -w /dev/full ]; then
  "$zuzaz" --help >/dev/full 2>"$work/err"
  status=$?
  [ "$status" = 1 ] || fail "--help into a full device ended with status $status, not 1"
fi
echo "command line test passed"
