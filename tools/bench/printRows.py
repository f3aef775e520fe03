#!/usr/bin/env python3
"""The scan as a short script would do it, the peer of scan.records20000.ratio_vs_script.

usage: printRows.py HOST CA_FILE CREATURE_FILE
Fetches https://HOST/map/data/37.807976/-122.475876 (the test CA trusted), picks the records with
the program's record pattern, and prints one row a line, cells separated by tabs, as the program's
list shows them: ID, the name of the first line of the creature file (GBK, "ID----name" lines) whose
ID field contains the ID, latitude, longitude, and the disappear time (10 digits: seconds shown at
+08:00 as "yyyy-M-dd HH:mm:ss"; otherwise milliseconds in the local zone as "yyyy-M-d HH:mm:ss").
Standard library only.
"""
import datetime
import re
import ssl
import sys
import time
import urllib.request

RECORD = re.compile(r'"expiration_time":(.*?),"pokemonId":"(.*?)","latitude":(.*?),"longitude":(.*?),', re.I)


def main():
    host, ca_file, creature_file = sys.argv[1:4]
    context = ssl.create_default_context(cafile=ca_file)
    with urllib.request.urlopen("https://%s/map/data/37.807976/-122.475876" % host, context=context) as reply:
        text = reply.read().decode("gbk", "replace")
    lines = [line.split("----") for line in open(creature_file, "rb").read().decode("gbk").split("\r\n") if line]
    names = {}
    out = []
    for expiry, creature, latitude, longitude in RECORD.findall(text):
        if creature not in names:
            names[creature] = next((f[1] if len(f) > 1 else "" for f in lines if creature in f[0]), creature)
        if len(expiry) == 10:
            seconds = (int(expiry) + 2**31) % 2**32 - 2**31
            t = datetime.datetime(1970, 1, 1, 8) + datetime.timedelta(seconds=seconds)
            shown = "%04d-%d-%02d %02d:%02d:%02d" % (t.year, t.month, t.day, t.hour, t.minute, t.second)
        else:
            t = time.localtime(int(expiry) // 1000)
            shown = "%d-%d-%d %02d:%02d:%02d" % (t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec)
        out.append("\t".join((creature, names[creature], latitude, longitude, shown)))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
