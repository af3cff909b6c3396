#!/usr/bin/env python3
"""Doxygen's filter for the Markdown pages: a link to a page that other work
is still writing (named on the command line, from docs/) becomes its plain
text while the page is not there, so the reference builds meanwhile.
Usage: pages-to-come.py DOCS_DIR PAGE... FILE"""
import re
import sys
from pathlib import Path

docs, pages, source = Path(sys.argv[1]), sys.argv[2:-1], Path(sys.argv[-1])
missing = {(docs / page).resolve() for page in pages if not (docs / page).exists()}


def unlink(match):
    target = (source.parent / match.group(2)).resolve()
    return match.group(1) if target in missing else match.group(0)


sys.stdout.write(re.sub(r"\[([^\]]+)\]\(([^)#\s]+\.md)\)", unlink, source.read_text(encoding="utf-8")))
