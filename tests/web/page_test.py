#!/usr/bin/env python3
"""The web build in a real browser: headless Chromium (software GL) loads the
page from a server on 127.0.0.1, the home screen's frame is compared with the
desktop's GL screenshot of the same frame, a tap on Play reaches the level map,
and the store survives a reload: the game's first-launch store is in the
page's storage, and a rating put there before the reload keeps the rate pop-up
away after it, as on the desktop with that store.

Prints the bytes downloaded before the home screen and the time to the first
frame. Exits non-zero on any failure.

    tests/web/page_test.py SITE_DIR DESKTOP_EXE OUT_DIR

Chromium is the first of $MARIGOLD_CHROMIUM, chromium, chromium-browser on PATH.
"""
import functools
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

WIDTH, HEIGHT = 640, 1136
SEED = 7
HOME_FRAME = 420          # 7 s of game time: the home screen takes touches (and has no pop-up yet)
MAP_FRAMES = 150          # after the tap's release: the level map has faded in
POPUP_FRAME = 600         # 10 s: the rate pop-up shows, unless the store says the player rated
STORE_ITEM = "marigold:/data/store.json"
# A frame matches when the mean difference is small and few pixels differ much
# (the two GL drivers round and filter differently at picture edges).
MEAN_TOLERANCE = 2.0      # of 255, over all channels
FAR_PIXEL = 48            # a pixel counts as far off past this on any channel
FAR_SHARE = 0.01          # at most this share of pixels far off
STEP_TIMEOUT = 120        # seconds for any one wait


class Failure(Exception):
    pass


# ---- PNG -------------------------------------------------------------------

def read_png(data):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("not a PNG")
    at, idat, head = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = head
    if depth != 8 or colour not in (2, 6) or interlace:
        raise Failure("PNG kind not handled: depth %d colour %d" % (depth, colour))
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if channels == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
        prev = line
    return width, height, rows


def compare(a_png, b_png):
    """Mean channel difference and the share of far-off pixels of two frames."""
    aw, ah, a = read_png(a_png)
    bw, bh, b = read_png(b_png)
    if (aw, ah) != (bw, bh):
        raise Failure("frames of different sizes: %dx%d and %dx%d" % (aw, ah, bw, bh))
    total, far = 0, 0
    for ra, rb in zip(a, b):
        for x in range(0, len(ra), 3):
            d = (abs(ra[x] - rb[x]), abs(ra[x + 1] - rb[x + 1]), abs(ra[x + 2] - rb[x + 2]))
            total += d[0] + d[1] + d[2]
            far += max(d) > FAR_PIXEL
    return total / (aw * ah * 3), far / (aw * ah)


def expect_match(what, a_png, b_png):
    mean, far = compare(a_png, b_png)
    print("  %s: mean difference %.2f, far-off pixels %.3f%%" % (what, mean, 100 * far))
    if mean > MEAN_TOLERANCE or far > FAR_SHARE:
        raise Failure("%s differs: mean %.2f (at most %.2f), far-off %.3f%% (at most %.1f%%)"
                      % (what, mean, MEAN_TOLERANCE, 100 * far, 100 * FAR_SHARE))


# ---- the desktop's frames --------------------------------------------------

def desktop_run(exe, data_dir, script, out):
    cmd = [exe, "--headless", "--renderer", "gl", "--seed", str(SEED), "--window", "%dx%d" % (WIDTH, HEIGHT),
           "--data-dir", data_dir, "--clock", "1700000000", "--script", "-"]
    run = subprocess.run(cmd, input=script, text=True, capture_output=True, timeout=STEP_TIMEOUT)
    if run.returncode != 0:
        raise Failure("desktop run failed: %s" % run.stderr.strip())
    with open(out, "rb") as f:
        return f.read()


def play_button(exe, data_dir, out_dir):
    """The Play button's centre in design units and in page pixels, from the
    desktop's scene dump of the home screen (whose screenshot it also takes)."""
    dump = os.path.join(out_dir, "home.json")
    desktop_run(exe, data_dir, "wait %f\ndump %s\nscreenshot %s\n" % (HOME_FRAME / 60, dump,
                os.path.join(out_dir, "desktop-home.png")), os.path.join(out_dir, "desktop-home.png"))
    with open(dump) as f:
        doc = json.load(f)
    visible = doc["visible"]
    found = []

    def walk(node):
        if node.get("picture") == "MS_Play.png":
            found.append(node["box"])
        for child in node.get("children", []):
            walk(child)
    walk(doc["scene"])
    if not found:
        raise Failure("no Play button in the desktop's home screen")
    box = found[0]
    x, y = box[0] + box[2] / 2, box[1] + box[3] / 2
    return (x, y), (x * WIDTH / visible[0], HEIGHT - y * HEIGHT / visible[1])


# ---- the page's server -----------------------------------------------------

class Site(http.server.SimpleHTTPRequestHandler):
    served = []  # (time, path, bytes)

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def copyfile(self, source, outputfile):
        data = source.read()
        outputfile.write(data)
        Site.served.append((time.monotonic(), self.path, len(data)))


def serve(site_dir):
    handler = functools.partial(Site, directory=site_dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# ---- the browser, over the DevTools protocol on a pipe ---------------------

class Browser:
    def __init__(self, exe, profile):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--remote-debugging-pipe", "--enable-unsafe-swiftshader",
                 "--use-angle=swiftshader", "--autoplay-policy=user-gesture-required",
                 "--window-size=%d,%d" % (WIDTH, HEIGHT), "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")

        def pipes():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)
        self.proc = subprocess.Popen([exe] + flags, pass_fds=(3, 4), preexec_fn=pipes,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next = 0
        self._buffer = b""
        self.session = None
        self.console = []

    def _read_message(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise Failure("the browser closed its pipe")
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(line)

    def call(self, method, session=True, **params):
        self._next += 1
        message = {"id": self._next, "method": method, "params": params}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read_message()
            if reply.get("method") == "Runtime.consoleAPICalled":
                args = reply["params"].get("args", [])
                self.console.append(" ".join(str(a.get("value", "")) for a in args))
            if reply.get("method") == "Runtime.exceptionThrown":
                details = reply["params"]["exceptionDetails"]
                self.console.append("exception: %s" % details.get("exception", {}).get("description", details.get("text")))
            if reply.get("id") == self._next:
                if "error" in reply:
                    raise Failure("%s: %s" % (method, reply["error"].get("message")))
                return reply.get("result", {})

    def open_page(self):
        target = self.call("Target.createTarget", session=False, url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", session=False, targetId=target, flatten=True)["sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
                  mobile=False)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise Failure("page script failed: %s" % result["exceptionDetails"].get("text"))
        return result["result"].get("value")

    def evaluate_async(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure("page script failed: %s" % result["exceptionDetails"].get("text"))
        return result["result"].get("value")

    def wait_for(self, what, expression):
        end = time.monotonic() + STEP_TIMEOUT
        while time.monotonic() < end:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.05)
        raise Failure("timed out waiting for %s (page said: %s)" % (what, " | ".join(self.console[-5:])))

    def wait_frame(self, frame):
        self.wait_for("frame %d" % frame,
                      "typeof Module !== 'undefined' && Module.calledRun && Module._marigold_frame() >= %d"
                      % frame)

    def hold_at(self, frame):
        self.evaluate("Module._marigold_hold_at(%d)" % frame)

    def mouse(self, kind, x, y):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def screenshot(self, path):
        import base64
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        with open(path, "wb") as f:
            f.write(data)
        return data

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except Failure:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def find_chromium():
    for name in (os.environ.get("MARIGOLD_CHROMIUM"), "chromium", "chromium-browser"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise Failure("no chromium on PATH (set MARIGOLD_CHROMIUM)")


# ---- the test ----------------------------------------------------------------

def tap_play_and_wait(browser, play, out_png):
    """Play pressed on frame HOME_FRAME + 1, let go on the next, then the map's frame."""
    browser.mouse("mousePressed", *play)
    browser.hold_at(HOME_FRAME + 1)
    browser.wait_frame(HOME_FRAME + 1)
    browser.mouse("mouseReleased", *play)
    browser.hold_at(HOME_FRAME + 2 + MAP_FRAMES)
    browser.wait_frame(HOME_FRAME + 2 + MAP_FRAMES)
    browser.wait_for("the level map", "document.body.dataset.screen === 'LevelScreen'")
    return browser.screenshot(out_png)


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site, exe, out = argv[1:]
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="marigold-web-")
    browser = None
    try:
        print("web page test: the desktop's frames")
        design, play = play_button(exe, os.path.join(work, "fresh"), out)
        with open(os.path.join(out, "desktop-home.png"), "rb") as f:
            desktop_home = f.read()
        desktop_map = desktop_run(exe, os.path.join(work, "fresh-map"),
                                  "wait %f\ndown %f %f\nup %f %f\nwait %f\nscreenshot %s\n"
                                  % (HOME_FRAME / 60, design[0], design[1], design[0], design[1],
                                     MAP_FRAMES / 60, os.path.join(out, "desktop-map.png")),
                                  os.path.join(out, "desktop-map.png"))

        server = serve(site)
        url = "http://127.0.0.1:%d/index.html?seed=%d&hold=%d" % (server.server_address[1], SEED, HOME_FRAME)
        browser = Browser(find_chromium(), os.path.join(work, "profile"))
        browser.open_page()
        started = time.monotonic()
        browser.call("Page.navigate", url=url)
        print("web page test: the home screen")
        browser.wait_frame(HOME_FRAME)
        browser.wait_for("the home screen", "document.body.dataset.screen === 'Main_Scrren'")
        home_at = time.monotonic()
        first_frame_ms = browser.evaluate("Number(document.body.dataset.firstFrameMs)")
        assets_ms = browser.evaluate("Number(document.body.dataset.assetsMs)")
        downloaded = sum(n for t, _, n in Site.served if t <= home_at)
        before_first_frame = sum(n for t, path, n in Site.served if t <= home_at and "game.pack" not in path)
        web_home = browser.screenshot(os.path.join(out, "web-home.png"))
        expect_match("home screen, web against desktop", web_home, desktop_home)

        # The home screen's music, an MP3, decoded by the browser (heard only after a touch).
        decoded = browser.evaluate_async(
            "Promise.all(Object.values(Module.marigoldAudio.sounds)).then(b => b.filter(x => x).length)")
        if not decoded:
            raise Failure("the browser decoded no sound")
        print("  sounds decoded by the browser: %d" % decoded)

        print("web page test: Play reaches the level map")
        web_map = tap_play_and_wait(browser, play, os.path.join(out, "web-map.png"))
        expect_match("level map, web against desktop", web_map, desktop_map)

        print("web page test: the store across a reload")
        kept = browser.evaluate("localStorage.getItem('%s')" % STORE_ITEM)
        if not kept:
            raise Failure("the store is not in the page's storage")
        store = json.loads(kept)
        if store.get("CompleteLevel") != {"int": 1} or store.get("isGameLaunchFirstTime") != {"bool": True}:
            raise Failure("the page's storage holds no first-launch store: %s" % kept)
        # As if the player had rated the game in an earlier session: then the
        # home screen shows no rate pop-up.
        store["IS_Rate_Done"] = {"int": 1}
        browser.evaluate("localStorage.setItem('%s', %s)" % (STORE_ITEM, json.dumps(json.dumps(store))))
        browser.call("Page.reload")
        browser.wait_frame(HOME_FRAME)
        browser.hold_at(POPUP_FRAME)
        browser.wait_frame(POPUP_FRAME)
        web_rated = browser.screenshot(os.path.join(out, "web-home-rated.png"))

        rated = os.path.join(work, "rated")
        os.makedirs(rated)
        with open(os.path.join(rated, "store.json"), "w") as f:
            json.dump(store, f)
        at_popup = "wait %f\nscreenshot %%s\n" % (POPUP_FRAME / 60)
        desktop_rated = desktop_run(exe, rated, at_popup % os.path.join(out, "desktop-home-rated.png"),
                                    os.path.join(out, "desktop-home-rated.png"))
        desktop_unrated = desktop_run(exe, os.path.join(work, "fresh-popup"),
                                      at_popup % os.path.join(out, "desktop-home-popup.png"),
                                      os.path.join(out, "desktop-home-popup.png"))
        if compare(desktop_rated, desktop_unrated)[1] < FAR_SHARE:
            raise Failure("the rate pop-up does not show; the store check would prove nothing")
        expect_match("home screen after a reload, web against desktop with the same store", web_rated,
                     desktop_rated)

        print("web page test: downloaded before the home screen: %d bytes (%.1f MB), %d of them before "
              "the first frame" % (downloaded, downloaded / 1e6, before_first_frame))
        print("web page test: first frame %d ms, all assets in %d ms after the page was asked for "
              "(home screen at game time %.1f s)" % (first_frame_ms, assets_ms, HOME_FRAME / 60))
        print("web page test: passed")
        return 0
    except Failure as e:
        print("web page test FAILED: %s" % e, file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
