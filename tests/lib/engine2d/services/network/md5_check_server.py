#!/usr/bin/env python3
"""HTTP server of the request tests on 127.0.0.1 and an ephemeral port.

POST: checks the MD5 of the body (read by its Content-Length) against the request's
X-Expected-MD5 header; 200 "match ..." when they agree, else 422 "mismatch ...". Either answer
states the digest, the length and the transfer encoding it saw.
GET /requests: the number of requests served before this one.

Prints the port on the first line of standard output, then serves until standard input
closes or the time limit (first argument, seconds, default 120) passes.
"""

import hashlib
import http.server
import sys
import threading


class Md5CheckHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    served = 0

    def do_POST(self):
        length = self.headers.get("Content-Length")
        body = self.rfile.read(int(length)) if length is not None else b""
        digest = hashlib.md5(body).hexdigest()
        agrees = length is not None and digest == self.headers.get("X-Expected-MD5", "")
        encoding = self.headers.get("Transfer-Encoding", "identity")
        verdict = "match" if agrees else "mismatch"
        self.answer(200 if agrees else 422,
                    f"{verdict} md5 {digest} length {len(body)} encoding {encoding}")

    def do_GET(self):
        if self.path == "/requests":
            self.answer(200, str(Md5CheckHandler.served))
        else:
            self.answer(404, "not found")

    def answer(self, status, text):
        Md5CheckHandler.served += 1
        data = text.encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(data)
        self.close_connection = True

    def log_message(self, format, *args):
        pass


def main():
    limit = float(sys.argv[1]) if len(sys.argv) > 1 else 120.0
    server = http.server.HTTPServer(("127.0.0.1", 0), Md5CheckHandler)
    print(server.server_address[1], flush=True)
    serving = threading.Thread(target=server.serve_forever, daemon=True)
    serving.start()
    # Whichever comes first: the test closes our standard input, or the time runs out.
    waiting = threading.Thread(target=sys.stdin.read, daemon=True)
    waiting.start()
    waiting.join(limit)
    server.shutdown()
    server.server_close()


if __name__ == "__main__":
    main()
