#!/usr/bin/env python3
"""Writes the site of one build, every file that the page runs marked with it.

    mark_site.py PROGRAM_DIR TEMPLATE_DIR SITE_DIR FILE...

The build's mark is a digest of everything the site is made of: the
program as linked in PROGRAM_DIR (zandorix.js and .wasm), the page, its
service worker and the reader of the marks in TEMPLATE_DIR, and the other
FILEs of SITE_DIR (its manifest, icons and help file). Into SITE_DIR it
writes:
- zandorix.js, the glue, whose first statement names the build;
- zandorix.wasm, the module, with a last custom section "zandorix-build"
  holding it (a module ignores custom sections);
- index.html, the page, marked in its <html data-build>, and sw.js, the
  service worker, whose cache is named after the build and which keeps
  what the page fetches, the page, the program and its help file
  (@FILES@); both read the
  marks with marks.js, which takes the place of @MARKS@ in them. Their
  lines of comment (those that begin with //) are left out: they are for
  the reader of the source, not for every visit to download. (No string
  of theirs spans lines.)
"""
import hashlib
import os
import sys

PROGRAM = ["zandorix.js", "zandorix.wasm"]
# Fetched by the page beside the program, unmarked: the game plays without it.
HELP = "zandorix.hlp"
TEMPLATES = ["index.html", "sw.js", "marks.js"]
SECTION = b"zandorix-build"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    part = path + ".part"
    with open(part, "wb") as f:
        f.write(data)
    os.replace(part, path)


def without_comment_lines(text):
    return "".join(line for line in text.splitlines(keepends=True)
                   if not line.lstrip().startswith("//"))


def leb128(n):
    out = bytearray()
    while True:
        low, n = n & 0x7F, n >> 7
        out.append(low | 0x80 if n else low)
        if not n:
            return bytes(out)


def custom_section(name, payload):
    body = leb128(len(name)) + name + payload
    return b"\0" + leb128(len(body)) + body


def main():
    program_dir, template_dir, site_dir, *others = sys.argv[1:]
    program = {name: read(os.path.join(program_dir, name)) for name in PROGRAM}
    templates = {name: read(os.path.join(template_dir, name)).decode() for name in TEMPLATES}
    digest = hashlib.sha256()
    for name, data in [*program.items(), *((n, t.encode()) for n, t in templates.items()),
                       *((n, read(os.path.join(site_dir, n))) for n in others)]:
        digest.update(name.encode() + b"\0" + hashlib.sha256(data).digest())
    build = digest.hexdigest()[:16]
    mark = build.encode()

    write(os.path.join(site_dir, "zandorix.js"),
          b'var zandorixBuild="' + mark + b'";\n' + program["zandorix.js"])
    write(os.path.join(site_dir, "zandorix.wasm"),
          program["zandorix.wasm"] + custom_section(SECTION, mark))

    # The manifest and the icons are the browser's to fetch and keep, when
    # it shows or installs the site: the game needs none of them to play.
    cached = ["./"] + ["./" + name for name in PROGRAM + [HELP]]
    marks = templates["marks.js"].strip()
    for name, text in [("index.html", templates["index.html"]), ("sw.js", templates["sw.js"])]:
        text = (text.replace("@BUILD@", build).replace("@MARKS@", marks)
                .replace("@FILES@", ", ".join("'%s'" % f for f in cached)))
        write(os.path.join(site_dir, name), without_comment_lines(text).encode())


if __name__ == "__main__":
    main()
