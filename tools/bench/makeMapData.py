#!/usr/bin/env python3
"""Writes the map-data replies that the regular-expression benchmark runs over, into DIR:

  record.json    a reply of 100,000 creature records on one line (about 16 MB), each with the keys of the
                 record pattern in its order and further keys, as the map-data simulator serves them
  unclosed.json  1 MB of records that never close: no ,"pokemonId":" after the first key
  nocomma.json   1 MB on one line without any comma
  complete20000.json    a reply of 20,000 records like those of record.json
  missingkey20000.json  the same 20,000 records without their "longitude" key

usage: makeMapData.py DIR   (fixed seed: the same bytes on every run)
"""
import os
import random
import sys


def record(rng, unclosed=False, longitude=True):
    expiry = 1469283623 + rng.randrange(0, 900)
    creature = rng.randrange(1, 129)
    lat = 37.7 + rng.random() * 0.2
    lon = -122.5 + rng.random() * 0.2
    fields = ['"expiration_time":%d' % expiry]
    if not unclosed:
        fields.append('"pokemonId":"%d"' % creature)
    fields += [
        '"latitude":%.10f' % lat,
    ]
    if longitude:
        fields.append('"longitude":%.10f' % lon)
    fields += [
        '"encounter_id":"%d"' % rng.randrange(10**17, 10**18),
        '"spawnpoint_id":"%08x"' % rng.randrange(0, 2**32),
        '"disguise":%d' % rng.randrange(0, 2),
    ]
    return "{" + ",".join(fields) + "}"


def reply(records):
    return '{"records":[' + ",".join(records) + '],"gyms":[],"pokestops":[]}'


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    rng = random.Random(20160723)
    with open(os.path.join(out, "record.json"), "w") as f:
        f.write(reply(record(rng) for _ in range(100000)))
    records = []
    size = 0
    while size < 1 << 20:
        records.append(record(rng, unclosed=True))
        size += len(records[-1]) + 1
    with open(os.path.join(out, "unclosed.json"), "w") as f:
        f.write(reply(records)[: 1 << 20])
    with open(os.path.join(out, "nocomma.json"), "w") as f:
        f.write(reply(records).replace(",", ";")[: 1 << 20])
    state = rng.getstate()
    with open(os.path.join(out, "complete20000.json"), "w") as f:
        f.write(reply(record(rng) for _ in range(20000)))
    rng.setstate(state)
    with open(os.path.join(out, "missingkey20000.json"), "w") as f:
        f.write(reply(record(rng, longitude=False) for _ in range(20000)))


if __name__ == "__main__":
    main()
