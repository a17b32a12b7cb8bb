#!/usr/bin/env bash
# Installs the browser tests' npm tools (package.json, pinned by package-lock.json) into the
# folder given (./check uses build/npm). Runs npm only when the lock changed since the last
# install, so later runs need no network.
#   install_tools.sh <folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dest=${1:?usage: install_tools.sh <folder>}
mkdir -p "$dest"
if cmp -s "$here/package-lock.json" "$dest/installed.lock" && [ -d "$dest/node_modules" ]; then
  exit 0
fi
command -v npm >/dev/null || { echo "install_tools.sh: no npm: install Node.js with npm" >&2; exit 1; }
cp "$here/package.json" "$here/package-lock.json" "$dest/"
(cd "$dest" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
cp "$here/package-lock.json" "$dest/installed.lock"
