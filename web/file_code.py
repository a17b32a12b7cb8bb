#!/usr/bin/env python3
"""Writes zuzaz-wasm.js, the script a page opened as a file (file://) takes the game's code
and pictures from, since such a page may load scripts but fetch nothing: the code and
each picture of the site's pictures/ folder, in base64. web/build runs it; a page served
over http never loads it.

  file_code.py <site folder>
"""

import base64
import json
import os
import sys


def main():
    if len(sys.argv) != 2 or not os.path.isfile(os.path.join(sys.argv[1], "zuzaz.wasm")):
        raise SystemExit(__doc__)
    site = sys.argv[1]

    def encoded(path):
        with open(os.path.join(site, path), "rb") as f:
            return base64.b64encode(f.read()).decode()

    folder = os.path.join(site, "pictures")
    pictures = {name[:-4]: encoded(os.path.join("pictures", name))
                for name in sorted(os.listdir(folder)) if name.endswith(".png")} if os.path.isdir(folder) else {}
    with open(os.path.join(site, "zuzaz-wasm.js"), "w") as f:
        f.write("window.zuzazWasm = %s;\nwindow.zuzazPictureFiles = %s;\n"
                % (json.dumps(encoded("zuzaz.wasm")), json.dumps(pictures)))


if __name__ == "__main__":
    main()
