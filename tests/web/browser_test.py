#!/usr/bin/env python3
"""The game in headless Chromium, played by pointer events like a person would.

  browser_test.py <site folder> <web_reference> <step file> [failure folder]

1. A short game (the step file): after every snap the canvas holds exactly the picture
   the headless host shows after the same steps, and the page started exactly the cues
   the headless host asked for since the snap before; after the last, the window grows
   and the whole screen is drawn again, still that picture (the page keeps the whole
   frame from the rectangles the game presents); then the red X ends the game and the
   page says so in place of the canvas.
2. At device pixel ratios 1 and 1.5 each game pixel is an exact block of the largest
   whole scale that fits; at 2 the game fills the window's width and each block's centre
   shows its game pixel; the page around it is untouched, the pointer maps back to the
   game pixel under it at both edges of a block, and presses outside the canvas do nothing.
3. On the real clock, an idle title presents nothing and sets no timeout, and the play
   field presents only when its clock changes; the audio is suspended while no cue plays
   and a cue wakes it.
4. The game starts on its title's picture alone: with another of its pictures still on
   the way, a click on START is held, changes nothing, and once the picture is in leads
   to the instructions screen exactly as the headless host shows it.
"""

import base64
import contextlib
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, BrowserError, Site  # noqa: E402

BACKGROUND = bytes((0x80, 0x80, 0x80, 0xFF))
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)
    return condition


def arguments(doc, count, site_file):
    """The script's arguments: the first count given (else the usage), then the optional
    failure folder (None when not given). The first is the site folder, which must hold
    site_file."""
    if len(sys.argv) < count + 1:
        raise SystemExit(doc)
    args = sys.argv[1:count + 1] + [sys.argv[count + 1] if len(sys.argv) > count + 1 else None]
    if not os.path.exists(os.path.join(args[0], site_file)):
        raise SystemExit("no site in %s (no %s): build it with web/build" % (args[0], site_file))
    return args


def run_parts(parts, site_dir=None, flags=()):
    """Runs each part, a function of the browser and the site (served on this machine if a
    folder is given, else None), in one headless Chromium; a part fails once however many
    of its checks fail, and a browser that does not answer fails the part it was in.
    Returns the exit status."""
    failed = 0
    with contextlib.ExitStack() as stack:
        site = stack.enter_context(Site(site_dir)) if site_dir else None
        browser = stack.enter_context(Browser(flags=flags))
        for part in parts:
            before = len(failures)
            try:
                part(browser, site)
            except BrowserError as e:
                check(False, str(e))
            failed += len(failures) > before
    print("%d passed, %d failed" % (len(parts) - failed, failed))
    return 1 if failed else 0


def canvas_pixels(browser):
    """The game as the page shows it: [width, height, RGBA bytes], the canvas's pixel at the
    centre of each game pixel's block (the blocks themselves are checked at each ratio)."""
    value = browser.evaluate("""(() => {
      const l = Module.zuzazLayout, w = l.gameWidth, h = l.gameHeight;
      const W = l.displayWidth, H = l.displayHeight;
      const d = document.getElementById("screen").getContext("2d").getImageData(l.canvasLeft, l.canvasTop, W, H).data;
      const out = new Uint8Array(w * h * 4);
      for (let y = 0; y < h; ++y)
        for (let x = 0; x < w; ++x) {
          const at = (Math.floor((y + 0.5) * l.scaleY) * W + Math.floor((x + 0.5) * l.scaleX)) * 4;
          out.set(d.subarray(at, at + 4), (y * w + x) * 4);
        }
      let text = "";
      for (let i = 0; i < out.length; i += 0x8000) text += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
      return [w, h, btoa(text)];
    })()""")
    return value[0], value[1], base64.b64decode(value[2])


def open_game(browser, site, query):
    browser.navigate(site.url + "index.html" + query)
    browser.wait_for("typeof Module == 'object' && Module.zuzazPresents > 0 && Module.zuzazReady",
                     what="the first frame and the game's pictures")


class Pointer:
    """Game pixels to the CSS point at the centre of their block, as the page placed it."""

    def __init__(self, browser):
        self.browser = browser
        self.layout = browser.evaluate("Module.zuzazLayout")

    def css(self, x, y, within=0.5):
        sx, sy, dpr = self.layout["scaleX"], self.layout["scaleY"], self.layout["dpr"]
        return ((self.layout["left"] + (x + within) * sx) / dpr, (self.layout["top"] + (y + within) * sy) / dpr)

    def move(self, x, y):
        self.browser.mouse("mouseMoved", *self.css(x, y))

    def click(self, x, y):
        cx, cy = self.css(x, y)
        self.browser.mouse("mouseMoved", cx, cy)
        self.browser.mouse("mousePressed", cx, cy)
        self.browser.mouse("mouseReleased", cx, cy)


def first_difference(a, b, width):
    for i in range(0, min(len(a), len(b)), 4):
        if a[i:i + 4] != b[i:i + 4]:
            return (i // 4) % width, (i // 4) // width, tuple(a[i:i + 4]), tuple(b[i:i + 4])
    return None


def write_ppm(path, width, height, rgba):
    rgb = bytearray(width * height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = rgba[0::4], rgba[1::4], rgba[2::4]
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height) + bytes(rgb))


def same_as_headless(browser, expected, name, failure_dir, what=""):
    """Whether the canvas shows the headless host's screen expected/NAME.rgba; when it does
    not, both go to failure_dir as pictures."""
    width, height, shown = canvas_pixels(browser)
    with open(os.path.join(expected, name + ".rgba"), "rb") as f:
        want = f.read()
    same = check(len(shown) == len(want) == width * height * 4 and shown == want,
                 "%s%s: the canvas differs from the headless screen (first: %s)"
                 % (what, name, first_difference(shown, want, width)))
    if not same and failure_dir:
        os.makedirs(failure_dir, exist_ok=True)
        write_ppm(os.path.join(failure_dir, name + "-canvas.ppm"), width, height, shown)
        write_ppm(os.path.join(failure_dir, name + "-headless.ppm"), width, height, want)
    return same


def play(browser, site, reference, steps, failure_dir):
    with tempfile.TemporaryDirectory(prefix="zuzaz-web-") as expected:
        subprocess.run([reference, steps, expected], check=True, stdout=subprocess.DEVNULL)
        browser.viewport(1000, 700, 1)
        open_game(browser, site, "?test")
        pointer = Pointer(browser)
        cues_seen = 0
        heard = set()
        snaps = 0
        for line in open(steps):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            action = words[0]
            if action == "move":
                pointer.move(int(words[1]), int(words[2]))
            elif action == "click":
                pointer.click(int(words[1]), int(words[2]))
            elif action == "advance":
                browser.evaluate("Module._zuzaz_test_advance(%d)" % int(words[1]))
            elif action == "snap":
                name = words[1]
                snaps += 1
                same_as_headless(browser, expected, name, failure_dir)
                with open(os.path.join(expected, name + ".cues")) as f:
                    want_cues = f.read().split()
                cues = browser.evaluate("Module.zuzazCues")
                started, cues_seen = cues[cues_seen:], len(cues)
                check(started == want_cues, "%s: the page started cues %s, the headless host %s"
                      % (name, started, want_cues))
                heard.update(want_cues)
                print("%-28s same picture%s" % (name, ", cues " + " ".join(started) if started else ""))
            else:
                raise SystemExit("unknown step: " + line)
        check(snaps >= 10 and heard >= {"click.WAV", "end.WAV"},
              "the step file must check both cues (heard %s in %d snaps)" % (sorted(heard), snaps))
        # A larger window: the page draws the whole frame again from what it kept.
        layout = browser.evaluate("Module.zuzazLayout")
        browser.viewport(1400, 900, 1)
        browser.wait_for("Module.zuzazLayout.width != %d" % layout["width"], what="the game placed anew")
        same_as_headless(browser, expected, name, failure_dir, "after a resize, ")
        pointer = Pointer(browser)
        check(browser.evaluate("Module.zuzazSilenced || []") == [], "a cue came before the first press")
        # WebAudio took the WAV bytes: at least the last cue of each burst reached a speaker.
        browser.wait_for("Module.zuzazCuesPlayed > 0", timeout=10, what="a cue decoded and started by WebAudio")

        # The red X ends the game: the page says so where the canvas was.
        pointer.click(626, 12)
        browser.wait_for("Module.zuzazOver === true", timeout=5, what="the end of the game")
        check(browser.evaluate("document.getElementById('screen') === null"), "the canvas is still there")
        # (What the page says besides, its heading, only screen readers hear.)
        text = browser.evaluate("(() => { const over = document.getElementById('over');"
                                " return over.hidden ? '' : document.body.innerText.replace("
                                "document.querySelector('h1').innerText, '').trim(); })()")
        check(text.split() == ["Game", "over", "Play", "again"], "the page says %r after the red X" % text)


def scaling(browser, site):
    for ratio in (1, 1.5, 2):
        browser.viewport(1000, 700, ratio)
        open_game(browser, site, "?test")
        pointer = Pointer(browser)
        layout = pointer.layout
        # On the play field a second into its clock: the screen must show what later
        # presents drew (the whole new screen, then the clock's small rectangles), not
        # only the first frame.
        pointer.click(172, 224)
        pointer.click(316, 324)
        browser.evaluate("Module._zuzaz_test_advance(1000)")
        browser.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))",
                         await_promise=True)
        width, height, canvas = canvas_pixels(browser)
        device_w, device_h = round(1000 * ratio), round(700 * ratio)
        # Below ratio 2 the largest whole scale that fits; from 2 on the game fills the window.
        fit = min(device_w / width, device_h / height)
        scale = fit if ratio >= 2 else max(1, int(fit))
        label = "ratio %g" % ratio
        check(abs(layout["scale"] - scale) < 1e-9, "%s: scale %s, not %g" % (label, layout["scale"], scale))
        shot_w, shot_h, shot = browser.screenshot()
        if not check((shot_w, shot_h) == (device_w, device_h), "%s: screenshot %dx%d" % (label, shot_w, shot_h)):
            continue
        left, top = layout["left"], layout["top"]
        shown_w, shown_h = layout["displayWidth"], layout["displayHeight"]
        check(0 <= left and left + shown_w <= shot_w and 0 <= top and top + shown_h <= shot_h and
              (scale != int(scale) or (0 < left and 0 < top)),
              "%s: the canvas is not inside the page (with a margin at a whole scale)" % label)
        # At every block's centre its game pixel; at a whole scale each block exact. The
        # page's background just around the game.
        bad_rows = 0
        whole = scale == int(scale)
        for gy in range(height):
            row = canvas[gy * width * 4:(gy + 1) * width * 4]
            if whole:
                s = int(scale)
                blocks = b"".join(row[i:i + 4] * s for i in range(0, len(row), 4))
                lines = [top + gy * s + dy for dy in range(s)]
            else:
                lines = [top + int((gy + 0.5) * layout["scaleY"])]
            for y in lines:
                at = (y * shot_w + left) * 4
                if whole:
                    bad_rows += shot[at:at + len(blocks)] != blocks
                else:
                    xs = (at + int((gx + 0.5) * layout["scaleX"]) * 4 for gx in range(width))
                    centres = b"".join(shot[i:i + 4] for i in xs)
                    bad_rows += centres != row
                bad_rows += left > 0 and shot[at - 4:at] != BACKGROUND
                bad_rows += left + shown_w < shot_w and shot[at + shown_w * 4:at + shown_w * 4 + 4] != BACKGROUND
        for y in (top - 1, top + shown_h):
            at = (y * shot_w + left) * 4
            if 0 <= y < shot_h and shot[at:at + shown_w * 4] != BACKGROUND * shown_w:
                bad_rows += 1
        check(bad_rows == 0, "%s: %d device rows are not exact blocks at scale %g" % (label, bad_rows, scale))

        # The pointer at both edges of a block maps to that block's game pixel.
        wrong = []
        for gx, gy in ((0, 0), (width - 1, height - 1), (width - 1, 0), (0, height - 1), (316, 217), (1, 1),
                       (172, 224), (571, 380)):
            for within in (0.6 / scale, 1 - 0.6 / scale):  # half a device pixel in from each edge
                browser.mouse("mouseMoved", *pointer.css(gx, gy, within))
                got = browser.evaluate("Module.zuzazPointer")
                if got != [gx, gy]:
                    wrong.append(((gx, gy), within, got))
        check(not wrong, "%s: pointer mapped wrongly: %s" % (label, wrong[:4]))

        # A press outside the canvas does nothing: the pointer leaving the game from bare
        # background for the page around it changes nothing on the screen either.
        pointer.move(1, 1)
        before = browser.evaluate("[Module.zuzazCues.length, Module.zuzazPresents]")
        for x, y in ((500, (top - 1) / ratio), (500, (top + shown_h + 1) / ratio)) if scale != int(scale) else (
                (2, 2), (1000 - 3, 700 - 3), ((left - 1) / ratio, 350)):
            browser.mouse("mouseMoved", x, y)
            browser.mouse("mousePressed", x, y)
            browser.mouse("mouseReleased", x, y)
        after = browser.evaluate("[Module.zuzazCues.length, Module.zuzazPresents]")
        check(before == after, "%s: presses outside the canvas reached the game: %s -> %s" % (label, before, after))
        print("%-28s exact %gx blocks, pointer exact, outside ignored" % (label, scale))


def real_clock(browser, site):
    """The timers tick every 50 ms from the start, on the title too (behind it)."""
    browser.viewport(1000, 700, 1)
    open_game(browser, site, "")
    counts = "[Module.zuzazPresents, Module.zuzazTimeouts || 0]"
    time.sleep(0.3)
    before = browser.evaluate(counts)
    time.sleep(2.0)
    after = browser.evaluate(counts)
    title_timeouts = after[1] - before[1]
    check(after[0] == before[0] == 1, "the idle title presented frames: %s then %s" % (before, after))
    check(10 <= title_timeouts <= 44, "the title set %d timeouts in 2 s, not one per 50 ms tick" % title_timeouts)

    pointer = Pointer(browser)
    pointer.click(172, 224)
    pointer.click(316, 324)
    time.sleep(0.3)
    before = browser.evaluate(counts)
    time.sleep(2.0)
    after = browser.evaluate(counts)
    presents, timeouts = after[0] - before[0], after[1] - before[1]
    # The clock and the rule watch were started apart: two 50 ms rhythms at most. A busy
    # machine makes timeouts late, and a late timer fires once: fewer, never more.
    check(10 <= timeouts <= 88, "the play field set %d timeouts in 2 s, not one per 50 ms tick" % timeouts)
    check(5 <= presents <= timeouts, "the play field presented %d frames on %d ticks" % (presents, timeouts))
    print("%-28s title: no frame in 2 s on %d timeouts; play field: %d frames on %d"
          % ("real clock", title_timeouts, presents, timeouts))

    # The audio rests a while after the last cue (here, none since the first press) and
    # wakes for the next one: loading the sheep is heard.
    audio_state = "(Module.zuzazAudio ? Module.zuzazAudio.state : 'none')"
    browser.wait_for(audio_state + " == 'suspended'", timeout=5, what="the audio to rest while silent")
    played = browser.evaluate("Module.zuzazCuesPlayed || 0")
    pointer.click(569, 321)
    browser.wait_for("Module.zuzazCuesPlayed > %d && %s == 'running'" % (played, audio_state), timeout=5,
                     what="a cue after the audio rested")
    browser.wait_for(audio_state + " == 'suspended'", timeout=5, what="the audio to rest again after the cue")
    print("%-28s suspended while silent, woken by a cue" % "audio")


def held_input(browser, site, reference):
    """The instructions' picture is held back on the way (the service worker and the
    browser's cache bypassed): the game starts without it, and what the player does
    meanwhile waits for it."""
    with tempfile.TemporaryDirectory(prefix="zuzaz-web-") as expected:
        steps = os.path.join(expected, "steps.txt")
        with open(steps, "w") as f:
            f.write("snap title\nmove 172 224\nclick 172 224\nsnap instructions\n")
        subprocess.run([reference, steps, expected], check=True, stdout=subprocess.DEVNULL)
        browser.viewport(1000, 700, 1)
        browser.page("Network.enable")
        browser.page("Network.setBypassServiceWorker", {"bypass": True})
        browser.page("Network.setCacheDisabled", {"cacheDisabled": True})
        browser.page("Fetch.enable", {"patterns": [{"urlPattern": "*/pictures/instructions.png*"}]})
        try:
            browser.navigate(site.url + "index.html?test")
            paused = browser.next_event("Fetch.requestPaused")
            browser.wait_for("typeof Module == 'object' && Module.zuzazPresents > 0", what="the first frame")
            check(browser.evaluate("!Module.zuzazReady"), "the game was ready without the instructions' picture")
            Pointer(browser).click(172, 224)
            time.sleep(0.2)
            check(browser.evaluate("Module.zuzazPresents") == 1, "a click changed the screen before the pictures")
            same_as_headless(browser, expected, "title", None, "held input, ")
            browser.page("Fetch.continueRequest", {"requestId": paused["requestId"]})
            browser.wait_for("Module.zuzazReady", what="the game's pictures")
            browser.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))",
                             await_promise=True)
            same_as_headless(browser, expected, "instructions", None, "held input, ")
            print("%-28s a click before the pictures held, then played" % "held input")
        finally:
            browser.page("Fetch.disable")
            browser.page("Network.setCacheDisabled", {"cacheDisabled": False})
            browser.page("Network.setBypassServiceWorker", {"bypass": False})


def main():
    site_dir, reference, steps, failure_dir = arguments(__doc__, 3, "zuzaz.wasm")
    return run_parts([lambda b, s: play(b, s, reference, steps, failure_dir), scaling, real_clock,
                      lambda b, s: held_input(b, s, reference)], site_dir)


if __name__ == "__main__":
    sys.exit(main())
