#!/usr/bin/env python3
"""Serves the web build's site as a static web host does, until killed.

    tools/serve-web.py [--port N] [--lan] [DIR]

DIR is the site (build-web/site by default), N the port (8080 by default;
0 takes a free one). Files go out compressed (brotli where this Python has
the brotli module, else gzip) to a browser that accepts it, each with an
ETag of its contents, and a request that names the ETag it holds is
answered 304 Not Modified.

It listens on 127.0.0.1 and, once it does, prints its address on one line,
http://127.0.0.1:PORT/, and nothing more on standard output. With --lan it
listens on every address of the machine and prints one line for each of
its network addresses instead, to open the game from a phone on the same
network; anyone on that network can then reach it. A port that cannot be
taken (another program has it) ends it with a sentence and exit status 2.
"""
import argparse
import errno
import functools
import gzip
import hashlib
import http.server
import mimetypes
import os
import socket
import sys
import threading

try:
    import brotli
except ImportError:
    brotli = None

# What is worth compressing: everything but the PNG icons, which are
# compressed already.
COMPRESSIBLE = {"text/html", "text/javascript", "text/css", "application/wasm",
                "application/manifest+json", "application/json", "application/octet-stream",
                "image/svg+xml", "text/plain"}

ENCODERS = {"gzip": lambda data: gzip.compress(data, 9, mtime=0)}
if brotli:
    ENCODERS["br"] = lambda data: brotli.compress(data, quality=11)


def accepted(header):
    """The encodings an Accept-Encoding header allows (q > 0), lower case."""
    encodings = set()
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            encodings.add(name.strip().lower())
    return encodings


class Encoded:
    """Compressed copies of files, made once per content and encoding."""

    def __init__(self):
        self._lock = threading.Lock()
        self._copies = {}

    def warm(self, folder):
        """Compresses every file of `folder` that is worth it, as a host that
        keeps compressed copies beside its files has them before the first
        request."""
        for root, _, names in os.walk(folder):
            for name in names:
                path = os.path.join(root, name)
                if content_type(path) not in COMPRESSIBLE:
                    continue
                with open(path, "rb") as f:
                    data = f.read()
                digest = fingerprint(data)
                for encoding in ENCODERS:
                    self.get(digest, encoding, data)

    def get(self, digest, encoding, data):
        key = (digest, encoding)
        with self._lock:
            copy = self._copies.get(key)
        if copy is None:
            copy = ENCODERS[encoding](data)
            with self._lock:
                self._copies[key] = copy
        return copy


# The types a browser insists on: compiled WebAssembly streams only as
# application/wasm, and the manifest is read by its own type.
TYPES = {
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".js": "text/javascript",
    ".html": "text/html",
    ".png": "image/png",
}


def content_type(path):
    return (TYPES.get(os.path.splitext(path)[1].lower()) or mimetypes.guess_type(path)[0]
            or "application/octet-stream")


def fingerprint(data):
    return hashlib.sha256(data).hexdigest()[:20]


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # Connections stay open between requests, as a browser expects of a host.
    protocol_version = "HTTP/1.1"

    def __init__(self, *args, encoded, **kwargs):
        self.encoded = encoded
        super().__init__(*args, **kwargs)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, "index.html")
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError:
            self.send_error(404, "File not found")
            return None
        ctype = content_type(path)
        encoding = self.encoding_for(ctype)
        # The ETag names the contents, never a time: a file replaced within
        # the second of its last send is a new file.
        digest = fingerprint(data)
        etag = '"%s%s"' % (digest, "-" + encoding if encoding else "")
        if etag in self.etags_held():
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_vary(ctype)
            self.end_headers()
            return None
        if encoding:
            data = self.encoded.get(digest, encoding, data)
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(data)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("ETag", etag)
        self.send_vary(ctype)
        self.end_headers()
        return Body(data)

    def encoding_for(self, ctype):
        if ctype not in COMPRESSIBLE:
            return None
        wanted = accepted(self.headers.get("Accept-Encoding"))
        for encoding in ("br", "gzip"):
            if encoding in ENCODERS and encoding in wanted:
                return encoding
        return None

    def send_vary(self, ctype):
        if ctype in COMPRESSIBLE:
            self.send_header("Vary", "Accept-Encoding")

    def etags_held(self):
        header = self.headers.get("If-None-Match") or ""
        return {tag.strip().removeprefix("W/") for tag in header.split(",")}

    def end_headers(self):
        # Every load asks whether a file changed (a 304 when not), so that a
        # new build is seen.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


class Body:
    """A file's bytes, as send_head hands them to copyfile."""

    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


class DualStackServer(http.server.ThreadingHTTPServer):
    """Listens on every IPv4 and IPv6 address of the machine."""

    address_family = socket.AF_INET6

    def server_bind(self):
        self.socket.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_V6ONLY, 0)
        super().server_bind()


def lan_addresses():
    """The machine's IPv4 addresses other than loopback (Linux)."""
    import fcntl
    import struct

    SIOCGIFADDR = 0x8915
    found = []
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        for _, name in socket.if_nameindex():
            try:
                answer = fcntl.ioctl(probe.fileno(), SIOCGIFADDR,
                                     struct.pack("256s", name.encode()[:15]))
            except OSError:
                continue  # no IPv4 address
            address = socket.inet_ntoa(answer[20:24])
            if not address.startswith("127.") and address not in found:
                found.append(address)
    return found


def open_server(port, lan, handler):
    """The listening server; exits with a sentence when the port cannot be taken."""
    try:
        if lan:
            return DualStackServer(("::", port), handler)
        return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            why = "another program is listening on it"
        elif e.errno == errno.EACCES:
            why = "this user may not listen on it"
        else:
            why = e.strerror
        sys.stderr.write("serve-web.py: cannot serve on port %d: %s. Choose another port with "
                         "--port N (make serve-web PORT=N).\n" % (port, why))
        sys.exit(2)


def main():
    parser = argparse.ArgumentParser(description="Serve the web build's site as a static host does.")
    parser.add_argument("--port", type=int, default=8080, help="0 takes a free port")
    parser.add_argument("--lan", action="store_true",
                        help="serve on the machine's network addresses, not only on 127.0.0.1")
    parser.add_argument("dir", nargs="?", default="build-web/site")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.stderr.write("serve-web.py: %s holds no site (no index.html); build it with make web.\n"
                         % args.dir)
        sys.exit(2)
    encoded = Encoded()
    encoded.warm(args.dir)
    handler = functools.partial(SiteHandler, directory=args.dir, encoded=encoded)
    with open_server(args.port, args.lan, handler) as server:
        port = server.server_address[1]
        if args.lan:
            sys.stderr.write(
                "serve-web.py: serving on every network address of this machine: anyone on its "
                "networks can open the game. A browser keeps the game for offline play (its "
                "service worker) only from 127.0.0.1 or https://, so a phone plays it online.\n")
            for address in lan_addresses():
                print("http://%s:%d/" % (address, port))
            print("http://127.0.0.1:%d/" % port, flush=True)
        else:
            print("http://127.0.0.1:%d/" % port, flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
