#!/usr/bin/env python3
"""The game on phones, tablets and desktops in headless Chromium.

  phone_test.py <site folder> <web_reference> <tap file> <axe.min.js> [failure folder]

1. Each screen of the table below: the game's displayed size and place (filling the
   limiting side at a ratio of 2 or more or in a window smaller than the game, else the
   largest whole scale, centred), each game pixel's colour at its block's centre on the
   title and the instructions, the screen readers' START button over START, and the first
   paint (the title's image, the page's largest paint, while the game's code is held
   back) the same device pixels as the game's first frame.
2. A whole game by a finger alone on a phone (the tap file), each screen the headless
   host's, nothing in the console and no request failed, a tap that changes nothing
   leaving the screen as it was, a cancelled touch
   clicking nothing, a long press acting as a tap, a tap landing while the page is zoomed.
3. On a desktop, the mouse leaving the game for the page around it leaves nothing lit.
4. With sound allowed only after a gesture, the audio runs after the first tap's release,
   the first cue sounds, and audio the system suspended resumes with the next tap.
5. axe-core finds nothing on the title, the play field and a result panel, on a phone and
   on a desktop.
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import Pointer, arguments, canvas_pixels, check, first_difference, run_parts, same_as_headless  # noqa: E402
from cdp import Browser  # noqa: E402

GAME_W, GAME_H = 632, 434
# name, CSS width, CSS height, device pixel ratio, touched by fingers
PROFILES = [
    ("phone portrait", 390, 844, 3, True),
    ("phone landscape", 844, 390, 3, True),
    ("phone 2.625", 360, 800, 2.625, True),
    ("tablet", 768, 1024, 2, True),
    ("desktop", 1920, 1080, 1, False),
    ("small window", 500, 360, 1, False),
]
PHONE = PROFILES[0]
DESKTOP = PROFILES[4]
START_RECT = (136, 208, 73, 33)  # START on the title, in game pixels
# The id of the element of the page's largest contentful paint so far, or null.
LARGEST_PAINT = """new Promise(done => {
  new PerformanceObserver(list => {
    const last = list.getEntries().pop();
    done(last && last.element ? last.element.id : null);
  }).observe({ type: "largest-contentful-paint", buffered: true });
  setTimeout(() => done(null), 1000);
})"""


def frames(reference, steps):
    """Runs the headless host over steps; returns the folder of its snaps (to be removed)."""
    folder = tempfile.TemporaryDirectory(prefix="zuzaz-phone-")
    path = os.path.join(folder.name, "steps.txt")
    with open(path, "w") as f:
        f.write(steps)
    subprocess.run([reference, path, folder.name], check=True, stdout=subprocess.DEVNULL)
    return folder


def snap(folder, name):
    with open(os.path.join(folder.name, name + ".rgba"), "rb") as f:
        return f.read()


def settle(browser):
    browser.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))",
                     await_promise=True)


def open_profile(browser, site, profile, query="?test", started=True):
    _, width, height, ratio, mobile = profile
    browser.viewport(width, height, ratio, mobile)
    browser.evaluate("window.zuzazLeft = true")  # so that no wait below ends on the page before
    browser.navigate(site.url + "index.html" + query)
    browser.wait_for("!window.zuzazLeft && document.getElementById('first') !== null", what="the new page")
    if started:
        browser.wait_for("typeof Module == 'object' && Module.zuzazFirstFrame !== undefined && Module.zuzazReady",
                         what="the first frame and the game's pictures")
    settle(browser)


def samples(layout):
    """(device x, device y, game x, game y) to check: each block's centre, or where a game
    pixel is smaller than a device pixel, the game pixel under each device pixel's centre."""
    def axis(start, count, scale, shown):
        if scale >= 1:
            return [(start + int((g + 0.5) * scale), g) for g in range(count)]
        return [(start + d, min(count - 1, int((d + 0.5) / scale))) for d in range(shown)]

    return (axis(layout["left"], GAME_W, layout["scaleX"], layout["displayWidth"]),
            axis(layout["top"], GAME_H, layout["scaleY"], layout["displayHeight"]))


def screen_differs(shot, layout, want):
    """The first sample where the screenshot's colour is not the game pixel's, or None."""
    shot_w, _, pixels = shot
    xs, ys = samples(layout)
    for dy, gy in ys:
        for dx, gx in xs:
            at, wanted = (dy * shot_w + dx) * 4, (gy * GAME_W + gx) * 4
            if pixels[at:at + 3] != want[wanted:wanted + 3]:
                return (gx, gy), tuple(pixels[at:at + 4]), tuple(want[wanted:wanted + 4])
    return None


def first_pixel_apart(a, b):
    """The first device pixel (x, y) where two screenshots differ, or None."""
    if a[:2] != b[:2]:
        return "sizes %dx%d and %dx%d" % (a[:2] + b[:2])
    at = next((i for i in range(0, len(a[2]), 4) if a[2][i:i + 4] != b[2][i:i + 4]), None)
    return None if at is None else ((at // 4) % a[0], (at // 4) // a[0])


def tap(browser, pointer, x, y, dx=0, dy=0, hold=0.0):
    """A finger down on game pixel (x, y), moved by (dx, dy) game pixels, lifted there."""
    browser.touch("touchStart", [pointer.css(x, y)])
    if dx or dy:
        browser.touch("touchMove", [pointer.css(x + dx, y + dy)])
    if hold:
        time.sleep(hold)
    browser.touch("touchEnd")


def console_and_failures(browser):
    """What the page said in the console and the requests that failed, since the last call.
    Left out: the browser's own request for favicon.ico, which no page names, and the
    browser's advice on reading a canvas back often, which this test's own reads earn."""
    said = []
    while not browser._events.empty():
        event = browser._events.get()
        method, params = event.get("method"), event.get("params", {})
        entry = params.get("entry", {})
        if (method == "Log.entryAdded" and not entry.get("url", "").endswith("/favicon.ico") and
                not entry["text"].startswith("Canvas2D: Multiple readback")):
            said.append(entry["text"])
        elif method == "Runtime.consoleAPICalled":
            said.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
        elif method == "Runtime.exceptionThrown":
            said.append(params["exceptionDetails"].get("text", "an exception"))
    return said


def screens(browser, site, reference):
    expected = frames(reference, "snap title\nclick 172 224\nsnap instructions\n")
    browser.page("Network.enable")
    browser.page("Network.setBypassServiceWorker", {"bypass": True})  # its cache would pass the code
    for profile in PROFILES:
        name, width, height, ratio, mobile = profile
        device_w, device_h = round(width * ratio), round(height * ratio)
        # The first paint: the page with the game's code held back (its request paused)
        # shows the title's image, which is its largest paint.
        browser.page("Fetch.enable", {"patterns": [{"urlPattern": "*zuzaz.wasm*"}]})
        open_profile(browser, site, profile, started=False)
        browser.wait_for("document.getElementById('first').complete", what="the title's image")
        settle(browser)
        largest = browser.evaluate(LARGEST_PAINT, await_promise=True)
        first_paint = browser.screenshot()
        browser.page("Fetch.disable")

        open_profile(browser, site, profile)
        layout = browser.evaluate("Module.zuzazLayout")
        fill = ratio >= 2 or width < GAME_W or height < GAME_H
        fit = min(device_w / GAME_W, device_h / GAME_H)
        scale = fit if fill else int(fit)
        shown_w, shown_h = layout["displayWidth"], layout["displayHeight"]
        check(abs(layout["scale"] - scale) < 1e-9, "%s: scale %s, not %g" % (name, layout["scale"], scale))
        if fill:
            check(max(shown_w / device_w, shown_h / device_h) >= 0.95,
                  "%s: the game shows %dx%d on %dx%d" % (name, shown_w, shown_h, device_w, device_h))
        check(abs(shown_w / shown_h - GAME_W / GAME_H) < 0.01, "%s: the game's shape changed" % name)
        # Centred to a device pixel, or where the game lies on whole CSS pixels to 1 %.
        check(abs(layout["left"] - (device_w - shown_w) / 2) <= max(1, device_w / 100) and
              abs(layout["top"] - (device_h - shown_h) / 2) <= max(1, device_h / 100),
              "%s: the game is not centred (%s, %s)" % (name, layout["left"], layout["top"]))
        shot = browser.screenshot()
        check(shot[:2] == (device_w, device_h), "%s: screenshot %dx%d" % (name, shot[0], shot[1]))
        wrong = screen_differs(shot, layout, snap(expected, "title"))
        check(wrong is None, "%s: title: at block centre %s the screen shows %s, not %s" % ((name,) + (wrong or (0,) * 3)))
        # The first paint is the game's first frame, every device pixel.
        check(largest == "first", "%s: the largest paint before the game's code is %s" % (name, largest))
        wrong = first_pixel_apart(first_paint, shot)
        check(wrong is None, "%s: the first paint differs from the game's title at %s" % (name, wrong))
        # The screen readers' START button lies over START as shown.
        box = browser.evaluate("(() => { const b = document.querySelector('#hotspots button');"
                               " const r = b.getBoundingClientRect(); return [b.getAttribute('aria-label'),"
                               " r.left, r.top, r.width, r.height]; })()")
        x, y, w, h = START_RECT
        sx, sy = layout["scaleX"], layout["scaleY"]
        want = [(layout["left"] + x * sx) / ratio, (layout["top"] + y * sy) / ratio, w * sx / ratio, h * sy / ratio]
        check(box[0] == "START" and all(abs(a - b) < 0.02 for a, b in zip(box[1:], want)),
              "%s: the START button lies at %s, START at %s" % (name, box, want))

        pointer = Pointer(browser)
        if mobile:
            tap(browser, pointer, 172, 224, 2, 1)
        else:
            pointer.click(172, 224)
        settle(browser)
        wrong = screen_differs(browser.screenshot(), layout, snap(expected, "instructions"))
        check(wrong is None,
              "%s: instructions: at block centre %s the screen shows %s, not %s" % ((name,) + (wrong or (0,) * 3)))
        print("%-28s %dx%d device pixels of %dx%d (scale %.3f), title and instructions exact"
              % (name, shown_w, shown_h, device_w, device_h, layout["scale"]))
    browser.page("Network.setBypassServiceWorker", {"bypass": False})
    browser.page("Network.disable")
    expected.cleanup()


def taps(browser, site, reference, steps, failure_dir):
    with open(steps) as f:
        text = f.read()
    expected = frames(reference, text)
    browser.page("Log.enable")
    console_and_failures(browser)
    open_profile(browser, site, PHONE, query="?test")
    pointer = Pointer(browser)
    before = canvas_pixels(browser)[2]
    snaps = sames = 0
    for line in text.splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        action, numbers = words[0], [int(w) for w in words[1:] if w.lstrip("-").isdigit()]
        if action == "tap":
            before = canvas_pixels(browser)[2]
            tap(browser, pointer, *numbers)
        elif action == "cancel":
            before = canvas_pixels(browser)[2]
            browser.touch("touchStart", [pointer.css(*numbers)])
            browser.touch("touchCancel")
        elif action == "advance":
            browser.evaluate("Module._zuzaz_test_advance(%d)" % numbers[0])
        elif action == "same":
            sames += 1
            shown = canvas_pixels(browser)[2]
            check(shown == before, "after %r the screen changed (first: %s)"
                  % (line, first_difference(shown, before, GAME_W)))
        elif action == "snap":
            snaps += 1
            name = words[1]
            same_as_headless(browser, expected.name, name, failure_dir, "taps, ")
        else:
            raise SystemExit("unknown step: " + line)
    solved = browser.evaluate("Module.zuzazNews.some(n => n.includes('You succeeded!'))")
    check(solved, "the taps did not reach the success panel")
    said = console_and_failures(browser)
    check(said == [], "the page said in its console: %s" % said[:3])
    browser.page("Log.disable")
    print("%-28s %d screens as headless, %d taps that changed nothing" % ("a game by taps", snaps, sames))

    # A long press is a tap: it clicks, shows no menu and selects nothing.
    expected.cleanup()
    expected = frames(reference, "click 172 224\nsnap instructions\n")
    open_profile(browser, site, PHONE)
    browser.evaluate("window.zuzazMenus = 0; window.addEventListener('contextmenu', e => {"
                     " setTimeout(() => { if (!e.defaultPrevented) ++window.zuzazMenus; }); })")
    tap(browser, pointer, 172, 224, 1, 1, hold=1.2)
    settle(browser)
    check(canvas_pixels(browser)[2] == snap(expected, "instructions"), "a long press on START did not start")
    check(browser.evaluate("window.zuzazMenus") == 0, "a long press opened a menu")
    check(browser.evaluate("String(window.getSelection())") == "", "a long press selected text")

    # Zoomed in by two fingers, a tap on START still lands on it.
    open_profile(browser, site, PROFILES[1])
    pointer = Pointer(browser)
    browser.page("Emulation.setPageScaleFactor", {"pageScaleFactor": 1.5})
    settle(browser)
    zoom = browser.evaluate("[visualViewport.scale]")
    # (The protocol's touch points are in the page's CSS pixels, zoomed or not.)
    browser.touch("touchStart", [pointer.css(172, 224)])
    browser.touch("touchEnd")
    settle(browser)
    browser.page("Emulation.setPageScaleFactor", {"pageScaleFactor": 1})
    check(zoom[0] > 1.4, "the page did not zoom (scale %s)" % zoom[0])
    check(canvas_pixels(browser)[2] == snap(expected, "instructions"), "a tap while zoomed missed START")
    print("%-28s acts as a tap; zoomed %.1fx, a tap lands" % ("long press", zoom[0]))
    expected.cleanup()


def mouse_leaves(browser, site, reference):
    expected = frames(reference, "snap title\nclick 172 224\nsnap instructions\n")
    open_profile(browser, site, DESKTOP)
    pointer = Pointer(browser)
    layout = pointer.layout
    title = snap(expected, "title")
    # Over START, then straight onto the grey page; then pressed on START, dragged off and
    # released on the page.
    pointer.move(172, 224)
    lit = canvas_pixels(browser)[2]
    browser.mouse("mouseMoved", (layout["left"] - 20) / layout["dpr"], 300)
    check(lit != title and canvas_pixels(browser)[2] == title, "the mouse left the game and START stayed lit")
    pointer.move(172, 224)
    cx, cy = pointer.css(172, 224)
    browser.mouse("mousePressed", cx, cy)
    browser.mouse("mouseMoved", cx, (layout["top"] - 20) / layout["dpr"])
    browser.mouse("mouseReleased", cx, (layout["top"] - 20) / layout["dpr"])
    check(canvas_pixels(browser)[2] == title, "a press dragged off the game left START lit")
    print("%-28s nothing stays lit" % "mouse leaves the game")
    expected.cleanup()


def audio(site):
    with Browser(flags=["--autoplay-policy=document-user-activation-required"]) as browser:
        open_profile(browser, site, PHONE)
        pointer = Pointer(browser)
        state = "(Module.zuzazAudio ? Module.zuzazAudio.state : 'none')"
        tap(browser, pointer, 5, 5, 1, 1)  # bare background: no cue
        browser.wait_for(state + " == 'running'", timeout=1.5, what="the audio running after the first tap")
        for x, y in ((172, 224), (316, 324), (569, 321)):  # START, START, the sheep boards: a cue
            tap(browser, pointer, x, y)
        browser.wait_for("Module.zuzazCuesPlayed > 0", timeout=5, what="the first cue to sound")
        check(browser.evaluate("Module.zuzazSilenced || []") == [], "a cue was silenced after the first tap")
        # The system suspends the audio (a call, a locked screen): the next tap resumes it.
        browser.evaluate("Module.zuzazAudio.suspend()", await_promise=True)
        tap(browser, pointer, 5, 5)
        browser.wait_for(state + " == 'running'", timeout=1.5, what="the audio resumed by a tap")
        print("%-28s runs after the first tap's release, resumes after the system's suspend" % "audio on touch")


def accessibility(browser, site, axe):
    with open(axe) as f:
        axe_source = f.read()
    steps = [("title", []), ("play field", [(172, 224), (316, 324)]),
             ("result panel", [(569, 321), (481, 285), "3000", (205, 269), (329, 285), "3000", (569, 237),
                               (481, 285), "3000", (205, 269), (329, 285), "3300"])]
    for profile in (PHONE, DESKTOP):
        open_profile(browser, site, profile)
        pointer = Pointer(browser)
        for screen, actions in steps:
            for action in actions:
                if isinstance(action, str):
                    browser.evaluate("Module._zuzaz_test_advance(%s)" % action)
                else:
                    pointer.click(*action)
            settle(browser)
            if "axe" not in browser.evaluate("Object.keys(window)"):
                browser.evaluate(axe_source)
            found = browser.evaluate("axe.run(document, { resultTypes: ['violations'] }).then(r =>"
                                     " r.violations.map(v => v.id + ': ' + v.nodes.map(n => n.target.join(' ')).join(', ')))",
                                     await_promise=True)
            check(found == [], "axe on the %s (%s): %s" % (screen, profile[0], found))
        print("%-28s no violation on the title, the play field and a result panel" % ("axe, " + profile[0]))


def main():
    site_dir, reference, steps, axe, failure_dir = arguments(__doc__, 4, "zuzaz.wasm")
    if not os.path.exists(axe):
        raise SystemExit("no axe-core at %s: install it with tests/web/install_tools.sh build/npm" % axe)
    return run_parts([lambda b, s: screens(b, s, reference), lambda b, s: taps(b, s, reference, steps, failure_dir),
                      lambda b, s: mouse_leaves(b, s, reference), lambda b, s: audio(s),
                      lambda b, s: accessibility(b, s, axe)], site_dir)


if __name__ == "__main__":
    sys.exit(main())
