#!/usr/bin/env python3
"""The scan as a short script would do it, the peer of the scan's and the command line's figures.

usage: printRows.py HOST CA_FILE CREATURE_FILE [--csv FILE]
Fetches https://HOST/map/data/37.807976/-122.475876 (the test CA trusted), picks the records with
the program's record pattern, and prints one row a line, cells separated by tabs, as the program's
list shows them: ID, the name of the first line of the creature file (GBK, "ID----name" lines) whose
ID field contains the ID, latitude, longitude, and the disappear time (10 digits: seconds shown at
+08:00 as "yyyy-M-dd HH:mm:ss"; otherwise milliseconds in the local zone as "yyyy-M-d HH:mm:ss").

With --csv the rows go to FILE instead, as the program's command line writes them with /scomma: UTF-8
with its byte-order mark, a header line, lines ended by CR LF, and after the five cells the disappear
moment (ISO 8601 with the offset its cell was written in), the time left, the distance from the centre
in whole metres, the direction and whether the row is watched (no watch list: never). The seconds
from the reply in memory to the file closed then go to stderr as "parse_write SECONDS".
Standard library only.
"""
import datetime
import math
import re
import ssl
import sys
import time
import urllib.request

RECORD = re.compile(r'"expiration_time":(.*?),"pokemonId":"(.*?)","latitude":(.*?),"longitude":(.*?),', re.I)
CENTRE = (37.807976, -122.475876)
TITLES = ("精灵ID", "精灵名字", "纬度", "精度", "消失时间", "消失时刻", "剩余时间", "距中心(米)", "方向", "特别关注")
COMPASS = ("北", "东北", "东", "东南", "南", "西南", "西", "西北")
EARTH_RADIUS_METRES = 6371000.0


def rounded(value):
    """Rounded half away from zero, as the program rounds."""
    return int(math.floor(value + 0.5)) if value >= 0 else -int(math.floor(-value + 0.5))


def short_longitude(degrees):
    difference = math.fmod(degrees, 360.0)
    if difference > 180.0:
        difference -= 360.0
    if difference < -180.0:
        difference += 360.0
    return difference


def distance_and_bearing(latitude, longitude):
    lat1, lat2 = math.radians(CENTRE[0]), math.radians(latitude)
    half_lat = math.radians(latitude - CENTRE[0]) / 2
    dlng = math.radians(short_longitude(longitude - CENTRE[1]))
    a = math.sin(half_lat) ** 2 + math.cos(lat1) * math.cos(lat2) * math.sin(dlng / 2) ** 2
    distance = 2 * EARTH_RADIUS_METRES * math.asin(math.sqrt(min(1.0, a)))
    y = math.sin(dlng) * math.cos(lat2)
    x = math.cos(lat1) * math.sin(lat2) - math.sin(lat1) * math.cos(lat2) * math.cos(dlng)
    bearing = 0.0
    if x != 0 or y != 0:
        bearing = math.degrees(math.atan2(y, x))
        if bearing < 0:
            bearing += 360.0
        if bearing >= 360.0:
            bearing = 0.0
    return distance, bearing


def time_left(left):
    if left <= 0:
        return "已消失"
    if left < 60:
        return "还剩 %d秒" % left
    if left < 3600:
        return "还剩 %d分%d秒" % (left // 60, left % 60)
    if left < 86400:
        return "还剩 %d小时%d分" % (left // 3600, left % 3600 // 60)
    return "还剩 %d天%d小时" % (left // 86400, left % 86400 // 3600)


def offset_text(minutes):
    return "%s%02d:%02d" % ("-" if minutes < 0 else "+", abs(minutes) // 60, abs(minutes) % 60)


def csv_field(field):
    if field and (field[0] == " " or field[-1] == " " or any(c in field for c in ',"\r\n')):
        return '"' + field.replace('"', '""') + '"'
    return field


def main():
    host, ca_file, creature_file = sys.argv[1:4]
    csv_file = sys.argv[5] if len(sys.argv) > 5 and sys.argv[4] == "--csv" else None
    context = ssl.create_default_context(cafile=ca_file)
    with urllib.request.urlopen("https://%s/map/data/%s/%s" % ((host,) + CENTRE), context=context) as reply:
        body = reply.read()
    started = time.perf_counter()
    text = body.decode("gbk", "replace")
    lines = [line.split("----") for line in open(creature_file, "rb").read().decode("gbk").split("\r\n") if line]
    names = {}
    out = []
    now = int(time.time())
    for expiry, creature, latitude, longitude in RECORD.findall(text):
        if creature not in names:
            names[creature] = next((f[1] if len(f) > 1 else "" for f in lines if creature in f[0]), creature)
        if len(expiry) == 10:
            seconds = (int(expiry) + 2**31) % 2**32 - 2**31
            t = datetime.datetime(1970, 1, 1, 8) + datetime.timedelta(seconds=seconds)
            shown = "%04d-%d-%02d %02d:%02d:%02d" % (t.year, t.month, t.day, t.hour, t.minute, t.second)
            offset = 480
        else:
            seconds = int(expiry) // 1000
            t = time.localtime(seconds)
            shown = "%d-%d-%d %02d:%02d:%02d" % (t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec)
            offset = t.tm_gmtoff // 60
            t = datetime.datetime(t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec)
        cells = [creature, names[creature], latitude, longitude, shown]
        if csv_file:
            distance, bearing = distance_and_bearing(float(latitude), float(longitude))
            cells += [t.strftime("%Y-%m-%dT%H:%M:%S") + offset_text(offset), time_left(seconds - now),
                      str(rounded(distance)), "%s %d°" % (COMPASS[int(math.floor((bearing + 22.5) / 45.0)) % 8],
                                                          rounded(bearing) % 360), "否"]
            out.append(",".join(csv_field(cell) for cell in cells))
        else:
            out.append("\t".join(cells))
    if csv_file:
        with open(csv_file, "w", encoding="utf-8-sig", newline="") as saved:
            saved.write("\r\n".join([",".join(TITLES)] + out) + "\r\n")
        sys.stderr.write("parse_write %.6f\n" % (time.perf_counter() - started))
    else:
        sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
