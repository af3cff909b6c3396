#!/usr/bin/env python3
"""Renders every Markdown file of the tree with cmark-gfm, as a code host
renders it, and fails on what would show wrong there or in the reference:
attribute syntax such as {#name} left as text, link syntax left as text,
underscores eaten by emphasis, links within a page (a code host and the
reference name sections differently, so links go to whole pages), and
links or pictures whose file is not there.
Usage: check-markdown.py CMARK ROOT
PAGEs (relative to ROOT/docs) are being written elsewhere: links to them
are accepted while they are missing."""
import html
import re
import subprocess
import sys
from pathlib import Path


def markdown_files(root):
    for path in sorted(root.rglob("*.md")):
        parts = path.relative_to(root).parts
        if not any(p.startswith(".") or p.startswith("build") for p in parts):
            yield path


def visible_text(rendered):
    """The text a reader sees, code left out."""
    text = re.sub(r"<pre.*?</pre>", " ", rendered, flags=re.S)
    text = re.sub(r"<code>.*?</code>", " ", text, flags=re.S)
    text = re.sub(r"<!--.*?-->", " ", text, flags=re.S)
    return html.unescape(re.sub(r"<[^>]+>", " ", text))


def prose(source):
    """The source without code, comments and link targets."""
    text = re.sub(r"^```.*?^```", " ", source, flags=re.S | re.M)
    text = re.sub(r"<!--.*?-->", " ", text, flags=re.S)
    text = "\n".join(line for line in text.split("\n") if not line.startswith("    "))
    text = re.sub(r"(`+).*?\1", " ", text, flags=re.S)
    text = re.sub(r"\]\([^)]*\)", "]", text)
    return re.sub(r"<https?://[^>]*>", " ", text)


def check(cmark, path):
    source = path.read_text(encoding="utf-8")
    rendered = subprocess.run([cmark, "--unsafe", "-e", "table", "-e", "autolink", str(path)],
                              check=True, capture_output=True, text=True).stdout
    text = visible_text(rendered)
    problems = []
    for raw in ("{#", "]("):
        if raw in text:
            problems.append('"%s" shows as text' % raw)
    lost = prose(source).count("_") - text.count("_")
    if lost > 0:
        problems.append("%d underscore(s) taken as emphasis: put such text in `code`" % lost)
    for kind, target in re.findall(r'<(?:a|img)\b[^>]*?\b(href|src)="([^"]*)"', rendered):
        target = html.unescape(target)
        if re.match(r"[a-z]+:", target):
            continue
        if "#" in target:
            problems.append("%s: a link to a section; link to the page" % target)
            continue
        file = (path.parent / target).resolve()
        if not file.exists():
            problems.append("%s: no such file" % target)
    return ["%s: %s" % (path, p) for p in problems]


def main():
    cmark, root = sys.argv[1], Path(sys.argv[2]).resolve()
    problems = []
    count = 0
    for path in markdown_files(root):
        problems += check(cmark, path)
        count += 1
    for problem in problems:
        print(problem)
    print("%d Markdown files, %d problems" % (count, len(problems)))
    sys.exit(1 if problems or count == 0 else 0)


main()
