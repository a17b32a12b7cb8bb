#!/usr/bin/env python3
"""The game in headless Chromium played by keys alone, as a screen reader's user would.
  keyboard_test.py <site folder> <web_reference> <step file> [failure folder]
The step file (keys.txt) takes the title to a solved puzzle and on to a new game by key
presses alone. After every "snap" the canvas holds exactly the picture the headless host
shows after the same steps; at every "focus" the accessible tree (the DevTools protocol's
Accessibility domain) has the named button focused, and it is the page's focused element
("nothing": no button is);
at every "says" the live region has said that sentence since the last "says", and holds
the last thing said. The canvas carries its accessible name throughout.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import arguments, check, open_game, run_parts, same_as_headless  # noqa: E402

CANVAS_NAME = "Zuzaz, a river-crossing puzzle"

# DevTools key events: key, code, Windows key code, modifiers (8: Shift).
KEYS = {
    "Tab": ("Tab", "Tab", 9, 0),
    "BackTab": ("Tab", "Tab", 9, 8),
    "Left": ("ArrowLeft", "ArrowLeft", 37, 0),
    "Up": ("ArrowUp", "ArrowUp", 38, 0),
    "Right": ("ArrowRight", "ArrowRight", 39, 0),
    "Down": ("ArrowDown", "ArrowDown", 40, 0),
    "Enter": ("Enter", "Enter", 13, 0),
    "Space": (" ", "Space", 32, 0),
    "Escape": ("Escape", "Escape", 27, 0),
}


def press(browser, name):
    key, code, vk, modifiers = KEYS[name]
    params = {"key": key, "code": code, "windowsVirtualKeyCode": vk, "modifiers": modifiers}
    browser.page("Input.dispatchKeyEvent", dict(params, type="keyDown"))
    browser.page("Input.dispatchKeyEvent", dict(params, type="keyUp"))


def accessible_tree(browser):
    """[(role, name, focused)] of every node of the page's accessible tree."""
    nodes = browser.page("Accessibility.getFullAXTree")["nodes"]
    out = []
    for node in nodes:
        if node.get("ignored"):
            continue
        role = node.get("role", {}).get("value", "")
        name = node.get("name", {}).get("value", "")
        focused = any(p["name"] == "focused" and p["value"].get("value") for p in node.get("properties", []))
        out.append((role, name, focused))
    return out


def play(browser, site, reference, steps, failure_dir):
    with tempfile.TemporaryDirectory(prefix="zuzaz-keys-") as expected:
        subprocess.run([reference, steps, expected], check=True, stdout=subprocess.DEVNULL)
        browser.viewport(1000, 700, 1)
        browser.page("Emulation.setFocusEmulationEnabled", {"enabled": True})
        browser.page("Accessibility.enable")
        open_game(browser, site, "?test")
        said = 0
        snaps = focuses = sayings = 0
        for line in open(steps):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            action, rest = words[0], " ".join(words[1:])
            if action == "key":
                press(browser, rest)
            elif action == "advance":
                browser.evaluate("Module._zuzaz_test_advance(%d)" % int(rest))
            elif action == "focus":
                focuses += 1
                want = [] if rest == "nothing" else [rest]
                tree = accessible_tree(browser)
                buttons = [name for role, name, focused in tree if focused and role == "button"]
                check(buttons == want, "focus %r: the accessible tree has %s focused" % (rest, buttons))
                active = browser.evaluate("document.activeElement.getAttribute('aria-label')")
                check(active == (want[0] if want else None), "focus %r: the page's focus is on %r" % (rest, active))
                check(("image", CANVAS_NAME, False) in tree or ("img", CANVAS_NAME, False) in tree,
                      "the canvas has lost its accessible name")
            elif action == "says":
                sayings += 1
                news = browser.evaluate("Module.zuzazNews")
                heard, said = " ".join(news[said:]), len(news)
                check(rest in heard, "says %r: the live region said %r" % (rest, heard))
                region = browser.evaluate("document.getElementById('news').textContent")
                check(not news or region == news[-1], "the live region holds %r, not the last news" % region)
            elif action == "snap":
                snaps += 1
                same_as_headless(browser, expected, rest, failure_dir)
            else:
                raise SystemExit("unknown step: " + line)
        solved = browser.evaluate("Module.zuzazNews.some(n => n.includes('You succeeded!'))")
        check(solved, "the keys did not reach the success panel")
        print("keys alone: %d screens as headless, %d focused buttons, %d sentences" % (snaps, focuses, sayings))


def main():
    site_dir, reference, steps, failure_dir = arguments(__doc__, 3, "zuzaz.wasm")
    return run_parts([lambda b, s: play(b, s, reference, steps, failure_dir)], site_dir)


if __name__ == "__main__":
    sys.exit(main())
