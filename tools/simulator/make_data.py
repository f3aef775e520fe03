#!/usr/bin/env python3
"""Writes the bundled data files of app/data/ as GBK bytes.

  精灵数据.txt  the creature data file: IDs 1 to 128 in ascending order, "ID----name", CR LF lines
  特别关注.txt  the watch list: a few of those names, one a line

The names are this project's own: a two-character epithet and a one-character animal, combined in a
fixed order, so the file is the same on every run.

  make_data.py [FOLDER]   (default: app/data next to this repository's tools/)
"""
import os
import sys

EPITHETS = ["云纹", "石苔", "雾铃", "霜角", "琥珀", "松针", "墨羽", "铜铃", "珊瑚", "苇影", "星砂", "晚霞"]
ANIMALS = ["貂", "獾", "鹬", "蜥", "蛾", "鲶", "狸", "雀", "蛛", "螈", "鼬", "隼", "蚌"]
CREATURE_COUNT = 128
# Chosen so that the simulator's reply at the default centre (seed 1) names some of them: 25, 101 and
# 102 (twice) are among its twelve records, so a first scan shows highlighted rows.
WATCHED_IDS = [25, 58, 101, 102, 120]


def creature_names():
    names = []
    for animal in ANIMALS:
        for epithet in EPITHETS:
            names.append(epithet + animal)
    return names[:CREATURE_COUNT]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "app", "data")
    os.makedirs(folder, exist_ok=True)
    names = creature_names()
    assert len(set(names)) == CREATURE_COUNT
    lines = ["%d----%s" % (k + 1, name) for k, name in enumerate(names)]
    with open(os.path.join(folder, "精灵数据.txt"), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("gbk"))
    watched = [names[k - 1] for k in WATCHED_IDS]
    with open(os.path.join(folder, "特别关注.txt"), "wb") as f:
        f.write("".join(name + "\r\n" for name in watched).encode("gbk"))


if __name__ == "__main__":
    main()
