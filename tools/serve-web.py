#!/usr/bin/env python3
"""Serves the web build's site on 127.0.0.1 until killed.

    tools/serve-web.py [--port N] [DIR]

DIR is the site (build-web/site by default), N the port (8080 by default;
0 takes a free one). Once it listens, it prints its address on one line,
http://127.0.0.1:PORT/, and nothing more on standard output.
"""
import argparse
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # The types a browser insists on: compiled WebAssembly streams only as
    # application/wasm, and the manifest is read by its own type.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }

    # Every file is sent whole: a file replaced within the second of its last
    # send (a new build copied in) would pass for unchanged by its time.
    def send_head(self):
        del self.headers["If-Modified-Since"]
        return super().send_head()

    def end_headers(self):
        # Every load asks whether a file changed, so that a new build is seen.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser(description="Serve the web build's site on 127.0.0.1.")
    parser.add_argument("--port", type=int, default=8080, help="0 takes a free port")
    parser.add_argument("dir", nargs="?", default="build-web/site")
    args = parser.parse_args()
    handler = functools.partial(SiteHandler, directory=args.dir)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
