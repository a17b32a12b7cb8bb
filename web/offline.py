#!/usr/bin/env python3
"""Writes the site's service worker: web/service-worker.js with the list of every file in
the site folder (but the worker itself and the code for pages opened as files, which a
page served over http never loads) and each file's SHA-256, and the build's name, a
hash of the list and of the worker's code. web/build runs it last, once every file is in
place; run it again on a folder whose files changed and its worker names a new build.

  offline.py <site folder>
"""

import hashlib
import json
import os
import sys

WORKER = "service-worker.js"
# The game's code as a script, for a page opened as a file: no worker runs there.
FILE_PAGE_CODE = "zuzaz-wasm.js"
TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), WORKER)


def site_files(site):
    """Every file under the site folder but the worker and the file page's code, as URL
    paths relative to it."""
    found = []
    for folder, subfolders, files in os.walk(site):
        subfolders.sort()
        for name in files:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path not in (WORKER, FILE_PAGE_CODE):
                found.append(path)
    return sorted(found)


def fill(template, files, build):
    """The worker's code with its two constants filled in; each must be there once."""
    out = []
    for line in template.splitlines(keepends=True):
        if line.startswith("const FILES = [];"):
            line = "const FILES = " + json.dumps(files, separators=(",", ":")) + ";\n"
        elif line.startswith('const BUILD = "";'):
            line = "const BUILD = " + json.dumps(build) + ";\n"
        out.append(line)
    if sum(line.startswith(("const FILES = ", "const BUILD = ")) for line in out) != 2:
        raise SystemExit("offline.py: %s has no 'const FILES = [];' or 'const BUILD = \"\";' line" % TEMPLATE)
    return "".join(out)


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        raise SystemExit(__doc__)
    site = sys.argv[1]
    with open(TEMPLATE, encoding="utf-8") as f:
        template = f.read()
    files = []
    for name in site_files(site):
        with open(os.path.join(site, name), "rb") as f:
            files.append([name, hashlib.sha256(f.read()).hexdigest()])
    if "index.html" not in (name for name, _ in files):
        raise SystemExit("offline.py: %s has no index.html" % site)
    build = hashlib.sha256((template + json.dumps(files)).encode()).hexdigest()[:16]
    with open(os.path.join(site, WORKER), "w", encoding="utf-8") as f:
        f.write(fill(template, files, build))
    print("%s: %d files, build %s" % (os.path.join(site, WORKER), len(files), build))


if __name__ == "__main__":
    main()
