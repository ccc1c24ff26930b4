#!/usr/bin/env python3
"""Plays the browser build in headless Chromium on 127.0.0.1.

The page loads in a phone-sized view with touch emulation, shows its first
picture, plays Level 1's walkthrough in view to the win panel, and a save
written in that page load is read back after a reload. Screenshots land in
<build>/screens/. Prints figures (load to first picture, frame work time) and
ends with a "N passed, N failed" line.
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
        """Reads events for a while (the console lines)."""
        self.ws.settimeout(seconds)
        try:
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
            self.pump(0.5)
        raise RuntimeError(f"no {what} within {limit:.0f} s; console:\n" +
                           "\n".join(self.console[-30:]))


def start_browser(profile):
    port = free_port()
    chromium = shutil.which("chromium") or "chromium"
    args = [chromium, "--headless=new", "--use-gl=angle", "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
            "--autoplay-policy=no-user-gesture-required", f"--user-data-dir={profile}",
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


def main():
    os.makedirs(SCREENS, exist_ok=True)
    results = []

    def check(name, ok, detail=""):
        results.append(ok)
        print(f"{'PASS' if ok else 'FAIL'} {name}{': ' + detail if detail else ''}", flush=True)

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

        open_page(page, base + "?--walkthrough=/assets/Walkthroughs/Level1.json")
        first = page.wait_for("first picture",
                              "window.Module && Module.frameStats && Module.frameStats.firstFrameMs",
                              300)
        check("page loads and shows its first picture", True, f"{first:.0f} ms after navigation")
        page.pump(2)
        print("screenshot", page.screenshot("web_start.png"))

        line = page.wait_for(
            "walkthrough result",
            "(() => { const l = (window.walkthroughLines || []); return l.length && l[0]; })()",
            WALKTHROUGH_LIMIT_S)
        check("Level 1's walkthrough wins in the page", line.startswith("walkthrough Level1.json: win"),
              line)
        page.pump(1)
        print("screenshot", page.screenshot("web_win.png"))
        stats = page.eval("Module.frameStats")
        if stats["frames"]:
            print(f"figure: {stats['frames']} frames, {stats['workMs'] / stats['frames']:.2f} ms "
                  f"of work per frame in headless Chromium (software WebGL)")

        page.wait_for("saved data kept", "Module.persistentStorage.done > 0 && "
                      "!Module.persistentStorage.busy", 60)
        before = saved_files(page)
        check("the run wrote saved data", bool(before), ", ".join(sorted(before)))

        open_page(page, base)
        page.wait_for("first picture after reload",
                      "window.Module && Module.frameStats && Module.frameStats.firstFrameMs", 300)
        after = saved_files(page)
        kept = [name for name in before if after.get(name) == before[name]]
        check("saved data is read back after a reload", bool(before) and len(kept) == len(before),
              f"{len(kept)} of {len(before)} files the same")
        page.pump(2)
        print("screenshot", page.screenshot("web_reload.png"))
    except Exception as error:  # a broken page is a failed check, with what was seen
        check("the page test ran to its end", False, str(error))
    finally:
        if browser:
            browser.terminate()
            browser.wait(timeout=30)
        server.terminate()
        server.wait(timeout=30)
        shutil.rmtree(profile, ignore_errors=True)
    passed = sum(results)
    print(f"{passed} passed, {len(results) - passed} failed")
    return 0 if passed == len(results) and results else 1


if __name__ == "__main__":
    sys.exit(main())
