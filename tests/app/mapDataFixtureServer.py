#!/usr/bin/env python3
"""HTTPS stand-in for the map-data web service, for the window tests.

GET /map/data/LAT/LNG answers with the bytes of the file REPLIES/LAT (LAT percent-decoded), or with
an empty body when there is no such file. These forms of LAT change that:
  holdN-NAME   waits N seconds, then answers with REPLIES/NAME
  drop         closes the connection without any answer (a failed request)
  statusN-NAME answers with the HTTP status N and the body REPLIES/NAME
  seq-NAME     a script: the k-th request for this path since REPLIES/NAME was written answers as
               line k of that file says (the last line again once the lines are used up), a line
               being "REPLY [STATUS [RETRY-AFTER]]": the body REPLIES/REPLY, the status (200 when not
               given) and a Retry-After header line whose value is the rest of the line, "date+N"
               standing for the HTTP date N seconds ahead
  dripheaders  answers with a head of 1,000 header lines, one byte a second (it would take hours)
  manyheaders  answers with a head of 100,000 header lines at once, and resets the connection after 10 s
  chunked-FORM-NAME  answers with REPLIES/NAME in two chunks, then: whole, the last chunk; nolast, nothing
               more; short, a third chunk announced as 100 bytes of which 3 follow (each then closes)
  nothttp      answers with bytes that are no HTTP reply (a first line with two spaces in it)
A file REPLIES/routes sends single points elsewhere: each of its lines "LAT/LNG NAME" makes a request for
that latitude and longitude (both percent-decoded, compared as text) answer as if NAME, any of the forms
above, had been its latitude.
GET /last-path answers with the raw path of the last /map/data request, as it arrived.
GET /request-log answers with one line per /map/data request so far, "START END PATH": the moments its
head had arrived and its answer had been sent (or its connection closed), in seconds on the server's
monotonic clock, and its raw path.
GET /request-count answers with the number of /map/data requests so far, in decimal.

Usage: mapDataFixtureServer.py --cert server.pem --key server.key --replies DIR --port-file FILE
                               [--untrusted-cert rogue.pem --untrusted-key rogue.key]
The port is chosen by the system and written to the port file once the server listens. With an
untrusted certificate (self-signed, in no store) a second listener answers the same over it; its port
goes to the file "untrusted.port" next to the port file, written first.
"""
import argparse
import email.utils
import http.server
import os
import re
import socket
import ssl
import struct
import threading
import time
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    last_path = b""
    request_count = 0
    request_log = []
    script_counts = {}
    lock = threading.Lock()

    def log_message(self, *args):
        pass

    def answer(self, body, status=200, retry_after=None):
        self.send_response(status)
        if retry_after is not None:
            self.send_header("Retry-After", retry_after)
        self.send_header("Content-Type", "text/plain; charset=GBK")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def header_lines(self, count, drip):
        head = b"HTTP/1.1 200 OK\r\n" + b"".join(b"X-Line-%d: %d\r\n" % (k, k) for k in range(count))
        head += b"Content-Length: 0\r\nConnection: close\r\n\r\n"
        self.close_connection = True
        try:
            if drip:
                for k in range(len(head)):
                    self.wfile.write(head[k:k + 1])
                    self.wfile.flush()
                    time.sleep(1)
            else:
                # The client's WinHTTP spends a quarter of an hour on so many lines, and goes on with them
                # after the scan has given up: a reset after 10 s ends that work, long after the bound.
                started = time.time()
                self.connection.settimeout(10)
                try:
                    self.wfile.write(head)
                    self.wfile.flush()
                except OSError:
                    pass  # not all of it was taken in time
                time.sleep(max(0.0, started + 10 - time.time()))
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.connection.close()
        except OSError:
            pass  # the client gave up

    def chunked_answer(self, form, name):
        path = os.path.join(self.server.replies, name)
        reply = b""
        if name and "/" not in name and os.path.isfile(path):
            with open(path, "rb") as f:
                reply = f.read()
        half = len(reply) // 2
        body = b"".join(b"%x\r\n%s\r\n" % (len(piece), piece) for piece in (reply[:half], reply[half:]) if piece)
        body += {"whole": b"0\r\n\r\n", "nolast": b"", "short": b"64\r\nabc"}[form]
        self.close_connection = True
        self.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=GBK\r\nTransfer-Encoding: chunked\r\n"
                         b"Connection: close\r\n\r\n" + body)

    def do_GET(self):
        if self.path == "/last-path":
            with Handler.lock:
                self.answer(Handler.last_path)
            return
        if self.path == "/request-log":
            with Handler.lock:
                self.answer("".join("%.3f %.3f %s\n" % entry for entry in Handler.request_log).encode("latin-1"))
            return
        if self.path == "/request-count":
            with Handler.lock:
                self.answer(str(Handler.request_count).encode())
            return
        if not self.path.startswith("/map/data/"):
            self.send_error(404)
            return
        started = time.monotonic()
        try:
            self.map_data()
        finally:
            with Handler.lock:
                Handler.request_log.append((started, time.monotonic(), self.path))

    def routed(self, segments):
        """The name that the routes file gives this request's point, or None."""
        if len(segments) < 2:
            return None
        point = urllib.parse.unquote(segments[0], encoding="latin-1") + "/" + \
            urllib.parse.unquote(segments[1], encoding="latin-1")
        try:
            with open(os.path.join(self.server.replies, "routes"), encoding="latin-1") as f:
                for line in f:
                    parts = line.split()
                    if len(parts) == 2 and parts[0] == point:
                        return parts[1]
        except OSError:
            pass
        return None

    def map_data(self):
        with Handler.lock:
            Handler.last_path = self.path.encode("latin-1", "replace")
            Handler.request_count += 1
        segments = self.path[len("/map/data/"):].split("/")
        name = urllib.parse.unquote(segments[0], encoding="latin-1")
        name = self.routed(segments) or name
        if name == "drop":
            self.close_connection = True
            self.connection.close()
            return
        chunked = re.fullmatch(r"chunked-(whole|nolast|short)-(.*)", name)
        if chunked:
            self.chunked_answer(chunked.group(1), chunked.group(2))
            return
        if name == "nothttp":
            self.close_connection = True
            self.wfile.write(b"\x16\x03\x01garbage not http\r\n\r\n")
            return
        if name in ("dripheaders", "manyheaders"):
            self.header_lines(100000 if name == "manyheaders" else 1000, name == "dripheaders")
            return
        held = re.fullmatch(r"hold(\d+)-(.*)", name)
        if held:
            time.sleep(int(held.group(1)))
            name = held.group(2)
        status = 200
        retry_after = None
        scripted = re.fullmatch(r"seq-(.*)", name)
        if scripted:
            name, status, retry_after = self.script_step(self.path, scripted.group(1))
        given = re.fullmatch(r"status(\d{3})-(.*)", name)
        if given:
            status = int(given.group(1))
            name = given.group(2)
        reply = b""
        path = os.path.join(self.server.replies, name)
        if name and "/" not in name and os.path.isfile(path):
            with open(path, "rb") as f:
                reply = f.read()
        self.answer(reply, status, retry_after)

    def script_step(self, path, script):
        """The reply name, status and Retry-After value of this request of a script."""
        lines = []
        written = None
        script_path = os.path.join(self.server.replies, script)
        if script and "/" not in script and os.path.isfile(script_path):
            written = os.stat(script_path).st_mtime_ns
            with open(script_path, encoding="utf-8") as f:
                lines = [line.strip() for line in f if line.strip()]
        # A script written anew starts from its first line again.
        key = (path, written)
        with Handler.lock:
            index = Handler.script_counts.get(key, 0)
            Handler.script_counts[key] = index + 1
        if not lines:
            return "", 200, None
        fields = lines[min(index, len(lines) - 1)].split(" ", 2)
        status = int(fields[1]) if len(fields) > 1 else 200
        retry_after = fields[2] if len(fields) > 2 else None
        ahead = re.fullmatch(r"date\+(\d+)", retry_after or "")
        if ahead:
            retry_after = email.utils.formatdate(time.time() + int(ahead.group(1)), usegmt=True)
        return fields[0], status, retry_after


def tls_server(replies, cert, key):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.replies = replies
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    return server


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--replies", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--untrusted-cert")
    parser.add_argument("--untrusted-key")
    args = parser.parse_args()

    def write_port(path, port):
        temporary = path + ".new"
        with open(temporary, "w") as f:
            f.write(str(port))
        os.replace(temporary, path)

    server = tls_server(args.replies, args.cert, args.key)
    os.makedirs(args.replies, exist_ok=True)
    if args.untrusted_cert:
        untrusted = tls_server(args.replies, args.untrusted_cert, args.untrusted_key)
        threading.Thread(target=untrusted.serve_forever, daemon=True).start()
        write_port(os.path.join(os.path.dirname(args.port_file) or ".", "untrusted.port"), untrusted.server_address[1])
    write_port(args.port_file, server.server_address[1])
    server.serve_forever()


if __name__ == "__main__":
    main()
