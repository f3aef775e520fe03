#!/usr/bin/env python3
"""Local HTTP, HTTPS and proxy servers for the web request tests (Python standard library only).

    testserver.py STATE_DIR

Makes a test CA and certificates with openssl in STATE_DIR, listens on free ports of localhost and
writes "name port" lines to STATE_DIR/servers.txt once every listener is ready:

  http       plain HTTP origin server (the routes below)
  https      the same over TLS, certificate for DNS:localhost signed by the test CA (ca.der)
  revocable  the same as https, with a certificate that names the CA's (empty) CRL at http://localhost:PORT/ca.crl
  untrusted  the same over TLS with a self-signed certificate that no store trusts
  stranger   the same over TLS with a certificate for localhost by a CA that no store trusts
  expired    the same over TLS with a certificate for localhost by the test CA that ran out in 2020
  otherhost  the same over TLS with a certificate by the test CA for another host (other.invalid)
  silent     accepts connections and never answers (over HTTPS: a handshake that is never answered)
  stalled    takes a TLS handshake's opening message, sends the first half of its answer, then nothing
  hangup     takes what the client sends first (a TLS handshake's opening message), then closes
  rawtls     HTTPS with the test CA's certificate for localhost, whose replies break the TLS stream itself
             (RAW_TLS_REPLIES, by path)
  refused    a port on which nothing listens
  proxy      forward proxy (absolute-URI requests and CONNECT), no credentials
  authproxy  the same, requiring Basic "puser:ppass" (407 otherwise)

Routes of the origin servers (query values are percent-decoded to bytes; "+" stays "+"):
  / and /echo...     200, the body is the raw request exactly as received (request line, header lines, body)
  /respond?code=&reason=&h=Name:%20value&...&body=[&reset]   a scripted response; h may repeat; with
                     reset the connection ends with a TCP reset half a second after it
  /redirect?to=URL   302 Found with Location: URL
  /auth              200 "welcome" with Basic "user:pass", else 401 with WWW-Authenticate
  /page/NAME         an HTML page in some character set (see PAGES)
  /ca.crl            the test CA's (empty) certificate revocation list, DER
  /proxylog          what the proxies saw, one line per request: "METHOD TARGET auth=yes|no"
  /headers?lines=N&rate=R   a 200 response whose head holds N header lines "X-Line-K: K" (then a body "ok");
                     with rate the head goes out R bytes a second, one byte at a time
  /stream?send=N&length=L&chunked&rate=R&end=close|reset|badchunk&hold=S   a body of N bytes of "x" (N=-1:
                     without end), after a pause of S seconds; with length, Content-Length: L is declared
                     (whatever N is); with chunked it goes out in chunks (64 KiB, or one byte each with
                     rate) and ends with the last chunk unless end says otherwise; with rate, R bytes a
                     second; nolast leaves the last chunk out. end=close closes after the bytes (the
                     default), reset ends with a TCP reset after it, badchunk sends a chunk-size line that
                     is no number and closes.
  /chunks?form=NAME  200 with a body in chunks of the form NAME (CHUNK_FORMS), then the connection closes
  /raw?reply=BYTES   BYTES exactly as they are, instead of any HTTP response, then the connection closes
Every response carries Connection: close. The process ends by itself after an hour.
"""
import base64
import os
import select
import socket
import socketserver
import ssl
import struct
import subprocess
import sys
import threading
import time
import urllib.parse

STATE = sys.argv[1] if len(sys.argv) > 1 else "."
PROXY_LOG = []
LOCK = threading.Lock()

META_UTF8 = '<html><head><meta http-equiv="Content-Type" content="text/html; charset="utf-8"><title>t</title></head>'
PAGES = {
    # name: (bytes of the page)
    "utf8": ('<html><head><meta charset="utf-8"></head><body>扫描开始，请耐心等待...</body></html>').encode("utf-8"),
    "utf8upper": ('<HTML><HEAD><META CHARSET=UTF-8></HEAD><BODY>精灵</BODY></HTML>').encode("utf-8"),
    "big5": ('<html><head><meta http-equiv="Content-Type" content="text/html; charset=big5"></head>'
             '<body>繁體中文測試</body></html>').encode("big5"),
    "shiftjis": ('<html><head><meta charset="shift_jis"></head><body>日本語のテキスト</body></html>').encode("shift_jis"),
    "euckr": ('<html><head><meta charset="euc-kr"></head><body>한국어 OK</body></html>').encode("euc-kr"),
    "koi8r": ('<html><head><meta charset="koi8-r"></head><body>Привет</body></html>').encode("koi8_r"),
    "gbk": ('<html><head><meta charset="gbk"></head><body>中文</body></html>').encode("gbk"),
    "unknown": ('<html><head><meta charset="x-no-such-set"></head><body>中文</body></html>').encode("utf-8"),
    "late": ('<html><head><!--' + "x" * 1100 + '--><meta charset="utf-8"></head><body>中文</body></html>').encode("utf-8"),
    "broken": ('<html><head><meta\ncharset="utf-8"></head><body>中文</body></html>').encode("utf-8"),
    "spaced": ('<html><head><meta charset = "utf-8"></head><body>中文</body></html>').encode("utf-8"),
    "zero": ('<html><head><meta charset="utf-8"></head><body>前\0后</body></html>').encode("utf-8"),
}


# The bytes of a body sent in chunks, after the head; the connection closes after them. The first ones
# are correct, the others broken.
CHUNK_FORMS = {
    "good": b"5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n",
    "extension": b"5;name=value\r\nhello\r\n6\r\n world\r\n0\r\n\r\n",
    "trailer": b"5\r\nhello\r\n6\r\n world\r\n0\r\nX-Trailer: 1\r\n\r\n",
    "hexletters": b"B\r\nhello world\r\n0\r\n\r\n",
    "leadingzeros": b"0005\r\nhello\r\n0006\r\n world\r\n000\r\n\r\n",
    "notrailerend": b"5\r\nhello\r\n6\r\n world\r\n0\r\n",  # the last chunk, its blank line left out
    # A chunk-size line that is no hexadecimal number, after a chunk, or first.
    "nothex": b"5\r\nhello\r\nzz\r\nnot a chunk\r\n",
    "nothexfirst": b"zz\r\nhello\r\n0\r\n\r\n",
    "nothexcut": b"5\r\nhello\r\nzz",
    # A negative size, and one too large for 64 bits, each followed by fewer bytes than it says.
    "negative": b"5\r\nhello\r\n-5\r\nabc",
    "overflow": b"5\r\nhello\r\nffffffffffffffff\r\nabc",
    # A chunk announced longer than what follows it.
    "short": b"5\r\nhello\r\n10\r\nabc",
    # The body ends before its last chunk: after a chunk, inside a size line, before any chunk.
    "nolast": b"5\r\nhello\r\n6\r\n world\r\n",
    "cutsize": b"5\r\nhello\r\n6",
    "nochunks": b"",
}


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, cwd=STATE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def write_state(name, text):
    with open(os.path.join(STATE, name), "w") as f:
        f.write(text)


def sign_by_test_ca(csr, name, extensions):
    """NAME.pem: the request CSR signed by the test CA for 30 days, with the extensions given."""
    write_state(name + ".ext", extensions)
    openssl("x509", "-req", "-in", csr, "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
            "-out", name + ".pem", "-days", "30", "-extfile", name + ".ext")


SERVER_EXTENSIONS = "extendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n"


def make_certificates():
    if os.path.exists(os.path.join(STATE, "server.pem")):
        return
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "30",
            "-subj", "/CN=Vantelo Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("x509", "-in", "ca.pem", "-outform", "DER", "-out", "ca.der")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr",
            "-subj", "/CN=localhost")
    sign_by_test_ca("server.csr", "server", "subjectAltName=DNS:localhost\n" + SERVER_EXTENSIONS)
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "rogue.key", "-out", "rogue.pem",
            "-days", "30", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost")


def make_refused_certificates():
    """Certificates by the test CA that a client must refuse all the same: one out of date, one for
    another host."""
    if os.path.exists(os.path.join(STATE, "expired.pem")):
        return
    # "openssl x509" cannot date a certificate in the past; "openssl ca" can.
    write_state("issue.cnf", "[ca]\ndefault_ca = issue\n[issue]\ndatabase = issued.txt\nnew_certs_dir = .\n"
                "serial = issued.srl\ndefault_md = sha256\npolicy = anything\nunique_subject = no\n"
                "[anything]\ncommonName = supplied\n")
    write_state("issued.txt", "")
    write_state("issued.srl", "1000\n")
    openssl("ca", "-config", "issue.cnf", "-batch", "-notext", "-in", "server.csr", "-cert", "ca.pem", "-keyfile",
            "ca.key", "-startdate", "20200101000000Z", "-enddate", "20200201000000Z", "-extfile", "server.ext",
            "-out", "expired.pem")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", "otherhost.key", "-out", "otherhost.csr",
            "-subj", "/CN=other.invalid")
    sign_by_test_ca("otherhost.csr", "otherhost", "subjectAltName=DNS:other.invalid\n" + SERVER_EXTENSIONS)


def make_stranger_certificate():
    """stranger.pem: a certificate for localhost signed by a CA of its own, which no store trusts (the
    chain then ends before any root, as for a server whose authority was never trusted)."""
    if os.path.exists(os.path.join(STATE, "stranger.pem")):
        return
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "stranger-ca.key", "-out", "stranger-ca.pem",
            "-days", "30", "-subj", "/CN=Stranger CA", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("x509", "-req", "-in", "server.csr", "-CA", "stranger-ca.pem", "-CAkey", "stranger-ca.key",
            "-CAcreateserial", "-out", "stranger.pem", "-days", "30", "-extfile", "server.ext")


def header_lines(wfile, values):
    """A head of many header lines, at once or dripped one byte at a time."""
    lines = int(values.get("lines", b"1"))
    rate = float(values.get("rate", b"0"))
    head = b"HTTP/1.1 200 OK\r\n" + b"".join(b"X-Line-%d: %d\r\n" % (k, k) for k in range(lines))
    head += b"Content-Length: 2\r\nConnection: close\r\n\r\nok"
    try:
        if rate:
            for k in range(len(head)):
                wfile.write(head[k:k + 1])
                wfile.flush()
                time.sleep(1 / rate)
        else:
            wfile.write(head)
            wfile.flush()
    except OSError:
        pass  # the client went away


def make_revocable_certificate(http_port):
    """A certificate for localhost that names a CRL on the plain HTTP server, and that (empty) CRL."""
    sign_by_test_ca("server.csr", "revocable", "subjectAltName=DNS:localhost\n" + SERVER_EXTENSIONS +
                    "crlDistributionPoints=URI:http://localhost:%d/ca.crl\n" % http_port)
    write_state("ca.cnf", "[ca]\ndefault_ca = test\n[test]\ndatabase = index.txt\ncrlnumber = crlnumber\n"
                "default_md = sha256\ndefault_crl_days = 30\n")
    write_state("index.txt", "")
    write_state("crlnumber", "01\n")
    openssl("ca", "-config", "ca.cnf", "-gencrl", "-keyfile", "ca.key", "-cert", "ca.pem", "-out", "ca.crl.pem")
    openssl("crl", "-in", "ca.crl.pem", "-outform", "DER", "-out", "ca.crl")


def read_request(rfile):
    """The raw request bytes and its parts: (raw, method, target, headers as (name, value) list, body)."""
    line = rfile.readline(65537)
    if not line:
        return None
    raw = line
    headers = []
    while True:
        h = rfile.readline(65537)
        raw += h
        if h in (b"\r\n", b"\n", b""):
            break
        name, _, value = h.decode("latin-1").partition(":")
        headers.append((name.strip(), value.strip()))
    length = 0
    for name, value in headers:
        if name.lower() == "content-length":
            length = int(value)
    body = rfile.read(length) if length else b""
    raw += body
    parts = line.decode("latin-1").split()
    method, target = (parts + ["", ""])[:2]
    return raw, method, target, headers, body


def header(headers, wanted):
    for name, value in headers:
        if name.lower() == wanted.lower():
            return value
    return None


def query_values(target):
    query = target.partition("?")[2]
    values = []
    for item in query.split("&") if query else []:
        key, _, value = item.partition("=")
        values.append((key, urllib.parse.unquote_to_bytes(value)))
    return values


def respond(wfile, method, code, reason, lines, body):
    out = b"HTTP/1.1 %d %s\r\n" % (code, reason)
    for line in lines:
        out += line + b"\r\n"
    if not any(line.lower().startswith(b"content-length:") for line in lines):
        out += b"Content-Length: %d\r\n" % len(body)
    out += b"Connection: close\r\n\r\n"
    if method != "HEAD":
        out += body
    wfile.write(out)
    wfile.flush()


def stream(connection, wfile, values):
    send = int(values.get("send", b"0"))
    chunked = "chunked" in values
    rate = int(values.get("rate", b"0"))
    end = values.get("end", b"close")
    time.sleep(float(values.get("hold", b"0")))
    head = b"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
    if "length" in values:
        head += b"Content-Length: " + values["length"] + b"\r\n"
    if chunked:
        head += b"Transfer-Encoding: chunked\r\n"
    wfile.write(head + b"Connection: close\r\n\r\n")
    wfile.flush()
    piece = 1 if rate else 65536
    sent = 0
    try:
        while send < 0 or sent < send:
            size = piece if send < 0 else min(piece, send - sent)
            data = b"x" * size
            wfile.write(b"%x\r\n%s\r\n" % (size, data) if chunked else data)
            wfile.flush()
            sent += size
            if rate:
                time.sleep(size / rate)
        if end == b"badchunk":
            wfile.write(b"zz\r\nnot a chunk\r\n")
        elif chunked and end == b"close" and "nolast" not in values:
            wfile.write(b"0\r\n\r\n")
        wfile.flush()
        if end == b"reset":
            # Time for the client to take the bytes in, even on a busy machine: a reset that arrives
            # with bytes unread makes the kernel drop them.
            time.sleep(2)
            connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            connection.close()
    except OSError:
        pass  # the client went away


def chunks(wfile, form):
    wfile.write(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + CHUNK_FORMS[form])
    wfile.flush()


class Origin(socketserver.StreamRequestHandler):
    def handle(self):
        request = read_request(self.rfile)
        if request is None:
            return
        raw, method, target, headers, body = request
        # A request that came through a proxy tunnel may carry the absolute form of the URL.
        path = urllib.parse.urlsplit(target).path if "://" in target else target.partition("?")[0]
        if path == "/" or path.startswith("/echo"):
            respond(self.wfile, method, 200, b"OK", [b"Content-Type: application/octet-stream"], raw)
        elif path == "/respond":
            values = query_values(target)
            code = int(next((v for k, v in values if k == "code"), b"200"))
            reason = next((v for k, v in values if k == "reason"), b"OK")
            lines = [v for k, v in values if k == "h"]
            respond(self.wfile, method, code, reason, lines, next((v for k, v in values if k == "body"), b""))
            if any(k == "reset" for k, v in values):
                # Ends the connection with a reset instead of an orderly close. The pause lets the client
                # take in the bytes first: a reset that arrives with them unread makes the kernel drop them.
                self.wfile.flush()
                time.sleep(0.5)
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.connection.close()
        elif path == "/redirect":
            to = next((v for k, v in query_values(target) if k == "to"), b"/echo")
            respond(self.wfile, method, 302, b"Found", [b"Location: " + to], b"moving")
        elif path == "/auth":
            expected = "Basic " + base64.b64encode(b"user:pass").decode()
            if header(headers, "Authorization") == expected:
                respond(self.wfile, method, 200, b"OK", [], b"welcome")
            else:
                respond(self.wfile, method, 401, b"Unauthorized", [b'WWW-Authenticate: Basic realm="test"'],
                        b"denied")
        elif path.startswith("/page/") and path[6:] in PAGES:
            respond(self.wfile, method, 200, b"OK", [b"Content-Type: text/html"], PAGES[path[6:]])
        elif path == "/ca.crl":
            with open(os.path.join(STATE, "ca.crl"), "rb") as f:
                respond(self.wfile, method, 200, b"OK", [b"Content-Type: application/pkix-crl"], f.read())
        elif path == "/stream":
            stream(self.connection, self.wfile, dict(query_values(target)))
        elif path == "/headers":
            header_lines(self.wfile, dict(query_values(target)))
        elif path == "/chunks":
            chunks(self.wfile, dict(query_values(target)).get("form", b"good").decode())
        elif path == "/raw":
            self.wfile.write(dict(query_values(target)).get("reply", b""))
            self.wfile.flush()
        elif path == "/proxylog":
            with LOCK:
                log = "".join(line + "\n" for line in PROXY_LOG)
            respond(self.wfile, method, 200, b"OK", [], log.encode())
        else:
            respond(self.wfile, method, 404, b"Not Found", [b"Content-Type: text/html"],
                    b"<html><body>no such page</body></html>")


class Silent(socketserver.BaseRequestHandler):
    def handle(self):
        # Reads nothing and never answers, until the client gives up (at most 5 s).
        self.request.settimeout(5)
        try:
            self.request.recv(1, socket.MSG_PEEK)
            time.sleep(5)
        except OSError:
            pass


class HangUp(socketserver.BaseRequestHandler):
    def handle(self):
        self.request.settimeout(10)
        try:
            self.request.recv(65536)
        except OSError:
            pass


class Stalled(socketserver.BaseRequestHandler):
    def handle(self):
        # Takes the client's opening message, answers with the first half of the server's first flight,
        # then stays silent until the client gives up (at most 10 s).
        self.request.settimeout(10)
        incoming, outgoing = ssl.MemoryBIO(), ssl.MemoryBIO()
        tls = self.server.context.wrap_bio(incoming, outgoing, server_side=True)
        try:
            incoming.write(self.request.recv(65536))
            try:
                tls.do_handshake()
            except ssl.SSLWantReadError:
                pass
            answer = outgoing.read()
            self.request.sendall(answer[:len(answer) // 2])
            self.request.recv(1)
        except (OSError, ssl.SSLError):
            pass


RAW_TLS_HEAD = b"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n"
RAW_TLS_CHUNKED_HEAD = b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"

# Replies that break the TLS stream, by path. Each is a list of steps: ("send", BYTES) sends through the
# secure channel, ("cut", BYTES) sends them so but leaves out the last 3,000 bytes of their records,
# ("alter", BYTES) changes a byte of their last record, ("raw", BYTES) sends BYTES past the channel,
# ("close_notify",) closes the channel in order; then the connection closes, with ("reset",) by a reset.
RAW_TLS_REPLIES = {
    # A record cut off in the middle of the body, then the connection closed, or reset.
    "/cutrecord": [("send", RAW_TLS_HEAD), ("cut", b"x" * 10000)],
    "/cutrecordreset": [("send", RAW_TLS_HEAD), ("cut", b"x" * 10000), ("reset",)],
    # The same in a body in chunks.
    "/cutchunks": [("send", RAW_TLS_CHUNKED_HEAD), ("cut", b"2710\r\n" + b"x" * 10000)],
    # Bytes that are no TLS record, after the first bytes of the body.
    "/notarecord": [("send", RAW_TLS_HEAD + b"abc"), ("raw", b"this is not a TLS record " * 10)],
    # A record changed on the way, so that it does not decrypt.
    "/alteredrecord": [("send", RAW_TLS_HEAD + b"abc"), ("alter", b"y" * 1000)],
    # An orderly close of the channel in the middle of a body in chunks.
    "/closenotifychunks": [("send", RAW_TLS_CHUNKED_HEAD + b"5\r\nhello\r\n"), ("close_notify",)],
}


class RawTls(socketserver.BaseRequestHandler):
    def handle(self):
        sock = self.request
        sock.settimeout(30)
        incoming, outgoing = ssl.MemoryBIO(), ssl.MemoryBIO()
        tls = self.server.context.wrap_bio(incoming, outgoing, server_side=True)

        def pump_in():
            data = sock.recv(65536)
            if not data:
                raise OSError("closed")
            incoming.write(data)

        try:
            while True:
                try:
                    tls.do_handshake()
                    break
                except ssl.SSLWantReadError:
                    sock.sendall(outgoing.read())
                    pump_in()
            sock.sendall(outgoing.read())
            request = b""
            while b"\r\n\r\n" not in request:
                try:
                    request += tls.read(65536)
                except ssl.SSLWantReadError:
                    pump_in()
            path = request.split(b" ")[1].decode("latin-1")

            steps = RAW_TLS_REPLIES.get(path, [("send", b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"
                                                        b"Connection: close\r\n\r\n")])
            reset = False
            for step in steps:
                if step[0] == "raw":
                    sock.sendall(step[1])
                elif step[0] == "close_notify":
                    try:
                        tls.unwrap()
                    except ssl.SSLWantReadError:
                        pass
                    sock.sendall(outgoing.read())
                elif step[0] == "reset":
                    reset = True
                else:
                    tls.write(step[1])
                    records = bytearray(outgoing.read())
                    if step[0] == "alter":
                        records[-5] ^= 0xFF
                    sock.sendall(bytes(records[:-3000] if step[0] == "cut" else records))
            time.sleep(0.5)  # time for the client to take the bytes in before the end
            if reset:
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            sock.close()
        except (OSError, ssl.SSLError):
            pass  # the client went away


class ContextServer(socketserver.ThreadingTCPServer):
    """A plain listener whose handler runs TLS itself, with `context`."""

    def __init__(self, address, handler, context):
        self.context = context
        super().__init__(address, handler)


def relay(a, b):
    sockets = [a, b]
    deadline = time.time() + 60
    while time.time() < deadline:
        ready, _, _ = select.select(sockets, [], [], 1)
        for s in ready:
            data = s.recv(65536)
            if not data:
                return
            (b if s is a else a).sendall(data)


def make_proxy(credentials):
    class Proxy(socketserver.StreamRequestHandler):
        def handle(self):
            request = read_request(self.rfile)
            if request is None:
                return
            raw, method, target, headers, body = request
            given = header(headers, "Proxy-Authorization")
            authorised = credentials is None or given == "Basic " + base64.b64encode(credentials).decode()
            with LOCK:
                PROXY_LOG.append("%s %s auth=%s" % (method, target, "yes" if given else "no"))
            if not authorised:
                respond(self.wfile, method, 407, b"Proxy Authentication Required",
                        [b'Proxy-Authenticate: Basic realm="proxy"'], b"proxy says no")
                return
            if method == "CONNECT":
                host, _, port = target.rpartition(":")
                upstream = socket.create_connection((host, int(port)), timeout=30)
                self.wfile.write(b"HTTP/1.1 200 Connection established\r\n\r\n")
                self.wfile.flush()
                relay(self.connection, upstream)
                upstream.close()
                return
            url = urllib.parse.urlsplit(target)
            if not url.hostname:
                respond(self.wfile, method, 400, b"Bad Request", [], b"not an absolute URI: " + target.encode())
                return
            upstream = socket.create_connection((url.hostname, url.port or 80), timeout=30)
            path = (url.path or "/") + ("?" + url.query if url.query else "")
            first, _, rest = raw.partition(b"\r\n")
            kept = [line for line in rest.split(b"\r\n") if not line.lower().startswith(b"proxy-")]
            upstream.sendall(("%s %s HTTP/1.1\r\n" % (method, path)).encode() + b"\r\n".join(kept))
            while True:
                data = upstream.recv(65536)
                if not data:
                    break
                self.wfile.write(data)
            upstream.close()
    return Proxy


class TlsServer(socketserver.ThreadingTCPServer):
    def __init__(self, address, handler, context):
        self.context = context
        super().__init__(address, handler)

    def get_request(self):
        sock, address = self.socket.accept()
        sock.settimeout(30)
        try:
            return self.context.wrap_socket(sock, server_side=True), address
        except (ssl.SSLError, OSError):
            sock.close()
            raise OSError("handshake failed")


def main():
    os.makedirs(STATE, exist_ok=True)
    make_certificates()
    make_refused_certificates()
    make_stranger_certificate()
    socketserver.ThreadingTCPServer.allow_reuse_address = True
    socketserver.ThreadingTCPServer.daemon_threads = True
    TlsServer.daemon_threads = True
    ContextServer.daemon_threads = True

    def context(cert, key):
        c = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        c.load_cert_chain(os.path.join(STATE, cert), os.path.join(STATE, key))
        return c

    http = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Origin)
    make_revocable_certificate(http.server_address[1])
    servers = {
        "http": http,
        "https": TlsServer(("127.0.0.1", 0), Origin, context("server.pem", "server.key")),
        "revocable": TlsServer(("127.0.0.1", 0), Origin, context("revocable.pem", "server.key")),
        "untrusted": TlsServer(("127.0.0.1", 0), Origin, context("rogue.pem", "rogue.key")),
        "stranger": TlsServer(("127.0.0.1", 0), Origin, context("stranger.pem", "server.key")),
        "expired": TlsServer(("127.0.0.1", 0), Origin, context("expired.pem", "server.key")),
        "otherhost": TlsServer(("127.0.0.1", 0), Origin, context("otherhost.pem", "otherhost.key")),
        "silent": socketserver.ThreadingTCPServer(("127.0.0.1", 0), Silent),
        "hangup": socketserver.ThreadingTCPServer(("127.0.0.1", 0), HangUp),
        "stalled": ContextServer(("127.0.0.1", 0), Stalled, context("server.pem", "server.key")),
        "rawtls": ContextServer(("127.0.0.1", 0), RawTls, context("server.pem", "server.key")),
        "proxy": socketserver.ThreadingTCPServer(("127.0.0.1", 0), make_proxy(None)),
        "authproxy": socketserver.ThreadingTCPServer(("127.0.0.1", 0), make_proxy(b"puser:ppass")),
    }
    closed = socket.socket()
    closed.bind(("127.0.0.1", 0))
    refused = closed.getsockname()[1]
    closed.close()
    for server in servers.values():
        threading.Thread(target=server.serve_forever, daemon=True).start()
    lines = ["%s %d\n" % (name, s.server_address[1]) for name, s in servers.items()] + ["refused %d\n" % refused]
    temporary = os.path.join(STATE, "servers.txt.tmp")
    with open(temporary, "w") as f:
        f.writelines(lines)
    os.replace(temporary, os.path.join(STATE, "servers.txt"))
    time.sleep(3600)


if __name__ == "__main__":
    main()
