#!/usr/bin/env python3
"""Finishes the HTML reference Doxygen wrote into HTML_DIR.

The guide's pictures are linked from the Markdown as ../pictures/NAME.png,
as a code host shows them; they are copied beside the pages and the links
pointed there. Doxygen's own search finds names only, so every page gets a
second search box that finds the guide's pages by their words, from an
index of the text of every page made from Markdown. A link between the
pages that leads nowhere fails the build.
"""
import html
import json
import re
import shutil
import sys
from pathlib import Path

SEARCH_BOX = """<div id="guide-search">
<label for="guide-search-field">Search the guide</label>
<input id="guide-search-field" type="search" placeholder="a word: snapshot, QOBEVENTS ..." autocomplete="off"/>
<ul id="guide-search-results"></ul>
</div>
<script src="guide-search-index.js"></script>
<script src="guide-search.js"></script>
"""


def page_text(page):
    """The words a reader sees in a page's contents, without the menus."""
    body = page.split('<div class="contents">', 1)[-1]
    body = body.split("<!-- start footer part -->", 1)[0]
    body = re.sub(r"<script.*?</script>", " ", body, flags=re.S)
    body = re.sub(r"<[^>]+>", " ", body)
    return re.sub(r"\s+", " ", html.unescape(body)).strip()


def drop_dangling_summary_links(page):
    """Doxygen lists a class's private nested types in its summary line as
    "Classes" and then leaves the section out: the link goes nowhere."""
    anchors = set(re.findall(r'\bid="([^"]+)"', page))
    return re.sub(r'<a href="#([^"]+)">[^<]*</a> &#124;\n',
                  lambda link: link.group(0) if link.group(1) in anchors else "", page)


def broken_links(out):
    """Links between the pages, and to places in them, that lead nowhere."""
    anchors = {}
    for path in out.glob("*.html"):
        anchors[path.name] = set(re.findall(r'\b(?:id|name)="([^"]+)"', path.read_text(encoding="utf-8")))
    broken = []
    for name, _ in sorted(anchors.items()):
        for target in re.findall(r'href="([^"]*)"', (out / name).read_text(encoding="utf-8")):
            if re.match(r"[a-z]+:", target):
                continue
            file, _, anchor = target.partition("#")
            file = file or name
            if file.endswith(".html") and (file not in anchors or (anchor and anchor not in anchors[file])):
                broken.append("%s: %s" % (name, target))
            elif not file.endswith(".html") and not (out / file).exists():
                broken.append("%s: %s" % (name, target))
    return broken


def page_title(page):
    found = re.search(r'<div class="title">(.*?)</div>', page, re.S)
    title = found.group(1) if found else re.search(r"<title>(.*?)</title>", page, re.S).group(1)
    return html.unescape(re.sub(r"<[^>]+>", "", title)).strip()


def main():
    out, pictures, scripts = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    (out / "pictures").mkdir(exist_ok=True)
    for picture in pictures.glob("*.png"):
        shutil.copy(picture, out / "pictures" / picture.name)
    for script in ("guide-search.js", "guide-search.css"):
        shutil.copy(scripts / script, out / script)

    index = []
    for path in sorted(out.glob("*.html")):
        page = path.read_text(encoding="utf-8")
        page = re.sub(r'src="(?:\.\./)+pictures/', 'src="pictures/', page)
        page = drop_dangling_summary_links(page)
        if 'id="guide-search"' not in page:
            page = page.replace("<!-- end header part -->", "<!-- end header part -->\n" + SEARCH_BOX, 1)
            page = page.replace("</head>", '<link href="guide-search.css" rel="stylesheet" type="text/css"/>\n</head>', 1)
        path.write_text(page, encoding="utf-8")
        if path.name == "index.html" or path.name.startswith("md_"):
            index.append({"url": path.name, "title": page_title(page), "text": page_text(page).lower()})
    (out / "guide-search-index.js").write_text(
        "var guideSearchIndex = " + json.dumps(index, ensure_ascii=False) + ";\n", encoding="utf-8")
    broken = broken_links(out)
    for link in broken:
        print("a link that leads nowhere: " + link)
    sys.exit(1 if broken else 0)


main()
