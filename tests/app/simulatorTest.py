#!/usr/bin/env python3
"""The map-data simulator: its replies, its HTTPS server, and the saved reply of simulatorReplyTest.

  simulatorTest.py               run the tests
  simulatorTest.py --regenerate  rewrite fixtures/simulatorReply.json and fixtures/simulatorRows.txt
"""
import json
import os
import re
import ssl
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SIMULATOR = os.path.join(ROOT, "tools", "simulator", "simulator.py")
MAKE_CERT = os.path.join(ROOT, "tools", "simulator", "make-cert")
sys.path.insert(0, os.path.dirname(SIMULATOR))
import simulator  # noqa: E402

RECORD_PATTERN = re.compile(
    r'"expiration_time":(.*?),"pokemonId":"(.*?)","latitude":(.*?),"longitude":(.*?),', re.IGNORECASE)

# The saved reply: one point, a fixed seed and clock.
SAVED = {"lat": 37.807976, "lng": -122.475876, "records": 20, "seed": "7", "clock": 1482228700}
SAVED_REPLY = os.path.join(HERE, "fixtures", "simulatorReply.json")
SAVED_ROWS = os.path.join(HERE, "fixtures", "simulatorRows.txt")


def saved_reply_text():
    return simulator.reply_text(SAVED["lat"], SAVED["lng"], SAVED["records"], SAVED["seed"], SAVED["clock"])


def rows_of(reply):
    """ID, latitude, longitude and expiration text of each record, as the reply writes them."""
    rows = []
    for record in json.loads(reply)["records"]:
        rows.append("\t".join([record["pokemonId"], json.dumps(record["latitude"]), json.dumps(record["longitude"]),
                               json.dumps(record["expiration_time"])]))
    return "".join(row + "\n" for row in rows)


class ReplyTest(unittest.TestCase):
    def test_records_are_compact_and_in_pattern_order(self):
        now = 1482228700
        reply = simulator.reply_text(37.8, -122.4, 60, "1", now)
        self.assertNotIn(" ", reply)
        # The records sit under one neutral key; inside them the keys are the record pattern's.
        self.assertEqual(list(json.loads(reply)), ["records"])
        records = json.loads(reply)["records"]
        self.assertEqual(len(records), 60)
        lengths = set()
        for record in records:
            self.assertEqual(list(record), ["id", "expiration_time", "pokemonId", "latitude", "longitude", "uid"])
            self.assertIn(int(record["pokemonId"]), simulator.CREATURE_IDS)
            self.assertLess(abs(record["latitude"] - 37.8), 0.0101)
            self.assertLess(abs(record["longitude"] + 122.4), 0.0101)
            text = str(record["expiration_time"])
            lengths.add(len(text))
            seconds = record["expiration_time"] // 1000 if len(text) == 13 else record["expiration_time"]
            self.assertGreaterEqual(seconds, now + 60)
            self.assertLessEqual(seconds, now + 900)
        self.assertEqual(lengths, {10, 13})

    def test_every_creature_id_has_a_name_in_the_bundled_file(self):
        with open(os.path.join(ROOT, "app", "data", "精灵数据.txt"), "rb") as f:
            ids = [line.split(b"----")[0].decode("ascii") for line in f.read().split(b"\r\n") if line]
        self.assertEqual(ids, [str(creature) for creature in simulator.CREATURE_IDS])

    def test_the_record_pattern_reads_every_record(self):
        reply = simulator.reply_text(-33.86, 151.2, 25, "3", 1482228700)
        matches = RECORD_PATTERN.findall(reply)
        records = json.loads(reply)["records"]
        self.assertEqual(len(matches), len(records))
        for (expiration, creature, lat, lng), record in zip(matches, records):
            self.assertEqual(expiration, str(record["expiration_time"]))
            self.assertEqual(creature, record["pokemonId"])
            self.assertEqual(float(lat), record["latitude"])
            self.assertEqual(float(lng), record["longitude"])

    def test_a_seed_gives_the_same_reply(self):
        first = simulator.reply_text(37.8, -122.4, 10, "5", 1482228700)
        self.assertEqual(first, simulator.reply_text(37.8, -122.4, 10, "5", 1482228700))
        self.assertNotEqual(first, simulator.reply_text(37.8, -122.4, 10, "6", 1482228700))
        self.assertNotEqual(first, simulator.reply_text(37.82, -122.4, 10, "5", 1482228700))

    def test_the_saved_reply_is_current(self):
        with open(SAVED_REPLY, encoding="utf-8") as f:
            self.assertEqual(f.read(), saved_reply_text(), "run simulatorTest.py --regenerate")
        with open(SAVED_ROWS, encoding="utf-8", newline="") as f:
            self.assertEqual(f.read(), rows_of(saved_reply_text()), "run simulatorTest.py --regenerate")

    def test_print_writes_the_reply(self):
        output = subprocess.run(
            [sys.executable, SIMULATOR, "--print", str(SAVED["lat"]), str(SAVED["lng"]), "--records",
             str(SAVED["records"]), "--seed", SAVED["seed"], "--clock", str(SAVED["clock"])],
            check=True, capture_output=True, text=True, timeout=30).stdout
        self.assertEqual(output, saved_reply_text())


class ServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.certs = tempfile.TemporaryDirectory()
        subprocess.run([MAKE_CERT, cls.certs.name], check=True, timeout=60)
        cls.context = ssl.create_default_context(cafile=os.path.join(cls.certs.name, "ca.pem"))

    @classmethod
    def tearDownClass(cls):
        cls.certs.cleanup()

    def start(self, *options):
        process = subprocess.Popen(
            [sys.executable, SIMULATOR, "--port", "0", "--cert", os.path.join(self.certs.name, "server.pem"),
             "--key", os.path.join(self.certs.name, "server.key"), "--clock", "1482228700", *options],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(process.wait, 10)
        self.addCleanup(process.kill)
        line = process.stdout.readline()
        self.assertTrue(line.startswith("serving https://localhost:"), line)
        return "https://localhost:%s" % line.strip().rsplit(":", 1)[1]

    def get(self, url):
        try:
            with urllib.request.urlopen(url, context=self.context, timeout=10) as response:
                return response.status, response.read().decode("utf-8")
        except urllib.error.HTTPError as error:
            return error.code, error.read().decode("utf-8")

    def test_answers_map_data_over_https(self):
        base = self.start("--records", "5", "--seed", "9")
        status, body = self.get(base + "/map/data/37.807976/-122.475876")
        self.assertEqual(status, 200)
        self.assertEqual(body, simulator.reply_text(37.807976, -122.475876, 5, "9", 1482228700))
        self.assertEqual(len(RECORD_PATTERN.findall(body)), 5)
        self.assertEqual(self.get(base + "/map/data/37.8")[0], 404)
        self.assertEqual(self.get(base + "/other")[0], 404)
        self.assertEqual(self.get(base + "/map/data/north/-122.4")[0], 400)

    def test_failure_rate_one_fails_every_request(self):
        base = self.start("--failure-rate", "1")
        for _ in range(3):
            self.assertEqual(self.get(base + "/map/data/37.8/-122.4")[0], 503)


def regenerate():
    with open(SAVED_REPLY, "w", encoding="utf-8") as f:
        f.write(saved_reply_text())
    with open(SAVED_ROWS, "w", encoding="utf-8", newline="") as f:
        f.write(rows_of(saved_reply_text()))


if __name__ == "__main__":
    if "--regenerate" in sys.argv:
        regenerate()
    else:
        unittest.main()
