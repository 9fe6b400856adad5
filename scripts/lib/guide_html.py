"""The authors' guide as one HTML page to read offline: tables, code blocks, and
headings with the same anchors as the repository's web view gives them, so that the
guide's links to its own sections work in the page. Needs Debian's python3-markdown.

    /usr/bin/python3 guide_html.py GUIDE.md OUT.html VERSION
"""
import html
import re
import sys

import markdown

STYLE = """
body { font-family: Segoe UI, Arial, sans-serif; max-width: 60em; margin: 2em auto; padding: 0 1em;
       line-height: 1.45; color: #222; }
code, pre { font-family: Consolas, monospace; background: #f3f3f3; }
pre { padding: .6em; overflow-x: auto; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #bbb; padding: .3em .5em; vertical-align: top; text-align: left; }
th { background: #eee; }
footer { margin-top: 3em; color: #777; font-size: .9em; }
"""


def slug(text: str, separator: str) -> str:
    """A heading's anchor as the repository's web view makes it: small letters,
    punctuation dropped, each blank a hyphen."""
    text = re.sub(r"[^\w\- ]", "", text.strip().lower())
    return text.replace(" ", separator)


def page(guide: str, version: str) -> str:
    converter = markdown.Markdown(extensions=["tables", "fenced_code", "toc"],
                                  extension_configs={"toc": {"slugify": slug}})
    body = converter.convert(guide)
    title = re.search(r"^# (.+)$", guide, re.M)
    title = html.escape(title.group(1) if title else "Kestrix")
    return (f'<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>{title}</title>\n'
            f"<style>{STYLE}</style>\n</head>\n<body>\n{body}\n"
            f"<footer>Kestrix {html.escape(version)}</footer>\n</body>\n</html>\n")


if __name__ == "__main__":
    source, target, version = sys.argv[1:4]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write(page(text, version))
