#!/usr/bin/env python3
"""Serves the browser build's folder on a local port, with the two headers that make the page
cross-origin isolated (the worker's Atomics.wait and shared buffers need it), and two that keep
other sites from framing it and browsers from taking a file for another type than it is sent as.
A browser that takes gzip gets the files gzipped (made once for each version of a file)."""

import argparse
import functools
import gzip
import http.server
import io
import os
import sys
import threading


def accepts_gzip(header):
    """Whether an Accept-Encoding header takes gzip (a q of 0 refuses it)."""
    for part in (header or "").split(","):
        coding, _, params = part.strip().partition(";")
        if coding.strip().lower() in ("gzip", "*"):
            q = params.strip().lower()
            try:
                return not (q.startswith("q=") and float(q[2:]) == 0)
            except ValueError:
                return False
    return False


class GzippedFiles:
    """The gzipped bytes of the files served, by path, kept while the file stays as it was."""

    def __init__(self):
        self._lock = threading.Lock()
        self._kept = {}

    def get(self, path, stat):
        version = (stat.st_mtime_ns, stat.st_size)
        with self._lock:
            kept = self._kept.get(path)
        if kept and kept[0] == version:
            return kept[1]
        with open(path, "rb") as file:
            body = gzip.compress(file.read(), compresslevel=9, mtime=0)
        with self._lock:
            self._kept[path] = (version, body)
        return body


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}
    gzipped = GzippedFiles()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if not accepts_gzip(self.headers.get("Accept-Encoding")) or not os.path.isfile(path):
            return super().send_head()
        try:
            body = self.gzipped.get(path, os.stat(path))
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        # The page frames nothing, itself included.
        self.send_header("Content-Security-Policy", "frame-ancestors 'none'")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8014, help="0: any free port")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    handler = functools.partial(IsolatedHandler, directory=args.folder)
    # Only this machine: the page is for the player at it.
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as error:
        sys.exit(f"vortane: cannot serve on port {args.port}: {error.strerror} (choose another with --port N)")
    with server:
        server.verbose = not args.quiet
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            sys.exit(0)


if __name__ == "__main__":
    main()
