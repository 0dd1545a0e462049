#!/usr/bin/env python3
"""Serves the built web page (build-web/site) on 127.0.0.1 until stopped.

Python's own static server, with the types the page needs whatever the
machine's MIME tables say (WebAssembly, JavaScript modules, SVG)."""

import functools
import http.server
import sys

site = sys.argv[1]
port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".mjs": "text/javascript",
        ".js": "text/javascript",
        ".svg": "image/svg+xml",
        ".gvl": "application/octet-stream",
    }


server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site))
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
