"""A headless chromium driven through chromedriver, and what the page shows in it."""

import base64
import os
import shutil
import sys
import time

from webrun import png_pixels, wait_for

SKIP = 77


def start():
    """A headless browser; without chromium, its driver or selenium the test run ends as skipped."""
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        print("skipped: python3-selenium is not installed")
        sys.exit(SKIP)
    binary = shutil.which("chromium") or shutil.which("chromium-browser")
    driver = shutil.which("chromedriver")
    if not binary or not driver:
        print("skipped: no chromium and chromedriver on the command path")
        sys.exit(SKIP)
    options = webdriver.ChromeOptions()
    options.binary_location = binary
    for argument in ("--headless=new", "--window-size=1400,1000", "--force-device-scale-factor=1",
                     "--disable-gpu", "--no-first-run"):
        options.add_argument(argument)
    # Chromium's sandbox refuses to run as root.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service(executable_path=driver), options=options)


def window(driver, title):
    """The canvas of the window whose title begins with the text, once the page shows it."""
    def find():
        return driver.execute_script(
            "for (const box of document.querySelectorAll('.window')) {"
            "  if (box.querySelector('.title').textContent.startsWith(arguments[0])) return box.querySelector('canvas');"
            "} return null;", title)
    return wait_for(find, "the window \"%s\" in the page" % title)


def title(driver, canvas):
    return driver.execute_script("return arguments[0].parentElement.querySelector('.title').textContent", canvas)


def settled(driver, quiet=0.6):
    """Waits until the page has had no news for a while: the picture stands."""
    last, since = None, time.monotonic()

    def still():
        nonlocal last, since
        seq = driver.execute_script("return document.body.dataset.seq || ''")
        if seq != last:
            last, since = seq, time.monotonic()
        return seq and time.monotonic() - since >= quiet
    wait_for(still, "the page to stand still")


def pixels(driver, canvas):
    """(width, height, rows of r, g, b bytes) of what the canvas shows."""
    url = driver.execute_script("return arguments[0].toDataURL('image/png')", canvas)
    return png_pixels(base64.b64decode(url.split(",", 1)[1]))


def pixel(driver, canvas, x, y):
    return tuple(driver.execute_script(
        "return Array.from(arguments[0].getContext('2d').getImageData(arguments[1], arguments[2], 1, 1).data"
        ".slice(0, 3))", canvas, x, y))


def close(driver, canvas):
    driver.execute_script("arguments[0].parentElement.querySelector('.close').click()", canvas)


def status(driver):
    return driver.execute_script("const s = document.getElementById('status'); return [s.className, s.textContent]")
