"""A screen reader's view of the real window, through AT-SPI (pyatspi).

usage: reader_client.py <folder with reader.txt and its pictures> <X window id, or ->

Checks the tree of each screen (roles, names, states, order) against the tables below,
that Tab moves the focus event along the buttons in reading order, and plays a whole
game by the client's clicks: each click's picture as the headless host shows it, the
news of each click reaching the client as a changed description, "Solved" at the end.
With "-" for the window (a native Wayland window, which tells no place on the screen
and is no X window to take pictures of), the places and pictures are left out: each
click waits for its button instead.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

folder, window_id = sys.argv[1], sys.argv[2]
on_x11 = window_id != "-"
CLOCK = (297, 25, 257, 33)  # the clock's read-out, masked on the play field

# Each screen's tree below the application: depth, role, name, states (sorted).
SHOWN = "enabled,sensitive,showing,visible"
BUTTON = "enabled,focusable,sensitive,showing,visible"
TREES = {
    "title": f"""\
1 frame Zuzaz active,{SHOWN}
2 panel The title screen {SHOWN}
3 push button START {BUTTON}
3 push button High Scores {BUTTON}
3 push button more games {BUTTON}""",
    "instructions": f"""\
1 frame Zuzaz active,{SHOWN}
2 panel The instructions {SHOWN}
3 push button START {BUTTON}""",
    "field": f"""\
1 frame Zuzaz active,{SHOWN}
2 panel The river {SHOWN}
3 push button end the game {BUTTON}
3 push button wolf, on the right bank {BUTTON}
3 push button boat with the man, on the right bank {BUTTON}
3 push button sheep, on the right bank {BUTTON}
3 push button hull of the boat, on the right bank {BUTTON}
3 push button cabbage, on the right bank {BUTTON}""",
    "succeeded": f"""\
1 frame Zuzaz active,{SHOWN}
2 panel You succeeded {SHOWN}
3 push button end the game {BUTTON}
3 push button Play Again {BUTTON}""",
}

events = []  # (kind, name, detail) as they came


def on_event(event):
    try:
        name = event.source.name
    except Exception:  # the object may be gone
        name = "?"
    if event.type.startswith("object:state-changed:focused"):
        events.append(("focus", name, event.detail1))
    elif event.type.startswith("object:property-change:accessible-description"):
        events.append(("news", name, str(event.any_data)))


def pump(seconds, until=lambda: False):
    """Serves the bus for up to that long, or until the condition holds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        if until():
            return True
        time.sleep(0.01)
    return until()


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Zuzaz":
            return app
    return None


def table(app):
    rows = []

    def walk(obj, depth):
        states = sorted(pyatspi.stateToString(s) for s in obj.getState().getStates())
        rows.append(f"{depth} {obj.getRoleName()} {obj.name} {','.join(states)}")
        for child in obj:
            walk(child, depth + 1)

    for child in app:
        walk(child, 1)
    return "\n".join(rows)


def panel(app):
    return app[0][0]


def shown(picture):
    """Whether the window shows the headless host's picture (the clock masked)."""
    with open(f"{folder}/{picture}.ppm", "rb") as f:
        want = f.read()
    shot = subprocess.run(["import", "-window", window_id, "-depth", "8", "ppm:-"], capture_output=True).stdout
    header = want[: want.index(b"255\n") + 4]
    if not shot.startswith(header):
        return False
    width = int(header.split()[1])
    pixels = bytearray(shot[len(header) :])
    x0, y0, w, h = CLOCK
    for y in range(y0, y0 + h):
        start = (y * width + x0) * 3
        pixels[start : start + w * 3] = bytes(w * 3)
    return bytes(pixels) == want[len(header) :]


def tree_now(app):
    """The tree as it reads now; an object gone while it is read reads as a note."""
    try:
        return table(app)
    except Exception as e:  # the game changed the tree under the walk
        return f"(changing: {e})"


def check_tree(app, screen):
    """The screen's tree, as soon as the game has told the bus of it (up to 10 s)."""
    if not pump(10, lambda: tree_now(app) == TREES[screen]):
        fail(f"the tree of the {screen} screen:\n{tree_now(app)}\n--- expected:\n{TREES[screen]}")


app = None
if not pump(20, lambda: application() is not None):
    fail("no application named Zuzaz on the accessibility bus")
app = application()
pyatspi.Registry.registerEventListener(
    on_event, "object:state-changed:focused", "object:property-change:accessible-description"
)
check_tree(app, "title")
print("the title's tree: ok")

# Places: each button lies inside the window, where the window is on the screen.
if on_x11:
    frame = app[0]
    fx, fy, fw, fh = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    geometry = subprocess.run(["xwininfo", "-id", window_id], capture_output=True, text=True).stdout
    left = int(geometry.split("Absolute upper-left X:")[1].split()[0])
    top = int(geometry.split("Absolute upper-left Y:")[1].split()[0])
    if (fx, fy) != (left, top):
        fail(f"the frame lies at {fx},{fy}, the window at {left},{top}")
    for button in panel(app):
        bx, by, bw, bh = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if not (bw > 0 and bh > 0 and fx <= bx and bx + bw <= fx + fw and fy <= by and by + bh <= fy + fh):
            fail(f"{button.name} lies at {bx},{by} {bw}x{bh}, outside the window")

# Tab: a focus event on each button in reading order, the one before losing it.
names = [b.name for b in panel(app)]
for i in range(len(names) + 1):
    events.clear()
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    want = names[i % len(names)]
    if not pump(5, lambda: ("focus", want, 1) in events):
        fail(f"Tab number {i + 1}: no focus event on {want}; events: {events}")
    focused = [b.name for b in panel(app) if b.getState().contains(pyatspi.STATE_FOCUSED)]
    if focused != [want]:
        fail(f"Tab number {i + 1}: focused {focused}, not {want}")
print("Tab along the buttons: ok")

# The whole game by clicks on the buttons.
with open(f"{folder}/reader.txt") as f:
    steps = [line.rstrip("\n").split("\t") for line in f]
heard = []
for number, (picture, name, news) in enumerate(steps, 1):
    if not pump(10, lambda: len([b for b in panel(app) if b.name == name]) == 1):
        fail(f"step {number}: no one button named {name!r} in {[b.name for b in panel(app)]}")
    events.clear()
    [b for b in panel(app) if b.name == name][0].queryAction().doAction(0)
    if on_x11 and not pump(10, lambda: shown(picture)):
        fail(f"step {number}: after the click on {name!r} the window does not show {picture}")
    if news and not pump(5, lambda: any(e[0] == "news" and news in e[2] for e in events)):
        fail(f"step {number}: the news {news!r} did not reach the client; events: {events}")
    heard += [e[2] for e in events if e[0] == "news"]
    if number == 1:
        check_tree(app, "instructions")
    if number == 2:
        check_tree(app, "field")
if not any("sheep" in n and "in the boat" in n for n in heard):
    fail(f"no sentence said the sheep was loaded: {heard}")
if not pump(5, lambda: any(e[0] == "news" and "Solved" in e[2] for e in events)):
    fail(f"'Solved' did not reach the client: {heard}")
check_tree(app, "succeeded")
print(f"a whole game by {len(steps)} clicks: ok")
