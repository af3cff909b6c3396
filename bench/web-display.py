#!/usr/bin/env python3
"""The windows' web page against the same programs on an X screen (Xvfb), in the
same run:
  click to answer   from a click to the program's answer drawn: in the page
                    (headless chromium, times taken by the page itself) and on
                    the screen (AWT's Robot clicks and watches the pixel)
  moving objects    10,000 squares moved every frame at 30 a second: the frames
                    the program makes a second with no display, on the screen,
                    and in the page, and the frames the page draws a second with
                    the bytes each took
  first picture     from opening the page to its first picture drawn

  bench/web-display.py [build directory] [clicks]

Needs chromium, chromedriver and python3-selenium; the screen rows need Xvfb.
Medians throughout."""

import os
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
clicks = int(sys.argv[2]) if len(sys.argv) > 2 else 31
os.environ["QOB_BUILD"] = build
os.environ["QOB_WEB_PROGRAMS"] = os.path.join(build, "bench", "web")
sys.path.insert(0, os.path.join(here, "..", "tests", "web"))
import browser  # noqa: E402
from webrun import Run, start_xvfb, wait_for  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402

WATCH = """
window.__qob = {first: null, frames: [], answers: [], down: null, colour: null};
document.addEventListener("qob-drawn", e => {
  const t = performance.now();
  if (!e.detail.parts) return;
  if (__qob.first === null) __qob.first = t;
  __qob.frames.push([t, e.detail.bytes]);
  const c = document.querySelector("canvas");
  const p = c.getContext("2d").getImageData(200, 150, 1, 1).data.join();
  if (__qob.down !== null && p !== __qob.colour) { __qob.answers.push(t - __qob.down); __qob.down = null; }
  __qob.colour = p;
});
document.addEventListener("pointerdown", () => { __qob.down = performance.now(); }, true);
"""


def page_figures(driver):
    figures = {}
    with Run("click-answer", env={"QOBDISPLAY": "web"}) as run:
        url = run.link()[0]
        firsts = []
        for _ in range(11):
            driver.get(url)
            firsts.append(wait_for(lambda: driver.execute_script("return __qob.first"), "the first picture"))
        figures["first picture in the page, ms"] = statistics.median(firsts)
        canvas = browser.window(driver, "Click answer")
        for i in range(clicks):
            ActionChains(driver).move_to_element(canvas).click().perform()
            wait_for(lambda: len(driver.execute_script("return __qob.answers")) > i, "the answer in the page")
            time.sleep(0.1)
        figures["click to answer in the page, ms"] = statistics.median(driver.execute_script("return __qob.answers"))
    return figures


def moving(env, driver=None, seconds=10):
    """The program's frames a second, and with a page the page's frames a second and bytes a frame."""
    with Run("moving-objects", env={"MOVING_SECONDS": str(seconds), **env}) as run:
        if driver:
            driver.get(run.link()[0])
            browser.window(driver, "Moving objects")
        status = run.exit_status(limit=seconds + 120)
        if status != 0:
            raise SystemExit("moving-objects failed: " + run.errors())
        program = float(run.output().split()[-1])
        if not driver:
            return program, None, None
        frames = driver.execute_script("return __qob.frames")
        # The frames of the middle of the run, without the first whole picture and the end.
        start, end = frames[0][0] + 1000, frames[0][0] + (seconds - 1) * 1000
        middle = [f for f in frames if start <= f[0] <= end]
        return program, len(middle) / ((end - start) / 1000), statistics.mean(f[1] for f in middle)


def screen_figures():
    server, display = start_xvfb()
    if not server:
        print("no Xvfb: the screen rows are left out")
        return {}
    figures = {}
    try:
        env = {"DISPLAY": display, "QOBCONSOLE": "terminal"}
        with Run("click-answer", env=env) as run:
            run.backend()
            time.sleep(3)
            answer = subprocess.run(["java", os.path.join(here, "web", "ScreenClick.java"), str(clicks)],
                                    env={**os.environ, "DISPLAY": display}, capture_output=True, text=True)
            if answer.returncode != 0:
                raise SystemExit("ScreenClick failed: " + answer.stderr)
            figures["click to answer on the screen, ms"] = float(answer.stdout)
        figures["moving objects, program frames/s on the screen"] = moving(env)[0]
    finally:
        server.kill()
        server.wait()
    return figures


def main():
    driver = browser.start()
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
        figures = page_figures(driver)
        program, drawn, size = moving({"QOBDISPLAY": "web"}, driver)
        figures["moving objects, program frames/s in the page"] = program
        figures["moving objects, frames/s drawn in the page"] = drawn
        figures["moving objects, bytes a frame sent to the page"] = size
    finally:
        driver.quit()
    figures["moving objects, program frames/s with no display"] = moving({"QOBDISPLAY": "none"})[0]
    figures.update(screen_figures())
    width = max(len(k) for k in figures)
    for name, value in figures.items():
        print("%-*s  %10.1f" % (width, name, value))


if __name__ == "__main__":
    main()
