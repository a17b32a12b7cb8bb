#!/usr/bin/env python3
"""The browser version's figures, each beside its goal, as rows of bench/figures.sh's table:

  - the site's size, every file gzipped at level 9, added up (but the code as a script,
    which only a page opened as a file loads);
  - the largest contentful paint (the title's picture, shown before the game's code
    runs), which must come before the game's first frame;
  - navigation to the first frame in an already running headless Chromium (the page's
    own clock from the start of navigation to the animation frame that first shows the
    game's picture), median of several loads with the cache off; the stages of the
    start-up on the way (code arrived, compiled, started, first picture handed to the
    canvas) go to stderr;
  - the CPU of every Chromium process while the page idles on the title and on the play
    field (its clock ticking), from 4 s after it opened, each as a ratio to the same
    browser showing a plain page that changes a 60 x 20 rectangle every 50 ms with no
    WebAssembly, measured right before; the median of three rounds. Beside them, on
    stderr, the play field's floor: that plain page on a canvas with a second timer.

usage: web_figures.py <site folder>      (exit status 1 when a goal is missed)
"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from cdp import Browser, Site  # noqa: E402

REFERENCE_PAGE = """data:text/html,<!doctype html><html><body style="margin:0;background:%23808080">
<div id="r" style="position:absolute;left:300px;top:300px;width:60px;height:20px;background:%23f00"></div>
<script>let n = 0; setInterval(() => { r.style.background = (n++ & 1) ? "%23f00" : "%2300f"; }, 50);</script>
</body></html>"""
# The start-up's stages, from the page's timeline (web/index.html marks them).
STAGES = {"code arrived": "zuzaz.wasm", "compiled": "zuzaz-compiled", "started": "zuzaz-started",
          "presented": "zuzaz-presented", "drawn": "zuzaz-first-frame"}
# What the play field cannot go below, for reading its figure: the same plain page drawing
# its rectangle on a canvas of the game's size, with a second 50 ms timer out of phase
# that draws nothing, as the game's clock and rule watch do, the canvas desynchronized as
# the game's is. Printed to stderr only.
FLOOR_PAGE = """data:text/html,<!doctype html><html><body style="margin:0;background:%23808080">
<canvas id="c" width="632" height="434" style="position:absolute;left:184px;top:133px"></canvas>
<script>const g = c.getContext("2d", {alpha: false, desynchronized: true}), t0 = performance.now(); let n = 0, m = 0;
function draw() { g.fillStyle = (n++ & 1) ? "%23f00" : "%2300f"; g.fillRect(300, 10, 60, 20);
  setTimeout(draw, Math.max(0, t0 + 50 * n - performance.now())); }
function watch() { ++m; setTimeout(watch, Math.max(0, t0 + 25 + 50 * m - performance.now())); }
draw(); setTimeout(watch, 25);</script></body></html>"""
# The page's largest contentful paint so far, in ms from navigation (null if none).
LARGEST_PAINT = """new Promise(done => {
  if (!PerformanceObserver.supportedEntryTypes.includes("largest-contentful-paint")) return done(null);
  let last = null;
  new PerformanceObserver(list => { for (const e of list.getEntries()) last = e.startTime; })
      .observe({ type: "largest-contentful-paint", buffered: true });
  setTimeout(() => done(last), 50);
})"""
SECONDS = 4
FILE_PAGE_CODE = "zuzaz-wasm.js"
ROUNDS = 3
TICKS = os.sysconf("SC_CLK_TCK")


def tree_cpu(root):
    """CPU seconds so far of a process and of each of its descendants, by process id."""
    parents, times = {}, {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(pid)] = int(fields[1])
        times[int(pid)] = (int(fields[11]) + int(fields[12])) / TICKS
    tree, todo = {}, [root]
    while todo:
        pid = todo.pop()
        tree[pid] = times.get(pid, 0.0)
        todo.extend(child for child, parent in parents.items() if parent == pid)
    return tree


def idle_cpu(browser, settle):
    """The browser's CPU seconds over SECONDS after settle seconds, counting processes that
    start or end meanwhile."""
    time.sleep(settle)  # past start-up: the code's compiling in the background, the first frames
    start = tree_cpu(browser.proc.pid)
    time.sleep(SECONDS)
    end = tree_cpu(browser.proc.pid)
    return sum(max(0.0, t - start.get(pid, 0.0)) for pid, t in end.items())


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    site_dir = sys.argv[1]
    rows, missed = [], False

    def row(figure, measured, goal, met):
        nonlocal missed
        missed |= not met
        rows.append("| %-54s | %-62s | %-20s | %-6s |" % (figure, measured, goal, "ok" if met else "MISSED"))

    sizes = {}
    for folder, _, files in sorted(os.walk(site_dir)):
        for name in sorted(files):
            path = os.path.relpath(os.path.join(folder, name), site_dir)
            if path != FILE_PAGE_CODE:
                with open(os.path.join(site_dir, path), "rb") as f:
                    sizes[path] = len(gzip.compress(f.read(), 9))
    total = sum(sizes.values())
    row("the web site, gzipped", "%.0f kB (%s)" % (total / 1000, ", ".join("%s %.0f kB" % (n, s / 1000)
                                                                           for n, s in sizes.items())),
        "under 1 MB", total < 1000000)

    # The one tab goes from page to page many times: without the back/forward cache, so
    # that no page left behind stays alive in a process of its own and counts in the CPU
    # of the pages measured after it.
    with Site(site_dir) as site, Browser(flags=["--disable-features=BackForwardCache"]) as browser:
        browser.viewport(1000, 700, 1)
        browser.page("Network.enable")
        browser.page("Network.setCacheDisabled", {"cacheDisabled": True})
        # Every load from the server, as a first visit: the service worker's copy is not used.
        browser.page("Network.setBypassServiceWorker", {"bypass": True})
        loads, paints, stages = [], [], {name: [] for name in STAGES}
        for _ in range(7):
            browser.navigate("about:blank")
            browser.wait_for("document.readyState == 'complete'")
            browser.navigate(site.url + "index.html")
            browser.wait_for("typeof Module == 'object' && Module.zuzazFirstFrame !== undefined")
            loads.append(browser.evaluate("Module.zuzazFirstFrame"))
            paints.append(browser.evaluate(LARGEST_PAINT, await_promise=True))
            marks = browser.evaluate("""Object.fromEntries(performance.getEntries().map(
                e => [e.name.split("/").pop(), e.entryType == "resource" ? e.responseEnd : e.startTime]))""")
            for name, key in STAGES.items():
                stages[name].append(marks.get(key, float("nan")))
        first = statistics.median(loads)
        row("navigation to first frame, running headless Chromium", "%.0f ms median (%.0f to %.0f ms, %d loads)"
            % (first, min(loads), max(loads), len(loads)), "under 300 ms", first < 300)
        paint = statistics.median(p if p is not None else float("inf") for p in paints)
        row("largest contentful paint (the title's picture)", "%.0f ms median, first frame %.0f ms" % (paint, first),
            "before the first frame", paint < first)
        print("first frame's stages, median ms from navigation: "
              + ", ".join("%s %.0f" % (name, statistics.median(times)) for name, times in stages.items()),
              file=sys.stderr)

        # Rounds of the three, one after the other, so that a change in the machine's load
        # touches the page and its reference alike; the median round counts.
        ratios = {"title": [], "play field": [], "floor": []}
        for _ in range(ROUNDS):
            browser.navigate(REFERENCE_PAGE)
            reference = idle_cpu(browser, 4.0)
            browser.navigate(FLOOR_PAGE)
            floor = idle_cpu(browser, 4.0)
            browser.navigate(site.url + "index.html")
            browser.wait_for("typeof Module == 'object' && Module.zuzazFirstFrame !== undefined")
            title = idle_cpu(browser, 4.0)
            layout = browser.evaluate("Module.zuzazLayout")
            for x, y in ((172, 224), (316, 324)):  # START on the title, then on the instructions
                cx = (layout["left"] + x * layout["scale"] + 0.5) / layout["dpr"]
                cy = (layout["top"] + y * layout["scale"] + 0.5) / layout["dpr"]
                for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
                    browser.mouse(kind, cx, cy)
            field = idle_cpu(browser, 4.0)  # past the audio's rest, 2 s after the last press
            for name, cpu in (("title", title), ("play field", field), ("floor", floor)):
                ratios[name].append((cpu / reference if reference > 0 else float("inf"), cpu, reference))
    for name, goal in (("title", 0.2), ("play field", 1.1)):
        ratio, cpu, reference = sorted(ratios[name])[len(ratios[name]) // 2]
        row("browser CPU idle on the %s vs a plain 20 fps page" % name,
            "ratio %.2f median of %d (%.2f s vs %.2f s of CPU in %d s)" % (ratio, ROUNDS, cpu, reference, SECONDS),
            "at most %g" % goal, ratio <= goal)
    ratio, cpu, reference = sorted(ratios["floor"])[len(ratios["floor"]) // 2]
    print("play field's floor (a plain canvas page with the game's two timers) vs the plain page: ratio %.2f "
          "median of %d (%.2f s vs %.2f s)" % (ratio, ROUNDS, cpu, reference), file=sys.stderr)
    print("\n".join(rows))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
