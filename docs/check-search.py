#!/usr/bin/env python3
"""Opens the reference in headless chromium, as a reader would, and on its
main page, the index by task and a class page searches the guide for
"snapshot" and "QOBEVENTS": the page about running without a display, and
the one about testing graphics, must come up.
Usage: check-search.py HTML_DIR"""
import os
import sys
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

PAGES = ["index.html", "md_docs_guide_tasks.html", "classGRect.html"]
SEARCHES = {"snapshot": "Running without a display", "QOBEVENTS": "Testing a graphics program without a display"}


def main():
    html = Path(sys.argv[1]).resolve()
    options = webdriver.ChromeOptions()
    for argument in ("--headless", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync"):
        options.add_argument(argument)
    # Chromium will not start as root with its sandbox; every other user keeps it.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    browser = webdriver.Chrome(options=options)
    failures = []
    try:
        for page in PAGES:
            for word, title in SEARCHES.items():
                browser.get((html / page).as_uri())
                field = browser.find_element(By.ID, "guide-search-field")
                field.send_keys(word)
                try:
                    WebDriverWait(browser, 20).until(lambda b: any(
                        title in link.text for link in b.find_elements(By.CSS_SELECTOR, "#guide-search-results a")))
                except Exception:
                    found = [a.text for a in browser.find_elements(By.CSS_SELECTOR, "#guide-search-results a")]
                    failures.append("%s: \"%s\" found %s, not \"%s\"" % (page, word, found, title))
    finally:
        browser.quit()
    for failure in failures:
        print(failure)
    print("search: %d pages, %d failures" % (len(PAGES), len(failures)))
    sys.exit(1 if failures else 0)


main()
