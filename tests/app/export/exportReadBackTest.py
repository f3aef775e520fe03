#!/usr/bin/env python3
"""The files of every format read back by real readers: Python's csv, html.parser and xml.etree.

  exportReadBackTest.py WRITER DIR   run WRITER DIR (export_fixture_files), then read DIR/fixture.* and
                                     DIR/empty.* and check what each format requires.

The expected values are written here in UTF-8, apart from the program's GBK fixtures.
"""
import csv
import datetime
import html.parser
import io
import os
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

HEADER = ["精灵ID", "精灵名字", "纬度", "精度", "消失时间", "消失时刻", "剩余时间", "距中心(米)", "方向", "特别关注"]
ROWS = [
    ["16", "小火龙", "37.8", "-122.47", "2016-12-20 18:16:40", "2016-12-20T18:16:40+08:00", "还剩 5分0秒", "1012",
     "东南 152°", "否"],
    ["25", '名"字,带逗号', "37.81", "-122.48}", "2016-12-20 18:41:40", "2016-12-20T18:41:40+08:00", "还剩 30分0秒",
     "456", "西北 310°", "是"],
    ["7", "a<b>&c'd", " 37.9", "-122.5", "", "", "", "10500", "北 348°", "否"],
    ["133", "两行\r\n\t名字", "37.79", "-122.45", "2016-11-6 03:00:00", "2016-11-06T03:00:00-08:00", "已消失", "2810",
     "东南 130°", "是"],
    ["99", "超界", "95", "-122.4", "2016-12-20 18:12:00", "2016-12-20T18:12:00+08:00", "还剩 20秒", "6000000",
     "北 0°", "否"],
]
# The rows a map holds: the one at latitude 95 is left off. (name, latitude, longitude, watched, UTC time)
MAP_ROWS = [
    ("小火龙", 37.8, -122.47, False, "2016-12-20T10:16:40Z"),
    ('名"字,带逗号', 37.81, -122.48, True, "2016-12-20T10:41:40Z"),
    ("a<b>&c'd", 37.9, -122.5, False, None),
    ("两行\r\n\t名字", 37.79, -122.45, True, "2016-11-06T11:00:00Z"),
]
KML = "{http://www.opengis.net/kml/2.2}"
GPX = "{http://www.topografix.com/GPX/1/1}"
DIR = None


def read(name):
    with open(os.path.join(DIR, name), "rb") as file:
        return file.read()


def utc(text):
    return datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M:%SZ")


class Delimited(unittest.TestCase):
    def test_csv_with_its_byte_order_mark_reads_back_cell_for_cell(self):
        data = read("fixture.csv")
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"))
        rows = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline="")))
        self.assertEqual(rows, [HEADER] + ROWS)
        self.assertEqual(list(csv.reader(io.StringIO(read("empty.csv").decode("utf-8-sig"), newline=""))), [HEADER])

    def test_tab_text_has_one_line_a_row(self):
        lines = read("fixture.txt").decode("utf-8-sig").split("\r\n")
        self.assertEqual(lines[-1], "")
        rows = [line.split("\t") for line in lines[:-1]]
        expected = [[cell.replace("\r", " ").replace("\n", " ").replace("\t", " ") for cell in row] for row in ROWS]
        self.assertEqual(rows, [HEADER] + expected)


class Table(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.classes, self.tags, self.cell, self.heading = [], [], [], None, ""
        self.in_heading = False

    def handle_starttag(self, tag, attrs):
        self.tags.append((tag, dict(attrs)))
        if tag == "tr":
            self.rows.append([])
            self.classes.append(dict(attrs).get("class"))
        elif tag in ("td", "th"):
            self.cell = ""
        elif tag == "h1":
            self.in_heading = True

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.rows[-1].append(self.cell)
            self.cell = None
        elif tag == "h1":
            self.in_heading = False

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        if self.in_heading:
            self.heading += data


class Html(unittest.TestCase):
    def test_the_page_holds_the_table_and_nothing_from_outside(self):
        page = read("fixture.html").decode("utf-8")
        table = Table()
        table.feed(page)
        table.close()
        self.assertEqual(table.rows, [HEADER] + ROWS)
        self.assertEqual(table.classes, [None, None, "watched", None, "watched", None])
        self.assertEqual(table.heading, "扫描中心 37.807976, -122.475876")
        for tag, attrs in table.tags:
            self.assertNotIn(tag, ("script", "link", "img", "iframe", "object"))
            self.assertFalse({"src", "href"} & set(attrs))
        self.assertIn("tr.watched td{color:#fff;background:#000}", page)

    def test_the_empty_page_has_the_header_alone(self):
        table = Table()
        table.feed(read("empty.html").decode("utf-8"))
        self.assertEqual(table.rows, [HEADER])


class Kml(unittest.TestCase):
    def test_one_placemark_a_row_and_the_centre(self):
        root = ElementTree.fromstring(read("fixture.kml"))
        self.assertEqual(root.tag, KML + "kml")
        document = root.find(KML + "Document")
        styles = {style.get("id") for style in document.findall(KML + "Style")}
        self.assertLessEqual({"centre", "creature", "watched"}, styles)
        placemarks = document.findall(KML + "Placemark")
        self.assertEqual(len(placemarks), 1 + len(MAP_ROWS))
        centre = placemarks[0]
        self.assertEqual(centre.findtext(KML + "name"), "扫描中心")
        self.assertEqual(centre.findtext(KML + "Point/" + KML + "coordinates"), "-122.475876,37.807976")
        for placemark, (name, latitude, longitude, watched, time) in zip(placemarks[1:], MAP_ROWS):
            # XML reads a CR LF as one line feed.
            self.assertEqual(placemark.findtext(KML + "name"), name.replace("\r\n", "\n"))
            longitude_text, latitude_text = placemark.findtext(KML + "Point/" + KML + "coordinates").split(",")
            self.assertEqual((float(latitude_text), float(longitude_text)), (latitude, longitude))
            self.assertEqual(placemark.findtext(KML + "styleUrl"), "#watched" if watched else "#creature")
            end = placemark.findtext(KML + "TimeSpan/" + KML + "end")
            self.assertEqual(end, time)
            if end:
                utc(end)

    def test_the_empty_file_holds_the_centre_alone(self):
        root = ElementTree.fromstring(read("empty.kml"))
        placemarks = root.findall(KML + "Document/" + KML + "Placemark")
        self.assertEqual(len(placemarks), 1)
        self.assertEqual(placemarks[0].findtext(KML + "Point/" + KML + "coordinates"), "180,0.00001")


class Gpx(unittest.TestCase):
    def test_one_waypoint_a_row_with_its_place_time_and_name(self):
        root = ElementTree.fromstring(read("fixture.gpx"))
        self.assertEqual(root.tag, GPX + "gpx")
        self.assertEqual(root.get("version"), "1.1")
        self.assertTrue(root.get("creator"))
        self.assertEqual(root.findtext(GPX + "metadata/" + GPX + "time"), "2016-12-20T10:11:40Z")
        waypoints = root.findall(GPX + "wpt")
        self.assertEqual(len(waypoints), len(MAP_ROWS))
        order = ["time", "name", "desc", "type"]
        for waypoint, (name, latitude, longitude, watched, time) in zip(waypoints, MAP_ROWS):
            self.assertEqual((float(waypoint.get("lat")), float(waypoint.get("lon"))), (latitude, longitude))
            # xsd:decimal: no exponent.
            self.assertNotIn("e", waypoint.get("lat") + waypoint.get("lon"))
            self.assertEqual(waypoint.findtext(GPX + "name"), name.replace("\r\n", "\n"))
            self.assertEqual(waypoint.findtext(GPX + "time"), time)
            self.assertEqual(waypoint.findtext(GPX + "type"), "特别关注" if watched else None)
            children = [child.tag[len(GPX):] for child in waypoint]
            self.assertEqual(children, sorted(children, key=order.index))
        self.assertEqual(root.findall(GPX + "wpt") and None, None)

    def test_the_empty_file_has_no_waypoint(self):
        root = ElementTree.fromstring(read("empty.gpx"))
        self.assertEqual(root.findall(GPX + "wpt"), [])
        self.assertEqual(root.findtext(GPX + "metadata/" + GPX + "time"), "1970-01-01T00:00:00Z")


if __name__ == "__main__":
    writer, DIR = sys.argv[1], sys.argv[2]
    os.makedirs(DIR, exist_ok=True)
    subprocess.run([writer, DIR], check=True)
    unittest.main(argv=sys.argv[:1])
