#!/usr/bin/env python3
"""Plays the browser build in headless Chromium on 127.0.0.1.

The page loads in a phone-sized view with touch emulation and shows its first
picture; fingers through the DevTools protocol close Level 1's help (starting the
sound) and walk and jump the hero with two fingers at once; losing the focus and a
hidden tab pause the level; a preference set by a finger, and a damaged file kept
aside, are read back from the browser's storage after a reload; a Russian browser
gets Russian lines; Level 1's walkthrough plays in view to the win panel and its
progress is read back after a reload. Screenshots
land in <build>/screens/. Prints figures (load to first picture, frame work time)
and ends with a "N passed, N failed" line.
"""
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
SCREENS = os.path.join(BUILD, "screens")
DATA_DIR = "/persistent/Vassenmoor"
# A phone held sideways; the game reads device pixels.
VIEW = {"width": 844, "height": 390, "deviceScaleFactor": 1, "mobile": True}
WALKTHROUGH_LIMIT_S = float(os.environ.get("WEB_TEST_WALKTHROUGH_LIMIT", "1500"))
HERO = "Heroes/Alienor"
HELP = "HelpCanvas/HelpPanel"
HELP_CLOSE = "HelpCanvas/HelpPanel/Window/CloseButton"
KNOB = "Canvas/Joystick/Knob"
JUMP = "Canvas/ActionButtons/FirstActionButton"
PAUSE_PANEL = "PanelsCanvas/Panels/OptionPanel"
CONTINUE = "PanelsCanvas/Panels/OptionPanel/PauseRepresentation/Continue"
SOUND = "PanelsCanvas/Panels/OptionPanel/SoundButton"
FIRST_PICTURE = "window.Module && Module.frameStats && Module.frameStats.firstFrameMs"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Page:
    """One DevTools connection to a page target, with its console kept."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == my_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.note(message)

    def note(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", "")) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get(
                "description", details.get("text", "")))

    def pump(self, seconds):
        """Reads the events (the console lines) that arrive within a while."""
        deadline = time.monotonic() + seconds
        try:
            while (left := deadline - time.monotonic()) > 0:
                self.ws.settimeout(left)
                self.note(json.loads(self.ws.recv()))
        except websocket.WebSocketTimeoutException:
            pass
        finally:
            self.ws.settimeout(60)

    def eval(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def screenshot(self, name):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        path = os.path.join(SCREENS, name)
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return path

    def wait_for(self, what, expression, limit):
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            value = self.eval(expression)
            if value:
                return value
            self.pump(0.2)
        raise RuntimeError(f"no {what} within {limit:.0f} s; console:\n" +
                           "\n".join(self.console[-30:]))

    # The game as the page's probe reads it (src/platform/web/page_probe.h).
    def probe(self, path):
        answer = self.eval(f"Module.probe({json.dumps({'path': path})})")
        if not answer["ok"] or not answer["objects"]:
            raise RuntimeError(f"the page has no {path}: {answer}")
        return answer, answer["objects"][0]

    def shows(self, path):
        return self.probe(path)[1]["active"]

    def finger_at(self, path):
        """Where on the page (CSS pixels from the top left) a finger meets an element."""
        answer, element = self.probe(path)
        if not element["screen"]:
            raise RuntimeError(f"{path} is not on the screen")
        (x, y), (w, h) = element["screen"], answer["screenSize"]
        cw, ch = self.eval("[Module.canvas.clientWidth, Module.canvas.clientHeight]")
        return x * cw / w, (h - y) * ch / h

    def touch(self, kind, fingers):
        """A touch event: fingers maps each finger's id to its place on the page."""
        points = [{"x": x, "y": y, "id": i} for i, (x, y) in fingers.items()]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def frame(self):
        return self.eval("Module.probe({name: ''}).frame")

    def hold(self, frames):
        """Waits while the game runs that many frames (a finger held that long)."""
        until = self.frame() + frames
        self.wait_for(f"{frames} frames", f"Module.probe({{name: ''}}).frame >= {until}", 30)

    def lift_all(self):
        try:
            self.touch("touchEnd", {})
        except RuntimeError:
            pass  # no finger was down

    def tap(self, path):
        place = self.finger_at(path)
        self.touch("touchStart", {1: place})
        self.hold(1)
        self.touch("touchEnd", {})

    def wait_shown(self, path, shown, limit=30):
        expression = (f"Module.probe({json.dumps({'path': path})}).objects"
                      f".some(o => o.active === {json.dumps(shown)})")
        self.wait_for(f"{path} {'shown' if shown else 'gone'}", expression, limit)


def start_browser(profile):
    port = free_port()
    chromium = shutil.which("chromium") or "chromium"
    args = [chromium, "--headless=new", "--use-gl=angle", "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
            # A container's /dev/shm is often too small for the renderer's shared memory.
            "--disable-dev-shm-usage", "--mute-audio",
            f"--user-data-dir={profile}",
            f"--remote-debugging-address=127.0.0.1", f"--remote-debugging-port={port}",
            "--window-size=844,390", "about:blank"]
    if os.geteuid() == 0:
        args.insert(1, "--no-sandbox")
    browser = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5) as r:
                pages = [t for t in json.load(r) if t["type"] == "page"]
            if pages:
                return browser, pages[0]["webSocketDebuggerUrl"]
        except OSError:
            time.sleep(0.5)
    browser.kill()
    raise RuntimeError("chromium did not open its DevTools port")


def open_page(page, url):
    page.call("Runtime.enable")
    page.call("Page.enable")
    page.call("Emulation.setDeviceMetricsOverride", **VIEW)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.call("Page.navigate", url=url)
    return page.wait_for("first picture", FIRST_PICTURE, 300)


def saved_files(page):
    return page.eval(f"""(() => {{
      const files = {{}};
      const dir = '{DATA_DIR}';
      if (!FS.analyzePath(dir).exists) return files;
      for (const name of FS.readdir(dir)) {{
        if (name === '.' || name === '..' || name.endsWith('.tmp')) continue;
        if (FS.isFile(FS.stat(dir + '/' + name).mode))
          files[name] = FS.readFile(dir + '/' + name, {{encoding: 'utf8'}});
      }}
      return files;
    }})()""")


def stored_names(page):
    """The file names the browser's IndexedDB holds for the data folder."""
    return page.eval(f"""new Promise((done, failed) => {{
      const open = indexedDB.open('/persistent');
      open.onerror = () => failed(open.error);
      open.onsuccess = () => {{
        const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
        keys.onerror = () => failed(keys.error);
        keys.onsuccess = () => done(keys.result.filter(k => k.startsWith('{DATA_DIR}/'))
                                   .map(k => k.slice({len(DATA_DIR) + 1})));
      }};
    }})""")


def wait_kept(page):
    """Waits until every write has reached the browser's storage."""
    page.wait_for("saved data kept", "Module.persistentStorage.done > 0 && "
                  "!Module.persistentStorage.busy && !Module.persistentStorage.again", 60)


def follow_hero(page):
    """Notes the hero's position on every frame the browser draws, in window.heroTrack."""
    page.eval(f"""window.heroTrack = [];
      (function note() {{
        const o = Module.probe({{path: '{HERO}'}}).objects[0];
        if (o) window.heroTrack.push(o.position);
        requestAnimationFrame(note);
      }})()""")


def sound_setting(files):
    try:
        return json.loads(files.get("prefs.json", "{}")).get("string", {}).get("SoundStatus")
    except ValueError:
        return None


class Run:
    """The checks of one page test, each printed as it is made."""

    def __init__(self):
        self.results = []

    def check(self, name, ok, detail=""):
        self.results.append(bool(ok))
        print(f"{'PASS' if ok else 'FAIL'} {name}{': ' + detail if detail else ''}", flush=True)
        return ok

    def part(self, name, play, *args):
        """A part of the test; a page that breaks it fails it, with what was seen."""
        try:
            return play(*args)
        except Exception as error:
            self.check(name, False, str(error))
            return None


def put_aside_events(page):
    """Notes the page's focus and visibility changes, in window.asideEvents."""
    page.eval("""if (!window.asideEvents) {
        for (const kind of ['blur', 'focus'])
          window.addEventListener(kind, () => asideEvents.push(kind));
        document.addEventListener('visibilitychange',
                                  () => asideEvents.push(document.visibilityState));
      }
      window.asideEvents = [];""")


def key(page, name, code):
    for kind in ("rawKeyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", type=kind, key=name, code=name,
                  windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)


def paused(page):
    answer, button = page.probe(CONTINUE)
    return button["active"] and answer["timeScale"] == 0


def play_on(page):
    page.tap(CONTINUE)
    page.wait_shown(PAUSE_PANEL, False, 10)
    return not paused(page)


def sound_state(page):
    return page.eval("(() => { const a = Module.SDL2 && Module.SDL2.audioContext; "
                     "return a ? a.state : 'missing'; })()")


def pause_on_focus_loss(run, page):
    page.wait_shown(HELP, True)
    before = sound_state(page)
    page.tap(HELP_CLOSE)
    page.wait_shown(HELP, False, 10)
    run.check("a finger closes Level 1's help", True)
    # The browser holds the sound back until a gesture (no autoplay flag here).
    try:
        page.wait_for("the sound running", "Module.SDL2.audioContext.state === 'running'", 10)
    except RuntimeError:
        pass
    after = sound_state(page)
    run.check("the first finger starts the sound", before == "suspended" and after == "running",
              f"{before} before it, {after} after")
    page.pump(0.5)
    # The focus moves to a frame beside the game, as to a window over the page:
    # the game's window loses it and stays in view.
    put_aside_events(page)
    page.eval("""new Promise(done => {
      const frame = document.createElement('iframe');
      frame.style.cssText = 'position: fixed; width: 1px; height: 1px; border: 0';
      frame.srcdoc = '<p>elsewhere</p>';
      frame.onload = () => { frame.contentWindow.focus(); done(); };
      document.body.appendChild(frame);
    })""")
    page.wait_shown(CONTINUE, True, 15)
    events = page.eval("asideEvents")
    run.check("the level pauses when the page loses the focus",
              paused(page) and events == ["blur"], f"the page saw {events}")
    run.check("a finger on Continue plays on", play_on(page))


def play_with_fingers(run, page):
    follow_hero(page)
    knob = page.finger_at(KNOB)
    jump = page.finger_at(JUMP)
    pushed = (knob[0], knob[1] - 60)
    walked_from = page.eval("window.heroTrack.length")
    # One finger rests on the jump button, the thumb pushes the joystick up the screen
    # beside it, and the first finger lets go while the thumb holds: the hero walks
    # ahead and jumps. A button acts on its release, and few steps keep the hero short
    # of the first gap on a slow software renderer.
    try:
        page.touch("touchStart", {2: jump})
        page.touch("touchStart", {2: jump, 1: knob})
        page.touch("touchMove", {2: jump, 1: pushed})
        page.touch("touchEnd", {2: jump})
        page.wait_for("the jump", f"heroTrack.slice({walked_from}).some(p => p[1] > 0.5)", 15)
    finally:
        page.lift_all()
    page.hold(2)
    track = page.eval(f"window.heroTrack.slice({walked_from})")
    top = max(p[1] for p in track)
    ahead = track[-1][2] - track[0][2]
    run.check("two fingers at once: the hero walks ahead and jumps",
              top > 0.5 and ahead > 0.5, f"rose to {top:.2f} m, went {ahead:.1f} m ahead")


def pause_on_hidden_tab(run, page):
    # The focus is still beside the game: what the page sees now is the tab's hiding alone.
    page.pump(1)
    if page.shows(HELP):
        page.tap(HELP_CLOSE)
        page.wait_shown(HELP, False, 10)
    put_aside_events(page)
    other = page.call("Target.createTarget", url="about:blank")["targetId"]
    page.pump(0.5)
    page.call("Target.closeTarget", targetId=other)
    page.call("Page.bringToFront")
    page.wait_shown(CONTINUE, True, 15)
    events = page.eval("asideEvents")
    run.check("a hidden tab comes back paused",
              paused(page) and events[:1] == ["hidden"] and "blur" not in events,
              f"the page saw {events}")


def preference_kept(run, page, base):
    if not page.shows(PAUSE_PANEL):
        page.tap("PanelsCanvas/PauseButton")
        page.wait_shown(CONTINUE, True, 10)
    page.tap(SOUND)
    page.wait_for("the sound setting saved",
                  f"FS.readFile('{DATA_DIR}/prefs.json', {{encoding: 'utf8'}}).includes('OFF')", 10)
    wait_kept(page)
    before = saved_files(page)
    run.check("a finger switches the sound off, and the page keeps it",
              sound_setting(before) == "OFF" and "prefs.json" in stored_names(page),
              ", ".join(sorted(before)))

    open_page(page, base + "?--scene=Level1")
    page.pump(1)
    after = saved_files(page)
    kept = [name for name in before if after.get(name) == before[name]]
    run.check("after a reload the sound is still off and every saved file is read back",
              sound_setting(after) == "OFF" and len(kept) == len(before),
              f"{len(kept)} of {len(before)} files the same")
    print("screenshot", page.screenshot("web_reload.png"))


def damaged_file_kept_aside(run, page, base):
    page.eval(f"FS.writeFile('{DATA_DIR}/prefs.json', '{{\"string\": {{\"SoundStatus\": '); "
              "Module.persistData()")
    wait_kept(page)
    open_page(page, base + "?--scene=Level1")
    page.pump(1)
    wait_kept(page)
    files = saved_files(page)
    aside = [name for name in files if name.startswith("prefs.json.corrupt-")]
    stored = stored_names(page)
    run.check("a damaged preferences file is kept aside in the browser's storage and replaced",
              len(aside) == 1 and aside[0] in stored and sound_setting(files) is None and
              files.get(aside[0], "").startswith('{"string"'),
              f"files: {', '.join(sorted(files))}")


def speaks_browser_language(run, page, base):
    # A phone set to Russian: the help screen's first line reads in Russian.
    agent = page.call("Browser.getVersion")["userAgent"]
    page.call("Emulation.setUserAgentOverride", userAgent=agent, acceptLanguage="ru-RU,ru")
    try:
        open_page(page, base + "?--scene=Level1")
        page.wait_shown(HELP, True)
        lines = page.eval("Module.probe({name: 'FirstText'}).objects.map(o => o.text)")
    finally:
        page.call("Emulation.setUserAgentOverride", userAgent=agent, acceptLanguage="en-US,en")
    said = " ".join(line or "" for line in lines)
    run.check("the game speaks the browser's language",
              any("\u0400" <= c <= "\u04ff" for c in said), said)


def walkthrough_wins(run, page, base):
    # A walkthrough keeps its progress in a folder of its own unless told where.
    open_page(page, base + "?--walkthrough=/assets/Walkthroughs/Level1.json"
              f"&--data-dir={DATA_DIR}")
    line = page.wait_for(
        "walkthrough result",
        "(() => { const l = (window.walkthroughLines || []); return l.length && l[0]; })()",
        WALKTHROUGH_LIMIT_S)
    won = run.check("Level 1's walkthrough wins in the page",
                    line.startswith("walkthrough Level1.json: win"), line)
    page.pump(1)
    print("screenshot", page.screenshot("web_win.png"))
    stats = page.eval("Module.frameStats")
    if stats["frames"]:
        print(f"figure: {stats['frames']} frames, {stats['workMs'] / stats['frames']:.2f} ms "
              f"of work per frame in headless Chromium (software WebGL)")
    if not won:
        return
    wait_kept(page)
    progress = saved_files(page)
    open_page(page, base)
    after = saved_files(page)
    kept = [name for name in progress if after.get(name) == progress[name]]
    run.check("the win's progress is read back after a reload", bool(progress) and
              len(kept) == len(progress), f"{len(kept)} of {len(progress)} files the same")


def main():
    os.makedirs(SCREENS, exist_ok=True)
    run = Run()
    port = free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind",
                               "127.0.0.1", "--directory", BUILD],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    profile = tempfile.mkdtemp(prefix="vassenmoor-web-")
    browser = None
    try:
        browser, ws_url = start_browser(profile)
        page = Page(ws_url)
        base = f"http://127.0.0.1:{port}/vassenmoor.html"
        first = run.part("the page shows its first picture", open_page, page,
                         base + "?--scene=Level1")
        if first:
            run.check("the page loads and shows its first picture", True,
                      f"{first:.0f} ms after navigation")
            page.pump(1)
            print("screenshot", page.screenshot("web_start.png"))
            run.part("the level pauses on losing the focus", pause_on_focus_loss, run, page)
            run.part("fingers play Level 1", play_with_fingers, run, page)
            run.part("the level pauses on a hidden tab", pause_on_hidden_tab, run, page)
            run.part("a preference is kept", preference_kept, run, page, base)
            run.part("a damaged file is kept aside", damaged_file_kept_aside, run, page, base)
            run.part("the browser's language", speaks_browser_language, run, page, base)
            run.part("Level 1's walkthrough wins in the page", walkthrough_wins, run, page, base)
    except Exception as error:  # a browser that does not start is a failed check
        run.check("the page test ran to its end", False, str(error))
    finally:
        if browser:
            browser.terminate()
            browser.wait(timeout=30)
        server.terminate()
        server.wait(timeout=30)
        shutil.rmtree(profile, ignore_errors=True)
    passed = sum(run.results)
    print(f"{passed} passed, {len(run.results) - passed} failed")
    return 0 if passed == len(run.results) and run.results else 1


if __name__ == "__main__":
    sys.exit(main())
