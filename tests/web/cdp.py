"""A small client of headless Chromium's DevTools protocol over --remote-debugging-pipe,
and a static file server on the loopback address: what the browser test and the web
figures need, with Python's standard library only."""

import base64
import functools
import http.server
import json
import os
import queue
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-default-apps", "--disable-extensions", "--mute-audio", "--no-default-browser-check",
    "--remote-debugging-pipe",
]


class BrowserError(Exception):
    pass


class Browser:
    """Chromium with one page, driven over the pipe. Every wait is bounded."""

    def __init__(self, timeout=30.0, flags=()):
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix="zuzaz-chromium-")
        exe = shutil.which("chromium") or shutil.which("chromium-browser")
        if not exe:
            raise BrowserError("no chromium: install Debian's chromium package")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()

        def child_pipes():
            a, b = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(a, 3)
            os.dup2(b, 4)

        self.proc = subprocess.Popen(
            [exe, *CHROMIUM_FLAGS, *flags, "--user-data-dir=" + self.profile, "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            pass_fds=(3, 4), preexec_fn=child_pipes)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._replies = {}
        self._events = queue.Queue()
        self._lock = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.page("Page.enable")
        self.page("Runtime.enable")

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                with self._lock:
                    self._replies[None] = "closed"
                    self._lock.notify_all()
                return
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                data = json.loads(message)
                if "id" in data:
                    with self._lock:
                        self._replies[data["id"]] = data
                        self._lock.notify_all()
                else:
                    self._events.put(data)

    def call(self, method, params=None, session=None):
        self._next_id += 1
        ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + self.timeout
        with self._lock:
            while ident not in self._replies:
                if None in self._replies:
                    raise BrowserError("chromium went away during " + method)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise BrowserError("no answer to " + method)
                self._lock.wait(left)
            reply = self._replies.pop(ident)
        if "error" in reply:
            raise BrowserError(method + ": " + json.dumps(reply["error"]))
        return reply.get("result", {})

    def page(self, method, params=None):
        result = self.call(method, params, self.session)
        if method.startswith("Input."):
            self.settle()
        return result

    def _evaluate(self, expression, await_promise):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise}, self.session)
        if "exceptionDetails" in result:
            raise BrowserError("the page threw: " + json.dumps(result["exceptionDetails"])[:500])
        return result["result"].get("value")

    def settle(self):
        """Waits until the game has handled what the page gave it so far, and the page what
        the game sent back (the game may run in a worker: Module.zuzazSettled)."""
        self._evaluate("typeof Module == 'object' && typeof Module.zuzazSettled == 'function'"
                       " ? Module.zuzazSettled().then(() => 0) : 0", True)

    def evaluate(self, expression, await_promise=True):
        """The expression's value (a promise's once kept), on a page where the game has
        settled first."""
        self.settle()
        return self._evaluate(expression, await_promise)

    def next_event(self, method, timeout=None):
        """The next event of the page's session by that name (the ones before it dropped)."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("no " + method + " came")
            try:
                event = self._events.get(timeout=left)
            except queue.Empty:
                continue
            if event.get("method") == method and event.get("sessionId") == self.session:
                return event["params"]

    def wait_for(self, expression, timeout=None, what=None):
        deadline = time.monotonic() + (timeout or self.timeout)
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(0.01)
        raise BrowserError("waited in vain for " + (what or expression))

    def viewport(self, width, height, ratio, mobile=False):
        """A window of width x height CSS pixels at a device pixel ratio; mobile: a phone's
        or tablet's screen, touched by fingers."""
        self.page("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
        self.page("Emulation.setTouchEmulationEnabled", {"enabled": mobile, "maxTouchPoints": 5 if mobile else 1})

    def navigate(self, url):
        self.page("Page.navigate", {"url": url})

    def mouse(self, kind, x, y):
        """kind: mouseMoved, mousePressed or mouseReleased, at CSS pixel x, y."""
        params = {"type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
                  "buttons": 1 if kind == "mousePressed" else 0}
        if kind != "mouseMoved":
            params["clickCount"] = 1
        self.page("Input.dispatchMouseEvent", params)

    def touch(self, kind, points=()):
        """kind: touchStart, touchMove, touchEnd or touchCancel; points: the fingers still
        down, (x, y) in CSS pixels."""
        self.page("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})

    def screenshot(self):
        """The page's pixels in device pixels: (width, height, RGBA bytes)."""
        self.settle()
        data = base64.b64decode(self.page("Page.captureScreenshot", {"format": "png"})["data"])
        return decode_png(data)

    def close(self):
        try:
            self.call("Browser.close")
        except BrowserError:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def decode_png(data):
    """8-bit RGB or RGBA, non-interlaced PNG (what Chromium writes) to RGBA bytes: through
    ImageMagick where it is installed (a phone's screenshot takes seconds in Python)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise BrowserError("not a PNG")
    convert = shutil.which("convert")
    if convert:
        width, height = struct.unpack(">II", data[16:24])
        done = subprocess.run([convert, "png:-", "-depth", "8", "rgba:-"], input=data, capture_output=True)
        if done.returncode == 0 and len(done.stdout) == width * height * 4:
            return width, height, done.stdout
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise BrowserError("unexpected PNG layout")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    out = bytearray(width * height * 4)
    previous = bytearray(stride)
    at = 0
    for y in range(height):
        kind = raw[at]
        row = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if channels == 4:
            out[y * width * 4:(y + 1) * width * 4] = row
        else:
            line = out[y * width * 4:(y + 1) * width * 4]
            line[0::4], line[1::4], line[2::4] = row[0::3], row[1::3], row[2::3]
            line[3::4] = b"\xff" * width
            out[y * width * 4:(y + 1) * width * 4] = line
        previous = row
    return width, height, bytes(out)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        """A browser that drops a request it no longer wants (a page left while it loads) is
        no error; anything else is reported as usual."""
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Site:
    """Serves a folder on 127.0.0.1 at a free port for as long as it is open."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = QuietServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
