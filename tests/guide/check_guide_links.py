#!/usr/bin/env python3
"""Walks the rendered user guide from its contents page: every page of the guide is reached,
every link leads to a page or picture that exists, every picture exists and none is left unused,
and no link leaves the guide."""
import sys
from html.parser import HTMLParser
from pathlib import Path
from urllib.parse import urlsplit


class Links(HTMLParser):
    def __init__(self):
        super().__init__()
        self.pages, self.pictures = [], []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "a" and attrs.get("href"):
            self.pages.append(attrs["href"])
        if tag == "img" and attrs.get("src"):
            self.pictures.append(attrs["src"])


def main(folder):
    folder = Path(folder).resolve()
    faults, seen, used_pictures = [], set(), set()
    waiting = [folder / "index.html"]
    while waiting:
        page = waiting.pop()
        if page in seen:
            continue
        seen.add(page)
        if not page.is_file():
            faults.append(f"missing page {page.relative_to(folder)}")
            continue
        links = Links()
        links.feed(page.read_text(encoding="utf-8"))
        for href in links.pages:
            parts = urlsplit(href)
            if parts.scheme or parts.netloc:
                faults.append(f"{page.name}: a link leaves the guide: {href}")
            elif parts.path:
                waiting.append((page.parent / parts.path).resolve())
        for src in links.pictures:
            picture = (page.parent / src).resolve()
            used_pictures.add(picture)
            if not picture.is_file():
                faults.append(f"{page.name}: missing picture {src}")
    for page in sorted(folder.glob("*.html")):
        if page.resolve() not in seen:
            faults.append(f"no link leads to {page.name}")
    for picture in sorted((folder / "images").glob("*.png")):
        if picture.resolve() not in used_pictures:
            faults.append(f"no page shows images/{picture.name}")
    if len(seen) < 2:
        faults.append("the contents page links to no chapter")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
