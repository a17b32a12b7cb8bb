#!/usr/bin/env python3
"""The site as an app, in headless Chromium: installed, kept for offline play, updated.

  offline_test.py <site folder> <web_reference> [failure folder]

1. Installable: Chromium's own check finds nothing missing; the manifest as the browser
   reads it and as the file says (names, start and scope at the site's folder, fullscreen
   then standalone, landscape, colours of the page and of the title screen), and each
   icon's file of the size it declares, the maskable one among them; the favicon and
   Apple's home-screen icon the page links to.
2. Offline: after one visit the service worker controls the page and its cache holds
   every file of the site; with the server stopped and the network off, a reload plays
   from the title to the instructions, each screen the headless host's; on the play field
   the red X, then "Play again" shows the title anew, still offline, with nothing in the
   console.
3. A new build: a copy of the site, visited once, then changed and its worker written
   again as web/build does. The next visit still shows the old build whole, the new
   worker takes over, and the visit after it shows the new build, from a cache that holds
   only it. A build whose files do not match its worker's list is refused, and the build
   before it stays.
4. Without a service worker (plain http on a host name other than this machine's): no
   service worker, and the game plays as before in its own worker, with nothing in the
   console.
5. Opened as a file (file://, where the page may fetch nothing nor start a worker from a
   file): the game plays on the page's thread from the title to the instructions, each
   screen the headless host's, with nothing in the console.
6. In a browser without workers, over http: the game plays on the page's thread from the
   title to the instructions, each screen the headless host's, with nothing in the console.
"""

import itertools
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import Pointer, arguments, check, run_parts, same_as_headless  # noqa: E402
from cdp import BrowserError, Site  # noqa: E402

OFFLINE_STEP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "offline.py")
WORKER = "service-worker.js"
FILE_PAGE_CODE = "zuzaz-wasm.js"
# The headless host's screens this test compares with.
STEPS = "snap title\nclick 172 224\nsnap instructions\n"
HOST = "zuzaz.test"  # resolved to 127.0.0.1, but not this machine's name: not a secure context
START, DEAL, RED_X = (172, 224), (316, 324), (626, 12)  # on the title, the instructions, the field


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", "%s is not a PNG" % os.path.basename(path))
    return struct.unpack(">II", head[16:24])


def open_game(browser, url):
    """Opens the page and waits for the game's first frame and pictures (a new page's, not the last's)."""
    browser.navigate(url)
    browser.wait_for("typeof Module == 'object' && Module.zuzazPresents > 0 && Module.zuzazReady && !Module.zuzazOver",
                     what="the first frame of " + url)


def console_errors(browser):
    """Errors and uncaught exceptions the page logged since the last call, and with the Log
    domain enabled, the browser's own errors about the page (refused or failed requests)."""
    found = []
    while not browser._events.empty():
        event = browser._events.get()
        params = event.get("params", {})
        if event.get("method") == "Runtime.exceptionThrown":
            found.append(json.dumps(params.get("exceptionDetails", {}))[:200])
        elif event.get("method") == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            found.append(" ".join(str(arg.get("value", arg.get("description"))) for arg in params.get("args", [])))
        elif event.get("method") == "Log.entryAdded" and params["entry"]["level"] == "error":  # with Log enabled
            found.append(params["entry"]["text"][:200])
    return found


def caches(browser):
    """{cache name: sorted file URLs} of the page's origin."""
    return dict(browser.evaluate("""caches.keys().then(keys => Promise.all(keys.map(key =>
        caches.open(key).then(cache => cache.keys()).then(requests => [key, requests.map(r => r.url).sort()]))))""",
                                 await_promise=True))


def built(site_dir):
    """The build the site's worker names."""
    with open(os.path.join(site_dir, WORKER)) as f:
        for line in f:
            if line.startswith("const BUILD = "):
                return json.loads(line[len("const BUILD = "):].rstrip().rstrip(";"))
    raise BrowserError("no build named in " + WORKER)


def site_files(site_dir):
    """The files a page served over http loads (all but the worker and the code for a page
    opened as a file)."""
    found = []
    for folder, _, files in os.walk(site_dir):
        found += [os.path.relpath(os.path.join(folder, name), site_dir).replace(os.sep, "/") for name in files]
    return sorted(name for name in found if name not in (WORKER, FILE_PAGE_CODE))


def wait_for_worker(browser):
    browser.wait_for("navigator.serviceWorker.controller !== null", timeout=30,
                     what="the service worker to control the page")


def update(browser):
    """Asks the browser to look for a new worker now; the state it ends in: 'activated',
    'redundant' (refused), or 'none' (no new worker, or one already in charge)."""
    return browser.evaluate("""navigator.serviceWorker.getRegistration().then(r => r.update().then(() =>
        new Promise(done => {
          const worker = r.installing || r.waiting;
          if (!worker) return done("none");
          const look = () => { if (worker.state == "activated" || worker.state == "redundant") done(worker.state); };
          worker.addEventListener("statechange", look);
          look();
        })))""", await_promise=True)


def installable(browser, site_dir, expected):
    with Site(site_dir) as site:
        browser.viewport(844, 390, 3)
        open_game(browser, site.url + "index.html?test")
        errors = browser.page("Page.getInstallabilityErrors")["installabilityErrors"]
        check(errors == [], "installability errors: %s" % errors)
        read = browser.page("Page.getAppManifest")
        check(read["url"] == site.url + "manifest.webmanifest" and read["errors"] == [],
              "the manifest at %s: %s" % (read["url"], read["errors"]))
        parsed = read.get("manifest", {})
        for key, want in (("startUrl", site.url + "index.html"), ("scope", site.url), ("display", "kFullscreen"),
                          ("displayOverrides", ["kFullscreen", "kStandalone"]), ("orientation", "LANDSCAPE")):
            check(parsed.get(key) == want, "the browser reads the manifest's %s as %r, not %r"
                  % (key, parsed.get(key), want))
        page = browser.evaluate("""[getComputedStyle(document.body).backgroundColor,
            document.querySelector("meta[name=theme-color]").content,
            document.querySelector("link[rel=icon]").getAttribute("href"),
            document.querySelector("link[rel=apple-touch-icon]").getAttribute("href")]""")

    with open(os.path.join(site_dir, "manifest.webmanifest")) as f:
        manifest = json.load(f)
    for key in ("name", "short_name", "description"):
        check(isinstance(manifest.get(key), str) and manifest[key].strip(), "the manifest has no %s" % key)
    check(len(manifest.get("short_name", "")) <= 12, "the short name is too long for a home screen")

    def rgb(colour):
        return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
    # The splash screen turns into the page without a flash; the browser's bars take a
    # colour of the title screen.
    background, theme = rgb(manifest["background_color"]), rgb(manifest["theme_color"])
    check("rgb(%d, %d, %d)" % background == page[0], "background %s, the page's %s" % (background, page[0]))
    check(rgb(page[1]) == theme, "the page's theme colour %s, the manifest's %s" % (page[1], theme))
    with open(os.path.join(expected, "title.rgba"), "rb") as f:
        title = f.read()
    check(bytes(theme) + b"\xff" in {title[i:i + 4] for i in range(0, len(title), 4)},
          "the theme colour %s is not in the title screen" % (theme,))

    # Each icon's file has the size it declares; Chromium wants 192 and 512, and a phone a
    # maskable one to cut its own shape from.
    kinds = set()
    for icon in manifest["icons"]:
        width, height = png_size(os.path.join(site_dir, icon["src"]))
        check(icon["sizes"] == "%dx%d" % (width, height), "%s is %dx%d, not %s"
              % (icon["src"], width, height, icon["sizes"]))
        kinds.add((icon.get("purpose", "any"), width))
    check({("any", 192), ("any", 512), ("maskable", 512)} <= kinds, "the manifest's icons: %s" % sorted(kinds))
    with open(os.path.join(site_dir, page[2]), "rb") as f:
        ico = f.read(6)
    check(ico[:4] == b"\0\0\1\0" and ico[4] > 0, "the favicon %s is no icon file" % page[2])
    check(png_size(os.path.join(site_dir, page[3])) == (180, 180), "Apple's home-screen icon is not 180 x 180")
    print("%-28s no installability error, manifest and icons as declared" % "installable")


def offline(browser, site_dir, expected, failure_dir):
    site = Site(site_dir)
    try:
        browser.viewport(1000, 700, 1)
        open_game(browser, site.url + "index.html?test")
        wait_for_worker(browser)
        scope = site.url
        cached = caches(browser)
        want = [scope + name for name in site_files(site_dir)]
        check(list(cached.values()) == [want], "the cache holds %s, not the site's files %s" % (cached, want))
        check(list(cached) == ["zuzaz %s %s" % (scope, built(site_dir))], "the caches: %s" % list(cached))
    finally:
        site.close()
    browser.page("Network.enable")
    browser.page("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                      "uploadThroughput": -1})
    try:
        console_errors(browser)
        open_game(browser, scope + "index.html?test")
        same_as_headless(browser, expected, "title", failure_dir)
        Pointer(browser).click(*START)
        same_as_headless(browser, expected, "instructions", failure_dir)
        Pointer(browser).click(*DEAL)
        Pointer(browser).click(*RED_X)
        browser.wait_for("Module.zuzazOver === true && document.activeElement.id == 'again'", timeout=5,
                         what="the end page with Play again focused")
        box = browser.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                               "(document.getElementById('again').getBoundingClientRect())")
        browser.mouse("mouseMoved", *box)
        browser.mouse("mousePressed", *box)
        browser.mouse("mouseReleased", *box)
        browser.wait_for("typeof Module == 'object' && Module.zuzazPresents > 0 && Module.zuzazReady"
                         " && !Module.zuzazOver", timeout=10,
                         what="the game anew after Play again")
        same_as_headless(browser, expected, "title", failure_dir)
        errors = console_errors(browser)
        check(not errors, "the console offline: %s" % errors[:3])
    finally:
        browser.page("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                          "uploadThroughput": -1})
    print("%-28s title and instructions with the server stopped, Play again" % "offline")


def new_build(browser, site_dir):
    with tempfile.TemporaryDirectory(prefix="zuzaz-site-") as copy:
        builds = itertools.count(1)
        shutil.copytree(site_dir, copy, dirs_exist_ok=True)

        def rebuild(title, worker=True):
            """Gives the copy's page another title, and its worker the new list."""
            with open(os.path.join(copy, "index.html")) as f:
                page = f.read()
            with open(os.path.join(copy, "index.html"), "w") as f:
                f.write(re.sub("<title>[^<]*</title>", "<title>%s</title>" % title, page, count=1))
            if worker:
                subprocess.run([sys.executable, OFFLINE_STEP, copy], check=True, stdout=subprocess.DEVNULL)
            # A build a second after the last: the server tells its files by their times to the
            # second, and would answer the browser's revalidation of a file rewritten within
            # the same second with "not modified".
            later = time.time() + 2 * next(builds)
            for name in site_files(copy):
                os.utime(os.path.join(copy, name), (later, later))

        with Site(copy) as site:
            browser.viewport(1000, 700, 1)
            open_game(browser, site.url + "index.html")
            wait_for_worker(browser)
            first = built(copy)
            rebuild("Zuzaz rebuilt")
            check(built(copy) != first, "a changed file leaves the build's name as it was")
            open_game(browser, site.url + "index.html")
            check(browser.evaluate("document.title") == "Zuzaz", "the visit after the rebuild mixed the builds: %r"
                  % browser.evaluate("document.title"))
            state = update(browser)
            cached = caches(browser)
            check(state in ("activated", "none") and list(cached) == ["zuzaz %s %s" % (site.url, built(copy))],
                  "the new build's worker ended %s, the caches: %s" % (state, list(cached)))
            open_game(browser, site.url + "index.html")
            check(browser.evaluate("document.title") == "Zuzaz rebuilt", "the next visit shows %r, not the new build"
                  % browser.evaluate("document.title"))

            # Files that are not those the worker lists (a copy half done): refused whole.
            kept = list(caches(browser))
            rebuild("Zuzaz half copied")
            rebuild("Zuzaz copied on", worker=False)
            state = update(browser)
            check(state == "redundant", "a worker whose files do not match ended %s" % state)
            open_game(browser, site.url + "index.html")
            # The visit tries the new worker again: its cache lives only while it installs.
            deadline = time.monotonic() + 10
            while list(caches(browser)) != kept and time.monotonic() < deadline:
                time.sleep(0.1)
            check(browser.evaluate("document.title") == "Zuzaz rebuilt" and list(caches(browser)) == kept,
                  "after a refused build: %r from %s" % (browser.evaluate("document.title"), list(caches(browser))))
    print("%-28s the old build whole, then the new one; a mismatched one refused" % "a new build")


def no_worker(browser, site_dir, expected, failure_dir):
    with Site(site_dir) as site:
        url = site.url.replace("127.0.0.1", HOST)
        browser.viewport(1000, 700, 1)
        console_errors(browser)
        open_game(browser, url + "index.html?test")
        check(browser.evaluate("!isSecureContext && !('serviceWorker' in navigator)"),
              "%s counts as a secure context" % url)
        check(browser.evaluate("Module.zuzazThread") == "worker", "the game did not run in its worker")
        same_as_headless(browser, expected, "title", failure_dir)
        Pointer(browser).click(*START)
        same_as_headless(browser, expected, "instructions", failure_dir)
        browser.evaluate("new Promise(done => setTimeout(done, 500))", await_promise=True)  # past the load event
        errors = console_errors(browser)
        check(not errors, "the console without a worker: %s" % errors[:3])
    print("%-28s plays, no worker, nothing in the console" % "plain http elsewhere")


def from_file(browser, site_dir, expected, failure_dir):
    browser.viewport(1000, 700, 1)
    browser.page("Log.enable")
    console_errors(browser)
    open_game(browser, "file://%s/index.html?test" % os.path.abspath(site_dir))
    check(browser.evaluate("Module.zuzazThread") == "page", "the page opened as a file chose a worker")
    same_as_headless(browser, expected, "title", failure_dir)
    Pointer(browser).click(*START)
    same_as_headless(browser, expected, "instructions", failure_dir)
    browser.evaluate("new Promise(done => setTimeout(done, 500))", await_promise=True)  # past the load event
    errors = console_errors(browser)
    browser.page("Log.disable")
    check(not errors, "the console of the page opened as a file: %s" % errors[:3])
    print("%-28s plays, nothing in the console" % "opened as a file")


def without_workers(browser, site_dir, expected, failure_dir):
    script = browser.page("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.Worker;"})["identifier"]
    try:
        with Site(site_dir) as site:
            browser.viewport(1000, 700, 1)
            browser.page("Log.enable")
            console_errors(browser)
            open_game(browser, site.url + "index.html?test")
            check(browser.evaluate("typeof Worker == 'undefined' && Module.zuzazThread == 'page'"),
                  "without workers the game did not run on the page's thread")
            same_as_headless(browser, expected, "title", failure_dir)
            Pointer(browser).click(*START)
            same_as_headless(browser, expected, "instructions", failure_dir)
            browser.evaluate("new Promise(done => setTimeout(done, 500))")  # past the load event
            errors = console_errors(browser)
            browser.page("Log.disable")
            check(not errors, "the console without workers: %s" % errors[:3])
    finally:
        browser.page("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script})
    print("%-28s plays on the page's thread, nothing in the console" % "a browser without workers")


def main():
    site_dir, reference, failure_dir = arguments(__doc__, 2, WORKER)
    with tempfile.TemporaryDirectory(prefix="zuzaz-offline-") as expected:
        with open(os.path.join(expected, "steps"), "w") as f:
            f.write(STEPS)
        subprocess.run([reference, os.path.join(expected, "steps"), expected], check=True, stdout=subprocess.DEVNULL)
        return run_parts([lambda b, _: installable(b, site_dir, expected),
                          lambda b, _: offline(b, site_dir, expected, failure_dir),
                          lambda b, _: new_build(b, site_dir), lambda b, _: no_worker(b, site_dir, expected, failure_dir),
                          lambda b, _: from_file(b, site_dir, expected, failure_dir),
                          lambda b, _: without_workers(b, site_dir, expected, failure_dir)],
                         flags=["--host-resolver-rules=MAP %s 127.0.0.1" % HOST])


if __name__ == "__main__":
    sys.exit(main())
