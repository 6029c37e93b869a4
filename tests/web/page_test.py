#!/usr/bin/env python3
"""The web build in a real browser: headless Chromium (software GL) loads the
page from a server on 127.0.0.1 and its frames are compared with the desktop's
GL screenshots of the same frames: the home screen on the design shape, a long
phone's and a tablet's, and with the window turned after start; a tap on Play
(by the mouse, and by a finger) reaches the level map; Escape there leads home,
where the browser's back button leaves the page; the browser decodes the MP3
music; the store survives a reload: the game's first-launch store is in the
page's storage, and a rating put there before the reload keeps the rate pop-up
away after it, as on the desktop with that store; and a picture written into
the game's writable folder (as the photo shoot writes its photos) is
downloaded.

Prints the bytes downloaded before the home screen and the time to the first
frame. Exits non-zero on any failure.

    tests/web/page_test.py SITE_DIR DESKTOP_EXE OUT_DIR

OUT_DIR gets every frame compared. Chromium is the first of
$MARIGOLD_CHROMIUM, chromium, chromium-browser on PATH.
"""
import base64
import concurrent.futures
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from urllib.parse import unquote, urlparse

WIDTH, HEIGHT = 640, 1136
OTHER_SHAPES = [(1080, 2340), (1536, 2048)]  # a long phone and a tablet, besides the design shape
SEED = 7
HOME_FRAME = 420          # 7 s of game time: the home screen takes touches (and has no pop-up yet)
MAP_FRAMES = 150          # after the tap's release: the level map has faded in
POPUP_FRAME = 600         # 10 s: the rate pop-up shows, unless the store says the player rated
BACK_FRAMES = 300         # from the level map's back key to the home screen, through the splash
STORE_ITEM = "marigold:/data/store.json"
# A frame matches when the mean difference is small and few pixels differ much
# (the two GL drivers may round and filter differently at picture edges).
MEAN_TOLERANCE = 2.0      # of 255, over all channels
FAR_PIXEL = 48            # a pixel counts as far off past this on any channel
FAR_SHARE = 0.01          # at most this share of pixels far off
STEP_TIMEOUT = 120        # seconds for any one wait


class Failure(Exception):
    pass


# ---- the desktop's frames --------------------------------------------------

def desktop_run(exe, data_dir, script, window=(WIDTH, HEIGHT), renderer="gl"):
    cmd = [exe, "--headless", "--renderer", renderer, "--seed", str(SEED), "--window", "%dx%d" % window,
           "--data-dir", data_dir, "--clock", "1700000000", "--script", "-"]
    run = subprocess.run(cmd, input=script, text=True, capture_output=True, timeout=STEP_TIMEOUT)
    if run.returncode != 0:
        raise Failure("desktop run failed: %s" % run.stderr.strip())


def desktop_frame(exe, data_dir, out, name, frame, window=(WIDTH, HEIGHT), before=""):
    """The desktop's screenshot `name` at `frame` (after the script lines `before`)."""
    desktop_run(exe, data_dir, "%swait %f\nscreenshot %s\n" % (before, frame / 60, os.path.join(out, name)), window)
    return name


def play_button(exe, data_dir, out):
    """The Play button's centre in design units, from the desktop's scene dump
    of the home screen (on the design shape, so page pixels are design units
    with y turned over)."""
    dump = os.path.join(out, "home.json")
    desktop_run(exe, data_dir, "wait %f\ndump %s\n" % (HOME_FRAME / 60, dump), renderer="null")
    with open(dump) as f:
        doc = json.load(f)
    found = []

    def walk(node):
        if node.get("picture") == "MS_Play.png":
            found.append(node["box"])
        for child in node.get("children", []):
            walk(child)
    walk(doc["scene"])
    if not found or doc["visible"] != [WIDTH, HEIGHT]:
        raise Failure("no Play button in the desktop's home screen")
    x, y, w, h = found[0]
    return x + w / 2, y + h / 2


# ---- the page's server -----------------------------------------------------

class Site(http.server.SimpleHTTPRequestHandler):
    """The site, and the frames under /frames/; counts the bytes it sends."""
    served = []  # (time, path, bytes)
    frames_dir = ""

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def translate_path(self, path):
        route = unquote(urlparse(path).path)
        if route.startswith("/frames/"):
            return os.path.join(Site.frames_dir, os.path.basename(route))
        return super().translate_path(path)

    def copyfile(self, source, outputfile):
        data = source.read()
        outputfile.write(data)
        if not self.path.startswith("/frames/"):
            Site.served.append((time.monotonic(), self.path, len(data)))


def serve(site_dir, frames_dir):
    Site.frames_dir = frames_dir
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Site, directory=site_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# ---- the browser, over the DevTools protocol on a pipe ---------------------

class Browser:
    def __init__(self, exe, profile):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--remote-debugging-pipe",
                 # WebGL on the software rasteriser, as on a machine without a GPU.
                 "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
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
        self.console = []
        self.events = []  # (method, params) of every event seen
        self.session = None

    def _read_message(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise Failure("the browser closed its pipe")
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(line)

    def call(self, method, session=None, **params):
        """Runs a command on the browser (session "") or a page (default: the game's)."""
        self._next += 1
        message = {"id": self._next, "method": method, "params": params}
        target = self.session if session is None else session
        if target:
            message["sessionId"] = target
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read_message()
            kind = reply.get("method")
            if kind:
                self.events.append((kind, reply.get("params", {})))
            if kind == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", "")) for a in reply["params"].get("args", [])))
            elif kind == "Runtime.exceptionThrown":
                details = reply["params"]["exceptionDetails"]
                self.console.append("exception: %s" % details.get("exception", {}).get("description",
                                                                                    details.get("text")))
            if reply.get("id") == self._next:
                if "error" in reply:
                    raise Failure("%s: %s" % (method, reply["error"].get("message")))
                return reply.get("result", {})

    def open_tab(self, url="about:blank"):
        target = self.call("Target.createTarget", session="", url=url)["targetId"]
        session = self.call("Target.attachToTarget", session="", targetId=target, flatten=True)["sessionId"]
        self.call("Runtime.enable", session=session)
        self.call("Page.enable", session=session)
        return session

    def set_window(self, width, height):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=False)

    def evaluate(self, expression, session=None, wait=False):
        result = self.call("Runtime.evaluate", session=session, expression=expression, returnByValue=True,
                           awaitPromise=wait)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise Failure("page script failed: %s" % details.get("exception", {}).get("description",
                                                                                     details.get("text")))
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
                      "typeof Module !== 'undefined' && Module.calledRun && Module._marigold_frame() >= %d" % frame)

    def hold_at(self, frame):
        self.evaluate("Module._marigold_hold_at(%d)" % frame)

    def mouse(self, kind, x, y):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def screenshot(self, out, name):
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        return name

    def close(self):
        try:
            self.call("Browser.close", session="")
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


# ---- comparing frames, in a tab of their own ---------------------------------

# Draws frame a's box (all of it when none) and frame b on 2D canvases and
# gives the mean channel difference and the share of pixels far off.
COMPARE_SCRIPT = """(async () => {
    const load = (src) => new Promise((ok, no) => {
        const i = new Image();
        i.onload = () => ok(i);
        i.onerror = () => no(new Error('cannot load ' + src));
        i.src = src;
    });
    const [a, b] = await Promise.all([load(%(a)s), load(%(b)s)]);
    const [x, y, w, h] = %(box)s || [0, 0, a.naturalWidth, a.naturalHeight];
    if (w !== b.naturalWidth || h !== b.naturalHeight)
        return {error: 'sizes ' + w + 'x' + h + ' and ' + b.naturalWidth + 'x' + b.naturalHeight};
    const pixels = (img, sx, sy) => {
        const c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        const g = c.getContext('2d', {willReadFrequently: true});
        g.drawImage(img, sx, sy, w, h, 0, 0, w, h);
        return g.getImageData(0, 0, w, h).data;
    };
    const pa = pixels(a, x, y), pb = pixels(b, 0, 0);
    let total = 0, far = 0;
    for (let i = 0; i < pa.length; i += 4) {
        const d0 = Math.abs(pa[i] - pb[i]), d1 = Math.abs(pa[i + 1] - pb[i + 1]), d2 = Math.abs(pa[i + 2] - pb[i + 2]);
        total += d0 + d1 + d2;
        if (Math.max(d0, d1, d2) > %(far)d) far++;
    }
    return {mean: total / (w * h * 3), far: far / (w * h)};
})()"""


class Frames:
    def __init__(self, browser, base_url):
        self.browser = browser
        self.base = base_url
        self.tab = browser.open_tab(base_url + "/frames/")

    def compare(self, a, b, box=None):
        script = COMPARE_SCRIPT % {"a": json.dumps(self.base + "/frames/" + a),
                                   "b": json.dumps(self.base + "/frames/" + b),
                                   "box": json.dumps(list(box)) if box else "null", "far": FAR_PIXEL}
        result = self.browser.evaluate(script, session=self.tab, wait=True)
        if "error" in result:
            raise Failure("%s against %s: %s" % (a, b, result["error"]))
        return result["mean"], result["far"]

    def expect_match(self, what, a, b, box=None):
        mean, far = self.compare(a, b, box)
        print("  %s: mean difference %.2f, far-off pixels %.3f%%" % (what, mean, 100 * far))
        if mean > MEAN_TOLERANCE or far > FAR_SHARE:
            raise Failure("%s differs: mean %.2f (at most %.2f), far-off %.3f%% (at most %.1f%%)"
                          % (what, mean, MEAN_TOLERANCE, 100 * far, 100 * FAR_SHARE))

    def expect_differ(self, why, a, b):
        if self.compare(a, b)[1] < FAR_SHARE:
            raise Failure("%s and %s look alike: %s" % (a, b, why))


# ---- the test ----------------------------------------------------------------

def tap_play(browser, play):
    """Play pressed on frame HOME_FRAME + 1, let go on the next, as the desktop's down and up."""
    browser.mouse("mousePressed", *play)
    browser.hold_at(HOME_FRAME + 1)
    browser.wait_frame(HOME_FRAME + 1)
    browser.mouse("mouseReleased", *play)
    browser.hold_at(HOME_FRAME + 2 + MAP_FRAMES)
    browser.wait_frame(HOME_FRAME + 2 + MAP_FRAMES)
    browser.wait_for("the level map", "document.body.dataset.screen === 'LevelScreen'")


def run(site, exe, out, work):
    design = play_button(exe, os.path.join(work, "fresh"), out)
    page_play = (design[0], HEIGHT - design[1])
    tap = "wait %f\ndown %f %f\nup %f %f\n" % ((HOME_FRAME / 60,) + design + design)
    rated_store = os.path.join(work, "rated")

    # The desktop's frames, two at a time, before the page loads (whose timing they would upset).
    print("web page test: the desktop's frames")
    desktop = concurrent.futures.ThreadPoolExecutor(max_workers=2)

    def frame(name, at, window=(WIDTH, HEIGHT), before="", data=None):
        data = data or os.path.join(work, "data-" + name)
        return desktop.submit(desktop_frame, exe, data, out, name, at, window, before)
    w, h = OTHER_SHAPES[-1]
    fitted = (w * w // h, w)
    desktop_home = frame("desktop-home.png", HOME_FRAME)
    desktop_map = frame("desktop-map.png", MAP_FRAMES, before=tap)
    desktop_popup = frame("desktop-home-popup.png", POPUP_FRAME)
    desktop_shapes = [frame("desktop-home-%dx%d.png" % shape, HOME_FRAME, shape) for shape in OTHER_SHAPES]
    desktop_turned = frame("desktop-home-turned.png", HOME_FRAME, fitted)
    concurrent.futures.wait([desktop_home, desktop_map, desktop_popup, desktop_turned] + desktop_shapes)

    server = serve(site, out)
    base = "http://127.0.0.1:%d" % server.server_address[1]
    url = "%s/index.html?seed=%d&hold=%d" % (base, SEED, HOME_FRAME)
    browser = Browser(find_chromium(), os.path.join(work, "profile"))
    try:
        frames = Frames(browser, base)
        browser.session = browser.open_tab()
        browser.set_window(WIDTH, HEIGHT)

        print("web page test: the home screen")
        browser.call("Page.navigate", url=url)
        browser.wait_frame(HOME_FRAME)
        browser.wait_for("the home screen", "document.body.dataset.screen === 'Main_Scrren'")
        home_at = time.monotonic()
        first_frame_ms = browser.evaluate("Number(document.body.dataset.firstFrameMs)")
        assets_ms = browser.evaluate("Number(document.body.dataset.assetsMs)")
        downloaded = sum(n for t, _, n in Site.served if t <= home_at)
        before_first = sum(n for t, path, n in Site.served if t <= home_at and "game.pack" not in path)
        frames.expect_match("home screen, web against desktop", browser.screenshot(out, "web-home.png"),
                            desktop_home.result())
        # The home screen's music, an MP3, decoded by the browser (heard after a touch).
        decoded = browser.evaluate(
            "Promise.all(Object.values(Module.marigoldAudio.sounds)).then(b => b.filter(x => x).length)", wait=True)
        if not decoded:
            raise Failure("the browser decoded no sound")
        print("  sounds decoded by the browser: %d" % decoded)

        print("web page test: Play reaches the level map")
        tap_play(browser, page_play)
        frames.expect_match("level map, web against desktop", browser.screenshot(out, "web-map.png"),
                            desktop_map.result())

        kept = browser.evaluate("localStorage.getItem('%s')" % STORE_ITEM)
        store = json.loads(kept) if kept else {}
        if store.get("CompleteLevel") != {"int": 1} or store.get("isGameLaunchFirstTime") != {"bool": True}:
            raise Failure("the page's storage holds no first-launch store: %s" % kept)
        # As if the player had rated the game in an earlier session: the home
        # screen then shows no rate pop-up.
        store["IS_Rate_Done"] = {"int": 1}
        browser.evaluate("localStorage.setItem('%s', %s)" % (STORE_ITEM, json.dumps(json.dumps(store))))

        print("web page test: Escape leads back home, where the browser's back button leaves the page")
        at = HOME_FRAME + 2 + MAP_FRAMES
        browser.call("Input.dispatchKeyEvent", type="keyDown", key="Escape", code="Escape", windowsVirtualKeyCode=27)
        browser.call("Input.dispatchKeyEvent", type="keyUp", key="Escape", code="Escape", windowsVirtualKeyCode=27)
        browser.hold_at(at + BACK_FRAMES)
        browser.wait_frame(at + BACK_FRAMES)
        browser.wait_for("the home screen again", "document.body.dataset.screen === 'Main_Scrren'")
        browser.evaluate("history.back()")
        browser.hold_at(at + BACK_FRAMES + 30)
        browser.wait_for("the page left", "location.href === 'about:blank'")

        print("web page test: the store across a reload")
        browser.call("Page.navigate", url=url)
        browser.wait_frame(HOME_FRAME)
        browser.hold_at(POPUP_FRAME)
        browser.wait_frame(POPUP_FRAME)
        os.makedirs(rated_store)
        with open(os.path.join(rated_store, "store.json"), "w") as f:
            json.dump(store, f)
        desktop_rated = frame("desktop-home-rated.png", POPUP_FRAME, data=rated_store).result()
        frames.expect_differ("the rate pop-up does not show, so the store would prove nothing",
                             desktop_rated, desktop_popup.result())
        frames.expect_match("home screen after a reload, web against desktop with the same store",
                            browser.screenshot(out, "web-home-rated.png"), desktop_rated)

        print("web page test: a picture the game writes is downloaded")
        # What the photo shoot does with its photos (the desktop's tests see it
        # write them into the writable folder): here a picture put there.
        downloads = os.path.join(work, "downloads")
        browser.call("Browser.setDownloadBehavior", session="", behavior="allowAndName", downloadPath=downloads,
                     eventsEnabled=True)
        with open(os.path.join(out, desktop_rated), "rb") as f:
            picture = f.read()
        browser.evaluate("Module.FS.writeFile('/data/Crop_Photo.png', Uint8Array.from(atob('%s'), c => c.charCodeAt(0)))"
                         % base64.b64encode(picture).decode())
        browser.hold_at(POPUP_FRAME + 40)
        browser.wait_frame(POPUP_FRAME + 40)
        end = time.monotonic() + STEP_TIMEOUT
        done = None
        while time.monotonic() < end and not done:
            browser.evaluate("0")  # takes in the events that came meanwhile
            begun = [p for k, p in browser.events if k == "Browser.downloadWillBegin"]
            done = [p for k, p in browser.events if k == "Browser.downloadProgress" and p.get("state") == "completed"]
            time.sleep(0.05)
        if not done or begun[0].get("suggestedFilename") != "Crop_Photo.png":
            raise Failure("no download of the picture (began: %s)" % begun)
        with open(os.path.join(downloads, begun[0]["guid"]), "rb") as f:
            if f.read() != picture:
                raise Failure("the download is not the picture")
        print("  Crop_Photo.png downloaded, %d bytes" % len(picture))

        print("web page test: a finger on Play")
        at = POPUP_FRAME + 40
        browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": page_play[0], "y": page_play[1]}])
        browser.hold_at(at + 1)
        browser.wait_frame(at + 1)
        browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        browser.hold_at(at + 2 + MAP_FRAMES)
        browser.wait_frame(at + 2 + MAP_FRAMES)
        browser.wait_for("the level map", "document.body.dataset.screen === 'LevelScreen'")

        print("web page test: other window shapes")
        for shape, desktop_shape in zip(OTHER_SHAPES, desktop_shapes):
            browser.evaluate("localStorage.clear()")
            browser.set_window(*shape)
            browser.call("Page.navigate", url=url)
            browser.wait_frame(HOME_FRAME)
            frames.expect_match("home screen at %dx%d, web against desktop" % shape,
                                browser.screenshot(out, "web-home-%dx%d.png" % shape), desktop_shape.result())

        # The window turned on its side: the canvas keeps the shape it started
        # with, as large as fits and centred, drawn again at its new size.
        browser.set_window(h, w)
        box = browser.wait_for("the canvas refitted", """(() => {
            const r = document.getElementById('canvas').getBoundingClientRect();
            return Math.round(r.width) === %d && Math.round(r.height) === %d
                && [Math.round(r.left), Math.round(r.top), %d, %d];
        })()""" % (fitted + fitted))
        if box[0] != (h - fitted[0]) // 2 or box[1] != 0:
            raise Failure("the turned canvas is not centred: at %d, %d" % (box[0], box[1]))
        frames.expect_match("home screen with the window turned, web against desktop at the canvas's size",
                            browser.screenshot(out, "web-home-turned.png"), desktop_turned.result(), box)

        print("web page test: downloaded before the home screen: %d bytes (%.1f MB), %d of them before "
              "the first frame" % (downloaded, downloaded / 1e6, before_first))
        print("web page test: first frame %d ms, all assets in %d ms after the page was asked for"
              % (first_frame_ms, assets_ms))
    finally:
        browser.close()
        server.shutdown()
        desktop.shutdown(cancel_futures=True)


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site, exe, out = argv[1:]
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="marigold-web-")
    try:
        run(site, exe, os.path.abspath(out), work)
    except Failure as e:
        print("web page test FAILED: %s" % e, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("web page test: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
