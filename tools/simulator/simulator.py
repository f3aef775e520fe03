#!/usr/bin/env python3
"""The map-data simulator: an HTTPS server on localhost that answers like the map-data web service.

GET /map/data/<lat>/<lng> answers with compact JSON holding creature records near that point:

  {"records":[{"id":"...","expiration_time":1482229000,"pokemonId":"16","latitude":37.80321,
                "longitude":-122.47102,"uid":"..."},...]}

The keys of a record come in the order the program's record pattern reads them, with one key before
and one after. Creature IDs lie in the range of the bundled creature file (1 to 128); disappear times
lie a few minutes ahead, mostly as 10-digit seconds, some as 13-digit milliseconds. The records of a
point depend only on the seed, the point and the clock, so a fixed --clock gives the same reply every
time. Anything else answers 404.

  simulator.py --cert server.pem --key server.key [--port 8443] [--records 12] [--delay 0]
               [--failure-rate 0] [--seed 1] [--clock EPOCH]
  simulator.py --print LAT LNG [--records ...] [--seed ...] [--clock ...]   one reply to stdout

Without --cert the server speaks plain HTTP. --port 0 takes a free port. The first line on stdout is
"serving https://localhost:PORT". tools/simulator/make-cert makes a test CA and a server certificate.
"""
import argparse
import functools
import http.server
import json
import random
import re
import ssl
import sys
import threading
import time

from make_data import CREATURE_COUNT

# The IDs of the bundled creature file (make_data.py writes it), so that every record has a name.
CREATURE_IDS = range(1, CREATURE_COUNT + 1)
PATH_PATTERN = re.compile(r"^/map/data/([^/]+)/([^/]+)$")


def records_near(lat, lng, count, seed, now):
    """The records of one point: a list of dicts, keys in reply order."""
    rng = random.Random("%s|%r|%r" % (seed, lat, lng))
    records = []
    for _ in range(count):
        seconds = int(now) + rng.randint(60, 900)
        expiration = seconds * 1000 + rng.randint(0, 999) if rng.random() < 0.25 else seconds
        records.append({
            "id": "%016x" % rng.getrandbits(64),
            "expiration_time": expiration,
            "pokemonId": str(rng.choice(CREATURE_IDS)),
            "latitude": round(lat + rng.uniform(-0.01, 0.01), 6),
            "longitude": round(lng + rng.uniform(-0.01, 0.01), 6),
            "uid": "%08x-%04x" % (rng.getrandbits(32), rng.getrandbits(16)),
        })
    return records


@functools.lru_cache(maxsize=4)
def reply_text(lat, lng, count, seed, now):
    # Kept for the same arguments (with a fixed --clock the same point asks the same again), so that a
    # large reply is not built anew for every request of a benchmark.
    return json.dumps({"records": records_near(lat, lng, count, seed, now)}, separators=(",", ":"))


class Settings:
    def __init__(self, args):
        self.records = args.records
        self.seed = args.seed
        self.delay = args.delay
        self.failure_rate = args.failure_rate
        self.clock = args.clock
        self.failures = random.Random("failures|%s" % args.seed)
        self.lock = threading.Lock()

    def now(self):
        return self.clock if self.clock is not None else time.time()

    def should_fail(self):
        with self.lock:
            return self.failures.random() < self.failure_rate


@functools.lru_cache(maxsize=4)
def encoded(body):
    return body.encode("utf-8")


def make_handler(settings):
    class MapDataHandler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def send_text(self, status, body, content_type):
            data = encoded(body)
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def do_GET(self):
            if settings.delay > 0:
                time.sleep(settings.delay)
            match = PATH_PATTERN.match(self.path)
            if not match:
                self.send_text(404, "not found\n", "text/plain; charset=utf-8")
                return
            try:
                lat, lng = float(match.group(1)), float(match.group(2))
            except ValueError:
                self.send_text(400, "bad coordinates\n", "text/plain; charset=utf-8")
                return
            if settings.should_fail():
                self.send_text(503, "service unavailable\n", "text/plain; charset=utf-8")
                return
            body = reply_text(lat, lng, settings.records, settings.seed, settings.now())
            self.send_text(200, body, "application/json; charset=utf-8")

        def log_message(self, format, *args):
            sys.stderr.write("simulator: %s\n" % (format % args))

    return MapDataHandler


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description="Map-data simulator (HTTPS on localhost).")
    parser.add_argument("--port", type=int, default=8443, help="port on localhost; 0 takes a free one")
    parser.add_argument("--records", type=int, default=12, help="records per reply")
    parser.add_argument("--delay", type=float, default=0.0, help="seconds to wait before each answer")
    parser.add_argument("--failure-rate", type=float, default=0.0, help="share of requests answered 503")
    parser.add_argument("--seed", default="1", help="seed of the records and of the failures")
    parser.add_argument("--clock", type=float, default=None, help="fixed 'now' in seconds since 1970")
    parser.add_argument("--cert", help="server certificate (PEM); without it plain HTTP")
    parser.add_argument("--key", help="server private key (PEM)")
    parser.add_argument("--print", nargs=2, metavar=("LAT", "LNG"), type=float,
                        help="write the reply for one point to stdout and exit")
    return parser.parse_args(argv)


def main(argv=None):
    args = parse_arguments(sys.argv[1:] if argv is None else argv)
    settings = Settings(args)
    if args.print:
        sys.stdout.write(reply_text(args.print[0], args.print[1], args.records, args.seed, settings.now()))
        return 0
    server = http.server.ThreadingHTTPServer(("localhost", args.port), make_handler(settings))
    scheme = "http"
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    print("serving %s://localhost:%d" % (scheme, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
