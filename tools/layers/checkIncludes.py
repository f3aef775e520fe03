#!/usr/bin/env python3
"""Checks every #include "..." of the source floors against their order, bottom up.

    checkIncludes.py --root SRC --floors text "time regex" "net listview" app \\
        --inside app ui results scan commands "radar watch"

Each argument after --floors is one floor: a folder of SRC, or several named together, which are then
one level. A file may include files of its own folder and of the floors below it; an include that names
a floor above its own runs up, one that names another folder of its own floor runs sideways, and both
fail. --inside FOLDER LEVEL... orders the folders of one floor the same way (it may be given for several
floors); the files lying in FOLDER itself are above all of its folders, and a file in a folder that the
order does not name fails, so that a new folder has to be given its place. An include must name its file
from SRC ("app/scan/scan.h"), and the file must be there.

Prints one line per broken rule, naming the file, the line and the rule, and exits with 1 when there was
any; 0 otherwise. Python's standard library only.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".rc", ".rc.in")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


class Order:
    """Folders by level: a dict from name to level number, bottom up from 0."""

    def __init__(self, levels, where):
        self.where = where  # "" for the floors, "app/" for the folders of app/
        self.level = {}
        self.levels = []
        for number, level in enumerate(levels):
            names = level.split()
            if not names:
                raise SystemExit(f"checkIncludes: an empty level in the order of {where or 'the floors'}")
            for name in names:
                if name in self.level:
                    raise SystemExit(f"checkIncludes: {where}{name}/ is named twice in the order")
                self.level[name] = number
            self.levels.append(names)

    def describe(self):
        return " | ".join(" ".join(names) for names in self.levels)


def place_of(path, floors, inner):
    """The floor and the folder within it (None for files of the floor itself) of a path from SRC."""
    parts = path.split("/")
    floor = parts[0]
    folder = None
    if floor in inner and len(parts) > 2:
        folder = parts[1]
    return floor, folder


def shown(floor, folder):
    return f"{floor}/{folder}/" if folder else f"{floor}/"


def broken_rule(source, target, floors, inner):
    """Why the include of `target` by `source` (both paths from SRC) breaks the order, or None."""
    source_floor, source_folder = place_of(source, floors, inner)
    target_floor, target_folder = place_of(target, floors, inner)
    if target_floor != source_floor:
        mine, theirs = floors.level[source_floor], floors.level[target_floor]
        if theirs > mine:
            return f"runs up: {source_floor}/ lies below {target_floor}/"
        if theirs == mine:
            return f"runs sideways: {source_floor}/ and {target_floor}/ are one floor"
        return None
    order = inner.get(source_floor)
    if order is None or target_folder == source_folder:
        return None
    if target_folder is None:
        return f"runs up: {shown(source_floor, source_folder)} lies below {source_floor}/ itself"
    if source_folder is None or source_folder not in order.level or target_folder not in order.level:
        return None  # a folder the order does not name is reported where its files lie, not at each include
    mine, theirs = order.level[source_folder], order.level[target_folder]
    if theirs > mine:
        return f"runs up: {shown(source_floor, source_folder)} lies below {shown(source_floor, target_folder)}"
    if theirs == mine:
        return (f"runs sideways: {shown(source_floor, source_folder)} and {shown(source_floor, target_folder)}"
                " are one level")
    return None


def source_files(root, floor):
    for directory, folders, files in os.walk(os.path.join(root, floor)):
        folders[:] = sorted(f for f in folders if not f.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(directory, name)
                yield os.path.relpath(path, root).replace(os.sep, "/")


def check(root, floors, inner):
    """The broken rules, as printable lines, and the number of includes read."""
    problems = []
    includes = 0
    for floor in floors.level:
        if not os.path.isdir(os.path.join(root, floor)):
            problems.append(f"{floor}/: a floor of the order that is not there")
            continue
        for source in source_files(root, floor):
            _, folder = place_of(source, floors, inner)
            order = inner.get(floor)
            if order is not None and folder is not None and folder not in order.level:
                problems.append(f"{source}: lies in {floor}/{folder}/, which the order of {floor}/ does not name")
            with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, start=1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    quoted, angled = match.groups()
                    target = quoted or angled
                    if angled and target.split("/")[0] not in floors.level:
                        continue  # a system or library header
                    includes += 1
                    where = f'{source}:{number}: #include "{target}"'
                    if "/" not in target:
                        problems.append(f"{where} names no folder: name the file from the top of the tree")
                        continue
                    if target.split("/")[0] not in floors.level:
                        problems.append(f"{where} lies outside the floors ({', '.join(floors.level)})")
                        continue
                    if not os.path.isfile(os.path.join(root, target)):
                        problems.append(f"{where} names no file")
                        continue
                    rule = broken_rule(source, target, floors, inner)
                    if rule:
                        problems.append(f"{where} {rule}")
    return problems, includes


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", required=True, help="the top of the source tree")
    parser.add_argument("--floors", nargs="+", required=True, metavar="LEVEL",
                        help="the floors, bottom up; folders of one floor separated by spaces")
    parser.add_argument("--inside", nargs="+", action="append", default=[], metavar="FOLDER LEVEL",
                        help="a floor, then its folders bottom up")
    arguments = parser.parse_args()

    floors = Order(arguments.floors, "")
    inner = {}
    for folder, *levels in arguments.inside:
        if folder not in floors.level:
            parser.error(f"--inside {folder}: not a floor")
        if not levels:
            parser.error(f"--inside {folder}: no levels")
        inner[folder] = Order(levels, f"{folder}/")

    problems, includes = check(arguments.root, floors, inner)
    for problem in problems:
        print(problem)
    order = f"floors, bottom up: {floors.describe()}"
    for folder, levels in inner.items():
        order += f"; in {folder}/: {levels.describe()}, then {folder}/ itself"
    if problems:
        print(f"{len(problems)} {'break' if len(problems) == 1 else 'breaks'} of the order ({order})")
        return 1
    print(f"{includes} includes follow the order ({order})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
